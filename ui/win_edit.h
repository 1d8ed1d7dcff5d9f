// The platform's edit control: one line (TEdit) or, in TMemo, many.
#pragma once

#include "ui/win_wincontrol.h"

namespace lx {

enum class TEditCharCase : uint8_t { ecNormal, ecUpperCase, ecLowerCase };
enum class TEditBorderStyle : uint8_t { bsNone, bsSingle };

class TCustomEdit : public TWinControl {
 public:
  explicit TCustomEdit(TComponent* owner);

  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int n);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool value);
  bool AutoSelect() const { return autoSelect_; }
  void SetAutoSelect(bool value) { autoSelect_ = value; }
  TEditBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TEditBorderStyle s);
  void SetPasswordChar(char16_t c);
  void SetCharCase(TEditCharCase c);
  void SetHideSelection(bool value);

  // Selection in characters from the start of the text.
  int SelStart();
  int SelLength();
  void SetSelStart(int start);
  void SetSelLength(int length);
  void SelectAll();
  std::u16string SelText();
  // Replaces the selection.
  void SetSelText(const std::u16string& text);

  bool CommandNotify(WORD code) override;
  void DoEnter() override;
  virtual void Change();

  TNotifyEvent OnChange;

  static void DeclareClass(TClassRegistry& registry);

 protected:
  void CreateParams(TCreateParams& params) override;
  void AfterCreateWnd() override;

  int maxLength_ = 0;
  bool readOnly_ = false;
  bool autoSelect_ = true;
  bool hideSelection_ = true;
  char16_t passwordChar_ = 0;
  TEditCharCase charCase_ = TEditCharCase::ecNormal;
  TEditBorderStyle borderStyle_ = TEditBorderStyle::bsSingle;
  int selStart_ = 0, selLength_ = 0;
};

class TEdit : public TCustomEdit {
 public:
  explicit TEdit(TComponent* owner);
  static void DeclareClass(TClassRegistry& registry);
};

}  // namespace lx
