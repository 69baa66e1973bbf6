/*
 * Reads a WAV into left-channel fractions and measures loudness over spans of it; Onset is built
 * on Rms, one millisecond at a time. The log size is measured separately, from the standard
 * output's file.
 */
#include "Game/Kit/Testing/HeardMix.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

#include "Platform/AudioKit/Testing/ToneFiles.h"

HeardMix HeardMix::Read(const std::string& path)
{
    const AudioKitTesting::WavContents contents = AudioKitTesting::ReadWav(path);
    HeardMix mix;
    if (contents.channels <= 0)
        return mix;
    mix.rate = contents.rate;
    // Samples are interleaved, so stepping by the channel count takes 0, 2, 4 for stereo.
    for (size_t i = 0; i < contents.samples.size(); i += size_t(contents.channels))
        mix.left.push_back(float(contents.samples[i]) / 32767.0f);
    return mix;
}

float HeardMix::Rms(float from, float to) const
{
    // At a rate of 48000, 0.5 to 1.0 seconds covers samples 24000 up to 48000. A span starting
    // past the end leaves a above b, and the result is 0.
    const size_t a = size_t(std::max(0.0f, from) * float(rate)), b = std::min(left.size(), size_t(std::max(0.0f, to) * float(rate)));
    double sum = 0;
    for (size_t i = a; i < b; ++i)
        sum += double(left[i]) * left[i];
    return b > a ? float(std::sqrt(sum / double(b - a))) : 0.0f;
}

float HeardMix::Onset(float from, float to, float floor) const
{
    for (float t = from; t < to; t += 0.001f)
        if (Rms(t, t + 0.001f) > floor)
            return t;
    return -1;
}

size_t LogBytesWritten()
{
    // Text still in stdio's buffer is not yet part of the file size that fstat reports.
    std::fflush(stdout);
    struct stat written = {};
    return fstat(STDOUT_FILENO, &written) == 0 ? size_t(written.st_size) : 0;
}
