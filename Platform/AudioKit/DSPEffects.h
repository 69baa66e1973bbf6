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

// A delay line of one channel: its samples and the next write position.
class DelayLine
{
public:
    void Resize(std::size_t length)
    {
        m_Samples.assign(length, 0.0f);
        m_Write = 0;
    }
    std::size_t Length() const { return m_Samples.size(); }

    // For loops that keep the position in a local: the storage and the next write position.
    float* Data() { return m_Samples.data(); }
    std::size_t& WritePosition() { return m_Write; }

private:
    std::vector<float> m_Samples;
    std::size_t m_Write = 0;
};

// A delay line's position, kept in a local while an effect walks the line in
// runs up to its wrap.
struct RingCursor
{
    float* data;
    std::size_t length;
    std::size_t position;

    explicit RingCursor(DelayLine& line) : data(line.Data()), length(line.Length()), position(line.WritePosition()) {}
    // Where the value written `delay` frames before the next write (1 ..
    // length) is read once one more value is written.
    std::size_t BackAfterWrite(std::size_t delay) const
    {
        const std::size_t index = position + 1 + length - delay;
        return index >= length ? index - length : index;
    }
    // Frames that can be written before the position wraps.
    std::size_t UntilWrap() const { return length - position; }
    // Moves on by `frames` written without wrapping (at most UntilWrap()).
    void Advance(std::size_t frames)
    {
        position += frames;
        if (position == length)
            position = 0;
    }
    void Store(DelayLine& line) const { line.WritePosition() = position; }
};
} // namespace AudioKit
