#pragma once
// The internal-call slots of this module, its self-test and the
// registration of its classes into the engine image.
#include <string>
#include <vector>
#include "Platform/ScriptRuntime/Image.h"
#include "ScriptAPI/Math/InternalCall.h"

namespace DivivUvozev
{
InternalCallList LocalNotificationInternalCalls();
InternalCallList GcLeaderboardInternalCalls();
InternalCallList GameCenterPlatformInternalCalls();

std::vector<std::string> CheckServicesInternalCalls();
// Registers the classes and puts ResetServicesStatics on the image's reset list.
void RegisterServicesClasses(ScriptRuntime::Image& image);
// The social classes' static fields back to their first state: no platform
// chosen, no signed-in player, no callbacks waiting.
void ResetServicesStatics();
} // namespace DivivUvozev
