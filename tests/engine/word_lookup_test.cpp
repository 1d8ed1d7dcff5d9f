/*
 * Runs lookups against small dictionaries that fixture::Write puts in temporary files, from the
 * raw index search up to the finished result. Find calls FindWord directly and records what it
 * delivers, while the LookupWord tests read the TWordLookup that the database owns and refills.
 * Words refer to synsets by index, so the two tables near the top determine most expected values.
 * Later tests cover sound clips, bad offsets, page caching, the synset events and locale order.
 * Several tests also expect the open count to be back at zero, after errors too.
 */
#include "engine/word_lookup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "common/errors.h"
#include "common/stream.h"
#include "engine/database.h"
#include "engine/index_lookup.h"
#include "engine/locale_compare.h"
#include "engine/synset.h"
#include "tests/engine/fixture_db.h"
#include "tests/test_support.h"

namespace lx {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using TStrings = std::vector<std::u16string>;

constexpr TWordTypes kNoun = WordTypeBit(wtNoun);
constexpr TWordTypes kVerb = WordTypeBit(wtVerb);
constexpr TWordTypes kAdjective = WordTypeBit(wtAdjective);

// Synsets by index, as the words below refer to them.
std::vector<fixture::TSynsetData> Synsets() {
  // Besides the words below, some tests index SynsetOffsets or this list by the same positions, so
  // a new synset belongs at the end.
  return {
      {wtNoun, u"walk;walkway:a path set aside for walking"},  // 0
      {wtNoun, u"walk;stroll^i:the act of walking"},
      {wtVerb, u"walk;stroll:use one's feet to advance"},
      {wtNoun, u"dog;domestic dog:a domesticated canid"},
      {wtOther, u"it's:{contraction}it is"},
      {wtOther, u"it's:{phrase}as said of the weather"},  // 5
      {wtOther, u"it's:{contraction}it has"},
      {wtNoun, u"it:the thing mentioned"},
      {wtNoun, u"polish;gloss:a shine"},
      {wtVerb, u"polish;smooth:make shiny"},
      {wtNoun, u"Polish:the language of Poland"},  // 10
      {wtAdjective, u"Polish:of Poland"},
      {wtNoun, u"gray;grey:a neutral colour"},
      {wtNoun, u"puppy:a young dog"},
  };
}

// types is what the index entry claims, apart from the types of the synsets in senses; the search
// for base forms goes by the entry. A keyword names the main spelling, as grey does with gray.
fixture::TWord Word(std::u16string word, TWordTypes types, std::vector<int> senses,
                    std::u16string keyword = {}) {
  fixture::TWord w(std::move(word), types, 0, std::move(keyword));
  w.Senses = std::move(senses);
  return w;
}

// polish and Polish share the key POLISH but differ in their types and senses, which lets the
// tests tell the exact spelling from another of the same key. grey and gray list the same sense.
std::vector<fixture::TWord> Words() {
  return {Word(u"walk", kNoun | kVerb, {0, 1, 2}), Word(u"dog", kNoun, {3}),
          Word(u"it's", WordTypeBit(wtOther), {4, 5, 6}), Word(u"it", kNoun, {7}),
          Word(u"polish", kNoun | kVerb, {8, 9}), Word(u"Polish", kNoun | kAdjective, {10, 11}),
          Word(u"grey", kNoun, {12}, u"gray"), Word(u"gray", kNoun, {12}),
          // Its record lists the sense twice and a sense without the word.
          Word(u"puppy", kNoun, {13, 13, 3})};
}

// Three entries to a block spread the nine words over several index blocks, so searches are not
// confined to one.
fixture::TFile WriteDictionary(const std::u16string& name,
                               std::vector<fixture::TWord> words = Words()) {
  fixture::TOptions options;
  options.EntriesPerBlock = 3;
  options.Synsets = Synsets();
  return fixture::Write(TempPath(name), words, options);
}

// The result belongs to db, so a reference taken from result() shows each later lookup too and is
// valid only while this object lives.
struct TOpened {
  explicit TOpened(const fixture::TFile& file) { db.SetFileName(file.Path); }
  TLXDatabase db;
  TWordLookup& result() { return db.WordLookup(); }
};

// Goes through all senses of the result, including those a filter hides.
TStrings KeyWords(const TWordLookup& result) {
  TStrings r;
  for (const auto& item : result.Senses()) r.push_back(item.Object->KeyWord);
  return r;
}

TStrings Glosses(const TWordLookup::TShownSenseList& list) {
  TStrings r;
  for (const auto& item : list) r.push_back(item.String);
  return r;
}

template <class TObject>
TStrings Strings(const TStringList<TObject>& list) {
  TStrings r;
  for (const auto& item : list) r.push_back(item.String);
  return r;
}

// A copy of what FindWord hands to its callback, so that deliveries can be compared once the
// search is over. ElementsAre relies on the defaulted comparison. hasRecord tells whether the
// entry came with its record.
struct TDelivery {
  std::u16string word, foundKey;
  TWordTypes types;
  int form;
  bool hasRecord;
  bool operator==(const TDelivery&) const = default;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// TDelivery. Without it a failed match would print the raw bytes of the object.
void PrintTo(const TDelivery& d, std::ostream* os) {
  *os << Utf16ToUtf8(d.word) << "/" << Utf16ToUtf8(d.foundKey) << " types " << d.types << " form "
      << d.form << (d.hasRecord ? " record" : "");
}

// The scope comes first because FindWord reads through its stream, and it ends on return, after
// the last delivery. morph turns on the search for base forms; records asks for the entries'
// records as well.
std::vector<TDelivery> Find(TLXDatabase& db, std::u16string_view word, bool morph, bool records) {
  std::vector<TDelivery> found;
  TDatabaseOpenScope open(db);
  db.LoadIndex();
  db.IndexLookup()->FindWord(
      open.Stream(), word,
      [&](TIndexRec& e, TWordTypes types) {
        found.push_back({e.Word, e.FoundKey, types, e.Form, bool(e.Root)});
      },
      morph, records);
  return found;
}

TEST(FindWord, TheExactSpellingFirstThenItsKeyThenOneEntryPerBaseForm) {
  const auto file = WriteDictionary(u"find_word.lx6");
  TOpened o(file);
  // Neither entry is a base form, so both come with all types and form 0, even with morph on. The
  // found key is the word as typed, not the spelling of the entry.
  EXPECT_THAT(Find(o.db, u"Polish", true, false),
              ElementsAre(TDelivery{u"Polish", u"Polish", AllWordTypes, 0, false},
                          TDelivery{u"polish", u"Polish", AllWordTypes, 0, false}));
  EXPECT_THAT(Find(o.db, u"polish", false, true),
              ElementsAre(TDelivery{u"polish", u"polish", AllWordTypes, 0, true},
                          TDelivery{u"Polish", u"polish", AllWordTypes, 0, true}));
  // The index object still holds the word and key of the last search after the scope has ended.
  EXPECT_EQ(o.db.IndexLookup()->Word, u"polish");
  EXPECT_EQ(o.db.IndexLookup()->SearchKey, u"POLISH");

  // The noun pass and the verb pass each deliver walk, with the form walks is of it.
  std::vector<std::pair<std::u16string, TWordTypes>> tried;
  o.db.IndexLookup()->OnBeforeFind = [&](std::u16string_view w, TWordTypes t, TInflectionForm) {
    tried.emplace_back(w, t);
  };
  EXPECT_THAT(Find(o.db, u"walks", true, true),
              ElementsAre(TDelivery{u"walk", u"walk", kNoun, ifPlural, true},
                          TDelivery{u"walk", u"walk", kVerb, ifThirdPerson, true}));
  ASSERT_FALSE(tried.empty());
  // The word as typed is tried before any base form, and with all types.
  EXPECT_EQ(tried[0], std::make_pair(std::u16string(u"walks"), AllWordTypes));
  // The handler adds to a local vector, so it is taken off before the remaining finds.
  o.db.IndexLookup()->OnBeforeFind = nullptr;

  // A base form must have an entry of its pass's type: dog is no verb.
  EXPECT_THAT(Find(o.db, u"dogged", true, false), ElementsAre());
  EXPECT_THAT(Find(o.db, u"dogs", false, false), ElementsAre());
  // An entry whose record names the main spelling is of the other-spelling form.
  EXPECT_THAT(Find(o.db, u"greys", true, true),
              ElementsAre(TDelivery{u"grey", u"grey", kNoun, ifOtherSpelling, true}));
  EXPECT_THAT(Find(o.db, u"", true, true), ElementsAre());
}

TEST(FindWord, ACapitalTypedBringsTheBaseInEveryCase) {
  std::vector<fixture::TWord> words = Words();
  words.push_back(Word(u"oasis", kNoun, {}));
  // Taking es off oases gives oas, whose key matches this entry, so the irregular plural below has
  // to win over that guess.
  words.push_back(Word(u"OAS", kNoun, {}));
  // european is only an adjective and European only a noun. A plural needs a noun, so europeans
  // can come only from the capitalised entry.
  words.push_back(Word(u"european", kAdjective, {}));
  words.push_back(Word(u"European", kNoun, {}));
  fixture::TOptions options;
  options.EntriesPerBlock = 3;
  options.Synsets = Synsets();
  // The line gives the base first and then its irregular plural.
  options.MorphTexts[int(TMorphText::IrregularNouns)] = "\noasis,oases\n";
  const auto file = fixture::Write(TempPath(u"find_capital.lx6"), words, options);
  TOpened o(file);
  // Typed with a capital: the noun Polish too, first, as it was typed.
  EXPECT_THAT(Find(o.db, u"Polishes", true, false),
              ElementsAre(TDelivery{u"Polish", u"polish", kNoun, ifPlural, false},
                          TDelivery{u"polish", u"polish", kNoun, ifPlural, false},
                          TDelivery{u"polish", u"polish", kVerb, ifThirdPerson, false}));
  // In lower case the noun Polish is left out although it shares the key, because polish has a
  // noun entry of its own. In the capitalised search above, Polish appears once, as it has no verb
  // type.
  EXPECT_THAT(Find(o.db, u"polishes", true, false),
              ElementsAre(TDelivery{u"polish", u"polish", kNoun, ifPlural, false},
                          TDelivery{u"polish", u"polish", kVerb, ifThirdPerson, false}));
  // A base with no entry of its own spelling brings another of its key ...
  EXPECT_THAT(Find(o.db, u"europeans", true, false),
              ElementsAre(TDelivery{u"European", u"european", kNoun, ifPlural, false}));
  // ... unless a base before it found one: "oas" is a mere guess beside "oasis".
  EXPECT_THAT(Find(o.db, u"oases", true, false),
              ElementsAre(TDelivery{u"oasis", u"oasis", kNoun, ifPlural, false}));
}

TEST(LookupWord, BaseFormsInflectTheirSensesToTheLookedUpForm) {
  const auto file = WriteDictionary(u"lookup_walks.lx6");
  TOpened o(file);
  o.db.LookupWord(u"walks");
  EXPECT_EQ(o.db.OpenCount(), 0);
  EXPECT_EQ(o.db.WordSearched, u"walks");
  const TWordLookup& r = o.result();
  ASSERT_EQ(r.Senses().Count(), 3);
  const struct {
    TWordType type;
    int form;
    TStrings words;
  } expected[] = {{wtNoun, ifPlural, {u"walkways"}},
                  {wtNoun, ifPlural, {u"strolls"}},
                  {wtVerb, ifThirdPerson, {u"strolls"}}};
  // The keyword stays in its base form and is missing from Words. The other words take the form
  // that was looked up, so walkway becomes walkways and stroll becomes strolls.
  for (int i = 0; i < 3; ++i) {
    const TSynset& s = r.GetSense(i);
    EXPECT_EQ(s.KeyWord, u"walk");
    EXPECT_EQ(s.WordType, expected[i].type) << i;
    EXPECT_EQ(s.Form, expected[i].form) << i;
    EXPECT_EQ(Strings(s.Words), expected[i].words) << i;
  }
  // The flag that ^i sets on stroll in synset 1 survives the inflection.
  EXPECT_EQ(r.GetSense(1).Words.Objects(0), ufInformal);
  EXPECT_EQ(r.ShownSenses().Count(), 3);
  // The list is sorted, and strolls appears once though two senses hold it.
  EXPECT_EQ(Strings(r.Synonyms()), (TStrings{u"strolls", u"walkways"}));
  EXPECT_EQ(r.TypeSet(), kNoun | kVerb);
  // One found word, holding its record beside the cached index entry.
  ASSERT_EQ(r.FoundWords().Count(), 1);
  EXPECT_EQ(r.FoundWords()[0], u"walk");
  EXPECT_EQ(o.result().GetWordRecord(0).RefCount(), 2);

  // Without inflection the words stay as stored; the change looks the word up again.
  o.db.SetInflectResults(false);
  ASSERT_EQ(r.Senses().Count(), 3);
  EXPECT_EQ(Strings(r.GetSense(0).Words), TStrings{u"walkway"});
  EXPECT_EQ(r.GetSense(2).Form, 0);
  // With NoRelookup set, changing the option leaves the present result alone, so walkway stays
  // uninflected although inflection is on again.
  o.db.NoRelookup = true;
  o.db.SetInflectResults(true);
  EXPECT_EQ(Strings(r.GetSense(0).Words), TStrings{u"walkway"});

  // Another spelling's senses keep their words and take the main spelling as keyword.
  o.db.LookupWord(u"greys");
  ASSERT_EQ(r.Senses().Count(), 1);
  EXPECT_EQ(r.GetSense(0).KeyWord, u"gray");
  // The other-spelling form that FindWord delivers does not reach the sense: Form is 0, and grey
  // is not turned into greys.
  EXPECT_EQ(r.GetSense(0).Form, 0);
  EXPECT_EQ(Strings(r.GetSense(0).Words), TStrings{u"grey"});
  EXPECT_EQ(Strings(r.FoundWords()), TStrings{u"gray"});

  // Clearing gives the records back and leaves the result empty.
  TWordRootRef record(&o.result().GetWordRecord(0));
  // record holds a reference of its own, which keeps the object alive through Clear so that its
  // count can still be read. The drop by one is the reference that the result held.
  const int held = record->RefCount();
  o.result().Clear();
  EXPECT_EQ(record->RefCount(), held - 1);
  EXPECT_EQ(r.Senses().Count(), 0);
  // A cleared result reports all types, whereas a lookup that finds nothing leaves 0, so the two
  // empty states can be told apart.
  EXPECT_EQ(r.TypeSet(), AllWordTypes);
  EXPECT_EQ(r.RelationMask(), 0);
}

TEST(LookupWord, Possessives) {
  const auto file = WriteDictionary(u"lookup_possessive.lx6");
  const struct {
    std::u16string word, searched;
    TStrings keyWords;
  } cases[] = {
      {u"dog's", u"dog", {u"dog"}},                     // not found whole: dog, with base forms
      {u"dog`S", u"dog", {u"dog"}},                     // a grave accent and a capital S too
      {u"dogs's", u"dogs", {u"dog"}},                   // the rest still finds its base forms
      {u"it's", u"it's", {u"it's", u"it's", u"it's"}},  // found whole
      {u"'s", u"'s", {}},                               // two characters are never shortened
      {u"cat's", u"cat", {}},
  };
  for (const auto& c : cases) {
    // Each case gets its own database, so no result carries over from the case before.
    TOpened o(file);
    o.db.LookupWord(c.word);
    // The text as typed is kept apart from the word that was searched in the end.
    EXPECT_EQ(o.db.LastLookupWord, c.word);
    EXPECT_EQ(o.db.WordSearched, c.searched) << Utf16ToUtf8(c.word);
    EXPECT_EQ(KeyWords(o.result()), c.keyWords) << Utf16ToUtf8(c.word);
  }
}

TEST(LookupWord, TheQueriedSpellingComesFirstAndOtherSensesAreGroupedByLabel) {
  const auto file = WriteDictionary(u"lookup_order.lx6");
  TOpened o(file);
  o.db.LookupWord(u"polish");
  // Both spellings of the key POLISH contribute their two senses, led by the spelling asked for.
  EXPECT_EQ(KeyWords(o.result()), (TStrings{u"polish", u"polish", u"Polish", u"Polish"}));
  EXPECT_EQ(Strings(o.result().FoundWords()), (TStrings{u"polish", u"Polish"}));
  o.db.LookupWord(u"Polish");
  EXPECT_EQ(KeyWords(o.result()), (TStrings{u"Polish", u"Polish", u"polish", u"polish"}));
  EXPECT_EQ(o.result().TypeSet(), kNoun | kVerb | kAdjective);
  // Glosses are the item strings, and the shown senses follow the final order.
  EXPECT_EQ(Glosses(o.result().ShownSenses()),
            (TStrings{u"the language of Poland", u"of Poland", u"a shine", u"make shiny"}));

  // The record lists a contraction, a phrase and another contraction. The second contraction moves
  // up beside the first, and the order within a label stays as stored.
  o.db.LookupWord(u"it's");
  EXPECT_EQ(Glosses(o.result().ShownSenses()),
            (TStrings{u"it is", u"it has", u"as said of the weather"}));

  // A sense listed twice, and one that lacks the word, are dropped.
  o.db.LookupWord(u"puppy");
  EXPECT_EQ(Strings(o.result().Senses()), TStrings{u"a young dog"});

  o.db.LookupWord(u"nothing");
  EXPECT_EQ(o.result().Senses().Count(), 0);
  EXPECT_EQ(o.result().TypeSet(), 0);
  EXPECT_EQ(o.result().FoundWords().Count(), 0);
}

TEST(WordLookup, FilterAndSelection) {
  const auto file = WriteDictionary(u"lookup_select.lx6");
  TOpened o(file);
  TWordLookup& r = o.result();
  // Nothing is shown: selecting does nothing, whatever the number.
  EXPECT_NO_THROW(r.SelectSense(5));
  // -1 means that no single sense is selected.
  EXPECT_EQ(r.SelectedSense(), -1);

  o.db.LookupWord(u"walk");
  ASSERT_EQ(r.Senses().Count(), 3);
  r.SetTypeMask(kNoun);
  EXPECT_EQ(r.ShownSenses().Count(), 2);
  // The type set and the synonyms come from the shown senses, so the verb no longer counts here.
  EXPECT_EQ(r.TypeSet(), kNoun);
  EXPECT_EQ(Strings(r.Synonyms()), (TStrings{u"stroll", u"walkway"}));

  // The number indexes Senses(), not ShownSenses(). Sense 2 is the verb that the noun mask hides,
  // and its one other word, stroll, becomes the whole synonym list.
  r.SelectSense(2);  // a sense need not be shown to be selected
  EXPECT_EQ(r.SelectedSense(), 2);
  EXPECT_EQ(Strings(r.Synonyms()), TStrings{u"stroll"});
  // With three senses, 0 to 2 are valid and -1 goes back to all shown senses, so 3 and -2 are the
  // nearest bad numbers on either side. A refused number leaves the earlier selection in place.
  for (int bad : {3, 100, -2}) {
    try {
      r.SelectSense(bad);
      ADD_FAILURE() << bad;
    } catch (const ELXError& e) {
      EXPECT_STREQ(e.what(), "Invalid sense number");
    }
    EXPECT_EQ(r.SelectedSense(), 2);
  }
  // All shown senses again: the noun filter stays.
  r.SelectSense(-1);
  EXPECT_EQ(r.SelectedSense(), -1);
  EXPECT_EQ(r.ShownSenses().Count(), 2);
  EXPECT_EQ(Strings(r.Synonyms()), (TStrings{u"stroll", u"walkway"}));

  o.db.LookupWord(u"polish");
  // The word is compared with its case, which leaves out both senses of polish. AllWordTypes sets
  // no limit on the type, so the adjective is shown beside the noun.
  r.Filter(u"Polish", AllWordTypes);
  EXPECT_EQ(Glosses(r.ShownSenses()), (TStrings{u"the language of Poland", u"of Poland"}));
  EXPECT_EQ(r.TypeSet(), kNoun | kAdjective);
}

// walked is found because walk is also a verb, while dogged is not, as dog has only a noun entry
// and the ending asks for a verb. DOG is found through its search key. The empty word does not
// exist.
TEST(WordExists, TheWordOrABaseFormOfItsType) {
  const auto file = WriteDictionary(u"word_exists.lx6");
  TOpened o(file);
  const struct {
    std::u16string word;
    bool exists;
  } cases[] = {{u"walk", true}, {u"walks", true}, {u"walked", true},
               {u"dogs", true}, {u"DOG", true},   {u"dogged", false},
               {u"cat", false}, {u"", false},     {u"polishes", true}};
  for (const auto& c : cases) EXPECT_EQ(o.db.WordExists(c.word), c.exists) << Utf16ToUtf8(c.word);
  EXPECT_EQ(o.db.OpenCount(), 0);
}

// Clips below UKSoundSplit form one group and those from it upward another. Varieties 2 and 3
// choose the low group, 1, 5 and 7 the high one, and 0 and 9 return all clips. If the chosen group
// is empty, the first clip stands in: {10, 20} with variety 1 gives {10}. The split itself counts
// as high, so {10, 4000, 20, 4500} with variety 5 gives {4000, 4500}.
TEST(SoundClips, ChosenByVariety) {
  TLXDatabase db;
  db.Trailer.UKSoundSplit = 4000;
  const struct {
    TIntArray clips;
    int variety;
    TIntArray chosen;
  } cases[] = {
      {{10, 5000}, 2, {10}},
      {{10, 5000}, 3, {10}},
      {{10, 5000}, 1, {5000}},
      {{10, 5000}, 7, {5000}},
      {{10, 5000}, 0, {10, 5000}},
      {{10, 5000}, 9, {10, 5000}},
      {{10, 20}, 1, {10}},
      {{5000, 6000}, 2, {5000}},
      {{5000}, 2, {5000}},
      {{}, 1, {}},
      {{10, 4000, 20, 4500}, 5, {4000, 4500}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(db.SelectSoundClips(c.clips, c.variety), c.chosen) << c.variety;
}

TEST(LookupWord, BadSynsetPointersFailCleanlyAndTheObjectStaysUsable) {
  auto words = Words();
  // A good sense, then one beyond the synset sections.
  const auto probe = WriteDictionary(u"lookup_bad_probe.lx6");
  // dog is named as the main spelling so that the first sense, which has dog but not broken among
  // its words, is kept. The second offset then fails with one sense already in the result.
  words.emplace_back(
      u"broken", kNoun, 0, u"dog",
      std::vector<int32_t>{probe.SynsetOffsets[3], probe.Trailer.SectionEnd[12] + 10});
  const auto file = WriteDictionary(u"lookup_bad.lx6", words);
  // The offsets come from a file without the word broken, so adding it must not have moved the
  // synsets.
  ASSERT_EQ(file.SynsetOffsets, probe.SynsetOffsets);

  TOpened o(file);
  try {
    o.db.LookupWord(u"broken");
    ADD_FAILURE() << "no error";
  } catch (const ELXError& e) {
    EXPECT_STREQ(e.what(), "Invalid database pointer");
  }
  EXPECT_EQ(o.db.OpenCount(), 0);
  EXPECT_EQ(o.result().Senses().Count(), 1);  // the senses added before stay
  o.db.LookupWord(u"dog");
  EXPECT_EQ(o.result().Senses().Count(), 1);

  // Offsets beyond 24 bits, before the file, or beyond its end.
  for (int32_t offset : {-1, 0x1000000, 0x7FFFFFFF, file.Trailer.SectionEnd[12]}) {
    EXPECT_THROW(o.db.ReadSynset(offset), ELXError) << offset;
    EXPECT_EQ(o.db.OpenCount(), 0);
  }
  // A filter that accepts everything must not turn a failed read into a result. The first offset
  // fits in 24 bits, so the extent of the file has to rule it out; the second is the first value
  // that does not fit.
  o.db.OnSynsetFilter = [](std::unique_ptr<TSynset>&) { return true; };
  EXPECT_THROW(o.db.ReadSynset(0xFFFFF0), ELXError);
  EXPECT_THROW(o.db.ReadSynset(0x1000000), ELXError);
}

TEST(LookupWord, PagesReadServeLaterLookupsUntilTheFileIsWrittenOrRenamed) {
  const auto file = WriteDictionary(u"lookup_pages.lx6");
  TOpened o(file);
  const TPageCache& pages = o.db.PageCache();
  o.db.LookupWord(u"walk");
  // Taken after the first lookup; the same count after the second shows that no page had to be
  // fetched again.
  const uint64_t misses = pages.Misses();
  EXPECT_GT(misses, 0u);
  o.db.LookupWord(u"walk");
  EXPECT_EQ(pages.Misses(), misses);
  EXPECT_EQ(KeyWords(o.result()), (TStrings{u"walk", u"walk", u"walk"}));

  // Whatever a write open changed is read again.
  { TDatabaseOpenScope write(o.db, true); }
  // The scope above writes nothing; opening for writing is enough to make the pages stale.
  o.db.LookupWord(u"walk");
  EXPECT_GT(pages.Misses(), misses);
  const uint64_t afterWrite = pages.Misses();
  // Setting the same path again drops the pages as well, though the file has not changed.
  o.db.SetFileName(file.Path);
  o.db.LookupWord(u"walk");
  EXPECT_GT(pages.Misses(), afterWrite);
  EXPECT_EQ(o.result().Senses().Count(), 3);
}

TEST(LookupWord, AFileReplacedByOneOfTheSameSizeIsReadAgain) {
  namespace fs = std::filesystem;
  const auto file = WriteDictionary(u"lookup_replaced.lx6");
  TOpened o(file);
  o.db.LookupWord(u"dog");
  ASSERT_EQ(o.result().Senses().Count(), 1);
  EXPECT_EQ(o.result().Senses().Objects(0)->Gloss, u"a domesticated canid");
  const fs::path path(Utf16ToUtf8(file.Path));
  const auto written = fs::last_write_time(path);

  // Another program puts a file of the same size and layout in its place; its time is set
  // apart, as the file system's clock may not have moved on yet.
  std::vector<fixture::TSynsetData> synsets = Synsets();
  // canid and hound are equally long, so the file's size cannot give the change away and the later
  // file time has to.
  synsets[3].Text = u"dog;domestic dog:a domesticated hound";
  fixture::TOptions options;
  options.EntriesPerBlock = 3;
  options.Synsets = synsets;
  const auto other = fixture::Write(file.Path, Words(), options);
  // These two checks guard the premise of the test: same size, different content.
  ASSERT_EQ(other.Bytes.size(), file.Bytes.size());
  ASSERT_NE(other.Bytes, file.Bytes);
  fs::last_write_time(path, written + std::chrono::seconds(2));

  o.db.LookupWord(u"dog");
  ASSERT_EQ(o.result().Senses().Count(), 1);
  EXPECT_EQ(o.result().Senses().Objects(0)->Gloss, u"a domesticated hound");
}

TEST(ReadSynset, EventsReplaceOrDropTheRead) {
  const auto file = WriteDictionary(u"read_synset.lx6");
  TOpened o(file);
  o.db.LoadIndex();
  const int32_t verb = file.SynsetOffsets[2];
  auto s = o.db.ReadSynset(verb);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->Offset, verb);
  EXPECT_EQ(s->WordType, wtVerb);
  EXPECT_EQ(s->Gloss, u"use one's feet to advance");

  std::vector<int32_t> asked;
  // The handler runs before the file is read. Returning false gives a null result, a synset it
  // fills in is returned as it is, and true with the pointer left empty lets the read go ahead.
  // Offsets 1 and 2 therefore need not be real positions.
  o.db.OnReadSynset = [&](int32_t offset, std::unique_ptr<TSynset>& synset) {
    asked.push_back(offset);
    if (offset == 1) return false;  // refused
    if (offset == 2) {              // served
      synset = std::make_unique<TSynset>();
      synset->Gloss = u"served";
    }
    return true;
  };
  EXPECT_FALSE(o.db.ReadSynset(1));
  EXPECT_EQ(o.db.ReadSynset(2)->Gloss, u"served");
  EXPECT_EQ(o.db.ReadSynset(verb)->Gloss, u"use one's feet to advance");
  EXPECT_EQ(asked, (std::vector<int32_t>{1, 2, verb}));

  // The filter sees the synset once it has been read, and returning false drops it, so ReadSynset
  // gives null for the verb.
  o.db.OnSynsetFilter = [](std::unique_ptr<TSynset>& synset) { return synset->WordType == wtNoun; };
  EXPECT_FALSE(o.db.ReadSynset(verb));
  // OnReadSynset is still set and lets these offsets through. The filter then drops the verb from
  // the three senses of walk and leaves the two nouns.
  o.db.LookupWord(u"walk");
  EXPECT_EQ(o.result().Senses().Count(), 2);
}

TEST(LocaleCompare, DictionaryOrderIgnoringCase) {
  // In order; equal neighbours differ only in letter case.
  const TStrings ordered = {u"cafe", u"café",   u"Café",      u"cafes",   u"co-op",
                            u"coop", u"cooper", u"ice cream", u"iceberg", u"z"};
  // Neighbours are compared both ways round, and the second result must be the exact negative of
  // the first. Pair 1, café and Café, is the equal one. An accent alone does count, as cafe comes
  // before café.
  for (size_t i = 0; i + 1 < ordered.size(); ++i) {
    const int r = CompareTextLocale(ordered[i], ordered[i + 1]);
    if (i == 1)
      EXPECT_EQ(r, 0);
    else
      EXPECT_LT(r, 0) << Utf16ToUtf8(ordered[i]) << " / " << Utf16ToUtf8(ordered[i + 1]);
    EXPECT_EQ(CompareTextLocale(ordered[i + 1], ordered[i]), -r);
  }
  // The space counts too, which is also why ice cream comes before iceberg: without it, the b of
  // iceberg would sort ahead of the c.
  EXPECT_NE(CompareTextLocale(u"ice cream", u"icecream"), 0);

  // The list keeps itself in this order and drops a word equal to one it already holds, so of
  // Walk, walk and WALK the first one added stays.
  TWordLookup::TWordList words = TWordLookup::MakeWordList();
  for (const char16_t* w : {u"Walk", u"walk", u"stroll", u"WALK"}) words.Add(w);
  EXPECT_THAT(Strings(words), ElementsAre(u"stroll", u"Walk"));
}

}  // namespace
}  // namespace lx
