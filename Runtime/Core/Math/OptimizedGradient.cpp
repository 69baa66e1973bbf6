#include "Runtime/Core/Math/OptimizedGradient.h"

#include "Runtime/Core/Math/Gradient.h"

#include <algorithm>

namespace
{
// Index j of the key that ends the segment holding t, for keys[0 .. count-1]
// (count >= 2), and the 8-bit fraction 0..256 of t inside [keys[j-1], keys[j]].
struct Segment
{
    int end;
    int fraction;
};

Segment FindSegment(const std::uint16_t* keyTimes, int count, std::uint32_t t)
{
    std::uint32_t first = keyTimes[0];
    std::uint32_t last = keyTimes[count - 1];
    std::uint32_t clamped = std::min(std::max(t, first), last);
    int j = 1;
    while (j < count - 1 && clamped > keyTimes[j])
        ++j;
    std::int64_t t0 = keyTimes[j - 1];
    std::int64_t span = std::int64_t(keyTimes[j]) - t0;
    if (span == 0)
        span = 1;
    std::int64_t fraction = ((std::int64_t(clamped) - t0) * 65536 / span) >> 8;
    return {j, int(std::clamp<std::int64_t>(fraction, 0, 256))};
}

std::uint8_t Lerp8(std::uint8_t from, std::uint8_t to, int fraction)
{
    // Arithmetic shift: the floor of (to - from) * fraction / 256.
    return std::uint8_t(int(from) + (((int(to) - int(from)) * fraction) >> 8));
}
} // namespace

void OptimizedGradient::Build(const GradientNEW& gradient)
{
    const int colorCount = std::min<int>(gradient.m_NumColorKeys, GradientNEW::kMaxKeys);
    const int alphaCount = std::min<int>(gradient.m_NumAlphaKeys, GradientNEW::kMaxKeys);

    int n = 0;
    for (int i = 0; i < colorCount; ++i)
        times[n++] = gradient.m_ColorTimes[i];
    for (int i = 0; i < alphaCount; ++i)
        times[n++] = gradient.m_AlphaTimes[i];
    // Duplicates are replaced by the last entry, which is compared again.
    for (int i = 0; i < n - 1; ++i)
        for (int j = i + 1; j < n;)
        {
            if (times[j] == times[i])
                times[j] = times[--n];
            else
                ++j;
        }
    std::sort(times, times + n);

    for (int k = 0; k < n; ++k)
    {
        ColorRGBA32 color{255, 255, 255, 255};
        if (colorCount >= 2)
        {
            Segment s = FindSegment(gradient.m_ColorTimes, colorCount, times[k]);
            const ColorRGBA32& c0 = gradient.m_Keys[s.end - 1];
            const ColorRGBA32& c1 = gradient.m_Keys[s.end];
            color = {Lerp8(c0.r, c1.r, s.fraction), Lerp8(c0.g, c1.g, s.fraction), Lerp8(c0.b, c1.b, s.fraction),
                     Lerp8(c0.a, c1.a, s.fraction)};
        }
        if (alphaCount >= 2)
        {
            Segment s = FindSegment(gradient.m_AlphaTimes, alphaCount, times[k]);
            color.a = Lerp8(gradient.m_Keys[s.end - 1].a, gradient.m_Keys[s.end].a, s.fraction);
        }
        colors[k] = std::uint32_t(color.r) | std::uint32_t(color.g) << 8 | std::uint32_t(color.b) << 16 |
                    std::uint32_t(color.a) << 24;
    }
    keyCount = n;
    invSpans[0] = 0;
    for (int i = 1; i < n; ++i)
    {
        std::uint32_t span = times[i] - times[i - 1];
        invSpans[i] = (1u << 24) / (span == 0 ? 1u : span) + 1;
    }
}
