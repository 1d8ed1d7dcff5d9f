// Per-character casing of UTF-16 text by our own tables, identical in both builds, so that
// search keys made by the builder, the native engine and the DLL agree.
#pragma once

#include <string>
#include <string_view>

namespace lx {

// One UTF-16 unit to one (the simple mapping); a unit without an upper/lower form stays.
char16_t UpperChar(char16_t c);
char16_t LowerChar(char16_t c);
std::u16string UpperCase(std::u16string_view text);
std::u16string LowerCase(std::u16string_view text);
// Letters and digits, as the platform's alphanumeric test sees them.
bool IsAlphaNumericChar(char16_t c);

}  // namespace lx
