// One page of a page control.
#pragma once

#include "ui/win_custom_control.h"

namespace lx {

class TPageControl;

class TTabSheet : public TCustomControl {
 public:
  explicit TTabSheet(TComponent* owner);
  ~TTabSheet() override;

  TPageControl* PageControl() const { return pageControl_; }
  void SetPageControl(TPageControl* pc);
  bool SetParentComponent(TComponent* parent) override;
  bool TabVisible() const { return tabVisible_; }
  void SetTabVisible(bool value);
  // The position among the pages.
  int PageIndex() const;
  void SetPageIndex(int index);
  // The index of its tab, or -1 when its tab is hidden.
  int TabIndex() const;

  static void DeclareClass(TClassRegistry& registry);

 protected:
  void TextChanged() override;

 private:
  friend class TPageControl;
  TPageControl* pageControl_ = nullptr;
  bool tabVisible_ = true;
};

}  // namespace lx
