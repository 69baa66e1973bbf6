#pragma once
// The engine classes of this module, for the program's registration.
#include <vector>

#include "Runtime/Core/Objects/ClassTable.h"

std::vector<ClassImplementation> GetSpriteRendererClassImplementations();
