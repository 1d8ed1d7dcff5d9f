/*
 * Checks that the offsets written in the header agree with the bytes that follow, for fragment
 * sizes that change the digit count and for multi-byte text.
 */
#include "common/cf_html.h"

#include <gtest/gtest.h>

#include <string>

namespace lx {
namespace {

// Reads the number after `key` in a CF_HTML header.
size_t HeaderNumber(const std::string& text, const std::string& key) {
  // EXPECT_NE records a failure without stopping, so a missing key still needs a result. stoul
  // reads decimal past leading zeros and stops at the line break.
  size_t at = text.find(key);
  EXPECT_NE(at, std::string::npos) << key;
  return at == std::string::npos ? 0 : std::stoul(text.substr(at + key.size()));
}

TEST(MakeCFHTML, ElevenByteFragmentGivesTheExactText) {
  // The end offset counts the closing line break: 82 + 11 + 2 = 95.
  EXPECT_EQ(MakeCFHTML("<b>word</b>"),
            "Version:0.9\r\nStartHTML:-1\r\nEndHTML:-1\r\n"
            "StartFragment:000082\r\nEndFragment:0000095\r\n"
            "<b>word</b>\r\n");
}

TEST(MakeCFHTML, OffsetsMatchTheBytesForAnySize) {
  // 9,999,915 bytes end at exactly 9,999,999; one byte more needs an eighth digit.
  for (size_t size : {size_t{0}, size_t{1}, size_t{9'999'915}, size_t{9'999'916}}) {
    SCOPED_TRACE(size);
    const std::string fragment(size, 'x');
    const std::string text = MakeCFHTML(fragment);
    const size_t start = HeaderNumber(text, "StartFragment:");
    EXPECT_EQ(HeaderNumber(text, "EndFragment:"), text.size());
    EXPECT_EQ(text.substr(start, size), fragment);
    EXPECT_EQ(text.substr(start + size), "\r\n");
    // The eighth digit lengthens the header itself, so the start moves from 82 to 83 and the end
    // becomes 83 + 9,999,916 + 2 = 10,000,001.
    EXPECT_EQ(start, size < 9'999'916 ? 82u : 83u);
  }
}

TEST(MakeCFHTML, KeepsUtf8BytesUnchanged) {
  const std::string fragment = "caf\xC3\xA9 <i>\xE2\x80\x9Cq\xE2\x80\x9D</i>";
  const std::string text = MakeCFHTML(fragment);
  EXPECT_EQ(text.substr(82), fragment + "\r\n");
  EXPECT_EQ(HeaderNumber(text, "EndFragment:"), 82 + fragment.size() + 2);
}

}  // namespace
}  // namespace lx
