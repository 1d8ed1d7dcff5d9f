/*
 * Checks the string lists and the helpers that split, join and trim strings. Most tests fill a
 * list, then compare its joined text, which shows order and contents at once, and look at indexes
 * and attached objects. The sorted state, the duplicates setting and the comparison given at
 * construction together decide where a string lands and whether it is taken, so the order of the
 * setter calls within a test matters.
 */
#include "common/string_list.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/casing.h"

namespace lx {
namespace {

// A template, because the tests attach different object types. No string in these tests contains
// '|', so the joined text also shows where each item ends.
template <class L>
std::u16string Joined(const L& list) {
  return JoinStringsChar(list, u'|');
}

TEST(StringList, SortedListIsOrdinalAndHandlesDuplicates) {
  TNonAnsiStringList<int> list;
  list.SetSorted(true);
  for (const char16_t* s : {u"b", u"a", u"B", u"\u00e9", u"e", u"a"}) list.Add(s);
  EXPECT_EQ(Joined(list), u"B|a|b|e|\u00e9");  // duplicates ignored by default
  int index = -1;
  EXPECT_TRUE(list.Find(u"b", index));
  EXPECT_EQ(index, 2);
  EXPECT_FALSE(list.Find(u"c", index));
  // On a failed search the index is where the string would go: "c" belongs between "b" at 2 and
  // "e" at 3, so it gets 3. A string above all others gets the count, 5.
  EXPECT_EQ(index, 3);
  EXPECT_FALSE(list.Find(u"\uffff", index));
  EXPECT_EQ(index, 5);
  EXPECT_EQ(list.IndexOf(u"e"), 3);
  EXPECT_EQ(list.IndexOf(u"E"), -1);

  list.SetDuplicates(TDuplicates::Accept);
  EXPECT_EQ(list.AddObject(u"a", 1), 2);  // after the "a" it holds
  EXPECT_EQ(list.AddObject(u"a", 2), 3);
  EXPECT_EQ(Joined(list), u"B|a|a|a|b|e|\u00e9");
  EXPECT_TRUE(list.Find(u"a", index));
  EXPECT_EQ(index, 1);  // the first of the run
  EXPECT_EQ(list.Objects(3), 2);

  list.SetDuplicates(TDuplicates::Error);
  EXPECT_THROW(list.Add(u"b"), EStringListError);
  // Five strings plus the two accepted duplicates; the refused Add left nothing behind.
  EXPECT_EQ(list.Count(), 7);
  // A sorted list refuses positions chosen by the caller, since they could break its order. "z" is
  // no duplicate, so the refusal is not about that.
  EXPECT_THROW(list.Insert(0, u"z"), EStringListError);
  EXPECT_THROW(list.Exchange(0, 1), EStringListError);
}

TEST(StringList, AddingUnlessHeldFindsTheFirstEqualString) {
  TStringList<int> sorted(&CompareOrdinalIgnoreCase);
  sorted.SetSorted(true);
  sorted.SetDuplicates(TDuplicates::Accept);
  for (const char16_t* s : {u"b", u"a", u"A", u"c"}) sorted.Add(s);
  bool added = true;
  // The comparison ignores case, so "A" matches "a" at 0 before the identical "A" at 1. With
  // duplicates accepted a plain Add would have stored it again.
  EXPECT_EQ(sorted.AddObjectIfAbsent(u"A", 7, added), 0);  // the first of "a", "A"
  EXPECT_FALSE(added);
  EXPECT_EQ(sorted.AddObjectIfAbsent(u"bb", 8, added), 3);
  EXPECT_TRUE(added);
  EXPECT_EQ(Joined(sorted), u"a|A|b|bb|c");
  EXPECT_EQ(sorted.Objects(3), 8);

  TStringList<int> unsorted;
  unsorted.Add(u"z");
  unsorted.Add(u"y");
  // Without sorting, a held string is found at its place and a new one is appended at the end.
  EXPECT_EQ(unsorted.AddObjectIfAbsent(u"y", 1, added), 1);
  EXPECT_FALSE(added);
  EXPECT_EQ(unsorted.AddObjectIfAbsent(u"a", 2, added), 2);
  EXPECT_TRUE(added);
  EXPECT_EQ(Joined(unsorted), u"z|y|a");
}

TEST(StringList, UnsortedListKeepsOrderUntilSorted) {
  TStringList<std::uint32_t> list;
  list.AddObject(u"pear", 3);
  list.AddObject(u"apple", 1);
  list.AddObject(u"fig", 2);
  list.AddObject(u"apple", 4);
  list.Insert(0, u"kiwi", 5);
  EXPECT_EQ(Joined(list), u"kiwi|pear|apple|fig|apple");
  EXPECT_EQ(list.IndexOf(u"apple"), 2);
  EXPECT_EQ(list.IndexOf(u"Apple"), -1);
  list.SetSorted(true);  // stable: the two apples keep their order
  EXPECT_EQ(Joined(list), u"apple|apple|fig|kiwi|pear");
  EXPECT_EQ(list.Objects(0), 1u);
  EXPECT_EQ(list.Objects(1), 4u);
  list.Delete(0);
  EXPECT_EQ(list.Objects(0), 4u);
  // One of the five items is gone, so valid indexes are 0 to 3.
  EXPECT_THROW(list.Strings(4), EStringListError);
  EXPECT_THROW(list.Objects(-1), EStringListError);
  EXPECT_THROW(list.Delete(4), EStringListError);
  list.SetSorted(false);
  // Switching sorting off keeps the current order and permits Insert again. An index equal to the
  // count, 4, appends; 5 is out of range.
  EXPECT_THROW(list.Insert(5, u"x"), EStringListError);
  list.Insert(4, u"x");
  EXPECT_EQ(list[4], u"x");
}

// Letters only, in any case: "Rock-n-roll" and "rock 'n' roll" are one key.
std::u16string LettersKey(std::u16string_view s) {
  // Characters that fail the test are dropped, so both spellings become ROCKNROLL. A string with
  // none that pass yields an empty key and would equal any other such string.
  std::u16string key;
  for (char16_t c : s)
    if (IsAlphaNumericChar(c)) key += UpperChar(c);
  return key;
}

int CompareKeys(std::u16string_view a, std::u16string_view b) {
  return CompareOrdinal(LettersKey(a), LettersKey(b));
}

TEST(StringList, CustomComparisonAndOwnedObjects) {
  // A list ordered by a key of its own that owns its objects; equal keys keep their order.
  TStringList<std::unique_ptr<int>> list(&CompareKeys);
  list.SetSorted(true);
  list.SetDuplicates(TDuplicates::Accept);
  list.AddObject(u"rock 'n' roll", std::make_unique<int>(1));
  list.AddObject(u"caf\u00e9", std::make_unique<int>(2));
  list.AddObject(u"Rock-n-roll", std::make_unique<int>(3));
  list.AddObject(u"Cafe", std::make_unique<int>(4));
  EXPECT_EQ(Joined(list), u"Cafe|caf\u00e9|rock 'n' roll|Rock-n-roll");
  EXPECT_EQ(list.IndexOf(u"ROCKNROLL"), 2);
  EXPECT_EQ(*list.Objects(3), 3);
  // The objects are unique pointers and cannot be copied, so the list has to be moved.
  TStringList<std::unique_ptr<int>> moved = std::move(list);
  EXPECT_EQ(moved.Count(), 4);

  TStringList<> tried(&CompareOrdinalIgnoreCase);
  tried.Add(u"Colour");
  // The list is unsorted, yet IndexOf still uses the comparison given at construction.
  EXPECT_EQ(tried.IndexOf(u"COLOUR"), 0);
  EXPECT_EQ(tried.IndexOf(u"colours"), -1);
}

TEST(StringHelpers, SplitAndJoin) {
  TStringList<> list;
  list.Add(u"old");
  // Splitting first empties the list, so "old" is gone. An empty piece between separators is kept,
  // but a final separator adds none after it: "a,,b," gives three items, not four.
  SplitString(u"a,,b,", list, u',');
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list[0], u"a");
  EXPECT_EQ(list[1], u"");
  EXPECT_EQ(list[2], u"b");
  EXPECT_EQ(JoinStrings(list, u", "), u"a, , b");
  SplitString(u",", list, u',');
  // The lone separator ends one empty piece, whereas empty text gives no pieces at all. Joining
  // therefore does not always restore the text that was split.
  EXPECT_EQ(list.Count(), 1);
  SplitString(u"", list, u',');
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(JoinStrings(list, u"--"), u"");
  SplitString(u"one", list, u';');
  EXPECT_EQ(JoinStringsChar(list, u';'), u"one");
}

// Counts are clamped at both ends: zero or less removes or returns nothing, and a count above the
// length takes the whole text.
TEST(StringHelpers, CharacterAndEndHelpers) {
  EXPECT_EQ(DeleteLastChars(u"walked", 2), u"walk");
  EXPECT_EQ(DeleteLastChars(u"ab", 5), u"");
  EXPECT_EQ(DeleteLastChars(u"ab", 0), u"ab");
  EXPECT_EQ(DeleteLastChars(u"ab", -1), u"ab");
  EXPECT_EQ(LastChars(u"walked", 2), u"ed");
  EXPECT_EQ(LastChars(u"ab", 5), u"ab");
  EXPECT_EQ(LastChars(u"ab", 0), u"");
  EXPECT_EQ(LastChars(u"ab", -3), u"");
}

}  // namespace
}  // namespace lx
