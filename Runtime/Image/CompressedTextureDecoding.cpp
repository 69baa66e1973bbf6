/*
 * Turns a compressed image into RGBA32 pixels by handing it to the decoder that its format number
 * selects. The arguments are checked first, then the source size becomes a count of whole blocks,
 * which the DXT and ETC2 decoders receive as their limit. The overload with the additional integer
 * forwards to the other one, so both give the same results.
 */
#include "Runtime/Image/CompressedTextureDecoding.h"

#include "Runtime/Image/DXTDecoding.h"
#include "Runtime/Image/ETC2Decoding.h"
#include "Runtime/Image/ImageSizes.h"
#include "Runtime/Image/PVRTCDecoding.h"
#include "Runtime/Image/TextureFormat.h"

#include <cstdint>

bool DecompressNativeTextureFormat(int format, int width, int height, const void* source, int destRowPixels,
                                   int destRows, void* dest)
{
    // These checks come before the size calculation and the decoders, so the code below can count
    // on positive sides and on rows of at least width pixels.
    if (source == nullptr || dest == nullptr || width <= 0 || height <= 0 || destRowPixels < width || destRows < height)
        return false;
    const uint8_t* src = static_cast<const uint8_t*>(source);
    uint8_t* out = static_cast<uint8_t*>(dest);
    // The ETC2 size rule counts 4 or 8 bits a pixel, not whole blocks, so
    // sides that are not multiples of 4 have fewer bytes than their blocks:
    // only the blocks inside the source are decoded.
    const int bytes = CalculateImageSize(width, height, format);
    // A 6 x 6 ETC2_RGB image at 4 bits a pixel has 18 bytes, so blocks8 is 2 although its sides
    // span 4 blocks.
    const int blocks8 = bytes / 8, blocks16 = bytes / 16;
    switch (format)
    {
    case kTexFormatDXT1: DecompressDXT1(out, src, width, height, destRowPixels, destRows, blocks8); return true;
    case kTexFormatDXT3: DecompressDXT3(out, src, width, height, destRowPixels, destRows, blocks16); return true;
    case kTexFormatDXT5: DecompressDXT5(out, src, width, height, destRowPixels, destRows, blocks16); return true;
    // PVRTC can refuse an image, so its own result is returned; the last argument tells 2-bit data
    // from 4-bit data.
    case kTexFormatPVRTC_RGB2:
    case kTexFormatPVRTC_RGBA2: return DecompressPVRTC(out, src, width, height, destRowPixels, true);
    case kTexFormatPVRTC_RGB4:
    case kTexFormatPVRTC_RGBA4: return DecompressPVRTC(out, src, width, height, destRowPixels, false);
    case kTexFormatETC2_RGB: DecompressETC2RGB(out, src, width, height, destRowPixels, destRows, blocks8); return true;
    case kTexFormatETC2_RGBA1: DecompressETC2RGBA1(out, src, width, height, destRowPixels, destRows, blocks8); return true;
    case kTexFormatETC2_RGBA8: DecompressETC2RGBA8(out, src, width, height, destRowPixels, destRows, blocks16); return true;
    default: return false;
    }
}

bool DecompressNativeTextureFormat(int format, int width, int height, int, const void* source, int destRowPixels,
                                   int destRows, void* dest)
{
    return DecompressNativeTextureFormat(format, width, height, source, destRowPixels, destRows, dest);
}
