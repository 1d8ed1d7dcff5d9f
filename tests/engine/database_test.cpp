/*
 * Exercises a dictionary database object against small files that the fixture writer produces in
 * the temp directory. The tests follow its life cycle: a name is set, opens are counted on one
 * handle, the index is loaded at most once, and the index can be saved to a stream again. The
 * writer hands back the path, the raw bytes, the trailer and the block keys it wrote, and loaded
 * values are compared with those. The damage cases patch a copy of such bytes and expect a
 * specific error, followed by an object that still answers.
 */
#include "engine/database.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/errors.h"
#include "common/stream.h"
#include "engine/compressor.h"
#include "engine/index_lookup.h"
#include "tests/engine/fixture_db.h"
#include "tests/test_support.h"

namespace lx {
namespace {

using ::testing::HasSubstr;

// Six words at two per block give three blocks. Adding or removing a word can change both the key
// count of 3 and the exact key text that later tests compare.
std::vector<fixture::TWord> SomeWords() {
  return {{u"cat"},
          {u"dog"},
          {u"grey", WordTypeBit(wtAdjective), ufBritain, u"gray"},
          {u"gray", WordTypeBit(wtAdjective)},
          {u"mouse"},
          {u"zebra"}};
}

fixture::TOptions SomeOptions() {
  fixture::TOptions o;
  o.EntriesPerBlock = 2;
  o.Tokens = {{1, "ra"}, {2, "ou"}};
  // Only slots 0 and 6 hold text, so the round trip also covers slots left empty before, between
  // and after filled ones.
  o.MorphTexts[0] = "mouse mice\n";
  o.MorphTexts[6] = "color colour\n";
  o.UKSoundSplit = 4000;
  return o;
}

TEST(Database, NestedOpensShareOneHandle) {
  const auto file = fixture::Write(TempPath(u"db_nested.lx6"), SomeWords());
  TLXDatabase db;
  EXPECT_EQ(db.FileName(), u"");
  db.SetFileName(file.Path);
  db.OpenFile(false);
  TStream* first = db.Stream();
  ASSERT_NE(first, nullptr);
  db.OpenFile(true);  // a nested open only counts, whatever it asks for
  EXPECT_EQ(db.Stream(), first);
  EXPECT_EQ(db.OpenCount(), 2);
#ifdef _WIN32
  // Other readers are welcome; writers are not.
  EXPECT_NO_THROW(TFileStream(file.Path, TFileStream::Mode::Read));
  EXPECT_THROW(TFileStream(file.Path, TFileStream::Mode::ReadWrite), EFileError);
#endif
  // The count drops from 2 to 1 here, so the stream must stay the same; only the second close
  // releases it.
  db.CloseFile();
  EXPECT_EQ(db.Stream(), first);
  db.CloseFile();
  EXPECT_EQ(db.Stream(), nullptr);
  EXPECT_EQ(db.OpenCount(), 0);
  // A close without a matching open leaves the count at 0 rather than taking it to -1, which would
  // spoil the next open.
  db.CloseFile();
  EXPECT_EQ(db.OpenCount(), 0);
  // Opening for writing succeeds only if the handle is really gone: on Windows the same call was
  // refused above while the database held the file.
  EXPECT_NO_THROW(TFileStream(file.Path, TFileStream::Mode::ReadWrite));

  {
    // Passing true asks for an exclusive open, so on Windows even a reader is refused until the
    // scope ends and closes the file.
    TDatabaseOpenScope scope(db, true);
    EXPECT_EQ(db.OpenCount(), 1);
#ifdef _WIN32
    EXPECT_THROW(TFileStream(file.Path, TFileStream::Mode::Read), EFileError);
#endif
  }
  EXPECT_EQ(db.OpenCount(), 0);

  // A failed open counts nothing, so the caller's close finds nothing to close.
  db.SetFileName(TempPath(u"db_missing.lx6"));
  EXPECT_THROW(db.OpenFile(false), EFileError);
  EXPECT_EQ(db.OpenCount(), 0);
  EXPECT_EQ(db.Stream(), nullptr);
}

TEST(Database, FileNameCannotChangeWhileOpen) {
  const auto file = fixture::Write(TempPath(u"db_rename.lx6"), SomeWords());
  TLXDatabase db;
  db.SetFileName(file.Path);
  db.OpenFile(false);
  try {
    db.SetFileName(u"other.lx6");
    ADD_FAILURE() << "renamed an open database";
  } catch (const ELXError& e) {
    EXPECT_STREQ(e.what(), "Cannot change open database file");
  }
  EXPECT_EQ(db.FileName(), file.Path);
  db.CloseFile();
  db.SetFileName(u"other.lx6");
  EXPECT_EQ(db.FileName(), u"other.lx6");
}

TEST(Database, IndexIsLoadedOncePerObject) {
  const auto file = fixture::Write(TempPath(u"db_once.lx6"), SomeWords(), SomeOptions());
  TLXDatabase db;
  int loaded = 0;
  db.OnLoaded = [&](TLXDatabase& sender) {
    EXPECT_EQ(&sender, &db);
    ++loaded;
  };
  EXPECT_EQ(db.IndexLookup(), nullptr);
  db.SetFileName(file.Path);
  db.LoadIndex();
  EXPECT_EQ(loaded, 1);
  // LoadIndex opens the file for itself and leaves it closed, while the index stays in memory.
  EXPECT_EQ(db.OpenCount(), 0);
  ASSERT_NE(db.IndexLookup(), nullptr);
  EXPECT_EQ(db.IndexLookup()->BlockKeys.Count(), 3);

  // Neither the file nor its name is read again.
  fixture::WriteBytes(file.Path, {1, 2, 3});
  // Three bytes are too short for a trailer, and the name set next has no file behind it, so a
  // second read would throw instead of passing unnoticed.
  db.LoadIndex();
  db.SetFileName(TempPath(u"db_missing.lx6"));
  db.LoadIndex();
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(db.IndexLookup()->BlockKeys.Count(), 3);
  EXPECT_EQ(db.Trailer, file.Trailer);
}

TEST(Database, WordTypeOfAnOffset) {
  TLXDatabase db;
  // Section ends become 100, 200 and so on up to 1300, with no file needed. Each end is exclusive:
  // 99 is still in the first section, 100 is already in the second, and 250 falls in the third.
  for (int i = 0; i < WordTypeCount; ++i) db.Trailer.SectionEnd[size_t(i)] = 100 * (i + 1);
  const struct {
    int32_t offset;
    int type;
  } cases[] = {{0, wtNoun}, {99, wtNoun}, {100, wtVerb}, {250, wtAdjective}, {1299, wtOther}};
  for (const auto& c : cases) EXPECT_EQ(db.GetWordType(c.offset), c.type) << c.offset;
  // 1300 equals the last end, so it is the first offset that belongs to no section.
  for (int32_t offset : {1300, 1301, 0x7FFFFFFF}) {
    try {
      db.GetWordType(offset);
      ADD_FAILURE() << offset;
    } catch (const ELXError& e) {
      EXPECT_STREQ(e.what(), "Invalid database pointer");
    }
  }
}

TEST(Database, SavedIndexLoadsBackTheSame) {
  const auto options = SomeOptions();
  const auto file = fixture::Write(TempPath(u"db_roundtrip.lx6"), SomeWords(), options);

  // The trailer's fields at their places in the last 92 bytes.
  const size_t t = file.Bytes.size() - TDatabaseTrailer::kSize;
  const TDatabaseTrailer& w = file.Trailer;
  // Section ends are four bytes each from byte 24, so the thirteenth sits at 24 + 12 * 4 = 72.
  const struct {
    size_t at;
    int32_t value;
  } fields[] = {{8, w.BlockBase},          {12, w.BlockRegionSize}, {16, w.WordRecordBase},
                {20, w.IndexOffset},       {24, w.SectionEnd[0]},   {72, w.SectionEnd[12]},
                {76, options.UKSoundSplit}};
  for (const auto& f : fields) EXPECT_EQ(int32_t(fixture::GetU32(file.Bytes, t + f.at)), f.value);
  // The index section begins at IndexOffset with the block-key text: the blocks start at CAT,
  // GRAY and MOUSE, keyed by the shortest starts above the block before.
  EXPECT_EQ(fixture::GetU32(file.Bytes, size_t(w.IndexOffset)), std::string("CAT\nG\nM").size());
  EXPECT_EQ(w.BlockBase + w.BlockRegionSize, w.IndexOffset);

  TLXDatabase db;
  db.SetFileName(file.Path);
  db.LoadIndex();
  EXPECT_EQ(db.Trailer, file.Trailer);
  const auto& keys = db.IndexLookup()->BlockKeys;
  ASSERT_EQ(keys.Count(), int(file.Blocks.size()));
  for (int i = 0; i < keys.Count(); ++i) {
    EXPECT_EQ(keys[i], file.Blocks[size_t(i)].first);
    EXPECT_EQ(keys.Objects(i), file.Blocks[size_t(i)].second);
  }
  ASSERT_EQ(db.Compressor().Count(), options.Tokens.size());
  for (size_t i = 0; i < options.Tokens.size(); ++i) {
    EXPECT_EQ(db.Compressor().Code(i), options.Tokens[i].Code);
    EXPECT_EQ(db.Compressor().String(options.Tokens[i].Code), options.Tokens[i].Text);
  }
  for (int i = 0; i < kMorphTextCount; ++i)
    EXPECT_EQ(db.Morpher().Text(static_cast<TMorphText>(i)), options.MorphTexts[size_t(i)]);

  // Saved again into a longer stream, the index section replaces everything after it.
  TMemoryStream again(std::string(size_t(w.IndexOffset) + 5000, 'x'));
  // SaveIndex writes from the current position, so the stream must stand where the index section
  // belongs. The comparison below starts there too, because what lies before is filler.
  again.Seek(w.IndexOffset);
  db.SaveIndex(again);
  EXPECT_EQ(again.Bytes().size(), file.Bytes.size());
  EXPECT_TRUE(std::equal(again.Bytes().begin() + w.IndexOffset, again.Bytes().end(),
                         file.Bytes.begin() + w.IndexOffset));
}

TEST(Database, WriterRefusesWhatTheReaderWould) {
  TLXDatabase db;
  TMemoryStream out;
  EXPECT_THROW(db.SaveIndex(out), ELXError);  // no index yet
  db.NewIndex();
  db.Trailer.BlockRegionSize = 10;  // blocks that would end inside the index section
  // Five bytes put the stream position at 5, so a block region of 10 would reach past the start of
  // the index.
  out.Write("12345", 5);
  EXPECT_THROW(db.SaveIndex(out), ELXError);
  db.Trailer.BlockRegionSize = 5;
  // The region now fits, so the refusal must come from the offset: 0x1000000 is one more than
  // three bytes can hold, and also lies far beyond the five-byte region.
  db.IndexLookup()->BlockKeys.AddObject(u"A", 0x1000000);
  EXPECT_THROW(db.SaveIndex(out), ELXError);
}

// Damage to the trailer or the index section: the load fails with a clear error, and the object
// keeps an empty index, the process's token table as it was, and answers later calls.
TEST(Database, DamagedIndexGivesAClearErrorAndAnEmptyIndex) {
  const auto good = fixture::Write(TempPath(u"db_good.lx6"), SomeWords(), SomeOptions());
  const size_t trailer = good.Bytes.size() - TDatabaseTrailer::kSize;
  const size_t index = size_t(good.Trailer.IndexOffset);
  const size_t keysLength = fixture::GetU32(good.Bytes, index);
  // The section starts with a four-byte length and the key text; the block offsets follow, three
  // bytes per key.
  const size_t offsets = index + 4 + keysLength;
  using TBytes = std::vector<uint8_t>;
  // A file with its index section replaced.
  auto withSection = [&](const std::string& section) {
    // The bytes before the index keep their length, so the index offset in the copied trailer
    // still points at the replacement section.
    TBytes b(good.Bytes.begin(), good.Bytes.begin() + std::ptrdiff_t(index));
    b.insert(b.end(), section.begin(), section.end());
    b.insert(b.end(), good.Bytes.begin() + std::ptrdiff_t(trailer), good.Bytes.end());
    return b;
  };
  // The explicit length of 9 is needed because the literal contains zero bytes, at which a plain
  // conversion would stop. It covers the four-byte count 5 and the five bytes of key text.
  const std::string threeKeys = std::string("\x05\0\0\0A\nB\nC", 9);
  // Six bytes make two offsets, one short of the three keys; cases that need to get further add
  // three more zero bytes.
  const std::string twoOffsets(6, '\0');
  const std::string oneToken("\x01\0\0\0\x01\x02xy", 8);

  // Each message names the check that must fire, so a case stopped by an earlier check fails the
  // test. In the key cases, index + 4 + 4 is the byte just after "CAT" and its newline: 'A' there
  // sorts before CAT, and a newline there leaves an empty key.
  const struct {
    const char* name;
    std::function<void(TBytes&)> damage;
    const char* message;
  } cases[] = {
      {"shorter than a trailer", [](TBytes& b) { b.resize(50); }, "too short for its trailer"},
      {"index beyond the file",
       [&](TBytes& b) { fixture::PutU32(b, trailer + 20, uint32_t(b.size())); },
       "index section outside the file"},
      {"negative index offset", [&](TBytes& b) { fixture::PutU32(b, trailer + 20, 0xFFFFFFF0); },
       "index section outside the file"},
      {"block region into the index",
       [&](TBytes& b) { fixture::PutU32(b, trailer + 12, uint32_t(b.size())); },
       "index blocks outside the file"},
      {"negative block base", [&](TBytes& b) { fixture::PutU32(b, trailer + 8, 0x80000000); },
       "index blocks outside the file"},
      {"word records beyond the index",
       [&](TBytes& b) { fixture::PutU32(b, trailer + 16, uint32_t(index + 1)); },
       "word records outside the file"},
      {"block offset beyond the region", [&](TBytes& b) { b[offsets + 5] = 0xFF; },
       "block offsets outside the block region"},
      {"descending block offsets", [&](TBytes& b) { b[offsets] = 0xFF; },
       "block offsets outside the block region"},
      {"keys out of order", [&](TBytes& b) { b[index + 4 + 4] = 'A'; }, "block keys out of order"},
      {"empty key", [&](TBytes& b) { b[index + 4 + 4] = '\n'; }, "block keys out of order"},
      {"keys not UTF-8", [&](TBytes& b) { b[index + 4] = 0xFF; }, "block keys are not UTF-8"},
      {"fewer offsets than keys", [&](TBytes& b) { b = withSection(threeKeys + twoOffsets); },
       "fewer block offsets than block keys"},
      {"token table longer than its section",
       [&](TBytes& b) {
         // The first three zero bytes complete the third offset. The table then claims 3 entries
         // but holds one.
         b = withSection(threeKeys + twoOffsets + std::string("\0\0\0\x03\0\0\0\x01\x02xy", 11));
       },
       "token table"},
      {"morphology text longer than its section",
       [&](TBytes& b) {
         // Offsets and token table are complete here, so reading gets as far as the first
         // morphology text, which claims 255 bytes and has 3.
         b = withSection(threeKeys + twoOffsets + std::string(3, '\0') + oneToken +
                         std::string("\xff\0\0\0abc", 7));
       },
       "string length beyond end of data"},
  };
  const std::u16string path = TempPath(u"db_damaged.lx6");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Damage goes into a fresh copy, so one case's changes never reach the next.
    TBytes bytes = good.Bytes;
    c.damage(bytes);
    fixture::WriteBytes(path, bytes);
    TLXDatabase db;
    // A table set beforehand shows whether a failed load replaced any of it: code 9 must still
    // give "zz", even in the case whose file holds a complete token table.
    db.Compressor().SetTable(std::vector<TTokenEntry>{{9, "zz"}});
    db.SetFileName(path);
    try {
      db.LoadIndex();
      ADD_FAILURE() << "loaded";
    } catch (const ELXError& e) {
      EXPECT_THAT(e.what(), HasSubstr("Damaged database file"));
      EXPECT_THAT(e.what(), HasSubstr(c.message));
    }
    EXPECT_EQ(db.OpenCount(), 0);
    EXPECT_EQ(db.Compressor().Count(), 1u);
    EXPECT_EQ(db.Compressor().String(9), "zz");
    ASSERT_NE(db.IndexLookup(), nullptr);
    EXPECT_EQ(db.IndexLookup()->BlockKeys.Count(), 0);
    db.LoadIndex();  // not tried again
    TIndexStringList list;
    EXPECT_EQ(db.IndexLookup()->GetWordList(list, 10, u"cat", false), -1);
    EXPECT_EQ(list.Count(), 0);
  }
}

}  // namespace
}  // namespace lx
