// Dictionaries written by the builder, read back through the engine's own readers.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "common/stream.h"
#include "common/utf8.h"
#include "engine/database.h"
#include "engine/index_lookup.h"
#include "engine/search_key.h"
#include "engine/synset.h"
#include "engine/word_record.h"
#include "tests/test_support.h"
#include "tools/lx6build/dictionary_writer.h"
#include "tools/lx6build/text_source.h"

namespace lx::wordnet {
namespace {

// A database file opened for reading with its index loaded; entries and synsets are read from it
// as the lookup reads them.
class TReadBack {
 public:
  // The name must be set before the index can be loaded from the file. The index then stays in
  // memory, while the methods that read entries and synsets open the file again for their own
  // duration.
  explicit TReadBack(const std::u16string& path) {
    db_.SetFileName(path);
    db_.LoadIndex();
  }
  TLXDatabase& Db() { return db_; }

  // The entries filed under the word's key, each with its record read.
  std::vector<TIndexRec*> Entries(std::u16string_view word) {
    // The scope has to last for the whole method, because both the block and the records of its
    // entries are read from the open stream.
    TDatabaseOpenScope open(db_);
    const std::u16string key = MakeSearchKey(word);
    db_.IndexLookup()->LoadBlock(key, open.Stream());
    TIndexDiskRec& block = db_.IndexLookup()->Current();
    // The result points into the lookup's current block and holds no copies, so the records stay
    // the property of the lookup.
    std::vector<TIndexRec*> found;
    // Spellings that differ can share one search key and then stand side by side, so the loop runs
    // from the first match until the key changes or the block ends. A negative index, for a key
    // that is not there, ends it before any entry is touched.
    for (int i = block.IndexOfKey(key); i >= 0 && i < block.Count() && block.Entries[i] == key;
         ++i) {
      TIndexRec& rec = block.GetRec(i);
      rec.LoadRootInfo(open.Stream(), db_.Trailer.WordRecordBase);
      found.push_back(&rec);
    }
    return found;
  }
  // Picks the exact spelling out of the entries that share its key, so a capital or another
  // variant is not taken for the word asked for.
  TIndexRec& Entry(std::u16string_view word) {
    for (TIndexRec* rec : Entries(word))
      if (rec->Word == word) return *rec;
    ADD_FAILURE() << "no entry " << Utf16ToUtf8(word);
    // The failure is recorded but does not stop the test, so a reference must still be returned;
    // the static object outlives the call.
    static TIndexRec none;
    return none;
  }
  // Reads one synset at its file offset. The offset is noted in the result so that tests can
  // compare it with relation targets, and the word type is looked up from the offset, as it
  // follows from the section the synset lies in.
  TSynset Synset(int32_t offset) {
    TDatabaseOpenScope open(db_);
    open.Stream().Seek(offset);
    TSynset s;
    s.LoadFromStream(open.Stream(), db_.Compressor());
    s.Offset = offset;
    s.WordType = db_.GetWordType(offset);
    return s;
  }
  // Keeps the order of the offsets in the entry's record, which is the order of senses under test;
  // sorting here would hide a mistake in it.
  std::vector<TSynset> SensesOf(std::u16string_view word) {
    std::vector<TSynset> senses;
    for (int32_t offset : Entry(word).Root->SynsetOffsets) senses.push_back(Synset(offset));
    return senses;
  }

 private:
  TLXDatabase db_;
};

// Copies the spellings into a plain vector that can be compared with an expected list in one step;
// the usage flags kept beside them are dropped.
std::vector<std::u16string> Words(const TStringList<TUsageFlags>& list) {
  std::vector<std::u16string> words;
  for (int i = 0; i < list.Count(); ++i) words.push_back(list[i]);
  return words;
}

const std::string kBasic = LX_FIXTURE_DIR "/dictionary/basic.txt";

// The path of a temporary file holding the dictionary written from `source`.
std::u16string Written(const TDictionarySource& source, const std::u16string& name) {
  // The whole dictionary is made in memory first, so a source that the writer refuses throws
  // before the file is touched.
  const std::vector<uint8_t> bytes = WriteDictionary(source);
  const std::u16string path = TempPath(name);
  WriteFileReplacing(path, bytes.data(), bytes.size());
  return path;
}

TEST(DictionaryBuilder, TextSourceReadsBackThroughTheEngine) {
  const std::u16string path = TempPath(u"builder_basic.lx6");
  BuildTextDictionary(kBasic, path);
  // The scratch file written beside the target must be gone once the build has succeeded.
  ASSERT_FALSE(FileExists(path + u".tmp"));

  TReadBack file(path);
  TLXDatabase& db = file.Db();
  EXPECT_EQ(db.Trailer.UKSoundSplit, 4000);
  EXPECT_GT(db.IndexLookup()->BlockKeys.Count(), 3) << "four entries a block";

  // Senses in the order the source gives: the synsets that hold the spelling, in file order.
  const std::vector<TSynset> dog = file.SensesOf(u"dog");
  // An assertion that ends the test on a wrong count, because the lines below index the three
  // senses directly.
  ASSERT_EQ(dog.size(), 3u);
  EXPECT_EQ(Words(dog[0].AllWords),
            (std::vector<std::u16string>{u"dog", u"domestic dog", u"Canis familiaris"}));
  EXPECT_EQ(dog[0].Gloss, u"a member of the genus Canis");
  ASSERT_EQ(dog[0].Examples.Count(), 1);
  EXPECT_EQ(dog[0].Examples[0], u"the dog barked all night");
  EXPECT_EQ(dog[0].WordType, wtNoun);
  EXPECT_EQ(dog[1].GetWordFlags(1), ufInformal);
  EXPECT_EQ(dog[2].WordType, wtVerb);
  EXPECT_EQ(dog[2].Gloss, u"go after with the intent to catch");

  // Relations point at the file offsets of their targets, word numbers kept.
  ASSERT_EQ(dog[0].Relations.size(), 3u);
  const TSynset canine = file.Synset(int32_t(dog[0].Relations[0].Target));
  EXPECT_EQ(dog[0].Relations[0].RelType, rtTypeOf);
  EXPECT_EQ(canine.AllWords[0], u"canine");
  ASSERT_EQ(canine.Relations.size(), 1u);
  // The two synsets point at each other, so whichever comes first in the file holds the offset of
  // one that lies after it. The writer must therefore get offsets right for targets ahead as well
  // as behind.
  EXPECT_EQ(canine.Relations[0].Target, uint32_t(dog[0].Offset));
  const TSynsetRelation derived = dog[0].Relations[2];
  EXPECT_EQ(derived.RelType, rtDerived);
  EXPECT_EQ(derived.SourceWordNo, 1);
  EXPECT_EQ(derived.TargetWordNo, 1);
  const TSynset doggy = file.Synset(int32_t(derived.Target));
  EXPECT_EQ(doggy.WordType, wtAdjective);
  EXPECT_EQ(doggy.Label, u"pets");
  EXPECT_EQ(doggy.GetWordFlags(1), ufUS);

  // The entry and its record.
  TIndexRec& entry = file.Entry(u"dog");
  // The entry joins the types of all its senses as bits: two noun senses and one verb sense give
  // two bits.
  EXPECT_EQ(entry.WordTypes, WordTypeBit(wtNoun) | WordTypeBit(wtVerb));
  EXPECT_EQ(entry.Usage, 0u) << "unlabelled in two of its senses";
  EXPECT_EQ(entry.Form, ifNone);
  TWordRootInfo& record = *entry.Root;
  EXPECT_EQ(record.Keyword, u"dog");
  EXPECT_EQ(record.Pronunciation, u"dôg");
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(record.SoundClips, (TIntArray{10, 5000}));
  // The list is optional, and reading through an empty optional is undefined, so its presence is
  // asserted before the first use. The see-also list below is treated the same way.
  ASSERT_TRUE(record.ConfusedWith.has_value());
  EXPECT_EQ(record.ConfusedWith->Count(), 2);
  EXPECT_EQ((*record.ConfusedWith)[1], u"dug");
  ASSERT_TRUE(record.SeeAlso.has_value());
  ASSERT_EQ(record.SeeAlso->Count(), 3);
  // The word type stays in the text after the colon, while a usage label is taken out of it and
  // kept in the information stored at the same position: the third item reads "dogged:a" and its
  // archaic flag is found separately.
  EXPECT_EQ((*record.SeeAlso)[1], u"doggy:a");
  EXPECT_EQ(record.GetSeeAlsoInfo(1)->Kind, 2);
  EXPECT_EQ((*record.SeeAlso)[2], u"dogged:a");
  EXPECT_EQ(*record.GetSeeAlsoInfo(2), (TSeeAlsoInfo{0, ufArchaic}));
  EXPECT_EQ(record.GetTypeInfo(wtVerb).Note, u"as a verb");
  EXPECT_EQ(record.GetTypeInfo(wtVerb).Pronunciation, u"dôg");

  // A spelling whose record names another one as its keyword.
  TIndexRec& dogs = file.Entry(u"dogs");
  EXPECT_EQ(dogs.Form, ifOtherSpelling);
  EXPECT_EQ(dogs.Root->Keyword, u"dog");
  // The record has its own choice of senses: the first and third of "dog", without the informal
  // one between them.
  EXPECT_EQ(dogs.Root->SynsetOffsets, (TIntArray{dog[0].Offset, dog[2].Offset}));

  // Usage labels: given, or what the spelling carries in all its senses.
  TIndexRec& colour = file.Entry(u"colour");
  EXPECT_EQ(colour.Usage, ufBritain);
  EXPECT_EQ(colour.WordTypes, WordTypeBit(wtNoun));
  // With no synsets in the record there are no senses to derive a type or label from, so what the
  // entry shows must come from the source's own lines for it. The verb's label differs from the
  // noun's, which shows that labels are kept by word type.
  EXPECT_TRUE(colour.Root->SynsetOffsets.empty());
  EXPECT_EQ(colour.Root->GetUsageFlags(wtNoun), ufBritain);
  EXPECT_EQ(colour.Root->GetUsageFlags(wtVerb), ufUS);
  EXPECT_EQ(colour.Root->GetTypeInfo(wtVerb).Note, u"spelt the British way");
  EXPECT_EQ(file.Entry(u"doggie").Usage, ufUS);
  EXPECT_EQ(file.Entry(u"doggie").Root->GetUsageFlags(wtAdjective), ufUS);
  // Synonyms of one synset only have the same record, stored once.
  EXPECT_EQ(file.Entry(u"Canis familiaris").RecordPointer,
            file.Entry(u"domestic dog").RecordPointer);
  // Spellings that share a record also share its one keyword, so "Canis familiaris" leads to
  // "domestic dog" here.
  EXPECT_EQ(file.Entry(u"domestic dog").Root->Keyword, u"domestic dog");
  // Without this check the comparison above would also pass if all entries had the same pointer.
  EXPECT_NE(file.Entry(u"canine").RecordPointer, file.Entry(u"domestic dog").RecordPointer);

  const TWordMorpher& m = db.Morpher();
  // The line lists begin and end with a line break, so a search for a whole line also finds the
  // first and the last one. The sound groups do the same with doubled commas, a single comma
  // parting the words within a group.
  EXPECT_EQ(m.Text(TMorphText::IrregularNouns), "\nmouse,mice\n");
  EXPECT_EQ(m.Text(TMorphText::IrregularVerbs), "\ngo,went,gone,going,goes\n");
  EXPECT_EQ(m.Text(TMorphText::SpellingVariants), "\ncolor=colour\n");
  EXPECT_EQ(m.Text(TMorphText::SoundsLikeGroups), ",,dew,due,,their,there,,");
  EXPECT_EQ(m.Text(TMorphText::ComparativeStems), "");
}

TEST(DictionaryBuilder, EverySynsetLiesInTheSectionOfItsWordType) {
  // The synsets are given as verb, other, noun, which is not the order of the sections, so the
  // writer has to move them. The relation starts in one section and ends in another. The file name
  // passed to the parser serves its messages; the text itself is the second argument.
  TDictionarySource source = ParseTextSource("types.txt",
                                             "synset v run1: run: move fast\n"
                                             "synset x hi1: hi: a greeting\n"
                                             "synset n run2: run: a score in baseball\n"
                                             "relation hi1 seealso run1\n");
  TReadBack file(Written(source, u"builder_types.lx6"));
  const std::vector<TSynset> run = file.SensesOf(u"run");
  ASSERT_EQ(run.size(), 2u);
  // The verb is written first in the source; the noun section comes first in the file.
  EXPECT_EQ(run[0].WordType, wtVerb);
  EXPECT_EQ(run[1].WordType, wtNoun);
  // Senses keep the source's order even where the file order is the reverse, so a record's offsets
  // need not ascend.
  EXPECT_LT(run[1].Offset, run[0].Offset);
  EXPECT_GT(run[1].Offset, 0) << "no synset at offset 0, which the lookup takes for a noun";
  const std::vector<TSynset> hi = file.SensesOf(u"hi");
  ASSERT_EQ(hi.size(), 1u);
  EXPECT_EQ(hi[0].WordType, wtOther);
  // The checked access throws when the relation is missing, which fails the test instead of
  // reading past the end.
  EXPECT_EQ(hi[0].Relations.at(0).Target, uint32_t(run[0].Offset));
  const auto& ends = file.Db().Trailer.SectionEnd;
  // An empty section ends where the one before it ends, so equal neighbours are allowed and a
  // smaller value is not.
  EXPECT_TRUE(std::is_sorted(ends.begin(), ends.end()));
  // As the ends never decrease, equal values at these two types force the ends between them to be
  // equal too.
  EXPECT_EQ(ends[wtVerb], ends[wtPhrase]) << "the empty sections between";
}

// A word number that names the only word of its synset is stored as the whole synset, which
// every reader takes the same way and which codes shorter; other word numbers stay.
TEST(DictionaryBuilder, TheOnlyWordOfASynsetIsStoredAsTheSynset) {
  // Here pup1 and puppyish1 have one word each and whelp1 has two. A number pointing into the
  // first two becomes 0, the whole synset, while those of whelp1 stay: whelp1.2 to puppyish1.1 is
  // stored as 2 and 0, and the relation back as 0 and 2.
  TDictionarySource source = ParseTextSource("words.txt",
                                             "synset n pup1: pup: a young dog\n"
                                             "synset n whelp1: whelp; puppy: a young dog or wolf\n"
                                             "synset a puppyish1: puppyish: like a pup\n"
                                             "relation pup1.1 derived puppyish1.1\n"
                                             "relation whelp1.2 derived puppyish1.1\n"
                                             "relation whelp1.1 derived pup1.1\n"
                                             "relation puppyish1.1 derived whelp1.2\n");
  TReadBack file(Written(source, u"builder_word_numbers.lx6"));
  using TNumbers = std::vector<std::pair<int, int>>;
  struct TCase {
    std::u16string word;
    TNumbers numbers;  // source and target word number of each relation
  } cases[] = {{u"pup", {{0, 0}}}, {u"whelp", {{2, 0}, {1, 0}}}, {u"puppyish", {{0, 2}}}};
  for (const TCase& c : cases) {
    const std::vector<TSynset> senses = file.SensesOf(c.word);
    ASSERT_EQ(senses.size(), 1u);
    TNumbers numbers;
    for (const TSynsetRelation& r : senses[0].Relations)
      numbers.emplace_back(r.SourceWordNo, r.TargetWordNo);
    EXPECT_EQ(numbers, c.numbers) << Utf16ToUtf8(c.word);
  }
}

TEST(DictionaryBuilder, MalformedSourceLinesAreRefusedWithFileAndLine) {
  // The message is only a part of the expected text, so most cases leave out the file name and a
  // few check it.
  struct TCase {
    const char* Text;
    const char* Message;
  };
  const TCase cases[] = {
      {"synonym n dog1: dog: a dog\n", "src.txt, line 1: unknown line \"synonym\""},
      {"synset q dog1: dog: a dog\n", "src.txt, line 1: unknown word type \"q\""},
      {"synset n dog1 dog a dog\n", "line 1: expected \":\" after the synset's name"},
      {"synset n dog1: dog a dog\n", "line 1: expected \":\" after the synset's words"},
      {"synset n dog1: dog;;hound: a dog\n", "line 1: empty word"},
      {"synset n dog1: dog^Q: a dog\n", "line 1: unknown usage letter \"Q\""},
      {"synset n dog1: dog: {pets a dog\n", "line 1: a label needs its \"}\""},
      {"\nsynset n dog1: dog: a dog\nsynset n dog1: hound: a dog\n",
       "line 3: the synset name \"dog1\" is used already on line 2"},
      {"synset n dog1: dog: a dog\nrelation dog1 kinds dog1\n",
       "line 2: unknown relation type \"kinds\""},
      {"synset n dog1: dog: a dog\nrelation dog1.2 types dog1\n",
       "line 2: synset \"dog1\" has no word 2"},
      {"synset n dog1: dog: a dog\nrelation dog1 types cat1\n# end\n",
       "line 2: no synset \"cat1\""},
      {"synset n dog1: dog: a dog\nrelation dog1 types dog1.28\n",
       "line 2: the word number \"28\" is not a number from 1 to 27"},
      {"  senses dog1\n", "line 1: an indented line belongs under a \"word\" line"},
      {"word dog\n  senses cat1\n", "line 2: no synset \"cat1\""},
      {"word dog\n  colour brown\n", "line 2: unknown entry field \"colour\""},
      {"word dog\n  derived doggy\n", "line 2: a see-also line is word:types[^usage]"},
      {"word dog\n  derived doggy:q\n", "line 2: unknown word type \"q\""},
      {"word dog\n  pronunciation \xCA\x83\n",
       "line 2: the pronunciation cannot be written in code page 1252"},
      {"word dog\n  clips 10 x\n", "line 2: the sound-clip reference \"x\" is not a number"},
      {"morph plurals: mouse,mice\n", "line 1: a morphology line is: morph NAME: line"},
      {"set entries-per-block 0\n", "line 1: the block size \"0\" is not a number from 1"},
      {"synset n dog1: dog: a dog\n\xFF\n", "src.txt, line 2: the text is not valid UTF-8"},
  };
  for (const TCase& c : cases) {
    try {
      ParseTextSource("src.txt", c.Text);
      // Reached only when the parser did not throw. The failure is recorded and the loop goes on,
      // so one run reports all the texts wrongly accepted.
      ADD_FAILURE() << "accepted: " << c.Text;
    } catch (const ESourceError& e) {
      EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos)
          << "for: " << c.Text << "got: " << e.what();
    }
  }
}

TEST(DictionaryBuilder, ASourceTheFormatCannotHoldLeavesTheOldFile) {
  const std::u16string path = TempPath(u"builder_refused.lx6");
  // A good file has to be in place first, so that there is something the refused saves could
  // damage.
  BuildTextDictionary(kBasic, path);
  // The lambda closes its stream on return, so the file is not held open while the saves below try
  // to replace it.
  const std::vector<uint8_t> before = [&] {
    TFileStream in(path, TFileStream::Mode::Read);
    std::vector<uint8_t> b(size_t(in.Size()));
    in.ReadExact(b.data(), b.size());
    return b;
  }();
  // A note is at most 255 bytes long.
  const std::string source = "word dog\n  note " + std::string(300, 'x') + "\n";
  try {
    SaveDictionary(path, ParseTextSource("long.txt", source));
    ADD_FAILURE() << "a 300-byte note was written";
  } catch (const ELexorinError& e) {
    // The limit is met while writing, when the source line is no longer at hand, so the message
    // names the entry instead.
    EXPECT_EQ(std::string(e.what()), "Entry \"dog\": String too long for the database file");
  }
  // A relation list holds at most 1250 relations.
  std::string hub = "synset n hub1: hub: a centre\nsynset n spoke1: spoke: a rod\n";
  // The same relation is repeated and still counts each time: 1300 copies pass the limit of 1250
  // and are not merged into one.
  for (int i = 0; i < 1300; ++i) hub += "relation hub1 parts spoke1\n";
  try {
    SaveDictionary(path, ParseTextSource("hub.txt", hub));
    ADD_FAILURE() << "1300 relations were written";
  } catch (const ELexorinError& e) {
    // Only the naming of the synset is compared, by type, first word and number; the reason after
    // it is left open.
    EXPECT_TRUE(std::string(e.what()).starts_with("Noun synset \"hub\" (number 1): ")) << e.what();
  }
  // Read once after both refusals, so neither save may have changed a byte of the first file.
  TFileStream in(path, TFileStream::Mode::Read);
  std::vector<uint8_t> after(size_t(in.Size()));
  in.ReadExact(after.data(), after.size());
  EXPECT_EQ(after, before);
  EXPECT_FALSE(FileExists(path + u".tmp"));
}

}  // namespace
}  // namespace lx::wordnet
