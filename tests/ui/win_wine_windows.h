// Under Wine without a window manager, hiding a managed window waits two seconds for a manager
// that never answers; unmanaged windows (Wine draws their frames itself) hide at once. Records
// this for the running program; Wine reads it when a program starts, so it applies from the next
// run on (a new prefix's first run is only slower). Does nothing on Windows.
#pragma once

#include <windows.h>

#include <string>

namespace lx::test {

inline void UseUnmanagedWindowsUnderWine() {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  if (!ntdll || !GetProcAddress(ntdll, "wine_get_version")) return;
  wchar_t path[MAX_PATH];
  DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring exe(path, n);
  exe = exe.substr(exe.find_last_of(L"\\/") + 1);
  std::wstring key = L"Software\\Wine\\AppDefaults\\" + exe + L"\\X11 Driver";
  RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), L"Managed", REG_SZ, L"N", 2 * sizeof(wchar_t));
}

}  // namespace lx::test
