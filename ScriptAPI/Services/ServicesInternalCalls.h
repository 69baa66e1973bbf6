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
void RegisterServicesClasses(ScriptRuntime::Image& image);
} // namespace DivivUvozev
