#include "ui/win_page_control.h"

#include <algorithm>

#include "ui/class_registry.h"
#include "ui/shortcut.h"
#include "ui/win_tab_sheet.h"

namespace lx {

TPageControl::~TPageControl() {
  BeginDestroy();
  for (TTabSheet* p : pages_) p->pageControl_ = nullptr;
  pages_.clear();
  activePage_ = nullptr;
}

void TPageControl::InsertPage(TTabSheet* page) {
  pages_.push_back(page);
  page->pageControl_ = this;
  page->SetVisibleFlag(false);
  if (!activePage_ && !IsLoading()) {
    SetActivePage(page);
  } else {
    PageChanged();
  }
  Realign();
}

void TPageControl::RemovePage(TTabSheet* page) {
  auto it = std::find(pages_.begin(), pages_.end(), page);
  if (it == pages_.end()) return;
  TTabSheet* next = activePage_ == page ? FindNextPage(page, true) : activePage_;
  if (next == page) next = nullptr;
  pages_.erase(it);
  page->pageControl_ = nullptr;
  if (IsDestroying()) return;
  if (activePage_ == page) activePage_ = nullptr;
  PageChanged();
  if (next) SetActivePage(next);
}

void TPageControl::MovePage(TTabSheet* page, int index) {
  auto it = std::find(pages_.begin(), pages_.end(), page);
  if (it == pages_.end()) return;
  pages_.erase(it);
  index = std::clamp(index, 0, int(pages_.size()));
  pages_.insert(pages_.begin() + index, page);
  PageChanged();
}

std::vector<std::u16string> TPageControl::TabTexts() const {
  std::vector<std::u16string> texts;
  for (TTabSheet* p : pages_) {
    if (p->TabVisible()) texts.push_back(p->Caption());
  }
  return texts;
}

TTabSheet* TPageControl::PageForTab(int tab) const {
  if (tab < 0) return nullptr;
  int n = 0;
  for (TTabSheet* p : pages_) {
    if (!p->TabVisible()) continue;
    if (n++ == tab) return p;
  }
  return nullptr;
}

void TPageControl::PageChanged() {
  tabIndex_ = activePage_ ? activePage_->TabIndex() : -1;
  UpdateTabs();
}

void TPageControl::ShowActive() {
  for (TTabSheet* p : pages_) {
    if (p != activePage_) p->SetVisible(false);
  }
  if (activePage_) {
    activePage_->SetBoundsRect(DisplayRect());
    activePage_->SetVisible(true);
    activePage_->BringToFront();
  }
}

void TPageControl::SetActivePage(TTabSheet* page) {
  if (page && page->PageControl() != this) return;
  // The focus leaves a page that is hidden.
  bool focusInside = activePage_ && HandleAllocated() && activePage_->HandleAllocated() &&
                     IsChild(activePage_->Handle(), GetFocus());
  activePage_ = page;
  SetTabIndex(page ? page->TabIndex() : -1);
  if (!IsLoading()) ShowActive();
  if (focusInside && CanFocus()) SetFocus();
}

int TPageControl::ActivePageIndex() const { return activePage_ ? activePage_->PageIndex() : -1; }

void TPageControl::SetActivePageIndex(int index) {
  SetActivePage(index >= 0 && index < PageCount() ? pages_[size_t(index)] : nullptr);
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* from, bool forward) const {
  if (pages_.empty()) return nullptr;
  int n = int(pages_.size());
  auto it = std::find(pages_.begin(), pages_.end(), from);
  int start = it == pages_.end() ? (forward ? n - 1 : 0) : int(it - pages_.begin());
  for (int step = 1; step <= n; ++step) {
    int i = forward ? (start + step) % n : (start - step + n) % n;
    if (pages_[size_t(i)]->TabVisible()) return pages_[size_t(i)];
  }
  return nullptr;
}

void TPageControl::SelectNextPage(bool forward) {
  TTabSheet* next = FindNextPage(activePage_, forward);
  if (!next || next == activePage_ || !CanChange()) return;
  SetActivePage(next);
  TCustomTabControl::Change();
}

void TPageControl::Change() {
  TTabSheet* page = PageForTab(TabIndex());
  if (page && page != activePage_) {
    activePage_ = page;
    ShowActive();
  }
  TCustomTabControl::Change();
}

bool TPageControl::DialogChar(char16_t ch) {
  for (TTabSheet* p : pages_) {
    if (p->TabVisible() && IsAccelChar(ch, p->Caption()) && CanFocus()) {
      if (p != activePage_ && CanChange()) {
        SetActivePage(p);
        TCustomTabControl::Change();
      }
      return true;
    }
  }
  return TCustomTabControl::DialogChar(ch);
}

bool TPageControl::AlignsChild(const TControl* c) const {
  return std::find(pages_.begin(), pages_.end(), c) == pages_.end();
}

void TPageControl::AlignControls() {
  TCustomTabControl::AlignControls();
  if (IsLoading()) return;
  TRect r = DisplayRect();
  for (TTabSheet* p : pages_) p->SetBoundsRect(r);
}

void TPageControl::Loaded() {
  TCustomTabControl::Loaded();
  if (!activePage_) activePage_ = FindNextPage(nullptr, true);
  tabIndex_ = activePage_ ? activePage_->TabIndex() : -1;
  UpdateTabs();
  ShowActive();
}

void TPageControl::Notification(TComponent* component, TOperation operation) {
  TCustomTabControl::Notification(component, operation);
}

void TPageControl::DeclareClass(TClassRegistry& r) {
  r.Register<TPageControl>(u"TPageControl", u"TCustomTabControl")
      .Reference<TTabSheet>(u"ActivePage", &TPageControl::SetActivePage)
      .Ignored(u"Style");
}

}  // namespace lx
