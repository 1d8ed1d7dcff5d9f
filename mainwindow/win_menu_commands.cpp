// The main window's menus: the opening handlers that set each menu's items from the window's
// state (mainwindow/menu_states), the commands of the Copy, View and Options menus and of the
// keyword box's menu, and Basic English.
#include <windows.h>

#include <string>

#include "common/os_clipboard.h"
#include "common/text_helpers.h"
#include "common/utf8.h"
#include "mainwindow/menu_states.h"
#include "mainwindow/setting_data.h"
#include "mainwindow/win_lxdllform.h"
#include "mainwindow/win_menu_prompts.h"
#include "ui/win_button.h"
#include "ui/win_file_dialogs.h"
#include "ui/win_lx_combo_box.h"
#include "ui/win_menu_item.h"
#include "ui/win_page_control_ex.h"
#include "ui/win_speed_button.h"
#include "window/lookup_text.h"

namespace lx {

namespace {

std::u16string ClipboardTextOrNone() {
  try {
    return ClipboardText();
  } catch (const EOSError&) {
    // Another program holds the clipboard: as good as no text.
    return {};
  }
}

}  // namespace

void TLXDLLForm::DeclareMenuHandlers(THandlerTable& t) {
  t.Add(u"Copy1Click", this, &TLXDLLForm::Copy1Click);
  t.Add(u"View2Click", this, &TLXDLLForm::View2Click);
  t.Add(u"Options1Click", this, &TLXDLLForm::Options1Click);
  t.Add(u"Help1Click", this, &TLXDLLForm::Help1Click);
  t.Add(u"KeyWordMenPopup", this, &TLXDLLForm::KeyWordMenPopup);
  t.Add(u"SelWordMenClick", this, &TLXDLLForm::SelWordMenClick);
  t.Add(u"C1Click", this, &TLXDLLForm::C1Click);
  t.Add(u"Paste1Click", this, &TLXDLLForm::Paste1Click);
  t.Add(u"Esc1Click", this, &TLXDLLForm::Esc1Click);
  t.Add(u"loook1Click", this, &TLXDLLForm::loook1Click);
  t.Add(u"IndexListMenClick", this, &TLXDLLForm::IndexListMenClick);
  t.Add(u"BoldBasicMenClick", this, &TLXDLLForm::BoldBasicMenClick);
  t.Add(u"BasicCustomMenClick", this, &TLXDLLForm::BasicCustomMenClick);
  t.Add(u"BasicCustomFileMenClick", this, &TLXDLLForm::BasicCustomFileMenClick);
  t.Add(u"EditWdsClick", this, &TLXDLLForm::EditWdsClick);
  t.Add(u"BookmarkMenClick", this, &TLXDLLForm::BookmarkMenClick);
  t.Add(u"AddBookMenClick", this, &TLXDLLForm::AddBookMenClick);
  t.Add(u"BookmarkItemClick", this, &TLXDLLForm::BookmarkItemClick);
  t.Add(u"View1Click", this, &TLXDLLForm::View1Click);
  t.Add(u"RandomBookMenClick", this, &TLXDLLForm::RandomBookMenClick);
  t.Add(u"Randomword1Click", this, &TLXDLLForm::Randomword1Click);
  // The commands of the cross-references and the web references, bound here so the menu is
  // complete; the dialogs' commands are bound with the window's own handlers.
  t.Add(u"InstallDicts", this, &TLXDLLForm::InstallDicts);
  t.Add(u"SetDefWebMenClick", this, &TLXDLLForm::SetDefWebMenClick);

  t.Field(u"C1", C1);
  t.Field(u"Paste1", Paste1);
  t.Field(u"BookmarkMen", BookmarkMen);
  t.Field(u"AddBookMen", AddBookMen);
  t.Field(u"RandomBookMen", RandomBookMen);
  t.Field(u"View1", View1);
  for (int i = 0; i < kBookmarkSlots; ++i)
    t.Field(u"B" + U(std::to_string(i + 1)), BookmarkItems[size_t(i)]);
  t.Field(u"DotsMen", DotsMen);
  t.Field(u"Copy1", Copy1);
  t.Field(u"SelWordMen", SelWordMen);
  t.Field(u"View2", View2);
  t.Field(u"Randomword1", Randomword1);
  t.Field(u"IndexListMen", IndexListMen);
  t.Field(u"Options1", Options1);
  t.Field(u"XRef1", XRef1);
  t.Field(u"DictMen", DictMen);
  t.Field(u"SetDefWebMen", SetDefWebMen);
  t.Field(u"Font1", Font1);
  t.Field(u"BasicMen", BasicMen);
  t.Field(u"BoldBasicMen", BoldBasicMen);
  t.Field(u"BasicListMen", BasicListMen);
  t.Field(u"BasicLexorinMen", BasicLexorinMen);
  t.Field(u"BasicGlobishMen", BasicGlobishMen);
  t.Field(u"BasicCustomMen", BasicCustomMen);
  t.Field(u"BasicCustomFileMen", BasicCustomFileMen);
  t.Field(u"BasicEditMen", BasicEditMen);
  t.Field(u"HotKeyMen", HotKeyMen);
  t.Field(u"Preferences1", Preferences1);
  t.Field(u"Esc1", Esc1);
  t.Field(u"SoundMen", SoundMen);
  t.Field(u"look1", look1);
  t.Field(u"Contents1", Contents1);
  t.Field(u"About1", About1);
}

// ---- Opening handlers ----

void TLXDLLForm::Copy1Click(TObject*) {
  const TCopyMenuState s = CopyMenuState(GetCopyText(), ExtPageActive, ExtIndex);
  SelWordMen->SetEnabled(s.SelWordEnabled);
  SelWordMen->SetCaption(s.SelWordCaption);
}

void TLXDLLForm::View2Click(TObject*) {
  const TViewMenuState s = ViewMenuState(ExtPageActive, ExtIndex);
  IndexListMen->SetVisible(s.IndexListVisible);
  IndexListMen->SetChecked(s.IndexListChecked);
}

void TLXDLLForm::Options1Click(TObject*) {
  const TOptionsMenuState s = OptionsMenuState(BoldBasic, BasicEnglish, ResidentMode != nullptr,
                                               SpeechBut && SpeechBut->Enabled());
  BoldBasicMen->SetChecked(s.BoldBasicChecked);
  BasicLexorinMen->SetChecked(s.Choice == TBasicChoice::Lexorin);
  BasicGlobishMen->SetChecked(s.Choice == TBasicChoice::Globish);
  BasicCustomMen->SetChecked(s.Choice == TBasicChoice::Custom);
  BasicEditMen->SetEnabled(s.EditListEnabled);
  HotKeyMen->SetVisible(s.HotKeyVisible);
  SoundMen->SetEnabled(s.SoundEnabled);
  // The web references (xref/ web references) are still to come.
  SetDefWebMen->SetEnabled(false);
}

void TLXDLLForm::Help1Click(TObject*) {
  // Nothing to set: Contents and About are always available.
}

void TLXDLLForm::KeyWordMenPopup(TObject*) {
  Paste1->SetEnabled(PasteEnabled(ClipboardTextOrNone()));
}

// ---- Commands ----

void TLXDLLForm::SelWordMenClick(TObject*) {
  if (MainPageActive || !Pages || Pages->ActivePageIndex() <= 0) {
    CopyTextToClipboard(GetCopyText());
  } else {
    pages_->CopySelection();
  }
}

void TLXDLLForm::C1Click(TObject*) { CopyTextToClipboard(KeyWord->Text()); }

void TLXDLLForm::Paste1Click(TObject*) {
  const std::u16string text = PasteText(ClipboardTextOrNone());
  SetKeyWordText(text);
  if (!text.empty()) SearchButtonClick(SearchButton);
}

void TLXDLLForm::Esc1Click(TObject*) {
  switch (EscAction(KeyWord->SuggestionsShowing(), KeyWord->DroppedDown())) {
    case TEscAction::CloseSuggestions:
      KeyWord->CloseSuggestions();
      break;
    case TEscAction::CloseHistoryList:
      KeyWord->SetDroppedDown(false);
      break;
    case TEscAction::CloseWindow:
      CloseButtonClick(CloseButton);
      break;
  }
}

void TLXDLLForm::loook1Click(TObject*) { SetActiveControl(KeyWord); }

void TLXDLLForm::IndexListMenClick(TObject*) {
  // The option is saved with the others, not here.
  ExtIndex = !ExtIndex;
  pages_->SetShowExtIndex(ExtIndex);
}

// ---- Basic English ----

void TLXDLLForm::BasicEnglishChanged() {
  LoadBasicWordList();
  LookupKeyWord();
  SaveSettingsNow(true);
}

void TLXDLLForm::BoldBasicMenClick(TObject*) {
  BoldBasic = !BoldBasic;
  BasicEnglishChanged();
}

void TLXDLLForm::BasicCustomMenClick(TObject* sender) {
  if (sender == BasicCustomMen) {
    BasicCustomFileMenClick(sender);
    return;
  }
  BasicEnglish = sender == BasicGlobishMen ? std::u16string(kGlobishChoice) : std::u16string();
  BasicEnglishChanged();
}

void TLXDLLForm::BasicCustomFileMenClick(TObject*) {
  std::unique_ptr<TOpenDialog> dialog = MenuPrompts().MakeOpenDialog();
  if (BasicChoiceOf(BasicEnglish) == TBasicChoice::Custom) dialog->FileName = BasicEnglish;
  dialog->Options |= ofPathMustExist | ofFileMustExist;
  dialog->DefaultExt = u"txt";
  dialog->Filter = u"Text file|*.txt";
  // Cancel changes nothing and saves nothing.
  if (!dialog->Execute(Handle())) return;
  BasicEnglish = dialog->FileName;
  BasicEnglishChanged();
}

void TLXDLLForm::EditWdsClick(TObject*) {
  if (BasicChoiceOf(BasicEnglish) == TBasicChoice::Custom) MenuPrompts().ShellOpen(this, BasicEnglish);
}

bool TLXDLLForm::IsBoldListWord(const std::u16string& word, TUsageFlags flags) {
  if (!BasicList) return TLXForm::IsBoldListWord(word, flags);
  return BasicList->IndexOf(NoBreakSpacesToSpaces(word)) >= 0;
}

}  // namespace lx
