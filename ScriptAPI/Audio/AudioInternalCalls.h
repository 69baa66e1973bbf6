#pragma once
// The internal-call slots of the audio classes, their self-test and the
// registration of the classes into the engine image.
#include <string>
#include <vector>
#include "ScriptAPI/Math/InternalCall.h"

namespace DivivUvozev
{
InternalCallList AudioSourceInternalCalls();
InternalCallList AudioListenerInternalCalls();
InternalCallList AudioClipInternalCalls();

// One message per slot whose native is missing.
std::vector<std::string> CheckAudioInternalCalls();
// Adds the audio classes to the engine image; after RegisterEngineImage. Runs once.
void RegisterAudioClasses();
} // namespace DivivUvozev
