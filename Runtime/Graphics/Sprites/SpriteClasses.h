#pragma once
// The engine classes of this module and their start-up callbacks.
#include "Runtime/Core/Objects/ClassTable.h"

#include <vector>

std::vector<ClassImplementation> GetSpriteClassImplementations();
void RegisterSpriteClasses();
