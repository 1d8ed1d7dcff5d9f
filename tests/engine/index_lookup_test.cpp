#include "engine/index_lookup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/errors.h"
#include "common/stream.h"
#include "common/utf8.h"
#include "engine/compressor.h"
#include "engine/database.h"
#include "engine/search_key.h"
#include "tests/engine/fixture_db.h"
#include "tests/test_support.h"

namespace lx {
namespace {

using ::testing::HasSubstr;
using TBytes = std::vector<uint8_t>;

TDataCompressor Tokens(const std::vector<TTokenEntry>& table) {
  TDataCompressor tokens;
  tokens.SetTable(table);
  return tokens;
}
// The empty table: every byte stands for itself.
const TDataCompressor kNoTokens;

struct TEntryData {
  int32_t pointer;
  TWordTypes types;
};

// A stored block: text, 0x00, 5 bytes per entry.
TBytes Block(const std::string& stored, const std::vector<TEntryData>& data) {
  TBytes b(stored.begin(), stored.end());
  b.push_back(0);
  for (const auto& d : data) {
    const T3Byte p = IntToThreeBytes(d.pointer);
    b.insert(b.end(),
             {p.Bytes[0], p.Bytes[1], p.Bytes[2], uint8_t(d.types), uint8_t(d.types >> 8)});
  }
  return b;
}

std::vector<std::u16string> Words(const TIndexDiskRec& block) {
  std::vector<std::u16string> words;
  for (int i = 0; i < block.Count(); ++i) words.push_back(block.GetRec(i).Word);
  return words;
}

TEST(IndexBlock, EntriesAreReadInTextOrderThenFiledByKey) {
  TIndexDiskRec block;
  block.Parse(Block("c;a;b^A", {{1, 1}, {2, 2}, {3, 4}}), kNoTokens);
  ASSERT_EQ(block.Count(), 3);
  EXPECT_EQ(Words(block), (std::vector<std::u16string>{u"a", u"b", u"c"}));
  EXPECT_EQ(block.Entries[1], u"B");
  EXPECT_EQ(block.GetRec(0).RecordPointer, 2);
  EXPECT_EQ(block.GetRec(0).WordTypes, 2);
  EXPECT_EQ(block.GetRec(1).RecordPointer, 3);
  EXPECT_EQ(block.GetRec(1).Usage, ufUS);
  EXPECT_EQ(block.GetRec(2).RecordPointer, 1);
  EXPECT_EQ(block.GetRec(2).Usage, 0u);
  EXPECT_EQ(block.IndexOfKey(u"B"), 1);
  EXPECT_EQ(block.IndexOfKey(u"BB"), -1);
  EXPECT_THROW(block.GetRec(3), EStringListError);
}

TEST(IndexBlock, TextCases) {
  const TDataCompressor tokens = Tokens({{1, "ol"}});
  const struct {
    std::string stored;
    std::vector<std::u16string> words;
    TUsageFlags firstUsage;
  } cases[] = {
      {"a;b;", {u"a", u"b"}, 0},                         // a final ";" adds no entry
      {"x^y^B", {u"x^y"}, ufBritain},                    // the last "^" starts the letters
      {"z^", {u"z"}, 0},                                 // letters may be none
      {"P\x01ish;p\x01ish", {u"Polish", u"polish"}, 0},  // one key, text order kept
      {"\xc3\xa9t\xc3\xa9", {u"\u00e9t\u00e9"}, 0},
  };
  for (const auto& c : cases) {
    TIndexDiskRec block;
    block.Parse(Block(c.stored, std::vector<TEntryData>(c.words.size(), {0, 1})), tokens);
    EXPECT_EQ(Words(block), c.words) << c.stored;
    if (block.Count() > 0) {
      EXPECT_EQ(block.GetRec(0).Usage, c.firstUsage) << c.stored;
    }
  }
  TIndexDiskRec block;
  block.Parse(TBytes{0, 1, 2, 3, 4, 5}, tokens);
  EXPECT_EQ(block.Count(), 0);
  block.Parse(TBytes{}, tokens);
  EXPECT_EQ(block.Count(), 0);
}

TEST(IndexBlock, DamagedBlocksLeaveNoEntries) {
  const struct {
    const char* name;
    TBytes bytes;
    const char* message;
  } cases[] = {
      {"no end of text", TBytes{'a', ';', 'b'}, "without the end of its text"},
      {"entry data short",
       [] {
         TBytes b = Block("a;b;c", {{1, 1}, {2, 1}, {3, 1}});
         b.pop_back();
         return b;
       }(),
       "too little entry data"},
      {"not UTF-8", Block("a\xff", {{1, 1}}), "not UTF-8"},
  };
  for (const auto& c : cases) {
    TIndexDiskRec block;
    block.Parse(Block("q", {{1, 1}}), kNoTokens);
    try {
      block.Parse(c.bytes, kNoTokens);  // exactly sized: a read past it would stop the sanitizer build
      ADD_FAILURE() << c.name;
    } catch (const ELXError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.message)) << c.name;
    }
    EXPECT_EQ(block.Count(), 0) << c.name;
  }
}

TEST(IndexBlock, WrittenBlocksParseBack) {
  const TDataCompressor tokens = Tokens({{1, "ol"}, {2, "is"}});
  TIndexDiskRec written;
  const TIndexRec entries[] = {
      {u"x^y", 0, 7, 1},           {u"b", ufUS | ufFormal, 0xFFFFFF, AllWordTypes},
      {u"Polish", 0, 1, 4},        {u"polish", ufBasic, 2, 3},
      {u"\u00e9t\u00e9", 0, 3, 1},
  };
  for (const auto& e : entries)
    written.AddEntry(std::make_unique<TIndexRec>(e.Word, e.Usage, e.RecordPointer, e.WordTypes));
  TMemoryStream out;
  written.SaveToStream(out, tokens);

  TIndexDiskRec read;
  read.Parse(out.Bytes(), tokens);
  ASSERT_EQ(read.Count(), written.Count());
  for (int i = 0; i < read.Count(); ++i) {
    EXPECT_EQ(read.Entries[i], written.Entries[i]);
    EXPECT_EQ(read.GetRec(i).Word, written.GetRec(i).Word);
    EXPECT_EQ(read.GetRec(i).Usage, written.GetRec(i).Usage);
    EXPECT_EQ(read.GetRec(i).RecordPointer, written.GetRec(i).RecordPointer);
    EXPECT_EQ(read.GetRec(i).WordTypes, written.GetRec(i).WordTypes);
  }

  const TIndexRec refused[] = {
      {u"", 0, 0, 1},         {u"a;b", 0, 0, 1},       {std::u16string(u"a\0b", 3), 0, 0, 1},
      {u"a", 1u << 20, 0, 1}, {u"a", 0, 0x1000000, 1}, {u"a", 0, -1, 1},
  };
  for (const auto& e : refused) {
    TIndexDiskRec bad;
    bad.AddEntry(std::make_unique<TIndexRec>(e.Word, e.Usage, e.RecordPointer, e.WordTypes));
    TMemoryStream sink;
    EXPECT_THROW(bad.SaveToStream(sink, tokens), ELXError) << Utf16ToUtf8(e.Word);
  }
  // Texts are stored in their shortest form, which comes back even under a table that
  // replacing strings in table order could not store by.
  const TDataCompressor awkward = Tokens({{1, "P"}, {2, "\x01o"}});
  TMemoryStream again;
  written.SaveToStream(again, awkward);
  TIndexDiskRec reread;
  reread.Parse(again.Bytes(), awkward);
  EXPECT_EQ(Words(reread), Words(written));
}

TEST(IndexLookup, KeysArePairedWithTheirOffsets) {
  TLXDatabase db;
  db.Trailer.BlockRegionSize = 30;
  TIndexLookup index(db);
  TMemoryStream section;
  section.WriteU32(6);
  section.Write("A\nB\nC\n", 6);  // a final line feed adds no key
  section.Write("\0\0\0\x0a\0\0\x14\0\0", 9);
  section.WriteU32(0);
  section.Seek(0);
  index.LoadFromStream(section);
  ASSERT_EQ(index.BlockKeys.Count(), 3);
  std::u16string key;
  int32_t offset = -1, length = -1;
  ASSERT_TRUE(index.FindBlock(u"BZ", key, offset, length));
  EXPECT_EQ(key, u"B");
  EXPECT_EQ(offset, 10);
  EXPECT_EQ(length, 10);
  ASSERT_TRUE(index.FindBlock(u"Z", key, offset, length));
  EXPECT_EQ(offset, 20);
  EXPECT_EQ(length, 10);  // the last block ends with the region

  TMemoryStream copy;
  index.SaveToStream(copy);
  EXPECT_EQ(copy.Bytes().size(), section.Bytes().size() - 1);  // without the final line feed

  TMemoryStream one;
  one.WriteU32(1);
  one.Write("Q\0\0\0", 4);
  one.WriteU32(0);
  one.Seek(0);
  db.Trailer.BlockRegionSize = 7;
  index.LoadFromStream(one);
  ASSERT_TRUE(index.FindBlock(u"R", key, offset, length));
  EXPECT_EQ(length, 7);
}

// Words filed two to a block: keys B, M (blocks b d, m z).
fixture::TFile TwoBlocks(const char16_t* name) {
  fixture::TOptions o;
  o.EntriesPerBlock = 2;
  return fixture::Write(TempPath(name), {{u"z"}, {u"b"}, {u"m"}, {u"d"}}, o);
}

TEST(IndexLookup, BlockForAKey) {
  const auto file = TwoBlocks(u"index_find.lx6");
  TLXDatabase db;
  db.SetFileName(file.Path);
  db.LoadIndex();
  TIndexLookup& index = *db.IndexLookup();
  ASSERT_EQ(file.Blocks.size(), 2u);
  const int32_t second = file.Blocks[1].second;
  const struct {
    const char16_t* key;
    bool found;
    const char16_t* block;
    int32_t offset, length;
  } cases[] = {
      {u"A", false, u"", 0, 0},
      {u"B", true, u"B", 0, second},
      {u"D", true, u"B", 0, second},
      {u"M", true, u"M", second, file.Trailer.BlockRegionSize - second},
      {u"Z", true, u"M", second, file.Trailer.BlockRegionSize - second},
  };
  TDatabaseOpenScope open(db);
  for (const auto& c : cases) {
    std::u16string key;
    int32_t offset = -1, length = -1;
    ASSERT_EQ(index.FindBlock(c.key, key, offset, length), c.found) << Utf16ToUtf8(c.key);
    index.LoadBlock(c.key, open.Stream());
    if (!c.found) {
      EXPECT_EQ(&index.Current(), &index.DefaultBlock());
      continue;
    }
    EXPECT_EQ(key, c.block);
    EXPECT_EQ(offset, c.offset);
    EXPECT_EQ(length, c.length);
    EXPECT_EQ(index.Current().BlockKey, c.block);
    EXPECT_EQ(index.Current().Count(), 2);
  }
  EXPECT_EQ(index.DefaultBlock().Count(), 0);
  EXPECT_EQ(index.Cache().size(), 2u);
  index.ClearCache();
  EXPECT_TRUE(index.Cache().empty());
  EXPECT_EQ(&index.Current(), &index.DefaultBlock());
}

// A block's key is the shortest start of its first key above the block before it (one unit past
// a key that is a start of it); every word is still found in its block, and a surrogate pair is
// never cut, whether the pairs differ in their first unit or in their second.
TEST(IndexLookup, BlockKeysAreShortestSeparators) {
  const std::u16string words[] = {
      u"aa", u"agamid",      u"agamid lizard", u"agammaglobulinemia", u"agamous",
      u"xa", u"x\U0001D49C", u"x\U0001D49Ca",  u"x\U0001D49Dz"};
  fixture::TOptions o;
  o.EntriesPerBlock = 2;
  const auto file =
      fixture::Write(TempPath(u"index_separators.lx6"),
                     std::vector<fixture::TWord>(std::begin(words), std::end(words)), o);
  TLXDatabase db;
  db.SetFileName(file.Path);
  db.LoadIndex();
  TIndexLookup& index = *db.IndexLookup();
  ASSERT_EQ(index.BlockKeys.Count(), 5);
  EXPECT_EQ(index.BlockKeys[0], u"AA");  // search keys are upper case
  EXPECT_EQ(index.BlockKeys[1], u"AGAMIDL");  // one past AGAMID; keys drop spaces
  EXPECT_EQ(index.BlockKeys[2], u"AGAMO");
  EXPECT_EQ(index.BlockKeys[3], MakeSearchKey(u"x\U0001D49C"));  // not cut after "X\xD835"
  EXPECT_EQ(index.BlockKeys[4], MakeSearchKey(u"x\U0001D49D"));
  TDatabaseOpenScope open(db);
  for (const std::u16string& w : words) {
    index.LoadBlock(MakeSearchKey(w), open.Stream());
    EXPECT_THAT(Words(index.Current()), ::testing::Contains(w)) << Utf16ToUtf8(w);
  }
}

TEST(IndexLookup, CacheRecyclesTheLeastRecentlyUsedBlock) {
  std::vector<fixture::TWord> words;
  for (char c = 'a'; c <= 'n'; ++c) words.push_back({std::u16string(1, char16_t(c))});
  fixture::TOptions o;
  o.EntriesPerBlock = 1;
  const auto file = fixture::Write(TempPath(u"index_cache.lx6"), words, o);
  TLXDatabase db;
  db.SetFileName(file.Path);
  db.LoadIndex();
  TIndexLookup& index = *db.IndexLookup();
  TDatabaseOpenScope open(db);

  std::vector<const TIndexDiskRec*> loaded;
  for (int i = 0; i < TIndexLookup::kCacheCapacity; ++i) {
    index.LoadBlock(index.BlockKeys[i], open.Stream());
    loaded.push_back(&index.Current());
  }
  EXPECT_EQ(index.Cache().size(), 12u);
  // A record kept beyond its entry's block.
  TIndexRec& a = index.Cache().front()->GetRec(0);
  a.LoadRootInfo(open.Stream(), db.Trailer.WordRecordBase);
  a.FoundKey = std::u16string(u"A");
  a.Form = ifOtherSpelling;
  const TWordRootRef kept = a.Root;
  EXPECT_EQ(kept->RefCount(), 2);

  index.LoadBlock(u"M", open.Stream());  // the thirteenth takes the first one's place
  EXPECT_EQ(index.Cache().size(), 12u);
  EXPECT_EQ(&index.Current(), loaded[0]);
  EXPECT_EQ(index.Current().BlockKey, u"M");
  EXPECT_EQ(Words(index.Current()), std::vector<std::u16string>{u"m"});
  EXPECT_EQ(kept->RefCount(), 1);  // the recycled entry let go of it
  const TIndexRec& m = index.Current().GetRec(0);
  EXPECT_FALSE(m.Root);
  EXPECT_EQ(m.FoundKey, u"");
  EXPECT_EQ(m.Form, ifNone);
  EXPECT_EQ(index.Cache().front()->BlockKey, u"B");

  // A hit reads nothing and makes the block most recently used.
  TMemoryStream nothing;
  index.LoadBlock(u"B", nothing);
  EXPECT_EQ(&index.Current(), loaded[1]);
  EXPECT_EQ(index.Cache().back().get(), loaded[1]);
  EXPECT_EQ(index.Cache().front()->BlockKey, u"C");
  index.LoadBlock(u"N", open.Stream());  // recycles C, not B
  EXPECT_EQ(&index.Current(), loaded[2]);
  EXPECT_THROW(index.LoadBlock(u"A", nothing), ELXError);  // A was recycled: a miss
}

TEST(IndexLookup, RecordNamingAnotherSpellingGivesForm8) {
  const auto file = fixture::Write(
      TempPath(u"index_form8.lx6"),
      {{u"grey", WordTypeBit(wtAdjective), 0, u"gray", {fixture::SynsetOffset(wtAdjective)}},
       {u"gray", WordTypeBit(wtAdjective), 0, u"gray"},
       {u"Polish", WordTypeBit(wtNoun), 0, u"polish"},
       {u"cat"}});
  TLXDatabase db;
  db.SetFileName(file.Path);
  db.LoadIndex();
  TDatabaseOpenScope open(db);
  const struct {
    const char16_t* word;
    TInflectionForm form;
    const char16_t* keyword;
  } cases[] = {{u"grey", ifOtherSpelling, u"gray"},
               {u"gray", ifNone, u"gray"},
               {u"Polish", ifOtherSpelling, u"polish"},  // letter case counts
               {u"cat", ifNone, u"cat"}};
  for (const auto& c : cases) {
    TIndexLookup& index = *db.IndexLookup();
    index.LoadBlock(MakeSearchKey(c.word), open.Stream());
    TIndexDiskRec& block = index.Current();
    int i = block.IndexOfKey(MakeSearchKey(c.word));
    while (i >= 0 && block.GetRec(i).Word != c.word) ++i;
    ASSERT_GE(i, 0);
    TIndexRec& rec = block.GetRec(i);
    for (int round = 0; round < 2; ++round) {  // a second read gives the same
      rec.LoadRootInfo(open.Stream(), db.Trailer.WordRecordBase);
      EXPECT_EQ(rec.Form, c.form) << Utf16ToUtf8(c.word);
      EXPECT_EQ(rec.Root->Keyword, c.keyword);
      EXPECT_EQ(rec.Root->OtherSpelling, c.form == ifOtherSpelling);
    }
  }
  db.IndexLookup()->LoadBlock(u"GREY", open.Stream());
  const TIndexDiskRec& block = db.IndexLookup()->Current();
  const TIndexRec& grey = block.GetRec(block.IndexOfKey(u"GREY"));
  ASSERT_TRUE(grey.Root);
  EXPECT_EQ(grey.Root->SynsetOffsets, std::vector<int32_t>{fixture::SynsetOffset(wtAdjective)});
}

// Twelve words two to a block: a b | c d | e f | g h | i j | k l (keys A, C, E, G, I, K).
class WordListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<fixture::TWord> words;
    for (char c = 'l'; c >= 'a'; --c) words.push_back({std::u16string(1, char16_t(c))});
    words[0].Usage = ufInformal;  // l
    fixture::TOptions o;
    o.EntriesPerBlock = 2;
    file_ = fixture::Write(TempPath(u"index_words.lx6"), words, o);
    db_.SetFileName(file_.Path);
    db_.LoadIndex();
  }
  static std::u16string Joined(const TStringList<TUsageFlags>& list) {
    return JoinStrings(list, u"");
  }

  fixture::TFile file_;
  TLXDatabase db_;
};

TEST_F(WordListTest, WholeBlocksAroundTheWord) {
  const struct {
    const char16_t* word;
    int n;
    bool oneBlockBack;
    const char16_t* list;
    int position;
  } cases[] = {
      {u"a", 3, false, u"abcdef", 0},  // the first block, then forward until 3 follow
      {u"b", 3, false, u"abcdef", 1},
      {u"0", 3, false, u"abcdef", 0},  // before the first block
      {u"c", 3, false, u"abcdef", 2},  // a block key starts at the block before
      {u"d", 3, false, u"abcdefgh", 3},
      {u"e", 3, false, u"abcdefgh", 4},  // back until 3 precede: c d, a b
      {u"e", 3, true, u"cdefgh", 2},     // only the start block backward
      {u"e", 1, false, u"abcdef", 4},
      {u"E", 0, false, u"", -1},  // nothing wanted, nothing given
      {u"h", 500, false, u"abcdefghijkl", 7},
      {u"zz", 2, false, u"ijkl", 3},  // past the end: the last item
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.word));
    TIndexStringList list;
    list.Add(u"old");
    EXPECT_EQ(db_.IndexLookup()->GetWordList(list, c.n, c.word, c.oneBlockBack), c.position);
    EXPECT_EQ(Joined(list), c.list);
    EXPECT_EQ(db_.OpenCount(), 0);
  }
  TStringList<TUsageFlags> list;
  db_.IndexLookup()->GetWordList(list, 500, u"l", false);
  EXPECT_EQ(list.Objects(list.IndexOf(u"l")), ufInformal);
  EXPECT_EQ(list.Objects(list.IndexOf(u"k")), 0u);
}

TEST_F(WordListTest, EmptyWordMeansTheLastSearch) {
  TIndexLookup& index = *db_.IndexLookup();
  TIndexStringList list;
  list.Add(u"old");
  EXPECT_EQ(index.GetWordList(list, 3, u"", false), -1);
  EXPECT_EQ(Joined(list), u"old");
  index.SearchKey = std::u16string(u"G");
  EXPECT_EQ(index.GetWordList(list, 1, u"", true), 2);
  EXPECT_EQ(Joined(list), u"efgh");
}

// Damage inside the block region shows when the block or record is read, and only there.
TEST(IndexLookup, DamagedBlocksAndRecords) {
  const auto good = TwoBlocks(u"index_good.lx6");
  const size_t blocks = size_t(good.Trailer.BlockBase);
  const size_t second = blocks + size_t(good.Blocks[1].second);
  const size_t trailer = good.Bytes.size() - TDatabaseTrailer::kSize;
  const std::u16string path = TempPath(u"index_damaged.lx6");

  {  // the last block two bytes short of its entry data
    TBytes b = good.Bytes;
    fixture::PutU32(b, trailer + 12, uint32_t(good.Trailer.BlockRegionSize - 2));
    fixture::WriteBytes(path, b);
    TLXDatabase db;
    db.SetFileName(path);
    db.LoadIndex();
    TDatabaseOpenScope open(db);
    TIndexLookup& index = *db.IndexLookup();
    for (int attempt = 0; attempt < 2; ++attempt) {  // not cached: tried again, failing again
      try {
        index.LoadBlock(u"M", open.Stream());
        ADD_FAILURE();
      } catch (const ELXError& e) {
        EXPECT_THAT(e.what(), HasSubstr("too little entry data"));
      }
      EXPECT_EQ(&index.Current(), &index.DefaultBlock());
      EXPECT_TRUE(index.Cache().empty());
    }
    index.LoadBlock(u"B", open.Stream());
    EXPECT_EQ(Words(index.Current()), (std::vector<std::u16string>{u"b", u"d"}));
  }
  {  // the first block's text without its end
    TBytes b = good.Bytes;
    std::fill(b.begin() + std::ptrdiff_t(blocks), b.begin() + std::ptrdiff_t(second), 'x');
    fixture::WriteBytes(path, b);
    TLXDatabase db;
    db.SetFileName(path);
    db.LoadIndex();
    TDatabaseOpenScope open(db);
    EXPECT_THROW(db.IndexLookup()->LoadBlock(u"D", open.Stream()), ELXError);
    db.IndexLookup()->LoadBlock(u"Z", open.Stream());
    EXPECT_EQ(db.IndexLookup()->Current().Count(), 2);
  }
  {  // the record pointer of m beyond the file
    TBytes b = good.Bytes;
    const size_t data =
        size_t(std::find(b.begin() + std::ptrdiff_t(second), b.end(), 0) - b.begin()) + 1;
    b[data] = b[data + 1] = b[data + 2] = 0xFF;
    fixture::WriteBytes(path, b);
    TLXDatabase db;
    db.SetFileName(path);
    db.LoadIndex();
    TDatabaseOpenScope open(db);
    TIndexLookup& index = *db.IndexLookup();
    index.LoadBlock(u"M", open.Stream());
    TIndexRec& m = index.Current().GetRec(0);
    ASSERT_EQ(m.Word, u"m");
    try {
      m.LoadRootInfo(open.Stream(), db.Trailer.WordRecordBase);
      ADD_FAILURE();
    } catch (const ELXError& e) {
      EXPECT_THAT(e.what(), HasSubstr("word record pointer beyond the end of the file"));
    }
    TIndexRec& z = index.Current().GetRec(1);
    z.LoadRootInfo(open.Stream(), db.Trailer.WordRecordBase);
    EXPECT_EQ(z.Root->Keyword, u"z");
  }
}

// A file cut anywhere loads, or fails with ELXError, and whatever loaded reads safely.
TEST(IndexLookup, CutFilesNeverReadOutside) {
  const auto good = TwoBlocks(u"index_cut_source.lx6");
  const std::u16string path = TempPath(u"index_cut.lx6");
  for (size_t size = 0; size < good.Bytes.size(); size += 3) {
    fixture::WriteBytes(path,
                        TBytes(good.Bytes.begin(), good.Bytes.begin() + std::ptrdiff_t(size)));
    TLXDatabase db;
    db.SetFileName(path);
    try {
      db.LoadIndex();
      TIndexStringList list;
      db.IndexLookup()->GetWordList(list, 10, u"m", false);
    } catch (const ELXError&) {
    }
    EXPECT_EQ(db.OpenCount(), 0);
  }
}

}  // namespace
}  // namespace lx
