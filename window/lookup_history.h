// The lookup history: the words looked up, oldest first, and the position of the current one.
// The entries live where the user sees them (the keyword box's drop-down list); this class
// decides what happens to them on a lookup, on Previous and Next, and when one is deleted.
#pragma once

#include <string>

namespace lx {

// The list that holds the entries.
class IHistoryItems {
 public:
  virtual ~IHistoryItems() = default;
  virtual int Count() const = 0;
  virtual std::u16string Item(int index) const = 0;
  virtual void Delete(int index) = 0;
  virtual void Append(const std::u16string& text) = 0;
};

class TLookupHistory {
 public:
  explicit TLookupHistory(IHistoryItems& items) : items_(items) {}

  // What recording a lookup did.
  struct TAdded {
    // The word was recorded (it was not blank).
    bool recorded = false;
    // An entry equal to the word was deleted: the keyword text must show the word again.
    bool keywordReset = false;
  };
  // Records the current word after a lookup. A new lookup moves an entry the user had gone back
  // to the end and the word after it (an earlier entry of the word goes); a lookup reached by
  // Previous or Next only moves the position to the word's entry.
  TAdded Add(const std::u16string& currentWord, bool navigating);

  // The entry Previous goes to, or -1: the one before the current word's entry, or the
  // current entry itself when the current word is not the one recorded there.
  int PreviousTarget(const std::u16string& currentWord) const;
  // The entry Next goes to, or -1.
  int NextTarget() const;
  bool CanGoForward() const { return NextTarget() >= 0; }

  // Deletes one entry; the position stays on the same word, or moves to the entry before a
  // deleted current one (-1 when there is none), so Previous and Next still step from there.
  void Delete(int index);

  int Index() const { return index_; }
  // Places the position: -1 (none) up to Count() (just after the last entry).
  void SetIndex(int index);
  int Count() const { return items_.Count(); }

 private:
  bool ValidIndex(int i) const { return i >= 0 && i < items_.Count(); }

  IHistoryItems& items_;
  int index_ = -1;
};

}  // namespace lx
