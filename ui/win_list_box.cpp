#include "ui/win_list_box.h"

#include <algorithm>

#include "ui/class_registry.h"
#include "ui/win_graphics.h"
#include "ui/win_text.h"

namespace lx {

TListBox::TListBox(TComponent* owner) : TWinControl(owner) {
  bounds_ = TRect::FromBounds(0, 0, 121, 97);
  SetTabStop(true);
  SetColor(clWindow);
}

void TListBox::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.className = u"LISTBOX";
  p.style = (p.style & ~WS_CLIPCHILDREN) | LBS_NOTIFY | WS_VSCROLL | LBS_HASSTRINGS;
  if (!integralHeight_) p.style |= LBS_NOINTEGRALHEIGHT;
  if (style_ == TListBoxStyle::lbOwnerDrawFixed) p.style |= LBS_OWNERDRAWFIXED;
  if (style_ == TListBoxStyle::lbOwnerDrawVariable) p.style |= LBS_OWNERDRAWVARIABLE;
  if (multiSelect_) p.style |= LBS_EXTENDEDSEL;
  if (columns_ > 0) p.style |= LBS_MULTICOLUMN | WS_HSCROLL;
  if (border_) p.exStyle |= WS_EX_CLIENTEDGE;
}

void TListBox::FillWindow() {
  HWND h = Handle();
  // A list that draws itself and its scroll bar after every item takes seconds for a thousand.
  SendMessageW(h, WM_SETREDRAW, FALSE, 0);
  size_t bytes = 0;
  for (const auto& item : items_) bytes += (item.size() + 1) * sizeof(char16_t);
  SendMessageW(h, LB_INITSTORAGE, WPARAM(items_.size()), LPARAM(bytes));
  for (size_t i = 0; i < items_.size(); ++i) {
    SendMessageW(h, LB_INSERTSTRING, i, LPARAM(WStr(items_[i])));
    if (data_[i]) SendMessageW(h, LB_SETITEMDATA, i, LPARAM(data_[i]));
  }
  SendMessageW(h, WM_SETREDRAW, TRUE, 0);
  RedrawWindow(h, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE);
}

void TListBox::AfterCreateWnd() {
  HWND h = Handle();
  FillWindow();
  if (style_ == TListBoxStyle::lbOwnerDrawFixed) SendMessageW(h, LB_SETITEMHEIGHT, 0, itemHeight_);
  UpdateColumnWidth();
  if (itemIndex_ >= 0) SetItemIndex(itemIndex_);
  if (topIndex_ > 0) SendMessageW(h, LB_SETTOPINDEX, topIndex_, 0);
}

void TListBox::BeforeDestroyWnd() {
  itemIndex_ = ItemIndex();
  topIndex_ = TopIndex();
}

TCanvas& TListBox::Canvas() {
  canvas_.Font().Assign(Font());
  return canvas_;
}

int TListBox::SortedPosition(const std::u16string& text) const {
  return int(std::upper_bound(items_.begin(), items_.end(), text, ListOrderLess) - items_.begin());
}

void TListBox::SetItems(const std::vector<std::u16string>& items,
                        const std::vector<intptr_t>& data) {
  std::vector<intptr_t> values(items.size(), 0);
  std::copy_n(data.begin(), std::min(data.size(), values.size()), values.begin());
  if (sorted_) {
    std::vector<size_t> order(items.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return ListOrderLess(items[a], items[b]); });
    items_.clear();
    data_.clear();
    for (size_t i : order) {
      items_.push_back(items[i]);
      data_.push_back(values[i]);
    }
  } else {
    items_ = items;
    data_ = std::move(values);
  }
  itemIndex_ = -1;
  topIndex_ = 0;
  if (!HandleAllocated()) return;
  Perform(LB_RESETCONTENT, 0, 0);
  FillWindow();
}

int TListBox::AddItem(const std::u16string& text) {
  int index = sorted_ ? SortedPosition(text) : Count();
  InsertItem(index, text);
  return index;
}

void TListBox::InsertItem(int index, const std::u16string& text) {
  index = std::clamp(index, 0, Count());
  items_.insert(items_.begin() + index, text);
  data_.insert(data_.begin() + index, 0);
  if (HandleAllocated()) Perform(LB_INSERTSTRING, WPARAM(index), LPARAM(WStr(text)));
}

void TListBox::DeleteItem(int index) {
  if (index < 0 || index >= Count()) return;
  items_.erase(items_.begin() + index);
  data_.erase(data_.begin() + index);
  if (HandleAllocated()) Perform(LB_DELETESTRING, WPARAM(index), 0);
}

void TListBox::SetItem(int index, const std::u16string& text) {
  if (index < 0 || index >= Count()) return;
  bool selected = ItemIndex() == index;
  intptr_t data = data_[size_t(index)];
  DeleteItem(index);
  InsertItem(index, text);
  SetItemData(index, data);
  if (selected) SetItemIndex(index);
}

void TListBox::Clear() {
  items_.clear();
  data_.clear();
  itemIndex_ = -1;
  if (HandleAllocated()) Perform(LB_RESETCONTENT, 0, 0);
}

int TListBox::IndexOf(const std::u16string& text) const {
  for (int i = 0; i < Count(); ++i) {
    if (lstrcmpiW(WStr(items_[size_t(i)]), WStr(text)) == 0) return i;
  }
  return -1;
}

void TListBox::SetItemData(int index, intptr_t value) {
  if (index < 0 || index >= Count()) return;
  data_[size_t(index)] = value;
  if (HandleAllocated()) Perform(LB_SETITEMDATA, WPARAM(index), LPARAM(value));
}

int TListBox::ItemIndex() const {
  if (!HandleAllocated()) return itemIndex_;
  HWND h = const_cast<TListBox*>(this)->Handle();
  if (multiSelect_) return int(SendMessageW(h, LB_GETCARETINDEX, 0, 0));
  return int(SendMessageW(h, LB_GETCURSEL, 0, 0));
}

void TListBox::SetItemIndex(int index) {
  if (index < -1 || index >= Count()) index = -1;
  itemIndex_ = index;
  if (!HandleAllocated()) return;
  if (multiSelect_) {
    Perform(LB_SETSEL, FALSE, -1);
    if (index >= 0) {
      Perform(LB_SETSEL, TRUE, index);
      Perform(LB_SETCARETINDEX, WPARAM(index), 0);
    }
  } else {
    Perform(LB_SETCURSEL, WPARAM(index), 0);
  }
}

bool TListBox::Selected(int index) const {
  if (!HandleAllocated()) return index == itemIndex_;
  return SendMessageW(const_cast<TListBox*>(this)->Handle(), LB_GETSEL, WPARAM(index), 0) > 0;
}

void TListBox::SetSelected(int index, bool value) {
  if (!multiSelect_) {
    SetItemIndex(value ? index : -1);
    return;
  }
  if (HandleAllocated()) Perform(LB_SETSEL, value, index);
}

int TListBox::TopIndex() const {
  if (!HandleAllocated()) return topIndex_;
  return int(SendMessageW(const_cast<TListBox*>(this)->Handle(), LB_GETTOPINDEX, 0, 0));
}

void TListBox::SetTopIndex(int index) {
  topIndex_ = index;
  if (HandleAllocated()) Perform(LB_SETTOPINDEX, WPARAM(index), 0);
}

int TListBox::ItemAtPos(TPoint p) const {
  if (!HandleAllocated()) return -1;
  LRESULT r = SendMessageW(const_cast<TListBox*>(this)->Handle(), LB_ITEMFROMPOINT, 0,
                           MAKELPARAM(p.x, p.y));
  if (HIWORD(r)) return -1;  // outside every item
  int i = LOWORD(r);
  return i < Count() ? i : -1;
}

TRect TListBox::ItemRect(int index) const {
  RECT r{};
  if (HandleAllocated()) {
    SendMessageW(const_cast<TListBox*>(this)->Handle(), LB_GETITEMRECT, WPARAM(index), LPARAM(&r));
  }
  return FromRECT(r);
}

void TListBox::SetStyle(TListBoxStyle s) {
  if (s == style_) return;
  style_ = s;
  RecreateWnd();
}

void TListBox::SetItemHeight(int h) {
  if (h < 1) h = 1;
  itemHeight_ = h;
  if (HandleAllocated() && style_ == TListBoxStyle::lbOwnerDrawFixed) {
    Perform(LB_SETITEMHEIGHT, 0, h);
    Invalidate();
  }
}

void TListBox::SetMultiSelect(bool value) {
  if (value == multiSelect_) return;
  multiSelect_ = value;
  RecreateWnd();
}

void TListBox::SetSorted(bool value) {
  if (value == sorted_) return;
  sorted_ = value;
  if (value) SetItems(std::vector<std::u16string>(items_), std::vector<intptr_t>(data_));
}

void TListBox::SetColumns(int n) {
  n = n > 1 ? n : 0;
  if (n == columns_) return;
  columns_ = n;
  RecreateWnd();
}

void TListBox::UpdateColumnWidth() {
  if (columns_ <= 0 || !HandleAllocated()) return;
  RECT client;
  GetClientRect(Handle(), &client);
  Perform(LB_SETCOLUMNWIDTH, WPARAM(std::max(1, int(client.right) / columns_)), 0);
}

LRESULT TListBox::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
  const LRESULT r = TWinControl::WndProc(msg, wp, lp);
  // The columns share the width the list has now.
  if (msg == WM_SIZE) UpdateColumnWidth();
  return r;
}

void TListBox::SetIntegralHeight(bool value) {
  if (value == integralHeight_) return;
  integralHeight_ = value;
  RecreateWnd();
}

void TListBox::SetBorderStyle(bool single) {
  if (single == border_) return;
  border_ = single;
  RecreateWnd();
}

bool TListBox::CommandNotify(WORD code) {
  if (code == LBN_SELCHANGE) {
    itemIndex_ = ItemIndex();
    Click();
    return true;
  }
  return false;
}

bool TListBox::MeasureItem(MEASUREITEMSTRUCT& mis) {
  int h = itemHeight_;
  if (OnMeasureItem) OnMeasureItem(this, int(mis.itemID), h);
  mis.itemHeight = UINT(h);
  return true;
}

bool TListBox::DrawItem(DRAWITEMSTRUCT& dis) {
  TOwnerDrawState state = 0;
  if (dis.itemState & ODS_SELECTED) state |= odSelected;
  if (dis.itemState & ODS_FOCUS) state |= odFocused;
  if (dis.itemState & ODS_DISABLED) state |= odDisabled;
  TRect rect = FromRECT(dis.rcItem);
  int index = int(dis.itemID);
  TCanvas& canvas = Canvas();
  TCanvasAttach attach(canvas, dis.hDC);
  // Set up for the item as the list would draw it; the handler may change any of it.
  bool selected = state & odSelected;
  canvas.Brush().color = selected ? clHighlight : Color();
  canvas.Brush().style = TBrushStyle::bsSolid;
  canvas.Font().SetColor(selected ? clHighlightText : Font().Color());
  if (dis.itemAction == ODA_FOCUS) {
    canvas.DrawFocusRect(rect);
    return true;
  }
  if (index >= 0 && index < Count()) {
    if (OnDrawItem && style_ != TListBoxStyle::lbStandard) {
      OnDrawItem(this, index, rect, state);
    } else {
      canvas.FillRect(rect);
      canvas.TextOut(rect.left + 2, rect.top, items_[size_t(index)]);
    }
  } else {
    canvas.FillRect(rect);
  }
  if (state & odFocused) canvas.DrawFocusRect(rect);
  return true;
}

void TListBox::DeclareClass(TClassRegistry& r) {
  r.Register<TListBox>(u"TListBox", u"TWinControl")
      .Property(u"Items.Strings",
                [](TListBox& l, const TFormValue& v, TLoadContext& c) { l.SetItems(c.Strings(v)); })
      .Int(u"ItemIndex", &TListBox::SetItemIndex)
      .Enum<TListBoxStyle>(u"Style", &TListBox::SetStyle,
                           {{u"lbStandard", TListBoxStyle::lbStandard},
                            {u"lbOwnerDrawFixed", TListBoxStyle::lbOwnerDrawFixed},
                            {u"lbOwnerDrawVariable", TListBoxStyle::lbOwnerDrawVariable}})
      .Int(u"ItemHeight", &TListBox::SetItemHeight)
      .Bool(u"MultiSelect", &TListBox::SetMultiSelect)
      .Ignored(u"ExtendedSelect")
      .Bool(u"Sorted", &TListBox::SetSorted)
      .Int(u"Columns", &TListBox::SetColumns)
      .Bool(u"IntegralHeight", &TListBox::SetIntegralHeight)
      .Property(u"BorderStyle",
                [](TListBox& l, const TFormValue& v, TLoadContext& c) {
                  l.SetBorderStyle(c.Enum<bool>(v, {{u"bsNone", false}, {u"bsSingle", true}}));
                })
      .Event(u"OnDrawItem", &TListBox::OnDrawItem)
      .Event(u"OnMeasureItem", &TListBox::OnMeasureItem);
}

}  // namespace lx
