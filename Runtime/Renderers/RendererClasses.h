#pragma once
// The renderer module's engine classes, for the program's registration.
#include "Runtime/Core/Objects/ClassTable.h"

#include <vector>

std::vector<ClassImplementation> GetRendererClassImplementations();
