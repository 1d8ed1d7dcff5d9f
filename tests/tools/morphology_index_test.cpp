// The morphology texts are searched through an index built when they are loaded; it must answer
// exactly as a scan of the text does, on damaged texts and on the real texts of the default
// dictionary.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/stream.h"
#include "common/utf8.h"
#include "engine/database.h"
#include "engine/morph_lines.h"
#include "engine/morpher.h"
#include "engine/record_text.h"

namespace lx {
namespace {

const std::u16string kDictionary = U(LX_BUILD_DIR "/data/lexo.lx6");

// Every field after a line's base that is exactly `field`, found by scanning for "," + field:
// where its line starts and its number.
std::vector<std::pair<size_t, int>> ScanFields(std::string_view text, std::string_view field) {
  std::vector<std::pair<size_t, int>> found;
  if (field.empty() || field.find_first_of(",\n") != std::string_view::npos) return found;
  const std::string needle = "," + std::string(field);
  for (size_t p = text.find(needle); p != std::string_view::npos;
       p = text.find(needle, p + needle.size())) {
    const size_t end = p + needle.size();
    if (end < text.size() && text[end] != ',' && text[end] != '\n') continue;
    size_t lineStart = text.rfind('\n', p);
    lineStart = lineStart == std::string_view::npos ? 0 : lineStart + 1;
    const int number = 1 + int(std::count(text.begin() + lineStart, text.begin() + p, ','));
    found.emplace_back(lineStart, number);
  }
  return found;
}

// What the index of `text` and the scans say about `probe`, side by side.
void ExpectSameAnswers(std::string_view text, const morph::TTextIndex& index,
                       std::string_view probe) {
  std::string_view scanned, indexed;
  const bool scanFound = morph::FindIrregularLine(text, probe, scanned);
  ASSERT_EQ(index.FindIrregularLine(text, probe, indexed), scanFound) << "base " << probe;
  if (scanFound) {
    // The same line of the text, not only the same bytes.
    EXPECT_EQ(indexed.data(), scanned.data()) << "base " << probe;
    EXPECT_EQ(indexed.size(), scanned.size()) << "base " << probe;
  }
  EXPECT_EQ(index.IsLineOf(text, probe), morph::IsLineOf(text, probe)) << "line " << probe;
  std::vector<std::pair<size_t, int>> fields;
  for (const auto& key : index.FieldsEqualTo(text, probe))
    fields.emplace_back(key.LineStart, int(key.Field));
  EXPECT_EQ(fields, ScanFields(text, probe)) << "field " << probe;
}

// The probes of a text: each of its lines, bases and fields, and each of them cut short or
// lengthened by a byte.
std::vector<std::string> ProbesOf(std::string_view text) {
  std::vector<std::string> probes = {"", "\n", ",", "x", "go\nwent"};
  auto add = [&](std::string_view s) {
    probes.emplace_back(s);
    if (!s.empty()) probes.emplace_back(s.substr(0, s.size() - 1));
    if (s.size() > 1) probes.emplace_back(s.substr(1));
    probes.push_back(std::string(s) + "s");
    probes.push_back(std::string(s) + ",");
  };
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    add(line);
    size_t from = 0;
    for (size_t comma = line.find(',');; comma = line.find(',', from)) {
      add(line.substr(from, comma == std::string_view::npos ? comma : comma - from));
      if (comma == std::string_view::npos) break;
      from = comma + 1;
    }
    start = end + 1;
  }
  std::sort(probes.begin(), probes.end());
  probes.erase(std::unique(probes.begin(), probes.end()), probes.end());
  return probes;
}

void ExpectIndexAgreesWithScans(std::string_view text) {
  morph::TTextIndex index;
  index.Build(text);
  for (const std::string& probe : ProbesOf(text)) {
    ExpectSameAnswers(text, index, probe);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

TEST(MorphologyIndex, AnswersAsTheScansDoOnDamagedTexts) {
  const std::string texts[] = {
      "",
      "\n",
      "\n\n\n",
      "\ngo,went,gone\nPLAN\n",
      "go,went,gone",          // neither line feed
      "go,went\nbe,was,were",  // no last line feed
      "\nbe,was,were,was\n",   // a form twice in a line
      "\nabide,abided,abided,abiding,abides,abode\n",
      "\nlie,lay,lain\nlay,laid,laid\nlie,lied,lied\n",  // a base twice, a form in two lines
      "\n,went,gone\ngo,,gone,\n,\n,,\n",                // empty bases and fields
      "\nPLAN\nPLAN\nPLANS\nPLA\n",
      "\nmensch,menschen\r\nfoo,bar\r\n",  // carriage returns belong to the line
      "\ncafé,cafés\nnaïve,naïver,naïvest\n",
      "no line feeds at all",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    ExpectIndexAgreesWithScans(text);
  }
}

// The base scan that the index replaced, for FindIrregularBases.
int ScanIrregularBases(std::string_view text, const std::u16string& form, TStringList<>& list) {
  if (form.size() < 2 || form.size() >= text.size()) return 0;
  int result = 0;
  for (const auto& [lineStart, number] : ScanFields(text, Utf16ToUtf8(form))) {
    const size_t baseEnd = text.find(',', lineStart);
    std::u16string base = Utf8ToUtf16(text.substr(lineStart, baseEnd - lineStart));
    if (base.empty()) continue;
    list.Add(std::move(base));
    result = number;
  }
  return result;
}

TEST(MorphologyIndex, AnswersAsTheScansDoOnTheDefaultDictionary) {
  if (!FileExists(kDictionary)) GTEST_SKIP() << "the dictionary has not been built";
  TLXDatabase db;
  db.SetFileName(kDictionary);
  db.LoadIndex();
  const TWordMorpher& morpher = db.Morpher();
  for (int i = 0; i < kMorphTextCount; ++i) {
    const TMorphText which = static_cast<TMorphText>(i);
    const std::string& text = morpher.Text(which);
    SCOPED_TRACE("text " + std::to_string(i));
    ExpectIndexAgreesWithScans(text);
    // The morpher searches this text through an index of its own.
    morph::TTextIndex index;
    index.Build(text);
    for (const std::string& probe : ProbesOf(text)) {
      std::string_view ours, theirs;
      ASSERT_EQ(morpher.FindIrregularLine(which, probe, ours),
                index.FindIrregularLine(text, probe, theirs))
          << probe;
      EXPECT_EQ(ours.data(), theirs.data()) << probe;
      ASSERT_EQ(morpher.IsLineOf(which, probe), index.IsLineOf(text, probe)) << probe;
    }
  }
  // Every form of the irregular lists gives the bases and the field number of the scan.
  int answered = 0;
  for (int listNo = 0; listNo < 3; ++listNo) {
    const std::string& text = morpher.IrregularText(listNo);
    for (const std::string& probe : ProbesOf(text)) {
      const std::u16string form = Utf8ToUtf16(probe);
      TStringList<> scanned, indexed;
      const int expected = ScanIrregularBases(text, form, scanned);
      ASSERT_EQ(morpher.FindIrregularBases(form, indexed, listNo), expected) << probe;
      ASSERT_TRUE(SameItems(indexed, scanned)) << probe;
      answered += expected > 0;
    }
  }
  // The texts are those of WordNet's exception lists, thousands of forms.
  EXPECT_GT(answered, 3000);
}

}  // namespace
}  // namespace lx
