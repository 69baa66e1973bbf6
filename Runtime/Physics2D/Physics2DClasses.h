#pragma once
// The 2D module's classes and the entries it hands to the player loop.
#include <vector>

#include "Runtime/Core/Objects/ClassTable.h"

// Every class of the module with its start-up callbacks, in registration
// order (the settings class starts and stops the module).
std::vector<ClassImplementation> GetPhysics2DClassImplementations();
void RegisterPhysics2DClasses();
