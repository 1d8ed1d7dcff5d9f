// What the menu commands ask of the user and of the shell: file dialogs, opening a file in its
// program, error messages. The system's show the platform's dialogs and boxes; tests answer
// without a screen.
#pragma once

#include <memory>
#include <string>

namespace lx {

class TForm;
class TOpenDialog;
class TSaveDialog;

class IMenuPrompts {
 public:
  virtual ~IMenuPrompts() = default;
  // Dialogs whose Execute asks the user; the caller sets their options.
  virtual std::unique_ptr<TOpenDialog> MakeOpenDialog() = 0;
  virtual std::unique_ptr<TSaveDialog> MakeSaveDialog() = 0;
  // Opens a file with the shell's "open" verb, shown normally.
  virtual void ShellOpen(TForm* owner, const std::u16string& fileName) = 0;
  virtual void ShowError(TForm* owner, const std::u16string& text) = 0;
};

IMenuPrompts& MenuPrompts();
// Null brings the system's prompts back.
void SetMenuPrompts(IMenuPrompts* prompts);

}  // namespace lx
