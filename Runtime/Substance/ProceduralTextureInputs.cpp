/*
 * Answers the kit's requests for the pixels of a material's texture inputs. ApplyTextureInput
 * finds the requested input and its record in m_InputImages, shapes that record's descriptor,
 * image and optional 16-bit buffer to the request, then copies the assigned texture in. The
 * records outlive the call, so a repeated request of the same shape only refreshes the pixels.
 * FreeTextureInputImages drops the images, which makes the next request rebuild its record.
 */
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Substance/ProceduralMaterial.h"
#include "Runtime/Substance/SubstanceSystem.h"

#include <cstdint>
#include <cstring>

namespace ptk = ProceduralTextureKit;

namespace
{
// How a kit pixel format is handed over: the image's format, and for the
// wide formats the channels widened to 16 bits.
struct KitImageFormat
{
    int imageFormat;
    bool wide;
    // 0 for the DXT formats. The wide entries have 3 or 4, so the overflow test in
    // ApplyTextureInput never divides by zero.
    int channels;
};

bool MapKitPixelFormat(int kitFormat, KitImageFormat& mapped)
{
    switch (kitFormat)
    {
    case 0: mapped = {kTexFormatRGBA32, false, 4}; return true;
    case 1: mapped = {kTexFormatDXT1, false, 0}; return true;
    case 8: mapped = {kTexFormatRGB24, false, 3}; return true;
    case 9: mapped = {kTexFormatDXT3, false, 0}; return true;
    case 12: mapped = {kTexFormatAlpha8, false, 1}; return true;
    case 16: mapped = {kTexFormatRGBA32, true, 4}; return true;
    case 17: mapped = {kTexFormatDXT5, false, 0}; return true;
    case 24: mapped = {kTexFormatRGB24, true, 3}; return true;
    default: return false;
    }
}

bool IsCompressedInputFormat(int imageFormat)
{
    return imageFormat == kTexFormatDXT1 || imageFormat == kTexFormatDXT3 || imageFormat == kTexFormatDXT5;
}
} // namespace

void SubstanceTextureInput::BufferFree::operator()(void* buffer) const { FreeInternal(buffer, kMemSubstance); }

void ProceduralMaterial::ApplyTextureInput(unsigned kitIndex, const ptk::TextureInput& request)
{
    // m_InputImages is indexed by image inputs alone, in the order of m_Inputs. The index is the
    // number of image inputs passed before the match: with types 0, 5, 4, 5, a match on the last
    // gives record 1.
    std::size_t record = 0;
    const SubstanceInput* found = nullptr;
    for (const SubstanceInput& input : m_Inputs)
    {
        if (input.internalIndex == kitIndex)
        {
            found = &input;
            break;
        }
        if (input.internalType == kSubstanceInputTypeImage)
            ++record;
    }
    if (found == nullptr || record >= m_InputImages.size())
    {
        ErrorString("Failed to push Substance texture input", WorkerLogContextID(*this));
        return;
    }
    KitImageFormat format{};
    if (!MapKitPixelFormat(request.requestedPixelFormat, format))
    {
        ErrorString("Failed to push Substance texture input : unsupported format", WorkerLogContextID(*this));
        return;
    }
    SubstanceTextureInput& input = m_InputImages[record];
    ptk::TextureInput& descriptor = input.descriptor;
    // Sizes past what an image can hold leave it without pixels.
    const bool imageFits = request.requestedWidth > 0 && request.requestedHeight > 0 &&
                           std::uint64_t(request.requestedWidth) * request.requestedHeight * 4 <= std::uint64_t(INT32_MAX);
    // The limit counts 4 bytes a pixel whatever the format: 16384 x 16384 needs 1073741824 bytes
    // and fits, 32768 x 16384 needs 2147483648, one more than INT32_MAX, and does not.
    const int width = imageFits ? int(request.requestedWidth) : 0;
    const int height = imageFits ? int(request.requestedHeight) : 0;
    // Compares against the requested fields stored by the last rebuild, which is why the
    // descriptor keeps them as asked even when the image got no pixels.
    const bool sameShape = input.image != nullptr && descriptor.requestedWidth == request.requestedWidth &&
                           descriptor.requestedHeight == request.requestedHeight &&
                           descriptor.requestedPixelFormat == request.requestedPixelFormat;
    if (!sameShape)
    {
        descriptor = request;
        descriptor.width = std::uint16_t(width);
        descriptor.height = std::uint16_t(height);
        descriptor.pixelFormat = std::uint8_t(request.requestedPixelFormat);
        descriptor.zero = 0;
        descriptor.requestedExtra = request.requestedByte;
        if (input.image == nullptr)
            input.image = std::make_unique<Image>();
        // Compressed requests get no pixels: the kit reads the input as black.
        if (IsCompressedInputFormat(format.imageFormat) || !imageFits)
            input.image->ReallocateImage(0, 0, kTexFormatRGBA32, true);
        else
            input.image->ReallocateImage(width, height, format.imageFormat, true);
        input.buffer.reset();
        // Read after the reallocation, which can move or drop the old pixels.
        descriptor.pixels = input.image->GetImageData();
        if (format.wide)
        {
            // The product of four factors below 2^32 each is checked step by step.
            const std::uint64_t samples = std::uint64_t(request.requestedWidth) * request.requestedHeight;
            // Dividing the limit instead of multiplying the samples keeps the test itself from
            // overflowing. A 4 x 2 request of format 24 has 8 pixels of 3 channels and takes 48
            // bytes.
            const bool fits = samples <= (std::uint64_t(SIZE_MAX) / 2) / std::uint64_t(format.channels);
            void* buffer = fits ? MallocInternal(std::size_t(samples) * format.channels * 2, 16, kMemSubstance,
                                                 kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__)
                                : nullptr;
            descriptor.pixels = buffer;
            if (buffer == nullptr)
            {
                ErrorString("Could not allocate memory for textureInput.buffer (ApplyTextureInput)");
                return;
            }
            input.buffer.reset(buffer);
        }
    }
    Image& image = *input.image;
    if (image.GetImageData() == nullptr)
        return;
    // An unassigned input becomes transparent black, an unreadable texture opaque red. Only
    // extracted pixels are flipped, since a single-colour image is the same upside down.
    if (input.texture == nullptr)
        image.ClearImage(ColorRGBA32(0, 0, 0, 0));
    else if (input.texture->ExtractImage(image))
        image.FlipImageY();
    else
    {
        ErrorString("Incorrect ProceduralMaterial input", WorkerLogContextID(*this));
        if (input.texture->GetRawImageData() == nullptr)
            ErrorString("ProceduralMaterial: Unexpected error (Texture input is not in RAM), try a reimport",
                        WorkerLogContextID(*input.texture));
        else
            ErrorString("ProceduralMaterial: Texture input is compressed in undecompressable format, you should switch it "
                        "to RAW, then reimport the material",
                        WorkerLogContextID(*input.texture));
        image.ClearImage(ColorRGBA32(255, 0, 0, 255));
    }
    // The buffer is missing when an earlier request of this shape could not allocate it; the test
    // avoids a write through null.
    if (format.wide && input.buffer != nullptr)
    {
        // Multiplying by 257 repeats the byte in both halves, so the full 8-bit range maps onto
        // the full 16-bit one: 0 stays 0, 128 becomes 32896 and 255 becomes 65535.
        const std::size_t count = std::size_t(width) * height * format.channels;
        const std::uint8_t* source = image.GetImageData();
        auto* target = static_cast<std::uint16_t*>(input.buffer.get());
        for (std::size_t i = 0; i < count; ++i)
            target[i] = std::uint16_t(source[i] * 257);
    }
}

// Buffers and descriptors stay. A descriptor whose format is not wide points into the image freed
// here, so its pixels must not be read until ApplyTextureInput has rebuilt it.
void ProceduralMaterial::FreeTextureInputImages()
{
    for (SubstanceTextureInput& input : m_InputImages)
        input.image.reset();
}
