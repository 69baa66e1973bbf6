#pragma once
// The life-cycle module's classes as the start-up registers them.
#include <vector>

#include "Runtime/Core/Objects/ClassTable.h"

// Behaviour (whose class callbacks own the behaviour managers) and the
// delayed-call manager.
std::vector<ClassImplementation> GetLifecycleClassImplementations();
