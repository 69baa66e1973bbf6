/*
 * Builds three inputs by hand, a purely streamed clip, one that adds dense and constant curves to
 * it, and one of constants alone, each with raw slot words and sample times.
 */
#pragma once
// Well-formed inputs for the muscle-clip fuzz body: the starting corpus and
// the replay test's accepted cases.
#include "Runtime/Animation/dozivar/Fuzz/MuscleClipFuzzBody.h"

#include <limits>
#include <vector>

namespace dozivar::testing
{
inline std::vector<MuscleClipFuzzInput> MuscleClipFuzzSeeds()
{
    std::vector<MuscleClipFuzzInput> seeds;

    MuscleClipFuzzInput streamed;
    // Curve 0 is u, and curve 1 is u^3 + 2 until 0.5 s, then u^2 + 3.
    streamed.clip.stream =
        KeyStreamBuilder().Frame(0, {{0, 0, 0, 1, 0}, {1, 1, 0, 0, 2}}).Frame(0.5f, {{1, 0, 1, 0, 3}}).Close().Words();
    streamed.clip.streamCurveCount = 2;
    streamed.slots = {1, 2, 0, 0, 0, 0, 0, 1, 2};
    // Steps back, repeats a time and ends before the start.
    streamed.times = {0, 0.25f, 0.75f, 0.1f, 2, 2, -1};
    seeds.push_back(streamed);

    MuscleClipFuzzInput mixed = streamed;
    mixed.clip.denseFrameCount = 3;
    mixed.clip.denseCurveCount = 2;
    mixed.clip.sampleRate = 30;
    mixed.clip.beginTime = 0.1f;
    mixed.clip.denseSamples = {0, 1, 2, 3, 4, 5};
    mixed.clip.constants = {9, 8};
    // Six curves, so words are taken modulo 8: 1 becomes curve 0, 6 becomes curve 5 and 0 becomes
    // -1.
    mixed.slots = {3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 0};
    mixed.times = {0.05f, -0.2f, 0.2f, 1e9f, std::numeric_limits<float>::infinity(), 0.01f};
    seeds.push_back(mixed);

    MuscleClipFuzzInput constants;
    constants.clip.constants = {1, 2, 3, 4, 5, 6, 7};
    constants.slots = {1, 2, 3, 4, 5, 6, 7, 0};
    constants.times = {0};
    seeds.push_back(constants);
    return seeds;
}
} // namespace dozivar::testing
