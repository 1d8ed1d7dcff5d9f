// A form class's table of event handlers and component fields, by name. The form loader binds
// `OnClick = SearchButtonClick` to the handler of that name when its type fits the event, and
// points each field at the component of its name once the form is loaded.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "ui/component.h"

namespace lx {

class THandlerTable {
 public:
  // A later entry of the same name replaces the earlier one, so a descendant form class can
  // override a handler its ancestor declared.
  template <class Sig>
  void Add(const std::u16string& name, std::function<Sig> handler) {
    handlers_[name] = std::any(std::move(handler));
  }
  template <class C, class... A>
  void Add(const std::u16string& name, C* self, void (C::*method)(A...)) {
    Add<void(A...)>(name, std::function<void(A...)>([self, method](A... args) {
                      (self->*method)(std::forward<A>(args)...);
                    }));
  }
  // The field gets the form's component of this name, which must be a C.
  template <class C>
  void Field(const std::u16string& name, C*& slot) {
    fields_[name] = [&slot](TComponent* c) {
      slot = dynamic_cast<C*>(c);
      return slot != nullptr;
    };
  }

  const std::any* Find(std::u16string_view name) const {
    auto it = handlers_.find(name);
    return it == handlers_.end() ? nullptr : &it->second;
  }
  size_t HandlerCount() const { return handlers_.size(); }

  // Sets every field; throws EFormError naming the first field without a fitting component.
  void BindFields(TComponent& root, const std::u16string& formName) const;

 private:
  std::map<std::u16string, std::any, TIdentLess> handlers_;
  std::map<std::u16string, std::function<bool(TComponent*)>, TIdentLess> fields_;
};

}  // namespace lx
