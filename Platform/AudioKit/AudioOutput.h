#pragma once
// Where the mixer's blocks go: nowhere (the no-sound output) or a 16-bit
// PCM WAV file whose header sizes are kept current after every block, so
// the file is complete whenever the writer stops.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace AudioKit
{
class AudioOutput
{
public:
    virtual ~AudioOutput() = default;
    // Interleaved frames of the output channel count, nominally -1..1.
    virtual void Write(const float* samples, std::size_t frames) = 0;
};

class NullOutput final : public AudioOutput
{
public:
    void Write(const float*, std::size_t) override {}
};

class WavOutput final : public AudioOutput
{
public:
    ~WavOutput() override;
    // Null when the file cannot be created.
    static std::unique_ptr<WavOutput> Open(const std::string& path, int sampleRate, int channels);
    void Write(const float* samples, std::size_t frames) override;

private:
    WavOutput(std::FILE* file, int channels) : m_File(file), m_Channels(channels) {}
    void WriteSizes();

    std::FILE* m_File;
    int m_Channels;
    std::uint32_t m_DataBytes = 0;
};

// Float to 16-bit: scaled by 32767, rounded to nearest, clipped.
std::int16_t FloatToPCM16(float value);
} // namespace AudioKit
