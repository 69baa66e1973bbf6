#pragma once
// A gradient flattened for per-particle lookups: the colour at every
// distinct key time of either list, ascending. Between two entries the
// colour is linear; invSpans[i] = 2^24 / (times[i] - times[i - 1]) + 1
// (a span of 0 counts as 1) turns a time into an 8.16 fraction.
//
// Key times are expected ascending within each list; unsorted keys give
// some colour within the keys' range (the fraction is held to 0..1) and
// never read outside the eight slots.
#include <cstdint>

struct GradientNEW;

struct OptimizedGradient
{
    static constexpr int kMaxEntries = 16;

    std::uint32_t colors[kMaxEntries] = {};   // packed r | g << 8 | b << 16 | a << 24
    std::uint32_t times[kMaxEntries] = {};
    std::uint32_t invSpans[kMaxEntries] = {}; // entry 0 unused
    std::int32_t keyCount = 0;

    void Build(const GradientNEW& gradient);
};
