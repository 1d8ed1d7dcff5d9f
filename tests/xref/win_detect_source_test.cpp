// Detection on the machine itself: products seeded in the prefix's registry and Windows folder
// are found through the system's registry and profile calls, into the registry store.
#include "xref/win_detect_source.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "common/os_registry_settings.h"
#include "common/os_text.h"
#include "common/settings_file.h"
#include "common/text_helpers.h"
#include "common/utf8.h"
#include "tests/xref/dict_settings_scenario.h"
#include "xref/detect.h"

namespace lx {
namespace {

// The program file the seeded registry values point to, with backslashes as the detected ExeOnly
// is expected to have them.
const std::u16string kFake = ReplaceAllChars(U(LX_FAKE_DICT), u'/', u'\\');
const wchar_t kUninstall[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
const wchar_t kAppPaths[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
const std::u16string kTestKey = u"\\Software\\LexorinTest\\XRef";

// Writes one text value under HKEY_LOCAL_MACHINE, making the key if needed. The byte count takes
// in the terminating null, as REG_SZ data should: "ab" is (2 + 1) * 2 = 6 bytes.
void SetMachineValue(const std::wstring& key, const wchar_t* name, const std::wstring& value) {
  ASSERT_EQ(RegSetKeyValueW(HKEY_LOCAL_MACHINE, key.c_str(), name, REG_SZ, value.c_str(),
                            DWORD((value.size() + 1) * sizeof(wchar_t))),
            ERROR_SUCCESS);
}

// Clears what the test seeds in the registry and WIN.INI, also after a failed assertion, so that a
// product left behind isn't found by a later run.
class MachineDetection : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const wchar_t* key : {L"Collins_is1", L"LDOCE"})
      RegDeleteTreeW(HKEY_LOCAL_MACHINE, (std::wstring(kUninstall) + key).c_str());
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, (std::wstring(kAppPaths) + L"MSThesaurus.exe").c_str());
    // RegDeleteTreeW takes a path relative to the root key, so the leading backslash goes.
    RegDeleteTreeW(HKEY_CURRENT_USER, ToWide(kTestKey.substr(1)).c_str());
    // A null key name removes the whole section.
    WritePrivateProfileStringW(L"NewSOED", nullptr, nullptr, L"WIN.INI");
  }
};

TEST_F(MachineDetection, SeededProductsAreFoundIntoTheRegistryStore) {
  SetMachineValue(std::wstring(kUninstall) + L"Collins_is1", L"DisplayIcon", ToWide(kFake));
  // The empty name writes the key's default value, which is where App Paths keeps the program's
  // path.
  SetMachineValue(std::wstring(kAppPaths) + L"MSThesaurus.exe", L"", ToWide(kFake));
  // A folder that has no program in it: no entry.
  WritePrivateProfileStringW(L"NewSOED", L"PathName", L"Z:\\no such folder", L"WIN.INI");
  auto store = TRegistrySettingFile::CreateReg(HKEY_CURRENT_USER);
  ASSERT_TRUE(store->OpenKey(kTestKey + u"\\Dicts", true));
  // Detection and the load after it both work on the key open in the store.
  DetectInstalledDicts(*store, SystemDetectionSource());
  TDictList list;
  list.LoadFromSettings(*store);
  ASSERT_EQ(list.Count(), 2u);
  const int collins = list.IndexOfName(u"Collins"), moby = list.IndexOfName(u"Mobysaurus");
  ASSERT_GE(collins, 0);
  ASSERT_GE(moby, 0);
  EXPECT_EQ(list[size_t(collins)].ExeOnly, kFake);
  EXPECT_EQ(list[size_t(collins)].Keys, u"^v");
  EXPECT_EQ(list[size_t(moby)].Keys, u"{CLEAREDIT}^v{ENTER}");

  // A value that is not text, where a probe outside the guards reads it, stops detection.
  DWORD number = 7;
  // LDOCE now holds a number where text is expected; the error reaches the caller instead of the
  // entry being skipped.
  ASSERT_EQ(RegSetKeyValueW(HKEY_LOCAL_MACHINE, (std::wstring(kUninstall) + L"LDOCE").c_str(),
                            L"UninstallString", REG_DWORD, &number, sizeof number),
            ERROR_SUCCESS);
  EXPECT_THROW(DetectInstalledDicts(*store, SystemDetectionSource()), ESettingError);
}

TEST(RegistryDicts, ListRoundTripsThroughTheRegistryStore) {
  const std::u16string key = u"\\Software\\LexorinTest\\XRefRoundTrip\\Dicts";
  // Leftover keys of a run that broke off are cleared first, as the scenario counts on exactly
  // three entries.
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\LexorinTest\\XRefRoundTrip");
  {
    auto store = TRegistrySettingFile::CreateReg(HKEY_CURRENT_USER);
    RunDictListRoundTrip(*store, key);
  }
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\LexorinTest\\XRefRoundTrip");
}

}  // namespace
}  // namespace lx
