#pragma once
// The internal-call slots of the animation classes, their self-test and the
// registration of the classes into the engine image.
#include "ScriptAPI/Math/InternalCall.h"

#include <string>
#include <vector>

namespace DivivUvozev
{
InternalCallList AnimatorInternalCalls();
InternalCallList AnimationEventInternalCalls();
InternalCallList LegacyAnimationInternalCalls();

// One message per slot whose native is missing.
std::vector<std::string> CheckAnimationInternalCalls();
// Adds the animation classes to the engine image; after RegisterEngineImage. Runs once.
void RegisterAnimationClasses();
} // namespace DivivUvozev
