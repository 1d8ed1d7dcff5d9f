// The commands of the menus that units still to come answer. Each does nothing until its unit is
// built; the opening handlers (win_menu_commands.cpp) keep its item disabled meanwhile.
#include "mainwindow/win_lxdllform.h"

namespace lx {

// The web references (xref/ web references): Options > Set default web references.
void TLXDLLForm::SetDefWebMenClick(TObject*) {}

}  // namespace lx
