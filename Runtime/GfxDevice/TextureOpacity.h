#pragma once
// Which texels of a device's textures are fully opaque (alpha 255), kept from
// the data each texture was uploaded with, so that a draw can tell whether
// every texel it may sample is opaque. A texture not recorded, or changed in
// part since, answers "not opaque".
#include "Runtime/Shaders/TextureID.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

// Where a texel's alpha byte sits in uncompressed data.
struct TexelAlphaLayout
{
    int bytesPerTexel = 4;
    int alphaOffset = 3; // -1: no alpha channel, every texel opaque
};

struct TextureOpacity
{
    int width = 0, height = 0;
    bool clamped = false; // wrap mode clamp: samples past an edge read the edge
    bool nearest = false; // point filtering
    bool wholeOpaque = false;
    // (width + 1) x (height + 1) running counts of non-opaque texels of
    // level 0; empty for mip-mapped textures, where only wholeOpaque counts.
    std::vector<uint32_t> transparentSums;

    // Non-opaque texels in the inclusive texel bounds.
    uint32_t TransparentIn(int x0, int y0, int x1, int y1) const;
};

// Records by texture ID; draws look them up by the back end's handle (what a
// texture unit holds), which must still be the ID's handle in TextureIDMap.
class TextureOpacityTable
{
public:
    // Level 0 of width x height first, then mipCount - 1 smaller levels;
    // data shorter than that is not recorded. `handle` is the ID's handle.
    void Record(TextureID texture, TextureHandle handle, const uint8_t* data, int dataSize, int width, int height,
                TexelAlphaLayout layout, int mipCount);
    // Its data changed in a way not recorded.
    void Forget(TextureID texture);
    // The texture is gone: its sampling too.
    void Delete(TextureID texture);
    // Wrap and filter, kept across uploads (they may come first).
    void SetSampling(TextureID texture, bool clamped, bool nearest);

    // True when every texel a sample inside the uv rectangle can read is
    // opaque.
    bool IsOpaque(TextureHandle handle, float u0, float v0, float u1, float v1) const;

private:
    struct Entry
    {
        TextureHandle handle = 0;
        TextureOpacity opacity;
    };
    std::unordered_map<TextureID, Entry> m_Textures;
    std::unordered_map<TextureHandle, TextureID> m_ByHandle;
    struct Sampling
    {
        bool clamped = false, nearest = false;
    };
    std::unordered_map<TextureID, Sampling> m_Sampling;
};
