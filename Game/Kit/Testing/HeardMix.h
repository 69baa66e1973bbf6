#pragma once
// A run's mix as the tests listen to it: the WAV the host's audio driver
// wrote, its left channel as fractions of full scale, measured over spans of
// seconds; and how much of the log a run has written, so that a frame hook
// can tell which frame wrote a log line.
#include <cstddef>
#include <string>
#include <vector>

struct HeardMix
{
    int rate = 0;
    std::vector<float> left;

    // The mix in the WAV file at `path`; empty (rate 0) when it cannot be read.
    static HeardMix Read(const std::string& path);
    // The RMS over [from, to) seconds; 0 for an empty span.
    float Rms(float from, float to) const;
    // The first millisecond in [from, to) whose RMS rises above `floor`, -1 when none does.
    float Onset(float from, float to, float floor = 0.002f) const;
};

// The bytes the standard output (where the log goes, captured to a file by a
// test's run) holds so far.
size_t LogBytesWritten();
