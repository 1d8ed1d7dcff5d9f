// The dump tool's text, over a fixture dictionary and over damaged copies of it.
#include "tools/lx6dump/word_dump.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/stream.h"
#include "common/utf8.h"
#include "engine/database.h"
#include "tests/test_support.h"
#include "tools/lx6build/text_source.h"

namespace lx::dump {
namespace {

const std::string kBasic = LX_FIXTURE_DIR "/dictionary/basic.txt";

// One run of the dump. Out and Err are captured apart, so a test can require an empty Err and
// still compare Out byte for byte.
struct TDump {
  bool Ok;
  std::string Out, Err;
};

// Each call uses a fresh database, so no index or lookup state passes from one run to the next.
// Only the file name is set here; loading is left to DumpWords, whose failures the tests expect as
// a false Ok and a message in Err.
TDump Dump(const std::u16string& path, const std::vector<std::string>& words,
           const TDumpOptions& options = {}) {
  TLXDatabase db;
  db.SetFileName(path);
  std::ostringstream out, err;
  const bool ok = DumpWords(db, words, options, out, err);
  return {ok, out.str(), err.str()};
}

std::vector<uint8_t> ReadAll(const std::u16string& path) {
  TFileStream in(path, TFileStream::Mode::Read);
  std::vector<uint8_t> bytes(size_t(in.Size()));
  in.ReadExact(bytes.data(), bytes.size());
  return bytes;
}

TEST(WordDump, ShowsSensesRecordsRelationsAndTheNearestWords) {
  const std::u16string path = TempPath(u"dump_basic.lx6");
  wordnet::BuildTextDictionary(kBasic, path);
  TDumpOptions options;
  options.Nearest = true;
  // The count applies to each side of the word: with 2, "dog" gets chase and colour before it,
  // doggie and doggy after it. Nothing follows "unicorn", so it shows just the two before.
  options.NearestCount = 2;
  // One word found directly, one through its base form and one absent.
  const TDump d = Dump(path, {"dog", "cats", "unicorn"}, options);
  ASSERT_TRUE(d.Ok) << d.Err;
  EXPECT_EQ(d.Err, "");
  const std::string dog =
      "dog: 3 senses\n"
      "  found: dog (3 synsets)\n"
      "    pronunciation: dôg\n"
      "    sound clips: 10 5000\n"
      "    as Verb:\n"
      "      note: as a verb\n"
      "    confused with: dig dug\n"
      "    see also: doggy:a dogged:a [archaic] (kind 0)\n"
      "  1. Noun: dog\n"
      "     also: domestic dog, Canis familiaris\n"
      "     a member of the genus Canis\n"
      "     \"the dog barked all night\"\n"
      "     Type of: canine, canid\n"
      "     Types: puppy\n"
      "     Derived: doggy (of dog)\n"
      "  2. Noun: dog [informal]\n"
      "     also: frump\n"
      "     a dull unattractive unpleasant girl or woman\n"
      "     \"she got a reputation as a frump\"\n"
      "     See also: dog (of dog)\n"
      "  3. Verb: dog\n"
      "     also: chase, tag\n"
      "     go after with the intent to catch\n"
      "  nearest: chase colour [Brit] <dog> doggie [US] doggy\n";
  // "dog" is asked first, so its block must open the output. If Out is shorter, substr returns
  // what there is and the comparison fails without throwing.
  EXPECT_EQ(d.Out.substr(0, dog.size()), dog);
  // A plural found through its base form, inflected.
  EXPECT_NE(d.Out.find("cats: 1 sense\n  found: cat (1 synsets)\n  1. Noun: cat (plural)\n"
                       "     also: true cat*\n"),
            std::string::npos)
      << d.Out;
  EXPECT_NE(d.Out.find("unicorn: not found\n  nearest: tag true cat <unicorn?>\n"),
            std::string::npos);
}

TEST(WordDump, ADamagedFileIsReportedWithItsName) {
  const std::u16string good = TempPath(u"dump_good.lx6");
  wordnet::BuildTextDictionary(kBasic, good);
  const std::vector<uint8_t> bytes = ReadAll(good);
  // The undamaged file is loaded only to learn the offsets at which the copies are damaged.
  TLXDatabase probe;
  probe.SetFileName(good);
  probe.LoadIndex();
  const int32_t synsetsEnd = probe.Trailer.SectionEnd[WordTypeCount - 1];
  // The record of "dog", the source's first entry: its synset count, then its first synset.
  const int32_t dogRecord = probe.Trailer.WordRecordBase;

  struct TCase {
    const char16_t* Name;
    std::function<void(std::vector<uint8_t>&)> Damage;
    const char* Message;
  };
  const TCase cases[] = {
      {u"dump_short.lx6", [](std::vector<uint8_t>& b) { b.resize(40); },
       "Damaged database file: too short for its trailer"},
      {u"dump_trailer.lx6",
       [](std::vector<uint8_t>& b) { std::fill(b.end() - 72, b.end() - 68, uint8_t(0xFF)); },
       "Damaged database file: index section outside the file"},
      {u"dump_pointer.lx6",
       [&](std::vector<uint8_t>& b) {
         // The count byte at dogRecord stays intact, so the reader still goes on to the first
         // synset; the three bytes after it become 0xFFFFFF.
         std::fill(b.begin() + dogRecord + 1, b.begin() + dogRecord + 4, uint8_t(0xFF));
       },
       "Invalid database pointer"},
  };
  for (const TCase& c : cases) {
    // Each case starts from the good bytes, so damage doesn't add up from case to case.
    std::vector<uint8_t> damaged = bytes;
    c.Damage(damaged);
    const std::u16string path = TempPath(c.Name);
    WriteFileReplacing(path, damaged.data(), damaged.size());
    const TDump d = Dump(path, {"dog", "cat"});
    EXPECT_FALSE(d.Ok) << Utf16ToUtf8(c.Name);
    // With position 0, rfind can match only at the very start: the result is 0 if Err begins with
    // this prefix and npos otherwise. Text after the prefix is allowed.
    EXPECT_EQ(d.Err.rfind("lx6dump: " + Utf16ToUtf8(path) + ": " + c.Message, 0), 0u)
        << Utf16ToUtf8(c.Name) << ": " << d.Err;
  }
  // Synsets overwritten with noise read as synsets without the word: nothing is found.
  std::vector<uint8_t> noise = bytes;
  // The first four bytes and everything from synsetsEnd on, the trailer included, stay as built.
  // The file therefore still loads, and the run must succeed with an ordinary "not found".
  std::fill(noise.begin() + 4, noise.begin() + synsetsEnd, uint8_t(0xFF));
  WriteFileReplacing(TempPath(u"dump_noise.lx6"), noise.data(), noise.size());
  const TDump n = Dump(TempPath(u"dump_noise.lx6"), {"dog"});
  EXPECT_TRUE(n.Ok) << n.Err;
  EXPECT_EQ(n.Out, "dog: not found\n");

  // This path is never written, so the failure must come from opening the file; only its name is
  // required in the message.
  const TDump missing = Dump(TempPath(u"dump_missing.lx6"), {"dog"});
  EXPECT_FALSE(missing.Ok);
  EXPECT_NE(missing.Err.find("dump_missing.lx6"), std::string::npos) << missing.Err;
}

}  // namespace
}  // namespace lx::dump
