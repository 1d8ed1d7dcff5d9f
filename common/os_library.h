// Loading the libraries we ship. Each is loaded by its full path in the folder of the module
// that asks (LexorinFree.dll, beside which they are installed), never by its bare name: the
// host program's folder, the current folder and the path may hold another file of that name.
// The host's own search settings are its business and are never changed here.
#pragma once

#include <windows.h>

#include <string>

namespace lx {

// The library `name` from the folder of `module` (of the process's program for null), its own
// imports resolved from that folder and the system folder only where the system can be told
// so; null (with the system's error) when it is not there.
HMODULE LoadLibraryBeside(HMODULE module, const wchar_t* name);

// The same from a folder given by its path (with or without its final "\").
HMODULE LoadLibraryInFolder(const std::u16string& folder, const wchar_t* name);

}  // namespace lx
