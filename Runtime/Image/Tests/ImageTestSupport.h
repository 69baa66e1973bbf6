#pragma once
// Test images over padded buffers: an offset before the first row, rows
// farther apart than the pixels need and guard bytes that must stay intact.
#include "Runtime/Image/PixelConverter.h"
#include "Runtime/Image/PixelImage.h"

#include <random>
#include <vector>

constexpr uint8_t kGuard = 0xCD;

struct TestImage
{
    int width, height, bpp, offset, pitch;
    PixelFormat format;
    std::vector<uint8_t> buffer;

    TestImage(int w, int h, const PixelFormat& f, int offset_ = 0, int extraPitch = 0)
        : width(w), height(h), bpp(f.BytesPerPixel()), offset(offset_), pitch(w * f.BytesPerPixel() + extraPitch), format(f),
          buffer(size_t(offset_ + pitch * h + 8), kGuard)
    {
    }
    uint8_t* At(int x, int y) { return buffer.data() + offset + y * pitch + x * bpp; }
    PixelImage View() { return PixelImage(width, height, pitch, format, buffer.data() + offset); }
    uint32_t Pixel(int x, int y)
    {
        uint32_t v = 0;
        for (int i = bpp - 1; i >= 0; --i)
            v = v << 8 | At(x, y)[i];
        return v;
    }
    void SetPixel(int x, int y, uint32_t v)
    {
        for (int i = 0; i < bpp; ++i)
            At(x, y)[i] = uint8_t(v >> (8 * i));
    }
    void Randomize(std::mt19937& rng)
    {
        for (int y = 0; y < height; ++y)
            for (int i = 0; i < width * bpp; ++i)
                At(0, y)[i] = uint8_t(rng());
    }
    // Every byte outside the pixels of the image still holds the guard.
    bool GuardsIntact()
    {
        std::vector<bool> inside(buffer.size(), false);
        for (int y = 0; y < height; ++y)
            for (int i = 0; i < width * bpp; ++i)
                inside[size_t(offset + y * pitch + i)] = true;
        for (size_t i = 0; i < buffer.size(); ++i)
            if (!inside[i] && buffer[i] != kGuard)
                return false;
        return true;
    }
};

// The source index of destination position i, nearest stepping.
inline int NearestIndex(int s, int d, int i)
{
    const int64_t step = (int64_t(s) << 16) / d;
    return int((step / 2 + i * step) >> 16);
}

// The 16.16 source position of destination position i, bilinear stepping.
inline int64_t BilinearPosition(int s, int d, int i)
{
    if (d < s)
    {
        const int64_t step = (int64_t(s) << 16) / d;
        return step / 2 - 32768 + i * step;
    }
    return i * (((int64_t(s) << 16) - 65536) / (d == 1 ? 1 : d - 1));
}
