// A fixture of the main window's unit tests: the edition window of a portable copy in a scratch
// folder, beside the test's own small dictionary and an empty settings.ini. `Suite` names the
// folder (kFolder) and writes the dictionary (WriteDictionary).
#pragma once

#include <windows.h>

#include <string>

#include "common/ini_settings.h"
#include "common/os_text.h"
#include "mainwindow/setting_data.h"
#include "mainwindow/win_free_di.h"
#include "tests/mainwindow/win_mainwindow_support.h"
#include "tests/ui/win_ui_support.h"

namespace lx::test {

template <class Suite>
class PortableWindowTest : public UiTest {
 protected:
  static void SetUpTestSuite() {
    RegisterMainWindowClasses();
    folder_ = new std::u16string(ScratchFolder(Suite::kFolder));
    Suite::WriteDictionary(*folder_ + u"lexo.lx6");
  }
  static void TearDownTestSuite() { delete folder_; }
  void SetUp() override {
    UiTest::SetUp();
    // A portable copy: the dictionary and settings.ini beside the "program".
    DeleteFileW(ToWide(*folder_ + u"settings.ini").c_str());
    { TIniSettingFile(*folder_ + u"settings.ini").OpenKey(u"\\Software\\Lexorin\\3", true); }
    ReplaceSettingData(MakeSystemSettingData(*folder_));
    w.reset(new ZIDoRa(nullptr));
  }
  void TearDown() override {
    w.reset();
    ReplaceSettingData(nullptr);
    PumpPending();
    UiTest::TearDown();
  }

  TOwned<ZIDoRa> w;
  static inline std::u16string* folder_ = nullptr;
};

}  // namespace lx::test
