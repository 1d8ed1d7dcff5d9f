// The phrase finder in the main window: the lookup of a captured word through the widest
// dictionary phrase around it, and the "Possible collocations" menu of the phrases it tried.
// The decisions are desktop/phrase_finder's; the window gives them its dictionary and shows the
// result.
#include <optional>

#include "desktop/caller_data.h"
#include "desktop/phrase_finder.h"
#include "mainwindow/win_lxdllform.h"
#include "mainwindow/win_spelling_view.h"
#include "spelling/spell_context.h"
#include "ui/win_lx_combo_box.h"
#include "ui/win_lx_menus.h"
#include "ui/win_speed_button.h"

namespace lx {

void TLXDLLForm::StartCapturedLookup() {
  const TStartLookupData& data = LookupData();
  SetCopyMode(data.ReplacePossible ? 0 : 1);
  FindCapturedPhrase(data.Captured, data.Word, data.Before, data.After);
  if (KeyWord) SetActiveControl(KeyWord);
}

void TLXDLLForm::FindCapturedPhrase(const std::u16string&, const std::u16string& word,
                                    const std::u16string& before, const std::u16string& after) {
  TPhraseSearch search;
  {
    // The dictionary stays open for all the phrases, opened by the first that needs it.
    std::optional<TSpellOpen> open;
    search = FindPhrase(LookupData().Captured, word, before, after, [&](const std::u16string& phrase) {
      if (!open) open.emplace(*Database);
      return IsEntryPhrase(phrase);
    });
  }
  CollocationList = std::move(search.Collocations);
  if (!search.Found.empty()) {
    LookupWord(search.Found);
    // The hand-back replaces the whole phrase.
    LookupData().Captured = search.Found;
  } else {
    LookupWord(word);
  }
  if (DownBut) DownBut->SetEnabled(!CollocationList.empty());
}

bool TLXDLLForm::IsEntryPhrase(const std::u16string& phrase) {
  TSpellContext context = SpellContext();
  return lx::IsEntryPhrase(context, phrase);
}

void TLXDLLForm::DownButClick(TObject*) {
  if (!DownBut) return;
  if (!CollocationMenu) {
    CollocationMenu = new TLXPopupMenu(this);
    CollocationMenu->SetAlignment(TPopupAlignment::paRight);
  }
  // The items are kept from click to click: item I shows phrase I.
  TMenuItem* items = CollocationMenu->Items();
  for (size_t i = 0; i < CollocationList.size(); ++i) {
    TMenuItem* item;
    if (i < items->Count()) {
      item = items->Items(i);
    } else {
      item = new TMenuItem(CollocationMenu);
      item->OnClick = [this](TObject* sender) { CollocationItemClick(sender); };
      items->Add(item);
    }
    item->SetCaption(MenuCaptionOf(CollocationList[i]));
    item->SetTag(intptr_t(i));
    item->SetVisible(true);
  }
  for (size_t i = CollocationList.size(); i < items->Count(); ++i)
    items->Items(i)->SetVisible(false);
  const TPoint corner = DownBut->ClientToScreen({DownBut->Width(), DownBut->Height()});
  CollocationMenu->Popup(corner.x, corner.y);
}

void TLXDLLForm::CollocationItemClick(TObject* sender) {
  auto* item = dynamic_cast<TMenuItem*>(sender);
  if (!item || item->Tag() < 0 || size_t(item->Tag()) >= CollocationList.size()) return;
  // The phrase as tried, whatever its caption shows.
  const std::u16string phrase = CollocationList[size_t(item->Tag())];
  LookupWord(phrase);
  LookupData().Captured = phrase;
  SyncCallerState();
  if (DownBut) DownBut->SetEnabled(true);
}

}  // namespace lx
