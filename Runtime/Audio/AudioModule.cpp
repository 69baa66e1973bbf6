#include "Runtime/Audio/AudioModule.h"

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioType.h"
#include "Runtime/Base/PathNameUtility.h"
#include "Runtime/Core/Memory/MemoryLabels.h"
#include "Runtime/Interfaces/ModuleInterfaces.h"
#include "Runtime/WWW/WWW.h"

namespace
{
AudioClip* NewModuleClip()
{
    return static_cast<AudioClip*>(Object::Produce(AudioClip::kClassID, 0, kMemAudio, kCreateObjectDefault));
}
} // namespace

void AudioModule::SetPause(bool paused)
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->SetPause(paused);
}

void AudioModule::FixedUpdate()
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->FixedUpdate();
}

void AudioModule::Update()
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->Update();
}

AudioClip* AudioModule::CreateAudioClipFromWWW(WWW& download, bool threeD, bool stream, bool compressed, int type)
{
    AudioClip* clip = NewModuleClip();
    if (clip == nullptr)
        return nullptr;
    clip->Set3D(threeD);
    if (!clip->InitStreamFromWWW(download, 0, stream, compressed, type))
    {
        DestroySingleObject(clip);
        return nullptr;
    }
    return clip;
}

AudioClip* AudioModule::CreateAudioClipFromMemory(WWW& download)
{
    AudioClip* clip = NewModuleClip();
    if (clip == nullptr)
        return nullptr;
    clip->SetName(GetLastPathNameComponent(download.GetURL()).c_str());
    const std::uint8_t* data = download.GetData();
    const int size = download.GetDataSize();
    if (data == nullptr || size <= 0 ||
        !clip->InitFromMemory(data, std::uint32_t(size), false, false, AudioClip::kCompressedInMemory, false,
                              AudioKit::kTypeOGGVORBIS, AudioKit::kFormatPCM16))
    {
        DestroySingleObject(clip);
        return nullptr;
    }
    return clip;
}

bool AudioModule::IsAudioTypeSupported(const std::string& type) { return IsSupportedAudioType(type); }

void AudioModule::AudioManagerAwakeFromLoad(AwakeFromLoadMode mode)
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->AwakeFromLoad(mode);
}

void InstallAudioModule()
{
    static AudioModule module;
    SetIAudio(&module);
}
