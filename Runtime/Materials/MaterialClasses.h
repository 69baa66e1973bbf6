#pragma once
// The shader and material classes a program registers at start-up.
#include "Runtime/Core/Objects/ClassTable.h"

#include <vector>

std::vector<ClassImplementation> GetMaterialClassImplementations();
