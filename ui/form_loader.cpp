/*
 * Builds a component tree from parsed form texts in two phases. LoadForm first walks from the
 * class towards its ancestors, collecting one checked level per form, and starts changing the root
 * only when that chain is complete. TLoader then applies the levels oldest first, so a newer level
 * finds the components it changes and overrides earlier values. Finish must come last, because
 * references, fields and Loaded calls need the whole tree.
 */
#include "ui/form_loader.h"

#include <vector>

#include "common/utf8.h"

namespace lx {

namespace {

// One parsed form with the class it belongs to, whose properties serve the root at this level.
struct TFormLevel {
  const TClassInfo* info;
  TFormNode root;
};

class TLoader {
 public:
  TLoader(TComponent& root, const std::u16string& formName, const TClassRegistry& registry,
          const THandlerTable& handlers)
      : root_(root), registry_(registry), ctx_(formName, root, handlers) {}

  // Runs once per level. The form name is switched first, so a mistake in an ancestor's text is
  // reported under that ancestor's form.
  void Apply(const TFormLevel& level) {
    ctx_.SetFormName(level.info->Name());
    if (level.root.kind == TFormNode::Kind::Object && !level.root.name.empty()) {
      root_.SetName(level.root.name);
    }
    ApplyNode(level.root, root_, *level.info);
  }

  void Finish(const THandlerTable& handlers) {
    ctx_.ResolveReferences();
    handlers.BindFields(root_, ctx_.FormName());
    for (size_t i = 0; i < root_.ComponentCount(); ++i) {
      TComponent* c = root_.Component(i);
      // Components that are not being loaded get no Loaded call; the root's own call comes after
      // theirs.
      if (c->IsLoading()) c->Loaded();
    }
    root_.Loaded();
  }

 private:
  [[noreturn]] void Fail(int line, const std::string& problem, const std::u16string& name) {
    ctx_.Fail(line, problem, name);
  }

  // Sets a node's properties before it turns to the children, then recurses, so a parent is set up
  // before anything is placed in it.
  void ApplyNode(const TFormNode& node, TComponent& target, const TClassInfo& info) {
    for (const TFormProperty& prop : node.properties) {
      const TPropertySetter* set = info.FindProperty(prop.name);
      if (!set) Fail(prop.line, Utf16ToUtf8(info.Name()) + " has no property", prop.name);
      ctx_.SetCurrentProperty(prop.name);
      try {
        (*set)(target, prop.value, ctx_);
      } catch (const EFormError&) {
        // Already carries its form and line, so it passes unchanged; other exceptions gain them
        // below.
        throw;
      } catch (const std::exception& e) {
        Fail(prop.line, e.what(), prop.name);
      }
    }
    for (const TFormNode& child : node.children) {
      const TClassInfo* childInfo = registry_.Find(child.className);
      if (!childInfo) Fail(child.line, "unknown class", child.className);
      if (child.kind == TFormNode::Kind::Inherited) {
        // A child entry cannot mean the root itself, even when the names match.
        TComponent* existing =
            SameIdent(child.name, root_.Name()) ? nullptr : root_.FindComponent(child.name);
        if (!existing) Fail(child.line, "no inherited component of this name", child.name);
        if (!childInfo->IsInstance(*existing)) {
          Fail(child.line, "the inherited component is not a " + Utf16ToUtf8(child.className),
               child.name);
        }
        existing->BeginLoading();
        ApplyNode(child, *existing, *childInfo);
        continue;
      }
      if (!childInfo->CanCreate()) Fail(child.line, "class cannot be created", child.className);
      if (!child.name.empty() &&
          (SameIdent(child.name, root_.Name()) || root_.FindComponent(child.name))) {
        Fail(child.line, "a component of this name already exists", child.name);
      }
      TComponent* made = nullptr;
      try {
        // The root owns the component whatever its depth: for a button in a panel, the root is the
        // owner and the panel becomes the parent below.
        made = childInfo->Create(&root_);
      } catch (const std::exception& e) {
        Fail(child.line, e.what(), child.className);
      }
      made->BeginLoading();
      made->SetName(child.name);
      if (!made->SetParentComponent(&target)) {
        Fail(child.line, "cannot be placed inside " + Utf16ToUtf8(target.Name()), child.name);
      }
      ApplyNode(child, *made, *childInfo);
    }
  }

  TComponent& root_;
  const TClassRegistry& registry_;
  TLoadContext ctx_;
};

}  // namespace

void LoadForm(TComponent& root, std::u16string_view className, const TClassRegistry& registry,
              IFormSource& source, const THandlerTable& handlers) {
  std::u16string formName(className);
  const TClassInfo* info = registry.Find(className);
  if (!info) throw EFormError(formName, 0, formName, "the form class is not registered");
  if (!info->IsInstance(root)) {
    throw EFormError(formName, 0, formName, "the object is not of the form's class");
  }
  // Newest first: the class's own form, then ancestors' while the forms say `inherited`.
  std::vector<TFormLevel> levels;
  for (const TClassInfo* c = info; c; c = c->Parent()) {
    std::string text;
    // A class without a form of its own is no error; the search goes on with its parent.
    if (!source.FormText(c->Name(), text)) continue;
    TFormNode node = ParseFormText(text, c->Name());
    if (!SameIdent(node.className, c->Name())) {
      throw EFormError(c->Name(), node.line, node.className, "the form text is for another class");
    }
    bool inherited = node.kind == TFormNode::Kind::Inherited;
    levels.push_back({c, std::move(node)});
    // An `object` form starts from nothing, so older forms are left unread.
    if (!inherited) break;
  }
  if (levels.empty()) throw EFormError(formName, 0, formName, "no form text for the class");
  if (levels.back().root.kind == TFormNode::Kind::Inherited) {
    throw EFormError(levels.back().info->Name(), levels.back().root.line, {},
                     "inherited form without an ancestor form");
  }
  root.BeginLoading();
  TLoader loader(root, formName, registry, handlers);
  // With TChild `inherited` over TBase `object`, levels hold TChild, TBase and are applied as
  // TBase, TChild.
  for (auto it = levels.rbegin(); it != levels.rend(); ++it) loader.Apply(*it);
  loader.Finish(handlers);
}

}  // namespace lx
