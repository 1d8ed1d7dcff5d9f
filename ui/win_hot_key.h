// The platform's hot-key field: shows and edits a key with its modifiers.
#pragma once

#include "ui/win_wincontrol.h"

namespace lx {

class THotKey : public TWinControl {
 public:
  explicit THotKey(TComponent* owner);

  // A shortcut value: key in the low byte, scShift / scCtrl / scAlt above.
  TShortCut HotKey() const;
  void SetHotKey(TShortCut value);

  bool CommandNotify(WORD code) override;
  TNotifyEvent OnChange;

  static void DeclareClass(TClassRegistry& registry);

 protected:
  void CreateParams(TCreateParams& params) override;
  void AfterCreateWnd() override;
  void BeforeDestroyWnd() override;

 private:
  TShortCut hotKey_ = 0;
};

}  // namespace lx
