#pragma once
// One fuzz input: the first byte picks the suggested type, the second the
// load mode (sample, compressed sample or stream, raw or not), the rest is
// the sound's data in memory. A sound that is made is played and mixed for
// a few blocks, then released. Needs an initialized system.
#include <cstddef>
#include <cstdint>

#include "Platform/AudioKit/AudioSystem.h"

namespace AudioKitFuzz
{
inline constexpr int kTypes[] = {AudioKit::kTypeUnknown, AudioKit::kTypeAIFF, AudioKit::kTypeIT,   AudioKit::kTypeMOD,
                                 AudioKit::kTypeMPEG,    AudioKit::kTypeOGGVORBIS, AudioKit::kTypeRaw, AudioKit::kTypeS3M,
                                 AudioKit::kTypeWAV,     AudioKit::kTypeXM,   AudioKit::kTypeXMA,  AudioKit::kTypeAudioQueue};

inline void CreateAndPlay(AudioKit::System& system, const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return;
    AudioKit::CreateSoundInfo info;
    info.suggestedSoundType = kTypes[data[0] % (sizeof(kTypes) / sizeof(kTypes[0]))];
    const std::uint8_t modeByte = data[1];
    unsigned mode = AudioKit::kModeOpenMemory | AudioKit::kModeLoopNormal;
    mode |= (modeByte & 3) == 0 ? AudioKit::kModeCreateSample
            : (modeByte & 3) == 1 ? AudioKit::kModeCreateCompressedSample
                                  : AudioKit::kModeCreateStream;
    if (info.suggestedSoundType == AudioKit::kTypeRaw)
    {
        info.channelCount = 1 + ((modeByte >> 2) & 1);
        info.defaultFrequency = 8000 + (modeByte >> 3) * 1000;
        info.format = AudioKit::kFormatPCM8 + ((modeByte >> 4) % 5);
    }
    info.length = unsigned(size - 2);
    AudioKit::Sound* sound = nullptr;
    if (info.length == 0 || system.CreateSound(reinterpret_cast<const char*>(data + 2), mode, &info, &sound) != AudioKit::kOK)
        return;
    AudioKit::Channel channel;
    if (system.PlaySound(AudioKit::kChannelFree, sound, false, &channel) == AudioKit::kOK)
    {
        channel.SetFrequency(float(8000 + modeByte * 300));
        system.MixSamples(3000);
    }
    sound->Release();
}
} // namespace AudioKitFuzz
