// The hot keys of the resident process: the process-wide values, the hot-key dialog (THotKeyDi)
// that edits them, their registration with the window that receives them (hot key number 0 and
// the mouse hook), and their saving. The resident process and the main window's HotKey command
// both open the dialog through ShowHotKeyDialog.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "ui/win_form.h"

namespace lx {

class TButton;
class TCheckBox;
class TGroupBox;
class THotKey;
class TRadioButton;

// The keyboard hot key ("HotKey", Ctrl+Alt+W at load) and the mouse hot key ("MHotKey", Ctrl +
// right button at load, 0 for off) of the process.
extern std::atomic<uint16_t> MainHotKey;
extern std::atomic<uint8_t> MouseHotKey;
// The caller data's "Disable COM" switch (no automation of the calling program), saved with
// the hot keys.
extern std::atomic<bool> DisableCOM;

// The number of the keyboard hot key on its window.
inline constexpr int kMainHotKeyId = 0;
// Where the hot keys are saved.
inline constexpr const char16_t* kHotKeySettingsKey = u"\\Software\\Lexorin\\3";

class THotKeyDi : public TForm {
 public:
  explicit THotKeyDi(TComponent* owner) : TForm(owner) {}
  void DeclareHandlers(THandlerTable& table) override;
  static void DeclareClass(TClassRegistry& registry);

  // The group follows the box; then BClick.
  void EnableHookClick(TObject* sender);
  // OK only for a mouse hot key that is off, the middle button, or a button with a modifier.
  void BClick(TObject* sender);

  TCheckBox* EnableHook = nullptr;
  TGroupBox* box = nullptr;
  TRadioButton* LeftB = nullptr;
  TRadioButton* MB = nullptr;
  TRadioButton* RB = nullptr;
  TCheckBox* ShiftB = nullptr;
  TCheckBox* AltB = nullptr;
  TCheckBox* CtrlB = nullptr;
  THotKey* HotKey = nullptr;
  TButton* Button1 = nullptr;
  TButton* Button2 = nullptr;
};

// The open hot-key dialog of this thread, or null.
THotKeyDi* HotKeyDialog();

// Shows the hot-key dialog modally, owned by `owner` (may be null); `hotKeyWindow` holds the
// hot keys (the resident tray window). While a dialog is open, a second call brings it to the
// front and returns. The hot keys are off while the dialog is open and registered again when
// it closes, whatever the answer; OK saves the new values. `tell` as for RegisterMainHotKey.
void ShowHotKeyDialog(TComponent* owner, HWND hotKeyWindow,
                      const std::function<void(const std::u16string&)>& tell = nullptr);

// Installs the mouse hook with MouseHotKey (or removes it for 0) and registers MainHotKey as hot
// key 0 of the window. A taken hot key is replaced by the first free Ctrl+Alt+B .. Z, which is
// saved and told to the user; when none is free the process runs without a keyboard hot key.
// Returns whether a keyboard hot key is registered. `tell` shows the text (a message box when
// none is given).
bool RegisterMainHotKey(HWND hotKeyWindow,
                        const std::function<void(const std::u16string&)>& tell = nullptr);

// Writes the hot keys and the "Disable COM" switch under the settings key, through a store of
// the process's settings data; a save that cannot be written raises.
void SaveHotKeySettings();

}  // namespace lx
