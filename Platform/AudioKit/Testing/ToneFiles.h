#pragma once
// Test sounds written with libsndfile (a sine of a given frequency and
// amplitude) and WAV files read back as 16-bit samples.
#include <cstdint>
#include <string>
#include <vector>

namespace AudioKitTesting
{
struct Tone
{
    double frequency = 1000.0;
    double amplitude = 0.8;
    int rate = 44100;
    int channels = 1;
    int frames = 44100;
};

// sndfileFormat: a libsndfile major and sub format (SF_FORMAT_WAV | SF_FORMAT_PCM_16 ...).
std::vector<std::uint8_t> MakeToneFile(const Tone& tone, int sndfileFormat);
// The tone's value at frame i of channel 0.
double ToneValue(const Tone& tone, int frame);
void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

struct WavContents
{
    int channels = 0;
    int rate = 0;
    std::vector<std::int16_t> samples; // interleaved
};
// Empty contents when the file is not readable by libsndfile.
WavContents ReadWav(const std::string& path);
std::vector<std::uint8_t> ReadBytes(const std::string& path);
} // namespace AudioKitTesting
