#pragma once
// The input module's classes as the start-up registers them.
#include <vector>

#include "Runtime/Core/Objects/ClassTable.h"

// InputManager, whose class start-up builds the key-name maps.
std::vector<ClassImplementation> GetInputClassImplementations();
// Declares them to the class table; before RegisterAllClasses.
void RegisterInputClasses();
