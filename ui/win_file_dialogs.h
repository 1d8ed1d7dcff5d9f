// The platform's open and save dialogs.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "ui/component.h"

namespace lx {

class TClassRegistry;

enum TOpenOption : uint32_t {
  ofReadOnly = 1 << 0,
  ofOverwritePrompt = 1 << 1,
  ofHideReadOnly = 1 << 2,
  ofNoChangeDir = 1 << 3,
  ofAllowMultiSelect = 1 << 4,
  ofPathMustExist = 1 << 5,
  ofFileMustExist = 1 << 6,
  ofCreatePrompt = 1 << 7,
  ofNoReadOnlyReturn = 1 << 8,
  ofNoDereferenceLinks = 1 << 9,
  ofEnableSizing = 1 << 10,
};
using TOpenOptions = uint32_t;

class TOpenDialog : public TComponent {
 public:
  explicit TOpenDialog(TComponent* owner) : TComponent(owner) {}

  // Without ".": "txt".
  std::u16string DefaultExt;
  std::u16string FileName;
  // "Text file|*.txt|All files|*.*"
  std::u16string Filter;
  int FilterIndex = 1;
  std::u16string InitialDir;
  std::u16string Title;
  TOpenOptions Options = ofHideReadOnly | ofEnableSizing;
  // Every file chosen (several with ofAllowMultiSelect).
  std::vector<std::u16string> Files;

  // Shows the dialog owned by `owner` (the active window when null); true when confirmed.
  virtual bool Execute(HWND owner = nullptr);

  static void DeclareClass(TClassRegistry& registry);

 protected:
  bool Run(HWND owner, bool save);
};

class TSaveDialog : public TOpenDialog {
 public:
  explicit TSaveDialog(TComponent* owner) : TOpenDialog(owner) {}
  bool Execute(HWND owner = nullptr) override { return Run(owner, true); }
  static void DeclareClass(TClassRegistry& registry);
};

}  // namespace lx
