#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>

#include "common/cf_html.h"
#include "common/errors.h"
#include "common/os_clipboard.h"
#include "tests/common/win_test_support.h"

namespace lx {
namespace {

// The bytes of a clipboard format up to its terminating zero (of `unit` bytes).
std::string ClipboardBytes(UINT format, size_t unit) {
  std::string bytes;
  if (!OpenClipboard(nullptr)) return "<cannot open>";
  if (HANDLE data = GetClipboardData(format)) {
    const size_t size = GlobalSize(data);
    if (const char* p = static_cast<const char*>(GlobalLock(data))) {
      size_t length = 0;
      while (length + unit <= size && std::memcmp(p + length, "\0\0", unit) != 0) length += unit;
      if (length + unit <= size) bytes.assign(p, length);  // a terminator was found
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return bytes;
}

TEST(CopyHTMLToClipboard, PutsBothFormatsAndReplacesWhatWasThere) {
  const UINT other = RegisterClipboardFormatW(L"LxTestLeftover");
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  HGLOBAL leftover = GlobalAlloc(GMEM_MOVEABLE, 4);
  ASSERT_TRUE(SetClipboardData(other, leftover));
  CloseClipboard();

  const std::u16string text = u"caf\u00E9 \u2014 word";
  const std::string fragment = "<b>caf\xC3\xA9</b> \xE2\x80\x94 word";
  CopyHTMLToClipboard(text, fragment);

  EXPECT_FALSE(IsClipboardFormatAvailable(other));
  EXPECT_EQ(ClipboardBytes(RegisterClipboardFormatW(L"HTML Format"), 1), MakeCFHTML(fragment));
  const std::string unicode = ClipboardBytes(CF_UNICODETEXT, 2);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(unicode.data()), unicode.size() / 2),
            text);
}

TEST(CopyHTMLToClipboard, ClipboardHeldElsewhereRaisesAndLeavesItAlone) {
  {
    test::TClipboardHolder holder;
    EXPECT_THROW(CopyHTMLToClipboard(u"x", "x"), EOSError);
  }
  // Once released, the clipboard opens again: the failed call left nothing open.
  CopyHTMLToClipboard(u"after", "<i>after</i>");
  EXPECT_EQ(ClipboardBytes(RegisterClipboardFormatW(L"HTML Format"), 1),
            MakeCFHTML("<i>after</i>"));
}

// Plain text goes on alone and comes back whole; no text reads as empty.
TEST(ClipboardText, RoundTrip) {
  SetClipboardText(u"caf\u00E9 \U0001F600");
  EXPECT_EQ(ClipboardText(), u"caf\u00E9 \U0001F600");
  EXPECT_EQ(test::ClipboardUnicode(), u"caf\u00E9 \U0001F600");
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
  EXPECT_EQ(ClipboardText(), u"");
}

TEST(ClipboardText, ClipboardHeldElsewhereRaises) {
  test::TClipboardHolder holder;
  try {
    SetClipboardText(u"x");
    ADD_FAILURE() << "no error";
  } catch (const EOSError& e) {
    EXPECT_STREQ(e.what(), "Cannot open the clipboard");
  }
  EXPECT_THROW(ClipboardText(), EOSError);
}

}  // namespace
}  // namespace lx
