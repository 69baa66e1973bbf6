#pragma once
// The terrain module's classes, in registration order.
#include <vector>

#include "Runtime/Core/Objects/ClassTable.h"

std::vector<ClassImplementation> GetTerrainClassImplementations();
void RegisterTerrainClasses();
