/*
 * Records which texels of an upload are opaque and answers whether a uv rectangle can touch any
 * other. Record scans the data and keeps either a single verdict or a table of running counts;
 * IsOpaque turns the rectangle into texel bounds and reads the count from that table. Two maps are
 * kept in step: every ID in m_ByHandle has an entry in m_Textures. Sampling state lives apart, so
 * that it survives Forget and new uploads.
 */
#include "Runtime/GfxDevice/TextureOpacity.h"

#include "Runtime/GfxDevice/TextureIDMap.h"

#include <algorithm>
#include <cmath>

namespace
{
bool LevelIsOpaque(const uint8_t* data, size_t texels, TexelAlphaLayout layout)
{
    for (size_t i = 0; i < texels; ++i)
        if (data[i * size_t(layout.bytesPerTexel) + size_t(layout.alphaOffset)] != 255)
            return false;
    return true;
}

// Entry (x + 1, y + 1) counts the non-opaque texels from (0, 0) to (x, y) inclusive. Row 0 and
// column 0 stay zero, so TransparentIn needs no special case at the edges.
std::vector<uint32_t> TransparentSums(const uint8_t* data, int width, int height, TexelAlphaLayout layout)
{
    const size_t stride = size_t(width) + 1;
    std::vector<uint32_t> sums(stride * (size_t(height) + 1), 0);
    for (int y = 0; y < height; ++y)
    {
        uint32_t row = 0;
        const uint8_t* texel = data + size_t(y) * size_t(width) * size_t(layout.bytesPerTexel) + size_t(layout.alphaOffset);
        for (int x = 0; x < width; ++x, texel += layout.bytesPerTexel)
        {
            row += *texel != 255 ? 1u : 0u;
            sums[(size_t(y) + 1) * stride + size_t(x) + 1] = sums[size_t(y) * stride + size_t(x) + 1] + row;
        }
    }
    return sums;
}
} // namespace

uint32_t TextureOpacity::TransparentIn(int x0, int y0, int x1, int y1) const
{
    const size_t stride = size_t(width) + 1;
    const auto at = [&](int x, int y) { return transparentSums[size_t(y) * stride + size_t(x)]; };
    // Needs 0 <= x0 <= x1 < width, and likewise for y. With column 4 of an 8x4 texture
    // transparent, texels (3, 0) to (5, 1) give 2 - 0 - 0 + 0 = 2.
    return at(x1 + 1, y1 + 1) - at(x0, y1 + 1) - at(x1 + 1, y0) + at(x0, y0);
}

void TextureOpacityTable::Record(TextureID texture, TextureHandle handle, const uint8_t* data, int dataSize, int width,
                                 int height, TexelAlphaLayout layout, int mipCount)
{
    // Dropping the old record first means that every early return below leaves the texture
    // unrecorded, not described by stale data.
    Forget(texture);
    if (data == nullptr || handle == 0 || width <= 0 || height <= 0 || layout.bytesPerTexel <= 0 ||
        layout.alphaOffset >= layout.bytesPerTexel)
        return;
    TextureOpacity opacity;
    opacity.width = width;
    opacity.height = height;
    const auto sampling = m_Sampling.find(texture);
    if (sampling != m_Sampling.end())
    {
        opacity.clamped = sampling->second.clamped;
        opacity.nearest = sampling->second.nearest;
    }
    bool opaque = true;
    if (layout.alphaOffset >= 0)
    {
        const size_t levels = size_t(std::max(mipCount, 1));
        size_t offset = 0;
        for (size_t level = 0; level < levels; ++level)
        {
            const size_t w = std::max(size_t(width) >> level, size_t(1));
            const size_t h = std::max(size_t(height) >> level, size_t(1));
            const size_t bytes = w * h * size_t(layout.bytesPerTexel);
            // Checked before the level is read, and for every level even once opaque is false. A
            // 4x2 chain of three levels at 4 bytes needs 32 + 8 + 4 = 44 bytes.
            if (dataSize < 0 || offset + bytes > size_t(dataSize))
                return;
            opaque = opaque && LevelIsOpaque(data + offset, w * h, layout);
            offset += bytes;
        }
        // The counts describe level 0 alone, while a mip-mapped draw may read smaller levels.
        if (!opaque && levels == 1)
            opacity.transparentSums = TransparentSums(data, width, height, layout);
    }
    opacity.wholeOpaque = opaque;
    m_Textures[texture] = Entry{handle, std::move(opacity)};
    m_ByHandle[handle] = texture;
}

void TextureOpacityTable::Delete(TextureID texture)
{
    Forget(texture);
    m_Sampling.erase(texture);
}

void TextureOpacityTable::Forget(TextureID texture)
{
    const auto found = m_Textures.find(texture);
    if (found == m_Textures.end())
        return;
    const auto byHandle = m_ByHandle.find(found->second.handle);
    // The handle may since have been recorded for another texture, whose lookup must stay.
    if (byHandle != m_ByHandle.end() && byHandle->second == texture)
        m_ByHandle.erase(byHandle);
    m_Textures.erase(found);
}

void TextureOpacityTable::SetSampling(TextureID texture, bool clamped, bool nearest)
{
    m_Sampling[texture] = {clamped, nearest};
    const auto found = m_Textures.find(texture);
    if (found != m_Textures.end())
    {
        found->second.opacity.clamped = clamped;
        found->second.opacity.nearest = nearest;
    }
}

bool TextureOpacityTable::IsOpaque(TextureHandle handle, float u0, float v0, float u1, float v1) const
{
    const auto byHandle = m_ByHandle.find(handle);
    if (byHandle == m_ByHandle.end())
        return false;
    // A texture deleted around the device, its handle since reused, no
    // longer maps to it.
    if (handle == 0 || TextureIDMap::Query(byHandle->second) != handle)
        return false;
    const TextureOpacity& opacity = m_Textures.at(byHandle->second).opacity;
    if (opacity.wholeOpaque)
        return true;
    // Written as a negated <= so that NaN bounds fail as well as inverted ones.
    if (opacity.transparentSums.empty() || !(u0 <= u1 && v0 <= v1) || !std::isfinite(u0 + u1 + v0 + v1))
        return false;
    // Samples lie in [u0, u1) (fragment centres inside the primitive): a
    // nearest sample reads texel floor(u * size); a bilinear one reads
    // floor(u * size - 0.5) and the one after it.
    const double offset = opacity.nearest ? 0.0 : 0.5;
    const int extra = opacity.nearest ? 0 : 1;
    // Limits the value before the conversion to int, which is undefined for doubles out of range,
    // yet leaves it outside the texture so the repeat check still sees it.
    const auto bound = [&](double texel, int size) { return int(std::clamp(texel, -2.0, double(size) + 2.0)); };
    int x0 = bound(std::floor(double(u0) * opacity.width - offset), opacity.width);
    // At width 8, u1 = 0.5 gives ceil(4) - 1 = 3 for nearest, and ceil(3.5) - 1 + 1 = 4 for
    // bilinear.
    int x1 = bound(std::ceil(double(u1) * opacity.width - offset) - 1 + extra, opacity.width);
    int y0 = bound(std::floor(double(v0) * opacity.height - offset), opacity.height);
    int y1 = bound(std::ceil(double(v1) * opacity.height - offset) - 1 + extra, opacity.height);
    // An empty range such as u0 = u1 = 0.5 gives 4 and 3 with nearest; it is widened to one texel.
    x1 = std::max(x0, x1);
    y1 = std::max(y0, y1);
    // Past an edge a repeating texture reads the far side.
    if (!opacity.clamped && (x0 < 0 || y0 < 0 || x1 >= opacity.width || y1 >= opacity.height))
        return false;
    // Bounds still outside belong to a clamped texture and collapse onto its edge: at width 8, u
    // from 4 to 9 becomes column 7.
    x0 = std::clamp(x0, 0, opacity.width - 1);
    x1 = std::clamp(x1, 0, opacity.width - 1);
    y0 = std::clamp(y0, 0, opacity.height - 1);
    y1 = std::clamp(y1, 0, opacity.height - 1);
    return opacity.TransparentIn(x0, y0, x1, y1) == 0;
}
