#pragma once
// A sound of the kit: decoded whole into memory (samples), or decoded while
// it plays (streams), which feed one channel at a time.
#include "Platform/AudioKit/AudioKitTypes.h"
#include "Platform/AudioKit/SoundDecoder.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace AudioKit
{
class Sound
{
public:
    // Stops the channels playing the sound and frees it.
    int Release();
    int SetMode(unsigned mode);
    int GetMode(unsigned* mode) const;
    // Units: kTimeUnitMS, kTimeUnitPCM, kTimeUnitRawBytes. 0 for a stream of unknown length.
    int GetLength(unsigned* length, unsigned unit) const;
    int GetFormat(int* type, int* format, int* channels, int* bits) const;
    int GetDefaults(float* frequency, float* volume, float* pan, int* priority) const;
    int SetUserData(void* userData);
    int GetUserData(void** userData) const;

    // The kit's own use.
    Sound(System& system, unsigned mode, std::unique_ptr<SoundDecoder> decoder, std::uint64_t sourceBytes);
    ~Sound();
    int DecodeWhole();
    bool IsStream() const { return m_Decoder != nullptr && (m_Mode & kModeCreateStream) != 0; }
    std::uint64_t GetFrameCount() const;
    int GetChannelCount() const { return m_Format.channels; }
    int GetFrequency() const { return m_Format.rate; }
    // Copies frame `index` into `out` (GetChannelCount values); false past the end.
    bool FetchFrame(std::uint64_t index, float* out);
    void RewindStream();
    // The decoded frames of a sample (interleaved), null for a stream.
    const float* GetSampleData() const { return m_Decoder == nullptr ? m_Samples.data() : nullptr; }

    System& m_System;
    unsigned m_Mode;
    int m_StreamChannelSlot = -1; // the channel a stream feeds

private:
    bool FillStreamWindow(std::uint64_t index);

    DecodedFormat m_Format;
    std::unique_ptr<SoundDecoder> m_Decoder;
    std::uint64_t m_SourceBytes;
    std::vector<float, KitAllocator<float, kMemorySampleData>> m_Samples;
    std::vector<float, KitAllocator<float, kMemoryStreamDecode>> m_Window;
    std::uint64_t m_WindowStart = 0;
    bool m_StreamEnded = false;
    void* m_UserData = nullptr;
};
} // namespace AudioKit
