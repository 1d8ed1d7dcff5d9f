// The main window's cross-reference commands: the X-Ref button's menu, sending the word to one
// program or to the linked ones, and detecting the installed programs again.
#include <string>

#include "common/settings_file.h"
#include "common/utf8.h"
#include "mainwindow/win_lxdllform.h"
#include "ui/win_lx_combo_box.h"
#include "ui/win_menu_item.h"
#include "ui/win_popup_menu.h"
#include "ui/win_speed_button.h"
#include "xref/detect.h"
#include "xref/win_detect_source.h"
#include "xref/win_dict_lookup.h"

namespace lx {

bool TLXDLLForm::XRefButUsable() const {
  return !XRefList.empty() && (!CurrentWord.empty() || !KeyWord->Text().empty());
}

void TLXDLLForm::BuildXRefPopup() {
  if (XRefPopup) return;
  XRefPopup = new TPopupMenu(this);
  XRefPopup->SetAlignment(TPopupAlignment::paRight);
  // The programs first, then the web references, a line between when there are both.
  bool programs = false, links = false;
  for (bool webPass : {false, true}) {
    for (size_t i = 0; i < XRefList.Count(); ++i) {
      const TDict& entry = XRefList[i];
      if (entry.IsWebLink() != webPass) continue;
      if (webPass && programs && !links) {
        auto* line = new TMenuItem(XRefPopup);
        line->SetCaption(u"-");
        XRefPopup->Items()->Add(line);
      }
      (webPass ? links : programs) = true;
      auto* item = new TMenuItem(XRefPopup);
      item->SetCaption(entry.Name);
      item->SetTag(intptr_t(i));
      item->OnClick = [this](TObject* sender) { XRefItemClick(sender); };
      XRefPopup->Items()->Add(item);
    }
  }
}

void TLXDLLForm::XRefClick(TObject*) {
  // The lookup that runs pumps messages; a second one waits until it is done.
  if (XRefLookupRunning()) return;
  if (XRefList.empty()) {
    ShowMessageBox(u"No other dictionaries are installed.", MB_ICONERROR);
    return;
  }
  BuildXRefPopup();
  const TPoint corner = XRefBut->ClientToScreen({XRefBut->Width(), XRefBut->Height()});
  XRefPopup->Popup(corner.x, corner.y);
}

void TLXDLLForm::XRefItemClick(TObject* sender) {
  auto* item = dynamic_cast<TMenuItem*>(sender);
  if (!item || item->Tag() < 0 || size_t(item->Tag()) >= XRefList.Count()) return;
  std::u16string word = KeyWord->Text();
  if (word.empty()) word = CurrentWord;
  if (word.empty()) return;
  XRefList[size_t(item->Tag())].Lookup(word, false);
}

void TLXDLLForm::SendWordToLinkedRefs() {
  const std::u16string word = KeyWord->Text();
  if (word.empty()) return;
  for (size_t i = 0; i < XRefList.Count(); ++i)
    if (XRefList[i].Linked) XRefList[i].Lookup(word, true);
}

void TLXDLLForm::InstallDicts(TObject*) {
  // A running lookup uses the list; detection replaces it.
  if (XRefLookupRunning()) return;
  const int before = int(XRefList.Count());
  std::unique_ptr<TSettingFile> store = OpenSettings();
  // Detection writes into the open key: never into the settings key itself.
  if (!store->OpenKey(XRefSubkey, true))
    throw ESettingError("Cannot open the settings key " + Utf16ToUtf8(XRefSubkey));
  // The list is replaced only once detection has succeeded.
  DetectInstalledDicts(*store, SystemDetectionSource());
  LoadXRefList(*store);
  store->Close();
  if (XRefPopup) {
    TComponent::Free(XRefPopup);
    XRefPopup = nullptr;
  }
  if (XRefBut) XRefBut->SetEnabled(XRefButUsable());
  ShowMessageBox(Utf8ToUtf16(std::to_string(int(XRefList.Count()) - before)) +
                     u" new third-party dictionaries detected",
                 MB_ICONINFORMATION);
}

}  // namespace lx
