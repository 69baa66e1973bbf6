#pragma once
// The procedural-material module's classes, in registration order.
#include <vector>

#include "Runtime/Core/Objects/ClassTable.h"

std::vector<ClassImplementation> GetSubstanceClassImplementations();
void RegisterSubstanceClasses();
