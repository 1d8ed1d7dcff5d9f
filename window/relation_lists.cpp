/*
 * Builds the contents of the word list and its tabs from a lookup result, and keeps track of how
 * deep a relation is followed. Words with usage flags pass through one filter, Judge, whether they
 * end up as list items or as the text of a sense's hint. Labels are appended as " [...]", and the
 * splitting and matching functions rely on that form to get the bare word back. Changes of view
 * and depth go through a TRelationState that the caller owns, while the Nearest list is read
 * straight from the database index.
 */
#include "window/relation_lists.h"

#include <algorithm>

#include "common/text_helpers.h"
#include "engine/database.h"
#include "engine/index_lookup.h"
#include "window/lookup_text.h"

namespace lx {

namespace {

constexpr TUsageFlags kVulgarOrOffensive = ufVulgar | ufOffensive;
constexpr TUsageFlags kRegisterBits = 0x7C00;

enum class TFilterVerdict { Skip, Plain, Labelled };

// The list filter: hidden words go, words of other places and registers get their label unless
// the user asked for neither.
TFilterVerdict Judge(TUsageFlags f, const TUsageMasks& masks) {
  // This test comes first, so with HideVulgar set a vulgar or offensive word is dropped whatever
  // its region, even if it is also a basic word.
  if (masks.HideVulgar && (f & kVulgarOrOffensive)) return TFilterVerdict::Skip;
  if ((f & ~TUsageFlags(ufBasic)) == 0) return TFilterVerdict::Plain;
  const TUsageFlags g = RegionFlags(f);
  // A word is hidden only when none of its region flags lies outside HiddenRegions; a single flag
  // that is not hidden keeps it in the list.
  if ((g & ~masks.HiddenRegions) == 0) return TFilterVerdict::Skip;
  // A word goes unlabelled when one of its regions needs no label and it has no register bit. With
  // LabelledRegions 0x1, a word with regions 0x3 leaves 0x2 and is plain, but the same word with a
  // register bit still gets its label.
  if ((g & ~masks.LabelledRegions) != 0 && (f & kRegisterBits) == 0) return TFilterVerdict::Plain;
  return TFilterVerdict::Labelled;
}

std::u16string Labelled(const std::u16string& word, TUsageFlags f) {
  std::u16string r = word;
  r += u" [";
  r += UsageFlagsToText(f, false);
  r += u']';
  return r;
}

}  // namespace

TFilledWordList FillWordList(const TStringList<TUsageFlags>& source, int selectIndex,
                             const TUsageMasks& masks, bool boldBasic) {
  TFilledWordList r;
  for (int i = 0; i < source.Count(); ++i) {
    const TUsageFlags f = source.Objects(i);
    // This runs before the filter and records the position the next shown item will take. With
    // three words, the middle one hidden and selectIndex 1, Selected becomes 1, which is where the
    // third word lands. A selectIndex of -1 matches no word and leaves Selected at -1.
    if (i == selectIndex) r.Selected = int(r.Items.size());
    const TFilterVerdict v = Judge(f, masks);
    if (v == TFilterVerdict::Skip) continue;
    const TUsageFlags object = (boldBasic && (f & ufBasic)) ? f : 0;
    r.Items.push_back({v == TFilterVerdict::Plain ? source[i] : Labelled(source[i], f), object});
  }
  // A selection past the last shown item selects nothing.
  if (r.Selected >= int(r.Items.size())) r.Selected = -1;
  return r;
}

std::u16string SynonymListToText(const TStringList<TUsageFlags>& source, const TUsageMasks& masks) {
  std::u16string text;
  for (int i = 0; i < source.Count(); ++i) {
    const TUsageFlags f = source.Objects(i);
    const TFilterVerdict v = Judge(f, masks);
    if (v == TFilterVerdict::Skip) continue;
    text += v == TFilterVerdict::Plain ? source[i] : Labelled(source[i], f);
    text += u'\n';
  }
  // Trimming drops the line break after the last word, and the text is empty when the filter
  // dropped every word.
  return std::u16string(TrimText(text));
}

bool IsExpandableRelation(int view) {
  switch (view) {
    case rtAntonyms:
    case rtParts:
    case rtTypeOf:
    case rtTypes:
    case rtPartOf:
    case rtSeeAlso:
    case rtSimilar:
      return true;
    default:
      return false;
  }
}

int ViewOfCaption(std::u16string_view caption) {
  for (int r = 0; r < RelationTypeCount; ++r)
    if (RelationNames[r] == caption) return r;
  if (caption == kNearestCaption) return kViewNearest;
  return -1;
}

std::u16string CaptionOfView(int view) {
  if (view >= 0 && view < RelationTypeCount) return std::u16string(RelationNames[view]);
  if (view == kViewNearest) return std::u16string(kNearestCaption);
  return {};
}

TViewTabs BuildViewTabs(const TWordLookup& lookup, int view) {
  TViewTabs tabs;
  tabs.Captions.emplace_back(kNearestCaption);
  if (!lookup.ShownSenses().Empty()) {
    if (!lookup.Synonyms().Empty()) {
      // The index is taken before the caption is added, so it is that of the new tab: 1 here,
      // after "Nearest" at 0. It serves as the default, which the loop below replaces if the
      // relation in view is present.
      tabs.Selected = int(tabs.Captions.size());
      tabs.Captions.emplace_back(RelationNames[rtSynonyms]);
    }
    const TRelationTypes mask = lookup.RelationMask();
    for (int r = 0; r < rtSynonyms; ++r) {
      if (!(mask & RelationTypeBit(TRelationType(r)))) continue;
      if (r == view) tabs.Selected = int(tabs.Captions.size());
      tabs.Captions.emplace_back(RelationNames[r]);
    }
  }
  return tabs;
}

TItemParts SplitItemLabel(std::u16string_view item) {
  // The label keeps its leading space, so Word followed by Label gives the item back unchanged.
  const size_t at = item.find(u" [");
  if (at == item.npos) return {std::u16string(item), {}};
  return {std::u16string(item.substr(0, at)), std::u16string(item.substr(at))};
}

std::u16string ItemWord(std::u16string_view item) {
  // The label goes before the "*": a form the morpher could not make keeps its mark before its
  // label ("mouses* [US]"), and the mark must not reach the lookup as a wildcard.
  std::u16string s = NoBreakSpacesToSpaces(SplitItemLabel(item).Word);
  if (!s.empty() && s.back() == u'*') s.pop_back();
  return s;
}

bool SenseHasSynonym(std::u16string_view hint, std::u16string_view word) {
  // Cuts at the first "[" and trims what is left, so "colour [Brit]" and "colour" compare equal.
  // Text without a label is compared as it stands.
  auto bare = [](std::u16string_view s) {
    const size_t at = s.find(u'[');
    return at == s.npos ? s : TrimText(s.substr(0, at));
  };
  const std::u16string_view w = bare(word);
  size_t start = 0;
  // After the last line, end equals hint.size() and start becomes one more than that, which ends
  // the loop.
  while (start <= hint.size()) {
    size_t end = hint.find(u'\n', start);
    if (end == hint.npos) end = hint.size();
    std::u16string_view line = hint.substr(start, end - start);
    if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
    if (bare(line) == w) return true;
    start = end + 1;
  }
  return false;
}

bool TRelationState::PlusMinusVisible() const {
  // Depth > 1 keeps the panel up when nothing deeper exists, since "-" is then the way back.
  return IsExpandableRelation(View) && (PlusEnabled || Depth > 1);
}

TPoint PlusMinusPlace(const TRect& list, int panelWidth, int scrollBarWidth) {
  // With a list right edge of 200 and top of 50, a panel 40 wide and a scroll bar of 17, the place
  // is x = 200 - 17 - 40 - 2 = 141, y = 55.
  return {list.right - scrollBarWidth - panelWidth - 2, list.top + 5};
}

TWordLookup::TWordList ShowRelationList(TWordLookup& lookup, TRelationState& state, int view) {
  state.Depth = 1;
  TWordLookup::TWordList list = lookup.GetRelatedWords(TRelationType(view));
  // PlusEnabled keeps its old value for other views, which has no effect on the panel because
  // PlusMinusVisible tests the view first. View itself is not set here, so the caller has to set
  // it.
  if (IsExpandableRelation(view)) state.PlusEnabled = lookup.HasRelation(TRelationType(view));
  return list;
}

TWordLookup::TWordList ChangeRelationDepth(TWordLookup& lookup, TRelationState& state, int view,
                                           int tag) {
  state.View = view;
  // "-" is disabled at depth 1; a stray press there keeps the list at depth 1.
  const int depth = std::max(1, state.Depth + tag);
  bool more = false;
  TWordLookup::TWordList list = lookup.GetRelatedWordsDeep(TRelationType(view), depth, more);
  // Depth is stored once the words have been fetched, so a lookup that throws leaves the previous
  // depth in place.
  state.Depth = depth;
  state.MinusEnabled = depth > 1;
  state.PlusEnabled = more;
  return list;
}

void RefreshRelationView(const TWordLookup& lookup, TRelationState& state) {
  // The range test must come before the cast and the bit test, which make sense for relation types
  // below rtSynonyms only. The Nearest view fails it too and so also becomes the synonyms view.
  const bool present = state.View >= 0 && state.View < rtSynonyms &&
                       (lookup.RelationMask() & RelationTypeBit(TRelationType(state.View)));
  if (!present) state.View = kViewSynonyms;
}

TNearestWords NearestWords(TLXDatabase& database, std::u16string_view word, int count) {
  TNearestWords r;
  // The scope has to cover both the loading of the index and the search in it.
  TDatabaseOpenScope open(database);
  database.LoadIndex();
  int position = -1;
  if (TIndexLookup* index = database.IndexLookup())
    position = index->GetWordList(r.Words, count, word, false);
  r.Words.Add(std::u16string(kNearestPager));
  r.Words.Insert(0, std::u16string(kNearestPager));
  // The pager inserted at the front moves each word down by one, so position 4 becomes item 5.
  // Without an index the list holds just the two pagers and nothing is selected.
  r.Selected = position < 0 ? -1 : position + 1;
  return r;
}

std::u16string NearestPageTarget(const std::vector<std::u16string>& items, int index) {
  const int n = int(items.size());
  // Fewer than three items means there is no word between the pagers to page to.
  if (n < 3 || index < 0 || index >= n || items[size_t(index)] != kNearestPager) return {};
  const std::u16string& target = index == 0       ? items[1]
                                 : index == n - 1 ? items[size_t(n - 2)]
                                                  : items[size_t(index)];
  // A ".." in the middle of the list maps to itself above and is turned into an empty result here.
  // With exactly three items, both pagers lead to the same middle word.
  return target == kNearestPager ? std::u16string() : target;
}

}  // namespace lx
