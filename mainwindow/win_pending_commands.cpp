// The commands of the menus that other units answer. Each does nothing until its unit is merged;
// the opening handlers (win_menu_commands.cpp) keep its item disabled meanwhile.
#include "mainwindow/win_lxdllform.h"

namespace lx {

// The fonts dialog (mainwindow/ dialogs): Options > Font...
void TLXDLLForm::Change1Click(TObject*) {}
// The hot-key dialog (mainwindow/ dialogs): Options > HotKey..., resident mode only.
void TLXDLLForm::DoSetHotKey(TObject*) {}
// The preferences dialog (mainwindow/ dialogs): Options > Preferences...
void TLXDLLForm::Preferences1Click(TObject*) {}
// The About dialog (mainwindow/ dialogs): Help > About...
void TLXDLLForm::About1Click(TObject*) {}
// The help viewer (mainwindow/ dialogs): Help > Contents, F1.
void TLXDLLForm::Contents1Click(TObject*) {}
// The detection of dictionary programs (xref/): Options > Detect installed dictionaries.
void TLXDLLForm::InstallDicts(TObject*) {}
// The web references (a later unit): Options > Set default web references.
void TLXDLLForm::SetDefWebMenClick(TObject*) {}

}  // namespace lx
