/*
 * Lets tests call the window-opening exports of the real library and watch what appears. Lexorin()
 * writes a fresh settings file and a small dictionary beside the test program, then loads the
 * library once; the helpers for those files call it first, so that this setup cannot overwrite
 * their changes. An export may block its thread while a window is open, so TWindowDriver polls
 * from a second thread, answers message boxes and runs the test's action on the form. The input
 * helpers post messages instead of sending them, so they return before the window has reacted.
 * TFakeTrayWindow stands at the receiving end and collects the words handed over to it.
 */
#include "tests/desktop/win_exports_support.h"

#include <atomic>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "common/os_text.h"
#include "tests/common/win_test_support.h"
#include "tests/engine/fixture_db.h"
#include "tools/lx6build/dictionary_writer.h"
#include "tools/lx6build/text_source.h"

namespace lx::test {

namespace {

constexpr char kDictionary[] = R"(# The words the exports' tests look up.
synset n cafe1: café: a small restaurant where drinks and snacks are sold
synset a happy1: happy: enjoying or showing or marked by joy or pleasure | a happy smile
synset n dog1: dog; domestic dog: a member of the genus Canis
)";

// Longer than the 255 characters that a small host buffer could hold, and added to the dictionary
// below as a word of its own.
const std::string kLongWord(300, 'a');

// The folder keeps its closing separator, so callers append a file name directly. A null module
// means the running program, not the library.
std::wstring ProgramFolder() {
  wchar_t path[MAX_PATH];
  DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, n);
  return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

HMODULE LoadWithPortableSettings() {
  const std::wstring folder = ProgramFolder();
  // Fresh settings each run, so that nothing a window saved changes the next run.
  HANDLE ini = CreateFileW((folder + L"settings.ini").c_str(), GENERIC_WRITE, 0, nullptr,
                           CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  // Creating and closing leaves an empty file. The handle was opened without sharing, so while
  // open it would keep others from the file.
  if (ini != INVALID_HANDLE_VALUE) CloseHandle(ini);
  const std::string source = std::string(kDictionary) + "synset n long1: " + kLongWord +
                             ": a word longer than a host's result buffer\n";
  // Both files are in place before the library is loaded, so it never starts with those of an
  // earlier run.
  wordnet::SaveDictionary(FromWide(folder + L"lexo.lx6"),
                          wordnet::ParseTextSource("exports dictionary", source));
  return LoadLibraryW(L"LexorinFree.dll");
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

struct TSearch {
  const wchar_t* Class;
  HWND Found = nullptr;
};

BOOL CALLBACK FindVisible(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<TSearch*>(param);
  if (!IsWindowVisible(window) || ClassOf(window) != search->Class) return TRUE;
  search->Found = window;
  // FALSE ends the enumeration, so the first match is kept.
  return FALSE;
}

// The thread's first visible top-level window of a class, or null.
HWND FindThreadWindow(DWORD thread, const wchar_t* windowClass) {
  TSearch search{windowClass};
  EnumThreadWindows(thread, FindVisible, LPARAM(&search));
  return search.Found;
}

std::wstring TextOf(HWND window) {
  wchar_t text[512] = {};
  GetWindowTextW(window, text, 512);
  return text;
}

// The box's message: its one static text with any text.
BOOL CALLBACK ReadBoxText(HWND child, LPARAM text) {
  // A static without text, such as one that shows an icon, is passed over.
  if (_wcsicmp(ClassOf(child).c_str(), L"Static") != 0 || TextOf(child).empty()) return TRUE;
  *reinterpret_cast<std::wstring*>(text) = TextOf(child);
  return FALSE;
}

BOOL CALLBACK CloseVisible(HWND window, LPARAM) {
  // Posted, so that the helper thread does not wait for a window that may be stuck.
  if (IsWindowVisible(window)) PostMessageW(window, WM_CLOSE, 0, 0);
  return TRUE;
}

}  // namespace

HMODULE Lexorin() {
  // Initialised on the first call and kept for the whole run. A failed load is kept too, as null,
  // and is not tried again.
  static HMODULE module = LoadWithPortableSettings();
  return module;
}

// Shared by the test's thread and the helper. Stop is atomic, and Shown is used under Mutex while
// the helper runs.
struct TWindowDriver::TState {
  // Taken when the state is built, so it is the thread that creates the driver. The export must be
  // called on that same thread, or its windows are not found.
  DWORD Thread = GetCurrentThreadId();
  std::function<void(HWND)> Act;
  std::atomic<bool> Stop{false};
  std::mutex Mutex;
  TShownWindow Shown;
  std::thread Helper;

  void Run() {
    const ULONGLONG start = GetTickCount64();
    bool acted = false;
    HWND answered = nullptr;
    while (!Stop) {
      HWND box = FindThreadWindow(Thread, L"#32770");
      // A box stays visible for a while after its answer is posted. Remembering its handle keeps
      // the next round from recording it twice.
      if (box && box != answered) {
        std::wstring text;
        EnumChildWindows(box, ReadBoxText, LPARAM(&text));
        std::wstring caption = TextOf(box);
        {
          std::lock_guard lock(Mutex);
          Shown.Boxes.push_back(text);
          Shown.BoxCaptions.push_back(caption);
        }
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        answered = box;
      }
      if (!acted) {
        if (HWND form = FindThreadWindow(Thread, L"LxForm")) {
          {
            std::lock_guard lock(Mutex);
            Shown.Window = form;
            Shown.Iconic = IsIconic(form) != FALSE;
          }
          // Runs on the helper thread, once per driver and outside the lock, so a slow action does
          // not hold the mutex.
          Act(form);
          acted = true;
        }
      }
      // After 20 seconds the visible windows are asked to close, so that a blocked export can
      // return and the test fails instead of hanging. This repeats every round until Stop, which
      // also reaches windows that appear later.
      if (GetTickCount64() - start > 20000) {
        {
          std::lock_guard lock(Mutex);
          Shown.ClosedLeftOpen = true;
        }
        EnumThreadWindows(Thread, CloseVisible, 0);
      }
      Sleep(20);
    }
  }
};

// Act is set before the thread starts, because the helper reads it without a lock.
TWindowDriver::TWindowDriver(std::function<void(HWND)> act) : state_(new TState) {
  state_->Act = std::move(act);
  state_->Helper = std::thread([s = state_] { s->Run(); });
}

TWindowDriver::~TWindowDriver() {
  Finish();
  delete state_;
}

// Joins the helper before copying, so the result is final. The joinable test allows a second call,
// which the destructor makes after a test has called it.
TShownWindow TWindowDriver::Finish() {
  state_->Stop = true;
  if (state_->Helper.joinable()) state_->Helper.join();
  std::lock_guard lock(state_->Mutex);
  return state_->Shown;
}

namespace {

BOOL CALLBACK CountLookupWindow(HWND window, LPARAM count) {
  if (ClassOf(window) == L"LxForm") ++*reinterpret_cast<size_t*>(count);
  return TRUE;
}

// A file that cannot be opened or read gives an empty string. The final resize drops what a short
// read did not fill.
std::string ReadWhole(const std::wstring& path) {
  std::string bytes;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  bytes.resize(GetFileSize(file, nullptr));
  DWORD read = 0;
  if (!ReadFile(file, bytes.data(), DWORD(bytes.size()), &read, nullptr)) read = 0;
  bytes.resize(read);
  CloseHandle(file);
  return bytes;
}

bool WriteWhole(const std::wstring& path, const char* bytes, size_t size) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = WriteFile(file, bytes, DWORD(size), &written, nullptr) && written == size;
  CloseHandle(file);
  return ok;
}

}  // namespace

// Hidden windows count as well, unlike in FindThreadWindow.
size_t ThreadLookupWindows() {
  size_t count = 0;
  EnumThreadWindows(GetCurrentThreadId(), CountLookupWindow, LPARAM(&count));
  return count;
}

TDamagedDictionary::TDamagedDictionary(TDamage damage) {
  // The first call writes a good dictionary. Coming later, it would replace the damaged one.
  Lexorin();
  const std::wstring path = ProgramFolder() + L"lexo.lx6";
  whole_ = ReadWhole(path);
  if (damage == TDamage::CutShort) {
    // 100 bytes are kept, and at least 200 are required, so the cut always removes half of the
    // file or more.
    if (whole_.size() < 200 || !WriteWhole(path, whole_.data(), 100))
      ADD_FAILURE() << "the dictionary beside the program could not be damaged";
    return;
  }
  fixture::TOptions options;
  options.Synsets = {{wtAdjective, u"happy:enjoying or showing joy"}};
  fixture::TWord happy(u"happy", WordTypeBit(wtAdjective));
  happy.Senses = {0};
  // A good sense, then a pointer far beyond the synsets of this small file.
  fixture::TWord broken(u"broken", WordTypeBit(wtAdjective), 0, {}, {1000000});
  broken.Senses = {0};
  // This file is written as a complete dictionary, so the damage shows only when the pointer of
  // "broken" is followed. "happy" remains as a sound word to compare with.
  fixture::Write(FromWide(path), {broken, happy}, options);
}

// Puts back the bytes saved by the constructor. A failure is reported and not thrown, since this
// is a destructor.
TDamagedDictionary::~TDamagedDictionary() {
  if (!WriteWhole(ProgramFolder() + L"lexo.lx6", whole_.data(), whole_.size()))
    ADD_FAILURE() << "the dictionary beside the program could not be restored";
}

std::string ReadSettingsIni() {
  // The setup empties the settings file, so it has to run before the file is read.
  Lexorin();
  return ReadWhole(ProgramFolder() + L"settings.ini");
}

void WriteSettingsIni(const std::string& bytes) {
  Lexorin();
  if (!WriteWhole(ProgramFolder() + L"settings.ini", bytes.data(), bytes.size()))
    ADD_FAILURE() << "settings.ini could not be written";
}

void PressMnemonic(HWND window, wchar_t letter) {
  // Bit 29: Alt is down, as the system reports a mnemonic key.
  PostMessageW(window, WM_SYSCHAR, WPARAM(letter), LPARAM(1 | (1 << 29)));
}

void PressCloseBox(HWND window) { PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0); }

namespace {

struct TPanelSearch {
  HWND Found = nullptr;
};

// The panel that holds Copy and Close, at the bottom of the window's right column: 74 x 57.
BOOL CALLBACK FindButtonPanel(HWND window, LPARAM param) {
  RECT r;
  GetClientRect(window, &r);
  // The panel is recognised by its client size alone, so a change of the layout must be followed
  // here.
  if (r.right == 74 && r.bottom == 57 && IsWindowVisible(window)) {
    reinterpret_cast<TPanelSearch*>(param)->Found = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

void ClickCloseButton(HWND window) {
  TPanelSearch search;
  EnumChildWindows(window, FindButtonPanel, LPARAM(&search));
  if (!search.Found) {
    ADD_FAILURE() << "the panel of the Close button (74 x 57) was not found";
    return;
  }
  // The Close button lies below Copy: 73 x 25 at (0, 31).
  const LPARAM at = MAKELPARAM(36, 43);
  // The point is the middle of the button in the panel's coordinates: 73 / 2 gives 36, and 31 + 25
  // / 2 gives 43. The messages go to the panel itself, in the order a real click has.
  PostMessageW(search.Found, WM_MOUSEMOVE, 0, at);
  PostMessageW(search.Found, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(search.Found, WM_LBUTTONUP, 0, at);
}

namespace {

// The window's own message for a lookup after the current message.
constexpr UINT kLookupPending = WM_USER + 16;

// The keyword box's edit, inside the window's combo box.
BOOL CALLBACK FindKeywordEdit(HWND child, LPARAM found) {
  // Class names are compared without case. The parent is checked too, so that another edit in the
  // window is not taken for the keyword box.
  if (_wcsicmp(ClassOf(child).c_str(), L"Edit") != 0 ||
      _wcsicmp(ClassOf(GetParent(child)).c_str(), L"ComboBox") != 0)
    return TRUE;
  *reinterpret_cast<HWND*>(found) = child;
  return FALSE;
}

struct TTextSearch {
  const wchar_t* Text;
  bool Found = false;
};

BOOL CALLBACK FindText(HWND child, LPARAM param) {
  auto* search = reinterpret_cast<TTextSearch*>(param);
  search->Found = TextOf(child).find(search->Text) != std::wstring::npos;
  return !search->Found;
}

}  // namespace

bool TypeAndLookUp(HWND window, const wchar_t* word) {
  HWND edit = nullptr;
  EnumChildWindows(window, FindKeywordEdit, LPARAM(&edit));
  if (!edit) return false;
  // Selects the old text, so that the first typed character replaces it.
  PostMessageW(edit, EM_SETSEL, 0, -1);
  for (const wchar_t* c = word; *c; ++c) PostMessageW(edit, WM_CHAR, WPARAM(*c), 1);
  // Posted last, so it is handled after the characters. True means that the message was queued,
  // not that the lookup is done.
  return PostMessageW(window, kLookupPending, 0, 0) != FALSE;
}

// Looks for a part of the text of a child window at any depth; texts are read up to 511
// characters.
bool ShowsText(HWND window, const wchar_t* text) {
  TTextSearch search{text};
  EnumChildWindows(window, FindText, LPARAM(&search));
  return search.Found;
}

TFakeTrayWindow::TFakeTrayWindow() {
  WNDCLASSW wc = {};
  wc.lpfnWndProc = &Proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"Lexorin Tray Icon";
  RegisterClassW(&wc);
  window_ = CreateWindowExW(0, L"Lexorin Tray Icon", L"Lexorin Tray Icon", WS_OVERLAPPEDWINDOW,
                            CW_USEDEFAULT, CW_USEDEFAULT, 100, 100, nullptr, nullptr,
                            wc.hInstance, nullptr);
  // Set after creation, so messages that arrive earlier find no object and get the default
  // handling.
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TFakeTrayWindow::~TFakeTrayWindow() {
  // The window may already have been closed by a message.
  if (IsWindow(window_)) DestroyWindow(window_);
}

LRESULT CALLBACK TFakeTrayWindow::Proc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  auto* self = reinterpret_cast<TFakeTrayWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self && (msg == WM_USER + 21 || msg == WM_USER + 26)) {
    THandOver h{msg, wp, lp, {}};
    if (msg == WM_USER + 26 && wp != 0) {
      wchar_t name[256] = {};
      // The word travels as a global atom. The receiver reads its name and then deletes the atom,
      // or it would stay in the system-wide table.
      UINT n = GlobalGetAtomNameW(ATOM(wp), name, 256);
      h.Word.assign(name, n);
      GlobalDeleteAtom(ATOM(wp));
    }
    self->received_.push_back(h);
    return 0;
  }
  return DefWindowProcW(window, msg, wp, lp);
}

std::vector<TFakeTrayWindow::THandOver> TFakeTrayWindow::Take(DWORD timeoutMs) {
  // Pumping on this thread is what lets posted messages reach Proc. On a timeout the result is
  // empty, and the swap makes each call return only what came since the last one.
  PumpUntil([&] { return !received_.empty(); }, timeoutMs);
  std::vector<THandOver> taken;
  taken.swap(received_);
  return taken;
}

}  // namespace lx::test
