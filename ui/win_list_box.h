// The platform's list box; owner-drawn styles paint their items through OnDrawItem on the list's
// canvas.
#pragma once

#include <string>
#include <vector>

#include "ui/win_canvas.h"
#include "ui/win_wincontrol.h"

namespace lx {

enum class TListBoxStyle : uint8_t { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };

class TListBox : public TWinControl {
 public:
  explicit TListBox(TComponent* owner);

  std::vector<std::u16string> Items() const { return items_; }
  // Replaces every item, each with its value (0 for those `data` does not reach). The list is
  // filled with its drawing off and painted once.
  void SetItems(const std::vector<std::u16string>& items, const std::vector<intptr_t>& data = {});
  int Count() const { return int(items_.size()); }
  const std::u16string& Item(int index) const { return items_.at(size_t(index)); }
  int AddItem(const std::u16string& text);
  void InsertItem(int index, const std::u16string& text);
  void DeleteItem(int index);
  void SetItem(int index, const std::u16string& text);
  void Clear();
  int IndexOf(const std::u16string& text) const;
  // A value kept with each item (an index into the owner's data, say).
  intptr_t ItemData(int index) const { return data_.at(size_t(index)); }
  void SetItemData(int index, intptr_t value);

  int ItemIndex() const;
  void SetItemIndex(int index);
  bool Selected(int index) const;
  void SetSelected(int index, bool value);
  int TopIndex() const;
  void SetTopIndex(int index);
  // The item at a client point, or -1.
  int ItemAtPos(TPoint p) const;
  TRect ItemRect(int index) const;

  TListBoxStyle Style() const { return style_; }
  void SetStyle(TListBoxStyle s);
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int h);
  void SetMultiSelect(bool value);
  void SetSorted(bool value);
  // 0 or 1: one column that scrolls down; more: side by side, as wide as the client width
  // shared among them, scrolling sideways.
  int Columns() const { return columns_; }
  void SetColumns(int n);
  void SetIntegralHeight(bool value);
  void SetBorderStyle(bool single);

  TCanvas& Canvas();

  bool CommandNotify(WORD code) override;
  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;
  bool DrawItem(DRAWITEMSTRUCT& dis) override;
  bool MeasureItem(MEASUREITEMSTRUCT& mis) override;

  TDrawItemEvent OnDrawItem;
  TMeasureItemEvent OnMeasureItem;

  static void DeclareClass(TClassRegistry& registry);

 protected:
  void CreateParams(TCreateParams& params) override;
  void AfterCreateWnd() override;
  void BeforeDestroyWnd() override;
  int SortedPosition(const std::u16string& text) const;

 private:
  // Puts items_ and data_ into the window, which holds none.
  void FillWindow();
  void UpdateColumnWidth();

  std::vector<std::u16string> items_;
  std::vector<intptr_t> data_;
  int itemIndex_ = -1;
  int topIndex_ = 0;
  TListBoxStyle style_ = TListBoxStyle::lbStandard;
  int itemHeight_ = 16;
  bool multiSelect_ = false;
  bool sorted_ = false;
  int columns_ = 0;
  bool integralHeight_ = false;
  bool border_ = true;
  TCanvas canvas_;
};

}  // namespace lx
