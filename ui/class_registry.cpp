/*
 * Stores component classes by name and answers questions about them by walking parent links. Add
 * resolves the parent to a pointer once, so a parent has to be registered before its children and
 * later walks need no name lookup.
 */
#include "ui/class_registry.h"

#include "common/errors.h"

namespace lx {

// The walk starts at the class itself, so a class inherits from its own name too.
bool TClassInfo::InheritsFrom(std::u16string_view name) const {
  for (const TClassInfo* c = this; c; c = c->parent_) {
    if (SameIdent(c->name_, name)) return true;
  }
  return false;
}

// The nearest class wins, which is how a redeclared property replaces the parent's.
const TPropertySetter* TClassInfo::FindProperty(std::u16string_view name) const {
  for (const TClassInfo* c = this; c; c = c->parent_) {
    auto it = c->properties_.find(name);
    if (it != c->properties_.end()) return &it->second;
  }
  return nullptr;
}

// The mutex cannot move, so the new registry has its own. Pointers in `order_` stay valid because
// the infos live on the heap.
TClassRegistry::TClassRegistry(TClassRegistry&& other) noexcept
    : classes_(std::move(other.classes_)), order_(std::move(other.order_)) {}

TClassInfo& TClassRegistry::Add(const std::u16string& name, std::u16string_view parent,
                                TComponentFactory factory, bool (*isInstance)(const TComponent&),
                                std::type_index type) {
  const TClassInfo* parentInfo = nullptr;
  if (!parent.empty()) {
    // Find takes the non-recursive mutex itself, so this must come before the lock below.
    parentInfo = Find(parent);
    if (!parentInfo) {
      throw ELexorinError("Class " + Utf16ToUtf8(name) + " names the unregistered parent " +
                          Utf16ToUtf8(std::u16string(parent)));
    }
  }
  std::lock_guard lock(mutex_);
  if (classes_.count(name)) {
    throw ELexorinError("Class " + Utf16ToUtf8(name) + " is registered twice");
  }
  auto info = std::make_unique<TClassInfo>(name, parentInfo, std::move(factory), isInstance, type);
  TClassInfo& ref = *info;
  order_.push_back(&ref);
  classes_.emplace(name, std::move(info));
  return ref;
}

const TClassInfo* TClassRegistry::Find(std::u16string_view name) const {
  std::lock_guard lock(mutex_);
  auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : it->second.get();
}

const TClassInfo* TClassRegistry::FindByType(std::type_index type) const {
  std::lock_guard lock(mutex_);
  // Registration order decides which name wins for a shared type.
  for (const TClassInfo* c : order_) {
    if (c->Type() == type) return c;
  }
  return nullptr;
}

std::vector<std::u16string> TClassRegistry::Names() const {
  std::vector<std::u16string> names;
  std::lock_guard lock(mutex_);
  for (const auto& [name, info] : classes_) names.push_back(name);
  return names;
}

}  // namespace lx
