#pragma once
// The settings managers as real classes, with their class callbacks.
#include "Runtime/Core/Objects/ClassTable.h"

#include <vector>

std::vector<ClassImplementation> GetSettingsClassImplementations();
