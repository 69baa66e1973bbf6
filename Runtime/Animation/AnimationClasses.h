#pragma once
// The animation module's engine classes and their start-up registration.
#include "Runtime/Core/Objects/ClassTable.h"

#include <vector>

// The module's classes, in registration order.
std::vector<ClassImplementation> GetAnimationClassImplementations();
// Declares the module's classes to the class table; the module table's
// animation entry runs it before the table is built.
void RegisterAnimationClassCallbacks();
