#pragma once
// The occlusion area, occlusion portal and scene settings classes, for the
// program's registration.
#include "Runtime/Core/Objects/ClassTable.h"

#include <vector>

std::vector<ClassImplementation> GetSceneSettingsClassImplementations();
