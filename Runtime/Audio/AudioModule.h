#pragma once
// The audio module's face to the core: a stateless implementation of
// IAudio over the audio manager, the clips, the script filters and the
// video textures' list.
#include "Runtime/Interfaces/IAudio.h"

class AudioModule : public IAudio
{
public:
    void SetPause(bool paused) override;
    void FixedUpdate() override;
    void Update() override;
    void StopVideoTextures() override;
    void UpdateVideoTextures() override;
    void PauseVideoTextures() override;
    AudioClip* CreateAudioClipFromWWW(WWW& download, bool threeD, bool stream, bool compressed, int type) override;
    AudioClip* CreateAudioClipFromMemory(WWW& download) override;
    bool IsAudioTypeSupported(const std::string& type) override;
    AudioKit::DSP* GetOrCreateDSPFromCustomFilter(AudioCustomFilter* filter) override;
    AudioCustomFilter* CreateAudioCustomFilter(MonoBehaviour* behaviour) override;
    AudioKit::DSP* GetDSPFromAudioCustomFilter(AudioCustomFilter* filter) override;
    void SetDSPBypass(AudioKit::DSP* dsp, bool bypass) override;
    void AudioManagerAwakeFromLoad(AwakeFromLoadMode mode) override;
};

// Stores the process's one AudioModule as the IAudio interface, and the
// script behaviours' audio hooks, which reach the script filters through it.
void InstallAudioModule();
