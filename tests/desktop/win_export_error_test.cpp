// The failure report of the window-opening exports: its texts, its 300-unit buffer, its box.
#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "common/errors.h"
#include "common/string_list.h"
#include "desktop/win_export_error.h"
#include "tests/common/win_test_support.h"

namespace lx::test {
namespace {

// Throws a copy of the value and formats it inside the handler, since FormatExportError takes no
// exception and has to look at the current one. The template lets a test throw any type, even an
// int.
template <class E>
std::wstring ReportOf(const E& failure) {
  // Eight units more than the function may use. They keep their fill value unless it writes too
  // far.
  wchar_t buffer[kExportErrorBufferSize + 8];
  wmemset(buffer, 0xCCCC, kExportErrorBufferSize + 8);
  size_t n = 0;
  try {
    throw failure;
  } catch (...) {
    n = FormatExportError(*reinterpret_cast<wchar_t(*)[kExportErrorBufferSize]>(buffer));
  }
  for (size_t i = kExportErrorBufferSize; i < kExportErrorBufferSize + 8; ++i)
    EXPECT_EQ(buffer[i], 0xCCCC) << "written beyond the buffer at " << i;
  // The returned count leaves out the terminator.
  EXPECT_EQ(n, wcslen(buffer));
  return buffer;
}

TEST(ExportError, Texts) {
  // The list error's own message must not appear; this type gets a fixed text.
  EXPECT_EQ(ReportOf(EStringListError("List index out of bounds")),
            L"Error: DLL not successfully initialized");
  EXPECT_EQ(ReportOf(ELXError("Invalid database pointer")), L"Error: Invalid database pointer");
  EXPECT_EQ(ReportOf(EAbort()), L"Error: Operation aborted");
  EXPECT_EQ(ReportOf(std::runtime_error("caf\xC3\xA9 closed")), L"Error: caf\u00E9 closed");
  EXPECT_EQ(ReportOf(42), L"Error: Unknown error");
}

// A message longer than the buffer is cut before its terminator, never inside a pair.
TEST(ExportError, LongMessageIsCut) {
  std::wstring report = ReportOf(std::runtime_error(std::string(400, 'm')));
  // "Error: " takes 7 units, 292 letters follow, and the terminator fills the 300th.
  EXPECT_EQ(report, L"Error: " + std::wstring(kExportErrorBufferSize - 8, L'm'));
  // U+1F600 as UTF-8; its pair would straddle the last unit.
  std::string pairs = std::string(kExportErrorBufferSize - 9, 'm');
  for (int i = 0; i < 4; ++i) pairs += "\xF0\x9F\x98\x80";
  report = ReportOf(std::runtime_error(pairs));
  // 7 + 291 = 298 units come before the first pair. One unit is free besides the terminator, so
  // the whole pair is dropped.
  EXPECT_EQ(report.size(), kExportErrorBufferSize - 2);
  EXPECT_EQ(report.back(), L'm');
}

TEST(ExportError, ShowsATaskModalWarningWithoutOwner) {
  // Must exist before the box opens, because the box blocks this thread until something answers
  // it.
  TMessageBoxAnswerer answerer;
  try {
    throw ELXError(std::string(1000, 'e'));
  } catch (...) {
    ShowExportError();
  }
  auto boxes = answerer.Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, L"Could not show Lexorin");
  EXPECT_EQ(boxes[0].owner, nullptr);
  EXPECT_EQ(boxes[0].text, L"Error: " + std::wstring(kExportErrorBufferSize - 8, L'e'));
}

}  // namespace
}  // namespace lx::test
