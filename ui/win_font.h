// A font description with its platform handle made on demand. A control's font tells the control
// when it changes.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "ui/types.h"

namespace lx {

class TFont {
 public:
  TFont() = default;
  ~TFont();
  TFont(const TFont&) = delete;
  TFont& operator=(const TFont&) = delete;

  // Takes every attribute of `other`; OnChange fires once when anything differed.
  void Assign(const TFont& other);
  bool SameAs(const TFont& other) const;

  const std::u16string& Name() const { return name_; }
  void SetName(const std::u16string& name);
  // Negative: the character height in pixels; positive: the cell height.
  int Height() const { return height_; }
  void SetHeight(int height);
  // Points, at the screen's resolution.
  int Size() const;
  void SetSize(int points);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles style);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  int Charset() const { return charset_; }
  void SetCharset(int charset);

  HFONT Handle() const;
  // Builds the description from a platform font description, as the font dialog returns it.
  void SetFromLogFont(const LOGFONTW& lf);
  LOGFONTW ToLogFont() const;

  std::function<void()> OnChange;

  static int PixelsPerInch();

 private:
  void Changed(bool handleChanges);
  void ReleaseHandle();

  // The dialog font of the platform's shell, 8 points at 96 pixels per inch.
  std::u16string name_ = u"MS Shell Dlg 2";
  int height_ = -11;
  TFontStyles style_ = 0;
  TColor color_ = clWindowText;
  int charset_ = DEFAULT_CHARSET;
  // Shared with the fonts of the same description on this thread (see TThreadState).
  mutable HFONT handle_ = nullptr;
  mutable uint64_t handleState_ = 0;
};

}  // namespace lx
