#pragma once
// The audio module's classes as the start-up registers them.
#include <vector>

#include "Runtime/Core/Objects/ClassTable.h"

// The manager, the listener, the source, the clip and their behaviour base, in registration order.
std::vector<ClassImplementation> GetAudioClassImplementations();
