/*
 * Passes the global audio volume and pause to the engine. The members are static and keep no copy
 * here, so a read of the volume asks the engine each time.
 */
#include "ScriptAPI/Audio/AudioInternalCalls.h"
#include "ScriptAPI/Audio/AudioListener.h"

namespace DivivUvozev
{
namespace
{
// No receiver in these signatures, since the script members are static.
InternalCall<float()> s_GetVolume{"DivivUvozev.AudioListener::get_volume()"};
InternalCall<void(float)> s_SetListenerVolume{"DivivUvozev.AudioListener::set_volume(System.Single)"};
InternalCall<void(bool)> s_SetPause{"DivivUvozev.AudioListener::set_pause(System.Boolean)"};

InternalCallSlot* const kAudioListenerSlots[] = {&s_GetVolume, &s_SetListenerVolume, &s_SetPause};
} // namespace

InternalCallList AudioListenerInternalCalls() { return kAudioListenerSlots; }

float AudioListener::volume() { return s_GetVolume(); }
void AudioListener::set_volume(float value) { s_SetListenerVolume(value); }
void AudioListener::set_pause(bool value) { s_SetPause(value); }
} // namespace DivivUvozev
