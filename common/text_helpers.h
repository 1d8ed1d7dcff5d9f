// Small stateless string routines: search with a start position, replacing, links, URL coding and
// a little HTML. Positions are 1-based and 0 means "not found"; these helpers are where that
// convention lives, so callers do not repeat the arithmetic.
//
// Text is UTF-16 (std::u16string); 8-bit text is bytes in a code page the caller chose (often
// UTF-8). The "wide" routines are the same over UTF-16; wchar_t only appears at Win32 calls.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lx {

// --- search -----------------------------------------------------------------------------------

// First position of ch in s, 0 when absent.
int CharPos(char16_t ch, std::u16string_view s);
// First position of ch at or after `from` (a `from` below 1 counts as 1); 0 when absent or when
// `from` is past the end.
int CharPosFrom(char16_t ch, std::u16string_view s, int from);
int CharPosFromA(char ch, std::string_view s, int from);
// Last position of ch, 0 when absent.
int LastCharPos(char16_t ch, std::u16string_view s);
// First position of sub in s at or after `offset`; 0 when either is empty, when offset < 1, or
// when fewer than sub.size() units remain from offset.
int PosFrom(std::u16string_view sub, std::u16string_view s, int offset);
int PosFromA(std::string_view sub, std::string_view s, int offset);
// Number of occurrences of ch.
int CountChar(char16_t ch, std::u16string_view s);

// --- small transformations --------------------------------------------------------------------

// Without the blanks and control characters (every unit up to U+0020) at both ends.
std::u16string_view TrimText(std::u16string_view s);

// The text after the last space before the final character ("look up" gives "up"); empty when
// there is none. The final character is never taken for the separator.
std::u16string LastWord(std::u16string_view s);
std::u16string ReverseWide(std::u16string_view s);
// s + "\" unless s is empty or already ends with one.
std::u16string AddBackslash(std::u16string_view s);
// The folder of a file name with its final separator ("\", "/" or a drive's ":"); empty when
// the name has none.
std::u16string FolderOf(std::u16string_view fileName);
// Every occurrence of oldText replaced by newText, scanning left to right without rescanning the
// replacement. Without caseSensitive, units compare through UpperChar. An empty oldText leaves
// the text unchanged.
std::u16string ReplaceAll(std::u16string_view s, std::u16string_view oldText,
                          std::u16string_view newText, bool caseSensitive);
// The same on 8-bit text, for large texts (token tables, HTML pages). Without caseSensitive only
// ASCII letters fold; bytes of 128 and above compare exactly, whatever the code page.
std::string FastAnsiReplace(std::string_view s, std::string_view oldText, std::string_view newText,
                            bool caseSensitive);
std::u16string ReplaceAllChars(std::u16string_view s, char16_t oldChar, char16_t newChar);
inline std::u16string IfThenStr(bool cond, std::u16string_view a, std::u16string_view b) {
  return std::u16string(cond ? a : b);
}
// Doubles every single quote, for SQL string literals.
std::u16string EscapeSQLQuotes(std::u16string_view s);

// --- UTF-16 units and characters ---------------------------------------------------------

// Whether the text's first `length` units end on the first half of a surrogate pair, so that
// a cut there would leave half a character.
bool SplitsSurrogatePair(std::u16string_view text, size_t length);
// The text cut to at most `maxUnits` units, one fewer where the cut would split a pair.
std::u16string_view CutUtf16(std::u16string_view text, size_t maxUnits);
// Characters, not code units: a surrogate pair counts once, any unpaired half once.
int CharacterCount(std::u16string_view text);

// --- links ------------------------------------------------------------------------------------

// Begins (in any case) with "WWW.", "HTTP:", "HTTPS:", "FTP:" or "FILE:".
bool IsURL(std::u16string_view s);
// A URL, or a relative or rooted path: "./", ".\", "/", "\", "../", "..\".
bool IsLink(std::u16string_view s);
// "http://" + s unless s is empty, holds "://" or begins with ".", "/" or "\".
std::u16string AddHttpPrefix(std::u16string_view s);

// --- word templates ---------------------------------------------------------------------------

// A template that came from outside (the registry, the server) filled with a word: each "%s"
// or "%S" becomes the word as text, and every other "%" stays as it is. Templates are never
// used as printf formats, so no template can make the program read what is not there.
std::u16string FillWordTemplate(std::u16string_view templ, std::u16string_view word);
// Whether the template holds "%s" or "%S".
bool HasWordPlaceholder(std::u16string_view templ);

// --- URL coding -------------------------------------------------------------------------------

// Keeps "-", "_", ASCII letters and digits; every other byte becomes "%XX" (upper-case hex).
std::u16string URLEncode(std::string_view bytes);
// The same, as 8-bit text (the result is pure ASCII).
std::string URLEncodeToUTF8(std::string_view bytes);
// "+" becomes a space and "%" with the two characters after it the byte HexToInt64 gives for
// them; a "%" with fewer than two characters after it is copied as it is.
std::string URLDecode(std::string_view s);
// Hexadecimal digits in any case with an optional trailing "H"; any other character, or no
// digits at all, gives 0. At most the first 255 characters are read.
int64_t HexToInt64(std::string_view s);

// --- HTML -------------------------------------------------------------------------------------

// Decodes only &gt; &lt; &amp; &quot; (any case), in that order, so "&amp;lt;" becomes "&lt;".
std::u16string DecodeHTMLEntities(std::u16string_view s);
// Removes every opening and closing tag of one element from UTF-8 HTML (an empty tagName removes
// nothing). An opening tag is "<name" followed by a space or ">", a closing tag exactly "</name>",
// both in any case. With removeContent, the element's content up to its closing tag goes too. A tag
// that is not closed, or content without a closing tag, stops the removal: the rest is copied.
std::string RemoveHTMLTag(std::string_view html, std::string_view tagName, bool removeContent);

}  // namespace lx
