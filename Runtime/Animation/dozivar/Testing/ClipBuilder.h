#pragma once
// Test support: muscle clips made from plain lists, built into an
// allocator the way a loader lays them out.
#include "Runtime/Animation/dozivar/animation/ClipMuscleConstant.h"
#include "Runtime/Animation/dozivar/memory/Allocator.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace dozivar::testing
{
struct StreamKey
{
    std::uint32_t curve;
    float a, b, c, d;
};

// Writes key-stream frames; Close adds the +infinity frame that ends it.
class KeyStreamBuilder
{
public:
    KeyStreamBuilder& Frame(float time, std::initializer_list<StreamKey> keys);
    KeyStreamBuilder& Frame(float time, const std::vector<StreamKey>& keys);
    KeyStreamBuilder& Close();
    const std::vector<std::uint32_t>& Words() const { return m_Words; }

private:
    std::vector<std::uint32_t> m_Words;
};

struct ClipDescription
{
    std::vector<std::uint32_t> stream;
    std::uint32_t streamCurveCount = 0;
    std::int32_t denseFrameCount = 0;
    std::uint32_t denseCurveCount = 0;
    float sampleRate = 1;
    float beginTime = 0;
    std::vector<float> denseSamples;
    std::vector<float> constants;
    // Start values of the curves' deltas; missing ones are 0. One delta per
    // curve unless deltaCount says otherwise (-1).
    std::vector<float> startValues;
    std::vector<float> stopValues;
    std::int64_t deltaCount = -1;
};

// Null when the allocator has no room. Every slot of the index array is -1.
ClipMuscleConstant* BuildMuscleClip(const ClipDescription& description, memory::Allocator& alloc);
} // namespace dozivar::testing
