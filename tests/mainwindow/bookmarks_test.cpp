// The bookmark list's rules and its file: the menu's slots, sorting, the random bookmark, damaged
// and huge files, and two windows that change the file one after the other.
#include "mainwindow/bookmarks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/errors.h"
#include "common/stream.h"
#include "common/utf8.h"
#include "mainwindow/word_list_file.h"
#include "tests/test_support.h"

namespace lx {
namespace {

using ::testing::ElementsAre;

TBookmarkList Numbered(int n) {
  TBookmarkList list;
  for (int i = 0; i < n; ++i) list.push_back(U(std::to_string(i)));
  return list;
}

TEST(BookmarkMenu, SlotsFollowTheListEntryForEntry) {
  struct Case {
    const char* name;
    TBookmarkList list;
    std::u16string keyword;
    int shown;
    bool dots, add, random, view;
  } cases[] = {
      {"empty", {}, u"walk", 0, false, true, false, false},
      {"twelve", Numbered(12), u"", 10, true, false, true, true},
      {"exactly ten", Numbered(10), u"  ", 10, false, false, true, true},
      {"only blanks", {u"", u" "}, u"x", 0, false, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TBookmarkMenu menu = BookmarkMenuState(c.list, c.keyword);
    int shown = 0;
    for (const TBookmarkSlot& slot : menu.Slots) shown += slot.Visible;
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(menu.DotsVisible, c.dots);
    EXPECT_EQ(menu.AddEnabled, c.add);
    EXPECT_EQ(menu.RandomEnabled, c.random);
    EXPECT_EQ(menu.ViewEnabled, c.view);
  }
  // A blank entry hides its own slot and moves no later bookmark into it; "&" marks nothing.
  const TBookmarkMenu menu = BookmarkMenuState({u"a", u"b", u"c", u" ", u"R&D"}, u"");
  EXPECT_FALSE(menu.Slots[3].Visible);
  EXPECT_TRUE(menu.Slots[4].Visible);
  EXPECT_EQ(menu.Slots[4].Caption, u"R&&D");
  EXPECT_EQ(menu.Slots[4].Tag, 4);
}

TEST(BookmarkList, SortKeepsCaseVariantsAndDropsRepeats) {
  EXPECT_THAT(SortBookmarks({u"walk", u"Apple", u"apple", u"walk", u"apple", u"Apple", u"bee"}),
              ElementsAre(u"Apple", u"apple", u"bee", u"walk"));
  EXPECT_THAT(SortBookmarks({}), ElementsAre());
}

TEST(BookmarkList, RandomBookmarkAvoidsTheCurrentWordAndBlanks) {
  const TBookmarkList list = {u"walk", u"", u"happy", u"walk", u" sad "};
  for (uint32_t r = 0; r < 6; ++r) {
    const int i = RandomBookmarkIndex(list, u"walk", [r](uint32_t n) { return r % n; });
    ASSERT_GE(i, 0);
    EXPECT_NE(list[size_t(i)], u"walk");
    EXPECT_NE(list[size_t(i)], u"");
  }
  // The current word alone is still a bookmark to go to; blanks alone are none.
  EXPECT_EQ(RandomBookmarkIndex({u"", u"walk"}, u"walk", [](uint32_t) { return 0u; }), 1);
  EXPECT_EQ(RandomBookmarkIndex({u"", u" "}, u"walk", [](uint32_t) { return 0u; }), -1);
  EXPECT_EQ(RandomBookmarkIndex({}, u"", [](uint32_t) { return 0u; }), -1);
}

TEST(BookmarkList, MergeKeepsBothWindowsChanges) {
  const TBookmarkList base = {u"b", u"a", u"a"};
  // This window sorted and deleted one "a"; the other added "x" and deleted "b".
  EXPECT_THAT(MergeBookmarks(base, {u"a", u"b"}, {u"x", u"a", u"a"}), ElementsAre(u"x", u"a"));
  // This window added "y"; the other added "x".
  EXPECT_THAT(MergeBookmarks(base, {u"y", u"b", u"a", u"a"}, {u"x", u"b", u"a", u"a"}),
              ElementsAre(u"x", u"y", u"b", u"a", u"a"));
  // Nobody else changed anything.
  EXPECT_THAT(MergeBookmarks(base, {u"a"}, base), ElementsAre(u"a"));
}

TEST(BookmarkFile, LinesAreCleanedAndCapped) {
  EXPECT_THAT(BookmarksFromLines({u" walk\t", u"", u"tab\tbed", std::u16string(300, u'x')}),
              ElementsAre(u"walk", u"", u"tab bed", std::u16string(kMaxBookmarkLength, u'x')));
  EXPECT_EQ(BookmarksFromLines(std::vector<std::u16string>(kMaxBookmarks + 5, u"w")).size(),
            kMaxBookmarks);
  EXPECT_EQ(BookmarksText({u"", u"a", u"b", u""}), u"a\r\nb");
}

class BookmarkFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = TempPath(u"bookmarks_" + U(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(std::filesystem::path(folder_));
    path_ = folder_ + u"/sub/bookmarks.txt";
  }
  void Put(const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(folder_ + u"/sub"));
    WriteFileReplacing(path_, bytes.data(), bytes.size());
  }
  std::string Bytes() {
    TFileStream in(path_, TFileStream::Mode::Read);
    std::string bytes(size_t(in.Size()), '\0');
    bytes.resize(in.Read(bytes.data(), bytes.size()));
    return bytes;
  }
  std::u16string folder_, path_;
};

TEST_F(BookmarkFileTest, MissingFileIsEmptyAndTheFirstAddMakesFolderAndFile) {
  TBookmarkFile file(path_);
  file.Load();
  EXPECT_TRUE(file.List().empty());
  file.Add(u"happy");
  file.Add(u"happy");
  EXPECT_THAT(file.List(), ElementsAre(u"happy", u"happy"));
  EXPECT_EQ(Bytes(), "\xEF\xBB\xBFhappy\r\nhappy");
}

TEST_F(BookmarkFileTest, DamagedFilesGiveWhatTheyCan) {
  struct Case {
    const char* name;
    std::string bytes;
    TBookmarkList expected;
  } cases[] = {
      {"no mark, ANSI line", "caf\xE9\r\nwalk\r\n", {u"caf\u00E9", u"walk"}},
      {"mark, one bad line", "\xEF\xBB\xBFgood\n\xC3\x28\n\xC3\xA9t\xC3\xA9", {u"good", u"\u00C3(", u"\u00E9t\u00E9"}},
      {"binary", std::string("a\0b\x01\n\xFF\xFE", 7), {u"a b", u"\u00FF\u00FE"}},
      {"UTF-16", std::string("\xFF\xFEw\0\n\0", 6), {u"w"}},
      {"blank lines only", "\r\n\r\n  \r\n", {u"", u"", u""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put(c.bytes);
    TBookmarkFile file(path_);
    file.Load();
    EXPECT_EQ(file.List(), c.expected);
  }
  // A file of many megabytes gives the newest bookmarks it has room for.
  std::string huge;
  while (huge.size() < 10 * 1024 * 1024) huge += "bookmark\r\n";
  Put(huge);
  TBookmarkFile file(path_);
  file.Load();
  EXPECT_EQ(file.List().size(), kMaxBookmarks);
  file.Add(u"new");
  EXPECT_EQ(file.List().front(), u"new");
  EXPECT_EQ(file.List().size(), kMaxBookmarks);
}

TEST_F(BookmarkFileTest, TwoWindowsKeepEachOthersAdditions) {
  Put("\xEF\xBB\xBF" "old");
  TBookmarkFile first(path_), second(path_);
  first.Load();
  second.Load();
  first.Add(u"one");
  second.Add(u"two");
  EXPECT_THAT(second.List(), ElementsAre(u"two", u"one", u"old"));
  // The editor of the first window deletes "old" from the list it opened with.
  const TBookmarkList base = first.List();
  first.Replace(base, {u"one"});
  EXPECT_THAT(first.List(), ElementsAre(u"two", u"one"));
  TBookmarkFile third(path_);
  third.Load();
  EXPECT_EQ(third.List(), first.List());
}

TEST_F(BookmarkFileTest, AFailedWriteKeepsTheChangeForTheNextOne) {
  Put("old");
  TBookmarkFile file(path_);
  file.Load();
  // A folder in the temporary file's place: the file cannot be replaced.
  std::filesystem::create_directories(std::filesystem::path(path_ + u".tmp"));
  EXPECT_THROW(file.Add(u"lost?"), EFileError);
  EXPECT_THAT(file.List(), ElementsAre(u"lost?", u"old"));
  EXPECT_EQ(Bytes(), "old");
  std::filesystem::remove(std::filesystem::path(path_ + u".tmp"));
  file.Add(u"next");
  TBookmarkFile again(path_);
  again.Load();
  EXPECT_THAT(again.List(), ElementsAre(u"next", u"lost?", u"old"));
}

TEST(WordListFile, EncodingsAndLineEnds) {
  EXPECT_THAT(DecodeWordListLines("a\r\nb\nc\n"), ElementsAre(u"a", u"b", u"c"));
  EXPECT_THAT(DecodeWordListLines("\xEF\xBB\xBF\xC3\xA9\r\n\xE9"), ElementsAre(u"\u00E9", u"\u00E9"));
  EXPECT_THAT(DecodeWordListLines(std::string("\xFE\xFF\0a\0\r\0\n\0b", 10)), ElementsAre(u"a", u"b"));
  EXPECT_THAT(DecodeWordListLines(""), ElementsAre());
  EXPECT_THAT(DecodeWordListLines("\n"), ElementsAre(u""));
}

}  // namespace
}  // namespace lx
