#pragma once
// The video module's classes for the program's class list.
#include "Runtime/Core/Objects/ClassTable.h"

#include <vector>

std::vector<ClassImplementation> GetVideoClassImplementations();
