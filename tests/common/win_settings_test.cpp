/*
 * Tests of a settings store over the registry, run against real keys below HKEY_CURRENT_USER. The
 * fixture builds one key path per process and test; its teardown deletes that key through the
 * tested class and checks that it is gone. The tests run a shared scenario, read values written
 * through the raw registry API, wrap a key handle the caller opened, and use a store with no key
 * open.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "common/os_registry_settings.h"
#include "tests/common/settings_scenario.h"

namespace lx {
namespace {

// A private key below HKEY_CURRENT_USER for one test, removed afterwards.
class RegistrySettings : public testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep runs apart, for example Software\LexorinTest\4711-NoKeyOpen.
    base_ = "Software\\LexorinTest\\" + std::to_string(GetCurrentProcessId()) + "-" +
            testing::UnitTest::GetInstance()->current_test_info()->name();
  }
  void TearDown() override {
    TRegistrySettingFile cleanup(HKEY_CURRENT_USER);
    cleanup.DeleteKey(U("\\" + base_));
    EXPECT_FALSE(cleanup.KeyExists(U("\\" + base_)));
  }
  // Widening char by char is enough because the path holds only ASCII characters.
  std::wstring WideBase() const { return std::wstring(base_.begin(), base_.end()); }
  std::string base_;
};

TEST_F(RegistrySettings, Scenario) {
  auto store = TRegistrySettingFile::CreateReg(HKEY_CURRENT_USER);
  RunSettingScenario(*store, true, base_);
}

TEST_F(RegistrySettings, ValuesOfOtherTypesAndUnterminatedStrings) {
  HKEY key;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, WideBase().c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const wchar_t text[] = L"abc";
  // Six bytes are the three letters without the terminating zero, so the store has to end the
  // string itself.
  RegSetValueExW(key, L"NoEnd", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), 6);
  RegSetValueExW(key, L"Digits", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"5"), 4);
  DWORD four = 4;
  // The same four bytes are stored as REG_BINARY and as REG_DWORD, under two names.
  RegSetValueExW(key, L"Four", 0, REG_BINARY, reinterpret_cast<const BYTE*>(&four), 4);
  RegSetValueExW(key, L"Dword", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&four), 4);
  RegCloseKey(key);

  TRegistrySettingFile store(HKEY_CURRENT_USER);
  ASSERT_TRUE(store.OpenKeyReadOnly(U("\\" + base_)));
  EXPECT_EQ(store.ReadString(u"NoEnd"), u"abc");
  EXPECT_THROW(store.ReadInteger(u"Digits"), ESettingError);
  EXPECT_THROW(store.ReadFloat(u"Four"), ESettingError);
  EXPECT_THROW(store.ReadString(u"Dword"), ESettingError);
  EXPECT_EQ(store.ReadInteger(u"Dword"), 4);
}

TEST_F(RegistrySettings, StoreOverTheCallersKeyLeavesItOpen) {
  HKEY key;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, WideBase().c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  {
    // The inner scope destroys the store before the raw handle is used again below.
    auto store = TRegistrySettingFile::CreateFromRegistry(HKEY_CURRENT_USER, key, U(base_));
    EXPECT_EQ(store->GetCurrentPath(), U(base_));
    store->WriteInteger(u"Max", 3);
    EXPECT_TRUE(store->OpenKey(u"Dicts", true));  // leaves the caller's handle alone
    EXPECT_EQ(store->GetCurrentPath(), U(base_ + "\\Dicts"));
  }
  DWORD value = 0, size = sizeof value;
  // This read works only if neither opening Dicts nor destroying the store closed the caller's
  // handle. It also shows that Max went into the base key.
  EXPECT_EQ(RegQueryValueExW(key, L"Max", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(value, 3u);
  RegCloseKey(key);
}

TEST_F(RegistrySettings, NoKeyOpen) {
  TRegistrySettingFile store(HKEY_CURRENT_USER);
  EXPECT_THROW(store.ReadInteger(u"X"), ESettingError);
  EXPECT_THROW(store.WriteInteger(u"X", 1), ESettingError);
  EXPECT_EQ(store.ReadString(u"X"), u"");
  EXPECT_FALSE(store.ValueExists(u"X"));
  EXPECT_TRUE(store.GetKeyNames().empty());
  // Neither path names a subkey, so the delete must be refused and not fall on the root key.
  EXPECT_FALSE(store.DeleteKey(u""));
  EXPECT_FALSE(store.DeleteKey(u"\\\\"));
}

}  // namespace
}  // namespace lx
