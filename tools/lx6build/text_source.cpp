/*
 * Reads the hand-written text format line by line and turns it into a TDictionarySource, which
 * SaveDictionary can write. ReadLine sends a line to the method for its keyword, or to
 * ReadWordField when it is indented under a "word" line, and these fill source_ and the pending
 * lists. Relation targets, sense names and automatic entries can depend on later lines, so they
 * wait for Finish. Finish must therefore run once, after the last line, and it gives source_ away.
 * Synsets are known by name in the text and by their index in source_.Synsets afterwards.
 */
#include "tools/lx6build/text_source.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "common/codepage.h"
#include "common/utf8.h"
#include "tools/lx6build/dictionary_writer.h"
#include "tools/lx6build/source_text.h"
#include "tools/lx6build/wordnet_reader.h"

namespace lx::wordnet {

namespace {

// SynsetReference refuses a larger number here, so a relation from the text keeps the word numbers
// it was written with.
constexpr uint8_t kMaxWordNo = 27;  // the highest word number a relation can carry

// The relation names of the format: the engine's names in lower case without spaces.
constexpr std::string_view kRelationNames[] = {"antonyms", "attribs", "derived", "parts",
                                               "typeof",   "types",   "partof",  "participle",
                                               "seealso",  "topic",   "ontopic", "similar"};

// The morphology texts by their names in "morph" lines, in the file's order.
constexpr std::string_view kMorphNames[] = {"nouns",    "verbs",      "adjectives",
                                            "stems",    "doubling",   "british-doubling",
                                            "variants", "sounds-like"};
// Index of "sounds-like" in kMorphNames; Finish picks the separator by it, so it has to move with
// that name if the list changes.
constexpr size_t kSoundsLike = 7;

// A CR or a no-break space is not a blank here, so neither is trimmed nor ends a word.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The result is a view into the caller's text and must not outlive it; text made of blanks alone
// gives an empty view.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// The first blank-separated word of `s`, taken off it.
std::string_view TakeWord(std::string_view& s) {
  // Trimming first lets the scan start on the word itself. An empty or blank `s` gives an empty
  // word, which callers treat as a missing field.
  s = Trim(s);
  size_t end = 0;
  while (end < s.size() && !IsBlank(s[end])) ++end;
  std::string_view word = s.substr(0, end);
  // The remainder is trimmed too, so callers can test rest.empty() to learn whether another word
  // follows.
  s = Trim(s.substr(end));
  return word;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The dot is left out because SynsetReference splits "id.k" at it, and the colon because it ends
// the name on a synset line.
bool IsIdChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

// The source is already an index because it must stand before the relation, while the target stays
// a name until Finish so that it may be defined further down.
struct TPendingRelation {
  size_t Line;
  uint32_t Source;
  std::string Target;
  uint8_t SourceWordNo, TargetWordNo;
  TRelationType Type;
};

// The Has flags record what the text gave explicitly, so that Finish derives the missing values
// and leaves the given ones alone.
struct TPendingEntry {
  size_t Line;
  TSourceEntry Entry;
  // Set even by a "senses" line without names, which makes an entry with no senses instead of
  // having Finish search for them.
  bool HasSenses = false;
  std::vector<std::pair<std::string, size_t>> SenseIds;  // with the line naming them
  bool HasUsage = false;
  // Also set by a usage given for a single word type, as in "type v usage i".
  bool HasRecordUsage = false;
};

// Call ReadLine for the lines in file order and then Finish once. The first bad line throws
// ESourceError, after which the half-filled reader is of no further use.
class TTextSourceReader {
 public:
  explicit TTextSourceReader(const std::string& name) : name_(name) {}

  void ReadLine(std::string_view line, size_t lineNo);
  TDictionarySource Finish();

 private:
  [[noreturn]] void Fail(const std::string& problem) const { FailAt(line_, problem); }
  [[noreturn]] void FailAt(size_t line, const std::string& problem) const {
    throw ESourceError(name_, line, problem);
  }

  void ReadSet(std::string_view rest);
  void ReadSynset(std::string_view rest);
  void ReadRelation(std::string_view rest);
  void ReadWord(std::string_view rest);
  void ReadWordField(std::string_view line);
  void ReadMorph(std::string_view rest);

  TWordType WordTypeCode(std::string_view code) const;
  TWordTypes WordTypeCodes(std::string_view codes) const;
  TUsageFlags UsageLetters(std::string_view letters) const;
  int64_t Number(std::string_view text, int64_t min, int64_t max, std::string_view what) const;
  // "id" or "id.k": the synset name and its word number (0 for the whole synset).
  std::pair<std::string, uint8_t> SynsetReference(std::string_view text) const;
  std::string CheckedWord(std::string_view word, std::string_view what) const;
  std::string Text1252(std::string_view text, std::string_view what) const;
  TDerivedForm SeeAlsoLine(std::string_view text, uint8_t kind) const;
  void RequireEnd(std::string_view rest) const {
    if (!Trim(rest).empty()) Fail("unexpected " + Quoted(Trim(rest)) + " at the end of the line");
  }

  // A reference, not a copy: the string passed to the constructor must live as long as the reader.
  const std::string& name_;
  // The line being read, which Fail reports. Finish works on items from many lines and so passes
  // the stored line to FailAt.
  size_t line_ = 0;
  TDictionarySource source_;
  // Runs parallel to source_.Synsets and gives the line that defined each synset, for the message
  // about a name used twice.
  std::vector<size_t> synsetLines_;
  // From a synset's name to its index in source_.Synsets.
  std::unordered_map<std::string, uint32_t> synsetIds_;
  std::vector<TPendingRelation> relations_;
  // In file order; the last element is the one that indented lines add to.
  std::vector<TPendingEntry> entries_;
  // True from a "word" line until the next line that starts at the margin.
  bool inWord_ = false;
  bool autoEntries_ = true;
  // One list per name in kMorphNames, with the same index.
  std::vector<std::string> morphLines_[std::size(kMorphNames)];
};

// The code must be exactly one character, so an empty field and a longer word are refused alike.
// Case matters: "c" and "C" are separate codes in the list.
TWordType TTextSourceReader::WordTypeCode(std::string_view code) const {
  const int type = code.size() == 1 ? WordTypeFromCode(char16_t(code[0])) : -1;
  if (type < 0) Fail("unknown word type " + Quoted(code) + " (one of nvarpcoibfCPx)");
  return TWordType(type);
}

// Each character sets one bit, so "nv" gives the noun and verb bits and a repeated letter changes
// nothing. Empty text gives 0, which the "types" field refuses but a see-also line accepts.
TWordTypes TTextSourceReader::WordTypeCodes(std::string_view codes) const {
  TWordTypes types = 0;
  for (char c : codes) types |= WordTypeBit(WordTypeCode(std::string_view(&c, 1)));
  return types;
}

// The word "none" is tested before the letters, as it would otherwise be read as four of them. It
// is the way to state an empty usage, since a missing field is refused.
TUsageFlags TTextSourceReader::UsageLetters(std::string_view letters) const {
  if (letters == "none") return 0;
  if (letters.empty()) Fail("usage letters are missing");
  for (char c : letters) {
    // The qualifier is needed because inside this class the plain name means the method.
    if (lx::UsageLetters.find(char16_t(c)) == std::u16string_view::npos)
      Fail("unknown usage letter " + Quoted(std::string_view(&c, 1)));
  }
  return UsageLettersToFlags(U(letters));
}

// Accepts an optional minus and 1 to 10 digits within min and max, both inclusive. A plus sign, a
// lone minus and empty text are refused, so a missing field ends here with a message too.
int64_t TTextSourceReader::Number(std::string_view text, int64_t min, int64_t max,
                                  std::string_view what) const {
  std::string_view digits = text;
  const bool negative = !digits.empty() && digits[0] == '-';
  // With the sign taken off, ten digits are enough for the int32 limits some callers pass, such as
  // "-2147483648".
  if (negative) digits.remove_prefix(1);
  int64_t value = 0;
  bool ok = !digits.empty() && digits.size() <= 10;
  for (char c : digits) {
    if (c < '0' || c > '9') ok = false;
    value = value * 10 + (c - '0');
  }
  if (negative) value = -value;
  if (!ok || value < min || value > max) {
    Fail("the " + std::string(what) + " " + Quoted(text) + " is not a number from " +
         std::to_string(min) + " to " + std::to_string(max));
  }
  return value;
}

std::pair<std::string, uint8_t> TTextSourceReader::SynsetReference(std::string_view text) const {
  // "bank.2" gives {"bank", 2} and "bank" gives {"bank", 0}. "bank.0" and "bank." are refused
  // because an explicit number starts at 1; whether the synset has that many words is left to the
  // callers.
  const size_t dot = text.find('.');
  std::string_view id = text.substr(0, dot);
  if (id.empty() || !std::all_of(id.begin(), id.end(), IsIdChar))
    Fail("bad synset name " + Quoted(text) + " (letters, digits, \"_\" and \"-\")");
  uint8_t wordNo = 0;
  if (dot != std::string_view::npos)
    wordNo = uint8_t(Number(text.substr(dot + 1), 1, kMaxWordNo, "word number"));
  return {std::string(id), wordNo};
}

// Outer blanks are dropped and inner ones kept, so a phrase is one word. The refused characters
// are separators of this format and would make the word ambiguous.
std::string TTextSourceReader::CheckedWord(std::string_view word, std::string_view what) const {
  word = Trim(word);
  if (word.empty()) Fail("empty " + std::string(what));
  for (char c : word) {
    if (c == ':' || c == ';' || c == '^' || c == '|')
      Fail("the " + std::string(what) + " " + Quoted(word) + " holds \":\", \";\", \"^\" or \"|\"");
    // Without the cast, the bytes of non-ASCII letters would be negative where char is signed and
    // would be taken for control characters.
    if (static_cast<unsigned char>(c) < 0x20)
      Fail("the " + std::string(what) + " " + Quoted(word) + " holds a control character");
  }
  return std::string(word);
}

// The conversion serves only as a test and its result is dropped; the text is returned unchanged
// in UTF-8.
std::string TTextSourceReader::Text1252(std::string_view text, std::string_view what) const {
  bool usedDefault = false;
  Utf16ToCp1252(U(text), &usedDefault);
  if (usedDefault) Fail("the " + std::string(what) + " cannot be written in code page 1252");
  return std::string(text);
}

// "bank:nv^i" gives the word "bank", the types n and v and the usage i. Without a caret the usage
// keeps its default.
TDerivedForm TTextSourceReader::SeeAlsoLine(std::string_view text, uint8_t kind) const {
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos)
    Fail("a see-also line is word:types[^usage], not " + Quoted(text));
  TDerivedForm form;
  form.Text = CheckedWord(text.substr(0, colon), "see-also word");
  std::string_view rest = text.substr(colon + 1);
  const size_t caret = rest.find('^');
  form.WordTypes = WordTypeCodes(rest.substr(0, caret));
  if (caret != std::string_view::npos) form.Usage = UsageLetters(rest.substr(caret + 1));
  form.Kind = kind;
  return form;
}

void TTextSourceReader::ReadLine(std::string_view line, size_t lineNo) {
  // Set before anything can fail, so that the message names this line.
  line_ = lineNo;
  // Blank and comment lines return before inWord_ is touched, so they may stand between a "word"
  // line and its fields.
  if (Trim(line).empty() || Trim(line)[0] == '#') return;
  if (IsBlank(line[0])) {
    if (!inWord_) Fail("an indented line belongs under a \"word\" line");
    ReadWordField(Trim(line));
    return;
  }
  // A line at the margin closes the open word; ReadWord opens the next one.
  inWord_ = false;
  std::string_view rest = line;
  const std::string_view keyword = TakeWord(rest);
  if (keyword == "synset") {
    ReadSynset(rest);
  } else if (keyword == "relation") {
    ReadRelation(rest);
  } else if (keyword == "word") {
    ReadWord(rest);
  } else if (keyword == "morph") {
    ReadMorph(rest);
  } else if (keyword == "set") {
    ReadSet(rest);
  } else {
    Fail("unknown line " + Quoted(keyword) + " (synset, relation, word, morph or set)");
  }
}

// Settings may stand anywhere, and a repeated one replaces the earlier value. A missing value
// arrives as empty text and is refused by each setting's own check.
void TTextSourceReader::ReadSet(std::string_view rest) {
  const std::string_view what = TakeWord(rest);
  const std::string_view value = TakeWord(rest);
  RequireEnd(rest);
  if (what == "entries-per-block") {
    source_.EntriesPerBlock = int(Number(value, 1, 1 << 20, "block size"));
  } else if (what == "uk-sound-split") {
    source_.UKSoundSplit =
        int32_t(Number(value, std::numeric_limits<int32_t>::min(),
                       std::numeric_limits<int32_t>::max(), "sound-clip reference"));
  } else if (what == "auto-entries") {
    if (value != "on" && value != "off") Fail("auto-entries is on or off");
    // Finish alone reads this, so the setting covers the whole text and not just the lines after
    // it.
    autoEntries_ = value == "on";
  } else {
    Fail("unknown setting " + Quoted(what) +
         " (entries-per-block, uk-sound-split or auto-entries)");
  }
}

// synset TYPE ID: word;word^letters: {label}gloss | example | example
void TTextSourceReader::ReadSynset(std::string_view rest) {
  // For "synset n bank1: bank;bank building^i: {money}a place | an example" this stores two words,
  // the second with usage i, the label "money", the gloss "a place" and one example.
  TSourceSynset s;
  s.WordType = WordTypeCode(TakeWord(rest));
  const size_t idEnd = rest.find(':');
  if (idEnd == std::string_view::npos) Fail("expected \":\" after the synset's name");
  const std::string_view id = Trim(rest.substr(0, idEnd));
  if (id.empty() || !std::all_of(id.begin(), id.end(), IsIdChar))
    Fail("bad synset name " + Quoted(id) + " (letters, digits, \"_\" and \"-\")");
  rest = rest.substr(idEnd + 1);
  // Words cannot hold a colon, so the second colon always ends them; any further colons belong to
  // the gloss.
  const size_t wordsEnd = rest.find(':');
  if (wordsEnd == std::string_view::npos) Fail("expected \":\" after the synset's words");
  std::string_view words = rest.substr(0, wordsEnd);
  // A semicolon after the last word is allowed, because nothing is left to read behind it. Two in
  // a row give an empty item, which CheckedWord refuses.
  while (!words.empty()) {
    const size_t end = std::min(words.find(';'), words.size());
    std::string_view item = words.substr(0, end);
    // The last item has no semicolon after it, so end + 1 would step past the text without the
    // limit.
    words.remove_prefix(std::min(end + 1, words.size()));
    const size_t caret = item.find('^');
    TSourceWord w;
    w.Text = CheckedWord(item.substr(0, caret), "word");
    if (caret != std::string_view::npos) w.Usage = UsageLetters(Trim(item.substr(caret + 1)));
    s.Words.push_back(std::move(w));
  }
  if (s.Words.empty()) Fail("a synset needs at least one word");
  if (s.Words.size() > 255) Fail("a synset has at most 255 words");

  std::string_view gloss = rest.substr(wordsEnd + 1);
  size_t bar = gloss.find('|');
  // With no bar the position is npos and the whole text is the definition.
  std::string_view definition = Trim(gloss.substr(0, bar));
  // Only a brace at the very start opens a label; one further on is plain gloss text.
  if (definition.starts_with('{')) {
    const size_t close = definition.find('}');
    if (close == std::string_view::npos) Fail("a label needs its \"}\"");
    s.Label = std::string(definition.substr(1, close - 1));
    definition = definition.substr(close + 1);
  }
  // Tested after the label is taken off, so "{a}{b}" is refused as well.
  if (definition.starts_with('{'))
    Fail("a gloss cannot begin with \"{\" (it would be read as a label)");
  s.Gloss = std::string(definition);
  // `bar` is a position in the current `gloss`, so it is searched again after each cut. "a | b |
  // c" gives the examples "b" and "c", and a bar with nothing behind it is an error.
  while (bar != std::string_view::npos) {
    gloss.remove_prefix(bar + 1);
    bar = gloss.find('|');
    const std::string_view example = Trim(gloss.substr(0, bar));
    if (example.empty()) Fail("empty example");
    s.Examples.emplace_back(example);
  }
  for (const std::string* text : {&s.Label, &s.Gloss}) {
    // The test for c >= 0 spares the bytes of non-ASCII characters where char is signed. A tab
    // counts as a control character here.
    if (std::any_of(text->begin(), text->end(), [](char c) { return c >= 0 && c < 0x20; }))
      Fail("the gloss holds a control character");
  }

  // The stored number is the index the synset gets from the push_back below, so this must come
  // first.
  auto [it, added] = synsetIds_.try_emplace(std::string(id), uint32_t(source_.Synsets.size()));
  if (!added) {
    Fail("the synset name " + Quoted(id) + " is used already on line " +
         std::to_string(synsetLines_[it->second]));
  }
  // Both lists grow together, which keeps an index valid in either of them.
  source_.Synsets.push_back(std::move(s));
  synsetLines_.push_back(line_);
}

// relation SOURCE[.k] TYPE TARGET[.k]
void TTextSourceReader::ReadRelation(std::string_view rest) {
  // A missing source is refused here as an empty synset name; a missing type leaves the target
  // empty as well and is caught below.
  const auto [sourceId, sourceWord] = SynsetReference(TakeWord(rest));
  const std::string_view type = TakeWord(rest);
  const std::string_view targetText = TakeWord(rest);
  if (targetText.empty()) Fail("a relation is: relation SOURCE TYPE TARGET");
  const auto [targetId, targetWord] = SynsetReference(targetText);
  RequireEnd(rest);
  const auto name = std::find(std::begin(kRelationNames), std::end(kRelationNames), type);
  if (name == std::end(kRelationNames)) Fail("unknown relation type " + Quoted(type));
  // The source must already be defined, which lets its word number be checked at once. The target
  // is looked up in Finish.
  auto source = synsetIds_.find(sourceId);
  if (source == synsetIds_.end()) Fail("no synset " + Quoted(sourceId) + " before this line");
  // Word number 0 stands for the whole synset and passes.
  if (sourceWord > source_.Synsets[source->second].Words.size())
    Fail("synset " + Quoted(sourceId) + " has no word " + std::to_string(sourceWord));
  // The position in kRelationNames becomes the TRelationType, so the names must stay in the order
  // of that enumeration.
  relations_.push_back({line_, source->second, targetId, sourceWord, targetWord,
                        TRelationType(name - std::begin(kRelationNames))});
}

void TTextSourceReader::ReadWord(std::string_view rest) {
  TPendingEntry pending;
  pending.Line = line_;
  pending.Entry.Word = CheckedWord(rest, "entry word");
  // ReadWordField finds the entry again as the last element, so nothing else may be appended while
  // its fields are read.
  entries_.push_back(std::move(pending));
  inWord_ = true;
}

void TTextSourceReader::ReadWordField(std::string_view line) {
  // ReadLine calls this only while inWord_ is set, so there is a last entry.
  TPendingEntry& pending = entries_.back();
  TSourceEntry& entry = pending.Entry;
  std::string_view rest = line;
  const std::string_view field = TakeWord(rest);
  if (field == "senses") {
    // Several "senses" lines add up, in the order written. Each name keeps its own line because
    // Finish resolves it later, and so it may name a synset further down.
    pending.HasSenses = true;
    while (!rest.empty()) {
      const std::string_view id = TakeWord(rest);
      if (!std::all_of(id.begin(), id.end(), IsIdChar)) Fail("bad synset name " + Quoted(id));
      pending.SenseIds.emplace_back(std::string(id), line_);
    }
  } else if (field == "types") {
    entry.WordTypes = WordTypeCodes(TakeWord(rest));
    if (entry.WordTypes == 0) Fail("word types are missing");
    RequireEnd(rest);
  } else if (field == "usage") {
    entry.Usage = UsageLetters(TakeWord(rest));
    pending.HasUsage = true;
    RequireEnd(rest);
  } else if (field == "keyword") {
    entry.Keyword = CheckedWord(rest, "keyword");
  } else if (field == "confused") {
    // Collected apart and then moved in, so a second "confused" line replaces the first, while
    // "derived" and "seealso" lines add up.
    std::vector<std::string> words;
    while (!rest.empty()) {
      const size_t end = std::min(rest.find(';'), rest.size());
      words.push_back(CheckedWord(rest.substr(0, end), "confused word"));
      rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    if (words.empty()) Fail("confused words are missing");
    entry.ConfusedWith = std::move(words);
  } else if (field == "derived") {
    entry.SeeAlso.push_back(SeeAlsoLine(rest, TDerivedForm::kLinkKind));
  } else if (field == "seealso") {
    const uint8_t kind = uint8_t(Number(TakeWord(rest), 0, 255, "see-also kind"));
    entry.SeeAlso.push_back(SeeAlsoLine(rest, kind));
  } else {
    // The record's own values ("record-usage", "pronunciation", ...) or those of one word type
    // ("type v usage i").
    TSourceValues* values = &entry.Values;
    std::string_view what = field;
    // Values of one word type go into that type's block, which is created on first use; later
    // lines for the same type go on filling it.
    if (field == "type") {
      const TWordType type = WordTypeCode(TakeWord(rest));
      auto block = std::find_if(entry.TypeValues.begin(), entry.TypeValues.end(),
                                [&](const TSourceValues& v) { return v.WordType == type; });
      if (block == entry.TypeValues.end()) {
        entry.TypeValues.emplace_back().WordType = type;
        // Adding an element can move the vector's storage, so the iterator is taken anew.
        block = entry.TypeValues.end() - 1;
      }
      values = &*block;
      what = TakeWord(rest);
      // Here "usage" can only mean the record's usage; the entry's own was handled by the field of
      // that name above.
      if (what == "usage") what = "record-usage";
    }
    if (what == "record-usage") {
      values->Usage = UsageLetters(TakeWord(rest));
      pending.HasRecordUsage = true;
      RequireEnd(rest);
    } else if (what == "pronunciation") {
      if (rest.empty()) Fail("the pronunciation is missing");
      // The pronunciation has to fit code page 1252; the note below is taken without that test.
      values->Pronunciation = Text1252(rest, "pronunciation");
    } else if (what == "note") {
      if (rest.empty()) Fail("the note is missing");
      values->Note = std::string(rest);
    } else if (what == "clips") {
      std::vector<int32_t> clips;
      while (!rest.empty()) {
        clips.push_back(
            int32_t(Number(TakeWord(rest), std::numeric_limits<int32_t>::min(),
                           std::numeric_limits<int32_t>::max(), "sound-clip reference")));
      }
      // An empty list is refused, so a "clips" line never stands for "no clips".
      if (clips.empty() || clips.size() > 255) Fail("1 to 255 sound-clip references");
      values->SoundClips = std::move(clips);
    } else {
      Fail("unknown entry field " + Quoted(what) +
           " (senses, types, usage, keyword, record-usage, pronunciation, note, clips, "
           "confused, derived, seealso or type)");
    }
  }
}

// morph NAME: line
void TTextSourceReader::ReadMorph(std::string_view rest) {
  const size_t colon = rest.find(':');
  const std::string_view name = Trim(rest.substr(0, colon));
  const auto which = std::find(std::begin(kMorphNames), std::end(kMorphNames), name);
  // The missing colon must be caught before the text is cut: npos + 1 wraps to 0 and would give
  // the whole line as text.
  if (colon == std::string_view::npos || which == std::end(kMorphNames)) {
    Fail(
        "a morphology line is: morph NAME: line, with NAME one of nouns, verbs, adjectives, "
        "stems, doubling, british-doubling, variants, sounds-like");
  }
  const std::string_view text = Trim(rest.substr(colon + 1));
  if (text.empty()) Fail("empty morphology line");
  // Lines with the same name add up in file order, even with other lines between them.
  morphLines_[which - std::begin(kMorphNames)].emplace_back(text);
}

TDictionarySource TTextSourceReader::Finish() {
  // Relation targets are resolved now that all synsets are known. The format gives just a relation
  // type, so each relation gets the same pointer value, AlsoSee.
  for (const TPendingRelation& r : relations_) {
    auto target = synsetIds_.find(r.Target);
    if (target == synsetIds_.end()) FailAt(r.Line, "no synset " + Quoted(r.Target));
    if (r.TargetWordNo > source_.Synsets[target->second].Words.size())
      FailAt(r.Line,
             "synset " + Quoted(r.Target) + " has no word " + std::to_string(r.TargetWordNo));
    source_.Synsets[r.Source].Relations.push_back(
        {r.Type, TPointer::AlsoSee, target->second, r.SourceWordNo, r.TargetWordNo});
  }

  // Entries given by "word" lines, then one for every other spelling of the synsets, with the
  // synsets that hold it in file order.
  std::unordered_set<std::string> given;
  for (TPendingEntry& p : entries_) {
    // Noted before the entry is moved away below; the automatic pass skips these spellings.
    given.insert(p.Entry.Word);
    for (const auto& [id, line] : p.SenseIds) {
      auto it = synsetIds_.find(id);
      if (it == synsetIds_.end()) FailAt(line, "no synset " + Quoted(id));
      p.Entry.Senses.push_back(it->second);
    }
    if (p.Entry.Senses.size() > 255) FailAt(p.Line, "an entry has at most 255 senses");
    // The search compares exact spellings, including case, and adds a synset once even if it holds
    // the word twice.
    if (!p.HasSenses) {
      for (uint32_t i = 0; i < source_.Synsets.size(); ++i) {
        const auto& words = source_.Synsets[i].Words;
        if (std::any_of(words.begin(), words.end(),
                        [&](const TSourceWord& w) { return w.Text == p.Entry.Word; }))
          p.Entry.Senses.push_back(i);
      }
    }
    // The senses must be complete here. The two flags say which usages the text left open.
    SetUsageFromSenses(p.Entry, source_.Synsets, !p.HasUsage, !p.HasRecordUsage);
    source_.Entries.push_back(std::move(p.Entry));
  }
  if (autoEntries_) {
    // Maps a spelling to its index in source_.Entries; an index stays right when the vector grows,
    // a pointer would not.
    std::unordered_map<std::string, size_t> automatic;
    const size_t first = source_.Entries.size();
    for (uint32_t i = 0; i < source_.Synsets.size(); ++i) {
      for (const TSourceWord& w : source_.Synsets[i].Words) {
        if (given.count(w.Text)) continue;
        // The current size is the index the new entry gets if the spelling was not yet seen.
        auto [it, added] = automatic.try_emplace(w.Text, source_.Entries.size());
        if (added) source_.Entries.emplace_back().Word = w.Text;
        auto& senses = source_.Entries[it->second].Senses;
        // Synsets are visited in rising order, so a repeat within one synset can only be the last
        // sense.
        if (senses.empty() || senses.back() != i) senses.push_back(i);
      }
    }
    // Usage is set after the loop because a later synset may add a sense to an earlier entry. The
    // entries before `first` were handled above.
    for (size_t e = first; e < source_.Entries.size(); ++e)
      SetUsageFromSenses(source_.Entries[e], source_.Synsets, true, true);
  }

  // Matched to kMorphNames by position, so both lists must change together.
  std::string* texts[] = {
      &source_.Morphology.IrregularNouns,      &source_.Morphology.IrregularVerbs,
      &source_.Morphology.IrregularAdjectives, &source_.Morphology.ComparativeStems,
      &source_.Morphology.DoublingVerbs,       &source_.Morphology.BritishDoublingVerbs,
      &source_.Morphology.SpellingVariants,    &source_.Morphology.SoundsLikeGroups};
  for (size_t k = 0; k < std::size(kMorphNames); ++k) {
    const auto& lines = morphLines_[k];
    // A name without lines leaves its text as it was, rather than making it a lone separator.
    if (lines.empty()) continue;
    // Lines stand between line feeds; the sounds-like groups between double commas.
    const std::string separator = k == kSoundsLike ? ",," : "\n";
    // The separator stands before the first line as well as after each one: "a" and "b" give
    // "\na\nb\n", or ",,a,,b,," for the sounds-like groups.
    std::string text = separator;
    for (const std::string& line : lines) text += line + separator;
    *texts[k] = std::move(text);
  }
  // A member is not moved by a plain return, so without std::move the whole source would be
  // copied.
  return std::move(source_);
}

}  // namespace

TDictionarySource ParseTextSource(const std::string& name, std::string_view text) {
  // Checked for the whole text first, so the line reader can work on bytes without watching for
  // broken characters.
  CheckUtf8(name, text);
  TTextSourceReader reader(name);
  TLines lines(text);
  std::string_view line;
  while (lines.Next(line)) reader.ReadLine(line, lines.Number());
  return reader.Finish();
}

TDictionarySource LoadTextSource(const std::string& path) {
  // The path doubles as the name in error messages.
  return ParseTextSource(path, ReadSourceFile(path));
}

void BuildTextDictionary(const std::string& sourcePath, const std::u16string& outPath) {
  // The source is loaded completely before SaveDictionary is called, so an error in the text
  // leaves the output path untouched.
  SaveDictionary(outPath, LoadTextSource(sourcePath));
}

}  // namespace lx::wordnet
