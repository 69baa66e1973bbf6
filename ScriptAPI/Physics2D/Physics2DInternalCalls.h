#pragma once
// The internal-call slots of the 2D physics classes, their self-test and
// the registration of the classes into the engine image.
#include <string>
#include <vector>
#include "ScriptAPI/Math/InternalCall.h"

namespace DivivUvozev
{
InternalCallList Physics2DInternalCalls();
InternalCallList Joint2DInternalCalls();

// One message per slot whose native is missing.
std::vector<std::string> CheckPhysics2DInternalCalls();
// Adds the 2D physics classes to the engine image; after RegisterEngineImage. Runs once.
void RegisterPhysics2DClasses();
} // namespace DivivUvozev
