/*
 * Wraps the system's COMBOBOX class and keeps its own copy of the items, so that the list can be
 * filled before the window exists and filled again after it is recreated. Changes go to items_
 * first and then to the window, which must hold the same strings in the same order. While there is
 * a window, it is the authority on the chosen index and the edit selection; the fields serve when
 * there is none. Notifications from the window become the events, and the edit part is subclassed
 * so that its keys and context menu pass through this control.
 */
#include "ui/win_combo_box.h"

#include <algorithm>

#include "ui/class_registry.h"
#include "ui/win_text.h"

namespace lx {

TComboBox::TComboBox(TComponent* owner) : TWinControl(owner) {
  bounds_ = TRect::FromBounds(0, 0, 145, 21);
  SetTabStop(true);
  SetColor(clWindow);
}

void TComboBox::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.className = u"COMBOBOX";
  // CBS_HASSTRINGS makes the list keep the texts in the owner-drawn styles too, where it would
  // otherwise store only item data.
  p.style = (p.style & ~WS_CLIPCHILDREN) | WS_VSCROLL | CBS_AUTOHSCROLL | CBS_HASSTRINGS;
  switch (style_) {
    case TComboBoxStyle::csDropDown:
      p.style |= CBS_DROPDOWN;
      break;
    case TComboBoxStyle::csSimple:
      // The list fills the box to its bottom; whole rows only would leave a strip that nothing
      // paints.
      p.style |= CBS_SIMPLE | CBS_NOINTEGRALHEIGHT;
      break;
    case TComboBoxStyle::csDropDownList:
      p.style |= CBS_DROPDOWNLIST;
      break;
    case TComboBoxStyle::csOwnerDrawFixed:
      p.style |= CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED;
      break;
    case TComboBoxStyle::csOwnerDrawVariable:
      p.style |= CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE;
      break;
  }
}

int TComboBox::WindowHeight(int height) const {
  if (style_ == TComboBoxStyle::csSimple) return height;
  // A drop-down box's window includes its list.
  return height + dropDownCount_ * (-Font().Height() + 5) + 2;
}

void TComboBox::AfterCreateWnd() {
  HWND h = Handle();
  COMBOBOXINFO info{};
  info.cbSize = sizeof(info);
  if (GetComboBoxInfo(h, &info)) {
    list_ = info.hwndList;
    // The styles based on CBS_DROPDOWNLIST have no edit part, so edit_ stays null for them; the
    // other methods test it to know whether text can be typed.
    edit_ = (style_ == TComboBoxStyle::csDropDown || style_ == TComboBoxStyle::csSimple)
                ? info.hwndItem
                : nullptr;
    if (edit_) SubclassInner(edit_);
  }
  // The order matters: an index can be selected only once its item is in the list, and the edit
  // selection comes last because setting the text would reset it.
  for (const auto& s : items_) SendMessageW(h, CB_ADDSTRING, 0, LPARAM(WStr(s)));
  if (maxLength_) SendMessageW(h, CB_LIMITTEXT, WPARAM(maxLength_), 0);
  if (itemIndex_ >= 0) {
    SendMessageW(h, CB_SETCURSEL, WPARAM(itemIndex_), 0);
  } else if (edit_) {
    // With no item chosen the text is free text, and it is put back from the control's stored
    // copy.
    SetWindowTextW(h, WStr(TControl::Text()));
  }
  if (edit_ && (selStart_ || selLength_)) {
    SendMessageW(h, CB_SETEDITSEL, 0, MAKELPARAM(selStart_, selStart_ + selLength_));
  }
}

void TComboBox::BeforeDestroyWnd() {
  // The user may have chosen another item since the field was last set, so the index is read while
  // the window can still answer; AfterCreateWnd selects it again.
  itemIndex_ = ItemIndex();
  // Both handles belong to the window that is going away and must not be compared with or written
  // to afterwards.
  edit_ = list_ = nullptr;
}

void TComboBox::SetItems(const std::vector<std::u16string>& items) {
  Clear();
  for (const auto& s : items) AddItem(s);
}

int TComboBox::AddItem(const std::u16string& text) {
  int index = Count();
  if (sorted_) {
    // The search relies on items_ being in ListOrderLess order already. Equal items keep the order
    // in which they were added: "b" added to a, b, b, c gets index 3.
    index =
        int(std::upper_bound(items_.begin(), items_.end(), text, ListOrderLess) - items_.begin());
  }
  InsertItem(index, text);
  return index;
}

void TComboBox::InsertItem(int index, const std::u16string& text) {
  // An index out of range is moved to the nearest end, so a large one appends. The position is
  // taken as given even in a sorted list.
  index = std::clamp(index, 0, Count());
  items_.insert(items_.begin() + index, text);
  // CB_INSERTSTRING puts the string exactly where it is told, which keeps the window's indexes
  // equal to those of items_.
  if (HandleAllocated()) Perform(CB_INSERTSTRING, WPARAM(index), LPARAM(WStr(text)));
}

void TComboBox::DeleteItem(int index) {
  if (index < 0 || index >= Count()) return;
  items_.erase(items_.begin() + index);
  if (HandleAllocated()) Perform(CB_DELETESTRING, WPARAM(index), 0);
}

void TComboBox::Clear() {
  items_.clear();
  itemIndex_ = -1;
  if (HandleAllocated()) {
    // Read before the reset, because CB_RESETCONTENT empties the edit part as well.
    std::u16string text = Text();
    Perform(CB_RESETCONTENT, 0, 0);
    // Emptying the list leaves what the user typed.
    if (edit_) SetWindowTextW(Handle(), WStr(text));
  }
}

int TComboBox::IndexOf(const std::u16string& text) const {
  for (int i = 0; i < Count(); ++i) {
    // The comparison is exact, case included, and the first of several equal items wins.
    if (items_[size_t(i)] == text) return i;
  }
  return -1;
}

int TComboBox::ItemIndex() const {
  if (!HandleAllocated()) return itemIndex_;
  // CB_GETCURSEL answers -1 when nothing is chosen, the same value that the field uses.
  return int(SendMessageW(const_cast<TComboBox*>(this)->Handle(), CB_GETCURSEL, 0, 0));
}

void TComboBox::SetItemIndex(int index) {
  // An index that does not exist means no choice. Set the items first: SetItems resets the index
  // to -1, and an index given to an empty list ends up as -1 too.
  if (index < -1 || index >= Count()) index = -1;
  itemIndex_ = index;
  // CB_SETCURSEL sends no CBN_SELCHANGE, so a choice made by the program runs neither Click nor
  // Select.
  if (HandleAllocated()) Perform(CB_SETCURSEL, WPARAM(index), 0);
}

void TComboBox::SetStyle(TComboBoxStyle s) {
  if (s == style_) return;
  style_ = s;
  RecreateWnd();
}

void TComboBox::SetMaxLength(int n) {
  // Zero stands for no limit of our own, and negative values are treated as zero.
  maxLength_ = n < 0 ? 0 : n;
  if (HandleAllocated()) Perform(CB_LIMITTEXT, WPARAM(maxLength_), 0);
}

void TComboBox::SetDropDownCount(int n) {
  dropDownCount_ = std::max(1, n);
  // The count matters only through WindowHeight, so the same bounds are set again to have the
  // height worked out anew.
  if (HandleAllocated()) SetBounds(Left(), Top(), Width(), Height());
}

void TComboBox::SetSorted(bool value) {
  if (value == sorted_) return;
  sorted_ = value;
  if (value) {
    // A copy is needed, because SetItems clears items_ before it adds anything.
    auto items = items_;
    // With the flag off, AddItem appends each item of the already sorted copy instead of searching
    // for its place. Refilling drops the current choice; switching sorting off later leaves the
    // order as it is.
    sorted_ = false;
    std::stable_sort(items.begin(), items.end(), ListOrderLess);
    SetItems(items);
    sorted_ = true;
  }
}

bool TComboBox::DroppedDown() const {
  return HandleAllocated() &&
         SendMessageW(const_cast<TComboBox*>(this)->Handle(), CB_GETDROPPEDSTATE, 0, 0) != 0;
}

void TComboBox::SetDroppedDown(bool value) {
  if (HandleAllocated()) Perform(CB_SHOWDROPDOWN, value, 0);
}

int TComboBox::SelStart() {
  if (!HandleAllocated()) return selStart_;
  DWORD s = 0, e = 0;
  Perform(CB_GETEDITSEL, WPARAM(&s), LPARAM(&e));
  return int(s);
}

int TComboBox::SelLength() {
  if (!HandleAllocated()) return selLength_;
  DWORD s = 0, e = 0;
  Perform(CB_GETEDITSEL, WPARAM(&s), LPARAM(&e));
  return int(e - s);
}

void TComboBox::SetSelStart(int start) {
  selStart_ = start;
  // A new start drops the selection's length, so callers set the start first and the length after
  // it.
  selLength_ = 0;
  if (HandleAllocated()) Perform(CB_SETEDITSEL, 0, MAKELPARAM(start, start));
}

void TComboBox::SetSelLength(int length) {
  int start = SelStart();
  selStart_ = start;
  selLength_ = length;
  // The message takes start and end, not a length: start 2 and length 3 select from 2 to 5. Each
  // is packed into 16 bits.
  if (HandleAllocated()) Perform(CB_SETEDITSEL, 0, MAKELPARAM(start, start + length));
}

void TComboBox::SelectAll() {
  selStart_ = 0;
  selLength_ = int(Text().size());
  // An end of -1 selects up to the end of the text, whatever its length.
  if (HandleAllocated()) Perform(CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
}

void TComboBox::Change() {
  if (OnChange) OnChange(this);
}

void TComboBox::Select() {
  if (OnSelect) {
    OnSelect(this);
  } else {
    // A choice from the list reaches OnChange only when OnSelect has no handler; typing always
    // goes to Change.
    Change();
  }
}

void TComboBox::DropDown() {
  if (OnDropDown) OnDropDown(this);
}

void TComboBox::CloseUp() {
  if (OnCloseUp) OnCloseUp(this);
}

bool TComboBox::CommandNotify(WORD code) {
  switch (code) {
    case CBN_EDITCHANGE:
      Change();
      return true;
    case CBN_SELCHANGE: {
      int i = ItemIndex();
      // The index and the edit text are brought up to date before Click and Select, so both
      // handlers see the new choice.
      itemIndex_ = i;
      // The edit part shows the chosen item only after this notification; callers want it now.
      if (edit_ && i >= 0 && i < Count()) SetWindowTextW(edit_, WStr(items_[size_t(i)]));
      Click();
      Select();
      return true;
    }
    case CBN_DROPDOWN:
      DropDown();
      return true;
    case CBN_CLOSEUP:
      CloseUp();
      return true;
    case CBN_DBLCLK:
      DblClick();
      return true;
    // These two stand in for the focus messages, which WndProc passes straight to the default
    // handler.
    case CBN_SETFOCUS:
      DoEnter();
      return true;
    case CBN_KILLFOCUS:
      DoExit();
      return true;
    default:
      return false;
  }
}

LRESULT TComboBox::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
  // Focus comes and goes through the notifications: the edit part holds it, not this window.
  if (msg == WM_SETFOCUS || msg == WM_KILLFOCUS) return DefaultHandler(msg, wp, lp);
  // The edit part's colours are asked of the combo box itself.
  if ((msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX) &&
      (reinterpret_cast<HWND>(lp) == edit_ || reinterpret_cast<HWND>(lp) == list_)) {
    // Without a brush of its own the message goes on to the inherited handling below.
    if (HBRUSH b = CtlColor(reinterpret_cast<HDC>(wp))) return reinterpret_cast<LRESULT>(b);
  }
  // A right click on the box's parts asks for the box's own menu.
  if (msg == WM_CONTEXTMENU && wp && (reinterpret_cast<HWND>(wp) == edit_ ||
                                      reinterpret_cast<HWND>(wp) == list_)) {
    // The inherited code then sees the box as the window that was clicked, not one of its parts.
    wp = reinterpret_cast<WPARAM>(Handle());
  }
  return TWinControl::WndProc(msg, wp, lp);
}

bool TComboBox::WantsKey(WORD vk) {
  // An open list takes Enter and Escape for itself.
  if ((vk == VK_RETURN || vk == VK_ESCAPE) && DroppedDown()) return true;
  return TWinControl::WantsKey(vk);
}

LRESULT TComboBox::InnerWndProc(HWND inner, UINT msg, WPARAM wp, LPARAM lp) {
  // Only the edit part is handled here; any other inner window gets the inherited treatment.
  if (inner == edit_) return EditWndProc(msg, wp, lp);
  return TWinControl::InnerWndProc(inner, msg, wp, lp);
}

LRESULT TComboBox::EditWndProc(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_CHAR:
      // Key preview and the key events, as for a window of the combo box's own.
      if (HandleKeyMessage(msg, wp, lp)) return 0;
      return DefaultEditProc(msg, wp, lp);
    case WM_CONTEXTMENU:
      // The box's menu in place of the edit part's own, when the box has one.
      if (PopupMenu()) return WndProc(msg, reinterpret_cast<WPARAM>(edit_), lp);
      return DefaultEditProc(msg, wp, lp);
    default:
      return DefaultEditProc(msg, wp, lp);
  }
}

LRESULT TComboBox::DefaultEditProc(UINT msg, WPARAM wp, LPARAM lp) {
  // Goes to the edit part's own procedure, past our handling, so a message passed on from
  // EditWndProc does not come back to it.
  return DefaultInner(edit_, msg, wp, lp);
}

void TComboBox::DeclareClass(TClassRegistry& r) {
  r.Register<TComboBox>(u"TComboBox", u"TWinControl")
      .Strings(u"Items.Strings", &TComboBox::SetItems)
      .Int(u"ItemIndex", &TComboBox::SetItemIndex)
      .Enum<TComboBoxStyle>(u"Style", &TComboBox::SetStyle,
                            {{u"csDropDown", TComboBoxStyle::csDropDown},
                             {u"csSimple", TComboBoxStyle::csSimple},
                             {u"csDropDownList", TComboBoxStyle::csDropDownList},
                             {u"csOwnerDrawFixed", TComboBoxStyle::csOwnerDrawFixed},
                             {u"csOwnerDrawVariable", TComboBoxStyle::csOwnerDrawVariable}})
      .Int(u"MaxLength", &TComboBox::SetMaxLength)
      .Int(u"DropDownCount", &TComboBox::SetDropDownCount)
      .Bool(u"Sorted", &TComboBox::SetSorted)
      .Ignored(u"AutoComplete")
      .Ignored(u"AutoDropDown")
      .Ignored(u"ItemHeight")
      .Event(u"OnChange", &TComboBox::OnChange)
      .Event(u"OnSelect", &TComboBox::OnSelect)
      .Event(u"OnDropDown", &TComboBox::OnDropDown)
      .Event(u"OnCloseUp", &TComboBox::OnCloseUp);
}

}  // namespace lx
