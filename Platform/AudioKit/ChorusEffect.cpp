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
        // The three taps' delays for every frame of the block: they swing by
        // sin(p), sin(p + 90) = cos(p) and sin(p + 180) = -sin(p), with an
        // oscillator that turns by the step each frame, renewed per block.
        const float base = Value(4) * kMixRate / 1000.0f;
        const float depth = base * Value(6);
        const double step = 2.0 * 3.14159265358979 * Value(5) / kMixRate;
        double sine = std::sin(m_Phase), cosine = std::cos(m_Phase);
        const double stepSine = std::sin(step), stepCosine = std::cos(step);
        m_Taps.resize(frames * 3); // grows once to the largest block
        for (std::size_t i = 0; i < frames; ++i)
        {
            m_Taps[3 * i] = std::clamp(base + depth * float(sine), 1.0f, float(kLength - 2));
            m_Taps[3 * i + 1] = std::clamp(base + depth * float(cosine), 1.0f, float(kLength - 2));
            m_Taps[3 * i + 2] = std::clamp(base - depth * float(sine), 1.0f, float(kLength - 2));
            const double turnedSine = sine * stepCosine + cosine * stepSine;
            cosine = cosine * stepCosine - sine * stepSine;
            sine = turnedSine;
        }
        m_Phase = std::fmod(m_Phase + step * double(frames), 2.0 * 3.14159265358979);

        const float dry = Value(0), wet1 = Value(1), wet2 = Value(2), wet3 = Value(3), feedback = Value(7);
        const std::size_t stride = std::size_t(channels);
        for (std::size_t c = 0; c < stride; ++c)
        {
            RingCursor line(m_Lines[c]);
            auto tap = [&](float delay) {
                const std::size_t whole = std::size_t(delay);
                const float fraction = delay - float(whole);
                const float a = line.Back(whole);
                return a + fraction * (line.Back(whole + 1) - a);
            };
            for (std::size_t i = 0; i < frames; ++i)
            {
                float& x = samples[i * stride + c];
                const float a = tap(m_Taps[3 * i]);
                const float b = tap(m_Taps[3 * i + 1]);
                const float d = tap(m_Taps[3 * i + 2]);
                line.Replace(x + feedback * a);
                x = dry * x + wet1 * a + wet2 * b + wet3 * d;
            }
            line.Store(m_Lines[c]);
        }
    }

private:
    std::vector<DelayLine> m_Lines;
    std::vector<float> m_Taps;
    double m_Phase = 0.0;
};

std::unique_ptr<DSPEffect> CreateChorusEffect() { return std::make_unique<ChorusEffect>(); }
} // namespace AudioKit
