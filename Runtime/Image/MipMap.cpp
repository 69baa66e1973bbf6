/*
 * Fills the caller's buffer with successively halved images; each pass reads the level the
 * previous pass wrote, so the buffer must already have room for the whole chain.
 */
#include "Runtime/Image/MipMap.h"

#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/Image/ImageBlitter.h"
#include "Runtime/Image/ImageReference.h"
#include "Runtime/Image/ImageSizes.h"

#include <algorithm>

void CreateMipMap(uint8_t* data, int width, int height, int depth, int format)
{
    const int p = GetBytesFromTextureFormat(format);
    if (data == nullptr || p == 0)
        return;
    const int levels = CalculateMipMapCount3D(width, height, depth);
    uint8_t* temp = nullptr;
    int w = width, h = height, d = depth;
    uint8_t* level = data;
    for (int i = 0; i + 1 < levels; ++i)
    {
        const int w2 = std::max(w / 2, 1), h2 = std::max(h / 2, 1), d2 = std::max(d / 2, 1);
        const size_t slice = size_t(w) * h * p, slice2 = size_t(w2) * h2 * p;
        // A depth of 0 still counts as one slice, so next never lands on level itself.
        uint8_t* next = level + slice * std::max(d, 1);
        if (d < 2)
        {
            ImageReference(w2, h2, w2 * p, format, next).BlitImage(ImageReference(w, h, w * p, format, level), kBlitBilinear);
        }
        else
        {
            // Allocated once, in the first pass, where slice2 is largest; later, smaller levels
            // reuse it.
            if (temp == nullptr)
                temp = static_cast<uint8_t*>(MallocInternal(slice2 + p, 16, kMemTempAlloc, kAllocateOptionNone, __FILE__, __LINE__));
            // Can only happen in the first pass, so level 0 is then the only one filled.
            if (temp == nullptr)
                return;
            const ImageReference scratch(w2, h2, w2 * p, format, temp);
            // An odd last slice is dropped: d = 5 gives d2 = 2, which reads slices 0 to 3.
            for (int s = 0; s < d2; ++s)
            {
                uint8_t* out = next + slice2 * s;
                ImageReference(w2, h2, w2 * p, format, out).BlitImage(ImageReference(w, h, w * p, format, level + slice * (2 * s)), kBlitBilinear);
                scratch.BlitImage(ImageReference(w, h, w * p, format, level + slice * (2 * s + 1)), kBlitBilinear);
                // The sum is an int, so it cannot wrap; halves round down, 255 and 254 giving 254.
                for (size_t k = 0; k < slice2; ++k)
                    out[k] = uint8_t((out[k] + temp[k]) >> 1);
            }
        }
        level = next;
        w = w2, h = h2, d = d2;
    }
    if (temp != nullptr)
        FreeInternal(temp, kMemTempAlloc);
}
