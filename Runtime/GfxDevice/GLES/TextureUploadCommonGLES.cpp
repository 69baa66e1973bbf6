/*
 * Holds the steps that both upload paths run around their GL calls: a reusable scratch buffer,
 * decoding and conversion on the CPU, and the start and end of an upload. An upload begins with
 * BeginTextureUploadGLES, which leaves the texture bound for the GL calls that follow. It ends by
 * recording its byte count under the texture ID, the same key that the unregister step uses.
 */
#include "Runtime/GfxDevice/GLES/TextureUploadCommonGLES.h"

#include "Platform/GLES/GLESDispatch.h"
#include "Runtime/GfxDevice/GLES/TextureNamesGLES.h"
#include "Runtime/Core/Memory/ExternalGfxAllocations.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/TextureIDMap.h"
#include "Runtime/Image/CompressedTextureDecoding.h"
#include "Runtime/Image/ImageReference.h"
#include "Runtime/Image/ImageSizes.h"

#include <cstring>
#include <limits>

uint8_t* ScratchBufferGLES::Get(int bytes)
{
    // A larger request replaces the buffer without copying, so earlier contents and pointers are
    // lost; Get(0) returns the current buffer unchanged.
    if (bytes > m_Size)
    {
        m_Data.reset(new uint8_t[bytes]);
        m_Size = bytes;
    }
    return m_Data.get();
}

bool IsSRGBColorSpaceGLES(int colorSpace) { return colorSpace == 1 || colorSpace == 2; }

bool IsTextureFormatSupportedGLES(int format)
{
    // The range check comes first, so a negative or too large format never indexes the capability
    // array.
    return format >= 0 && format < kTextureFormatCount && GetGraphicsCaps().supportsTextureFormat[format];
}

bool DecompressTextureGLES(int format, int width, int height, const uint8_t* source, int destWidth, int destHeight,
                           uint8_t* dest)
{
    if (format == kTexFormatETC_RGB4)
        format = kTexFormatETC2_RGB;
    return DecompressNativeTextureFormat(format, width, height, source, destWidth, destHeight, dest);
}

void ConvertImageGLES(const uint8_t* source, int width, int height, int sourceFormat, uint8_t* dest, int destFormat)
{
    // Formats the blitter cannot read upload as zeroed pixels, never as
    // whatever the buffer held.
    if (!IsReadableImageFormat(sourceFormat))
    {
        std::memset(dest, 0, CalculateImageSize(width, height, destFormat));
        return;
    }
    const ImageReference from(width, height, GetRowBytesFromWidthAndFormat(width, sourceFormat), sourceFormat,
                              const_cast<uint8_t*>(source));
    const ImageReference to(width, height, GetRowBytesFromWidthAndFormat(width, destFormat), destFormat, dest);
    to.BlitImage(from);
}

void BeginTextureUploadGLES(GfxDevice& device, TextureID texture, int dimension, bool unregister)
{
    if (unregister)
        UnregisterExternalGfxAllocation(static_cast<uint32_t>(texture));
    EnsureTextureNameGLES(texture);
    device.SetTexture(kShaderFragment, 0, 0, texture, dimension,
                                   std::numeric_limits<float>::infinity());
    // Rows are tightly packed: with GL's default alignment of 4, a 9-byte row of three RGB24
    // pixels would be read as 12 bytes.
    gGL->PixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

void RegisterTextureMemoryGLES(TextureID texture, size_t bytes)
{
    RegisterExternalGfxAllocation(static_cast<uint32_t>(texture), bytes,
                                  reinterpret_cast<const void*>(static_cast<intptr_t>(texture)), __FILE__, __LINE__);
}
