#pragma once
// The audio module's face to the core: a stateless implementation of
// IAudio over the audio manager and the clips. Video textures and script
// filters have no implementation yet and answer nothing.
#include "Runtime/Interfaces/IAudio.h"

class AudioModule : public IAudio
{
public:
    void SetPause(bool paused) override;
    void FixedUpdate() override;
    void Update() override;
    void StopVideoTextures() override {}
    void UpdateVideoTextures() override {}
    void PauseVideoTextures() override {}
    AudioClip* CreateAudioClipFromWWW(WWW& download, bool threeD, bool stream, bool compressed, int type) override;
    AudioClip* CreateAudioClipFromMemory(WWW& download) override;
    bool IsAudioTypeSupported(const std::string& type) override;
    AudioKit::DSP* GetOrCreateDSPFromCustomFilter(AudioCustomFilter*) override { return nullptr; }
    AudioCustomFilter* CreateAudioCustomFilter(MonoBehaviour*) override { return nullptr; }
    AudioKit::DSP* GetDSPFromAudioCustomFilter(AudioCustomFilter*) override { return nullptr; }
    void SetDSPBypass(AudioKit::DSP*, bool) override {}
    void AudioManagerAwakeFromLoad(AwakeFromLoadMode mode) override;
};

// Stores the process's one AudioModule as the IAudio interface.
void InstallAudioModule();
