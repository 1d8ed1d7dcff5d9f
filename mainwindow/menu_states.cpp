#include "mainwindow/menu_states.h"

#include "common/text_helpers.h"

namespace lx {

TCopyMenuState CopyMenuState(std::u16string_view copyText, bool extPage, bool extIndex) {
  TCopyMenuState s;
  s.SelWordEnabled = !copyText.empty();
  s.SelWordCaption = extPage && !extIndex ? u"Selected text" : u"Selected word";
  return s;
}

TViewMenuState ViewMenuState(bool extPage, bool extIndex) {
  return {extPage, extIndex};
}

TBasicChoice BasicChoiceOf(std::u16string_view basicEnglish) {
  if (basicEnglish.empty()) return TBasicChoice::Lexorin;
  return basicEnglish == kGlobishChoice ? TBasicChoice::Globish : TBasicChoice::Custom;
}

TOptionsMenuState OptionsMenuState(bool boldBasic, std::u16string_view basicEnglish,
                                   bool residentMode, bool speechEnabled) {
  TOptionsMenuState s;
  s.BoldBasicChecked = boldBasic;
  s.Choice = BasicChoiceOf(basicEnglish);
  s.EditListEnabled = s.Choice == TBasicChoice::Custom;
  s.HotKeyVisible = residentMode;
  s.SoundEnabled = speechEnabled;
  return s;
}

std::u16string PasteText(std::u16string_view clipboardText) {
  std::u16string text(CutUtf16(clipboardText, kPasteLength));
  // The keyword box holds one line.
  for (char16_t& c : text) {
    if (c < u' ') c = u' ';
  }
  return std::u16string(TrimText(text));
}

TEscAction EscAction(bool suggestionsOpen, bool historyListOpen) {
  if (suggestionsOpen) return TEscAction::CloseSuggestions;
  return historyListOpen ? TEscAction::CloseHistoryList : TEscAction::CloseWindow;
}

}  // namespace lx
