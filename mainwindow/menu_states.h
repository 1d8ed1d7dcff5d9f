// What the main window's menus show before they open, and the small rules of their commands,
// apart from the menu items: each opening handler asks here and sets its items from the answer.
#pragma once

#include <string>
#include <string_view>

namespace lx {

// Copy menu: "Selected word" copies what Copy would; on an external-dictionary page without
// its index list it copies the document's selection, "Selected text".
struct TCopyMenuState {
  bool SelWordEnabled = false;
  std::u16string SelWordCaption;
};
TCopyMenuState CopyMenuState(std::u16string_view copyText, bool extPage, bool extIndex);

// View menu: "Show index list" belongs to the external-dictionary pages.
struct TViewMenuState {
  bool IndexListVisible = false;
  bool IndexListChecked = false;
};
TViewMenuState ViewMenuState(bool extPage, bool extIndex);

// The Basic English choice: empty is the dictionary's own flags, "Globish" the list beside the
// dictionary, anything else a custom list file.
enum class TBasicChoice { Lexorin, Globish, Custom };
TBasicChoice BasicChoiceOf(std::u16string_view basicEnglish);
inline constexpr std::u16string_view kGlobishChoice = u"Globish";

// Options menu. The hidden "sound" item carries Ctrl+S, which speaks only when the speech
// button would.
struct TOptionsMenuState {
  bool BoldBasicChecked = false;
  TBasicChoice Choice = TBasicChoice::Lexorin;
  // "Edit list..." opens a custom list only.
  bool EditListEnabled = false;
  // "HotKey..." belongs to the resident process.
  bool HotKeyVisible = false;
  bool SoundEnabled = false;
};
TOptionsMenuState OptionsMenuState(bool boldBasic, std::u16string_view basicEnglish,
                                   bool residentMode, bool speechEnabled);

// The keyword box's menu: Paste takes the first 50 characters of the clipboard's text, on one
// line, trimmed.
inline constexpr size_t kPasteLength = 50;
inline bool PasteEnabled(std::u16string_view clipboardText) { return !clipboardText.empty(); }
std::u16string PasteText(std::u16string_view clipboardText);

// Esc closes what is open over the keyword box before it closes the window.
enum class TEscAction { CloseSuggestions, CloseHistoryList, CloseWindow };
TEscAction EscAction(bool suggestionsOpen, bool historyListOpen);

}  // namespace lx
