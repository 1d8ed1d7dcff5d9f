// The functions host programs call. Each is stdcall and undecorated (see LexorinFree.def).
#include <windows.h>

namespace {
constexpr DWORD kProgramVersion = 651;
}

// Exported as "GetVersion"; the internal name avoids kernel32's declaration.
extern "C" DWORD WINAPI LxGetVersion() { return kProgramVersion; }
