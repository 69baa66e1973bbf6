#pragma once
// The font classes with their class callbacks (the font engine's start and stop).
#include "Runtime/Core/Objects/ClassTable.h"

#include <vector>

std::vector<ClassImplementation> GetFontClassImplementations();
