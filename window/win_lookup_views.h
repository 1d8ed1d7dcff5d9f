// The definitions area and the word list of a lookup window: the units behind the window's
// IDefinitionsLayout and IRelationLists, reading its options and fields and calling back its
// operations (virtual ones included, so a descendant's overrides take part).
#pragma once

#include <memory>

namespace lx {

class TLXForm;
class IDefinitionsLayout;
class IRelationLists;

// Both units of a loaded window; the word list marks senses in the definitions area, so the
// two share that area's view.
struct TLookupViews {
  std::unique_ptr<IDefinitionsLayout> Definitions;
  std::unique_ptr<IRelationLists> Relations;
};
TLookupViews MakeLookupViews(TLXForm& form);

// Makes both and installs them into the window, unless its form lacks the areas.
void InstallLookupViews(TLXForm& form);

}  // namespace lx
