#pragma once
// The classes of the 3D physics module that stand on meshes.
#include <vector>

#include "Runtime/Core/Objects/ClassTable.h"

std::vector<ClassImplementation> GetPhysicsModuleClassImplementations();
