// A tab strip with one tab sheet per tab; the sheet of the chosen tab is shown.
#pragma once

#include <vector>

#include "ui/win_tab_control.h"

namespace lx {

class TTabSheet;

class TPageControl : public TCustomTabControl {
 public:
  explicit TPageControl(TComponent* owner) : TCustomTabControl(owner) {}
  ~TPageControl() override;

  int PageCount() const { return int(pages_.size()); }
  TTabSheet* Pages(int index) const { return pages_.at(size_t(index)); }
  TTabSheet* ActivePage() const { return activePage_; }
  // Shows the page without the change events.
  void SetActivePage(TTabSheet* page);
  int ActivePageIndex() const;
  void SetActivePageIndex(int index);
  // The next (or previous) page whose tab is visible, wrapping round.
  TTabSheet* FindNextPage(TTabSheet* from, bool forward) const;
  // Moves to the next page as a click on its tab would, with the events.
  void SelectNextPage(bool forward);

  bool DialogChar(char16_t ch) override;
  void Loaded() override;

  static void DeclareClass(TClassRegistry& registry);

 protected:
  std::vector<std::u16string> TabTexts() const override;
  void Change() override;
  void AlignControls() override;
  bool AlignsChild(const TControl* c) const override;
  void Notification(TComponent* component, TOperation operation) override;

 private:
  friend class TTabSheet;
  void InsertPage(TTabSheet* page);
  void RemovePage(TTabSheet* page);
  void MovePage(TTabSheet* page, int index);
  void PageChanged();
  TTabSheet* PageForTab(int tab) const;
  void ShowActive();

  std::vector<TTabSheet*> pages_;
  TTabSheet* activePage_ = nullptr;
};

}  // namespace lx
