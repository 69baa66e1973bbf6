/*
 * Connects the engine core and the script behaviours to the audio code. Per-frame and pause calls
 * go to the audio manager if there is one, video texture calls go straight to BaseVideoTexture,
 * and the clip factories build a clip and hand it out only once its data has been accepted.
 * Behaviours hold their filters and DSPs as untyped pointers; the hooks cast them back and mostly
 * route through the installed IAudio. InstallAudioModule has to run before either path is
 * reachable.
 */
#include "Runtime/Audio/AudioModule.h"

#include "Platform/AudioKit/AudioSystem.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioType.h"
#include "Runtime/Base/PathNameUtility.h"
#include "Runtime/Core/Memory/MemoryLabels.h"
#include "Runtime/Interfaces/ModuleInterfaces.h"
#include "Runtime/Mono/BehaviourModuleHooks.h"
#include "Runtime/Video/BaseVideoTexture.h"
#include "Runtime/WWW/WWW.h"
#include "Runtime/Interfaces/EngineHooks.h"

namespace
{
// The behaviours' side of their script filters, over IAudio.
class ModuleBehaviourAudioHooks final : public BehaviourAudioHooks
{
public:
    void* CreateAudioCustomFilter(MonoBehaviour& behaviour) const override
    {
        // Looked up on each call rather than kept, so a call made while no interface is installed
        // yields null instead of failing.
        const IAudio* audio = GetIAudio();
        return audio != nullptr ? audio->CreateAudioCustomFilter(&behaviour) : nullptr;
    }
    // Deletes directly instead of going through IAudio, so a filter can still be destroyed when no
    // interface is installed. The pointer must be one that CreateAudioCustomFilter returned; null
    // does nothing.
    void DestroyAudioCustomFilter(void* filter) const override { delete static_cast<AudioCustomFilter*>(filter); }
    void* GetDSPFromAudioCustomFilter(void* filter) const override
    {
        const IAudio* audio = GetIAudio();
        return audio != nullptr ? audio->GetDSPFromAudioCustomFilter(static_cast<AudioCustomFilter*>(filter)) : nullptr;
    }
    void* GetOrCreateDSPFromAudioCustomFilter(void* filter) const override
    {
        const IAudio* audio = GetIAudio();
        return audio != nullptr ? audio->GetOrCreateDSPFromCustomFilter(static_cast<AudioCustomFilter*>(filter)) : nullptr;
    }
    void SetDSPBypass(void* dsp, bool bypass) const override
    {
        if (const IAudio* audio = GetIAudio())
            audio->SetDSPBypass(static_cast<AudioKit::DSP*>(dsp), bypass);
    }
};

// Both objects have static storage, so the addresses InstallAudioModule hands out stay valid for
// the life of the process.
constexpr ModuleBehaviourAudioHooks kBehaviourAudioHooks{};
constexpr AudioModule kAudioModule{};

// The cast relies on the class ID passed to Produce. The result can be null, which both callers
// check before touching the clip.
AudioClip* NewModuleClip()
{
    return static_cast<AudioClip*>(Object::Produce(AudioClip::kClassID, 0, kMemAudio, kCreateObjectDefault));
}
} // namespace

void AudioModule::SetPause(bool paused) const
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->SetPause(paused);
}

void AudioModule::FixedUpdate() const
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->FixedUpdate();
}

void AudioModule::Update() const
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->Update();
}

void AudioModule::StopVideoTextures() const { BaseVideoTexture::StopVideoTextures(); }
void AudioModule::UpdateVideoTextures() const { BaseVideoTexture::UpdateVideoTextures(); }
void AudioModule::PauseVideoTextures() const { BaseVideoTexture::PauseVideoTextures(); }

AudioClip* AudioModule::CreateAudioClipFromWWW(WWW& download, bool threeD, bool stream, bool compressed, int type) const
{
    AudioClip* clip = NewModuleClip();
    if (clip == nullptr)
        return nullptr;
    clip->Set3D(threeD);
    if (!clip->InitStreamFromWWW(download, 0, stream, compressed, type))
    {
        // The clip was produced here and nobody else has it yet, so a failed start must destroy it
        // before returning null.
        DestroySingleObject(clip);
        return nullptr;
    }
    return clip;
}

AudioClip* AudioModule::CreateAudioClipFromMemory(WWW& download) const
{
    AudioClip* clip = NewModuleClip();
    if (clip == nullptr)
        return nullptr;
    clip->SetName(GetLastPathNameComponent(download.GetURL()).c_str());
    const std::uint8_t* data = download.GetData();
    const int size = download.GetDataSize();
    // The checks run left to right, so the size is converted to unsigned only once it is known to
    // be positive: a size of -1 stops here instead of becoming 4294967295. Missing data, an empty
    // download and a refused decode all end the same way, with the clip destroyed and null
    // returned.
    if (data == nullptr || size <= 0 ||
        !clip->InitFromMemory(data, std::uint32_t(size), false, false, AudioClip::kCompressedInMemory, false,
                              AudioKit::kTypeOGGVORBIS, AudioKit::kFormatPCM16))
    {
        DestroySingleObject(clip);
        return nullptr;
    }
    return clip;
}

bool AudioModule::IsAudioTypeSupported(const std::string& type) const { return IsSupportedAudioType(type); }

void AudioModule::AudioManagerAwakeFromLoad(AwakeFromLoadMode mode) const
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->AwakeFromLoad(mode);
}

AudioKit::DSP* AudioModule::GetOrCreateDSPFromCustomFilter(AudioCustomFilter* filter) const
{
    return filter != nullptr ? filter->GetOrCreateDSP() : nullptr;
}

// The caller owns the new filter; for behaviours the matching delete is in
// DestroyAudioCustomFilter.
AudioCustomFilter* AudioModule::CreateAudioCustomFilter(MonoBehaviour* behaviour) const
{
    return new AudioCustomFilter(behaviour);
}

AudioKit::DSP* AudioModule::GetDSPFromAudioCustomFilter(AudioCustomFilter* filter) const
{
    return filter != nullptr ? filter->GetDSP() : nullptr;
}

void AudioModule::SetDSPBypass(AudioKit::DSP* dsp, bool bypass) const
{
    if (dsp != nullptr)
        dsp->SetBypass(bypass);
}

void InstallAudioModule()
{
    // The interface goes in before the hooks, because most hooks do nothing useful until GetIAudio
    // returns it.
    SetIAudio(&kAudioModule);
    GetEngineHooks().behaviourAudio = &kBehaviourAudioHooks;
}
