// The decisions of a combo box's typing suggestions, apart from any window: when the popup opens
// and closes, which row is highlighted and which is on top, what each key does, and the pause
// after the last key. The combo box feeds it events and carries out what it asks of its view.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lx {

// The suggestions the box's owner fills. Changes inside BeginUpdate/EndUpdate are reported once,
// at the end.
class TSuggestionList {
 public:
  int Count() const { return int(items_.size()); }
  bool Empty() const { return items_.empty(); }
  const std::u16string& operator[](int index) const { return items_.at(size_t(index)); }
  const std::vector<std::u16string>& Items() const { return items_; }

  void Add(std::u16string text);
  void Clear();
  void Assign(std::vector<std::u16string> items);
  void BeginUpdate() { ++updating_; }
  void EndUpdate();

  std::function<void()> OnChange;

 private:
  void Changed();

  std::vector<std::u16string> items_;
  int updating_ = 0;
  bool dirty_ = false;
};

// A one-interval timer: Start (re)arms it, Stop disarms it; the owner calls TimerTick when due.
class ISuggestTimer {
 public:
  virtual ~ISuggestTimer() = default;
  virtual void Start(int intervalMs) = 0;
  virtual void Stop() = 0;
};

// What the state asks of the window side.
class ISuggestView {
 public:
  virtual ~ISuggestView() = default;
  // Asks the box's owner to fill the suggestions for the current text.
  virtual void RequestSuggestions() = 0;
  // The popup's list gets these rows, none highlighted.
  virtual void FillPopup(const std::vector<std::u16string>& rows) = 0;
  // Places the popup under the box, `visibleRows` rows high, and shows it without activating it
  // (again, when it is showing).
  virtual void ShowPopup(int visibleRows) = 0;
  virtual void HidePopup() = 0;
  // Highlights a row (-1: none) with `topRow` the first one visible.
  virtual void HighlightRow(int row, int topRow) = 0;
  // The chosen row becomes the box's text and the box reports the choice.
  virtual void TakeSuggestion(const std::u16string& text) = 0;
  // Clicks anywhere are reported (ClickedOutside) while this is on.
  virtual void WatchClicks(bool on) = 0;
};

enum class TSuggestKey : uint8_t { Down, Up, PageUp, PageDown, Escape, Other };

// A key state as the platform's asynchronous query returns it: exactly down and pressed since
// the previous query.
constexpr bool IsFreshKeyPress(uint16_t asyncState) { return asyncState == 0x8001; }
// The height of the popup's list: whole rows and the list's edges.
constexpr int PopupListHeight(int itemHeight, int rows) { return itemHeight * rows + 4; }

class TSuggestState {
 public:
  static constexpr int kDelayMs = 200;
  static constexpr int kMaxRows = 10;
  static constexpr int kMinCharacters = 2;

  TSuggestState(ISuggestView& view, ISuggestTimer& timer);
  TSuggestState(const TSuggestState&) = delete;
  TSuggestState& operator=(const TSuggestState&) = delete;

  TSuggestionList& Suggestions() { return suggestions_; }
  bool Open() const { return open_; }
  bool TimerArmed() const { return timerArmed_; }
  bool WatchingClicks() const { return watching_; }
  // The popup's rows, the highlighted one (-1: none), the first visible one.
  const std::vector<std::u16string>& Rows() const { return rows_; }
  int Highlight() const { return highlight_; }
  int TopRow() const { return top_; }
  int VisibleRows() const;

  // A typed character, with the box's text as it was before the character and whether a Ctrl or
  // Alt key went down since it was last asked about.
  void KeyPress(char16_t key, std::u16string_view textBefore, bool modifierFreshlyPressed);
  // The timer came due; `text` is the box's text now.
  void TimerTick(std::u16string_view text);
  // A key that went down in the box; true when the popup took it.
  bool KeyDown(TSuggestKey key);
  // The suggestions changed; `text` is the box's text now.
  void SuggestionsChanged(std::u16string_view text);

  // The popup's rows become the current suggestions, none highlighted.
  void UpdateRows();
  // Opens the popup over the current suggestions (closes it when there are none).
  void Show();
  // Closes the popup, stops the timer and the click watch.
  void Hide();
  void Clear();
  // Hides an open popup; true when it was open.
  bool Close();
  // The highlighted row becomes the box's text; a separator ("-") or no row only closes.
  void Choose();
  // Chooses the highlighted row of an open popup (true), or just closes (false).
  bool Accept();

  // The mouse on the popup's list.
  void RowClicked(int row);
  void RowDoubleClicked(int row);
  void ListScrolled(int topRow);
  // A click that did not land on the popup.
  void ClickedOutside() { Hide(); }
  // The box lost the focus; the popup is kept when the focus went to the popup itself.
  void FocusLeft(bool popupActive);
  // The popup's window went away with its rows; the next showing fills it again.
  void PopupDiscarded();
  // The box is going: stops the timer and gives up the click watch.
  void Shutdown();

 private:
  void StopTimer();
  void SetHighlight(int row);

  ISuggestView& view_;
  ISuggestTimer& timer_;
  TSuggestionList suggestions_;
  std::u16string lastText_;
  std::vector<std::u16string> rows_;
  int highlight_ = -1;
  int top_ = 0;
  int shownRows_ = 0;
  bool open_ = false;
  bool timerArmed_ = false;
  bool watching_ = false;
};

}  // namespace lx
