#pragma once
// An image as the blitter sees it: size, row distance, pixel format and the
// top row's first byte. A view points at memory owned elsewhere; an owned
// image (a blitter temporary) allocates (width x height + 1) pixels, not
// cleared. Zero width, zero height or null pixels make an empty image.
#include "Runtime/Image/PixelFormat.h"

struct PixelImage
{
    int width = 0;
    int height = 0;
    int rowBytes = 0;
    PixelFormat format;
    uint8_t* pixels = nullptr;

    PixelImage() = default;
    PixelImage(int w, int h, int rowBytes_, const PixelFormat& f, void* p)
        : width(w), height(h), rowBytes(rowBytes_), format(f), pixels(static_cast<uint8_t*>(p))
    {
    }
    // Owned; pixels stay null when the size is not positive or memory runs out.
    PixelImage(int w, int h, const PixelFormat& f);
    ~PixelImage();
    PixelImage(const PixelImage&) = delete;
    PixelImage& operator=(const PixelImage&) = delete;

    bool IsEmpty() const { return width <= 0 || height <= 0 || pixels == nullptr; }
    // A view of this image's pixels.
    PixelImage View() const { return PixelImage(width, height, rowBytes, format, pixels); }
    uint8_t* Row(int y) const { return pixels + ptrdiff_t(y) * rowBytes; }

private:
    bool m_Owned = false;
};
