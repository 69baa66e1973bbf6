#pragma once
// The engine classes of this module.
#include "Runtime/Core/Objects/ClassTable.h"

#include <vector>

std::vector<ClassImplementation> GetLightmapClassImplementations();
void RegisterLightmapClasses();
