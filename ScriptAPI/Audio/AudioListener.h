#pragma once
// The listener's script face: the global volume and pause of all audio.
#include "ScriptAPI/Core/Behaviour.h"

namespace DivivUvozev
{
class AudioListener : public Behaviour
{
public:
    static float volume();
    static void set_volume(float value);
    static void set_pause(bool value);
};
} // namespace DivivUvozev
