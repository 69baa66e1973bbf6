#pragma once
// The legacy particle classes for the class table.
#include "Runtime/Core/Objects/ClassTable.h"

#include <vector>

std::vector<ClassImplementation> GetLegacyParticleClassImplementations();
