// A small dictionary for the lookup window's tests, a text measurer with round numbers, and a
// host that decides usage labels as the window does.
#pragma once

#include <string>
#include <vector>

#include "engine/database.h"
#include "engine/word_tables.h"
#include "tests/engine/fixture_db.h"
#include "window/definitions_layout.h"
#include "window/relation_lists.h"

namespace lx::test {

// Synsets of the dictionary, by index.
enum : int {
  kBearAnimal,  // noun, one word, two examples
  kBearPerson,  // noun, several words, examples with and without the word
  kBearCarry,   // verb, several words, two examples that begin alike
  kBearEndure,  // verb, the keyword labelled Brit
  kMouse,       // noun with an irregular plural
  kColor,       // noun spelled the US way
  kDog,         // the relation chain: dog -> canine -> carnivore -> animal
  kCanine,
  kCarnivore,
  kAnimal,
  kPuppy,
  kHot,
  kCold,
  kMoney,
  kVeryLong,
  kHotSpicy,    // a second sense under the heading of "hot"
  kSynsetCount,
};

// Fixed widths per character and heights per style, so positions can be computed by hand.
class TFakeMeasurer : public ITextMeasurer {
 public:
  static int CharWidth(const TDefTextStyle& style) {
    if (style.Small) return 4;
    if (style.PronFont) return 5;
    return (style.Styles & fsBold) ? 7 : 6;
  }
  static int LineHeight(const TDefTextStyle& style) {
    if (style.Small) return 10;
    if (style.PronFont) return 16;
    return 13;
  }
  TSize TextSize(const std::u16string& text, const TDefTextStyle& style) override {
    return {int(text.size()) * CharWidth(style), LineHeight(style)};
  }
  // Characters of 6 pixels, wrapped anywhere.
  int EditLineCount(const std::u16string& text, int width) override {
    const int perLine = std::max(1, width / 6);
    return std::max(1, (int(text.size()) + perLine - 1) / perLine);
  }
};

// The window's usage filter for a variety, as the options set it.
class TFakeHost : public IDefsHost {
 public:
  TDefsOptions Options;
  bool IsUsageAllowed(TUsageFlags f) const override {
    if (Options.Masks.HideVulgar && (f & 0xC00)) return false;
    if ((f & ~TUsageFlags(ufBasic)) == 0) return true;
    return (RegionFlags(f) & ~Options.Masks.HiddenRegions) != 0;
  }
  bool ShowUsageLabel(TUsageFlags f) const override {
    if (Options.EnglishVariety == 0) return true;
    if (!(f & (1u << Options.EnglishVariety))) {
      const TUsageFlags g = RegionFlags(f);
      if ((g & ~Options.Masks.LabelledRegions) == 0 || (g & ~Options.Masks.HiddenRegions) == 0)
        return true;
    }
    return (f & 0x7C00) != 0;
  }
  bool WantEntryHeader(int senseIndex, const std::u16string& typeName) override {
    return wantHeaders;
  }
  bool wantHeaders = true;
};

std::vector<fixture::TSynsetData> WindowSynsets();
std::vector<fixture::TWord> WindowWords();
fixture::TOptions WindowOptions();
// Writes the dictionary under this name in the scratch folder.
fixture::TFile WriteWindowDictionary(const std::u16string& name);

}  // namespace lx::test
