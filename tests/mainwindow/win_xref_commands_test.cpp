// The main window's cross-reference commands in a real window: programs detected at the first
// start, the X-Ref menu's order, the keyword sent to a program and to the linked ones, and the
// detection command with its count.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/os_registry_settings.h"
#include "common/os_text.h"
#include "common/settings_file.h"
#include "common/text_helpers.h"
#include "common/utf8.h"
#include "mainwindow/setting_data.h"
#include "mainwindow/win_free_di.h"
#include "mainwindow/win_lxdllform.h"
#include "tests/common/win_test_support.h"
#include "tests/engine/fixture_db.h"
#include "tests/test_support.h"
#include "ui/win_lx_combo_box.h"
#include "ui/win_menu_item.h"
#include "ui/win_popup_menu.h"
#include "ui/win_speed_button.h"
#include "xref/win_dict_lookup.h"

namespace lx {
namespace {

const std::u16string kTestKey = u"\\Software\\LexorinTest\\XRefWindow";
const std::u16string kFake = ReplaceAllChars(U(LX_FAKE_DICT), u'/', u'\\');
const std::wstring kUninstall = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
const std::wstring kAppPaths = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";

void SetMachineValue(const std::wstring& key, const wchar_t* name, const std::u16string& value) {
  const std::wstring v = ToWide(value);
  RegSetKeyValueW(HKEY_LOCAL_MACHINE, key.c_str(), name, REG_SZ, v.c_str(),
                  DWORD((v.size() + 1) * sizeof(wchar_t)));
}

class XRefWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterMainWindowClasses();
    const std::u16string folder = TempPath(u"xref_window\\");
    std::filesystem::create_directories(std::filesystem::path(ToWide(folder)));
    fixture::TOptions options;
    options.Synsets = {{wtAdjective, u"happy:enjoying well-being"}};
    fixture::TWord happy(u"happy", WordTypeBit(wtAdjective));
    happy.Senses = {0};
    file_ = new fixture::TFile(fixture::Write(folder + u"lexo.lx6", {happy}, options));
  }
  static void TearDownTestSuite() { delete file_; }
  void SetUp() override {
    Clean();
    ReplaceSettingData(MakeSystemSettingData(TempPath(u"xref_window\\")));
    auto store = TRegistrySettingFile::CreateReg(HKEY_CURRENT_USER);
    ASSERT_TRUE(store->OpenKey(kTestKey, true));
    store->WriteString(u"Database File", file_->Path);
    log_ = ReplaceAllChars(TempPath(u"xref_window.log"), u'/', u'\\');
    DeleteFileW(ToWide(log_).c_str());
  }
  void TearDown() override {
    if (HWND w = FindWindowByTitle(kTitle, false)) {
      PostMessageW(w, WM_CLOSE, 0, 0);
      test::PumpUntil([&] { return !IsWindow(w); });
    }
    ReplaceSettingData(nullptr);
    Clean();
  }
  static void Clean() {
    RegDeleteTreeW(HKEY_CURRENT_USER, ToWide(kTestKey.substr(1)).c_str());
    for (const wchar_t* key : {L"Collins_is1", L"LDOCE"})
      RegDeleteTreeW(HKEY_LOCAL_MACHINE, (kUninstall + key).c_str());
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, (kAppPaths + L"MSThesaurus.exe").c_str());
  }
  TOwned<TLXDLLForm> Start() {
    TOwned<TLXDLLForm> w(CreateForm<TLXDLLForm>(nullptr));
    w->Initialize(kTestKey);
    return w;
  }
  bool LogHas(const std::u16string& want) {
    return test::PumpUntil(
        [&] {
          std::ifstream in(std::filesystem::path(ToWide(log_)), std::ios::binary);
          for (std::string line; std::getline(in, line);)
            if (Utf8ToUtf16(line) == want) return true;
          return false;
        },
        10000);
  }
  static std::vector<std::u16string> Captions(TPopupMenu* menu) {
    std::vector<std::u16string> captions;
    for (size_t i = 0; i < menu->Items()->Count(); ++i)
      captions.push_back(menu->Items()->Items(i)->Caption());
    return captions;
  }

  static constexpr char16_t kTitle[] = u"LxFake XRefWindow";
  static inline fixture::TFile* file_ = nullptr;
  std::u16string log_;
};

TEST_F(XRefWindow, FirstStartDetectsTheProgramsAndTheMenuListsProgramsBeforeLinks) {
  SetMachineValue(kUninstall + L"Collins_is1", L"DisplayIcon", kFake);
  SetMachineValue(kAppPaths + L"MSThesaurus.exe", L"", kFake);
  auto w = Start();
  ASSERT_EQ(w->XRefList.Count(), 2u);
  EXPECT_GE(w->XRefList.IndexOfName(u"Collins"), 0);
  EXPECT_GE(w->XRefList.IndexOfName(u"Mobysaurus"), 0);
  EXPECT_FALSE(w->XRefBut->Enabled());
  w->LookupWord(u"happy");
  EXPECT_TRUE(w->XRefBut->Enabled());

  // A web reference goes after a line; each item names its entry by index.
  w->XRefList.Add(std::make_unique<TDict>(u"Web", u"http://example.invalid/%s", u""));
  w->BuildXRefPopup();
  const std::vector<std::u16string> captions = Captions(w->XRefPopup);
  ASSERT_EQ(captions.size(), 4u);
  EXPECT_EQ(captions[2], u"-");
  EXPECT_EQ(captions[3], u"Web");
  for (size_t i : {0u, 1u, 3u}) {
    TMenuItem* item = w->XRefPopup->Items()->Items(i);
    EXPECT_EQ(w->XRefList[size_t(item->Tag())].Name, item->Caption());
  }
  EXPECT_EQ(w->XRefPopup->Alignment(), TPopupAlignment::paRight);

  // Links alone: no line.
  TComponent::Free(w->XRefPopup);
  w->XRefPopup = nullptr;
  w->XRefList.clear();
  w->XRefList.Add(std::make_unique<TDict>(u"Web", u"http://example.invalid/%s", u""));
  w->BuildXRefPopup();
  EXPECT_EQ(Captions(w->XRefPopup), std::vector<std::u16string>{u"Web"});
}

TEST_F(XRefWindow, ItemSendsTheKeywordAndLinkedProgramsGetTheNextOne) {
  auto w = Start();
  w->Show();
  auto fake = std::make_unique<TDict>(
      kTitle, u"\"" + kFake + u"\" --log \"" + log_ + u"\" --title \"" + kTitle + u"\"", kFake);
  fake->Keys = u"{CLEAREDIT}%s";
  w->XRefList.Add(std::move(fake));
  w->BuildXRefPopup();
  TMenuItem* item = w->XRefPopup->Items()->Items(0);

  // Without a word in the box the current word goes.
  w->LookupWord(u"happy");
  w->SetKeyWordText(u"");
  w->XRefItemClick(item);
  EXPECT_TRUE(LogHas(u"edit: happy"));
  EXPECT_TRUE(w->XRefList[0].Linked);

  w->SetKeyWordText(u"walk");
  w->XRefItemClick(item);
  EXPECT_TRUE(LogHas(u"edit: walk"));

  // The linked program, running, gets the keyword by the window's message.
  w->SetKeyWordText(u"glad");
  PostMessageW(w->Handle(), WM_SENDTOLINKEDREFS, 0, 0);
  EXPECT_TRUE(LogHas(u"edit: glad"));

  // Closing drops the marks.
  bool canClose = false;
  w->FormCloseQuery(w.get(), canClose);
  EXPECT_TRUE(canClose);
  EXPECT_FALSE(w->XRefList[0].Linked);
  w->Hide();
}

TEST_F(XRefWindow, DetectionCommandTellsTheCountAndKeepsTheListWhenItFails) {
  auto w = Start();
  ASSERT_TRUE(w->XRefList.empty());
  w->BuildXRefPopup();
  // A copy of the program that can be removed again.
  const std::u16string copy = ReplaceAllChars(TempPath(u"xref_window\\collins.exe"), u'/', u'\\');
  ASSERT_TRUE(CopyFileW(ToWide(kFake).c_str(), ToWide(copy).c_str(), FALSE));
  SetMachineValue(kUninstall + L"Collins_is1", L"DisplayIcon", copy);
  auto detect = [&] {
    test::TMessageBoxAnswerer answerer;
    w->InstallDicts(nullptr);
    const auto boxes = answerer.Boxes();
    return boxes.size() == 1 ? boxes[0].text : L"(no single box)";
  };
  EXPECT_EQ(detect(), L"1 new third-party dictionaries detected");
  ASSERT_EQ(w->XRefList.Count(), 1u);
  EXPECT_EQ(w->XRefPopup, nullptr);
  EXPECT_EQ(detect(), L"0 new third-party dictionaries detected");
  DeleteFileW(ToWide(copy).c_str());
  EXPECT_EQ(detect(), L"-1 new third-party dictionaries detected");
  EXPECT_TRUE(w->XRefList.empty());

  // A detection that fails leaves the list the window had.
  SetMachineValue(kAppPaths + L"MSThesaurus.exe", L"", kFake);
  EXPECT_EQ(detect(), L"1 new third-party dictionaries detected");
  DWORD number = 7;
  RegSetKeyValueW(HKEY_LOCAL_MACHINE, (kUninstall + L"LDOCE").c_str(), L"UninstallString",
                  REG_DWORD, &number, sizeof number);
  EXPECT_THROW(w->InstallDicts(nullptr), ESettingError);
  ASSERT_EQ(w->XRefList.Count(), 1u);
  EXPECT_EQ(w->XRefList[0].Name, u"Mobysaurus");
}

}  // namespace
}  // namespace lx
