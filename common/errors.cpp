/*
 * Rethrows the exception in flight with a bare throw to learn its type, which is why both queries
 * need an active catch block; the inner try blocks guard the string copies, so nothing escapes
 * noexcept.
 */
#include "common/errors.h"

#include <exception>

#include "common/utf8.h"

namespace lx {

std::string CurrentExceptionMessage() noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    try {
      return e.what();
    } catch (...) {
    }
  } catch (...) {
    try {
      return "Unknown error";
    } catch (...) {
    }
  }
  return {};
}

bool CurrentExceptionIsAbort() noexcept {
  try {
    throw;
  } catch (const EAbort&) {
    return true;
  } catch (...) {
    return false;
  }
}

std::u16string MessageText(std::string_view message) {
  std::u16string text = Utf8ToUtf16(message);
  if (text.empty())
    for (unsigned char c : message) text.push_back(c);
  return text;
}

}  // namespace lx
