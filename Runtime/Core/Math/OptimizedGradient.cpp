/*
 * Merges the colour and alpha key times into one ascending list without duplicates, stores the
 * packed colour at each, then a fixed-point reciprocal of each gap.
 */
#include "Runtime/Core/Math/OptimizedGradient.h"

#include "Runtime/Core/Math/Gradient.h"

#include <algorithm>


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
    // Appending one list after the other and filling holes from the end leave the times unordered;
    // the unsigned subtraction below needs them ascending.
    std::sort(times, times + n);

    for (int k = 0; k < n; ++k)
    {
        const ColorRGBA32 color = gradient.Evaluate(times[k]);
        colors[k] = std::uint32_t(color.r) | std::uint32_t(color.g) << 8 | std::uint32_t(color.b) << 16 |
                    std::uint32_t(color.a) << 24;
    }
    keyCount = n;
    invSpans[0] = 0;
    for (int i = 1; i < n; ++i)
    {
        std::uint32_t span = times[i] - times[i - 1];
        // The + 1 makes up for truncation: a span of 3 gives 5592406, and 3 times that is
        // 16777218, just past 2^24.
        invSpans[i] = (1u << 24) / (span == 0 ? 1u : span) + 1;
    }
}
