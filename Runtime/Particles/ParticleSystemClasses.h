#pragma once
// The particle module's classes for the class table.
#include "Runtime/Core/Objects/ClassTable.h"

#include <vector>

std::vector<ClassImplementation> GetParticleClassImplementations();
