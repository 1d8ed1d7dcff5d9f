// Builds a form's components from its form text: creates each component by class name, sets
// its properties by name, binds its events to the form class's handlers, resolves references
// between components and points the form class's fields at them. A form whose text starts with
// `inherited` first loads the form of its nearest ancestor class that has one.
#pragma once

#include <string>
#include <string_view>

#include "ui/class_registry.h"
#include "ui/handler_table.h"

namespace lx {

// Where form texts come from: resources of a module, or a table in tests.
class IFormSource {
 public:
  virtual ~IFormSource() = default;
  // The UTF-8 text of the form of `className`; false when that class has none.
  virtual bool FormText(std::u16string_view className, std::string& text) = 0;
};

// Loads into `root`, an object of the registered class `className`. Throws EFormError; the
// components made before the error stay owned by `root`.
void LoadForm(TComponent& root, std::u16string_view className, const TClassRegistry& registry,
              IFormSource& source, const THandlerTable& handlers);

}  // namespace lx
