/*
 * Reads a clip's length through one native slot, which the audio self-test reaches by the list
 * function.
 */
#include "ScriptAPI/Audio/AudioInternalCalls.h"
#include "ScriptAPI/Core/Assets.h"

namespace DivivUvozev
{
namespace
{
InternalCall<float(AudioClip*)> s_GetLength{"DivivUvozev.AudioClip::get_length()"};

InternalCallSlot* const kAudioClipSlots[] = {&s_GetLength};
} // namespace

InternalCallList AudioClipInternalCalls() { return kAudioClipSlots; }

float AudioClip::length() { return s_GetLength(this); }
} // namespace DivivUvozev
