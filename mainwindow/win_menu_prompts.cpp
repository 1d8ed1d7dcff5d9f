#include "mainwindow/win_menu_prompts.h"

// The shell header needs windows.h before it.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <atomic>

#include "common/os_system.h"
#include "common/os_text.h"
#include "ui/win_file_dialogs.h"
#include "window/win_lxform.h"

namespace lx {

namespace {

class TSystemMenuPrompts : public IMenuPrompts {
 public:
  std::unique_ptr<TOpenDialog> MakeOpenDialog() override {
    return std::make_unique<TOpenDialog>(nullptr);
  }
  std::unique_ptr<TSaveDialog> MakeSaveDialog() override {
    return std::make_unique<TSaveDialog>(nullptr);
  }
  void ShellOpen(TForm* owner, const std::u16string& fileName) override {
    ShellExecuteW(owner && owner->HandleAllocated() ? owner->Handle() : nullptr, L"open",
                  ToWide(fileName).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  }
  void ShowError(TForm* owner, const std::u16string& text) override {
    if (auto* window = dynamic_cast<TLXForm*>(owner)) {
      window->ShowMessageBox(text, MB_ICONERROR);
    } else {
      AppMsgBox(text, u"Lexorin", MB_ICONERROR | MB_TASKMODAL);
    }
  }
};

std::atomic<IMenuPrompts*> g_prompts{nullptr};

}  // namespace

IMenuPrompts& MenuPrompts() {
  static TSystemMenuPrompts system;
  IMenuPrompts* prompts = g_prompts.load();
  return prompts ? *prompts : system;
}

void SetMenuPrompts(IMenuPrompts* prompts) { g_prompts.store(prompts); }

}  // namespace lx
