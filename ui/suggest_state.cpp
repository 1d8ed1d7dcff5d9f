#include "ui/suggest_state.h"

#include <algorithm>

#include "common/text_helpers.h"

namespace lx {

void TSuggestionList::Add(std::u16string text) {
  items_.push_back(std::move(text));
  Changed();
}

void TSuggestionList::Clear() {
  items_.clear();
  Changed();
}

void TSuggestionList::Assign(std::vector<std::u16string> items) {
  items_ = std::move(items);
  Changed();
}

void TSuggestionList::EndUpdate() {
  if (updating_ > 0 && --updating_ == 0 && dirty_) Changed();
}

void TSuggestionList::Changed() {
  if (updating_ > 0) {
    dirty_ = true;
    return;
  }
  dirty_ = false;
  if (OnChange) OnChange();
}

TSuggestState::TSuggestState(ISuggestView& view, ISuggestTimer& timer)
    : view_(view), timer_(timer) {}

int TSuggestState::VisibleRows() const { return std::min(int(rows_.size()), kMaxRows); }

void TSuggestState::StopTimer() {
  timerArmed_ = false;
  timer_.Stop();
}

void TSuggestState::KeyPress(char16_t key, std::u16string_view textBefore,
                             bool modifierFreshlyPressed) {
  // Every key starts the pause again.
  StopTimer();
  if (key == u'\r') {
    if (open_) Choose();
    return;
  }
  if (key == 0x1B) {
    if (open_) Hide();
    return;
  }
  // A first character, or a shortcut being typed, is no reason to look for suggestions.
  if (TrimText(textBefore).empty() || modifierFreshlyPressed) {
    Hide();
    return;
  }
  timerArmed_ = true;
  timer_.Start(kDelayMs);
}

void TSuggestState::TimerTick(std::u16string_view text) {
  // A tick that was already on its way when the timer stopped.
  if (!timerArmed_) return;
  StopTimer();
  if (CharacterCount(TrimText(text)) < kMinCharacters) {
    Hide();
    return;
  }
  view_.RequestSuggestions();
  if (!suggestions_.Empty()) {
    Show();
  } else {
    Hide();
  }
}

void TSuggestState::SuggestionsChanged(std::u16string_view text) {
  // The owner may fill the same list again for the same text; that keeps the highlight.
  if (text == lastText_ && rows_ == suggestions_.Items()) return;
  lastText_ = std::u16string(text);
  UpdateRows();
}

void TSuggestState::UpdateRows() {
  rows_ = suggestions_.Items();
  highlight_ = -1;
  top_ = 0;
  view_.FillPopup(rows_);
  if (!open_) return;
  // An open popup follows its rows: its height, or closing when none are left.
  if (rows_.empty()) {
    Hide();
  } else if (VisibleRows() != shownRows_) {
    shownRows_ = VisibleRows();
    view_.ShowPopup(shownRows_);
  }
}

void TSuggestState::Show() {
  if (rows_ != suggestions_.Items()) UpdateRows();
  if (rows_.empty()) {
    Hide();
    return;
  }
  // The height comes from the rows it is about to show, so the first showing is right too.
  shownRows_ = VisibleRows();
  view_.ShowPopup(shownRows_);
  open_ = true;
  watching_ = true;
  view_.WatchClicks(true);
}

void TSuggestState::Hide() {
  // Only the box that set the click watch clears it; another box may hold it.
  if (watching_) {
    watching_ = false;
    view_.WatchClicks(false);
  }
  StopTimer();
  if (open_) {
    open_ = false;
    view_.HidePopup();
  }
}

void TSuggestState::Clear() {
  suggestions_.Clear();
  Hide();
}

bool TSuggestState::Close() {
  if (!open_) return false;
  Hide();
  return true;
}

void TSuggestState::SetHighlight(int row) {
  highlight_ = row;
  // The list shows the highlighted row, scrolling as little as it must.
  int page = VisibleRows();
  if (row >= 0 && row < top_) top_ = row;
  if (row >= 0 && page > 0 && row >= top_ + page) top_ = row - page + 1;
  view_.HighlightRow(highlight_, top_);
}

bool TSuggestState::KeyDown(TSuggestKey key) {
  if (!open_) return false;
  const int count = int(rows_.size());
  switch (key) {
    case TSuggestKey::Down:
      if (highlight_ + 1 < count) SetHighlight(highlight_ + 1);
      return true;
    case TSuggestKey::Up:
      if (highlight_ <= 0) {
        Hide();
      } else {
        SetHighlight(highlight_ - 1);
      }
      return true;
    case TSuggestKey::PageUp:
    case TSuggestKey::PageDown: {
      const int page = VisibleRows();
      const int step = key == TSuggestKey::PageDown ? page : -page;
      top_ = std::clamp(top_ + step, 0, std::max(0, count - page));
      highlight_ = top_;
      view_.HighlightRow(highlight_, top_);
      return true;
    }
    case TSuggestKey::Escape:
      Hide();
      return true;
    case TSuggestKey::Other:
      break;
  }
  return false;
}

void TSuggestState::Choose() {
  if (!open_) return;
  if (highlight_ < 0 || highlight_ >= int(rows_.size()) || rows_[size_t(highlight_)] == u"-") {
    Hide();
    return;
  }
  std::u16string text = rows_[size_t(highlight_)];
  Hide();
  view_.TakeSuggestion(text);
}

bool TSuggestState::Accept() {
  StopTimer();
  if (open_ && highlight_ >= 0) {
    Choose();
    Hide();
    return true;
  }
  Hide();
  return false;
}

void TSuggestState::RowClicked(int row) {
  if (!open_ || row < 0 || row >= int(rows_.size())) return;
  SetHighlight(row);
}

void TSuggestState::RowDoubleClicked(int row) {
  RowClicked(row);
  Choose();
}

void TSuggestState::ListScrolled(int topRow) {
  top_ = std::clamp(topRow, 0, std::max(0, int(rows_.size()) - VisibleRows()));
}

void TSuggestState::FocusLeft(bool popupActive) {
  if (open_ && !popupActive) Hide();
}

void TSuggestState::PopupDiscarded() {
  Hide();
  rows_.clear();
  highlight_ = -1;
  top_ = 0;
  shownRows_ = 0;
}

void TSuggestState::Shutdown() {
  StopTimer();
  if (watching_) {
    watching_ = false;
    view_.WatchClicks(false);
  }
  open_ = false;
}

}  // namespace lx
