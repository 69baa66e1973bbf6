#pragma once
// What the core asks of the audio module, in slot order: the player loop's
// fixed and frame updates, the application pause, clips from downloads,
// script filters and video textures. The module stores its implementation
// with SetIAudio at registration; GetIAudio answers null without it.
#include "Runtime/Core/Objects/ObjectTypes.h"

#include <string>

class AudioClip;
class AudioCustomFilter;
class MonoBehaviour;
class WWW;
namespace AudioKit
{
class DSP;
}

class IAudio
{
public:
    virtual void SetPause(bool paused) const = 0;
    virtual void FixedUpdate() const = 0;
    virtual void Update() const = 0;
    virtual void StopVideoTextures() const = 0;
    virtual void UpdateVideoTextures() const = 0;
    virtual void PauseVideoTextures() const = 0;
    virtual AudioClip* CreateAudioClipFromWWW(WWW& download, bool threeD, bool stream, bool compressed, int type) const = 0;
    virtual AudioClip* CreateAudioClipFromMemory(WWW& download) const = 0;
    virtual bool IsAudioTypeSupported(const std::string& type) const = 0;
    virtual AudioKit::DSP* GetOrCreateDSPFromCustomFilter(AudioCustomFilter* filter) const = 0;
    virtual AudioCustomFilter* CreateAudioCustomFilter(MonoBehaviour* behaviour) const = 0;
    virtual AudioKit::DSP* GetDSPFromAudioCustomFilter(AudioCustomFilter* filter) const = 0;
    virtual void SetDSPBypass(AudioKit::DSP* dsp, bool bypass) const = 0;
    virtual void AudioManagerAwakeFromLoad(AwakeFromLoadMode mode) const = 0;

protected:
    // Installed by pointer, never deleted through this type; the module's
    // implementation keeps no data and is a constant.
    ~IAudio() = default;
};
