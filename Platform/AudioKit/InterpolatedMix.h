#pragma once
// Adds frames of an in-memory sound read at a fixed step, linearly
// interpolated, into an output block.
#include <cstddef>
#include <cstdint>

namespace AudioKit
{
// Frames [0, count) read from a 32.32 fixed-point `position` by `step` per
// output frame; every frame read and the one after it lie inside the sound.
// Several output channels take the first two with `left` and `right`, one
// takes `gain` (a stereo sound folded to its mean). Answers the position
// after the last frame.
std::uint64_t MixInterpolatedFrames(const float* samples, int inputChannels, std::size_t outputChannels, float gain,
                                    float left, float right, std::uint64_t position, std::uint64_t step,
                                    std::size_t count, float* out);
} // namespace AudioKit
