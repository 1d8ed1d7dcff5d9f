// The registry of component classes that forms may name: each class has its name, its parent
// class, a factory, and a table of properties by name. A class inherits its parent's properties
// and may replace them.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "common/utf8.h"
#include "ui/component.h"
#include "ui/load_context.h"

namespace lx {

using TPropertySetter =
    std::function<void(TComponent& target, const TFormValue& value, TLoadContext& ctx)>;
using TComponentFactory = std::function<TComponent*(TComponent* owner)>;

class TClassInfo {
 public:
  TClassInfo(std::u16string name, const TClassInfo* parent, TComponentFactory factory,
             bool (*isInstance)(const TComponent&), std::type_index type)
      : name_(std::move(name)),
        parent_(parent),
        factory_(std::move(factory)),
        isInstance_(isInstance),
        type_(type) {}

  const std::u16string& Name() const { return name_; }
  const TClassInfo* Parent() const { return parent_; }
  bool CanCreate() const { return bool(factory_); }
  // The new component belongs to `owner`.
  TComponent* Create(TComponent* owner) const { return factory_(owner); }
  bool IsInstance(const TComponent& c) const { return isInstance_(c); }
  std::type_index Type() const { return type_; }
  bool InheritsFrom(std::u16string_view name) const;

  void AddProperty(const std::u16string& name, TPropertySetter setter) {
    properties_[name] = std::move(setter);
  }
  // Own properties first, then the parent's.
  const TPropertySetter* FindProperty(std::u16string_view name) const;

 private:
  std::u16string name_;
  const TClassInfo* parent_;
  TComponentFactory factory_;
  bool (*isInstance_)(const TComponent&);
  std::type_index type_;
  std::map<std::u16string, TPropertySetter, TIdentLess> properties_;
};

// Declares the properties of one class with typed setters.
template <class T>
class TClassBuilder {
 public:
  explicit TClassBuilder(TClassInfo& info) : info_(info) {}

  using Setter = std::function<void(T&, const TFormValue&, TLoadContext&)>;
  TClassBuilder& Property(const std::u16string& name, Setter set) {
    info_.AddProperty(name, [set = std::move(set), className = info_.Name()](
                                TComponent& c, const TFormValue& v, TLoadContext& ctx) {
      T* target = dynamic_cast<T*>(&c);
      if (!target) ctx.Fail(v.line, "the component is not a " + Utf16ToUtf8(className), c.Name());
      set(*target, v, ctx);
    });
    return *this;
  }
  TClassBuilder& Int(const std::u16string& name, void (T::*set)(int)) {
    return Property(name,
                    [set](T& t, const TFormValue& v, TLoadContext& c) { (t.*set)(c.Int(v)); });
  }
  TClassBuilder& Bool(const std::u16string& name, void (T::*set)(bool)) {
    return Property(name,
                    [set](T& t, const TFormValue& v, TLoadContext& c) { (t.*set)(c.Bool(v)); });
  }
  TClassBuilder& Str(const std::u16string& name, void (T::*set)(const std::u16string&)) {
    return Property(name,
                    [set](T& t, const TFormValue& v, TLoadContext& c) { (t.*set)(c.String(v)); });
  }
  TClassBuilder& Color(const std::u16string& name, void (T::*set)(TColor)) {
    return Property(name,
                    [set](T& t, const TFormValue& v, TLoadContext& c) { (t.*set)(c.Color(v)); });
  }
  TClassBuilder& Strings(const std::u16string& name,
                         void (T::*set)(const std::vector<std::u16string>&)) {
    return Property(name,
                    [set](T& t, const TFormValue& v, TLoadContext& c) { (t.*set)(c.Strings(v)); });
  }
  template <class E>
  TClassBuilder& Enum(const std::u16string& name, void (T::*set)(E), TEnumNames<E> names) {
    std::vector<std::pair<std::u16string_view, E>> table(names);
    return Property(name, [set, table](T& t, const TFormValue& v, TLoadContext& c) {
      std::u16string id = c.Ident(v);
      for (const auto& [n, value] : table) {
        if (SameIdent(n, id)) return (t.*set)(value);
      }
      c.Fail(v.line, "unknown value of " + Utf16ToUtf8(c.CurrentProperty()), id);
    });
  }
  // `OnClick = Handler`: the member function object gets the form class's handler.
  template <class Sig, class Owner>
  TClassBuilder& Event(const std::u16string& name, std::function<Sig> Owner::*member) {
    return Property(name, [member](T& t, const TFormValue& v, TLoadContext& c) {
      t.*member = c.Handler<Sig>(v);
    });
  }
  // `FocusControl = KeyWord`: set once every component of the form exists.
  template <class C>
  TClassBuilder& Reference(const std::u16string& name, void (T::*set)(C*)) {
    return Property(name, [set](T& t, const TFormValue& v, TLoadContext& c) {
      T* target = &t;
      c.ReferenceTo<C>(v, [target, set](C* ref) { (target->*set)(ref); });
    });
  }
  // Values the designer writes that mean nothing at run time.
  TClassBuilder& Ignored(const std::u16string& name) {
    info_.AddProperty(name, [](TComponent&, const TFormValue&, TLoadContext&) {});
    return *this;
  }

 private:
  TClassInfo& info_;
};

// Windows on several threads load forms at once, so the registry's lists are behind a lock.
// A class's properties are declared right after it is added and read without the lock: declare a
// group of classes before any form uses them, once (ComponentClasses, RegisterMainWindowClasses).
class TClassRegistry {
 public:
  TClassRegistry() = default;
  // Moves the classes; nobody may use `other` meanwhile.
  TClassRegistry(TClassRegistry&& other) noexcept;

  // A class that forms can create: T(TComponent* owner). The parent must be registered first
  // (empty for a root class).
  template <class T>
  TClassBuilder<T> Register(const std::u16string& name, std::u16string_view parent) {
    return TClassBuilder<T>(Add(
        name, parent, [](TComponent* owner) -> TComponent* { return new T(owner); }, &IsA<T>,
        typeid(T)));
  }
  // The same with its own factory, for a class whose ordinary constructor does more than make
  // the object (a window that loads its form and starts itself up).
  template <class T>
  TClassBuilder<T> Register(const std::u16string& name, std::u16string_view parent,
                            TComponentFactory factory) {
    return TClassBuilder<T>(Add(name, parent, std::move(factory), &IsA<T>, typeid(T)));
  }
  // A class that only contributes properties (or that forms only inherit from).
  template <class T>
  TClassBuilder<T> RegisterAbstract(const std::u16string& name, std::u16string_view parent) {
    return TClassBuilder<T>(Add(name, parent, nullptr, &IsA<T>, typeid(T)));
  }

  const TClassInfo* Find(std::u16string_view name) const;
  // The class registered for exactly this C++ type (the first, if several names share it).
  const TClassInfo* FindByType(std::type_index type) const;
  std::vector<std::u16string> Names() const;

 private:
  template <class T>
  static bool IsA(const TComponent& c) {
    return dynamic_cast<const T*>(&c) != nullptr;
  }
  TClassInfo& Add(const std::u16string& name, std::u16string_view parent, TComponentFactory factory,
                  bool (*isInstance)(const TComponent&), std::type_index type);

  mutable std::mutex mutex_;
  std::map<std::u16string, std::unique_ptr<TClassInfo>, TIdentLess> classes_;
  std::vector<const TClassInfo*> order_;
};

}  // namespace lx
