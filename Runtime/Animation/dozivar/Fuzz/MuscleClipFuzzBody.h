#pragma once
// Fuzz body over muscle clips: the input's 32-bit words become the three
// curve parts of a clip, its slot table and a list of sample times. The
// clip goes through the load-time check; an accepted clip is then sampled at
// those times, forward and back, whole and curve by curve.
//
// Input words: streamed curve count, key-stream length, dense frame count,
// dense curve count, sample rate, begin time, dense sample count, constant
// count, value-delta count, slot count; then the key stream, the dense
// samples, the constants and the slots (each w % (curves + 2) - 1); every
// word left is a sample time. Missing words read as 0.
#include "Runtime/Animation/dozivar/Testing/ClipBuilder.h"
#include "Runtime/Animation/dozivar/animation/ClipSampling.h"
#include "Runtime/Animation/dozivar/animation/ClipValidation.h"
#include "Runtime/Animation/dozivar/memory/ChainedAllocator.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace dozivar::testing
{
struct MuscleClipFuzzInput
{
    ClipDescription clip;
    std::vector<std::uint32_t> slots; // raw slot words
    std::vector<float> times;
};

inline std::vector<std::uint8_t> EncodeMuscleClipFuzzInput(const MuscleClipFuzzInput& input)
{
    const ClipDescription& c = input.clip;
    std::vector<std::uint32_t> words = {c.streamCurveCount,
                                        std::uint32_t(c.stream.size()),
                                        std::uint32_t(c.denseFrameCount),
                                        c.denseCurveCount,
                                        std::bit_cast<std::uint32_t>(c.sampleRate),
                                        std::bit_cast<std::uint32_t>(c.beginTime),
                                        std::uint32_t(c.denseSamples.size()),
                                        std::uint32_t(c.constants.size()),
                                        std::uint32_t(c.deltaCount < 0 ? 0xFFFFFFFFu : std::uint32_t(c.deltaCount)),
                                        std::uint32_t(input.slots.size())};
    words.insert(words.end(), c.stream.begin(), c.stream.end());
    for (float v : c.denseSamples)
        words.push_back(std::bit_cast<std::uint32_t>(v));
    for (float v : c.constants)
        words.push_back(std::bit_cast<std::uint32_t>(v));
    words.insert(words.end(), input.slots.begin(), input.slots.end());
    for (float t : input.times)
        words.push_back(std::bit_cast<std::uint32_t>(t));
    std::vector<std::uint8_t> bytes(words.size() * 4);
    std::memcpy(bytes.data(), words.data(), bytes.size());
    return bytes;
}

class FuzzWords
{
public:
    FuzzWords(const std::uint8_t* data, std::size_t size) : m_Data(data), m_Count(size / 4) {}
    std::uint32_t Next()
    {
        std::uint32_t word = 0;
        if (m_At < m_Count)
            std::memcpy(&word, m_Data + 4 * m_At, 4);
        ++m_At;
        return word;
    }
    std::size_t Left() const { return m_At < m_Count ? m_Count - m_At : 0; }
    // Up to wanted words, no more than are left.
    std::vector<std::uint32_t> Take(std::uint32_t wanted)
    {
        std::vector<std::uint32_t> words(std::min<std::size_t>(wanted, Left()));
        for (std::uint32_t& word : words)
            word = Next();
        return words;
    }

private:
    const std::uint8_t* m_Data;
    std::size_t m_Count;
    std::size_t m_At = 0;
};

inline std::vector<float> AsFloats(const std::vector<std::uint32_t>& words)
{
    std::vector<float> floats;
    for (std::uint32_t word : words)
        floats.push_back(std::bit_cast<float>(word));
    return floats;
}

// Answers whether the clip was accepted.
inline bool FuzzMuscleClipInput(const std::uint8_t* data, std::size_t size)
{
    FuzzWords words(data, size);
    ClipDescription clip;
    clip.streamCurveCount = words.Next() % 4096; // caches are made for every streamed curve
    const std::uint32_t streamLength = words.Next();
    clip.denseFrameCount = std::int32_t(words.Next());
    clip.denseCurveCount = words.Next();
    clip.sampleRate = std::bit_cast<float>(words.Next());
    clip.beginTime = std::bit_cast<float>(words.Next());
    const std::uint32_t sampleCount = words.Next();
    const std::uint32_t constantCount = words.Next();
    const std::uint32_t deltaCount = words.Next();
    const std::uint32_t slotCount = words.Next();
    clip.stream = words.Take(streamLength);
    clip.denseSamples = AsFloats(words.Take(sampleCount));
    clip.constants = AsFloats(words.Take(constantCount));
    const std::uint64_t curveCount = std::uint64_t(clip.streamCurveCount) + clip.denseCurveCount + clip.constants.size();
    // One delta per curve, or the count asked for (one past the curves at
    // most); never more than the input could describe.
    constexpr std::uint64_t kMostDeltas = 1u << 16;
    clip.deltaCount = std::int64_t(std::min(deltaCount == 0xFFFFFFFFu ? curveCount : std::min<std::uint64_t>(deltaCount, curveCount + 1),
                                            kMostDeltas));
    const std::vector<std::uint32_t> slots = words.Take(std::min<std::uint32_t>(slotCount, kClipSlotCount));
    const std::vector<float> times = AsFloats(words.Take(std::uint32_t(words.Left())));

    memory::ChainedAllocator alloc;
    ClipMuscleConstant* constant = BuildMuscleClip(clip, alloc);
    if (constant == nullptr)
        return false;
    for (std::size_t slot = 0; slot < slots.size(); ++slot)
        constant->m_IndexArray[slot] = std::int32_t(std::int64_t(slots[slot] % (curveCount + 2)) - 1);

    std::string fault;
    if (!ValidateClipMuscleConstant(*constant, fault))
        return false;

    const Clip& curves = *constant->m_Clip;
    const std::uint32_t count = GetClipCurveCount(*constant);
    ClipMemory* memory = CreateClipMemory(curves, count, alloc);
    ClipOutput* output = CreateClipOutput(count, alloc);
    if (memory == nullptr || output == nullptr)
        return true;
    HumanPose pose;
    GetHumanPoseAtStart(*constant, pose);
    for (std::size_t i = 0; i < times.size(); ++i)
    {
        const float time = times[i];
        SampleClip(curves, time, *memory, *output);
        GetHumanPose(*constant, output->m_Values.Get(), pose);
        if (count != 0)
            SampleClipCurve(curves, time, *memory, std::uint32_t(i % count));
        EvaluateMotionX(*constant, *memory, time);
        EvaluateRootX(*constant, *memory, time);
        EvaluateGoalX(*constant, *memory, time, std::uint32_t(i % kHumanGoalCount));
    }
    return true;
}
} // namespace dozivar::testing
