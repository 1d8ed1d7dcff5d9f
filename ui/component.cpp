/*
 * Manages the lifetime and names of components: an owner lists its children and frees them, and
 * partners are told when one of them dies. FreeNotification records the link on both sides, so
 * whichever goes first can find and unhook the other.
 */
#include "ui/component.h"

#include <algorithm>

#include "common/errors.h"
#include "common/utf8.h"

namespace lx {

namespace {
// Folds just A to Z, so 'A' (65) becomes 'a' (97) while accented letters stay distinct.
char16_t FoldAscii(char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; }
}  // namespace

bool SameIdent(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

bool TIdentLess::operator()(std::u16string_view a, std::u16string_view b) const {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    char16_t x = FoldAscii(a[i]), y = FoldAscii(b[i]);
    if (x != y) return x < y;
  }
  // When one name is a prefix of the other the shorter sorts first: "Tab" before "TabSet".
  return a.size() < b.size();
}

TComponent::TComponent(TComponent* owner) {
  if (owner) owner->Insert(this);
}

TComponent::~TComponent() {
  destroying_ = true;
  // Partners that asked to hear of our end.
  auto notifies = std::move(freeNotifies_);
  // Walks a moved-out list, because RemoveFreeNotification edits the lists on both sides and would
  // upset a loop over the member.
  for (TComponent* c : notifies) {
    c->RemoveFreeNotification(this);
    c->Notification(this, TOperation::opRemove);
  }
  // Owned components go newest first; each removes itself from our list.
  while (!components_.empty()) Free(components_.back());
  if (owner_) {
    TComponent* owner = owner_;
    // Leaving the owner's list is what lets the owner's own loop over components_ come to an end.
    owner->Remove(this);
    if (!owner->destroying_) owner->Notification(this, TOperation::opRemove);
  }
}

void TComponent::Free(TComponent* component) {
  if (!component) return;
  component->BeforeDestruction();
  delete component;
}

void TComponent::Insert(TComponent* child) {
  components_.push_back(child);
  child->owner_ = this;
}

void TComponent::Remove(TComponent* child) {
  auto it = std::find(components_.begin(), components_.end(), child);
  if (it != components_.end()) components_.erase(it);
  child->owner_ = nullptr;
}

void TComponent::SetName(const std::u16string& name) {
  // Lets a component change the case of its own name, "edit1" to "Edit1", without clashing with
  // itself.
  if (SameIdent(name, name_)) {
    name_ = name;
    return;
  }
  if (owner_ && !name.empty() && owner_->FindComponent(name)) {
    throw ELexorinError("A component named " + Utf16ToUtf8(name) + " already exists");
  }
  name_ = name;
}

TComponent* TComponent::FindComponent(std::u16string_view name) const {
  if (name.empty()) return nullptr;
  for (TComponent* c : components_) {
    if (SameIdent(c->name_, name)) return c;
  }
  return nullptr;
}

void TComponent::FreeNotification(TComponent* other) {
  if (!other || other == this) return;
  // Asking twice adds no second entry, so a partner is told once.
  if (std::find(other->freeNotifies_.begin(), other->freeNotifies_.end(), this) ==
      other->freeNotifies_.end()) {
    other->freeNotifies_.push_back(this);
    freeNotifies_.push_back(other);
  }
}

void TComponent::RemoveFreeNotification(TComponent* other) {
  auto drop = [](std::vector<TComponent*>& list, TComponent* c) {
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
  };
  drop(freeNotifies_, other);
  drop(other->freeNotifies_, this);
}

void TComponent::Notification(TComponent* component, TOperation operation) {
  if (destroying_) return;
  // The component being freed is skipped, as it may be partly destroyed.
  for (TComponent* c : components_) {
    if (c != component) c->Notification(component, operation);
  }
}

}  // namespace lx
