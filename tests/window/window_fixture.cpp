/*
 * Builds the small dictionary that the lookup window's tests read, as plain data handed to the
 * fixture writer. Synsets hold the definitions and relations, and words point into them by index
 * through the enum in the header, so the two lists must agree. The synsets travel inside the
 * options, while the words are passed beside them. Some words also carry a callback that fills in
 * their root record with sounds, pronunciation or related words.
 */
#include "tests/window/window_fixture.h"

#include "engine/word_record.h"
#include "tests/test_support.h"

namespace lx::test {

namespace {

using fixture::TRelation;

constexpr TWordTypes kNoun = WordTypeBit(wtNoun);
constexpr TWordTypes kVerb = WordTypeBit(wtVerb);
constexpr TWordTypes kAdjective = WordTypeBit(wtAdjective);

// The senses are indices into the WindowSynsets list, and the types are a bit mask, so one word
// can be noun and verb at once.
fixture::TWord Word(std::u16string word, TWordTypes types, std::vector<int> senses) {
  fixture::TWord w(std::move(word), types);
  w.Senses = std::move(senses);
  return w;
}

// The record of "bear": a pronunciation, two clips (one on each side of the split), a verb
// block labelled US with its British equivalent, derived words and confusable words.
void BearRecord(TWordRootInfo& r) {
  // Each of these five bits goes with a field filled in below; a field added or dropped here needs
  // its bit changed too.
  r.Flags |=
      kRootPronunciation | kRootSoundClips | kRootSeeAlso | kRootConfusedWith | kRootTypeInfos;
  r.Pronunciation = u"b7";
  // WindowOptions puts the split at 1000, so 100 falls below it and 5000 above.
  r.SoundClips = {100, 5000};
  r.Keyword = u"bear";
  TStringList<TSeeAlsoInfo> seeAlso;
  seeAlso.Add(u"bear");
  seeAlso.AddObject(u"bearable:a", {2, 0});
  seeAlso.AddObject(u"bearer:n", {0, 0});
  seeAlso.AddObject(u"bearing:n", {0, ufBritain});
  seeAlso.AddObject(u"bearcat:n", {0, ufVulgar});
  // Repeats the keyword itself, this time with a type suffix.
  seeAlso.AddObject(u"bear:n", {0, 0});
  seeAlso.AddObject(u"bearer[2]:nv", {2, 0});
  r.SeeAlso = std::move(seeAlso);
  TStringList<> confused;
  confused.Add(u"bare");
  confused.Add(u"beer");
  r.ConfusedWith = std::move(confused);
  auto verb = std::make_unique<TWordRootTypeInfo>(&r);
  verb->WordType = wtVerb;
  verb->Flags = kRootUsage | kRootNote;
  verb->Usage = ufUS;
  verb->Note = u"tolerate";
  // Copied from the root, so the root's pronunciation and clips must already be set by this point.
  verb->Pronunciation = r.Pronunciation;
  verb->SoundClips = r.SoundClips;
  r.TypeInfos.push_back(std::move(verb));
}

}  // namespace

std::vector<fixture::TSynsetData> WindowSynsets() {
  // The order must match the enum in the header: kBearAnimal is 0 and kHotSpicy is 15. An entry
  // inserted in the middle without its enumerator would shift every later index, and with it the
  // senses and relations that use them.
  std::vector<fixture::TSynsetData> s = {
      {wtNoun, u"bear:massive plantigrade carnivorous mammal\n^s are big\nthe bear ate honey"},
      {wtNoun,
       u"bear;bruin^V:a rough bad-mannered person\nhe is a bear of a man\nshe is bearish\n"
       u"three bears came\n^ with me"},
      {wtVerb, u"bear;carry;take^H:move while supporting\nbear the weight\nbear the load"},
      {wtVerb, u"bear^B;endure;tolerate:put up with something"},
      {wtNoun, u"mouse;computer mouse:a hand-operated pointing device"},
      {wtNoun, u"color;colour:the color of things\nthe color of the sky\na colour chart"},
      {wtNoun,
       u"dog;domestic dog;Canis familiaris:a domesticated canid",
       {TRelation(rtTypeOf, kCanine), TRelation(rtTypes, kPuppy)}},
      {wtNoun, u"canine;canid:a carnivore with pointed teeth", {TRelation(rtTypeOf, kCarnivore)}},
      {wtNoun, u"carnivore:a flesh eater", {TRelation(rtTypeOf, kAnimal)}},
      {wtNoun, u"animal;beast:a living organism"},
      {wtNoun, u"puppy:a young dog"},
      {wtAdjective, u"hot;heated^A:high in temperature", {TRelation(rtAntonyms, kCold)}},
      {wtAdjective, u"cold;frigid:low in temperature", {TRelation(rtAntonyms, kHot)}},
      {wtNoun, u"money:the most common medium of exchange"},
      {wtNoun,
       u"antidisestablishmentarianism:{Glossary - Politics_noexport}opposition to the "
       u"withdrawal of state support from an established church"},
      {wtAdjective, u"hot;spicy:producing a burning taste"},
  };
  return s;
}

std::vector<fixture::TWord> WindowWords() {
  // The mask covers both kinds of sense: the first two are nouns, the last two verbs.
  fixture::TWord bear =
      Word(u"bear", kNoun | kVerb, {kBearAnimal, kBearPerson, kBearCarry, kBearEndure});
  bear.Record = BearRecord;
  fixture::TWord money = Word(u"money", kNoun, {kMoney});
  money.Record = [](TWordRootInfo& r) {
    r.Flags |= kRootSoundClips;
    r.SoundClips = {100};
  };
  // Two senses that lie apart in the synset list, at 11 and 15.
  fixture::TWord hot = Word(u"hot", kAdjective, {kHot, kHotSpicy});
  hot.Record = [](TWordRootInfo& r) {
    r.Flags |= kRootPronunciation;
    // Different in North America and Britain.
    r.Pronunciation = u"hot|h\u00F3t";
  };
  // The list copies bear, hot and money, so their Record callbacks have to be set before this.
  return {bear,
          Word(u"mouse", kNoun, {kMouse}),
          Word(u"color", kNoun, {kColor}),
          Word(u"dog", kNoun, {kDog}),
          Word(u"canine", kNoun, {kCanine}),
          Word(u"carnivore", kNoun, {kCarnivore}),
          Word(u"animal", kNoun, {kAnimal}),
          Word(u"puppy", kNoun, {kPuppy}),
          hot,
          Word(u"cold", kAdjective, {kCold}),
          money,
          Word(u"antidisestablishmentarianism", kNoun, {kVeryLong})};
}

fixture::TOptions WindowOptions() {
  fixture::TOptions options;
  options.EntriesPerBlock = 3;
  options.Synsets = WindowSynsets();
  options.UKSoundSplit = 1000;
  options.MorphTexts[int(TMorphText::IrregularNouns)] = "\nmouse,mice\n";
  options.MorphTexts[int(TMorphText::SpellingVariants)] = "\ncolor=colour\n";
  // Double commas part the groups, so "bear" belongs to two of them: bare with bear, and bear with
  // bere.
  options.MorphTexts[int(TMorphText::SoundsLikeGroups)] = ",,bare,bear,,bear,bere,,fair,fare,,";
  return options;
}

fixture::TFile WriteWindowDictionary(const std::u16string& name) {
  return fixture::Write(TempPath(name), WindowWords(), WindowOptions());
}

}  // namespace lx::test
