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
        for (int c = 0; c < channels; ++c)
        {
            State& s = m_State[std::size_t(c)];
            for (std::size_t i = 0; i < frames; ++i)
            {
                float& x = samples[i * std::size_t(channels) + std::size_t(c)];
                const double in = x;
                const double out = m_B0 * in + m_B1 * s.x1 + m_B2 * s.x2 - m_A1 * s.y1 - m_A2 * s.y2;
                s.x2 = s.x1;
                s.x1 = in;
                s.y2 = s.y1;
                s.y1 = out;
                x = float(out);
            }
        }
    }

private:
    struct State
    {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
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
        m_B0 = side / a0;
        m_B1 = (m_HighPass ? -2.0 * side : 2.0 * side) / a0;
        m_B2 = side / a0;
        m_A1 = -2.0 * cosine / a0;
        m_A2 = (1.0 - alpha) / a0;
    }

    bool m_HighPass;
    double m_B0 = 1, m_B1 = 0, m_B2 = 0, m_A1 = 0, m_A2 = 0;
    std::vector<State> m_State;
};

std::unique_ptr<DSPEffect> CreateResonantFilterEffect(bool highPass)
{
    return std::make_unique<ResonantFilterEffect>(highPass);
}
} // namespace AudioKit
