// The commands of the menus that units still to come answer. Each does nothing until its unit is
// built; the opening handlers (win_menu_commands.cpp) keep its item disabled meanwhile.
#include "mainwindow/win_lxdllform.h"

#include "desktop/caller_data.h"
#include "ui/win_lx_combo_box.h"

namespace lx {

// The web references (xref/ web references): Options > Set default web references.
void TLXDLLForm::SetDefWebMenClick(TObject*) {}

// The phrase finder (desktop/ phrase finder) looks up the widest phrase around the captured
// word; until then the word itself is looked up.
void TLXDLLForm::StartCapturedLookup() {
  SetCopyMode(LookupData().ReplacePossible ? 0 : 1);
  LookupWord(LookupData().Word);
  if (KeyWord) SetActiveControl(KeyWord);
}

}  // namespace lx
