#pragma once
// A media time as a rational number of seconds (value / timescale), with
// the flags of times that are not a number of seconds.
#include <cstdint>

struct MediaTime
{
    std::int64_t value = 0;
    std::int32_t timescale = 1; // above 0 for a valid time
    bool valid = true;
    bool indefinite = false;

    static MediaTime Zero() { return {}; }
    static MediaTime Invalid() { return {0, 0, false, false}; }
    static MediaTime Indefinite() { return {0, 0, false, true}; }
    // seconds at that timescale, rounded to the nearest unit.
    static MediaTime FromSeconds(double seconds, std::int32_t timescale);

    double Seconds() const { return valid && timescale > 0 ? double(value) / double(timescale) : 0.0; }
};

// Orders valid times by their value in seconds (exactly, across timescales);
// invalid times compare equal to each other and below every valid time.
int CompareMediaTimes(const MediaTime& a, const MediaTime& b);
inline bool operator==(const MediaTime& a, const MediaTime& b) { return CompareMediaTimes(a, b) == 0; }
inline bool operator<(const MediaTime& a, const MediaTime& b) { return CompareMediaTimes(a, b) < 0; }
inline bool operator<=(const MediaTime& a, const MediaTime& b) { return CompareMediaTimes(a, b) <= 0; }
