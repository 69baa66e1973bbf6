#pragma once
// The mesh, mesh filter, mesh renderer, text mesh, line and trail renderer,
// LOD group and wind zone classes, for the program's registration.
#include "Runtime/Core/Objects/ClassTable.h"

#include <vector>

std::vector<ClassImplementation> GetFilterClassImplementations();
