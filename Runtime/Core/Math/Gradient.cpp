/*
 * Samples colour gradients in integer arithmetic and repairs key counts after a read. Evaluate
 * looks up the segment around a time separately for colour and for alpha, then blends the two
 * neighbouring slots by a fraction of 256. The segment search needs at least two keys, which
 * Evaluate checks before each call.
 */
#include "Runtime/Core/Math/Gradient.h"

#include <algorithm>

namespace
{
// Index j of the key that ends the segment holding t, for keys[0 .. count-1]
// (count >= 2), and the 8-bit fraction 0..256 of t inside [keys[j-1], keys[j]].
struct GradientSegment
{
    int end;
    int fraction;
};

GradientSegment FindGradientSegment(const std::uint16_t* keyTimes, int count, std::uint32_t t)
{
    std::uint32_t first = keyTimes[0];
    std::uint32_t last = keyTimes[count - 1];
    std::uint32_t clamped = std::min(std::max(t, first), last);
    int j = 1;
    // Stopping at count - 1 keeps j on a real key; a time equal to a key's time belongs to the
    // segment that ends there.
    while (j < count - 1 && clamped > keyTimes[j])
        ++j;
    std::int64_t t0 = keyTimes[j - 1];
    std::int64_t span = std::int64_t(keyTimes[j]) - t0;
    if (span == 0)
        span = 1;
    // With keys at 0 and 65535, time 32768 gives 32768 >> 8 = 128 and time 65535 gives 65536 >> 8
    // = 256, so the end key's colour is reached exactly.
    std::int64_t fraction = ((std::int64_t(clamped) - t0) * 65536 / span) >> 8;
    return {j, int(std::clamp<std::int64_t>(fraction, 0, 256))};
}

std::uint8_t LerpGradientByte(std::uint8_t from, std::uint8_t to, int fraction)
{
    // Arithmetic shift: the floor of (to - from) * fraction / 256.
    return std::uint8_t(int(from) + (((int(to) - int(from)) * fraction) >> 8));
}
} // namespace

GradientNEW::GradientNEW()
{
    m_Keys[0] = m_Keys[1] = ColorRGBA32{255, 255, 255, 255};
    m_ColorTimes[1] = m_AlphaTimes[1] = 65535;
}

void GradientNEW::RepairAfterRead()
{
    if (m_NumColorKeys > kMaxKeys)
        m_NumColorKeys = kMaxKeys;
    if (m_NumAlphaKeys > kMaxKeys)
        m_NumAlphaKeys = kMaxKeys;
    if (m_NumColorKeys < 2)
    {
        // Slot 1 takes only r, g and b from slot 0, since its a belongs to alpha key 1, which may
        // be valid.
        m_NumColorKeys = 2;
        m_Keys[1].r = m_Keys[0].r;
        m_Keys[1].g = m_Keys[0].g;
        m_Keys[1].b = m_Keys[0].b;
        m_ColorTimes[0] = 0;
        m_ColorTimes[1] = 65535;
    }
    if (m_NumAlphaKeys < 2)
    {
        m_NumAlphaKeys = 2;
        m_Keys[1].a = m_Keys[0].a;
        m_AlphaTimes[0] = 0;
        m_AlphaTimes[1] = 65535;
    }
}

ColorRGBA32 GradientNEW::Evaluate(std::uint32_t time16) const
{
    const int colorCount = std::min<int>(m_NumColorKeys, kMaxKeys);
    const int alphaCount = std::min<int>(m_NumAlphaKeys, kMaxKeys);
    ColorRGBA32 color{255, 255, 255, 255};
    if (colorCount >= 2)
    {
        GradientSegment s = FindGradientSegment(m_ColorTimes, colorCount, time16);
        color = BlendColors32(m_Keys[s.end - 1], m_Keys[s.end], s.fraction);
    }
    if (alphaCount >= 2)
    {
        GradientSegment s = FindGradientSegment(m_AlphaTimes, alphaCount, time16);
        // Replaces the alpha that the colour blend took at the colour keys' times.
        color.a = LerpGradientByte(m_Keys[s.end - 1].a, m_Keys[s.end].a, s.fraction);
    }
    return color;
}

ColorRGBA32 BlendColors32(const ColorRGBA32& from, const ColorRGBA32& to, int fraction)
{
    return {LerpGradientByte(from.r, to.r, fraction), LerpGradientByte(from.g, to.g, fraction),
            LerpGradientByte(from.b, to.b, fraction), LerpGradientByte(from.a, to.a, fraction)};
}
