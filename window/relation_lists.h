// The word list under the definitions: which views its tabs offer, how a source list becomes
// list items through the usage filter, how deep a relation list is followed, the "Nearest" list
// of index neighbours with its paging items, and which senses hold a list word. Plain functions
// and one small state; the tab control and the list box live in win_relation_view.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/string_list.h"
#include "engine/word_lookup.h"
#include "engine/word_tables.h"
#include "ui/types.h"

namespace lx {

class TLXDatabase;

// The view numbers: 0..11 a relation type, then these two.
inline constexpr int kViewSynonyms = 12;
inline constexpr int kViewNearest = 13;
inline constexpr std::u16string_view kNearestCaption = u"Nearest";
// The first and last item of the Nearest list, which page it.
inline constexpr std::u16string_view kNearestPager = u"..";

// The usage options of the window that decide which words a list shows and which get a label.
struct TUsageMasks {
  bool HideVulgar = false;
  TUsageFlags HiddenRegions = 0;
  TUsageFlags LabelledRegions = 0xF000;
};

// A list item: the word, or the word followed by " [" label "]"; Object is the word's usage
// flags for a basic word shown in bold, else 0.
struct TWordListItem {
  std::u16string Text;
  TUsageFlags Object = 0;
  bool operator==(const TWordListItem&) const = default;
};

struct TFilledWordList {
  std::vector<TWordListItem> Items;
  // The item to select, or -1.
  int Selected = -1;
};

// The items of a source list (words with their usage flags). The item that selectIndex names
// selects the item that takes its place: itself, or the next shown one when it is filtered out.
TFilledWordList FillWordList(const TStringList<TUsageFlags>& source, int selectIndex,
                             const TUsageMasks& masks, bool boldBasic);
// The same filter as text: one kept word (with its label) per line, trimmed at both ends.
std::u16string SynonymListToText(const TStringList<TUsageFlags>& source, const TUsageMasks& masks);

// The relation lists that "+" and "-" can follow deeper.
bool IsExpandableRelation(int view);
// The view of a tab caption: 0..12 for a relation name, kViewNearest, or -1.
int ViewOfCaption(std::u16string_view caption);
std::u16string CaptionOfView(int view);

struct TViewTabs {
  std::vector<std::u16string> Captions;
  // The tab of the shown view, or -1.
  int Selected = -1;
};
// "Nearest" always; while senses are shown, "Synonyms" when there are any and every relation
// type present, in type order. Selected is the tab of `view` among the relations, else the
// "Synonyms" tab, else none.
TViewTabs BuildViewTabs(const TWordLookup& lookup, int view);

// An item split for drawing: the word, and its label from " [" on (empty without one).
struct TItemParts {
  std::u16string Word;
  std::u16string Label;
};
TItemParts SplitItemLabel(std::u16string_view item);
// The word an item stands for: no-break spaces as spaces, without a final "*" (a form the
// morpher could not make) and without its label.
std::u16string ItemWord(std::u16string_view item);

// Whether a sense whose number carries this hint (SynonymListToText of its words) holds the
// word; labels on either side do not count.
bool SenseHasSynonym(std::u16string_view hint, std::u16string_view word);

// The shown relation view and how deep it is followed.
struct TRelationState {
  int View = kViewSynonyms;
  int Depth = 1;
  bool PlusEnabled = false;
  bool MinusEnabled = false;

  // The "+"/"-" panel shows for an expandable view that can go deeper or has gone deeper.
  bool PlusMinusVisible() const;
};

// Where the "+"/"-" panel of this width goes over the word list (bounds in the same parent): at
// its top right, clear of the vertical scroll bar that a longer list gets.
TPoint PlusMinusPlace(const TRect& list, int panelWidth, int scrollBarWidth);

// The words of relation `view` (kViewSynonyms: the synonyms) at depth 1; "+" is enabled for an
// expandable relation that the loaded synsets have again.
TWordLookup::TWordList ShowRelationList(TWordLookup& lookup, TRelationState& state, int view);
// One level deeper (tag 1) or shallower (tag -1) along `view`, never above depth 1.
TWordLookup::TWordList ChangeRelationDepth(TWordLookup& lookup, TRelationState& state, int view,
                                           int tag);
// After the shown senses or the selection changed: a view the senses no longer have falls back
// to the synonyms.
void RefreshRelationView(const TWordLookup& lookup, TRelationState& state);

struct TNearestWords {
  TStringList<TUsageFlags> Words;
  // The item of the word itself, or -1.
  int Selected = -1;
};
// The index words around `word` (the last search's word when empty), about `count` on each
// side, between two paging items. Opens the database file for the duration.
TNearestWords NearestWords(TLXDatabase& database, std::u16string_view word, int count);
// The word a double-click on item `index` pages to: the first real word for the first pager,
// the last one for the last pager; empty for anything else.
std::u16string NearestPageTarget(const std::vector<std::u16string>& items, int index);

}  // namespace lx
