/*
 * Reads WordNet's data, index and exception files and joins the first two into a TSourceModel.
 * AddDataText and AddIndexText parse one file each into raw records in TState, where synsets are
 * still named by class and byte offset. Finish then gives each synset an index, checks that
 * pointers and lemmas reach real synsets and words, and turns some domain pointers into usage
 * labels. After that it collects derived forms and writes the relations. Finish runs once, after
 * the files are added; their order matters only within a class.
 */
#include "tools/lx6build/wordnet_reader.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <tuple>

#include "tools/lx6build/source_text.h"

namespace lx::wordnet {

namespace {

// Finish turns a larger number into 0, the whole synset, instead of refusing it.
constexpr uint8_t kMaxWordNo = 27;  // the highest word number a relation can carry

// Used in messages. This list and the next are indexed by TWordType, so both must keep the order
// of its values.
constexpr std::string_view kClassNames[] = {"noun", "verb", "adjective", "adverb"};
// The endings of the "data." and "index." file names.
constexpr std::string_view kClassFiles[] = {"noun", "verb", "adj", "adv"};

// WordNet's usage and region domains that the dictionary shows as usage labels instead of as
// topics, by the first word of the domain's synset.
struct TDomainLabel {
  // Compared exactly with the synset's first word as DictionaryWord spells it, so a phrase is
  // written with spaces and its usual capitals.
  std::string_view Domain;
  TUsageFlags Flags;
};
// Several domains may share a flag, and one domain may set two, as "North America" does.
constexpr TDomainLabel kDomainLabels[] = {
    {"colloquialism", ufInformal},
    {"slang", ufInformal},
    {"street name", ufInformal},
    {"archaism", ufArchaic},
    {"obscenity", ufVulgar},
    {"vulgarism", ufVulgar},
    {"disparagement", ufOffensive},
    {"ethnic slur", ufOffensive},
    {"formality", ufFormal},
    {"dialect", ufDialect},
    {"regionalism", ufDialect},
    {"United Kingdom", ufUK},
    {"England", ufUK},
    {"Scotland", ufUK},
    {"Wales", ufUK},
    {"Northern Ireland", ufUK},
    {"United States", ufUS},
    {"North America", ufUS | ufCanada},
    {"Canada", ufCanada},
    {"Australia", ufAustralia},
    {"Ireland", ufIreland},
    {"New Zealand", ufNewZealand},
    {"South Africa", ufSouthAfrica},
    {"Asia", ufAsia},
};

// A result of 0 means that the domain is no label, and its pointer then stays a topic. Only the
// first word counts, not the synonyms after it.
TUsageFlags DomainLabelFlags(const TSourceSynset& domain) {
  if (domain.WordType != wtNoun || domain.Words.empty()) return 0;
  for (const TDomainLabel& label : kDomainLabels) {
    if (domain.Words[0].Text == label.Domain) return label.Flags;
  }
  return 0;
}

bool ParsePointerSymbol(std::string_view text, TPointer& pointer) {
  // Tries the symbols in enumeration order, so Pertainym has to remain the last value for the loop
  // to reach them all.
  for (int p = 0; p <= int(TPointer::Pertainym); ++p) {
    if (PointerSymbol(TPointer(p)) == text) {
      pointer = TPointer(p);
      return true;
    }
  }
  return false;
}

// Both "a" and "s" give the adjective class, with `satellite` telling them apart. On failure
// wordType is left unset, so callers must test the result before using it.
bool ParsePosLetter(std::string_view text, TWordType& wordType, bool& satellite) {
  satellite = false;
  if (text.size() != 1) return false;
  switch (text[0]) {
    case 'n':
      wordType = wtNoun;
      return true;
    case 'v':
      wordType = wtVerb;
      return true;
    case 'a':
      wordType = wtAdjective;
      return true;
    case 's':
      wordType = wtAdjective;
      satellite = true;
      return true;
    case 'r':
      wordType = wtAdverb;
      return true;
  }
  return false;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Eight digits with leading zeros, as the files write offsets, so that the number in a message can
// be searched for there.
std::string OffsetText(uint32_t offset) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%08u", offset);
  return buffer;
}

// A WordNet word as the dictionary spells it: spaces for underscores, and for adjectives the
// position marker split off.
std::string DictionaryWord(std::string_view raw, TWordType wordType, TAdjectivePosition& position) {
  // "afraid(p)" becomes "afraid" with position Predicative. A word of another class keeps its
  // brackets, and an adjective ending in other bracketed text stays whole.
  position = TAdjectivePosition::Any;
  if (wordType == wtAdjective && raw.size() > 3 && raw.back() == ')') {
    struct TMarker {
      std::string_view Text;
      TAdjectivePosition Position;
    };
    static constexpr TMarker kMarkers[] = {{"(a)", TAdjectivePosition::Attributive},
                                           {"(p)", TAdjectivePosition::Predicative},
                                           {"(ip)", TAdjectivePosition::Postnominal}};
    for (const TMarker& m : kMarkers) {
      // The word must be longer than the marker, so a marker standing alone is not cut down to an
      // empty word.
      if (raw.size() > m.Text.size() && raw.ends_with(m.Text)) {
        raw.remove_suffix(m.Text.size());
        position = m.Position;
        break;
      }
    }
  }
  return Underscored(raw);
}

// The characters a synset's text form uses as separators cannot be part of a word.
const char* WordProblem(std::string_view word) {
  // Returns the end of a sentence that the caller starts with the word, or null when the word can
  // be used.
  if (word.empty()) return "is empty";
  for (char c : word) {
    if (c == ':' || c == ';' || c == '^') return "holds \":\", \";\" or \"^\"";
    if (static_cast<unsigned char>(c) < 0x20) return "holds a control character";
  }
  return nullptr;
}

// The target stays a class and offset until Finish, as it may lie further on or in another file.
// Word numbers count from 1, and both are 0 when the pointer joins whole synsets.
struct TRawPointer {
  TPointer Symbol;
  TWordType TargetClass;
  uint32_t TargetOffset;
  uint8_t SourceWord;
  uint8_t TargetWord;
};

// File is an index into TState::files. With Line it lets Finish report an error long after the
// text has been read.
struct TRawSynset {
  TSourceSynset Synset;
  std::vector<TRawPointer> Pointers;
  uint32_t File;
  uint32_t Line;
};

// Offsets keep the order of the index line, and Finish turns them into the lemma's senses in that
// order.
struct TRawLemma {
  TSourceLemma Lemma;
  std::vector<uint32_t> Offsets;
  uint32_t File;
  uint32_t Line;
};

}  // namespace

// Synsets and lemmas are kept per word type, because an offset is unique only within its class.
struct TWordNetReader::TState {
  // The names are copied, since errors found in Finish must still name files whose Add call has
  // long returned.
  std::vector<std::string> files;
  std::array<std::vector<TRawSynset>, kWordNetTypeCount> synsets;
  std::array<std::vector<TRawLemma>, kWordNetTypeCount> lemmas;
  // Finish moves the records out, so a second call would build an empty model; this flag makes it
  // throw instead.
  bool finished = false;

  uint32_t AddFile(const std::string& name) {
    files.push_back(name);
    return uint32_t(files.size() - 1);
  }
  [[noreturn]] void Fail(uint32_t file, uint32_t line, const std::string& problem) const {
    throw ESourceError(files[file], line, problem);
  }

  void ParseDataLine(TWordType wordType, uint32_t file, TFields& f);
  void ParseIndexLine(TWordType wordType, uint32_t file, TFields& f);
  void ApplyDomainLabels(TSourceModel& model, std::vector<std::vector<TRawPointer>>& pointers);
  void BuildDerivedForms(TSourceModel& model,
                         const std::vector<std::vector<TRawPointer>>& pointers) const;
};

// Fields are read strictly in the order of the line, each call moving on to the next. "00000123 04
// n 01 bank 0 000 | a place" is a noun with one word, no pointers and the gloss "a place".
void TWordNetReader::TState::ParseDataLine(TWordType wordType, uint32_t file, TFields& f) {
  TRawSynset raw;
  raw.File = file;
  raw.Line = uint32_t(f.LineNo());
  TSourceSynset& s = raw.Synset;
  s.WordType = wordType;
  s.SourceOffset = f.Decimal("synset offset", 8);
  s.LexFile = uint8_t(f.Decimal("lexicographer file number", 2));
  TWordType typeClass;
  std::string_view type = f.Next("synset type");
  // The order of the two tests matters: typeClass has a value only if the letter was recognised.
  if (!ParsePosLetter(type, typeClass, s.Satellite) || typeClass != wordType) {
    f.Fail("synset type " + Quoted(type) + " does not belong in a " +
           std::string(kClassNames[size_t(wordType)]) + " data file");
  }
  // Hexadecimal, unlike the pointer count below: "0a" means ten words.
  const uint32_t wordCount = f.Hex("word count", 2);
  if (wordCount == 0) f.Fail("a synset needs at least one word");
  s.Words.resize(wordCount);
  for (TSourceWord& w : s.Words) {
    std::string_view rawWord = f.Next("word");
    w.Text = DictionaryWord(rawWord, wordType, w.Position);
    // The check runs on the cleaned spelling, but the message quotes the word as it stands in the
    // file.
    if (const char* problem = WordProblem(w.Text))
      f.Fail("the word " + Quoted(rawWord) + " " + problem);
    w.LexId = uint8_t(f.Hex("lexical id", 1));
  }
  const uint32_t pointerCount = f.Decimal("pointer count", 3);
  raw.Pointers.reserve(pointerCount);
  for (uint32_t i = 0; i < pointerCount; ++i) {
    TRawPointer p;
    std::string_view symbol = f.Next("pointer symbol");
    if (!ParsePointerSymbol(symbol, p.Symbol)) f.Fail("unknown pointer symbol " + Quoted(symbol));
    p.TargetOffset = f.Decimal("pointer target offset", 8);
    bool satellite;
    std::string_view pos = f.Next("pointer target type");
    if (!ParsePosLetter(pos, p.TargetClass, satellite)) {
      f.Fail("unknown pointer target type " + Quoted(pos));
    }
    // Two numbers in one field: the high two digits are the source word, the low two the target
    // word. "0102" joins word 1 here to word 2 of the target.
    const uint32_t words = f.Hex("pointer source/target word numbers", 4);
    p.SourceWord = uint8_t(words >> 8);
    p.TargetWord = uint8_t(words & 0xFF);
    // Later code tests just the source word for 0 and relies on the target word agreeing;
    // BuildDerivedForms subtracts 1 from it.
    if ((p.SourceWord == 0) != (p.TargetWord == 0)) {
      f.Fail("pointer word numbers must both be 0 or both be set");
    }
    // The target word cannot be checked yet, because the target synset may not have been read;
    // Finish does it.
    if (p.SourceWord > wordCount) {
      f.Fail("pointer source word " + std::to_string(p.SourceWord) + " is beyond the synset's " +
             std::to_string(wordCount) + " words");
    }
    raw.Pointers.push_back(p);
  }
  // Verb lines alone have frames here. They are checked and dropped, but they must be read to
  // reach the gloss separator.
  if (wordType == wtVerb) {
    const uint32_t frameCount = f.Decimal("verb frame count", 2);
    for (uint32_t i = 0; i < frameCount; ++i) {
      if (f.Next("verb frame") != "+") f.Fail("a verb frame must begin with \"+\"");
      f.Decimal("verb frame number", 2);
      // Word number 0 passes this test.
      if (f.Hex("verb frame word number", 2) > wordCount) {
        f.Fail("verb frame word number is beyond the synset's words");
      }
    }
  }
  if (f.Next("gloss separator") != "|") f.Fail("expected \"|\" before the gloss");
  std::string_view gloss = f.Rest();
  for (char c : gloss) {
    // A tab is let through, and the cast keeps the bytes of non-ASCII characters from looking
    // negative.
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
      f.Fail("the gloss holds a control character");
  }
  TGloss parts = SplitGloss(gloss);
  s.Gloss = std::move(parts.Definition);
  s.Examples = std::move(parts.Examples);
  // The place in this list decides the synset's final index within its class.
  synsets[size_t(wordType)].push_back(std::move(raw));
}

// Checks that the counts of the line agree with one another. The offsets are only stored here and
// resolved in Finish, so an index file may be read before its data file.
void TWordNetReader::TState::ParseIndexLine(TWordType wordType, uint32_t file, TFields& f) {
  TRawLemma raw;
  raw.File = file;
  raw.Line = uint32_t(f.LineNo());
  raw.Lemma.WordType = wordType;
  std::string_view lemma = f.Next("lemma");
  raw.Lemma.Text = Underscored(lemma);
  if (const char* problem = WordProblem(raw.Lemma.Text))
    f.Fail("the lemma " + Quoted(lemma) + " " + problem);
  std::string_view pos = f.Next("part of speech");
  // A single letter is valid for each class, so the satellite letter that a data file may use is
  // refused here.
  if (pos.size() != 1 || char16_t(pos[0]) != WordTypeCodes[wordType]) {
    f.Fail("part of speech " + Quoted(pos) + " does not belong in a " +
           std::string(kClassNames[size_t(wordType)]) + " index file");
  }
  // The index writes its counts without leading zeros, so they are read as up to the given number
  // of digits.
  const uint32_t synsetCount = f.Decimal("synset count", 5, false);
  if (synsetCount == 0) f.Fail("a lemma needs at least one synset");
  const uint32_t pointerCount = f.Decimal("pointer count", 3, false);
  // The symbols are checked and dropped, as the relations come from the pointers in the data
  // files.
  for (uint32_t i = 0; i < pointerCount; ++i) {
    TPointer p;
    std::string_view symbol = f.Next("pointer symbol");
    // The index names domain pointers without their kind.
    if (symbol != ";" && symbol != "-" && !ParsePointerSymbol(symbol, p)) {
      f.Fail("unknown pointer symbol " + Quoted(symbol));
    }
  }
  // The line gives the number of synsets twice, and a difference shows that the fields are out of
  // step.
  if (f.Decimal("sense count", 5, false) != synsetCount) {
    f.Fail("the sense count differs from the synset count");
  }
  const uint32_t tagged = f.Decimal("tagged sense count", 5, false);
  if (tagged > synsetCount) f.Fail("more tagged senses than senses");
  raw.Lemma.TaggedSenses = uint16_t(tagged);
  raw.Offsets.reserve(synsetCount);
  for (uint32_t i = 0; i < synsetCount; ++i) raw.Offsets.push_back(f.Decimal("synset offset", 8));
  // Too few offsets already fail in the loop above; this catches too many.
  if (!f.AtEnd()) f.Fail("more synset offsets than the synset count says");
  lemmas[size_t(wordType)].push_back(std::move(raw));
}

TWordNetReader::TWordNetReader() : state_(std::make_unique<TState>()) {}
TWordNetReader::~TWordNetReader() = default;

void TWordNetReader::AddDataText(TWordType wordType, const std::string& name,
                                 std::string_view text) {
  // Each call adds a file, so several texts for one class are joined in the order of the calls.
  const uint32_t file = state_->AddFile(name);
  CheckUtf8(name, text);
  TLines lines(text);
  std::string_view line;
  while (lines.Next(line)) {
    // WordNet's files open with licence lines that begin with blanks.
    if (line.empty() || line[0] == ' ') continue;
    // TFields keeps a reference to `name`, so it must not live longer than this call.
    TFields f(line, name, lines.Number());
    state_->ParseDataLine(wordType, file, f);
  }
}

void TWordNetReader::AddIndexText(TWordType wordType, const std::string& name,
                                  std::string_view text) {
  // The file number is stored with each lemma, because its offsets may only prove wrong in Finish.
  const uint32_t file = state_->AddFile(name);
  CheckUtf8(name, text);
  TLines lines(text);
  std::string_view line;
  while (lines.Next(line)) {
    if (line.empty() || line[0] == ' ') continue;
    TFields f(line, name, lines.Number());
    state_->ParseIndexLine(wordType, file, f);
  }
}

// Finish must have checked all pointers first: the results of FindSynset are used as indexes here
// without a test for a missing synset.
void TWordNetReader::TState::ApplyDomainLabels(TSourceModel& model,
                                               std::vector<std::vector<TRawPointer>>& pointers) {
  // (domain, member, member word, domain word) of every domain pointer that became a label, so
  // that the domain's pointer back to the member goes too.
  std::set<std::tuple<uint32_t, uint32_t, uint8_t, uint8_t>> labelled;
  for (uint32_t i = 0; i < model.Synsets.size(); ++i) {
    TSourceSynset& s = model.Synsets[i];
    auto& list = pointers[i];
    // The predicate does more than choose: it also sets the usage flags on the words and notes the
    // removed pointers.
    std::erase_if(list, [&](const TRawPointer& p) {
      if (p.Symbol != TPointer::UsageDomain && p.Symbol != TPointer::RegionDomain) return false;
      const uint32_t domain = uint32_t(model.FindSynset(p.TargetClass, p.TargetOffset));
      const TUsageFlags flags = DomainLabelFlags(model.Synsets[domain]);
      // Not one of the label domains, so the pointer stays.
      if (flags == 0) return false;
      // A region says where a word is used only for common words; for names ("Toronto",
      // "Ordnance Survey") it is their topic.
      const bool region = (flags & kRegionFlags) != 0;
      bool all = true;
      for (size_t w = 0; w < s.Words.size(); ++w) {
        // A pointer from a single word labels that word alone; source word 0 takes in all of them.
        if (p.SourceWord != 0 && w + 1 != p.SourceWord) continue;
        // There is a first character, since the parser refuses empty words.
        const char first = s.Words[w].Text[0];
        // Capitals matter only for a pointer from the whole synset. With the words "lift" and
        // "Ordnance Survey" and a region domain, "lift" gets the label and the pointer stays for
        // the name.
        if (region && p.SourceWord == 0 && first >= 'A' && first <= 'Z') {
          all = false;
          continue;
        }
        s.Words[w].Usage |= flags;
      }
      // One capitalised word is enough to keep the pointer, even though the other words are
      // labelled.
      if (!all) return false;
      labelled.emplace(domain, i, p.SourceWord, p.TargetWord);
      return true;
    });
  }
  // A second pass, because a domain may come before its members and all labels must be known by
  // then.
  for (uint32_t i = 0; i < model.Synsets.size(); ++i) {
    std::erase_if(pointers[i], [&](const TRawPointer& p) {
      if (p.Symbol != TPointer::UsageMember && p.Symbol != TPointer::RegionMember) return false;
      const uint32_t member = uint32_t(model.FindSynset(p.TargetClass, p.TargetOffset));
      // Seen from the domain, so the word numbers change places: its target word is the member's
      // word and its source word the domain's own.
      return labelled.count({i, member, p.TargetWord, p.SourceWord}) != 0;
    });
  }
}

void TWordNetReader::TState::BuildDerivedForms(
    TSourceModel& model, const std::vector<std::vector<TRawPointer>>& pointers) const {
  // Both ends of every derivation, keyed by (synset, word), in pointer order.
  struct TLink {
    uint64_t Key;
    uint32_t Other;
    uint8_t OtherWord;
  };
  // The word number fills the low 8 bits, so links sort by synset and then by word: synset 5, word
  // 2 gives 5 * 256 + 2 = 1282.
  auto key = [](uint32_t synset, uint8_t word) { return (uint64_t(synset) << 8) | word; };
  std::vector<TLink> links;
  for (uint32_t i = 0; i < pointers.size(); ++i) {
    for (const TRawPointer& p : pointers[i]) {
      if (p.Symbol != TPointer::DerivationallyRelated && p.Symbol != TPointer::Pertainym) continue;
      // A pointer between whole synsets names no word to derive from.
      if (p.SourceWord == 0) continue;
      const uint32_t target = uint32_t(model.FindSynset(p.TargetClass, p.TargetOffset));
      // Stored from both ends, so a pointer given on one side alone still shows at both words.
      // Where the data has both directions, the links occur twice and are merged below.
      links.push_back({key(i, p.SourceWord), target, p.TargetWord});
      links.push_back({key(target, p.TargetWord), i, p.SourceWord});
    }
  }
  // equal_range below needs the order by key, and the stable sort keeps the pointer order among
  // links of one word.
  std::stable_sort(links.begin(), links.end(),
                   [](const TLink& a, const TLink& b) { return a.Key < b.Key; });

  for (const TSourceLemma& lemma : model.Lemmas) {
    // Fetched when the first form turns up, so a lemma without derived forms gets no entry in the
    // map.
    std::vector<TDerivedForm>* forms = nullptr;
    for (uint32_t sense : lemma.Senses) {
      // Not 0, because Finish has already refused lemmas that are missing from their synsets.
      const uint8_t wordNo = TSourceModel::WordNoOf(model.Synsets[sense], lemma.Text);
      const uint64_t k = key(sense, wordNo);
      auto range = std::equal_range(links.begin(), links.end(), TLink{k, 0, 0},
                                    [](const TLink& a, const TLink& b) { return a.Key < b.Key; });
      for (auto it = range.first; it != range.second; ++it) {
        const TSourceSynset& other = model.Synsets[it->Other];
        // The links carry word numbers from 1, the vector counts from 0.
        const TSourceWord& word = other.Words[it->OtherWord - 1];
        // A word that differs from the lemma in case alone would only point back to the same
        // entry.
        if (EqualsIgnoringCase(word.Text, lemma.Text)) continue;
        if (forms == nullptr) forms = &model.DerivedForms[lemma.Text];
        // Each spelling is listed once, where it was first met. A form found as both noun and verb
        // gets both type bits and a combined usage.
        auto existing = std::find_if(forms->begin(), forms->end(),
                                     [&](const TDerivedForm& d) { return d.Text == word.Text; });
        const TWordTypes typeBit = WordTypeBit(other.WordType);
        if (existing == forms->end()) {
          forms->push_back({.Text = word.Text, .WordTypes = typeBit, .Usage = word.Usage});
        } else {
          existing->WordTypes |= typeBit;
          existing->Usage = CombineUsageFlags(existing->Usage, word.Usage);
        }
      }
    }
  }
}

TSourceModel TWordNetReader::Finish() {
  TState& st = *state_;
  if (st.finished) throw ELexorinError("TWordNetReader::Finish called twice");
  // Set before the work begins, so a Finish that throws cannot be tried again on half-moved
  // records.
  st.finished = true;
  TSourceModel model;
  std::vector<std::vector<TRawPointer>> pointers;
  std::vector<std::pair<uint32_t, uint32_t>> origins;  // file and line of each synset
  size_t total = 0;
  for (const auto& list : st.synsets) total += list.size();
  model.Synsets.reserve(total);
  pointers.reserve(total);
  origins.reserve(total);
  // Synsets are laid out class by class, so the indexes of one class form an unbroken range
  // starting at typeStart_. `pointers` and `origins` grow in step and share the index.
  for (int c = 0; c < kWordNetTypeCount; ++c) {
    model.typeStart_[c] = uint32_t(model.Synsets.size());
    auto& index = model.byOffset_[c];
    for (TRawSynset& raw : st.synsets[c]) {
      index.emplace_back(raw.Synset.SourceOffset, uint32_t(model.Synsets.size()));
      model.Synsets.push_back(std::move(raw.Synset));
      pointers.push_back(std::move(raw.Pointers));
      origins.emplace_back(raw.File, raw.Line);
    }
    st.synsets[c].clear();
    // Sorting by offset puts equal offsets side by side, so comparing neighbours finds every
    // repeat. The same offset in another class is allowed.
    std::sort(index.begin(), index.end());
    for (size_t i = 1; i < index.size(); ++i) {
      if (index[i].first == index[i - 1].first) {
        // The higher index belongs to the synset read later, and that line is reported.
        const auto [file, line] = origins[std::max(index[i].second, index[i - 1].second)];
        st.Fail(file, line, "synset offset " + OffsetText(index[i].first) + " is used twice");
      }
    }
  }
  // One more start marks the end of the last class.
  model.typeStart_[kWordNetTypeCount] = uint32_t(model.Synsets.size());

  // Every pointer must reach an existing synset and, for a word pointer, an existing word.
  for (uint32_t i = 0; i < model.Synsets.size(); ++i) {
    // This runs before any step that follows pointers, because those steps use the found index
    // untested.
    for (const TRawPointer& p : pointers[i]) {
      const int64_t target = model.FindSynset(p.TargetClass, p.TargetOffset);
      if (target < 0) {
        st.Fail(origins[i].first, origins[i].second,
                "pointer " + std::string(PointerSymbol(p.Symbol)) + " names " +
                    std::string(kClassNames[size_t(p.TargetClass)]) + " synset " +
                    OffsetText(p.TargetOffset) + ", which is not in the data");
      }
      // Target word 0 stands for the whole synset and passes.
      if (p.TargetWord > model.Synsets[target].Words.size()) {
        st.Fail(origins[i].first, origins[i].second,
                "pointer target word " + std::to_string(p.TargetWord) + " is beyond the " +
                    std::to_string(model.Synsets[target].Words.size()) + " words of synset " +
                    OffsetText(p.TargetOffset));
      }
    }
  }

  for (int c = 0; c < kWordNetTypeCount; ++c) {
    for (TRawLemma& raw : st.lemmas[c]) {
      raw.Lemma.Senses.reserve(raw.Offsets.size());
      for (uint32_t offset : raw.Offsets) {
        const int64_t sense = model.FindSynset(TWordType(c), offset);
        if (sense < 0) {
          st.Fail(raw.File, raw.Line,
                  "lemma " + Quoted(raw.Lemma.Text) + " names synset " + OffsetText(offset) +
                      ", which is not in the " + std::string(kClassNames[c]) + " data");
        }
        // WordNoOf gives 0 when the synset does not hold the lemma. BuildDerivedForms looks up its
        // links by this number and depends on the check.
        if (TSourceModel::WordNoOf(model.Synsets[sense], raw.Lemma.Text) == 0) {
          st.Fail(
              raw.File, raw.Line,
              "lemma " + Quoted(raw.Lemma.Text) + " is not a word of synset " + OffsetText(offset));
        }
        raw.Lemma.Senses.push_back(uint32_t(sense));
      }
      // Lemmas end up class by class and in file order within a class; a spelling found in two
      // classes stays two lemmas.
      model.Lemmas.push_back(std::move(raw.Lemma));
    }
    st.lemmas[c].clear();
  }

  // Labels come first, because the derived forms copy the usage of the words and the relations
  // below must not include the pointers removed here.
  st.ApplyDomainLabels(model, pointers);
  st.BuildDerivedForms(model, pointers);

  for (uint32_t i = 0; i < model.Synsets.size(); ++i) {
    // Relations keep the order of the pointers that are left.
    auto& relations = model.Synsets[i].Relations;
    relations.reserve(pointers[i].size());
    for (const TRawPointer& p : pointers[i]) {
      // A word number the relation coding cannot carry widens to the whole synset.
      relations.push_back({.Type = RelationTypeOf(p.Symbol),
                           .Pointer = p.Symbol,
                           .Target = uint32_t(model.FindSynset(p.TargetClass, p.TargetOffset)),
                           .SourceWordNo = p.SourceWord <= kMaxWordNo ? p.SourceWord : uint8_t(0),
                           .TargetWordNo = p.TargetWord <= kMaxWordNo ? p.TargetWord : uint8_t(0)});
    }
    pointers[i] = {};
  }
  return model;
}

std::string ReadSourceFile(const std::string& path) {
  // Binary mode keeps the bytes as they are on every platform; TLines deals with a CR before the
  // LF.
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) throw ESourceError(path, 0, "cannot be opened");
  std::string text;
  char buffer[1 << 16];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
  // fread returns 0 at the end and on an error alike, and the error state must be read before the
  // file is closed.
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) throw ESourceError(path, 0, "cannot be read");
  return text;
}

TSourceModel LoadWordNet(const std::string& folder) {
  TWordNetReader reader;
  // All eight files are required: one that cannot be opened throws, and no model is returned.
  for (int c = 0; c < kWordNetTypeCount; ++c) {
    const std::string data = folder + "/data." + std::string(kClassFiles[c]);
    // The text is a temporary that ends with this statement, so the reader must copy whatever it
    // keeps.
    reader.AddDataText(TWordType(c), data, ReadSourceFile(data));
    const std::string index = folder + "/index." + std::string(kClassFiles[c]);
    reader.AddIndexText(TWordType(c), index, ReadSourceFile(index));
  }
  return reader.Finish();
}

// Each line gives an inflected form and one or more base forms, and every base makes its own pair:
// "leaves leaf leave" gives (leaves, leaf) and (leaves, leave).
std::vector<TException> ParseExceptionList(const std::string& name, std::string_view text) {
  CheckUtf8(name, text);
  std::vector<TException> list;
  TLines lines(text);
  std::string_view line;
  while (lines.Next(line)) {
    if (line.empty()) continue;
    TFields f(line, name, lines.Number());
    std::string form = Underscored(f.Next("inflected form"));
    // Read outside the loop because one base form is required; further ones are optional.
    std::string_view base = f.Next("base form");
    for (;;) {
      list.push_back({form, Underscored(base)});
      // Tested after storing, so Next is called again only when another base form follows.
      if (f.AtEnd()) break;
      base = f.Next("base form");
    }
  }
  return list;
}

}  // namespace lx::wordnet
