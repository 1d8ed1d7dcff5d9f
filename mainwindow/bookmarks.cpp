#include "mainwindow/bookmarks.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "common/errors.h"
#include "common/stream.h"
#include "common/string_list.h"
#include "common/text_helpers.h"
#include "common/utf8.h"
#include "engine/locale_compare.h"
#include "mainwindow/word_list_file.h"

namespace lx {

namespace {

bool IsBlank(std::u16string_view entry) { return TrimText(entry).empty(); }

// How often each entry occurs.
std::map<std::u16string, int> Counts(const TBookmarkList& list) {
  std::map<std::u16string, int> counts;
  for (const std::u16string& entry : list) ++counts[entry];
  return counts;
}

// The entries of `list` beyond those of `other`, one for one, in the order of `list`.
TBookmarkList Beyond(const TBookmarkList& list, const TBookmarkList& other) {
  std::map<std::u16string, int> left = Counts(other);
  TBookmarkList extra;
  for (const std::u16string& entry : list) {
    auto it = left.find(entry);
    if (it != left.end() && it->second > 0)
      --it->second;
    else
      extra.push_back(entry);
  }
  return extra;
}

void KeepNewest(TBookmarkList& list) {
  if (list.size() > kMaxBookmarks) list.resize(kMaxBookmarks);
}

}  // namespace

std::u16string CleanBookmark(std::u16string_view text) {
  std::u16string line(text);
  for (char16_t& c : line) {
    if (c < u' ' || c == u'\x7F') c = u' ';
  }
  return std::u16string(CutUtf16(TrimText(line), kMaxBookmarkLength));
}

TBookmarkList BookmarksFromLines(const std::vector<std::u16string>& lines) {
  TBookmarkList list;
  list.reserve(std::min(lines.size(), kMaxBookmarks));
  for (const std::u16string& line : lines) {
    if (list.size() == kMaxBookmarks) break;
    list.push_back(CleanBookmark(line));
  }
  return list;
}

std::u16string BookmarksText(const TBookmarkList& list) {
  std::u16string text;
  for (const std::u16string& entry : list) {
    text += entry;
    text += u"\r\n";
  }
  return std::u16string(TrimText(text));
}

TBookmarkMenu BookmarkMenuState(const TBookmarkList& list, std::u16string_view keywordText) {
  TBookmarkMenu menu;
  for (int i = 0; i < kBookmarkSlots && i < int(list.size()); ++i) {
    const std::u16string& entry = list[size_t(i)];
    if (IsBlank(entry)) continue;
    TBookmarkSlot& slot = menu.Slots[size_t(i)];
    slot.Visible = true;
    slot.Caption = ReplaceAll(entry, u"&", u"&&", true);
    slot.Tag = i;
  }
  menu.AddEnabled = !TrimText(keywordText).empty();
  menu.DotsVisible = list.size() > size_t(kBookmarkSlots);
  // A list whose first entries are blank still has bookmarks to pick and to edit.
  menu.RandomEnabled = std::any_of(list.begin(), list.end(),
                                   [](const std::u16string& e) { return !IsBlank(e); });
  menu.ViewEnabled = !list.empty();
  return menu;
}

TBookmarkList SortBookmarks(TBookmarkList list) {
  std::stable_sort(list.begin(), list.end(), [](const std::u16string& a, const std::u16string& b) {
    const int c = CompareTextLocale(a, b);
    return c != 0 ? c < 0 : CompareOrdinal(a, b) < 0;
  });
  list.erase(std::unique(list.begin(), list.end()), list.end());
  return list;
}

int RandomBookmarkIndex(const TBookmarkList& list, std::u16string_view currentWord,
                        const std::function<uint32_t(uint32_t)>& random) {
  std::vector<int> others, all;
  for (int i = 0; i < int(list.size()); ++i) {
    const std::u16string_view entry = TrimText(list[size_t(i)]);
    if (entry.empty()) continue;
    all.push_back(i);
    if (entry != TrimText(currentWord)) others.push_back(i);
  }
  const std::vector<int>& pick = others.empty() ? all : others;
  if (pick.empty()) return -1;
  return pick[random(uint32_t(pick.size())) % pick.size()];
}

TBookmarkList MergeBookmarks(const TBookmarkList& base, const TBookmarkList& mine,
                             const TBookmarkList& theirs) {
  TBookmarkList merged = Beyond(theirs, base);
  std::map<std::u16string, int> deleted = Counts(Beyond(base, theirs));
  for (const std::u16string& entry : mine) {
    auto it = deleted.find(entry);
    if (it != deleted.end() && it->second > 0) {
      --it->second;
      continue;
    }
    merged.push_back(entry);
  }
  KeepNewest(merged);
  return merged;
}

// ---- The file ----

TBookmarkList TBookmarkFile::ReadFile() const {
  if (!FileExists(fileName_)) return {};
  return BookmarksFromLines(ReadWordListFile(fileName_));
}

void TBookmarkFile::Load() {
  if (loaded_) return;
  list_ = ReadFile();
  onDisk_ = list_;
  loaded_ = true;
}

void TBookmarkFile::TakeOtherChanges() {
  TBookmarkList theirs = ReadFile();
  if (theirs == onDisk_) return;
  list_ = MergeBookmarks(onDisk_, list_, theirs);
  onDisk_ = std::move(theirs);
}

void TBookmarkFile::Write() {
  const std::string bytes = "\xEF\xBB\xBF" + Utf16ToUtf8(BookmarksText(list_));
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::path(fileName_).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  WriteFileReplacing(fileName_, bytes.data(), bytes.size());
  // The file now holds the list as a later reading gives it back.
  list_ = BookmarksFromLines(DecodeWordListLines(bytes));
  onDisk_ = list_;
}

void TBookmarkFile::Add(std::u16string_view word) {
  Load();
  TakeOtherChanges();
  list_.insert(list_.begin(), CleanBookmark(word));
  KeepNewest(list_);
  Write();
}

void TBookmarkFile::Replace(const TBookmarkList& base, const TBookmarkList& edited) {
  Load();
  TakeOtherChanges();
  list_ = MergeBookmarks(base, edited, list_);
  Write();
}

}  // namespace lx
