/*
 * Builds binary word records byte by byte, reads them into reference-counted record objects and
 * compares the resulting fields, then sends records the other way through the writer. TBytes makes
 * the input and Load turns it into a record, with FullRecord supplying one rich sample that the
 * inheritance, re-read, truncation and round-trip tests share. A record is laid out as an offset
 * count, the offsets, a flag word, and then the optional fields that the flag bits announce.
 * Because each field starts where the previous one ends, the order of the builder calls is itself
 * part of what is tested.
 */
#include "engine/word_record.h"

#include <gtest/gtest.h>

#include <string>

#include "common/errors.h"
#include "common/stream.h"
#include "common/utf8.h"

namespace lx {
namespace {

// Little-endian record bytes, written field by field.
struct TBytes {
  std::string s;
  // Keeps only the low byte of v, which is why u16 and p3 can pass shifted values on without
  // masking them.
  TBytes& u8(unsigned v) { return s += char(v), *this; }
  TBytes& u16(unsigned v) { return u8(v & 0xFF).u8(v >> 8); }
  TBytes& u32(uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
  // Three bytes, lowest first: 0x123456 is written as 56 34 12.
  TBytes& p3(uint32_t v) { return u16(v & 0xFFFF).u8(v >> 16); }
  // The length prefix is one byte and counts bytes, not characters, so t must stay within 255
  // bytes. In the UTF-8 note "a note \xC3\xA9" the é counts as two.
  TBytes& str8(const std::string& t) { return u8(unsigned(t.size())), s += t, *this; }
  TBytes& str16(const std::string& t) { return u16(unsigned(t.size())), s += t, *this; }
};

using Lines = std::vector<std::u16string>;

Lines Strings(const TStringList<>& list) {
  Lines r;
  for (const auto& item : list) r.push_back(item.String);
  return r;
}

TStringList<> List(const Lines& lines) {
  TStringList<> r;
  for (const auto& l : lines) r.Add(l);
  return r;
}

// Index 0 of the list stands for the keyword line, so callers put a placeholder pair first and the
// real see-also lines after it.
TStringList<TSeeAlsoInfo> SeeAlsoList(
    std::initializer_list<std::pair<std::u16string, TSeeAlsoInfo>> lines) {
  TStringList<TSeeAlsoInfo> r;
  for (const auto& [text, info] : lines) r.AddObject(text, info);
  return r;
}

constexpr TUsageFlags kBritain = 1u << 1;
constexpr TUsageFlags kUS = 1u << 2;
constexpr TUsageFlags kInformal = 1u << 16;

// Passing end reports where reading stopped, which shows whether bytes after the record were left
// alone.
TWordRootRef Load(const std::string& bytes, int64_t* end = nullptr) {
  TWordRootRef r = TWordRootInfo::Create();
  TMemoryStream s(bytes);
  r->LoadFromStream(s);
  if (end) *end = s.Position();
  return r;
}

// A record with every field: two synsets, usage, pronunciation, note, clips, the reserved bit,
// confusable words, keyword and two see-also lines, and two word-type blocks.
std::string FullRecord() {
  return TBytes()
      .u8(2)
      .p3(0x123456)
      .p3(7)
      .u16(0xFF)
      .u32(kUS)
      .str8("k\xE6t")  // 1252
      .str8("a note \xC3\xA9")
      .u8(2)
      .u32(10)
      .u32(0xFFFFFFFF)
      .str8("cart\r\nkat")
      .str16("Cat\ncatty:a^i\r\ncatlike:ar")
      .u8(2)
      .u8(0)
      .u8(2)
      .u8(1)
      .u16(kRootUsage)
      .u32(kInformal)  // verb: own usage only
      .u8(2)
      .u16(kRootNote | kRootSoundClips)
      .str8("adj")
      .u8(0)  // adjective: note, no clips
      .s;
}

TEST(WordRecord, LayoutCases) {
  // Two offsets and nothing else: every word type answers with the record itself.
  TWordRootRef plain = Load(TBytes().u8(2).p3(0x010203).p3(0xFFFFFF).u16(0).s);
  EXPECT_EQ(plain->SynsetCount(), 2);
  EXPECT_EQ(plain->SynsetOffsets, (std::vector<int32_t>{0x010203, 0xFFFFFF}));
  for (TWordType t : {wtNoun, wtVerb, wtOther}) {
    // Addresses are compared, not values: with no block for a type, GetTypeInfo hands back the
    // record object instead of a copy.
    EXPECT_EQ(&plain->GetTypeInfo(t), plain.get());
    EXPECT_EQ(plain->GetUsageFlags(t), 0u);
  }
  EXPECT_FALSE(plain->ConfusedWith);
  EXPECT_FALSE(plain->SeeAlso);

  // The reserved bit carries no data: the record ends right after its flags.
  int64_t end = 0;
  Load(TBytes().u8(0).u16(kRootReserved).s + "junk", &end);
  // One count byte plus two flag bytes make 3, so "junk" stays unread.
  EXPECT_EQ(end, 3);

  // A verb block with only its own usage takes the record's pronunciation.
  TWordRootRef typed = Load(TBytes()
                                .u8(0)
                                .u16(kRootPronunciation | kRootTypeInfos)
                                .str8("r\xE9"
                                      "d")
                                .u8(1)
                                .u8(1)
                                .u16(kRootUsage)
                                .u32(kBritain)
                                .s);
  // The pronunciation literal above is split after \xE9 because a hex escape swallows the hex
  // digits that follow it, and "d" is one.
  const TWordRootTypeInfo& verb = typed->GetTypeInfo(wtVerb);
  EXPECT_NE(&verb, typed.get());
  EXPECT_EQ(verb.Parent, typed.get());
  EXPECT_EQ(verb.WordType, wtVerb);
  EXPECT_EQ(verb.Usage, kBritain);
  // The block has no pronunciation bit, so this value comes from the record, where the single byte
  // E9 was decoded as é.
  EXPECT_EQ(verb.Pronunciation, U("réd"));
  EXPECT_EQ(&typed->GetTypeInfo(wtNoun), typed.get());
  EXPECT_EQ(typed->GetUsageFlags(wtVerb), kBritain);
  EXPECT_EQ(typed->GetUsageFlags(wtNoun), 0u);
}

TEST(WordRecord, KeywordAndSeeAlsoLines) {
  TWordRootRef r = Load(TBytes()
                            .u8(0)
                            .u16(kRootSeeAlso)
                            .str16("colour\r\ncolourful:a^B\r\ncolourless:a")
                            .u8(2)
                            .u8(0)
                            .s);
  // The first line of the text is the keyword, and the kind bytes after the text belong to the
  // remaining lines. Here "colourful:a^B" takes kind 2, and its part after the caret becomes usage
  // flags and leaves the stored text.
  EXPECT_EQ(r->Keyword, u"colour");
  ASSERT_TRUE(r->SeeAlso);
  ASSERT_EQ(r->SeeAlso->Count(), 3);
  EXPECT_EQ((*r->SeeAlso)[0], u"colour");
  EXPECT_EQ((*r->SeeAlso)[1], u"colourful:a");
  EXPECT_EQ((*r->SeeAlso)[2], u"colourless:a");
  EXPECT_EQ(r->GetSeeAlsoInfo(1)->Usage, kBritain);
  EXPECT_EQ(r->GetSeeAlsoInfo(1)->Kind, 2);
  EXPECT_EQ(r->GetSeeAlsoInfo(2)->Usage, 0u);
  EXPECT_EQ(r->GetSeeAlsoInfo(2)->Kind, 0);
  // Index 0 is the keyword line, which has no info, and 3 is one past the last line. Both give
  // null, so callers must check before dereferencing.
  EXPECT_EQ(r->GetSeeAlsoInfo(0), nullptr);
  EXPECT_EQ(r->GetSeeAlsoInfo(3), nullptr);

  // Only the first "^" starts the letters.
  TWordRootRef carets = Load(TBytes().u8(0).u16(kRootSeeAlso).str16("k\na^b^A").u8(1).s);
  EXPECT_EQ((*carets->SeeAlso)[1], u"a");
  EXPECT_EQ(carets->GetSeeAlsoInfo(1)->Usage, UsageLettersToFlags(u"b^A"));
}

TEST(WordRecord, FullRecordFieldsAndInheritance) {
  TWordRootRef r = Load(FullRecord());
  EXPECT_EQ(r->SynsetOffsets, (std::vector<int32_t>{0x123456, 7}));
  EXPECT_EQ(r->Flags, 0xFF);
  EXPECT_EQ(r->Usage, kUS);
  EXPECT_EQ(r->Pronunciation, U("kæt"));
  EXPECT_EQ(r->Note, U("a note é"));
  // Clip numbers are signed 32-bit values, so the bytes FF FF FF FF read as -1.
  EXPECT_EQ(r->SoundClips, (std::vector<int32_t>{10, -1}));
  EXPECT_EQ(Strings(*r->ConfusedWith), (Lines{u"cart", u"kat"}));
  EXPECT_EQ(r->Keyword, u"Cat");
  EXPECT_EQ(r->TypeInfos.size(), 2u);

  const TWordRootTypeInfo& verb = r->GetTypeInfo(wtVerb);
  // A block's own usage replaces the record's instead of being merged with it: kUS is gone here,
  // while the note and clips still come from the record.
  EXPECT_EQ(verb.Usage, kInformal);
  EXPECT_EQ(verb.Note, U("a note é"));
  EXPECT_EQ(verb.SoundClips, r->SoundClips);
  const TWordRootTypeInfo& adjective = r->GetTypeInfo(wtAdjective);
  EXPECT_EQ(adjective.Usage, kUS);  // inherited, as every absent field is
  EXPECT_EQ(adjective.Note, u"adj");
  EXPECT_TRUE(adjective.SoundClips.empty());  // its own empty list, not the record's
  EXPECT_EQ(adjective.Pronunciation, r->Pronunciation);
}

// Fields missing from the second record fall into two groups. Pronunciation and keyword keep their
// earlier values, while the confusable words, see-also list and type blocks are emptied. A change
// to the reader must keep each field in its group.
TEST(WordRecord, SecondReadReplacesWhatItReadsAndKeepsWhatItLacks) {
  TWordRootRef r = Load(FullRecord());
  r->OtherSpelling = true;
  TMemoryStream again(TBytes().u8(1).p3(5).u16(kRootNote).str8("new").s);
  r->LoadFromStream(again);
  EXPECT_FALSE(r->OtherSpelling);
  EXPECT_EQ(r->SynsetOffsets, (std::vector<int32_t>{5}));
  EXPECT_EQ(r->Note, u"new");
  EXPECT_EQ(r->Pronunciation, U("kæt"));  // absent, so kept
  EXPECT_EQ(r->Keyword, u"Cat");          // no see-also text, so kept
  EXPECT_FALSE(r->ConfusedWith);
  EXPECT_FALSE(r->SeeAlso);
  EXPECT_TRUE(r->TypeInfos.empty());
}

TEST(WordRecord, DamagedRecordsAreCleanErrorsAndChangeNothing) {
  const std::string full = FullRecord();
  // Every cut of the full record falls inside some field.
  for (size_t cut = 0; cut < full.size(); ++cut) {
    TWordRootRef r = TWordRootInfo::Create();
    r->Keyword = u"before";
    TMemoryStream s(full.substr(0, cut));
    EXPECT_THROW(r->LoadFromStream(s), ELXError) << cut;
    // The keyword is set before loading, so finding it unchanged shows that a failed read does not
    // leave a half-filled record behind.
    EXPECT_EQ(r->Keyword, u"before");
    EXPECT_TRUE(r->SynsetOffsets.empty());
    EXPECT_TRUE(r->TypeInfos.empty());
  }
  // Counts and lengths larger than what remains.
  const std::string damaged[] = {
      TBytes().u8(200).p3(1).s,                                   // offsets
      TBytes().u8(0).u16(kRootSoundClips).u8(255).u32(1).s,       // clips
      TBytes().u8(0).u16(kRootNote).str8("abc").s.substr(0, 5),   // note
      TBytes().u8(0).u16(kRootSeeAlso).u16(0xFFFF).s + "x",       // see-also text
      TBytes().u8(0).u16(kRootSeeAlso).str16("k\na\nb").u8(2).s,  // one kind byte missing
      TBytes().u8(0).u16(kRootTypeInfos).u8(3).u8(0).u16(0).s,    // blocks
  };
  // In the note case, substr keeps 5 bytes: the count, two flag bytes, the length 3 and "a". Two
  // promised characters are therefore missing.
  for (const std::string& bytes : damaged) {
    TWordRootRef r = TWordRootInfo::Create();
    TMemoryStream s(bytes);
    EXPECT_THROW(r->LoadFromStream(s), ELXError);
  }
}

TEST(WordRecord, WriteThenReadGivesTheSameRecordAndBytes) {
  TWordRootRef r = Load(FullRecord());
  TMemoryStream out;
  r->SaveToStream(out);
  TWordRootRef back = Load(out.AsString());
  EXPECT_EQ(back->SynsetOffsets, r->SynsetOffsets);
  EXPECT_EQ(back->Keyword, r->Keyword);
  EXPECT_EQ(back->Pronunciation, r->Pronunciation);
  EXPECT_EQ(Strings(*back->ConfusedWith), Strings(*r->ConfusedWith));
  // The count includes the keyword line, so 3 means the keyword and two see-also lines.
  ASSERT_EQ(back->SeeAlso->Count(), 3);
  EXPECT_EQ((*back->SeeAlso)[1], u"catty:a");
  EXPECT_EQ(back->GetSeeAlsoInfo(1)->Usage, kInformal);
  EXPECT_EQ(back->GetSeeAlsoInfo(1)->Kind, 2);
  EXPECT_EQ(back->GetTypeInfo(wtAdjective).Note, u"adj");
  // Writing what was read again gives the same bytes.
  TMemoryStream again;
  back->SaveToStream(again);
  // The comparison is with the first write, not with the bytes FullRecord built.
  EXPECT_EQ(again.AsString(), out.AsString());

  // A builder's record: a keyword alone, and an empty keyword with a see-also line.
  TWordRootRef built = TWordRootInfo::Create();
  // Flags select what is written, so the keyword needs kRootSeeAlso even though there is no
  // see-also list.
  built->Flags = kRootSeeAlso;
  built->Keyword = u"solo";
  TMemoryStream one;
  built->SaveToStream(one);
  EXPECT_EQ(Load(one.AsString())->Keyword, u"solo");
  built->Keyword.clear();
  built->SeeAlso = SeeAlsoList({{u"", {}}, {u"x:n", {2, kUS}}});
  TMemoryStream two;
  built->SaveToStream(two);
  TWordRootRef read = Load(two.AsString());
  EXPECT_EQ(read->Keyword, u"");
  EXPECT_EQ((*read->SeeAlso)[1], u"x:n");
  EXPECT_EQ(read->GetSeeAlsoInfo(1)->Kind, 2);

  // Empty lines survive, the last one too.
  built->Flags = kRootSeeAlso | kRootConfusedWith;
  // The last empty entry is the hard one: the reader must count the line after the final separator
  // instead of taking that separator as the end of the text.
  built->ConfusedWith = List({u"", u"a", u""});
  built->SeeAlso = SeeAlsoList({{u"", {}}, {u"", {1, 0}}});
  TMemoryStream three;
  built->SaveToStream(three);
  read = Load(three.AsString());
  EXPECT_EQ(Strings(*read->ConfusedWith), Strings(*built->ConfusedWith));
  ASSERT_EQ(read->SeeAlso->Count(), 2);
  EXPECT_EQ(read->GetSeeAlsoInfo(1)->Kind, 1);
}

TEST(WordRecord, WriterRefusesWhatWouldNotReadBack) {
  // True only if the writer throws ELXError and has put nothing into the stream, so validation has
  // to finish before the first byte goes out. Any other exception escapes and fails the test.
  auto refused = [](auto change) {
    TWordRootRef r = TWordRootInfo::Create();
    r->Flags = kRootSeeAlso | kRootConfusedWith | kRootPronunciation | kRootTypeInfos;
    r->Keyword = u"k";
    change(*r);
    TMemoryStream out;
    try {
      r->SaveToStream(out);
    } catch (const ELXError&) {
      return out.Size() == 0;
    }
    return false;
  };
  // The unchanged record must be accepted. Otherwise the refusals below could come from the shared
  // setup and not from each change.
  EXPECT_FALSE(refused([](TWordRootInfo&) {}));
  // The count is one byte, so 255 offsets is the limit.
  EXPECT_TRUE(refused([](TWordRootInfo& r) { r.SynsetOffsets.assign(256, 1); }));
  // Offsets take three bytes, so 0xFFFFFF is the largest and this is one more. The -1 on the next
  // line would come back as 0xFFFFFF.
  EXPECT_TRUE(refused([](TWordRootInfo& r) { r.SynsetOffsets = {0x1000000}; }));
  EXPECT_TRUE(refused([](TWordRootInfo& r) { r.SynsetOffsets = {-1}; }));
  // The keyword shares its text with the see-also lines, so "lines" would read back as a see-also
  // line.
  EXPECT_TRUE(refused([](TWordRootInfo& r) { r.Keyword = u"two\nlines"; }));
  // U+0142 has no code in 1252, the encoding of the pronunciation.
  EXPECT_TRUE(refused([](TWordRootInfo& r) { r.Pronunciation = u"\u0142"; }));
  EXPECT_TRUE(refused([](TWordRootInfo& r) {
    // A caret in the text would be taken as the start of the usage letters, so "a^b" would read
    // back as "a".
    r.SeeAlso = SeeAlsoList({{u"k", {}}, {u"a^b", {}}});
  }));
  EXPECT_TRUE(refused([](TWordRootInfo& r) {
    // Usage is stored as letters, and these exist for bits 0 to 17 only.
    r.SeeAlso = SeeAlsoList({{u"k", {}}, {u"a", {0, 1u << 18}}});
  }));
  EXPECT_TRUE(refused([](TWordRootInfo& r) {
    // 256 distinct types give 256 blocks, one more than the count byte can hold.
    for (int k = 0; k < 256; ++k) r.GetTypeInfo(TWordType(k), true);
  }));
}

TEST(WordRecord, GetTypeInfoCreatesFromTheRecordsValues) {
  TWordRootRef r = Load(FullRecord());
  TWordRootTypeInfo& noun = r->GetTypeInfo(wtNoun, true);
  EXPECT_NE(&noun, r.get());
  EXPECT_EQ(noun.Parent, r.get());
  EXPECT_EQ(noun.WordType, wtNoun);
  // Usage is the exception to copying: a created block starts at 0, not at the record's kUS,
  // whereas a block read without usage inherits it.
  EXPECT_EQ(noun.Usage, 0u);
  EXPECT_EQ(noun.Pronunciation, r->Pronunciation);
  EXPECT_EQ(noun.SoundClips, r->SoundClips);
  // A second call finds the block made by the first, so the total is the two loaded blocks plus
  // one.
  EXPECT_EQ(&r->GetTypeInfo(wtNoun, true), &noun);
  EXPECT_EQ(r->TypeInfos.size(), 3u);
}

// Counts its destruction, to watch the last reference free the record.
class TTrackedRecord : public TWordRootInfo {
 public:
  explicit TTrackedRecord(int& destroyed) : destroyed_(destroyed) {}
  ~TTrackedRecord() override { ++destroyed_; }

 private:
  // Held by reference, so the counter must outlive every record that points to it.
  int& destroyed_;
};

TEST(WordRecord, ReferencesKeepTheRecordAliveUntilTheLast) {
  int destroyed = 0;
  {
    // The reference takes over the count of 1 that a new record starts with. Adding another here
    // would keep the record from being freed.
    TWordRootRef entry(new TTrackedRecord(destroyed));
    EXPECT_EQ(entry->RefCount(), 1);
    entry->AddRef();
    entry->Release();
    EXPECT_EQ(entry->RefCount(), 1);
    {
      TWordRootRef result = entry;  // a lookup result keeps the record
      EXPECT_EQ(entry->RefCount(), 2);
      entry.reset();  // the index entry's block is recycled
      EXPECT_EQ(destroyed, 0);
      EXPECT_EQ(result->RefCount(), 1);
      // Moving hands the count over without raising it, and leaves the source empty.
      TWordRootRef moved = std::move(result);
      EXPECT_FALSE(result);
      EXPECT_EQ(moved->RefCount(), 1);
    }
    EXPECT_EQ(destroyed, 1);
  }
  // Still 1: entry was emptied by reset, so its own destruction releases nothing more.
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(TWordRootInfo::Create()->RefCount(), 1);
}

}  // namespace
}  // namespace lx
