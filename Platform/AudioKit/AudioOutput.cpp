/*
 * Turns blocks of interleaved float samples into 16-bit little-endian ones and appends them to a
 * WAV file. Open writes the 44-byte header, each Write adds its samples behind the data so far,
 * and both then refresh the header's two size fields.
 */
#include "Platform/AudioKit/AudioOutput.h"

#include <cmath>
#include <vector>

namespace AudioKit
{
namespace
{
// The lowest byte goes first whatever the host's byte order: 0x1234 in two bytes becomes 34 12.
void PutLE(std::uint8_t* at, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        at[i] = std::uint8_t(value >> (8 * i));
}

constexpr long kHeaderBytes = 44;
} // namespace

std::int16_t FloatToPCM16(float value)
{
    const float scaled = std::nearbyint(value * 32767.0f);
    // A negated test, so that NaN, which fails each comparison, ends here and not in the cast.
    if (!(scaled > -32768.0f))
        return -32768;
    if (scaled > 32767.0f)
        return 32767;
    return std::int16_t(scaled);
}

std::unique_ptr<WavOutput> WavOutput::Open(const std::string& path, int sampleRate, int channels)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return nullptr;
    std::uint8_t header[kHeaderBytes] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
    PutLE(header + 16, 16, 4);
    PutLE(header + 20, 1, 2); // PCM
    PutLE(header + 22, std::uint32_t(channels), 2);
    PutLE(header + 24, std::uint32_t(sampleRate), 4);
    PutLE(header + 28, std::uint32_t(sampleRate * channels * 2), 4);
    PutLE(header + 32, std::uint32_t(channels * 2), 2);
    PutLE(header + 34, 16, 2);
    header[36] = 'd';
    header[37] = 'a';
    header[38] = 't';
    header[39] = 'a';
    // The object owns the file from here on, so a failed header write closes it through the
    // destructor.
    std::unique_ptr<WavOutput> output(new WavOutput(file, channels));
    if (std::fwrite(header, 1, sizeof(header), file) != sizeof(header))
        return nullptr;
    output->WriteSizes();
    return output;
}

WavOutput::~WavOutput()
{
    WriteSizes();
    std::fclose(m_File);
}

void WavOutput::Write(const float* samples, std::size_t frames)
{
    const std::size_t count = frames * std::size_t(m_Channels);
    std::vector<std::uint8_t> bytes(count * 2);
    for (std::size_t i = 0; i < count; ++i)
        PutLE(&bytes[i * 2], std::uint16_t(FloatToPCM16(samples[i])), 2);
    // WriteSizes leaves the file position inside the header, so seek back behind the samples
    // first.
    std::fseek(m_File, kHeaderBytes + long(m_DataBytes), SEEK_SET);
    m_DataBytes += std::uint32_t(std::fwrite(bytes.data(), 1, bytes.size(), m_File));
    WriteSizes();
}

void WavOutput::WriteSizes()
{
    std::uint8_t riff[4], data[4];
    // The RIFF size leaves out its own 8 leading bytes: 44 - 8 = 36, plus the samples.
    PutLE(riff, m_DataBytes + 36, 4);
    PutLE(data, m_DataBytes, 4);
    std::fseek(m_File, 4, SEEK_SET);
    std::fwrite(riff, 1, 4, m_File);
    std::fseek(m_File, 40, SEEK_SET);
    std::fwrite(data, 1, 4, m_File);
    std::fflush(m_File);
}
} // namespace AudioKit
