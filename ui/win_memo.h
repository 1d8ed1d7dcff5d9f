// A multi-line edit whose text is a list of lines.
#pragma once

#include <string>
#include <vector>

#include "ui/win_edit.h"

namespace lx {

enum class TScrollStyle : uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };

class TMemo : public TCustomEdit {
 public:
  explicit TMemo(TComponent* owner);

  std::vector<std::u16string> Lines() const;
  void SetLines(const std::vector<std::u16string>& lines);
  int LineCount();
  TScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle s);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool value);
  bool WantReturns() const { return wantReturns_; }
  void SetWantReturns(bool value) { wantReturns_ = value; }
  bool WantTabs() const { return wantTabs_; }
  void SetWantTabs(bool value) { wantTabs_ = value; }
  void SetAlignment(TAlignment a);

  bool WantsKey(WORD vk) override;
  void KeyPress(char16_t& key) override;

  static void DeclareClass(TClassRegistry& registry);

 protected:
  void CreateParams(TCreateParams& params) override;

 private:
  TScrollStyle scrollBars_ = TScrollStyle::ssNone;
  bool wordWrap_ = true;
  bool wantReturns_ = true;
  bool wantTabs_ = false;
  TAlignment alignment_ = TAlignment::taLeftJustify;
};

}  // namespace lx
