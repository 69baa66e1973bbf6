#pragma once
// The classes of the camera effects and render layers, for the class registry.
#include "Runtime/Core/Objects/ClassTable.h"

#include <vector>

std::vector<ClassImplementation> GetEffectsClassImplementations();
