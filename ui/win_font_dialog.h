// The platform's font dialog. Descendants can adjust the dialog as it opens (hide items, say).
#pragma once

#include <windows.h>

#include "ui/component.h"
#include "ui/win_font.h"

namespace lx {

class TClassRegistry;

class TFontDialog : public TComponent {
 public:
  explicit TFontDialog(TComponent* owner) : TComponent(owner) {}

  TFont& Font() { return font_; }
  int MinFontSize = 0;
  int MaxFontSize = 0;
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
