/*
 * Allocates and frees the pixel block of an owned image; a view leaves its memory to whoever owns
 * it.
 */
#include "Runtime/Image/PixelImage.h"

#include <new>

PixelImage::PixelImage(int w, int h, const PixelFormat& f) : width(w), height(h), format(f), m_Owned(true)
{
    const int bpp = f.BytesPerPixel();
    rowBytes = w * bpp;
    if (w > 0 && h > 0 && bpp > 0)
        pixels = new (std::nothrow) uint8_t[(size_t(w) * size_t(h) + 1) * size_t(bpp)];
}

PixelImage::~PixelImage()
{
    if (m_Owned)
        delete[] pixels;
}
