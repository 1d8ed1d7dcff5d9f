#include "common/base64.h"

#include <gtest/gtest.h>

#include "common/stream.h"

namespace lx {
namespace {

TEST(Base64, DecodesGroupsAndPadding) {
  struct Case {
    std::string text, want;
  } cases[] = {
      {"TWE=", "Ma"},
      {"TWFu", "Man"},
      {"TQ==", "M"},
      {"TQ=x", "M"},  // third "=" ends the group
      {"", ""},
      {"TWFuTWFuTQ==", "ManManM"},
      {"////", "\xFF\xFF\xFF"},
      {"++++", "\xFB\xEF\xBE"},
      {"*#!?", "\xFF\xFF\xFF"},  // outside the alphabet counts as 63
      {"TW=uTWE=",
       "Mo\xEE"
       "Ma"},  // "=" before the last group is 63
  };
  for (const auto& c : cases) {
    TMemoryStream s;
    Base64DecodeToStream(c.text, s);
    EXPECT_EQ(s.AsString(), c.want) << c.text;
  }
  // Long enough to cross the internal chunking.
  std::string text, want;
  for (int k = 0; k < 5000; ++k) text += "TWFu", want += "Man";
  TMemoryStream s;
  Base64DecodeToStream(text + "TWE=", s);
  EXPECT_EQ(s.AsString(), want + "Ma");
}

TEST(Base64, BadLengthRaisesBeforeWriting) {
  for (const char* text : {"TWF", "TWFuT", "TWE=\n"}) {
    TMemoryStream s;
    try {
      Base64DecodeToStream(text, s);
      ADD_FAILURE() << text;
    } catch (const EBase64Error& e) {
      EXPECT_STREQ(e.what(), "Base64: Incorrect string format");
    }
    EXPECT_EQ(s.Size(), 0);
  }
}

}  // namespace
}  // namespace lx
