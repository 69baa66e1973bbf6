// The chorus unit: three taps of a delay line whose delay a sine swings
// around the base delay, the taps 90 degrees apart. Parameters: 0 dry mix,
// 1-3 the taps' mixes (0 .. 1, 0.5), 4 delay in ms (0.1 .. 100, 40),
// 5 rate in Hz (0 .. 20, 0.8), 6 depth (0 .. 1, 0.03), 7 feedback of the
// first tap (0 .. 1, 0).
#include "Platform/AudioKit/AudioSystem.h"
#include "Platform/AudioKit/DSPEffects.h"

#include <cstdint>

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
        if (m_Lines.size() != std::size_t(channels))
            m_Lines.assign(std::size_t(channels), MirroredLine());
        MakeTaps(frames);
        const float dry = Value(0), wet1 = Value(1), wet2 = Value(2), wet3 = Value(3), feedback = Value(7);
        const std::size_t stride = std::size_t(channels);
        for (std::size_t c = 0; c < stride; ++c)
        {
            MirroredLine& line = m_Lines[c];
            float* const data = line.samples.data();
            std::size_t position = line.position;
            for (std::size_t i = 0; i < frames; ++i)
            {
                // back[-d] is the value written d frames ago.
                const float* back = data + position + kLength;
                auto tap = [back](const Tap& t) {
                    const float a = back[-std::ptrdiff_t(t.whole)];
                    return a + t.fraction * (back[-std::ptrdiff_t(t.whole) - 1] - a);
                };
                const Tap* taps = &m_Taps[3 * i];
                float& x = samples[i * stride + c];
                const float a = tap(taps[0]);
                const float b = tap(taps[1]);
                const float d = tap(taps[2]);
                const float written = x + feedback * a;
                data[position] = written;
                data[position + kLength] = written;
                position = position + 1 == kLength ? 0 : position + 1;
                x = dry * x + wet1 * a + wet2 * b + wet3 * d;
            }
            line.position = position;
        }
    }

private:
    // Room for the longest delay at full depth.
    static constexpr std::size_t kLength = std::size_t(0.2 * kMixRate) + 4;
    // A channel's delay line kept twice over, so that a read back never wraps.
    struct MirroredLine
    {
        std::vector<float> samples = std::vector<float>(2 * kLength, 0.0f);
        std::size_t position = 0;
    };
    // A tap's delay split into whole frames and the fraction between them.
    struct Tap
    {
        std::uint32_t whole;
        float fraction;
    };
    static Tap SplitDelay(float delay)
    {
        const int whole = int(delay);
        return {std::uint32_t(whole), delay - float(whole)};
    }

    // The three taps' delays for every frame of the block: they swing by
    // sin(p), sin(p + 90) = cos(p) and sin(p + 180) = -sin(p), with an
    // oscillator that turns by the step each frame, renewed per block.
    void MakeTaps(std::size_t frames)
    {
        const float base = Value(4) * kMixRate / 1000.0f;
        const float depth = base * Value(6);
        const double step = 2.0 * 3.14159265358979 * Value(5) / kMixRate;
        double sine = std::sin(m_Phase), cosine = std::cos(m_Phase);
        const double stepSine = std::sin(step), stepCosine = std::cos(step);
        m_Taps.resize(frames * 3); // grows once to the largest block
        for (std::size_t i = 0; i < frames; ++i)
        {
            m_Taps[3 * i] = SplitDelay(std::clamp(base + depth * float(sine), 1.0f, float(kLength - 2)));
            m_Taps[3 * i + 1] = SplitDelay(std::clamp(base + depth * float(cosine), 1.0f, float(kLength - 2)));
            m_Taps[3 * i + 2] = SplitDelay(std::clamp(base - depth * float(sine), 1.0f, float(kLength - 2)));
            const double turnedSine = sine * stepCosine + cosine * stepSine;
            cosine = cosine * stepCosine - sine * stepSine;
            sine = turnedSine;
        }
        m_Phase = std::fmod(m_Phase + step * double(frames), 2.0 * 3.14159265358979);
    }

    std::vector<MirroredLine> m_Lines;
    std::vector<Tap> m_Taps;
    double m_Phase = 0.0;
};

std::unique_ptr<DSPEffect> CreateChorusEffect() { return std::make_unique<ChorusEffect>(); }
} // namespace AudioKit
