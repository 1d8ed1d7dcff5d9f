// Code-page conversions by our own tables (Windows-1252 and the US-ASCII best fit), the same in
// both builds, and the character-set helpers that need the platform for other code pages.
#pragma once

#include <string>
#include <string_view>

namespace lx {

// Windows-1252. The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// map to the C1 controls of the same value in both directions, as the platform does.
char16_t Cp1252ToChar(unsigned char byte);
std::u16string Cp1252ToUtf16(std::string_view bytes);
// The byte for a unit, or -1 when the code page has no such character.
int CharToCp1252(char16_t c);
// Without best fit: a unit outside the code page becomes "?" and sets *usedDefault.
std::string Utf16ToCp1252(std::u16string_view text, bool* usedDefault = nullptr);

// US-ASCII (code page 20127) with the platform's best fit (é gives e, ’ gives ') and its
// composite check: a base followed by a combining mark converts as the precomposed character
// when that one has a fit. A unit without a fit becomes "?" and sets *usedDefault (also a unit
// whose fit would be "?", such as the full-width question mark, as the platform reports it).
std::string UnicodeToASCII(std::u16string_view text, bool* usedDefault = nullptr);
// The fit of one unit on its own, or -1 when the default character would be used.
int AsciiBestFit(char16_t c);

// Font character set to ANSI code page: 0 and unknown sets give 1252, 1 (the default set) the
// system's ANSI code page.
int CharsetToCodePage(int charset);
// True when the text converts to the character set's code page without a default character and
// without best-fit substitutes. 1252 is answered by our tables; other code pages need the
// platform (see SetCodePageHooks) and are answered false without it.
bool CanEncodeInCharset(std::u16string_view text, int charset);
// True when every unit of the text survives a round trip through Windows-1252.
bool IsCodePage1252Text(std::u16string_view text);

// The system's ANSI code page, the one of 8-bit text files without a byte-order mark: the
// platform's, or 1252 where there is no platform to ask.
int AnsiCodePage();
// Text of that code page. 1252 is converted by our tables, any other code page by the platform.
std::u16string AnsiToUtf16(std::string_view bytes);
// Without best fit: a character the code page lacks becomes its default character ("?") and
// sets *usedDefault.
std::string Utf16ToAnsi(std::u16string_view text, bool* usedDefault = nullptr);

// The platform's part. The Windows build installs WideCharToMultiByte, MultiByteToWideChar and
// GetACP behind these by default; elsewhere there are none until a caller sets them (the ANSI
// code page is then taken to be 1252, and text of other code pages is converted as 1252). All
// may be called from any thread; Decode and Encode return false when they cannot convert.
struct TCodePageHooks {
  bool (*CanEncode)(std::u16string_view text, int codePage) = nullptr;
  int (*AnsiCodePage)() = nullptr;
  bool (*Decode)(std::string_view bytes, int codePage, std::u16string& text) = nullptr;
  bool (*Encode)(std::u16string_view text, int codePage, std::string& bytes,
                 bool& usedDefault) = nullptr;
};
// Replaces the hooks and returns the previous ones (tests restore them).
TCodePageHooks SetCodePageHooks(TCodePageHooks hooks);

}  // namespace lx
