/*
 * Checks TSynset in two forms: the readable text that SetText splits and GetText joins, and the
 * binary record, a relation code followed by the text, compressed through a token table, and a
 * closing NUL. The record tests go through the Save and Load helpers of a fixture whose static
 * token table serves both directions, since the codes mean nothing without the table that wrote
 * them. Other tests check how SetKeyWord narrows a synset to one word, that the writer raises
 * before a byte reaches the stream, and that a failed read leaves its target as it was.
 */
#include "engine/synset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/stream.h"
#include "common/utf8.h"
#include "engine/compressor.h"
#include "engine/relation_coding.h"

namespace lx {
namespace {

using namespace std::string_literals;

// In the text form bit 1 is written ^B and bit 2 ^A. Several marks on one word are ORed together,
// so w^B^A gives 6.
constexpr TUsageFlags kBritain = 1u << 1;
constexpr TUsageFlags kUS = 1u << 2;

using Lines = std::vector<std::u16string>;

// Word numbers count from 1, and 0 stands for the synset as a whole: in DogAndHound, source 2 is
// hound.
TSynsetRelation Rel(int type, uint32_t target, uint8_t source, uint8_t targetWord) {
  return {static_cast<TRelationType>(type), target, source, targetWord};
}

template <class TObject>
Lines Strings(const TStringList<TObject>& list) {
  Lines r;
  for (const auto& item : list) r.push_back(item.String);
  return r;
}

std::vector<TUsageFlags> Flags(const TStringList<TUsageFlags>& list) {
  std::vector<TUsageFlags> r;
  for (const auto& item : list) r.push_back(item.Object);
  return r;
}

// The gloss that fills a record without words or relations to exactly the window's size.
size_t BigGlossSize() { return TSynset::kMaxRecordSize - EncodeRelations("", "").size() - 2; }

// The first line splits at its first colon into words and gloss, and each later line is an
// example. Without a colon the line is label and gloss only. A semicolon just before the colon
// adds no word, but an empty word between two others stays, so a;;b has three. An empty gloss is
// filled with the words, joined by a comma and a space.
TEST(Synset, TextFormCases) {
  struct Case {
    const char* text;
    Lines words;
    std::vector<TUsageFlags> flags;
    const char* label;
    const char* gloss;
    Lines examples;
  } cases[] = {
      {"dog;domestic dog^A:{animal}a domesticated canine\nthe dog barked",
       {u"dog", u"domestic dog"},
       {0, kUS},
       "animal",
       "a domesticated canine",
       {u"the dog barked"}},
      {"a;b:", {u"a", u"b"}, {0, 0}, "", "a, b", {}},
      {"a;b:{lab}", {u"a", u"b"}, {0, 0}, "lab", "a, b", {}},
      {"{lab}no words\nex", {}, {}, "lab", "no words", {u"ex"}},
      {"all gloss", {}, {}, "", "all gloss", {}},
      {":{open gloss", {}, {}, "", "{open gloss", {}},
      {"a;:g", {u"a"}, {0}, "", "g", {}},
      {"a;;b:g", {u"a", u"", u"b"}, {0, 0, 0}, "", "g", {}},
      {"w^B^A:g: with colon", {u"w"}, {kBritain | kUS}, "", "g: with colon", {}},
      {"w:g\none\r\ntwo\rthree\n", {u"w"}, {0}, "", "g", {u"one", u"two", u"three"}},
      {"w:{a}b}g", {u"w"}, {0}, "a", "b}g", {}},
      {"", {}, {}, "", "", {}},
  };
  for (const Case& c : cases) {
    TSynset s;
    // A label left from earlier use must not survive a text that has none.
    s.Label = u"stale";
    s.SetText(U(c.text));
    EXPECT_EQ(Strings(s.Words), c.words) << c.text;
    EXPECT_EQ(Flags(s.Words), c.flags) << c.text;
    EXPECT_EQ(Strings(s.AllWords), c.words) << c.text;
    EXPECT_EQ(Flags(s.AllWords), c.flags) << c.text;
    EXPECT_EQ(s.Label, U(c.label)) << c.text;
    EXPECT_EQ(s.Gloss, U(c.gloss)) << c.text;
    EXPECT_EQ(Strings(s.Examples), c.examples) << c.text;
  }
}

TEST(Synset, GetTextIsTheInverse) {
  const std::u16string text = u"dog;domestic dog^A:{animal}a domesticated canine\nthe dog barked";
  TSynset s;
  s.SetText(text);
  EXPECT_EQ(s.GetText(), text);
  s.Examples.Add(u"a second");
  s.Label.clear();
  // Bit 16 is written as a small i in the same ^ group as the B, which gives ^Bi.
  s.AllWords.Objects(0) = kBritain | (1u << 16);
  EXPECT_EQ(s.GetText(), u"dog^Bi;domestic dog^A:a domesticated canine\nthe dog barked\na second");
  // The colon is written even without words. It is one of the two bytes that BigGlossSize takes
  // off; the other is the closing NUL.
  EXPECT_EQ(TSynset().GetText(), u":");
}

// Returns a fresh synset for each use, since SetKeyWord removes a word and relations from the one
// it is called on. The four relations start from the whole synset, word 1, word 2 and the whole
// synset again.
TSynset DogAndHound() {
  TSynset s;
  s.SetText(u"dog^B;hound:a domesticated canine");
  s.Relations = {Rel(rtTypes, 100, 0, 0), Rel(rtAntonyms, 200, 1, 0), Rel(rtSeeAlso, 300, 2, 1),
                 Rel(rtParts, 400, 0, 2)};
  return s;
}

TEST(Synset, SetKeyWordTakesTheWordAndItsRelations) {
  TSynset s = DogAndHound();
  s.SetKeyWord(u"Dog");  // by search key
  EXPECT_EQ(s.KeyWord, u"dog");
  EXPECT_EQ(s.KeyWordFlags, kBritain);
  EXPECT_EQ(Strings(s.Words), Lines{u"hound"});
  EXPECT_EQ(s.AllWords.Count(), 2);
  // dog is word 1, so the relations with source 0 and source 1 stay, and the one with source 2, to
  // target 300, goes.
  EXPECT_EQ(s.RelationCount(), 3);
  EXPECT_EQ(s.Relations, (std::vector<TSynsetRelation>{Rel(5, 100, 0, 0), Rel(0, 200, 1, 0),
                                                       Rel(3, 400, 0, 2)}));

  TSynset second = DogAndHound();
  second.SetKeyWord(u"hound");
  EXPECT_EQ(second.KeyWordFlags, 0u);
  EXPECT_EQ(second.RelationCount(), 3);
  // With hound, word 2, as the keyword, target 300 stays and target 200, which belongs to word 1,
  // is dropped.
  EXPECT_EQ(second.Relations[1].Target, 300u);

  // The exact word wins over an earlier word with the same key.
  TSynset cased;
  cased.SetText(u"Dog;dog^A:g");
  cased.SetKeyWord(u"dog");
  EXPECT_EQ(cased.KeyWord, u"dog");
  EXPECT_EQ(cased.KeyWordFlags, kUS);
  EXPECT_EQ(Strings(cased.Words), Lines{u"Dog"});
}

TEST(Synset, SetKeyWordWithAStrangerRaisesAndChangesNothingElse) {
  TSynset s = DogAndHound();
  s.KeyWord = u"old";
  try {
    s.SetKeyWord(u"cat");
    FAIL();
  } catch (const ELXKeyWordError& e) {
    EXPECT_STREQ(e.what(), "Key does not exist in synset");
  }
  // The previous keyword is cleared although the call fails, so a caller that catches the error
  // finds neither old nor cat here.
  EXPECT_EQ(s.KeyWord, u"");
  EXPECT_EQ(s.Words.Count(), 2);
  EXPECT_EQ(s.RelationCount(), 4);
  EXPECT_EQ(s.KeyWordFlags, 0u);
}

TEST(Synset, MaskTypeNameAndClear) {
  TSynset s = DogAndHound();
  // One bit for each relation type present: types 0, 3, 5 and 8 give 1 + 8 + 32 + 256 = 297.
  EXPECT_EQ(s.GetRelationMask(), (1u << 0) | (1u << 3) | (1u << 5) | (1u << 8));
  EXPECT_EQ(TSynset().GetRelationMask(), 0);
  s.WordType = wtCombiningForm;
  EXPECT_EQ(s.GetTypeName(), u"Combining form");
  s.Label = u"animal";
  // A label takes the place of the word type's name.
  EXPECT_EQ(s.GetTypeName(), u"animal");
  EXPECT_EQ(s.GetWordFlags(0), kBritain);
  // There are two words, so index 2 is past the end; it yields no flags instead of an error.
  EXPECT_EQ(s.GetWordFlags(2), 0u);

  s.KeyWord = u"k";
  s.Examples.Add(u"e");
  s.Offset = 77;
  s.Form = 3;
  s.KeyWordFlags = kUS;
  s.Clear();
  EXPECT_TRUE(s.KeyWord.empty() && s.Gloss.empty() && s.Label.empty() && s.Words.Empty() &&
              s.AllWords.Empty() && s.Examples.Empty());
  // Clear empties the strings and string lists. Relations, offset, type, form and keyword flags
  // stay, so an object that is used again needs them set anew.
  EXPECT_EQ(s.RelationCount(), 4);
  EXPECT_EQ(s.Offset, 77);
  EXPECT_EQ(s.WordType, wtCombiningForm);
  EXPECT_EQ(s.Form, 3);
  EXPECT_EQ(s.KeyWordFlags, kUS);
}

// Records go through a token table of their database; these tests share one.
class SynsetRecord : public ::testing::Test {
 protected:
  static const TDataCompressor& Tokens() {
    static const TDataCompressor tokens = [] {
      const TTokenEntry entries[] = {{1, "the "}, {2, "dog"}};
      TDataCompressor c;
      c.SetTable(entries);
      return c;
    }();
    return tokens;
  }

  static std::string Save(const TSynset& s) {
    TMemoryStream out;
    size_t written = s.SaveToStream(out, Tokens());
    EXPECT_EQ(written, out.Bytes().size());
    return out.AsString();
  }
  // position receives where the stream stands after the load, which can be past the record's end.
  static TSynset Load(const std::string& bytes, int64_t* position = nullptr) {
    TSynset s;
    TMemoryStream in(bytes);
    s.LoadFromStream(in, Tokens());
    if (position) *position = in.Position();
    return s;
  }
};

TEST_F(SynsetRecord, WithoutRelationsTheTextFollowsTheCode) {
  TSynset s;
  s.SetText(u"dog:the dog");
  const std::string bytes = Save(s);
  // Token codes replace their strings: dog becomes 2, the colon stays, "the " becomes 1, dog is 2
  // again, and the NUL ends the record.
  EXPECT_EQ(bytes, EncodeRelations("", "") + "\x02:\x01\x02" + '\0');
  TSynset back = Load(bytes + "next record");
  EXPECT_EQ(back.RelationCount(), 0);
  EXPECT_EQ(back.GetText(), u"dog:the dog");
  EXPECT_EQ(back.Offset, -1);
}

TEST_F(SynsetRecord, WriteThenRead) {
  TSynset s;
  s.SetText(U("dog;hound^A;chien/é:{animal}the dog\nthe dog barked\n/escaped/"));
  // The first two relations hold the largest target and target word number the writer takes,
  // 0xFFFFFF and 27. The types run 11, 0, 11, so a reader or writer that sorted them would fail
  // the comparison.
  s.Relations = {Rel(11, 0xFFFFFF, 0, 0), Rel(0, 0x012345, 2, 27), Rel(11, 7, 1, 0)};
  s.KeyWord = u"not stored";
  const std::string bytes = Save(s);
  int64_t position = 0;
  TSynset back = Load(bytes, &position);
  EXPECT_EQ(position, static_cast<int64_t>(bytes.size()));  // the file ended inside the window
  EXPECT_EQ(back.Relations, s.Relations);
  EXPECT_EQ(Strings(back.AllWords), Strings(s.AllWords));
  EXPECT_EQ(Flags(back.AllWords), Flags(s.AllWords));
  EXPECT_EQ(back.Label, u"animal");
  EXPECT_EQ(back.Gloss, u"the dog");
  EXPECT_EQ(Strings(back.Examples), (Lines{u"the dog barked", u"/escaped/"}));
  EXPECT_EQ(back.KeyWord, u"");
  EXPECT_EQ(Save(back), bytes);

  // An empty gloss is stored empty and read as the words.
  TSynset bare;
  bare.SetText(u"a;b:");
  bare.Gloss.clear();
  EXPECT_EQ(Load(Save(bare)).Gloss, u"a, b");

  // A record of exactly the window's size still reads.
  TSynset big;
  // No token matches a run of x, so each character takes one byte and the limit can be hit
  // exactly.
  big.Gloss = std::u16string(BigGlossSize(), u'x');
  const std::string exact = Save(big);
  ASSERT_EQ(exact.size(), TSynset::kMaxRecordSize);
  EXPECT_EQ(Load(exact + "more").Gloss.size(), BigGlossSize());
}

// Short records are read from the window's first 512 bytes; longer ones, and those that end
// just before that, must read as from the whole window, wherever the stream ends.
TEST_F(SynsetRecord, RecordsOfEverySizeAroundTheFirstPartRead) {
  // The relation counts shift where the text begins, and the gloss lengths move the record's end
  // one byte at a time across the 512 mark.
  for (size_t relations : {0, 1, 40, 170}) {
    for (size_t gloss = 380; gloss <= 540; ++gloss) {
      TSynset s;
      s.Gloss = std::u16string(gloss, u'x');
      for (size_t k = 0; k < relations; ++k) s.Relations.push_back(Rel(int(k % 12), k, 0, 0));
      const std::string record = Save(s);
      for (size_t after : {size_t(0), size_t(3), size_t(600), TSynset::kMaxRecordSize}) {
        SCOPED_TRACE(testing::Message() << relations << " " << gloss << " " << after);
        // What follows is no code nor text terminator.
        const std::string bytes = "ab" + record + std::string(after, '\x7f');
        TMemoryStream in(bytes);
        in.Seek(2);
        TSynset back;
        back.LoadFromStream(in, Tokens());
        ASSERT_EQ(back.Relations, s.Relations);
        ASSERT_EQ(back.Gloss, s.Gloss);
        // A load consumes the full window, or what is left of the stream, so the position
        // afterwards does not mark the start of the next record.
        ASSERT_EQ(in.Position(), int64_t(std::min(bytes.size(), 2 + TSynset::kMaxRecordSize)));
      }
    }
  }
}

TEST_F(SynsetRecord, WriterRefusesWhatWouldNotReadBack) {
  // True only when the save raises and the stream is still empty; an error after a partial write
  // counts as not refused. The synset is valid before the change, which the first check below
  // confirms.
  auto refused = [](auto change) {
    TSynset s;
    s.SetText(u"dog;hound:{animal}a canine\nan example");
    s.Relations = {Rel(1, 10, 1, 2)};
    change(s);
    TMemoryStream out;
    try {
      s.SaveToStream(out, Tokens());
    } catch (const ELXError&) {
      return out.Size() == 0;
    }
    return false;
  };
  EXPECT_FALSE(refused([](TSynset&) {}));
  // Such values would read back as something else: a;b as two words, a}b as label a with the rest
  // in the gloss, and {x}y without a label as label x.
  EXPECT_TRUE(refused([](TSynset& s) { s.AllWords.SetString(0, u"a;b"); }));
  EXPECT_TRUE(refused([](TSynset& s) { s.AllWords.SetString(0, u"a:b"); }));
  EXPECT_TRUE(refused([](TSynset& s) { s.AllWords.SetString(1, u"x^y"); }));
  EXPECT_TRUE(refused([](TSynset& s) { s.AllWords.Add(u""); }));
  EXPECT_TRUE(refused([](TSynset& s) { s.AllWords.Objects(0) = 1u << 20; }));
  EXPECT_TRUE(refused([](TSynset& s) { s.Label = u"a}b"; }));
  EXPECT_TRUE(refused([](TSynset& s) { s.Label.clear(), s.Gloss = u"{x}y"; }));
  EXPECT_TRUE(refused([](TSynset& s) { s.Gloss = u"two\nlines"; }));
  EXPECT_TRUE(refused([](TSynset& s) { s.Examples.Add(u""); }));
  EXPECT_TRUE(refused([](TSynset& s) { s.Examples.SetString(0, u"a\rb"); }));
  // The s suffix makes a string that keeps the NUL; a plain literal would be cut off before it.
  EXPECT_TRUE(refused([](TSynset& s) { s.Gloss = u"nul\0"s; }));
  EXPECT_TRUE(refused([](TSynset& s) { s.Relations[0].Target = 0x1000000; }));
  EXPECT_TRUE(refused([](TSynset& s) { s.Relations[0].RelType = rtSynonyms; }));
  EXPECT_TRUE(refused([](TSynset& s) { s.Relations[0].TargetWordNo = 28; }));
  EXPECT_TRUE(refused([](TSynset& s) { s.Gloss = std::u16string(BigGlossSize() + 1, u'x'); }));
}

TEST_F(SynsetRecord, DamagedRecordsAreCleanErrors) {
  TSynset s;
  s.SetText(u"dog;hound:the dog");
  s.Relations = {Rel(4, 1000, 0, 0), Rel(6, 2000, 2, 0)};
  const std::string bytes = Save(s);
  // Each proper prefix has to fail, down to the one that lacks just the closing NUL, so the target
  // may be changed only after the whole record has been read.
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    TSynset target;
    target.Gloss = u"before";
    TMemoryStream in(bytes.substr(0, cut));
    EXPECT_THROW(target.LoadFromStream(in, Tokens()), ELXError) << cut;
    EXPECT_EQ(target.Gloss, u"before");
    EXPECT_EQ(target.RelationCount(), 0);
  }
  // A terminator beyond the window is not seen.
  std::string longText = EncodeRelations("", "") + std::string(TSynset::kMaxRecordSize, 'x') + '\0';
  TMemoryStream in(longText);
  TSynset target;
  EXPECT_THROW(target.LoadFromStream(in, Tokens()), ELXError);
}

}  // namespace
}  // namespace lx
