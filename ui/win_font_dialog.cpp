#include "ui/win_font_dialog.h"

#include <commdlg.h>

#include "common/os_guard.h"
#include "ui/class_registry.h"
#include "ui/win_graphics.h"

namespace lx {

UINT_PTR CALLBACK TFontDialog::Hook(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_INITDIALOG) {
    auto* cf = reinterpret_cast<CHOOSEFONTW*>(lp);
    auto* self = reinterpret_cast<TFontDialog*>(cf->lCustData);
    return Guarded(UINT_PTR(TRUE), [&] {
      self->DialogShown(dialog);
      return UINT_PTR(TRUE);
    });
  }
  return 0;
}

bool TFontDialog::Execute(HWND owner) {
  LOGFONTW lf = font_.ToLogFont();
  CHOOSEFONTW cf{};
  cf.lStructSize = sizeof(cf);
  cf.hwndOwner = owner ? owner : GetActiveWindow();
  cf.lpLogFont = &lf;
  cf.Flags = CF_INITTOLOGFONTSTRUCT | CF_SCREENFONTS | CF_ENABLEHOOK;
  if (Options & fdEffects) cf.Flags |= CF_EFFECTS;
  if (Options & fdAnsiOnly) cf.Flags |= CF_SCRIPTSONLY;
  if (Options & fdForceFontExist) cf.Flags |= CF_FORCEFONTEXIST;
  if (Options & fdNoSimulations) cf.Flags |= CF_NOSIMULATIONS;
  cf.rgbColors = ColorToRGB(font_.Color());
  cf.lCustData = reinterpret_cast<LPARAM>(this);
  cf.lpfnHook = Hook;
  if (MinFontSize > 0 || MaxFontSize > 0) {
    cf.Flags |= CF_LIMITSIZE;
    cf.nSizeMin = MinFontSize;
    cf.nSizeMax = MaxFontSize > 0 ? MaxFontSize : 72;
  }
  if (!ChooseFontW(&cf)) return false;
  font_.SetFromLogFont(lf);
  if (Options & fdEffects) font_.SetColor(TColor(cf.rgbColors));
  return true;
}

void TFontDialog::DeclareClass(TClassRegistry& r) {
  r.Register<TFontDialog>(u"TFontDialog", u"TComponent")
      .Property(u"Font.Name", [](TFontDialog& d, const TFormValue& v,
                                 TLoadContext& c) { d.Font().SetName(c.String(v)); })
      .Property(u"Font.Height", [](TFontDialog& d, const TFormValue& v,
                                   TLoadContext& c) { d.Font().SetHeight(c.Int(v)); })
      .Property(u"MinFontSize", [](TFontDialog& d, const TFormValue& v,
                                   TLoadContext& c) { d.MinFontSize = c.Int(v); })
      .Property(u"MaxFontSize", [](TFontDialog& d, const TFormValue& v,
                                   TLoadContext& c) { d.MaxFontSize = c.Int(v); })
      .Ignored(u"Options");
}

}  // namespace lx
