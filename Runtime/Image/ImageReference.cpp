/*
 * Implements views of pixel memory and the images that own such memory. Drawing operations check
 * that pixels are present, describe the views as PixelImage values and leave the work to the
 * blitter functions. An owned image is a view whose m_Data comes from AllocateBlock and goes back
 * through FreeBlock. AllocateBlock applies the same tests as the view constructor, so an image,
 * too, has pixels only for a readable format with positive sides.
 */
#include "Runtime/Image/ImageReference.h"

#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/Image/ImageBlitter.h"
#include "Runtime/Image/ImageSizes.h"

#include <algorithm>

namespace
{
PixelImage ToPixelImage(const ImageReference& r)
{
    return PixelImage(r.GetWidth(), r.GetHeight(), r.GetRowBytes(), TextureFormatToPixelFormat(r.GetFormat()), r.GetImageData());
}
} // namespace

// When a test fails, size and format are still stored but m_Data stays null, so callers must look
// at the pointer to know whether there are pixels.
ImageReference::ImageReference(int width, int height, int rowBytes, int format, void* data)
    : m_Format(format), m_Width(width), m_Height(height), m_RowBytes(rowBytes)
{
    if (data != nullptr && width > 0 && height > 0 && IsReadableImageFormat(format))
        m_Data = static_cast<uint8_t*>(data);
}

void ImageReference::BlitImage(const ImageReference& source, int mode) const
{
    if (m_Data == nullptr || source.m_Data == nullptr)
        return;
    BlitPixels(ToPixelImage(*this), ToPixelImage(source), mode);
}

void ImageReference::BlitImageAt(int x, int y, const ImageReference& source) const
{
    if (m_Data == nullptr || source.m_Data == nullptr)
        return;
    BlitPixelsAt(ToPixelImage(*this), x, y, ToPixelImage(source));
}

void ImageReference::FlipImageY() const
{
    if (m_Data != nullptr)
        FlipPixelImageY(ToPixelImage(*this));
}

void ImageReference::ClearImage(const ColorRGBA32& color, int flags) const
{
    if (m_Data == nullptr)
        return;
    // Packed with alpha in the top byte: a 255, r 1, g 2, b 3 gives 0xFF010203.
    const uint32_t word = uint32_t(color.a) << 24 | uint32_t(color.r) << 16 | uint32_t(color.g) << 8 | color.b;
    ClearPixelImage(ToPixelImage(*this), word, flags);
}

ImageReference ImageReference::GetSubImage(int x, int y, int width, int height) const
{
    ImageReference sub;
    sub.m_Format = m_Format;
    if (m_Data == nullptr)
        return sub;
    const int x0 = std::clamp(x, 0, m_Width);
    const int y0 = std::clamp(y, 0, m_Height);
    // The sum is made in 64 bits so that a huge width cannot overflow. At x 8 with width 5 in a
    // view 10 wide, min(13, 10) - 8 leaves 2. A negative result becomes 0, and the constructor
    // then yields a view without pixels.
    const int cw = std::max(int(std::min<int64_t>(int64_t(width) + x0, m_Width) - x0), 0);
    const int ch = std::max(int(std::min<int64_t>(int64_t(height) + y0, m_Height) - y0), 0);
    return ImageReference(cw, ch, m_RowBytes, m_Format,
                          m_Data + ptrdiff_t(x0) * GetBytesFromTextureFormat(m_Format) + ptrdiff_t(y0) * m_RowBytes);
}

uint8_t* Image::AllocateBlock(int width, int height, int format)
{
    if (width <= 0 || height <= 0 || !IsReadableImageFormat(format))
        return nullptr;
    // Multiplied as size_t, since an int could overflow for a large image. A 10x4 RGB24 image
    // takes 120 bytes plus the slack.
    const size_t size = size_t(width) * size_t(GetBytesFromTextureFormat(format)) * size_t(height) + kImageDataSlack;
    return static_cast<uint8_t*>(MallocInternal(size, 16, kMemTexture, kAllocateOptionNone, __FILE__, __LINE__));
}

void Image::FreeBlock()
{
    if (m_Data != nullptr)
        FreeInternal(m_Data, kMemTexture);
    m_Data = nullptr;
}

Image::Image(int width, int height, int format)
{
    m_Format = format;
    m_Width = width;
    m_Height = height;
    m_RowBytes = width * GetBytesFromTextureFormat(format);
    m_Data = AllocateBlock(width, height, format);
}

Image::~Image()
{
    FreeBlock();
}

void Image::ReallocateImage(int width, int height, int format, bool exact)
{
    // Has to be computed before the fields change, because the size of the block is not stored.
    // Going from 8x8 RGBA32 to 8x8 RGB24 compares 260 with 195 and keeps the block unless exact is
    // set. From then on the image counts as 195, so going back allocates a new block.
    const int64_t oldSize = int64_t(m_RowBytes) * m_Height + GetBytesFromTextureFormat(m_Format);
    const int bpp = GetBytesFromTextureFormat(format);
    const int64_t newSize = int64_t(width) * bpp * height + bpp;
    m_Format = format;
    m_Width = width;
    m_Height = height;
    m_RowBytes = width * bpp;
    // A kept block must still satisfy the view invariant (readable, positive sides).
    const bool holdsPixels = width > 0 && height > 0 && IsReadableImageFormat(format);
    const bool keep = m_Data != nullptr && holdsPixels && (exact ? oldSize == newSize : oldSize >= newSize);
    if (keep)
        return;
    FreeBlock();
    m_Data = AllocateBlock(width, height, format);
}

void Image::ReformatImage(const ImageReference& source, int width, int height, int format, int mode)
{
    // source may be this image, so the old block and fields must stay until the blit has read
    // them. If the allocation fails, the blit does nothing and the image ends up without pixels.
    uint8_t* block = AllocateBlock(width, height, format);
    const int rowBytes = width * GetBytesFromTextureFormat(format);
    ImageReference(width, height, rowBytes, format, block).BlitImage(source, mode);
    FreeBlock();
    m_Format = format;
    m_Width = width;
    m_Height = height;
    m_RowBytes = rowBytes;
    m_Data = block;
}

void Image::ReformatImageIfNeeded(int width, int height, int format, int mode)
{
    if (width != m_Width || height != m_Height || format != m_Format)
        ReformatImage(*this, width, height, format, mode);
}
