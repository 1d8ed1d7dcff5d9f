/*
 * Turns the senses of a looked-up word into a plan, a flat list of positioned items such as
 * headings, gloss boxes and sense numbers, without making any control itself. LayOut walks the
 * senses once with a running y; its helpers add items to the shared plan_ and move the same y on,
 * so the order of calls is the order on screen. Items refer to one another by index, as the list
 * may reallocate while it grows. The free functions work out the current sense, convert
 * superscript marks and build the one-row panel of sound-alike and confusable words.
 */
#include "window/definitions_layout.h"

#include <algorithm>
#include <initializer_list>

#include "common/casing.h"
#include "common/text_helpers.h"
#include "common/utf8.h"
#include "engine/database.h"
#include "engine/morpher.h"
#include "engine/search_key.h"
#include "engine/synset.h"
#include "engine/word_lookup.h"
#include "engine/word_record.h"

namespace lx {

namespace {

constexpr char16_t kSuperscriptTwo = u'\u00B2';
constexpr char16_t kSuperscriptThree = u'\u00B3';
constexpr TUsageFlags kRegionBits = 0x3FF;
// With ufBasic taken out, a word flagged only as basic gives 0 here and so gets no usage label.
constexpr TUsageFlags kNotBasic = ~TUsageFlags(ufBasic);
// The respellings and recorded clips of this word are known to be wrong.
constexpr std::u16string_view kNoClipsWord = u"money";

// Pieces joined by appending (GCC 12 mistakes some chains of "+" for overlapping copies).
std::u16string Concat(std::initializer_list<std::u16string_view> pieces) {
  std::u16string r;
  for (std::u16string_view p : pieces) r += p;
  return r;
}

std::u16string ReplaceFirst(std::u16string s, char16_t what, std::u16string_view with) {
  const size_t at = s.find(what);
  if (at != s.npos) s.replace(at, 1, with);
  return s;
}

// Searches on behind each match, so text that was put in is not searched again. The searched text
// must not be empty: a match of length 0 would leave start where it was and the loop would not
// end.
std::u16string ReplaceEvery(std::u16string_view s, std::u16string_view what,
                            std::u16string_view with) {
  std::u16string r;
  size_t start = 0;
  for (size_t at = s.find(what); at != s.npos; at = s.find(what, start)) {
    r.append(s.substr(start, at - start)).append(with);
    start = at + what.size();
  }
  return r.append(s.substr(start));
}

// The lines of a text split at line feeds (a carriage return before one goes too).
std::vector<std::u16string> Lines(std::u16string_view text) {
  // An empty text gives one empty line, and a text ending in a line feed gives an empty last one,
  // because the loop runs once more when start equals the size.
  std::vector<std::u16string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(u'\n', start);
    if (end == text.npos) end = text.size();
    std::u16string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
    lines.emplace_back(line);
    start = end + 1;
  }
  return lines;
}

// The line of a pronunciation text for a word type: a "[x] " line of that type's letter, else
// the first line that is for no type in particular.
std::u16string ChoosePronunciation(std::u16string_view text, TWordType wordType) {
  std::vector<std::u16string> lines = Lines(text);
  std::u16string choice;
  bool chosen = false;
  // Runs from the last line to the first so that erasing a line leaves the indices still to come
  // unchanged. With two lines for the same type the upper one wins, as it is met last.
  for (size_t i = lines.size(); i-- > 0;) {
    const std::u16string& line = lines[i];
    if (line.empty() || line[0] != u'[') continue;
    if (line.size() > 1 && line[1] == WordTypeCodes[wordType]) {
      choice = line.size() > 3 ? line.substr(3) : std::u16string();
      chosen = true;
    }
    lines.erase(lines.begin() + std::ptrdiff_t(i));
  }
  // A matching line counts even when nothing follows its letter: the empty choice then stands and
  // the general line is not used.
  if (!chosen && !lines.empty()) choice = lines.front();
  return choice;
}

// The scope in which the morpher pluralises phrases and names too.
class TInflectAllScope {
 public:
  // Remembers the morpher's setting for the destructor to put back, so an exception in between
  // can't leave it switched on for later callers.
  explicit TInflectAllScope(TWordMorpher& morpher) : morpher_(morpher), old_(morpher.InflectAll()) {
    morpher_.SetInflectAll(true);
  }
  ~TInflectAllScope() { morpher_.SetInflectAll(old_); }
  TInflectAllScope(const TInflectAllScope&) = delete;
  TInflectAllScope& operator=(const TInflectAllScope&) = delete;

 private:
  TWordMorpher& morpher_;
  bool old_;
};

}  // namespace

// ---- Display words ----

std::u16string FormatDisplayWord(std::u16string_view word) {
  // Cuts the word at its first bracket and puts one superscript there: "lead[3]" ends in a
  // superscript three, while a bracket followed by anything else gives a two.
  const size_t at = word.find(u'[');
  if (at == word.npos) return std::u16string(word);
  const bool three = at + 1 < word.size() && word[at + 1] == u'3';
  std::u16string r(word.substr(0, at));
  r += three ? kSuperscriptThree : kSuperscriptTwo;
  return r;
}

std::u16string StripSuperscriptMark(std::u16string_view word) {
  // Takes a closing bracket at the end as the end of a three-character mark, so "lead[2]" becomes
  // "lead"; other words come back unchanged.
  if (word.empty() || word.back() != u']') return std::u16string(word);
  return DeleteLastChars(word, 3);
}

std::u16string SuperscriptToMark(std::u16string_view text) {
  std::u16string r;
  r.reserve(text.size());
  for (char16_t c : text) {
    if (c == kSuperscriptThree)
      r += u"[3]";
    else if (c == kSuperscriptTwo)
      r += u"[2]";
    else
      r += c;
  }
  return r;
}

// ---- Plan ----

int TDefsPlan::SenseNumberItem(int senseIndex) const {
  for (size_t i = 0; i < Items.size(); ++i)
    if (Items[i].Kind == TDefItemKind::SenseNumber && Items[i].SenseIndex == senseIndex)
      return int(i);
  // Also the answer for a sense with neither gloss nor examples, since LayOut gives it no number.
  return -1;
}

// ---- Selection ----

const TSynset* GetCurrentSense(const TWordLookup& lookup, int selectedSense) {
  // A valid selection wins; without one, a lone sense counts as the current one, and several
  // senses give null. The pointer is borrowed from the lookup's list.
  const auto& senses = lookup.Senses();
  if (selectedSense >= 0 && selectedSense < senses.Count())
    return senses.Objects(selectedSense).get();
  if (senses.Count() == 1) return senses.Objects(0).get();
  return nullptr;
}

TSenseClick ClickSenseNumber(TWordLookup& lookup, int selectedSense, int senseIndex) {
  TSenseClick r;
  // A click on the number already selected clears the selection.
  if (senseIndex == selectedSense) {
    lookup.SelectSense(-1);
    return r;
  }
  r.Selected = senseIndex;
  const TSynset* current = GetCurrentSense(lookup, senseIndex);
  // When the type filter excludes the sense's own type, the filter is opened to all types before
  // the sense is selected, and TypeFilterReset tells the caller so.
  if (current && !(lookup.TypeSet() & WordTypeBit(current->WordType))) {
    lookup.SetTypeMask(AllWordTypes);
    r.TypeFilterReset = true;
  }
  lookup.SelectSense(senseIndex);
  return r;
}

// ---- Layout ----

TDefinitionsLayout::TDefinitionsLayout(TLXDatabase& database, IDefsHost& host,
                                       ITextMeasurer& measurer, TDefsOptions options)
    : database_(database),
      lookup_(database.WordLookup()),
      morpher_(database.Morpher()),
      host_(host),
      measurer_(measurer),
      options_(options) {}

// The returned reference holds only until the next Add, which may reallocate the list; code that
// needs an item later keeps its index.
TDefItem& TDefinitionsLayout::Add(TDefItem item) {
  plan_.Items.push_back(std::move(item));
  return plan_.Items.back();
}

TDefItem TDefinitionsLayout::MakeLabel(TDefItemKind kind, std::u16string caption,
                                       TDefTextStyle style, int left, int top) {
  TDefItem item;
  item.Kind = kind;
  // Measured first, because the caption is moved into the item below.
  const TSize size = measurer_.TextSize(caption, style);
  item.Bounds = TRect::FromBounds(left, top, size.cx, size.cy);
  item.Caption = std::move(caption);
  item.Style = style;
  return item;
}

// Null when the word is not among the found words; the callers then leave out the label,
// pronunciation, usage or derived forms they wanted it for.
TWordRootInfo* TDefinitionsLayout::FoundRecord(const std::u16string& word) const {
  const int i = lookup_.FoundWords().IndexOf(word);
  return i < 0 ? nullptr : &lookup_.GetWordRecord(i);
}

// Builds the plan in plan_ and moves it out at the end, so each call starts afresh and the result
// lives only in the returned value. An empty word gives an empty plan. Throughout, y is the top of
// the next free line.
TDefsPlan TDefinitionsLayout::LayOut(std::u16string_view currentWord, int clientWidth,
                                     int scrollBarWidth) {
  plan_ = TDefsPlan();
  currentWord_ = std::u16string(currentWord);
  clientWidth_ = clientWidth;
  scrollBarWidth_ = scrollBarWidth;
  if (currentWord_.empty()) return std::move(plan_);

  width_ = clientWidth - scrollBarWidth - 2;
  // The number column is sized for two digits, whatever the real count of senses.
  numW_ = measurer_.TextSize(u"99.", {}).cx + 1;
  const int indent = Indent();

  const TWordLookup::TSenseList& senses = lookup_.Senses();
  int y = 0;
  bool havePrevious = false;
  std::u16string prevKeyWord, prevTypeName;
  TWordType prevType = wtNoun;
  int prevHeadingType = -1;
  int counter = 0;
  int h = 0;
  TWordType headingType = wtNoun;
  TStringList<int> wordForms;

  for (int i = 0; i < senses.Count(); ++i) {
    const TSynset& s = *senses.Objects(i);
    const std::u16string typeName = s.GetTypeName();
    // Only the previous sense is compared, so a new heading starts whenever keyword, type or type
    // name changes, and the numbering under it begins again at 1.
    const bool newHeading = !havePrevious || s.KeyWord != prevKeyWord || s.WordType != prevType ||
                            typeName != prevTypeName;
    if (newHeading) {
      // Derived forms belong to the keyword, not to one heading, so they wait until the keyword
      // changes; those of the last keyword are added after the loop.
      if (havePrevious && s.KeyWord != prevKeyWord) AddDerivedForms(prevKeyWord, y);
      counter = 0;
      if (y != 0) y += 3;
      if (options_.ShowExamples) {
        // The forms by which ExamplesText recognises an example of this word: the keyword, the
        // word as looked up and the inflections. They serve the senses up to the next heading.
        wordForms.Clear();
        wordForms.Add(s.KeyWord);
        if (currentWord_ != s.KeyWord) wordForms.Add(currentWord_);
        // Ends with this block, so GetInflectionsText below runs under the morpher's former
        // setting.
        TInflectAllScope all(morpher_);
        morpher_.AddInflections(s.KeyWord, s.WordType, &wordForms);
      }
      const std::u16string inflections = morpher_.GetInflectionsText(s.KeyWord, s.WordType);
      const std::u16string suffix = inflections.empty() ? u"" : Concat({u" (", inflections, u")"});
      std::u16string shownName = typeName;
      if (shownName.find(u"_noexport") != shownName.npos)
        shownName = ReplaceEvery(ReplaceEvery(shownName, u"_noexport", u""), u"Glossary - ", u"");
      const std::u16string caption =
          Concat({shownName, u": ", host_.FormatDisplayWord(s.KeyWord), suffix});

      // The line height is that of the plain heading; the heading itself is bold.
      h = measurer_.TextSize(caption, {}).cy;
      TDefItem heading = MakeLabel(TDefItemKind::Heading, caption, {fsBold}, 0, y);
      heading.Word = s.KeyWord;
      heading.WordType = s.WordType;
      // The scroll bar, hidden while the area is laid out, is shown again over its right edge.
      const int room = clientWidth_ - scrollBarWidth_;
      // A bold heading wider than the room wraps and gets the height of two lines; it is not
      // measured again, so a still longer one gets no third line.
      if (room < heading.Bounds.Width()) {
        heading.WordWrap = true;
        heading.Bounds = TRect::FromBounds(0, y, room, 2 * heading.Bounds.Height());
      }
      if (int(s.WordType) != prevHeadingType && plan_.FirstHeadingTop[s.WordType] == 0)
        plan_.FirstHeadingTop[s.WordType] = y;
      y += heading.Bounds.Height() + 2;
      // The index is taken before the item is added, as AddPronunciationAndUsage reads the
      // heading's bounds back from the plan.
      const int headingItem = int(plan_.Items.size());
      Add(std::move(heading));
      headingType = s.WordType;
      prevHeadingType = s.WordType;
      if (host_.WantEntryHeader(i, typeName))
        AddPronunciationAndUsage(s.KeyWord, s.WordType, headingItem, numW_, y);
    }
    havePrevious = true;
    prevKeyWord = s.KeyWord;
    prevType = s.WordType;
    prevTypeName = typeName;

    // The sense: its gloss box, its example box, then its number beside both.
    const int boxWidth = width_ - indent;
    // The gloss box goes in before its text is known, so that its index is fixed for the links.
    // With an empty gloss it stays in the list, hidden.
    const int glossItem = int(plan_.Items.size());
    {
      TDefItem box;
      box.Kind = TDefItemKind::Gloss;
      box.Bounds = TRect::FromBounds(indent, y, boxWidth, h);
      box.SenseIndex = i;
      box.WordType = headingType;
      Add(std::move(box));
    }
    if (plan_.FirstDefBox < 0) plan_.FirstDefBox = glossItem;
    plan_.LastDefBox = glossItem;

    const std::u16string gloss = GlossText(s, senses[i]);
    const std::u16string examples =
        options_.ShowExamples && !s.Examples.Empty() ? ExamplesText(s, wordForms) : u"";
    int lines = 0;
    if (gloss.empty()) {
      plan_.Items[size_t(glossItem)].Visible = false;
    } else {
      TDefItem& box = plan_.Items[size_t(glossItem)];
      box.Caption = gloss;
      lines = std::max(1, measurer_.EditLineCount(gloss, boxWidth));
      box.Bounds.bottom = box.Bounds.top + lines * h;
    }
    int exampleItem = -1;
    // Heights count in lines of h. With h 16, a gloss of 3 lines and examples of 2, the examples
    // start 48 below y and are 32 high, the number is 80 high and y moves on by 82. Without a
    // gloss, lines is 0 and the examples start at y itself.
    if (!examples.empty()) {
      const int n = std::max(1, measurer_.EditLineCount(examples, boxWidth));
      TDefItem box;
      box.Kind = TDefItemKind::Examples;
      box.Bounds = TRect::FromBounds(indent, y + lines * h, boxWidth, n * h);
      box.Caption = examples;
      box.Color = TDefColor::Example;
      box.SenseIndex = i;
      box.WordType = headingType;
      exampleItem = int(plan_.Items.size());
      Add(std::move(box));
      lines += n;
    }
    // A sense with neither text gets no number and takes no height, so the next one starts at the
    // same y.
    if (!gloss.empty() || !examples.empty()) {
      // Every numbered sense counts, also one whose gloss is empty: two senses never share a
      // number under one heading.
      ++counter;
      TDefItem number;
      number.Kind = TDefItemKind::SenseNumber;
      number.Bounds = TRect::FromBounds(0, y, numW_, lines * h);
      number.Caption = std::u16string(U(std::to_string(counter))) + u".";
      number.Hint = SynonymListToText(s.Words, options_.Masks);
      number.WordType = headingType;
      number.SenseIndex = i;
      number.GlossBox = glossItem;
      number.HandCursor = true;
      if ((s.KeyWordFlags & ufBasic) && options_.BoldBasic) number.Style.Styles = fsBold;
      const int numberItem = int(plan_.Items.size());
      Add(std::move(number));
      // The boxes were added before the number, so their links to it can only be filled in now.
      plan_.Items[size_t(glossItem)].SenseLabel = numberItem;
      if (exampleItem >= 0) plan_.Items[size_t(exampleItem)].SenseLabel = numberItem;
      y += std::max(lines, 1) * h + 2;
    }
  }
  if (havePrevious) AddDerivedForms(prevKeyWord, y);
  return std::move(plan_);
}

// Lays out only what belongs to one heading that the caller has already placed. That heading goes
// in as item 0, with just its bounds, word and type, because AddPronunciationAndUsage positions
// its labels from an item of the plan; the new items follow from index 1, and y comes back below
// any lines added.
TDefsPlan TDefinitionsLayout::LayOutPronunciationAndUsage(const std::u16string& word,
                                                          TWordType wordType, const TRect& heading,
                                                          int numW, int clientWidth,
                                                          int scrollBarWidth, int& y) {
  plan_ = TDefsPlan();
  clientWidth_ = clientWidth;
  scrollBarWidth_ = scrollBarWidth;
  width_ = clientWidth - scrollBarWidth - 2;
  numW_ = numW;
  TDefItem item;
  item.Bounds = heading;
  item.Word = word;
  item.WordType = wordType;
  Add(std::move(item));
  AddPronunciationAndUsage(word, wordType, 0, numW, y);
  return std::move(plan_);
}

TEnglishVariety TDefinitionsLayout::SpellingVariety() const {
  // The morpher's flag follows the user's language for international English, as the
  // inflections do; a US user would otherwise read "colour" under "color".
  if (options_.EnglishVariety == 0 && !morpher_.British()) return kVarietyUS;
  return options_.EnglishVariety;
}

std::u16string TDefinitionsLayout::GlossText(const TSynset& s, const std::u16string& gloss) {
  const TEnglishVariety variety = SpellingVariety();
  std::u16string text = variety == kVarietyUS ? gloss : morpher_.ConvertSpelling(gloss, variety);
  // Stops here so that an empty gloss does not become a bare label, which LayOut would show and
  // number.
  if (text.empty()) return text;
  // Done before a label is put in front, when the first character would be the bracket. Only a to
  // z are changed.
  if (text[0] >= u'a' && text[0] <= u'z') text[0] = char16_t(text[0] - u'a' + u'A');
  const TUsageFlags flags = s.KeyWordFlags;
  if ((flags & kNotBasic) != 0 && host_.ShowUsageLabel(flags)) {
    // A sense labelled like its word needs no label of its own.
    const TWordRootInfo* record = FoundRecord(s.KeyWord);
    // ufBasic is left out of the comparison, so a sense that differs from its word in that alone
    // stays unlabelled, as does one whose word has no record.
    if (record && (record->GetUsageFlags(s.WordType) & kNotBasic) != (flags & kNotBasic))
      text = Concat({u"[", UsageFlagsToText(flags, false), u"] ", text});
  }
  return text;
}

std::u16string TDefinitionsLayout::ExamplesText(const TSynset& s,
                                                const TStringList<int>& wordForms) {
  const std::u16string keyWord = StripSuperscriptMark(s.KeyWord);
  const TEnglishVariety variety = SpellingVariety();
  if (s.AllWords.Count() <= 1) {
    // A synset of one word uses all its examples, in the form "a"; "b" with the outer quotes added
    // here. The ^ is filled in after the spelling conversion, so the keyword keeps its own
    // spelling.
    std::u16string joined = morpher_.ConvertSpelling(JoinStrings(s.Examples, u"\"; \""), variety);
    std::u16string text(1, u'"');
    text += ReplaceEvery(joined, u"^", keyWord);
    text += u'"';
    return text;
  }
  // Of a synset of several words, only the examples that use this word; in the spelling the
  // sense itself is labelled with.
  const TUsageFlags flags = s.KeyWordFlags;
  std::u16string text, lastKept;
  bool kept = false;
  for (const auto& item : s.Examples) {
    // The sense's region goes before the user's variety: a British, UK or Australian sense is
    // converted with 1, a US one stays as stored. Under the US variety nothing is converted.
    std::u16string e;
    if (variety == kVarietyUS)
      e = item.String;
    else if (flags != 0 && (flags & (ufBritain | ufUK | ufAustralia)))
      e = morpher_.ConvertSpelling(item.String, 1);
    else if (flags & ufUS)
      e = item.String;
    else
      e = morpher_.ConvertSpelling(item.String, variety);
    // The forms are looked for in the example as stored too: converted, an example of "color"
    // says "colour" and would never hold the word that was looked up.
    bool keep = e.find(u'^') != e.npos;
    // An example with ^ is kept without a search; the others must hold one of the forms as a whole
    // word.
    for (int f = 0; !keep && f < wordForms.Count(); ++f) {
      const std::u16string& form = wordForms[f];
      keep = !form.empty() && (FindWholeWord(form, e) > 0 || FindWholeWord(form, item.String) > 0);
    }
    if (!keep) continue;
    // Filled in before the comparison, which looks at the first 8 characters: "paint the wall" and
    // "paint the door" share "paint th", so the second is dropped. Only the last kept example is
    // compared, so two alike with another between them both stay.
    e = ReplaceFirst(std::move(e), u'^', keyWord);
    // Examples of a one-word keyword that begin alike say the same thing twice.
    if (kept && s.KeyWord.find(u' ') == s.KeyWord.npos && e.substr(0, 8) == lastKept.substr(0, 8))
      continue;
    text += Concat({u"\"", e, u"\"; "});
    lastKept = e;
    kept = true;
  }
  // Takes off the separator and space behind the last example.
  if (!text.empty()) text.resize(text.size() - 2);
  return text;
}

// Puts the clip labels and, if it fits, the pronunciation to the right of the heading, and the
// usage line below. y moves on only for lines below the heading; labels on the heading's own line
// leave it alone.
void TDefinitionsLayout::AddPronunciationAndUsage(const std::u16string& word, TWordType wordType,
                                                  int headingItem, int numW, int& y) {
  TWordRootInfo* record = FoundRecord(word);
  const TWordRootTypeInfo* info = record ? &record->GetTypeInfo(wordType) : nullptr;
  const std::u16string pron = info ? info->Pronunciation : u"";
  const TIntArray clips =
      info ? database_.SelectSoundClips(info->SoundClips, options_.EnglishVariety) : TIntArray();
  // A copy, not a reference, because the Adds below may move the items to other memory.
  const TRect headingBounds = plan_.Items[size_t(headingItem)].Bounds;
  int x = headingBounds.right + 4;

  if (!clips.empty() && word != kNoClipsWord) {
    // Shown from the last clip to the first. The tag appears only when there are several to tell
    // apart; a clip number at or above UKSoundSplit counts as British.
    for (size_t c = clips.size(); c-- > 0;) {
      std::u16string caption = u"\u266B";
      if (clips.size() > 1)
        caption += clips[c] >= database_.Trailer.UKSoundSplit ? u" [UK]" : u" [US]";
      TDefItem label = MakeLabel(TDefItemKind::SoundClip, caption, {}, x, headingBounds.top);
      label.Color = TDefColor::Pron;
      label.HandCursor = true;
      label.Clip = clips[c];
      x += label.Bounds.Width() + 3;
      if (plan_.FirstPronLabel < 0) plan_.FirstPronLabel = int(plan_.Items.size());
      Add(std::move(label));
    }
  }

  if (!pron.empty() && options_.ShowPron) {
    // The line for the word type is picked first, then the variant for the user's English; the
    // result may still hold two forms separated by a bar.
    const std::u16string choice =
        SelectFormVariant(ChoosePronunciation(pron, wordType), options_.EnglishVariety);
    if (!choice.empty()) {
      auto pronLabel = [&](std::u16string_view text, std::u16string_view tag, int left, int top) {
        std::u16string hint, display;
        BuildPronunciationKey(text, options_.EnglishVariety, hint, display);
        TDefItem label = MakeLabel(TDefItemKind::Pronunciation, display + std::u16string(tag),
                                   {0, true, false}, left, top);
        label.Hint = hint + u"  ";
        label.Color = TDefColor::Pron;
        label.Word = word;
        return label;
      };
      TDefItem label = pronLabel(choice, u"", x, headingBounds.top);
      const int room = clientWidth_ - scrollBarWidth_;
      // The comparison is strict: with a room of 383, x at 300 and a label 83 wide, the label goes
      // to a line of its own.
      if (room > label.Bounds.Width() + x) {
        Add(std::move(label));
      } else {
        // A line of its own at the gloss indent; North American and British forms one under
        // the other when even that is too narrow for both.
        const int left = numW + numW / 5;
        const size_t bar = choice.find(u'|');
        if (bar != choice.npos && room < label.Bounds.Width() + numW) {
          TDefItem first = pronLabel(choice.substr(0, bar), u" [N. Amer]", left, y);
          // Read before the label is moved away, and used for the second form as well, which has
          // the same style.
          const int firstHeight = first.Bounds.Height();
          Add(std::move(first));
          y += firstHeight + 2;
          Add(pronLabel(std::u16string_view(choice).substr(bar + 1), u" [Brit]", left, y));
          y += firstHeight + 2;
        } else {
          label.Bounds = TRect::FromBounds(left, y, label.Bounds.Width(), label.Bounds.Height());
          y += label.Bounds.Height() + 2;
          Add(std::move(label));
        }
      }
    }
  }

  // Past this point info is not null either, as it came from the same record.
  if (!record) return;
  const TUsageFlags flags = record->GetUsageFlags(wordType);
  // Stored even when no usage label follows, because AddDerivedForms leaves out the tags of
  // regions that the heading's usage already covers.
  plan_.HeadingUsage = flags;
  if ((flags & kNotBasic) == 0 || !host_.ShowUsageLabel(flags)) return;
  TDefItem usage = MakeLabel(TDefItemKind::Usage,
                             Concat({u"Usage: ", UsageFlagsToText(flags, false)}), {}, numW, y);
  usage.Color = TDefColor::Usage;
  if (flags & kRegionBits)
    usage.Hint = Concat({u"The word/spelling \"", word, u"\" is used in ",
                         UsageFlagsToText(flags & kRegionBits, true), u"."});
  const TRect usageBounds = usage.Bounds;
  Add(std::move(usage));
  const std::u16string& equivalent = info->Note;
  if (!equivalent.empty()) {
    const TUsageFlags r = flags & kRegionBits;
    // The prefix tells where the equivalent is used, judged by the word's own regions. A purely
    // British word with the note "color" gets "(N. Amer: color)"; US with or without Canada gives
    // "elsewhere", Britain with Canada gives "US", and other combinations a plain equals sign.
    std::u16string_view prefix = u"=";
    if ((r & ~TUsageFlags(ufCanada)) == ufUS)
      prefix = u"elsewhere: ";
    else if (r == (ufBritain | ufCanada))
      prefix = u"US: ";
    else if (r == ufBritain)
      prefix = u"N. Amer: ";
    TDefItem other =
        MakeLabel(TDefItemKind::UsageEquivalent, Concat({u" (", prefix, equivalent, u")"}),
                  {fsItalic}, usageBounds.right, usageBounds.top);
    other.Color = TDefColor::Usage;
    other.HandCursor = true;
    other.Word = equivalent;
    if (flags & kRegionBits)
      other.Hint = Concat({u"The equivalent elsewhere is \"", equivalent, u"\"."});
    Add(std::move(other));
  }
  // The equivalent stands on the usage label's line, so one height serves both.
  y += usageBounds.Height() + 2;
}

// Reads lines of the form word:letters, from entry 1 on, and gives each word type a row of its
// own; a word with several type letters appears in the row of each.
void TDefinitionsLayout::AddDerivedForms(const std::u16string& word, int& y) {
  if (!options_.ShowDerived) return;
  const TWordRootInfo* record = FoundRecord(word);
  if (!record || !record->SeeAlso || record->SeeAlso->Count() <= 1) return;
  const TStringList<TSeeAlsoInfo>& lines = *record->SeeAlso;
  const TWordLookup::TFoundWordList& found = lookup_.FoundWords();
  const int x0 = width_;
  bool blockShown = false;

  for (int t = 0; t < WordTypeCount; ++t) {
    bool rowShown = false;
    int x = 0, rowStart = 0, base = 0, typeHeight = 0;
    for (int k = 1; k < lines.Count(); ++k) {
      const std::u16string& line = lines[k];
      const size_t colon = line.find(u':');
      if (colon == line.npos) continue;
      const std::u16string derived = line.substr(0, colon);
      if (line.find(WordTypeCodes[t], colon + 1) == line.npos) continue;
      const TSeeAlsoInfo& info = lines.Objects(k);
      // Drops words whose usage the host does not allow and those already among the found words.
      // This comes before the captions are made, so a block or row left without words gets no
      // caption.
      if (!host_.IsUsageAllowed(info.Usage) || found.IndexOf(derived) >= 0) continue;

      if (!blockShown) {
        blockShown = true;
        y += 6;
        TDefItem caption = MakeLabel(TDefItemKind::DerivedCaption, u"Derived:", {}, 0, y);
        y += caption.Bounds.Height() + 4;
        Add(std::move(caption));
      }
      if (!rowShown) {
        rowShown = true;
        TDefItem type =
            MakeLabel(TDefItemKind::DerivedType, std::u16string(WordTypeNames[t]), {}, 30, y);
        type.Color = TDefColor::Navy;
        // The type label starts at 30, so the words begin 4 past its right edge; wrapped lines
        // return to this x.
        rowStart = type.Bounds.Width() + 34;
        base = type.Bounds.bottom;
        typeHeight = type.Bounds.Height();
        x = rowStart;
        Add(std::move(type));
      }
      const bool followable = info.Kind == 2;
      std::u16string caption = host_.FormatDisplayWord(line);
      // The whole line was formatted, so the colon and letters are cut off here: "happily:r", if
      // formatting leaves it unchanged, keeps 7 characters. The minimum stops resize from padding
      // a shorter caption with null characters.
      caption.resize(std::min(caption.size(), derived.size()));
      TDefItem label = MakeLabel(TDefItemKind::DerivedWord, caption,
                                 {TFontStyles(followable ? fsUnderline : 0)}, x, 0);
      label.Color = TDefColor::Blue;
      label.SingleClick = followable;
      label.HandCursor = followable;
      const int height = label.Bounds.Height(), width = label.Bounds.Width();
      // Words stand with their bottom edge on the row's base, so labels of different heights line
      // up.
      int top = base - height;
      // The first word of a row is not wrapped even when it is too wide, as that would only leave
      // an empty line. A wrap moves y along with top and base, so the step that closes the row
      // still adds a single line.
      if (x + width > x0 && x != rowStart) {
        x = rowStart;
        top += height;
        y += height;
        base += height;
      }
      label.Bounds = TRect::FromBounds(x, top, width, height);
      Add(std::move(label));
      x += width + 5;
      // Tagged only for regions that the options want labelled and the heading's usage lacks. The
      // tag starts 2 past the word, the gap of 5 less 3, and does not wrap by itself.
      if (info.Usage & options_.Masks.LabelledRegions & ~plan_.HeadingUsage) {
        TDefItem tag = MakeLabel(TDefItemKind::DerivedTag,
                                 Concat({u"[", UsageFlagsToText(info.Usage, false), u"]"}),
                                 {0, false, true}, x - 3, top);
        x += tag.Bounds.Width() + 3;
        Add(std::move(tag));
      }
    }
    if (rowShown) y += typeHeight + 2;
  }
  y += 6;
}

// ---- Info panel ----

TInfoPanelPlan BuildInfoPanel(std::u16string_view word, const TWordLookup& lookup,
                              const TWordMorpher& morpher, ITextMeasurer& measurer) {
  // Collects links from two sources, the groups of words that sound alike and the confusable words
  // of the first found record, and sets them in one row with x running to the right. When neither
  // source has anything, the plan is returned as it was made.
  TInfoPanelPlan plan;
  std::u16string w(word);
  // Commas separate the groups' words; neither they nor nothing can be looked for in them.
  if (TrimText(w) == u"," || w.empty()) return plan;

  const TStringList<>* confused = nullptr;
  if (!lookup.FoundWords().Empty()) {
    const TWordRootInfo& record = lookup.GetWordRecord(0);
    if (record.ConfusedWith && !record.ConfusedWith->Empty()) confused = &*record.ConfusedWith;
  }
  const std::string& groups = morpher.Text(TMorphText::SoundsLikeGroups);
  // The commas on both sides make the search match whole words: ",sea," is not found in
  // ",season,".
  auto keyOf = [](std::u16string_view word) {
    std::string k(1, ',');
    k += Utf16ToUtf8(word);
    k += ',';
    return k;
  };
  std::string key = keyOf(w);
  size_t p = groups.find(key);
  // The word as given is tried first. If only the lower-case form is found, its key also serves
  // the search for further groups.
  if (p == groups.npos && LowerCase(w) != w) {
    w = LowerCase(w);
    key = keyOf(w);
    p = groups.find(key);
  }
  if (p == groups.npos && !confused) return plan;

  // A copy of the confusable words, so that those already linked as sound-alikes can be taken out
  // and are not shown twice.
  std::vector<std::u16string> others;
  if (confused)
    for (const auto& item : *confused)
      if (!TrimText(item.String).empty()) others.push_back(item.String);
  plan.Visible = true;
  int x = 3;
  // The returned reference holds only until the next item is added, so callers read its bounds at
  // once.
  auto caption = [&](std::u16string text, bool bold, int left) -> TDefItem& {
    TDefItem& item = plan.Items.emplace_back();
    item.Kind = TDefItemKind::InfoCaption;
    item.Style.Styles = bold ? fsBold : 0;
    const TSize size = measurer.TextSize(text, item.Style);
    item.Bounds = TRect::FromBounds(left, 3, size.cx, size.cy);
    item.Caption = std::move(text);
    return item;
  };
  auto link = [&](std::u16string text) {
    TDefItem& item = plan.Items.emplace_back();
    item.Kind = TDefItemKind::InfoLink;
    item.Style.Styles = fsUnderline;
    item.Color = TDefColor::Blue;
    item.HandCursor = true;
    const TSize size = measurer.TextSize(text, item.Style);
    item.Bounds = TRect::FromBounds(x, 3, size.cx, size.cy);
    item.Caption = std::move(text);
    x += size.cx + 5;
  };

  if (p != groups.npos) {
    const TDefItem& label = caption(u"Sounds like: ", true, x);
    plan.ClientHeight = label.Bounds.Height() + 4;
    x = label.Bounds.right;
    const size_t wordBytes = key.size() - 2;
    // In ",,a,b,c,," the key ",b," is found at 3; the group starts at 2 and ends at 7, and the
    // parts "a" and ",c" join to "a,c".
    while (p != groups.npos) {
      // The group is enclosed by ",,"; the key's commas are its neighbours' separators.
      const size_t end = std::min(groups.find(",,", p + 1), groups.size());
      // At 0 nothing can stand before the key, and p - 1 would wrap round to the largest value and
      // search the whole text.
      const size_t before = p == 0 ? groups.npos : groups.rfind(",,", p - 1);
      const size_t start = before == groups.npos ? 0 : before + 2;
      std::string rest = start < p ? groups.substr(start, p - start) : std::string();
      const size_t after = p + 1 + wordBytes;
      if (after < end) rest += groups.substr(after, end - after);
      TStringList<> words;
      SplitString(Utf8ToUtf16(rest), words, u',');
      for (const auto& item : words) {
        // When the word is the first of its group, the rest begins with a comma, which gives an
        // empty entry.
        if (item.String.empty()) continue;
        link(item.String);
        auto at = std::find(others.begin(), others.end(), item.String);
        if (at != others.end()) others.erase(at);
      }
      // Goes on from the end of this group, so a further group with the same word is found and
      // joined by "or".
      p = end < groups.size() ? groups.find(key, end) : groups.npos;
      if (p != groups.npos) {
        // A link leaves 5 behind it, so this stands 1 past the last link, and the next link starts
        // 5 past it.
        const TDefItem& orLabel = caption(u" or ", false, x - 4);
        x += orLabel.Bounds.Width() + 1;
      }
    }
  }
  // Words linked above are gone from others, so this caption appears only when some remain.
  if (confused && !others.empty()) {
    const TDefItem& label = caption(u"Sometimes confused with: ", true, x);
    plan.ClientHeight = label.Bounds.Height() + 4;
    x = label.Bounds.right;
    for (const std::u16string& other : others) link(other);
  }
  return plan;
}

}  // namespace lx
