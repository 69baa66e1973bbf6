#pragma once
// The 3D physics module's classes, for the player's class registry.
#include <vector>

#include "Runtime/Core/Objects/ClassTable.h"

std::vector<ClassImplementation> GetPhysicsClassImplementations();
