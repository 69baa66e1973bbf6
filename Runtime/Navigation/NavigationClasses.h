#pragma once
// The navigation module's classes, in registration order.
#include <vector>

#include "Runtime/Core/Objects/ClassTable.h"

std::vector<ClassImplementation> GetNavigationClassImplementations();
void RegisterNavigationClasses();
