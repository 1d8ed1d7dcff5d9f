/*
 * Checks TWordMorpher, which builds plurals, verb forms and comparisons and swaps spelling
 * variants, against small word lists written into each test. Most tests build a morpher through
 * Morpher(), call it over a table of cases and compare the results as UTF-8 through Str(). A word
 * found in an irregular list takes its form from there, and other words go through the ending
 * rules; an empty result means the word has no such form. Later tests cover saving and loading the
 * lists, damaged data, and the user language that picks the default spelling. That language source
 * is shared by all morphers, so the tests that install one take it out again.
 */
#include "engine/morpher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <initializer_list>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/errors.h"
#include "common/stream.h"
#include "common/string_list.h"
#include "common/utf8.h"
#include "engine/morph_lines.h"

namespace lx {
namespace {

using F = TInflectionForm;
using M = TMorphText;

// A morpher whose texts are given as their lines; everything else stays empty.
TWordMorpher Morpher(std::initializer_list<std::pair<M, std::string>> lines) {
  TWordMorpher m;
  // Puts a line feed before the first line and after the last, so that every line stands between
  // two of them. Tests that read a text back must expect this frame: "ox,oxen" comes back as
  // "\nox,oxen\n".
  for (const auto& [which, text] : lines) m.SetText(which, "\n" + text + "\n");
  return m;
}

// The expected values are plain char literals; as std::string the two sides compare by content,
// and a failure prints readable text.
std::string Str(const std::u16string& s) { return Utf16ToUtf8(s); }

TEST(MorphLines, SearchesStayInsideLines) {
  const std::string text = "\ngo,went,gone\nPLAN\n";
  std::string_view line;
  ASSERT_TRUE(morph::FindIrregularLine(text, "go", line));
  EXPECT_EQ(line, "go,went,gone");
  // Fields count from 0, the base word, so field 2 of "go,went,gone" is "gone". A field past the
  // end reads as empty, the same as one left blank.
  EXPECT_EQ(morph::LineField(line, 2), "gone");
  EXPECT_EQ(morph::LineField(line, 3), "");
  EXPECT_FALSE(morph::FindIrregularLine(text, "o", line));  // not at a line start
  // "gone" is a whole field but not the first one; only the base word finds a line.
  EXPECT_FALSE(morph::FindIrregularLine(text, "gone", line));
  EXPECT_TRUE(morph::IsLineOf(text, "PLAN"));
  EXPECT_FALSE(morph::IsLineOf(text, "PLA"));
  EXPECT_FALSE(morph::IsLineOf(text, ""));
  // A key that holds a line feed must not match across two lines.
  EXPECT_FALSE(morph::IsLineOf(text, "gone\nPLAN"));
  // A text damaged at either end still answers for its first and last lines.
  EXPECT_TRUE(morph::FindIrregularLine("go,went", "go", line));
  EXPECT_EQ(line, "go,went");
  EXPECT_TRUE(morph::IsLineOf("PLAN", "PLAN"));
  EXPECT_TRUE(morph::IsLineOf("X\nPLAN", "PLAN"));
  EXPECT_FALSE(morph::IsLineOf("XPLAN", "PLAN"));
}

TEST(Morpher, Plurals) {
  // An empty plural field, as in "information,", says that the word has no plural. That differs
  // from a missing line, which leaves the word to the ending rules. For "ox" the first plural,
  // "oxen", is the one returned.
  TWordMorpher m = Morpher({{M::IrregularNouns, "man,men\ninformation,\nox,oxen,oxes"}});
  // With InflectAll clear, a capitalised word such as "Paris" and a phrase such as "ice cream" get
  // no plural, while "USA" and "iPod" do. In "man of war" the head before "of" changes, through
  // the irregular list. "Man of war" misses that rule and, with InflectAll set, has its last word
  // changed instead. InflectAll never overrides an empty plural field, so "information" stays
  // without a plural in both columns.
  struct Case {
    const char *word, *plain, *all;  // plural with InflectAll clear and set
  } cases[] = {
      {"box", "boxes", "boxes"},
      {"church", "churches", "churches"},
      {"wish", "wishes", "wishes"},
      {"lady", "ladies", "ladies"},
      {"day", "days", "days"},
      {"potato", "potatos", "potatos"},
      {"x", "xs", "xs"},
      {"café", "cafés", "cafés"},
      {"ox", "oxen", "oxen"},
      {"", "", ""},
      {"Paris", "", "Parises"},
      {"USA", "USAs", "USAs"},
      {"iPod", "iPods", "iPods"},
      {"ice cream", "", "ice creams"},
      {"big ice cream", "", "big ice creams"},
      {"man of war", "men of war", "men of war"},
      {"coup de grace", "coups de grace", "coups de grace"},
      {"Man of war", "", "Man of wars"},  // the head must be in lower case
      {"information", "", ""},
      {"information of state", "", ""},
      {"ice information", "", ""},
      {"ice ", "", ""},
  };
  for (const auto& c : cases) {
    // Both settings are made for each case because the morpher is shared: the case before has left
    // InflectAll set.
    m.SetInflectAll(false);
    EXPECT_EQ(Str(m.Pluralize(U(c.word))), c.plain) << c.word;
    m.SetInflectAll(true);
    EXPECT_EQ(Str(m.Pluralize(U(c.word))), c.all) << c.word;
  }
}

TEST(Morpher, LongPhrasePluralisesItsLastWord) {
  TWordMorpher m;
  m.SetInflectAll(true);
  std::u16string phrase;
  // Makes 100,001 words. Work that recursed once per word, or copied the rest of the phrase at
  // each one, would show here as an exhausted stack or a very long run.
  for (int i = 0; i < 100000; ++i) phrase += u"a ";
  phrase += u"cat";
  std::u16string plural = m.Pluralize(phrase);
  // Just one character may be added: 200,003 characters become 200,004.
  EXPECT_EQ(plural.size(), phrase.size() + 1);
  EXPECT_TRUE(plural.ends_with(u"a cats"));
}

TEST(Morpher, RegularVerbForms) {
  TWordMorpher m = Morpher({{M::IrregularVerbs, "give,gave,given,giving,gives"}});
  // Only the ending rules apply here, apart from "give", so "catch" gives "catched" and "see"
  // gives "seed". A final "o" takes "es" after a consonant ("echoes") but "s" after a vowel
  // ("boos"). In a phrase the first word is inflected and the rest is kept: "give up" finds the
  // line of "give" and becomes "gave up". A first word of one letter has no forms, which leaves "a
  // lot" without any.
  struct Case {
    const char *word, *third, *past, *participle, *present;
  } cases[] = {
      {"try", "tries", "tried", "tried", "trying"},
      {"play", "plays", "played", "played", "playing"},
      {"catch", "catches", "catched", "catched", "catching"},
      {"echo", "echoes", "echoed", "echoed", "echoing"},
      {"boo", "boos", "booed", "booed", "booing"},
      {"bake", "bakes", "baked", "baked", "baking"},
      {"die", "dies", "died", "died", "dying"},
      {"see", "sees", "seed", "seed", "seeing"},
      {"hoe", "hoes", "hoed", "hoed", "hoeing"},  // the "e" stays after "o" and "y"
      {"dye", "dyes", "dyed", "dyed", "dyeing"},
      {"fix", "fixes", "fixed", "fixed", "fixing"},
      {"plan", "plans", "planed", "planed", "planing"},  // no doubling without the list
      {"a", "", "", "", ""},
      {"give up", "gives up", "gave up", "given up", "giving up"},
      {"look up", "looks up", "looked up", "looked up", "looking up"},
      {"a lot", "", "", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Str(m.InflectVerb(U(c.word), ifThirdPerson)), c.third) << c.word;
    EXPECT_EQ(Str(m.InflectVerb(U(c.word), ifPast)), c.past) << c.word;
    EXPECT_EQ(Str(m.InflectVerb(U(c.word), ifPastParticiple)), c.participle) << c.word;
    EXPECT_EQ(Str(m.InflectVerb(U(c.word), ifPresentParticiple)), c.present) << c.word;
  }
}

TEST(Morpher, IrregularVerbFieldsFallBack) {
  // The fields after the base are past, past participle, present participle and third person;
  // whatever follows is an alternative, such as "dreamt", which InflectVerb does not return for
  // the past.
  TWordMorpher m = Morpher({{M::IrregularVerbs,
                             "go,went,gone,going,goes\nteach,taught,,teaching,teaches\n"
                             "burn,,,,\ndream,dreamed,dreamed,dreaming,dreams,dreamt"}});
  // An empty field is filled in steps. The participle of "teach" is blank, so it takes the past,
  // "taught". For "burn" the past is blank too, so both come from the regular rule as "burned".
  struct Case {
    const char* word;
    F form;
    const char* result;
  } cases[] = {
      {"go", ifPast, "went"},
      {"go", ifPastParticiple, "gone"},
      {"go", ifPresentParticiple, "going"},
      {"go", ifThirdPerson, "goes"},
      {"teach", ifPastParticiple, "taught"},
      {"burn", ifPast, "burned"},
      // Both past fields empty: the participle is regular like the past, not missing.
      {"burn", ifPastParticiple, "burned"},
      {"burn", ifThirdPerson, "burns"},
      {"burn", ifPresentParticiple, "burning"},
      {"dream", ifPast, "dreamed"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Str(m.InflectVerb(U(c.word), c.form)), c.result) << c.word << int(c.form);
}

TEST(Morpher, DoublingVerbs) {
  // The lists hold upper-case words, and the word asked for is folded to match. "TRAVEL" stands
  // only in the British list, so its doubling depends on the spelling that is set.
  TWordMorpher m = Morpher({{M::DoublingVerbs, "PLAN\nQUIZ"}, {M::BritishDoublingVerbs, "TRAVEL"}});
  for (bool british : {false, true}) {
    m.SetBritish(british);
    EXPECT_EQ(Str(m.InflectVerb(u"plan", ifThirdPerson)), "plans");
    EXPECT_EQ(Str(m.InflectVerb(u"plan", ifPast)), "planned");
    EXPECT_EQ(Str(m.InflectVerb(u"plan", ifPresentParticiple)), "planning");
    // The consonant doubles only before an ending that starts with a vowel: "quizzes" doubles
    // before "es", while "plans" adds a bare "s" and stays single.
    EXPECT_EQ(Str(m.InflectVerb(u"quiz", ifThirdPerson)), "quizzes");
    EXPECT_EQ(Str(m.InflectVerb(u"Plan", ifPast)), "Planned");  // the key folds ASCII case
    EXPECT_TRUE(m.IsDoublingVerb(u"plan"));
    // Both lists count here whichever spelling is set: "travel" is found even with British off,
    // although InflectVerb then gives "traveled".
    EXPECT_TRUE(m.IsDoublingVerb(u"travel"));
    EXPECT_FALSE(m.IsDoublingVerb(u"walk"));
    EXPECT_FALSE(m.IsDoublingVerb(u""));
  }
  m.SetBritish(true);
  EXPECT_EQ(Str(m.InflectVerb(u"travel", ifPast)), "travelled");
  EXPECT_EQ(Str(m.InflectVerb(u"travel", ifPresentParticiple)), "travelling");
  m.SetBritish(false);
  EXPECT_EQ(Str(m.InflectVerb(u"travel", ifPast)), "traveled");
  EXPECT_EQ(Str(m.InflectVerb(u"travel", ifPresentParticiple)), "traveling");
}

TEST(Morpher, Adjectives) {
  // The list holds stems, not words: a final "y" is turned to "i" and a final "e" is dropped
  // before the search. So "happy" is looked up as "HAPPI" and "nice" as "NIC", and "er" or "est"
  // is added to that stem.
  TWordMorpher listed = Morpher({{M::ComparativeStems, "TALL\nHAPPI\nNIC"},
                                 {M::IrregularAdjectives, "good,better,best\nill,,worst"}});
  TWordMorpher bare;
  // A blank field in an irregular adjective line stays blank: "ill,,worst" gives no comparative,
  // where a verb would fall back to another form. Adjectives in no list are built with "more" and
  // "most". The comparative of "unhappy" turns into "less happy", but its superlative keeps the
  // prefix, and "unfit" keeps it in both.
  struct Case {
    const TWordMorpher* m;
    const char *word, *comparative, *superlative;
  } cases[] = {
      {&listed, "tall", "taller", "tallest"},
      {&listed, "happy", "happier", "happiest"},
      {&listed, "nice", "nicer", "nicest"},
      {&listed, "Tall", "Taller", "Tallest"},  // stems compare in ASCII upper case
      {&listed, "good", "better", "best"},
      {&listed, "ill", "", "worst"},
      {&bare, "tall", "more tall", "most tall"},
      {&bare, "happy", "more happy", "most happy"},
      {&bare, "unhappy", "less happy", "most unhappy"},
      {&bare, "unfit", "more unfit", "most unfit"},
      {&bare, "a", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Str(c.m->InflectAdjective(U(c.word), ifComparative)), c.comparative) << c.word;
    EXPECT_EQ(Str(c.m->InflectAdjective(U(c.word), ifSuperlative)), c.superlative) << c.word;
  }
}

TEST(Morpher, InflectDispatchesByForm) {
  TWordMorpher m;
  EXPECT_EQ(Str(m.Inflect(u"cat", ifPlural)), "cats");
  EXPECT_EQ(Str(m.Inflect(u"walk", ifPast)), "walked");
  EXPECT_EQ(Str(m.Inflect(u"walk", ifPastParticiple)), "walked");
  EXPECT_EQ(Str(m.Inflect(u"tall", ifSuperlative)), "most tall");
  // No form, or a value outside the known forms, gives the word back unchanged rather than an
  // empty text.
  EXPECT_EQ(Str(m.Inflect(u"cat", ifNone)), "cat");
  EXPECT_EQ(Str(m.Inflect(u"cat", static_cast<F>(42))), "cat");
}

TEST(Morpher, InflectListMarksItemsWithoutForm) {
  TWordMorpher m;
  TStringList<int> list;
  for (const char16_t* w : {u"walk", u"a", u"jump"}) list.AddObject(w, 7);
  // Items are rewritten in place. One without the form keeps its old text with "*" added, so the
  // count, the order and the attached objects stay as they were.
  m.InflectList(list, ifPast);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(Str(list[0]), "walked");
  EXPECT_EQ(Str(list[1]), "a*");
  EXPECT_EQ(Str(list[2]), "jumped");
  EXPECT_EQ(list.Objects(1), 7);
}

TEST(Morpher, AddInflectionsByWordType) {
  TWordMorpher m = Morpher({{M::IrregularNouns, "information,"}});
  // Unlike InflectList, this adds an item for a form that does not exist, with empty text beside
  // its form. Verbs add three items in a fixed order, and the past participle is not among them.
  struct Case {
    const char* word;
    TWordType type;
    std::vector<std::pair<std::string, TInflectionForm>> items;
  } cases[] = {
      {"cat", wtNoun, {{"cats", ifPlural}}},
      {"information", wtNoun, {{"", ifPlural}}},
      {"tall", wtAdjective, {{"more tall", ifComparative}, {"most tall", ifSuperlative}}},
      {"walk",
       wtVerb,
       {{"walking", ifPresentParticiple}, {"walks", ifThirdPerson}, {"walked", ifPast}}},
      {"a", wtVerb, {{"", ifPresentParticiple}, {"", ifThirdPerson}, {"", ifPast}}},
      {"fast", wtAdverb, {}},
  };
  for (const auto& c : cases) {
    TStringList<TInflectionForm> list;
    // An item already in the list must survive, since the call appends. That is why the checks
    // below look at i + 1 and expect one item more than the case lists.
    list.AddObject(u"keep", ifNone);
    m.AddInflections(U(c.word), c.type, &list);
    ASSERT_EQ(list.Count(), int(c.items.size()) + 1) << c.word;
    for (size_t i = 0; i < c.items.size(); ++i) {
      EXPECT_EQ(Str(list[int(i) + 1]), c.items[i].first) << c.word;
      EXPECT_EQ(list.Objects(int(i) + 1), c.items[i].second) << c.word;
    }
  }
  // A null list is accepted and nothing is written. The cast is there to give the null pointer an
  // element type.
  m.AddInflections(u"cat", wtNoun, static_cast<TStringList<int>*>(nullptr));
}

TEST(Morpher, InflectionsText) {
  TWordMorpher m = Morpher({
      {M::IrregularNouns, "ox,oxen\ninformation,\ndatum,data,,datums"},
      {M::IrregularVerbs,
       "be,was,been,being,is\ndream,dreamed,dreamed,dreaming,dreams,dreamt\n"
       "burn,,,burning,,burnt,,\nsit,,,,,sat"},
      {M::IrregularAdjectives, "good,better,best"},
      {M::ComparativeStems, "NIC\nHAPPI\nTALL"},
      {M::DoublingVerbs, "PLAN\nQUIZ"},
      {M::BritishDoublingVerbs, "TRAVEL"},
  });
  // The text names only forms worth telling, so "walk" and "cat" give nothing and "plan" leaves
  // out its regular "plans". Fields after the fourth form of a verb follow ", also ". "be" gets
  // "am", "are" and "were", which its line does not hold. For "travel" the forms of the spelling
  // in use come first and those of the other follow with their label. An "e" alone would leave an
  // empty stem, which must match no line.
  struct Case {
    const char* word;
    TWordType type;
    bool british;
    const char* text;
  } cases[] = {
      {"ox", wtNoun, false, "oxen"},
      {"information", wtNoun, false, ""},
      {"datum", wtNoun, false, "data,datums"},
      {"cat", wtNoun, false, ""},
      {"be", wtVerb, false, "am,are,is,was,were,been,being"},
      {"dream", wtVerb, false, "dreamed,dreamed,dreaming,dreams, also dreamt"},
      {"burn", wtVerb, false, "burning, also burnt"},  // trailing empty fields leave no comma
      {"sit", wtVerb, false, ", also sat"},
      {"plan", wtVerb, false, "planned,planning"},
      {"quiz", wtVerb, false, "quizzes,quizzed,quizzing"},
      {"travel", wtVerb, true, "travelled,travelling, or [US] traveled,traveling"},
      {"travel", wtVerb, false, "traveled,traveling, or [UK] travelled,travelling"},
      {"walk", wtVerb, false, ""},
      {"good", wtAdjective, false, "better,best"},
      {"nice", wtAdjective, false, "nicer,nicest"},
      {"happy", wtAdjective, false, "happier,happiest"},
      {"tall", wtAdjective, false, "taller,tallest"},
      {"blue", wtAdjective, false, ""},
      {"e", wtAdjective, false, ""},
      {"ox", wtAdverb, false, ""},
      {"", wtNoun, false, ""},
  };
  for (const auto& c : cases) {
    m.SetBritish(c.british);
    EXPECT_EQ(Str(m.GetInflectionsText(U(c.word), c.type)), c.text) << c.word;
  }
}

TEST(Morpher, ConvertSpelling) {
  // The left side of each pair is replaced by the right. The ";" after "=" marks a pair that
  // variety 3 passes over: there "organize" stays, while "color" still becomes "colour".
  TWordMorpher m = Morpher({{M::SpellingVariants, "color=colour\norganize=;organise"}});
  // Whole words are compared with their case, so "Color" and "organized" stay as they are.
  // Hyphens, brackets and commas end a word and are copied through. Variety 2 leaves these
  // left-hand spellings alone.
  struct Case {
    const char* text;
    int variety;
    const char* result;
  } cases[] = {
      {"The color organized", 2, "The color organized"},
      {"The color organized", 1, "The colour organized"},
      {"organize", 1, "organise"},
      {"organize", 0, "organise"},
      {"organize", 3, "organize"},
      {"color", 3, "colour"},
      {"Color", 1, "Color"},
      {"color-color, (color)", 1, "colour-colour, (colour)"},
      {"colorΩcolor", 1, "colourΩcolour"},  // characters above Latin-1 separate words
      {"", 1, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Str(m.ConvertSpelling(U(c.text), c.variety)), c.result) << c.text;
  // Without a variants text there are no pairs, and the input comes back unchanged.
  EXPECT_EQ(Str(TWordMorpher().ConvertSpelling(u"color", 1)), "color");
}

TEST(Morpher, VariantPairsSurviveDisorderAndDamage) {
  // Lines out of order, one without "=", an empty one and one with invalid UTF-8.
  TWordMorpher m = Morpher(
      {{M::SpellingVariants, "odor=odour\nbroken\n\n\xff\xfe=x\ncenter=centre\nanalyze=analyse"}});
  EXPECT_EQ(Str(m.ConvertSpelling(u"odor center analyze broken", 1)),
            "odour centre analyse broken");
  // Replacing the text rebuilds the lists.
  m.SetText(M::SpellingVariants, "\ncolor=colour\n");
  // "odor" was only in the old text, so its pair must be gone along with the lists built from it.
  EXPECT_EQ(Str(m.ConvertSpelling(u"odor color", 1)), "odor colour");
  // This drops only the lists built from the text. The text itself stays, so the next conversion
  // builds them again.
  m.ClearVariantLists();
  EXPECT_EQ(Str(m.ConvertSpelling(u"color", 1)), "colour");
}

TEST(Morpher, StreamRoundTripKeepsBytes) {
  TWordMorpher m;
  // The last text has no line feeds around it and ends in bytes that are not valid UTF-8; it must
  // come back byte for byte, so loading may neither frame nor repair a text.
  const std::string texts[kMorphTextCount] = {"\nman,men\n",
                                              "\ngo,went,gone,going,goes\n",
                                              "",
                                              "\nTALL\n",
                                              "\nPLAN\n",
                                              "\nTRAVEL\n",
                                              "\ncolor=colour\n",
                                              ",,there,their,they're,,\xc3\xa9\xff,,"};
  for (int i = 0; i < kMorphTextCount; ++i) m.SetText(static_cast<M>(i), texts[i]);
  TMemoryStream out;
  m.SaveToStream(out);
  out.WriteU8(0x5A);  // whatever follows is left for the next reader

  TMemoryStream in(out.Bytes());
  TWordMorpher loaded;
  loaded.LoadFromStream(in);
  for (int i = 0; i < kMorphTextCount; ++i)
    EXPECT_EQ(loaded.Text(static_cast<M>(i)), texts[i]) << i;
  // Loading must stop right after the last text. Had it read one byte too many or too few, this
  // would not be the marker.
  EXPECT_EQ(in.ReadU8(), 0x5A);
  EXPECT_EQ(Str(loaded.Pluralize(u"man")), "men");

  TMemoryStream again;
  loaded.SaveToStream(again);
  // Saving what was loaded gives the same bytes, less the marker written by hand at the end.
  EXPECT_EQ(again.Bytes(), std::vector<uint8_t>(out.Bytes().begin(), out.Bytes().end() - 1));
}

TEST(Morpher, DamagedStreamChangesNothing) {
  TWordMorpher source = Morpher({{M::IrregularNouns, "man,men"}});
  TMemoryStream good;
  source.SaveToStream(good);
  const std::vector<uint8_t> bytes = good.Bytes();

  // Each text is stored as a 32-bit length, low byte first, and then its bytes. Six bytes
  // therefore hold the first length and two characters of "\nman,men\n", and the third input
  // claims 2,147,483,647 bytes but brings one.
  std::vector<std::vector<uint8_t>> damaged = {
      std::vector<uint8_t>(bytes.begin(), bytes.end() - 1),    // cut inside the last length
      std::vector<uint8_t>(bytes.begin(), bytes.begin() + 6),  // cut inside the first text
      {0xFF, 0xFF, 0xFF, 0x7F, 'a'},                           // a huge length
  };
  for (const auto& d : damaged) {
    TWordMorpher m = Morpher({{M::IrregularNouns, "ox,oxen"}});
    TMemoryStream in(d);
    EXPECT_THROW(m.LoadFromStream(in), ELXError);
    // In the first input "man,men" is read whole before the last length fails, yet the old text is
    // still here. Loading must therefore replace the texts only once all of them have been read.
    EXPECT_EQ(m.Text(M::IrregularNouns), "\nox,oxen\n");
  }
  // Negative lengths read as empty texts.
  TMemoryStream negative;
  for (int i = 0; i < kMorphTextCount; ++i) negative.WriteI32(-5);
  // Writing has left the position at the end, and loading reads from the current position.
  negative.Seek(0);
  TWordMorpher m = Morpher({{M::IrregularNouns, "ox,oxen"}});
  m.LoadFromStream(negative);
  // This load succeeds, so the old "ox,oxen" is replaced by an empty text rather than kept.
  EXPECT_EQ(m.Text(M::IrregularNouns), "");
}

TEST(Morpher, MalformedLinesNeverCrash) {
  // Lines without commas, empty lines, a base that is a prefix of another, a text without any
  // framing and invalid UTF-8 inside fields.
  const std::string junk = "\n\n,\n,,,\nman\nmanx,\nman,\xff\xfe,\n\xc3\nbe\ngo";
  TWordMorpher m;
  for (int i = 0; i < kMorphTextCount; ++i) m.SetText(static_cast<M>(i), junk);
  m.SetInflectAll(true);
  // Besides ordinary words these include the separators themselves, an empty word and "m", which
  // is only the start of a base word.
  const char16_t* words[] = {u"man", u"manx", u"be", u"go", u",", u"", u"m", u"x y", u"\n"};
  for (const char16_t* w : words) {
    // The results are not looked at; the calls only have to return without a crash or an
    // exception.
    for (int f = 0; f <= 8; ++f) m.Inflect(w, static_cast<F>(f));
    for (int t = 0; t < WordTypeCount; ++t) m.GetInflectionsText(w, TWordType(t));
    m.IsDoublingVerb(w);
    m.ConvertSpelling(w, 1);
  }
  // The search has to pass the line "man", which has no comma, and "manx,", which only starts the
  // same, to reach "man,\xff\xfe,".
  EXPECT_EQ(Str(m.Pluralize(u"man")), "");               // its plural field is not valid UTF-8
  EXPECT_EQ(Str(m.Pluralize(u"manx")), "");              // an empty plural field
  EXPECT_EQ(Str(m.InflectVerb(u"go", ifPast)), "goed");  // "go" has no comma: no line
}

TEST(Morpher, DefaultSpellingFollowsTheUserLanguage) {
  // A Windows language identifier keeps the language in its low 10 bits and the sublanguage above
  // them. 0x0409 and 0x0809 are both language 9, with sublanguages 1 and 2. Of these cases the two
  // with sublanguage 1 give American spelling, German included, and the rest give British.
  struct Case {
    uint16_t langId;
    bool british;
  } cases[] = {{0x0409, false}, {0x0809, true}, {0x1009, true}, {0x0C09, true},
               {0x0000, true},  {0x0407, false}};  // German (Germany) has sublanguage 1 as well
  TWordMorpher m;
  for (const auto& c : cases) {
    // The source refers to this test's own variables, so it must be replaced before they go away;
    // the reset after the loop does that.
    SetUserDefaultLangIdSource([&] { return c.langId; });
    m.SetDefaultSpelling();
    EXPECT_EQ(m.British(), c.british) << std::hex << c.langId;
  }
  SetUserDefaultLangIdSource(nullptr);
  m.SetDefaultSpelling();
  EXPECT_TRUE(m.British());
}

// Database objects ask for the language on the threads of their windows, while the source may
// be installed on another; the sanitizer builds see a read that overlaps a change.
TEST(Morpher, TheLanguageSourceMayChangeWhileOtherThreadsAsk) {
  // Atomic because both threads use it; a plain flag would be a data race of its own.
  std::atomic<bool> done{false};
  std::thread asking([&] {
    TWordMorpher m;
    for (int i = 0; i < 2000; ++i) m.SetDefaultSpelling();
    done = true;
  });
  // Switches between an empty source and one that answers 0x0409 for as long as the other thread
  // asks. No value is checked, since either answer may be seen at any call.
  for (int i = 0; !done; ++i)
    SetUserDefaultLangIdSource(i % 2 ? TLanguageIdSource([] { return uint16_t(0x0409); })
                                     : TLanguageIdSource());
  // Joined before the test ends, because the thread writes to a local variable of this function.
  asking.join();
  SetUserDefaultLangIdSource(nullptr);
}

}  // namespace
}  // namespace lx
