// String lists: UTF-16 strings, each with an attached object, unsorted or kept sorted by a
// comparison of the list's own, with binary search. The object type says what an item carries
// and who owns it: a value (usage flags, a file offset), a std::unique_ptr (the list owns and
// frees it), a raw pointer (someone else owns it) or a counted reference.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/errors.h"

namespace lx {

// Negative, zero or positive.
using TStringCompare = int (*)(std::u16string_view a, std::u16string_view b);

// By UTF-16 code units, case-sensitive: the order in which the database file was built.
int CompareOrdinal(std::u16string_view a, std::u16string_view b);
// By UTF-16 code units after upper-casing each unit (our casing tables).
int CompareOrdinalIgnoreCase(std::u16string_view a, std::u16string_view b);

// What a sorted list does when a string it already holds is added.
enum class TDuplicates { Ignore, Accept, Error };

class EStringListError : public ELexorinError {
 public:
  using ELexorinError::ELexorinError;
};

// The object of a list that carries none.
struct TNoObject {};

template <class TObject = TNoObject>
class TStringList {
 public:
  struct TItem {
    std::u16string String;
    TObject Object;
  };

  explicit TStringList(TStringCompare compare = &CompareOrdinal) : compare_(compare) {}
  virtual ~TStringList() = default;
  TStringList(const TStringList&) = default;
  TStringList& operator=(const TStringList&) = default;
  TStringList(TStringList&&) noexcept = default;
  TStringList& operator=(TStringList&&) noexcept = default;

  int Count() const { return int(items_.size()); }
  bool Empty() const { return items_.empty(); }

  const std::u16string& Strings(int i) const { return items_[Checked(i)].String; }
  const std::u16string& operator[](int i) const { return Strings(i); }
  TObject& Objects(int i) { return items_[Checked(i)].Object; }
  const TObject& Objects(int i) const { return items_[Checked(i)].Object; }
  // Replacing a string of a sorted list would break its order; only unsorted lists allow it.
  void SetString(int i, std::u16string s) {
    RequireUnsorted();
    items_[Checked(i)].String = std::move(s);
  }

  // Appends (unsorted) or inserts at the sorted place; returns the item's index. A sorted list
  // puts a duplicate after the equal strings it holds (Accept), returns the index of the one
  // it holds (Ignore) or raises EStringListError (Error).
  int Add(std::u16string s) { return AddObject(std::move(s), TObject{}); }
  int AddObject(std::u16string s, TObject object) {
    if (!sorted_) {
      items_.push_back(TItem{std::move(s), std::move(object)});
      return Count() - 1;
    }
    int index;
    if (Find(s, index)) {
      if (duplicates_ == TDuplicates::Ignore) return index;
      if (duplicates_ == TDuplicates::Error)
        throw EStringListError("The list does not allow duplicates");
      index = UpperBound(s);
    }
    items_.insert(items_.begin() + index, TItem{std::move(s), std::move(object)});
    return index;
  }
  // The index of the first string equal to `s` with added false, or else, with added true, the
  // index where it was added as AddObject adds; a sorted list searches only once.
  int AddObjectIfAbsent(std::u16string_view s, TObject object, bool& added) {
    int index;
    if (sorted_) {
      added = !Find(s, index);
      if (added) items_.insert(items_.begin() + index, TItem{std::u16string(s), std::move(object)});
      return index;
    }
    index = IndexOf(s);
    added = index < 0;
    if (!added) return index;
    items_.push_back(TItem{std::u16string(s), std::move(object)});
    return Count() - 1;
  }
  void Insert(int index, std::u16string s, TObject object = TObject{}) {
    RequireUnsorted();
    if (index < 0 || index > Count()) throw EStringListError("List index out of bounds");
    items_.insert(items_.begin() + index, TItem{std::move(s), std::move(object)});
  }
  void Delete(int i) { items_.erase(items_.begin() + Checked(i)); }
  void Clear() { items_.clear(); }
  void Exchange(int i, int j) {
    RequireUnsorted();
    std::swap(items_[Checked(i)], items_[Checked(j)]);
  }

  // Binary search; the list must be in order. True when the string is there, with index the
  // first equal item; otherwise index is where the string would be inserted.
  bool Find(std::u16string_view s, int& index) const {
    std::size_t lo = 0, hi = items_.size();
    while (lo < hi) {
      std::size_t mid = lo + (hi - lo) / 2;
      if (compare_(items_[mid].String, s) < 0)
        lo = mid + 1;
      else
        hi = mid;
    }
    index = int(lo);
    return lo < items_.size() && compare_(items_[lo].String, s) == 0;
  }
  // The index of the first equal string, or -1: binary search when sorted, a scan otherwise.
  int IndexOf(std::u16string_view s) const {
    if (sorted_) {
      int index;
      return Find(s, index) ? index : -1;
    }
    for (std::size_t i = 0; i < items_.size(); ++i)
      if (compare_(items_[i].String, s) == 0) return int(i);
    return -1;
  }

  // Stable: equal strings keep their order.
  void Sort() {
    std::stable_sort(items_.begin(), items_.end(), [this](const TItem& a, const TItem& b) {
      return compare_(a.String, b.String) < 0;
    });
  }
  bool Sorted() const { return sorted_; }
  // Items already in order (as lists read from the file are) are left as they are.
  void SetSorted(bool sorted) {
    if (sorted && !sorted_ && !InOrder()) Sort();
    sorted_ = sorted;
  }
  TDuplicates Duplicates() const { return duplicates_; }
  void SetDuplicates(TDuplicates d) { duplicates_ = d; }
  TStringCompare Compare() const { return compare_; }
  bool InOrder() const {
    return std::is_sorted(items_.begin(), items_.end(), [this](const TItem& a, const TItem& b) {
      return compare_(a.String, b.String) < 0;
    });
  }

  void Reserve(int n) { items_.reserve(std::size_t(std::max(n, 0))); }
  // Change notifications are not needed by anyone; the bracket stays for callers' symmetry.
  void BeginUpdate() {}
  void EndUpdate() {}

  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::size_t Checked(int i) const {
    if (i < 0 || i >= Count()) throw EStringListError("List index out of bounds");
    return std::size_t(i);
  }
  void RequireUnsorted() const {
    if (sorted_) throw EStringListError("Operation not allowed on a sorted list");
  }
  int UpperBound(std::u16string_view s) const {
    std::size_t lo = 0, hi = items_.size();
    while (lo < hi) {
      std::size_t mid = lo + (hi - lo) / 2;
      if (compare_(items_[mid].String, s) <= 0)
        lo = mid + 1;
      else
        hi = mid;
    }
    return int(lo);
  }

  std::vector<TItem> items_;
  TStringCompare compare_;
  bool sorted_ = false;
  TDuplicates duplicates_ = TDuplicates::Ignore;
};

// The list every binary-searched list of the engine uses: plain ordinal order, whatever else
// is asked, so that it agrees with the order of the database file.
template <class TObject = TNoObject>
class TNonAnsiStringList : public TStringList<TObject> {
 public:
  TNonAnsiStringList() : TStringList<TObject>(&CompareOrdinal) {}
};

// Clears the list and adds the pieces of the text between separators, empty pieces included;
// a separator at the very end adds no empty last piece, and the empty text gives no pieces.
template <class TObject>
void SplitString(std::u16string_view text, TStringList<TObject>& list, char16_t separator) {
  list.BeginUpdate();
  list.Clear();
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(separator, start);
    if (end == std::u16string_view::npos) end = text.size();
    list.Add(std::u16string(text.substr(start, end - start)));
    start = end + 1;
  }
  list.EndUpdate();
}

template <class TObject>
std::u16string JoinStrings(const TStringList<TObject>& list, std::u16string_view separator) {
  std::u16string r;
  for (int i = 0; i < list.Count(); ++i) {
    if (i) r += separator;
    r += list[i];
  }
  return r;
}

template <class TObject>
std::u16string JoinStringsChar(const TStringList<TObject>& list, char16_t separator) {
  return JoinStrings(list, std::u16string_view(&separator, 1));
}

// The text without its last n units (all of it for n <= 0, nothing when n is longer).
std::u16string DeleteLastChars(std::u16string_view text, int n);
// The last n units, or the whole text when it is shorter (nothing for n <= 0).
std::u16string LastChars(std::u16string_view text, int n);

}  // namespace lx
