// The definitions area as a plan of controls: one bold heading per keyword and word type with
// its inflections, sound-clip labels, the pronunciation beside or under it and a usage line;
// numbered senses with their gloss and example boxes; each keyword's derived words by word
// type; and the info panel of sound-alike and confusable words. The arithmetic is portable: text
// is measured through an injected measurer, and the window makes the controls from the plan
// (win_definitions_view).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/string_list.h"
#include "engine/pronunciation.h"
#include "engine/word_tables.h"
#include "ui/types.h"
#include "window/relation_lists.h"

namespace lx {

class TLXDatabase;
class TSynset;
class TWordLookup;
class TWordMorpher;

// ---- Display words ----

// A "[2]" or "[3]" mark (a word's second or third entry) shown as a superscript two or three;
// the text after the mark goes with it.
std::u16string FormatDisplayWord(std::u16string_view word);
// A word ending in "]" without its last three characters (its mark).
std::u16string StripSuperscriptMark(std::u16string_view word);
// Every superscript three back to "[3]" and every superscript two to "[2]".
std::u16string SuperscriptToMark(std::u16string_view text);

// ---- Measuring ----

// How a text is set, relative to the font of the definitions area.
struct TDefTextStyle {
  TFontStyles Styles = 0;
  // The pronunciation's serif font instead of the area's.
  bool PronFont = false;
  // Three quarters of the area's point size (rounded toward zero).
  bool Small = false;
  bool operator==(const TDefTextStyle&) const = default;
};

class ITextMeasurer {
 public:
  virtual ~ITextMeasurer() = default;
  // The size of an auto-sized one-line label with this text (accelerator characters off).
  virtual TSize TextSize(const std::u16string& text, const TDefTextStyle& style) = 0;
  // The lines a borderless, read-only, word-wrapping edit box of this width shows for the text,
  // in the area's font.
  virtual int EditLineCount(const std::u16string& text, int width) = 0;
};

// ---- The plan ----

enum class TDefItemKind : uint8_t {
  Heading,          // word type, keyword and inflections; a double-click looks up Word
  SoundClip,        // a recorded pronunciation (Clip)
  Pronunciation,    // the respelling; Word is the keyword
  Usage,            // "Usage: " and the labels
  UsageEquivalent,  // the word used elsewhere; a click looks up Word
  Gloss,            // a sense's definition box
  Examples,         // its example box
  SenseNumber,      // a sense's number; a click selects sense SenseIndex
  DerivedCaption,   // "Derived:"
  DerivedType,      // a word type's name in the derived block
  DerivedWord,      // a derived word; a click or double-click looks up its caption
  DerivedTag,       // the usage tag after a derived word
  InfoCaption,      // "Sounds like: ", "Sometimes confused with: ", " or "
  InfoLink,         // a word of the info panel; a click looks up its caption
};

enum class TDefColor : uint8_t { Default, Usage, Example, Pron, Navy, Blue };

struct TDefItem {
  TDefItemKind Kind = TDefItemKind::Heading;
  // Left, top, width and height in the area.
  TRect Bounds;
  // Caption of a label, text of a box.
  std::u16string Caption;
  std::u16string Hint;
  TDefTextStyle Style;
  TDefColor Color = TDefColor::Default;
  // A heading too wide for the area: fixed size, words wrapped.
  bool WordWrap = false;
  // An empty gloss keeps its box, hidden.
  bool Visible = true;
  bool HandCursor = false;
  // Derived words of a followable see-also line react to one click, others to a double-click.
  bool SingleClick = false;
  // The heading's keyword, the pronounced word, the equivalent to look up.
  std::u16string Word;
  int32_t Clip = 0;
  // For sense numbers and boxes: the sense's index in the lookup result's senses.
  int SenseIndex = -1;
  TWordType WordType = wtNoun;
  // For boxes: the item of their sense number; for sense numbers: the item of the gloss box.
  int SenseLabel = -1;
  int GlossBox = -1;
};

struct TDefsPlan {
  // In the order the controls are made, which is also the order Tab visits the boxes in.
  std::vector<TDefItem> Items;
  // The top of the first heading of each word type (0 when none, or at the top).
  std::array<int, WordTypeCount> FirstHeadingTop{};
  // Items, or -1.
  int FirstDefBox = -1;
  int LastDefBox = -1;
  int FirstPronLabel = -1;
  // The usage flags of the last heading whose keyword is a found word.
  TUsageFlags HeadingUsage = 0;
  // The item of a sense's number, or -1.
  int SenseNumberItem(int senseIndex) const;
};

struct TInfoPanelPlan {
  bool Visible = false;
  // Set when a caption was placed; otherwise the panel keeps its height.
  int ClientHeight = 0;
  std::vector<TDefItem> Items;
};

// ---- Inputs ----

struct TDefsOptions {
  bool ShowExamples = true;
  bool ShowDerived = true;
  bool ShowPron = true;
  bool BoldBasic = false;
  TEnglishVariety EnglishVariety = 0;
  TUsageMasks Masks;
};

// The window's own decisions the layout asks for; the window may refine them.
class IDefsHost {
 public:
  virtual ~IDefsHost() = default;
  virtual bool IsUsageAllowed(TUsageFlags flags) const = 0;
  virtual bool ShowUsageLabel(TUsageFlags flags) const = 0;
  virtual std::u16string FormatDisplayWord(const std::u16string& word) {
    return lx::FormatDisplayWord(word);
  }
  // Asked before the pronunciation and usage block of each heading.
  virtual bool WantEntryHeader(int senseIndex, const std::u16string& typeName) { return true; }
};

// The selected sense: the sense whose number is selected, else the only sense, else none.
const TSynset* GetCurrentSense(const TWordLookup& lookup, int selectedSense);

// What a click on a sense number did to the result.
struct TSenseClick {
  // The sense now selected, or -1 when the click unselected it.
  int Selected = -1;
  // The sense's word type was filtered out, so the filter went back to all types.
  bool TypeFilterReset = false;
};
// A click on the number of sense `senseIndex` while `selectedSense` is selected (-1: none):
// selects that sense in the result, or, on the selected one, every shown sense again.
TSenseClick ClickSenseNumber(TWordLookup& lookup, int selectedSense, int senseIndex);

class TDefinitionsLayout {
 public:
  TDefinitionsLayout(TLXDatabase& database, IDefsHost& host, ITextMeasurer& measurer,
                     TDefsOptions options);
  virtual ~TDefinitionsLayout() = default;

  // Lays out the database's lookup result for `currentWord` (nothing without one) in an area of
  // this client width, whose vertical scroll bar (this wide) is hidden while it is laid out.
  TDefsPlan LayOut(std::u16string_view currentWord, int clientWidth, int scrollBarWidth);

  // The pronunciation and usage block alone, after a heading the caller made with these bounds;
  // item 0 of the plan stands for that heading.
  TDefsPlan LayOutPronunciationAndUsage(const std::u16string& word, TWordType wordType,
                                        const TRect& heading, int numW, int clientWidth,
                                        int scrollBarWidth, int& y);

  // The measures of the last layout.
  int NumberWidth() const { return numW_; }
  int Indent() const { return numW_ + numW_ / 5; }

 protected:
  // The block after a heading: sound clips and pronunciation beside it (or under it when they
  // do not fit) and the usage line. `y` is the top of what follows.
  virtual void AddPronunciationAndUsage(const std::u16string& word, TWordType wordType,
                                        int headingItem, int numW, int& y);
  // A keyword's derived words, one row per word type.
  virtual void AddDerivedForms(const std::u16string& word, int& y);

  TDefItem& Add(TDefItem item);
  TDefItem MakeLabel(TDefItemKind kind, std::u16string caption, TDefTextStyle style, int left,
                     int top);
  // The record of a found word, or none.
  class TWordRootInfo* FoundRecord(const std::u16string& word) const;

  TLXDatabase& database_;
  TWordLookup& lookup_;
  TWordMorpher& morpher_;
  IDefsHost& host_;
  ITextMeasurer& measurer_;
  TDefsOptions options_;
  TDefsPlan plan_;
  std::u16string currentWord_;
  int clientWidth_ = 0;
  int scrollBarWidth_ = 0;
  // W: the right edge of the boxes.
  int width_ = 0;
  int numW_ = 0;

 private:
  std::u16string ExamplesText(const TSynset& sense, const TStringList<int>& wordForms);
  std::u16string GlossText(const TSynset& sense, const std::u16string& gloss);
  // The variety the texts are spelt for: international English takes the user's own spelling.
  TEnglishVariety SpellingVariety() const;
};

// The info panel for a word: its sound-alike groups from the morpher and the words its record
// says it is sometimes confused with, as captions and links from the left.
TInfoPanelPlan BuildInfoPanel(std::u16string_view word, const TWordLookup& lookup,
                              const TWordMorpher& morpher, ITextMeasurer& measurer);

}  // namespace lx
