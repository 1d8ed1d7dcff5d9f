#include "mainwindow/win_hot_key_di.h"

#include "common/os_mouse_hook.h"
#include "common/os_system.h"
#include "mainwindow/hot_key_rules.h"
#include "mainwindow/setting_data.h"
#include "mainwindow/win_lxdllform.h"
#include "ui/class_registry.h"
#include "ui/win_button.h"
#include "ui/win_check_box.h"
#include "ui/win_dialog_utils.h"
#include "ui/win_group_box.h"
#include "ui/win_hot_key.h"
#include "ui/win_radio_button.h"

namespace lx {

static_assert(kHotKeyModAlt == MOD_ALT && kHotKeyModControl == MOD_CONTROL &&
              kHotKeyModShift == MOD_SHIFT);

std::atomic<uint16_t> MainHotKey{kDefaultMainHotKey};
std::atomic<uint8_t> MouseHotKey{kDefaultMouseHotKey};
std::atomic<bool> DisableCOM{false};

namespace {

// A dialog belongs to the thread that made it; so does the answer to "is one open".
thread_local THotKeyDi* t_hotKeyDialog = nullptr;

void TellInBox(const std::u16string& text) {
  MsgBox(nullptr, text, u"Lexorin", MB_ICONINFORMATION | MB_TASKMODAL | MB_TOPMOST);
}

TMouseHotKeyChoice ChoiceOf(const THotKeyDi& d) {
  TMouseHotKeyChoice c;
  c.Enabled = d.EnableHook->Checked();
  c.Left = d.LeftB->Checked();
  c.Middle = d.MB->Checked();
  c.Right = d.RB->Checked();
  c.Shift = d.ShiftB->Checked();
  c.Alt = d.AltB->Checked();
  c.Ctrl = d.CtrlB->Checked();
  return c;
}

void Fill(THotKeyDi& d) {
  d.HotKey->SetHotKey(MainHotKey);
  const TMouseHotKeyChoice c = MouseHotKeyChoice(MouseHotKey);
  d.EnableHook->SetChecked(c.Enabled);
  d.EnableHookClick(nullptr);
  d.LeftB->SetChecked(c.Left);
  d.MB->SetChecked(c.Middle);
  d.RB->SetChecked(c.Right);
  d.ShiftB->SetChecked(c.Shift);
  d.AltB->SetChecked(c.Alt);
  d.CtrlB->SetChecked(c.Ctrl);
  d.BClick(nullptr);
}

}  // namespace

void THotKeyDi::DeclareClass(TClassRegistry& registry) {
  if (!registry.Find(u"THotKeyDi")) registry.Register<THotKeyDi>(u"THotKeyDi", u"TForm");
}

void THotKeyDi::DeclareHandlers(THandlerTable& t) {
  t.Add(u"EnableHookClick", this, &THotKeyDi::EnableHookClick);
  t.Add(u"BClick", this, &THotKeyDi::BClick);
  t.Field(u"EnableHook", EnableHook);
  t.Field(u"box", box);
  t.Field(u"LeftB", LeftB);
  t.Field(u"MB", MB);
  t.Field(u"RB", RB);
  t.Field(u"ShiftB", ShiftB);
  t.Field(u"AltB", AltB);
  t.Field(u"CtrlB", CtrlB);
  t.Field(u"HotKey", HotKey);
  t.Field(u"Button1", Button1);
  t.Field(u"Button2", Button2);
}

void THotKeyDi::EnableHookClick(TObject*) {
  EnableChildControls(box, EnableHook->Checked());
  BClick(nullptr);
}

void THotKeyDi::BClick(TObject*) { Button1->SetEnabled(MouseHotKeyAcceptable(ChoiceOf(*this))); }

THotKeyDi* HotKeyDialog() { return t_hotKeyDialog; }

void ShowHotKeyDialog(TComponent* owner, HWND hotKeyWindow,
                      const std::function<void(const std::u16string&)>& tell) {
  if (THotKeyDi* open = t_hotKeyDialog) {
    open->Show();
    open->BringToFront();
    return;
  }
  auto* window = dynamic_cast<TLXDLLForm*>(owner);
  {
    struct TEnd {
      THotKeyDi* dialog;
      TLXDLLForm* window;
      ~TEnd() {
        t_hotKeyDialog = nullptr;
        TComponent::Free(dialog);
        if (window) window->EndChildDialog();
      }
    } end{CreateForm<THotKeyDi>(owner), window};
    THotKeyDi& dialog = *end.dialog;
    t_hotKeyDialog = &dialog;
    // The keys being chosen must reach the dialog, not look something up.
    UnregisterHotKey(hotKeyWindow, kMainHotKeyId);
    Fill(dialog);
    if (window) window->AdoptChildDialog(&dialog);
    try {
      if (dialog.ShowModal() == mrOk) {
        MainHotKey = dialog.HotKey->HotKey();
        MouseHotKey = MouseHotKeyFromChoice(ChoiceOf(dialog));
        SaveHotKeySettings();
      }
    } catch (...) {
      // The hot keys come back however the dialog ended.
      try {
        RegisterMainHotKey(hotKeyWindow, tell);
      } catch (...) {
      }
      throw;
    }
  }
  RegisterMainHotKey(hotKeyWindow, tell);
}

bool RegisterMainHotKey(HWND hotKeyWindow, const std::function<void(const std::u16string&)>& tell) {
  const uint8_t mouse = MouseHotKey;
  SetMouseHook(mouse, mouse ? hotKeyWindow : nullptr);
  // Our own earlier registration would count as taken and push the user's key to a fallback.
  UnregisterHotKey(hotKeyWindow, kMainHotKeyId);
  const THotKeyRegistration result =
      RegisterHotKeyWithFallback(MainHotKey, [hotKeyWindow](const THotKeyCombination& k) {
        return RegisterHotKey(hotKeyWindow, kMainHotKeyId, k.Modifiers, k.Key) != 0;
      });
  if (result.FallbackLetter) {
    MainHotKey = result.HotKey;
    SaveHotKeySettings();
    const std::u16string text = HotKeyFallbackMessage(result.FallbackLetter);
    if (tell) {
      tell(text);
    } else {
      TellInBox(text);
    }
  }
  return result.Registered;
}

void SaveHotKeySettings() {
  if (NoSaveSettings) return;
  InitSettingData();
  std::unique_ptr<TSettingFile> store = SettingData()->CreateSettingFile();
  store->OpenKey(kHotKeySettingsKey, true);
  WriteHotKeySettings(*store, {MainHotKey, MouseHotKey, DisableCOM});
  store->Close();
}

}  // namespace lx
