#include "ui/win_dialog_utils.h"

#include "common/text_file.h"
#include "ui/win_file_dialogs.h"
#include "ui/win_wincontrol.h"

namespace lx {

void EnableChildControls(TWinControl* parent, bool enable) {
  if (!parent) return;
  for (size_t i = 0; i < parent->ControlCount(); ++i) parent->Controls(i)->SetEnabled(enable);
}

bool SaveStringsAsTextFile(const std::vector<std::u16string>& strings, TWinControl* owner) {
  TSaveDialog dialog(nullptr);
  return SaveStringsAsTextFile(strings, owner, dialog);
}

bool SaveStringsAsTextFile(const std::vector<std::u16string>& strings, TWinControl* owner,
                           TSaveDialog& dialog) {
  dialog.Options = ofOverwritePrompt | ofHideReadOnly | ofPathMustExist;
  dialog.DefaultExt = u"txt";
  dialog.Filter = u"Text file|*.txt";
  if (!dialog.Execute(owner ? owner->Handle() : nullptr)) return false;
  std::u16string text;
  for (const std::u16string& s : strings) {
    text += s;
    text += u"\r\n";
  }
  SaveTextFileUTF8(dialog.FileName, text);
  return true;
}

}  // namespace lx
