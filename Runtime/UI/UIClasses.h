#pragma once
// The native UI classes as the start-up registers them.
#include <vector>

#include "Runtime/Core/Objects/ClassTable.h"

std::vector<ClassImplementation> GetUIClassImplementations();
// Puts the UI classes into a start-up list: each replaces the entry of its
// class ID (the scene graph's rect transform stand-in) or is appended.
void AddUIClassImplementations(std::vector<ClassImplementation>& classes);
