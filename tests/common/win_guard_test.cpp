#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "common/errors.h"
#include "common/os_guard.h"
#include "tests/common/win_test_support.h"

namespace lx {
namespace {

using test::TMessageBoxAnswerer;

TEST(Guarded, SilentAbortShowsNothing) {
  TMessageBoxAnswerer answerer;
  bool ran = false;
  EXPECT_EQ(Guarded(-1,
                    [&]() -> int {
                      ran = true;
                      throw EAbort();
                    }),
            -1);
  EXPECT_TRUE(ran);
  // A box would have kept Guarded from returning until the answerer closed (and recorded) it.
  EXPECT_TRUE(answerer.Boxes().empty());
}

TEST(Guarded, OtherFailuresShowTheirMessageCaptionedLexorin) {
  TMessageBoxAnswerer answerer;
  Guarded(false, []() -> bool { throw ELXError("Invalid sense number"); });
  EXPECT_EQ(Guarded(LRESULT(-2), []() -> LRESULT { throw std::runtime_error("caf\xC3\xA9"); }), -2);
  Guarded(0, []() -> int { throw 42; });
  auto boxes = answerer.Boxes();
  ASSERT_EQ(boxes.size(), 3u);
  for (const auto& box : boxes) EXPECT_EQ(box.caption, L"Lexorin");
  EXPECT_EQ(boxes[0].text, L"Invalid sense number");
  EXPECT_EQ(boxes[1].text, L"caf\u00E9");
  EXPECT_EQ(boxes[2].text, L"Unknown error");
}

TEST(Guarded, PassesTheBodysResult) {
  EXPECT_EQ(Guarded(0, [] { return 17; }), 17);
}

// A reporter takes the failures instead of the box (a test's windows must not block on one);
// a boundary's own report replaces both, and hears the silent abort too.
TEST(Guarded, ReporterAndOwnReport) {
  TMessageBoxAnswerer answerer;
  std::vector<std::string> reported;
  SetErrorReporter([&](const std::string& m) { reported.push_back(m); });
  Guarded(0, []() -> int { throw ELXError("Invalid database pointer"); });
  Guarded(0, []() -> int { throw EAbort(); });
  SetErrorReporter(nullptr);
  EXPECT_EQ(reported, std::vector<std::string>{"Invalid database pointer"});

  std::vector<bool> aborts;
  auto report = [&] { aborts.push_back(CurrentExceptionIsAbort()); };
  EXPECT_EQ(Guarded(
                1, []() -> int { throw EAbort(); }, report),
            1);
  EXPECT_EQ(Guarded(
                1, []() -> int { throw std::runtime_error("x"); }, report),
            1);
  EXPECT_EQ(Guarded(
                1, [] { return 2; }, report),
            2);
  EXPECT_EQ(aborts, (std::vector<bool>{true, false}));
  EXPECT_TRUE(answerer.Boxes().empty());
}

}  // namespace
}  // namespace lx
