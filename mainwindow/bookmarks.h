// The bookmarks: words the user keeps, newest first, in bookmarks.txt (UTF-8 with its mark, one
// word a line). Here are the list's rules apart from the window: what the Bookmarks menu shows,
// sorting, the random bookmark, and the file, which several windows may change one after another.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lx {

using TBookmarkList = std::vector<std::u16string>;

// The menu's bookmark items (B1 .. B10).
inline constexpr int kBookmarkSlots = 10;
// The most bookmarks a list keeps (the newest); a damaged or huge file gives no more.
inline constexpr size_t kMaxBookmarks = 10000;
// A bookmark is a keyword: as long as the keyword box allows.
inline constexpr size_t kMaxBookmarkLength = 255;

// A text as a bookmark keeps it: one line without control characters, trimmed, at most
// kMaxBookmarkLength units (never half a surrogate pair).
std::u16string CleanBookmark(std::u16string_view text);

// The entries of a bookmark file's lines, cleaned, at most kMaxBookmarks. Blank lines stay
// blank entries: they keep the places of the entries after them.
TBookmarkList BookmarksFromLines(const std::vector<std::u16string>& lines);
// The file's text: the entries one a line, the whole trimmed.
std::u16string BookmarksText(const TBookmarkList& list);

// What the Bookmarks menu shows for a list and the keyword box's text.
struct TBookmarkSlot {
  bool Visible = false;
  // The entry as a menu caption ("&" doubled, so it marks no accelerator).
  std::u16string Caption;
  // The entry's index in the list.
  int Tag = 0;
};
struct TBookmarkMenu {
  std::array<TBookmarkSlot, kBookmarkSlots> Slots;
  bool AddEnabled = false;
  // "  ...": the list holds more than the slots.
  bool DotsVisible = false;
  bool RandomEnabled = false;
  bool ViewEnabled = false;
};
TBookmarkMenu BookmarkMenuState(const TBookmarkList& list, std::u16string_view keywordText);

// Sorted ignoring case (ties in ordinal order, so equal entries meet) without exact repeats;
// entries that differ in case alone are both kept.
TBookmarkList SortBookmarks(TBookmarkList list);

// A random bookmark's index: among the entries that are neither blank nor the current word, or
// the current word when it is the only one; -1 for a list of blanks. `random(n)` gives a
// number below n.
int RandomBookmarkIndex(const TBookmarkList& list, std::u16string_view currentWord,
                        const std::function<uint32_t(uint32_t)>& random);

// The list after this window changed `base` into `mine` while another window changed it into
// `theirs`: theirs' additions come first (they are newer than what the window last read), theirs'
// deletions leave mine, and mine keeps its own changes and order.
TBookmarkList MergeBookmarks(const TBookmarkList& base, const TBookmarkList& mine,
                             const TBookmarkList& theirs);

// The bookmark file of one window. It is read once; before each change the file is read again
// and the changes another window made since are merged in, so no window overwrites another's
// additions. A file that cannot be read raises EFileError and the change is not made (writing
// without knowing the file would lose what it holds); a change that cannot be written stays in
// the list, to be written with the next one, and raises EFileError.
class TBookmarkFile {
 public:
  explicit TBookmarkFile(std::u16string fileName) : fileName_(std::move(fileName)) {}

  const std::u16string& FileName() const { return fileName_; }
  // Reads the file once; a missing file is an empty list. Raises EFileError when the file
  // exists but cannot be read (the list is then empty, and the next call tries again).
  void Load();
  bool Loaded() const { return loaded_; }
  const TBookmarkList& List() const { return list_; }

  // Puts the word at the top and writes the file.
  void Add(std::u16string_view word);
  // `edited` is the window's edit of `base`, a copy of List() taken before: it becomes the list,
  // with the changes made meanwhile by other windows, and the file is written.
  void Replace(const TBookmarkList& base, const TBookmarkList& edited);

 private:
  // The file's entries now; empty when it does not exist.
  TBookmarkList ReadFile() const;
  // Merges what other windows wrote since the file was last read or written.
  void TakeOtherChanges();
  void Write();

  std::u16string fileName_;
  TBookmarkList list_;
  // What the file held when this window last read or wrote it.
  TBookmarkList onDisk_;
  bool loaded_ = false;
};

}  // namespace lx
