// The lookup thread end to end: a window of the test lies under the point as another program's
// would, the stand-in libraries answer, and a window of the test stands in for the tray window
// that receives the end message.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "desktop/win_capture_libraries.h"
#include "desktop/win_desktop_roads.h"
#include "desktop/win_lookup_thread.h"
#include "desktop/win_tray_window.h"
#include "engine/database.h"
#include "tests/desktop/win_capture_support.h"
#include "tests/engine/fixture_db.h"
#include "tests/test_support.h"

namespace lx::test {
namespace {

// A message-only window that counts the lookup thread's end messages.
class TDoneWindow {
 public:
  TDoneWindow() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"LxLookupDoneWindow";
    RegisterClassW(&wc);
    wnd_ = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           wc.hInstance, nullptr);
    SetWindowLongPtrW(wnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~TDoneWindow() { DestroyWindow(wnd_); }
  TDoneWindow(const TDoneWindow&) = delete;
  TDoneWindow& operator=(const TDoneWindow&) = delete;

  HWND Handle() const { return wnd_; }
  int Count() const { return count_; }
  // Whether an end message arrives within the bounded wait.
  bool WaitDone() const {
    return PumpUntil([this] { return count_ > 0; }, 10000);
  }

 private:
  static LRESULT CALLBACK Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_LOOKUPTHREADDONE) {
      if (auto* self = reinterpret_cast<TDoneWindow*>(GetWindowLongPtrW(wnd, GWLP_USERDATA)))
        ++self->count_;
      return 0;
    }
    return DefWindowProcW(wnd, msg, wParam, lParam);
  }

  HWND wnd_ = nullptr;
  int count_ = 0;
};

class LookupThread : public testing::Test {
 protected:
  void SetUp() override {
    SetOutsideLibraryDatabaseFolder(u"");
    ASSERT_TRUE(capture.Loaded());
    ASSERT_TRUE(recognition.Loaded());
  }

  static TLookupJob Job(TStartLookupData& data, HWND notify, bool databaseReady = true) {
    TLookupJob job;
    job.Data = &data;
    job.Point = TTargetWindow::kPoint;
    job.NotifyWnd = notify;
    job.DatabaseReady = databaseReady;
    return job;
  }

  // Runs one thread to its end message and checks that it came once.
  static void Run(TStartLookupData& data, bool databaseReady = true) {
    TDoneWindow done;
    const std::unique_ptr<TLookupThread> thread =
        TLookupThread::Start(Job(data, done.Handle(), databaseReady));
    ASSERT_NE(thread, nullptr);
    ASSERT_TRUE(done.WaitDone());
    EXPECT_TRUE(thread->Join(10000));
    EXPECT_EQ(done.Count(), 1);
  }

  TCaptureStandIn capture;
  TRecognitionStandIn recognition;
};

TEST_F(LookupThread, TriesTheWaysOfTheWindowUnderThePointInOrder) {
  struct Case {
    const char* name;
    const wchar_t* cls;
    const wchar_t* title;
    bool disableCOM;
    int32_t captureResult;
    const wchar_t* captured;
    const char* recognized;
    std::u16string word;
    int captures, recognitions;
  };
  const Case cases[] = {
      {"PDF viewer class: one letter is not its word", L"AVL_AVView", L"report.pdf", false, 1,
       L"x", "runnjng", u"running", 1, 1},
      {"PDF viewer title", L"LxCaptureTarget", L"Adobe", false, 1, L"x", "tnp", u"top", 1, 1},
      {"PDF viewer's word captured", L"LxCaptureTarget", L"Acrobat Reader", false, 1, L"pdf",
       "never", u"pdf", 1, 0},
      {"other window: one letter is a word", L"LxCaptureTarget", L"Notes", false, 1, L"x",
       "never", u"x", 1, 0},
      {"document pane without automation", L"_WwG", L"Letter", true, 1, L"(word)", "never",
       u"word", 1, 0},
      {"nothing found", L"LxCaptureTarget", L"Notes", false, 0, L"x", "", u"", 1, 1},
      {"recognition's reading not plain", L"AVL_AVView", L"", false, 0, nullptr, "na\xEFve",
       u"", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    capture.Reset();
    recognition.Reset();
    capture.Reply(c.captureResult, c.captured);
    recognition.Answer(0, "", c.recognized, "");
    TTargetWindow target(c.cls, c.title);
    TStartLookupData data;
    data.TargetWnd = target.Ref();
    data.DisableCOM = c.disableCOM;
    Run(data);
    EXPECT_EQ(data.Word, c.word);
    EXPECT_EQ(capture.Counts().Captures, c.captures);
    EXPECT_EQ(capture.Counts().Frees, c.captures);
    EXPECT_EQ(recognition.Record().RecognizeCalls, c.recognitions);
    if (c.captures > 0) {
      // The capture is made in the window under the point.
      EXPECT_EQ(RequestField(capture.Call(0), 0), HandleValue(target.Handle()));
    }
  }
}

TEST_F(LookupThread, WithoutATargetOrADatabaseTriesNothingButStillEnds) {
  capture.Reply(1, L"word");
  recognition.Answer(0, "", "word", "");
  TTargetWindow target(L"LxCaptureTarget", L"Notes");
  TStartLookupData noTarget;
  Run(noTarget);
  TStartLookupData noDatabase;
  noDatabase.TargetWnd = target.Ref();
  Run(noDatabase, false);
  EXPECT_TRUE(noTarget.Word.empty());
  EXPECT_TRUE(noDatabase.Word.empty());
  EXPECT_EQ(capture.Counts().Captures, 0);
  EXPECT_EQ(recognition.Record().RecognizeCalls, 0);
}

TEST_F(LookupThread, AStoppedThreadFinishesItsWayTriesNoOtherAndPostsNothing) {
  const TKernelHandle entered(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  const TKernelHandle release(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  capture.Hold(entered.Get(), release.Get());
  capture.Reply(0, nullptr);
  recognition.Answer(0, "", "word", "");
  TTargetWindow target(L"AVL_AVView", L"");
  TStartLookupData data;
  data.TargetWnd = target.Ref();
  TDoneWindow done;
  const std::unique_ptr<TLookupThread> thread = TLookupThread::Start(Job(data, done.Handle()));
  ASSERT_NE(thread, nullptr);
  ASSERT_EQ(WaitForSingleObject(entered.Get(), 10000), WAIT_OBJECT_0);
  EXPECT_FALSE(thread->Ended());
  thread->RequestStop();
  SetEvent(release.Get());
  ASSERT_TRUE(thread->Join(10000));
  EXPECT_EQ(capture.Counts().Frees, 1);
  EXPECT_EQ(recognition.Record().RecognizeCalls, 0);
  MSG msg;
  EXPECT_FALSE(PeekMessageW(&msg, done.Handle(), WM_LOOKUPTHREADDONE, WM_LOOKUPTHREADDONE,
                            PM_REMOVE));
}

TEST_F(LookupThread, StartIsRefusedWhileALookupIsBusy) {
  LookupBusy = true;
  StartLookupThread(TTargetWindow::kPoint);
  // No thread was started, so there is none to stop; the flag stays with its owner.
  StopLookupThread();
  EXPECT_TRUE(LookupBusy);
  LookupBusy = false;
  StartLookupThread(TTargetWindow::kPoint);
  EXPECT_TRUE(LookupBusy);
  StopLookupThread();
  EXPECT_FALSE(LookupBusy);
}

TEST(PrepareDatabaseForLookup, LoadsTheIndexKeepsNoFileOpenAndNotesTheFolder) {
  const std::u16string folder = TempPath(u"lookup_thread_db\\");
  CreateDirectoryW(ToWide(folder).c_str(), nullptr);
  fixture::Write(folder + u"lexo.lx6", {fixture::TWord(u"happy")});
  TLXDatabase database;
  database.SetFileName(folder + u"lexo.lx6");
  SetOutsideLibraryDatabaseFolder(u"");
  EXPECT_TRUE(PrepareDatabaseForLookup(&database));
  EXPECT_EQ(database.OpenCount(), 0);
  EXPECT_NE(database.IndexLookup(), nullptr);
  EXPECT_EQ(OutsideLibraryFolders().back(), folder);

  TLXDatabase missing;
  missing.SetFileName(folder + u"missing.lx6");
  EXPECT_FALSE(PrepareDatabaseForLookup(&missing));
  EXPECT_FALSE(PrepareDatabaseForLookup(nullptr));
  SetOutsideLibraryDatabaseFolder(u"");
}

}  // namespace
}  // namespace lx::test
