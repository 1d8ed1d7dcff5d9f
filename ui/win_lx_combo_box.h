// The system's combo box: the platform's, with a second list of typing suggestions in a popup
// under it. The owner fills Suggestions when OnSuggest asks; the box decides when to ask and when
// the popup shows (TSuggestState) and carries it out.
#pragma once

#include "ui/win_combo_box.h"
#include "ui/suggest_state.h"

namespace lx {

class TSuggestBox;
class TTimer;

class TLXComboBox : public TComboBox, private ISuggestView, private ISuggestTimer {
 public:
  explicit TLXComboBox(TComponent* owner);
  ~TLXComboBox() override;

  // Filled by the owner, between BeginUpdate and EndUpdate.
  TSuggestionList& Suggestions() { return state_.Suggestions(); }
  // The popup, made when there is none yet.
  TSuggestBox* GetSuggestBox();
  // The popup when it exists, else null.
  TSuggestBox* SuggestBox() const { return suggestBox_; }
  TTimer* SuggestTimer() const { return suggestTimer_; }
  TSuggestState& SuggestState() { return state_; }
  bool SuggestionsShowing() const { return state_.Open(); }

  void ShowSuggestions() { state_.Show(); }
  void HideSuggestions() { state_.Hide(); }
  void ClearSuggestions() { state_.Clear(); }
  // Takes the highlighted suggestion of the open popup: true when one was taken.
  bool AcceptSuggestion() { return state_.Accept(); }
  // Hides an open popup: true when it was open.
  bool CloseSuggestions() { return state_.Close(); }
  // Frees the popup; the next showing makes it again.
  void FreeSuggestBox();
  void UpdateSuggestBox() { state_.UpdateRows(); }

  // Suggestions are wanted for the current text.
  TNotifyEvent OnSuggest;

  void KeyPress(char16_t& key) override;
  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;
  bool WantsKey(WORD vk) override;

  static void DeclareClass(TClassRegistry& registry);

 protected:
  LRESULT EditWndProc(UINT msg, WPARAM wp, LPARAM lp) override;
  void Notification(TComponent* component, TOperation operation) override;

 private:
  void ComboExit();

  void RequestSuggestions() override;
  void FillPopup(const std::vector<std::u16string>& rows) override;
  void ShowPopup(int visibleRows) override;
  void HidePopup() override;
  void HighlightRow(int row, int topRow) override;
  void TakeSuggestion(const std::u16string& text) override;
  void WatchClicks(bool on) override;
  void Start(int intervalMs) override;
  void Stop() override;

  TSuggestState state_{*this, *this};
  TSuggestBox* suggestBox_ = nullptr;
  TTimer* suggestTimer_ = nullptr;
};

}  // namespace lx
