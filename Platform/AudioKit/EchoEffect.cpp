// The echo unit: each channel's input returns after the delay, and every
// return is fed back at the decay ratio. Parameters: 0 delay in ms
// (10 .. 5000, 500), 1 decay ratio (0 .. 1, 0.5), 2 channel limit (0 .. 16,
// 0; kept, not used), 3 dry mix (0 .. 1, 1), 4 wet mix (0 .. 1, 1).
#include "Platform/AudioKit/AudioSystem.h"
#include "Platform/AudioKit/DSPEffects.h"

namespace AudioKit
{
class EchoEffect final : public DSPEffect
{
public:
    EchoEffect()
        : DSPEffect({{10.0f, 5000.0f, 500.0f}, {0.0f, 1.0f, 0.5f}, {0.0f, 16.0f, 0.0f}, {0.0f, 1.0f, 1.0f},
                     {0.0f, 1.0f, 1.0f}})
    {
    }

    void Process(float* samples, std::size_t frames, int channels) override
    {
        const std::size_t delay = std::max<std::size_t>(1, std::size_t(std::lround(Value(0) * kMixRate / 1000.0f)));
        if (m_Lines.size() != std::size_t(channels) || m_Lines[0].Length() != delay)
        {
            m_Lines.assign(std::size_t(channels), DelayLine());
            for (DelayLine& line : m_Lines)
                line.Resize(delay);
        }
        const float decay = Value(1), dry = Value(3), wet = Value(4);
        const std::size_t stride = std::size_t(channels);
        // Channel by channel (they don't mix), in runs up to the line's wrap; the
        // line is as long as the delay, so the return is the oldest value.
        for (std::size_t c = 0; c < stride; ++c)
        {
            RingCursor line(m_Lines[c]);
            float* x = samples + c;
            for (std::size_t done = 0; done < frames;)
            {
                const std::size_t run = std::min(frames - done, line.UntilWrap());
                float* held = line.data + line.position;
                for (std::size_t i = 0; i < run; ++i, x += stride)
                {
                    const float returned = held[i];
                    held[i] = *x + decay * returned;
                    *x = dry * *x + wet * returned;
                }
                line.Advance(run);
                done += run;
            }
            line.Store(m_Lines[c]);
        }
    }

private:
    std::vector<DelayLine> m_Lines;
};

std::unique_ptr<DSPEffect> CreateEchoEffect() { return std::make_unique<EchoEffect>(); }
} // namespace AudioKit
