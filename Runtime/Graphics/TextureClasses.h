#pragma once
// The texture classes a program registers at start-up.
#include "Runtime/Core/Objects/ClassTable.h"

#include <vector>

std::vector<ClassImplementation> GetTextureClassImplementations();
