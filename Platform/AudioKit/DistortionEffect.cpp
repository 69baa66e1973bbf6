// The distortion unit: a soft clipper, out = (1 + k) x / (1 + k |x|) with
// k = 2 level / (1 - level). Parameter 0: level (0 .. 1, 0.5); level 0
// leaves the sound unchanged.
#include "Platform/AudioKit/DSPEffects.h"

#include <algorithm>

namespace AudioKit
{
class DistortionEffect final : public DSPEffect
{
public:
    DistortionEffect() : DSPEffect({{0.0f, 1.0f, 0.5f}}) {}

    void Process(float* samples, std::size_t frames, int channels) override
    {
        const float level = std::min(Value(0), 0.999f);
        const float k = 2.0f * level / (1.0f - level);
        for (std::size_t i = 0, n = frames * std::size_t(channels); i < n; ++i)
            samples[i] = (1.0f + k) * samples[i] / (1.0f + k * std::fabs(samples[i]));
    }
};

std::unique_ptr<DSPEffect> CreateDistortionEffect() { return std::make_unique<DistortionEffect>(); }
} // namespace AudioKit
