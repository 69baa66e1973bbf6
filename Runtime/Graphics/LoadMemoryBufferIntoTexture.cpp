#include "Runtime/Graphics/LoadMemoryBufferIntoTexture.h"

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Image/ImageDecoding.h"
#include "Runtime/Image/ImageSizes.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureFormatQueries.h"

#include <cstring>

namespace
{
constexpr uint8_t W[3] = {255, 255, 255};
constexpr uint8_t R[3] = {255, 0, 0};

constexpr auto MakeErrorImage()
{
    // Rows bottom first; 1 is red.
    constexpr uint8_t mask[kErrorImageSide][kErrorImageSide] = {
        {0, 0, 0, 1, 1, 0, 0, 0}, {0, 0, 0, 1, 1, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 1, 1, 0, 0, 0},
        {0, 0, 0, 0, 1, 1, 0, 0}, {0, 1, 1, 0, 0, 1, 1, 0}, {0, 1, 1, 0, 0, 1, 1, 0}, {0, 0, 1, 1, 1, 1, 0, 0},
    };
    std::array<uint8_t, kErrorImageSide * kErrorImageSide * 3> image{};
    for (int y = 0; y < kErrorImageSide; ++y)
        for (int x = 0; x < kErrorImageSide; ++x)
            for (int c = 0; c < 3; ++c)
                image[(y * kErrorImageSide + x) * 3 + c] = mask[y][x] ? R[c] : W[c];
    return image;
}

// Sizes the texture for the picture and hands out its level 0, or a
// temporary RGBA32 image when the picture is to be compressed.
class TextureDecodeTarget : public ImageDecodeTarget
{
public:
    explicit TextureDecodeTarget(Texture2D& texture) : m_Texture(texture) {}

    bool Prepare(int width, int height, int textureFormat, ImageReference& pixels) override
    {
        // A texture that gave up its pixels is sized afresh as well.
        if (m_Texture.GetDataWidth() != width || m_Texture.GetDataHeight() != height ||
            m_Texture.GetTextureFormat() != textureFormat || m_Texture.GetRawImageData() == nullptr)
        {
            const uint32_t flags = m_Texture.HasMipMap() ? uint32_t(kTextureInitMipMaps) : 0u;
            if (!m_Texture.InitTexture(width, height, textureFormat, flags, 1))
                return false;
        }
        if (!IsCompressedTextureFormat(textureFormat))
            return m_Texture.GetWriteImageReference(&pixels, 0, 0);
        // InitTexture accepted the size, so the RGBA32 chain's bytes fit.
        m_Temporary.ReallocateImage(width, height, kTexFormatRGBA32);
        pixels = m_Temporary;
        return pixels.GetImageData() != nullptr;
    }

private:
    Texture2D& m_Texture;
    Image m_Temporary;
};

// The temporary image of the compression path goes with the target.
bool DecodeIntoTexture(Texture2D& texture, const void* data, size_t size, bool compressed)
{
    TextureDecodeTarget target(texture);
    return DecodeJPEGImage(data, size, compressed, target) || DecodePNGImage(data, size, compressed, target);
}
} // namespace

const std::array<uint8_t, kErrorImageSide * kErrorImageSide * 3>& GetErrorImageRGB24()
{
    static constexpr auto image = MakeErrorImage();
    return image;
}

bool DecodePictureIntoTexture(Texture2D& texture, const void* data, size_t size)
{
    return DecodeIntoTexture(texture, data, size, false);
}

bool LoadMemoryBufferIntoTexture(Texture2D& texture, const void* data, size_t size, int compress, bool makeNonReadable)
{
    const bool compressed = compress != 0 && GetGraphicsCaps().hasDXTCompressionOnLoad;
    if (!DecodeIntoTexture(texture, data, size, compressed))
    {
        texture.InitTexture(kErrorImageSide, kErrorImageSide, kTexFormatRGB24, 0, 1);
        std::memcpy(texture.GetRawImageData(), GetErrorImageRGB24().data(), GetErrorImageRGB24().size());
    }
    const int format = texture.GetTextureFormat();
    if (format == kTexFormatDXT1 || format == kTexFormatDXT3 || format == kTexFormatDXT5)
        return false; // nothing compresses pictures here: the compression path uploads nothing
    if (makeNonReadable)
        texture.MakeNoLongerReadable();
    texture.UpdateImageData();
    return true;
}
