// Form texts kept as RCDATA resources of a module, named after their form class.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "ui/form_loader.h"

namespace lx {

class TResourceFormSource : public IFormSource {
 public:
  explicit TResourceFormSource(HMODULE module) : module_(module) {}
  bool FormText(std::u16string_view className, std::string& text) override;

 private:
  HMODULE module_;
};

// The names of the module's RCDATA resources that hold form texts.
std::vector<std::u16string> FormResourceNames(HMODULE module);

}  // namespace lx
