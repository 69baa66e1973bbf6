#pragma once
// The audio module's face to the core: a stateless implementation of
// IAudio over the audio manager, the clips, the script filters and the
// video textures' list.
#include "Runtime/Interfaces/IAudio.h"

class AudioModule : public IAudio
{
public:
    void SetPause(bool paused) const override;
    void FixedUpdate() const override;
    void Update() const override;
    void StopVideoTextures() const override;
    void UpdateVideoTextures() const override;
    void PauseVideoTextures() const override;
    AudioClip* CreateAudioClipFromWWW(WWW& download, bool threeD, bool stream, bool compressed, int type) const override;
    AudioClip* CreateAudioClipFromMemory(WWW& download) const override;
    bool IsAudioTypeSupported(const std::string& type) const override;
    AudioKit::DSP* GetOrCreateDSPFromCustomFilter(AudioCustomFilter* filter) const override;
    AudioCustomFilter* CreateAudioCustomFilter(MonoBehaviour* behaviour) const override;
    AudioKit::DSP* GetDSPFromAudioCustomFilter(AudioCustomFilter* filter) const override;
    void SetDSPBypass(AudioKit::DSP* dsp, bool bypass) const override;
    void AudioManagerAwakeFromLoad(AwakeFromLoadMode mode) const override;
};

// Stores the process's one AudioModule as the IAudio interface, and the
// script behaviours' audio hooks, which reach the script filters through it.
void InstallAudioModule();
