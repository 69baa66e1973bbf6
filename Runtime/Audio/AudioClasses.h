#pragma once
// The audio module's classes as the start-up registers them.
#include <vector>

#include "Runtime/Core/Objects/ClassTable.h"

// AudioManager and AudioClip.
std::vector<ClassImplementation> GetAudioClassImplementations();
