// Low-pass and high-pass units: a second-order (biquad) filter per channel.
// Parameters: 0 cutoff in Hz (10 .. 22000, 5000), 1 resonance (1 .. 10, 1);
// resonance 1 is the flat Butterworth response, higher values raise a peak
// at the cutoff.
#include "Platform/AudioKit/AudioSystem.h"
#include "Platform/AudioKit/DSPEffects.h"

namespace AudioKit
{
class ResonantFilterEffect final : public DSPEffect
{
public:
    explicit ResonantFilterEffect(bool highPass)
        : DSPEffect({{10.0f, 22000.0f, 5000.0f}, {1.0f, 10.0f, 1.0f}}), m_HighPass(highPass)
    {
        Changed();
    }

    void Process(float* samples, std::size_t frames, int channels) override
    {
        if (m_State.size() != std::size_t(channels))
            m_State.assign(std::size_t(channels), State{});
        // Two channels at a time: each sample waits on the channel's previous
        // output, so two independent channels side by side keep the processor busy.
        const Coefficients k = m_K;
        const std::size_t stride = std::size_t(channels);
        std::size_t c = 0;
        for (; c + 2 <= stride; c += 2)
        {
            State left = m_State[c], right = m_State[c + 1];
            float* x = samples + c;
            for (std::size_t i = 0; i < frames; ++i, x += stride)
            {
                x[0] = left.Step(k, x[0]);
                x[1] = right.Step(k, x[1]);
            }
            m_State[c] = left;
            m_State[c + 1] = right;
        }
        if (c < stride)
        {
            State last = m_State[c];
            float* x = samples + c;
            for (std::size_t i = 0; i < frames; ++i, x += stride)
                *x = last.Step(k, *x);
            m_State[c] = last;
        }
    }

private:
    struct Coefficients
    {
        double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    };
    struct State
    {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        float Step(const Coefficients& k, float sample)
        {
            const double in = sample;
            const double out = k.b0 * in + k.b1 * x1 + k.b2 * x2 - k.a1 * y1 - k.a2 * y2;
            x2 = x1;
            x1 = in;
            y2 = y1;
            y1 = out;
            return float(out);
        }
    };

    void Changed() override
    {
        const double cutoff = std::min(double(Value(0)), 0.49 * kMixRate);
        const double q = 0.70710678 * double(Value(1));
        const double w0 = 2.0 * 3.14159265358979 * cutoff / kMixRate;
        const double cosine = std::cos(w0);
        const double alpha = std::sin(w0) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        const double side = m_HighPass ? (1.0 + cosine) / 2.0 : (1.0 - cosine) / 2.0;
        m_K.b0 = side / a0;
        m_K.b1 = (m_HighPass ? -2.0 * side : 2.0 * side) / a0;
        m_K.b2 = side / a0;
        m_K.a1 = -2.0 * cosine / a0;
        m_K.a2 = (1.0 - alpha) / a0;
    }

    bool m_HighPass;
    Coefficients m_K;
    std::vector<State> m_State;
};

std::unique_ptr<DSPEffect> CreateResonantFilterEffect(bool highPass)
{
    return std::make_unique<ResonantFilterEffect>(highPass);
}
} // namespace AudioKit
