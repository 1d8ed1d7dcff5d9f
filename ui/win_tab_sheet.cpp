#include "ui/win_tab_sheet.h"

#include <algorithm>

#include "ui/class_registry.h"
#include "ui/win_page_control.h"

namespace lx {

TTabSheet::TTabSheet(TComponent* owner) : TCustomControl(owner) { SetVisibleFlag(false); }

TTabSheet::~TTabSheet() {
  BeginDestroy();
  if (pageControl_) pageControl_->RemovePage(this);
}

void TTabSheet::SetPageControl(TPageControl* pc) {
  if (pc == pageControl_) return;
  if (pageControl_) pageControl_->RemovePage(this);
  SetParent(pc);
  if (pc) pc->InsertPage(this);
}

bool TTabSheet::SetParentComponent(TComponent* parent) {
  auto* pc = dynamic_cast<TPageControl*>(parent);
  if (!pc) return false;
  SetPageControl(pc);
  return true;
}

void TTabSheet::SetTabVisible(bool value) {
  if (value == tabVisible_) return;
  tabVisible_ = value;
  if (pageControl_) pageControl_->PageChanged();
}

int TTabSheet::PageIndex() const {
  if (!pageControl_) return -1;
  auto& pages = pageControl_->pages_;
  return int(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::SetPageIndex(int index) {
  if (pageControl_) pageControl_->MovePage(this, index);
}

int TTabSheet::TabIndex() const {
  if (!pageControl_ || !tabVisible_) return -1;
  int n = 0;
  for (TTabSheet* p : pageControl_->pages_) {
    if (p == this) return n;
    if (p->tabVisible_) ++n;
  }
  return -1;
}

void TTabSheet::TextChanged() {
  if (pageControl_) pageControl_->PageChanged();
}

void TTabSheet::DeclareClass(TClassRegistry& r) {
  r.Register<TTabSheet>(u"TTabSheet", u"TWinControl")
      .Bool(u"TabVisible", &TTabSheet::SetTabVisible)
      .Int(u"PageIndex", &TTabSheet::SetPageIndex)
      .Ignored(u"ImageIndex");
}

}  // namespace lx
