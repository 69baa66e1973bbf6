#pragma once
// The texture classes a program registers at start-up.
#include "Runtime/Core/Objects/ClassTable.h"

#include <vector>

std::vector<ClassImplementation> GetTextureClassImplementations();
// The render texture class alone, with the start-up and cleanup of its list
// of live textures, for programs that register no other texture class.
ClassImplementation GetRenderTextureClassImplementation();
