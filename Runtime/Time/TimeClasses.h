#pragma once
// The time module's classes as the start-up registers them.
#include <vector>

#include "Runtime/Core/Objects/ClassTable.h"

// TimeManager.
std::vector<ClassImplementation> GetTimeClassImplementations();
// Declares them to the class table; before RegisterAllClasses.
void RegisterTimeClasses();
