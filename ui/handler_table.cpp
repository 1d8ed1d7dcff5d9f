/*
 * Walks the field table and lets each entry's closure cast and store its component; fields bound
 * before a throw stay set.
 */
#include "ui/handler_table.h"

#include "ui/form_text.h"

namespace lx {

void THandlerTable::BindFields(TComponent& root, const std::u16string& formName) const {
  for (const auto& [name, bind] : fields_) {
    TComponent* c = root.FindComponent(name);
    if (!c) throw EFormError(formName, 0, name, "the form has no component for the field");
    if (!bind(c))
      throw EFormError(formName, 0, name, "the component has the wrong class for its field");
  }
}

}  // namespace lx
