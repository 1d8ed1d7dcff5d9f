// The platform's font dialog. Descendants can adjust the dialog as it opens (hide items, say).
#pragma once

#include <windows.h>

#include "ui/component.h"
#include "ui/win_font.h"

namespace lx {

class TClassRegistry;

enum TFontDialogOption : uint8_t {
  // Colour, underline and strike-out.
  fdEffects = 1,
  fdAnsiOnly = 2,
  // Only a font the system has can be chosen.
  fdForceFontExist = 4,
  // No bold or italic made up for a font that lacks them.
  fdNoSimulations = 8,
};
using TFontDialogOptions = uint8_t;

class TFontDialog : public TComponent {
 public:
  explicit TFontDialog(TComponent* owner) : TComponent(owner) {}

  TFont& Font() { return font_; }
  int MinFontSize = 0;
  int MaxFontSize = 0;
  TFontDialogOptions Options = fdEffects;
  // Shows the dialog owned by `owner` (the active window when null); true when confirmed.
  bool Execute(HWND owner = nullptr);

  static void DeclareClass(TClassRegistry& registry);

 protected:
  // The dialog window exists and is about to show.
  virtual void DialogShown(HWND dialog) {}

 private:
  static UINT_PTR CALLBACK Hook(HWND dialog, UINT msg, WPARAM wp, LPARAM lp);
  TFont font_;
};

}  // namespace lx
