#pragma once
// The reverb unit (kind 17) and the processor of the 3D reverbs. Per
// channel: early reflections from a tap after the reflections delay; a late
// tail of four damped feedback delays (lengths scaled by the density, decay
// by the decay time, high frequencies decaying faster below a decay-HF
// ratio of 1) diffused by two all-pass stages after the further reverb
// delay; both shaped by the room's high- and low-frequency levels around
// their reference frequencies, plus the dry signal.
//
// Parameters: 0 dry level (-10000 .. 0, 0), 1 room (-10000 .. 0, -10000),
// 2 room HF (-10000 .. 0, 0), 3 decay time (0.1 .. 20, 1), 4 decay HF ratio
// (0.1 .. 2, 0.5), 5 reflections level (-10000 .. 1000, -10000),
// 6 reflections delay (0 .. 0.3, 0.02), 7 reverb level (-10000 .. 2000, 0),
// 8 reverb delay (0 .. 0.1, 0.04), 9 diffusion (0 .. 100, 100), 10 density
// (0 .. 100, 100), 11 HF reference (20 .. 20000, 5000), 12 room LF
// (-10000 .. 0, 0), 13 LF reference (20 .. 10000, 250).
#include "Platform/AudioKit/DSP.h"
#include "Platform/AudioKit/DSPEffects.h"
#include "Platform/AudioKit/ReverbProperties.h"

#include <array>

namespace AudioKit
{
class ReverbEffect final : public DSPEffect
{
public:
    enum Parameter
    {
        kDryLevel, kRoom, kRoomHF, kDecayTime, kDecayHFRatio, kReflectionsLevel, kReflectionsDelay,
        kReverbLevel, kReverbDelay, kDiffusion, kDensity, kHFReference, kRoomLF, kLFReference, kCount
    };
    ReverbEffect();
    // Takes a property record (values outside the ranges are refused one by one); the dry level stays.
    void SetProperties(const ReverbProperties& properties);
    void Process(float* samples, std::size_t frames, int channels) override;

private:
    static constexpr int kCombs = 4;
    struct ChannelState
    {
        DelayLine input;
        std::array<DelayLine, kCombs> combs;
        std::array<float, kCombs> damping{};
        std::array<DelayLine, 2> allPasses;
        float lowHF = 0.0f, lowLF = 0.0f;
    };
    void Changed() override;
    void Prepare(int channels);

    std::vector<ChannelState> m_Channels;
    std::array<std::size_t, kCombs> m_CombLength{};
    std::array<float, kCombs> m_Feedback{};
    float m_Damp = 0.0f;
    float m_Dry = 1.0f, m_Early = 0.0f, m_Late = 0.0f, m_HF = 1.0f, m_LF = 1.0f;
    float m_HFCoefficient = 0.0f, m_LFCoefficient = 0.0f, m_AllPass = 0.5f;
    std::size_t m_ReflectionsTap = 1, m_LateTap = 1;
};
} // namespace AudioKit
