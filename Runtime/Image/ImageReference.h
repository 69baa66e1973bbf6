#pragma once
// Views of texture pixels by TextureFormat, and owned images. A view holds
// pixels (non-null data) only for a readable format with positive sides;
// every operation does nothing on a view without pixels.
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Image/TextureFormat.h"

#include <cstddef>
#include <cstdint>

class ImageReference
{
public:
    ImageReference() = default;
    ImageReference(int width, int height, int rowBytes, int format, void* data);

    int GetFormat() const { return m_Format; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetRowBytes() const { return m_RowBytes; }
    uint8_t* GetImageData() const { return m_Data; }
    uint8_t* GetRowPtr(int y) const { return m_Data + ptrdiff_t(y) * m_RowBytes; }

    // Copies or converts source into this view; mode 0 copy, 1 nearest, 2 bilinear.
    void BlitImage(const ImageReference& source, int mode = 0) const;
    // Copies source with its top-left corner at (x, y), clipped, unscaled.
    void BlitImageAt(int x, int y, const ImageReference& source) const;
    void FlipImageY() const;
    // flags: bit 0 colour channels, bit 1 alpha.
    void ClearImage(const ColorRGBA32& color, int flags = 3) const;
    // The rectangle clipped to this view, sharing its rows.
    ImageReference GetSubImage(int x, int y, int width, int height) const;

protected:
    int m_Format = kTexFormatNone;
    int m_Width = 0;
    int m_Height = 0;
    int m_RowBytes = 0;
    uint8_t* m_Data = nullptr;
};

// An ImageReference owning its block: rowBytes x height + 16 bytes,
// 16-byte aligned, not cleared; rowBytes is width x bytes per pixel.
class Image : public ImageReference
{
public:
    Image() = default;
    Image(int width, int height, int format);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Takes the new size and format and keeps the block when it is large
    // enough (exact: exactly as large); the contents are undefined afterwards.
    void ReallocateImage(int width, int height, int format, bool exact = false);
    // Blits source (may be this image) into a new block of the new size and format.
    void ReformatImage(const ImageReference& source, int width, int height, int format, int mode = 0);
    void ReformatImageIfNeeded(int width, int height, int format, int mode = 0);

private:
    static uint8_t* AllocateBlock(int width, int height, int format);
    void FreeBlock();
};
