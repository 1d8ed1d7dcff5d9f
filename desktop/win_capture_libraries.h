// Where the outside text-capture and text-recognition libraries come from, and how texts they
// own are read. They are loaded by full path from our own folders only, never through the
// library search path, so that a file of the same name in the current folder or on the path of
// some program cannot run inside the resident process.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace lx {

inline constexpr wchar_t kCaptureLibraryName[] = L"GCaptDll.dll";
inline constexpr wchar_t kRecognitionLibraryName[] = L"tesseract.dll";

// The dictionary's folder is a home of the outside libraries too; the tray notes it whenever it
// prepares the database for a lookup. Any thread.
void SetOutsideLibraryDatabaseFolder(std::u16string_view folder);

// The folders the libraries are looked for in, each once and with its final "\": our own
// module's, the program's, and the noted database folder.
std::vector<std::u16string> OutsideLibraryFolders();

// The library from the first of those folders that holds it; null when none does.
HMODULE LoadOutsideLibrary(const wchar_t* fileName);

// Copies a zero-terminated UTF-16 text that an outside library owns, reading only memory the
// process can read and at most `limit` units. False, with `text` empty, for a null, unreadable
// or unterminated text.
bool CopyLibraryText(const void* address, size_t limit, std::u16string& text);

}  // namespace lx
