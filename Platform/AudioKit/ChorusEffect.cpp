// The chorus unit: three taps of a delay line whose delay a sine swings
// around the base delay, the taps 90 degrees apart. Parameters: 0 dry mix,
// 1-3 the taps' mixes (0 .. 1, 0.5), 4 delay in ms (0.1 .. 100, 40),
// 5 rate in Hz (0 .. 20, 0.8), 6 depth (0 .. 1, 0.03), 7 feedback of the
// first tap (0 .. 1, 0).
#include "Platform/AudioKit/AudioSystem.h"
#include "Platform/AudioKit/DSPEffects.h"

namespace AudioKit
{
class ChorusEffect final : public DSPEffect
{
public:
    ChorusEffect()
        : DSPEffect({{0.0f, 1.0f, 0.5f}, {0.0f, 1.0f, 0.5f}, {0.0f, 1.0f, 0.5f}, {0.0f, 1.0f, 0.5f},
                     {0.1f, 100.0f, 40.0f}, {0.0f, 20.0f, 0.8f}, {0.0f, 1.0f, 0.03f}, {0.0f, 1.0f, 0.0f}})
    {
    }

    void Process(float* samples, std::size_t frames, int channels) override
    {
        // Room for the longest delay at full depth.
        constexpr std::size_t kLength = std::size_t(0.2 * kMixRate) + 4;
        if (m_Lines.size() != std::size_t(channels))
        {
            m_Lines.assign(std::size_t(channels), DelayLine());
            for (DelayLine& line : m_Lines)
                line.Resize(kLength);
        }
        const float base = Value(4) * kMixRate / 1000.0f;
        const double step = 2.0 * 3.14159265358979 * Value(5) / kMixRate;
        for (std::size_t i = 0; i < frames; ++i)
        {
            float taps[3];
            for (int t = 0; t < 3; ++t)
            {
                const double swing = std::sin(m_Phase + t * 1.5707963267949);
                taps[t] = std::clamp(float(base * (1.0 + Value(6) * swing)), 1.0f, float(kLength - 2));
            }
            for (int c = 0; c < channels; ++c)
            {
                float& x = samples[i * std::size_t(channels) + std::size_t(c)];
                DelayLine& line = m_Lines[std::size_t(c)];
                const float a = line.TapFractional(taps[0]);
                const float b = line.TapFractional(taps[1]);
                const float d = line.TapFractional(taps[2]);
                line.Push(x + Value(7) * a);
                x = Value(0) * x + Value(1) * a + Value(2) * b + Value(3) * d;
            }
            m_Phase = std::fmod(m_Phase + step, 2.0 * 3.14159265358979);
        }
    }

private:
    std::vector<DelayLine> m_Lines;
    double m_Phase = 0.0;
};

std::unique_ptr<DSPEffect> CreateChorusEffect() { return std::make_unique<ChorusEffect>(); }
} // namespace AudioKit
