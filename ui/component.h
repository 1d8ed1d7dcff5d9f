// TComponent: a named object with an owner that frees it. Components that refer to each other
// learn of a partner's end through Notification, so no reference outlives its target.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/events.h"

namespace lx {

enum class TOperation : uint8_t { opInsert, opRemove };

// ASCII case-insensitive comparison of identifiers (names of components, classes, properties).
bool SameIdent(std::u16string_view a, std::u16string_view b);
struct TIdentLess {
  using is_transparent = void;
  bool operator()(std::u16string_view a, std::u16string_view b) const;
};

class TComponent : public TObject {
 public:
  // The owner frees this component with itself; a null owner leaves that to the caller.
  explicit TComponent(TComponent* owner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return owner_; }
  const std::u16string& Name() const { return name_; }
  // Names are unique among the components of one owner; a clash throws ELexorinError.
  void SetName(const std::u16string& name);
  intptr_t Tag() const { return tag_; }
  void SetTag(intptr_t tag) { tag_ = tag; }

  size_t ComponentCount() const { return components_.size(); }
  TComponent* Component(size_t index) const { return components_[index]; }
  // A component this one owns, by name (case-insensitive), or null.
  TComponent* FindComponent(std::u16string_view name) const;
  template <class T>
  T* Find(std::u16string_view name) const {
    return dynamic_cast<T*>(FindComponent(name));
  }

  // Frees a component: BeforeDestruction while all of it is alive, then the destructors. Owners
  // free their components this way; so should everyone else.
  static void Free(TComponent* component);
  // Runs before the destructors (forms call their OnDestroy handler here).
  virtual void BeforeDestruction() {}

  // Asks `other` to tell this component when it is freed (for references across owners).
  void FreeNotification(TComponent* other);
  void RemoveFreeNotification(TComponent* other);

  // The form loader nests a component inside another; false when it cannot be placed there.
  virtual bool SetParentComponent(TComponent* parent) { return true; }
  // Called by the form loader once every component of the form has its properties.
  virtual void Loaded() { loading_ = false; }
  void BeginLoading() { loading_ = true; }
  bool IsLoading() const { return loading_; }
  bool IsDestroying() const { return destroying_; }

 protected:
  // Derived destructors call this first, so the partners' news stops while the parts go.
  void BeginDestroy() { destroying_ = true; }
  // opRemove: `component` is being freed; drop every reference to it. The default passes the
  // news on to the owned components.
  virtual void Notification(TComponent* component, TOperation operation);

 private:
  void Insert(TComponent* child);
  void Remove(TComponent* child);

  TComponent* owner_ = nullptr;
  std::u16string name_;
  intptr_t tag_ = 0;
  std::vector<TComponent*> components_;
  std::vector<TComponent*> freeNotifies_;
  bool loading_ = false;
  bool destroying_ = false;
};

struct TComponentDeleter {
  void operator()(TComponent* c) const { TComponent::Free(c); }
};
// A component without an owner, freed by this pointer.
template <class T>
using TOwned = std::unique_ptr<T, TComponentDeleter>;

}  // namespace lx
