/*
 * Checks what Guarded does with exceptions: which ones stay silent, which ones show a message box,
 * and what is returned. The answerer has to exist before the guarded call, since it closes and
 * records the boxes that would otherwise block it. Its record is then compared with the expected
 * texts.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "common/errors.h"
#include "common/os_guard.h"
#include "tests/common/win_test_support.h"

namespace lx {
namespace {

using test::TMessageBoxAnswerer;

TEST(Guarded, SilentAbortShowsNothing) {
  TMessageBoxAnswerer answerer;
  bool ran = false;
  Guarded([&] {
    ran = true;
    throw EAbort();
  });
  EXPECT_TRUE(ran);
  // A box would have kept Guarded from returning until the answerer closed (and recorded) it.
  EXPECT_TRUE(answerer.Boxes().empty());
  // When the body throws, the first argument becomes the result.
  EXPECT_EQ(Guarded(-1, []() -> int { throw EAbort(); }), -1);
  EXPECT_TRUE(answerer.Boxes().empty());
}

TEST(Guarded, OtherFailuresShowTheirMessageCaptionedLexorin) {
  TMessageBoxAnswerer answerer;
  Guarded([] { throw ELXError("Invalid sense number"); });
  // The exception text is taken as UTF-8: C3 A9 appears in the box as é.
  EXPECT_EQ(Guarded(LRESULT(-2), []() -> LRESULT { throw std::runtime_error("caf\xC3\xA9"); }), -2);
  Guarded([] { throw 42; });
  auto boxes = answerer.Boxes();
  ASSERT_EQ(boxes.size(), 3u);
  for (const auto& box : boxes) EXPECT_EQ(box.caption, L"Lexorin");
  EXPECT_EQ(boxes[0].text, L"Invalid sense number");
  EXPECT_EQ(boxes[1].text, L"caf\u00E9");
  EXPECT_EQ(boxes[2].text, L"Unknown error");
}

TEST(Guarded, PassesTheBodysResult) {
  EXPECT_EQ(Guarded(0, [] { return 17; }), 17);
  int calls = 0;
  Guarded([&] { ++calls; });
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace lx
