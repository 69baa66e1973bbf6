#pragma once
// The makers of the built-in effects (each in its own file) and the
// helpers they share.
#include "Platform/AudioKit/DSP.h"

#include <algorithm>
#include <cmath>

namespace AudioKit
{
std::unique_ptr<DSPEffect> CreateResonantFilterEffect(bool highPass);
std::unique_ptr<DSPEffect> CreateEchoEffect();
std::unique_ptr<DSPEffect> CreateDistortionEffect();
std::unique_ptr<DSPEffect> CreateChorusEffect();

// A level in millibels as a linear gain; -10000 and below are silence.
inline float MillibelsToGain(float millibels)
{
    return millibels <= -10000.0f ? 0.0f : std::pow(10.0f, millibels / 2000.0f);
}

// A delay line of one channel, read back a whole or fractional number of frames.
class DelayLine
{
public:
    void Resize(std::size_t length)
    {
        m_Samples.assign(length, 0.0f);
        m_Write = 0;
    }
    std::size_t Length() const { return m_Samples.size(); }
    void Push(float value)
    {
        m_Samples[m_Write] = value;
        m_Write = m_Write + 1 == m_Samples.size() ? 0 : m_Write + 1;
    }
    // The value pushed `delay` frames ago (1 .. Length()).
    float Tap(std::size_t delay) const
    {
        const std::size_t n = m_Samples.size();
        return m_Samples[(m_Write + n - delay) % n];
    }
    float TapFractional(float delay) const
    {
        const std::size_t whole = std::size_t(delay);
        const float fraction = delay - float(whole);
        const float a = Tap(whole < 1 ? 1 : whole);
        const float b = Tap(whole + 1 > Length() ? Length() : whole + 1);
        return a + fraction * (b - a);
    }

private:
    std::vector<float> m_Samples;
    std::size_t m_Write = 0;
};
} // namespace AudioKit
