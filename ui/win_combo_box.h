// The platform's combo box. The edit part of a drop-down box is subclassed: its keys reach this
// control's key events, and descendants can take its messages first by overriding EditWndProc.
#pragma once

#include <string>
#include <vector>

#include "ui/win_wincontrol.h"

namespace lx {

enum class TComboBoxStyle : uint8_t {
  csDropDown,
  csSimple,
  csDropDownList,
  csOwnerDrawFixed,
  csOwnerDrawVariable,
};

class TComboBox : public TWinControl {
 public:
  explicit TComboBox(TComponent* owner);

  std::vector<std::u16string> Items() const { return items_; }
  void SetItems(const std::vector<std::u16string>& items);
  int Count() const { return int(items_.size()); }
  const std::u16string& Item(int index) const { return items_.at(size_t(index)); }
  int AddItem(const std::u16string& text);
  void InsertItem(int index, const std::u16string& text);
  void DeleteItem(int index);
  void Clear();
  int IndexOf(const std::u16string& text) const;

  int ItemIndex() const;
  void SetItemIndex(int index);
  TComboBoxStyle Style() const { return style_; }
  void SetStyle(TComboBoxStyle s);
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int n);
  int DropDownCount() const { return dropDownCount_; }
  void SetDropDownCount(int n);
  void SetSorted(bool value);
  bool DroppedDown() const;
  void SetDroppedDown(bool value);

  // The edit part (null for a drop-down list, or before the window exists).
  HWND EditHandle() const { return edit_; }
  HWND ListHandle() const { return list_; }
  int SelStart();
  int SelLength();
  void SetSelStart(int start);
  void SetSelLength(int length);
  void SelectAll();

  bool CommandNotify(WORD code) override;
  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;
  bool WantsKey(WORD vk) override;

  virtual void Change();
  virtual void Select();
  virtual void DropDown();
  virtual void CloseUp();

  TNotifyEvent OnChange;
  TNotifyEvent OnSelect;
  TNotifyEvent OnDropDown;
  TNotifyEvent OnCloseUp;

  static void DeclareClass(TClassRegistry& registry);

 protected:
  void CreateParams(TCreateParams& params) override;
  void AfterCreateWnd() override;
  void BeforeDestroyWnd() override;
  int WindowHeight(int height) const override;
  LRESULT InnerWndProc(HWND inner, UINT msg, WPARAM wp, LPARAM lp) override;
  // The edit part's messages; the default gives keys to the key events, then to the edit.
  virtual LRESULT EditWndProc(UINT msg, WPARAM wp, LPARAM lp);
  LRESULT DefaultEditProc(UINT msg, WPARAM wp, LPARAM lp);

 private:
  std::vector<std::u16string> items_;
  int itemIndex_ = -1;
  TComboBoxStyle style_ = TComboBoxStyle::csDropDown;
  int maxLength_ = 0;
  int dropDownCount_ = 8;
  bool sorted_ = false;
  HWND edit_ = nullptr;
  HWND list_ = nullptr;
  int selStart_ = 0, selLength_ = 0;
};

}  // namespace lx
