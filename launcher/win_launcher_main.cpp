// lexo32.exe: starts the resident tray process. The library beside this program does all the
// work; its export Show reads this process's command line ("-restart", "-startup",
// "-shownow") and returns when the resident process ends.
#include <windows.h>

#include <string>

namespace {

using ShowFn = void(WINAPI*)();

// The folder of this program, with its final backslash.
std::wstring ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
    if (n == 0) return {};
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  return path.substr(0, path.find_last_of(L"\\/") + 1);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // Only the library beside this program: never one that the search path would find elsewhere.
  const std::wstring library = ProgramFolder() + L"LexorinFree.dll";
  HMODULE module = LoadLibraryExW(library.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  const auto show = module ? reinterpret_cast<ShowFn>(GetProcAddress(module, "Show")) : nullptr;
  if (!show) {
    const std::wstring text = L"Lexorin could not be started: " + library +
                              (module ? L" has no entry point Show." : L" could not be loaded.");
    MessageBoxW(nullptr, text.c_str(), L"Lexorin", MB_ICONERROR | MB_OK);
    return 1;
  }
  show();
  FreeLibrary(module);
  return 0;
}
