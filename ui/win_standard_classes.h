// The component classes that forms can name, with their properties.
#pragma once

#include "ui/class_registry.h"

namespace lx {

// Registers the control layer's own classes.
void RegisterStandardClasses(TClassRegistry& registry);
// The registry that forms load with: the standard classes, and whatever the other parts of the
// library register into it before they make their forms.
TClassRegistry& ComponentClasses();

}  // namespace lx
