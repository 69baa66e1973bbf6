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
    virtual ~IAudio() = default;
    virtual void SetPause(bool paused) = 0;
    virtual void FixedUpdate() = 0;
    virtual void Update() = 0;
    virtual void StopVideoTextures() = 0;
    virtual void UpdateVideoTextures() = 0;
    virtual void PauseVideoTextures() = 0;
    virtual AudioClip* CreateAudioClipFromWWW(WWW& download, bool threeD, bool stream, bool compressed, int type) = 0;
    virtual AudioClip* CreateAudioClipFromMemory(WWW& download) = 0;
    virtual bool IsAudioTypeSupported(const std::string& type) = 0;
    virtual AudioKit::DSP* GetOrCreateDSPFromCustomFilter(AudioCustomFilter* filter) = 0;
    virtual AudioCustomFilter* CreateAudioCustomFilter(MonoBehaviour* behaviour) = 0;
    virtual AudioKit::DSP* GetDSPFromAudioCustomFilter(AudioCustomFilter* filter) = 0;
    virtual void SetDSPBypass(AudioKit::DSP* dsp, bool bypass) = 0;
    virtual void AudioManagerAwakeFromLoad(AwakeFromLoadMode mode) = 0;
};
