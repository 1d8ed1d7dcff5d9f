// What a property setter sees while a form loads: conversions of form values that fail with the
// form's name and line, the form class's handlers, and references to other components resolved
// once every component of the form exists.
#pragma once

#include <any>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/component.h"
#include "ui/form_text.h"
#include "ui/handler_table.h"
#include "ui/types.h"

namespace lx {

template <class E>
using TEnumNames = std::initializer_list<std::pair<std::u16string_view, E>>;

class TLoadContext {
 public:
  TLoadContext(std::u16string formName, TComponent& root, const THandlerTable& handlers)
      : formName_(std::move(formName)), root_(root), handlers_(handlers) {}

  const std::u16string& FormName() const { return formName_; }
  // An inherited form's errors name the ancestor whose text is being read.
  void SetFormName(const std::u16string& name) { formName_ = name; }
  TComponent& Root() const { return root_; }
  // The property being set, for messages.
  void SetCurrentProperty(const std::u16string& name) { property_ = name; }
  const std::u16string& CurrentProperty() const { return property_; }

  [[noreturn]] void Fail(int line, const std::string& problem, const std::u16string& name) const;
  // Fails on the value's line naming the current property.
  [[noreturn]] void FailValue(const TFormValue& v, const std::string& problem) const;

  int Int(const TFormValue& v) const;
  double Float(const TFormValue& v) const;
  bool Bool(const TFormValue& v) const;
  std::u16string String(const TFormValue& v) const;
  std::u16string Ident(const TFormValue& v) const;
  // A list of strings in ( ), as string lists are written.
  std::vector<std::u16string> Strings(const TFormValue& v) const;
  // A colour name (clBtnFace), or a number.
  TColor Color(const TFormValue& v) const;
  // A number, or a text such as 'Ctrl+Shift+F3'.
  TShortCut ShortCut(const TFormValue& v) const;
  // A cursor name (crHandPoint) or number.
  TCursor Cursor(const TFormValue& v) const;

  template <class E>
  E Enum(const TFormValue& v, TEnumNames<E> names) const {
    std::u16string id = Ident(v);
    for (const auto& [name, value] : names) {
      if (SameIdent(name, id)) return value;
    }
    Fail(v.line, "unknown value of " + PropertyText(), id);
  }
  // A set [a, b] of named bits.
  template <class B>
  B Set(const TFormValue& v, TEnumNames<B> names) const {
    if (v.kind != TFormValue::Kind::Set) FailValue(v, "expected a set in [ ]");
    B bits{};
    for (const std::u16string& id : v.set) {
      bool found = false;
      for (const auto& [name, value] : names) {
        if (SameIdent(name, id)) {
          bits = B(bits | value);
          found = true;
          break;
        }
      }
      if (!found) Fail(v.line, "unknown set element of " + PropertyText(), id);
    }
    return bits;
  }

  // The form class's handler named by the value; it must have the event's type.
  template <class Sig>
  std::function<Sig> Handler(const TFormValue& v) const {
    std::u16string id = Ident(v);
    const std::any* entry = handlers_.Find(id);
    if (!entry) Fail(v.line, "the form class has no handler", id);
    const auto* fn = std::any_cast<std::function<Sig>>(entry);
    if (!fn) Fail(v.line, "the handler does not fit " + PropertyText(), id);
    return *fn;
  }

  // A reference to another component of the form by name (or nil). `assign` runs after every
  // component exists and returns false when the component is of the wrong class.
  void Reference(const TFormValue& v, std::function<bool(TComponent*)> assign);
  template <class C>
  void ReferenceTo(const TFormValue& v, std::function<void(C*)> assign) {
    Reference(v, [assign = std::move(assign)](TComponent* c) {
      C* typed = dynamic_cast<C*>(c);
      if (c && !typed) return false;
      assign(typed);
      return true;
    });
  }
  void ResolveReferences();

 private:
  std::string PropertyText() const;

  struct TFixup {
    std::u16string name;
    int line;
    std::function<bool(TComponent*)> assign;
  };
  std::u16string formName_;
  TComponent& root_;
  const THandlerTable& handlers_;
  std::u16string property_;
  std::vector<TFixup> fixups_;
};

}  // namespace lx
