/*
 * Copies block-compressed images into destinations of another size without decoding them, moving
 * whole 4 x 4 blocks row by row. Both functions share the rounding of pixels to blocks and return
 * without writing if either pointer is null. One can clear the blocks the source does not cover,
 * the other widens 8-byte blocks to 16.
 */
#include "Runtime/Image/CompressedBlockCopies.h"

#include "Runtime/Image/TextureFormat.h"

#include <algorithm>
#include <cstring>

namespace
{
int BlockBytes(int format)
{
    switch (format)
    {
    case kTexFormatDXT1:
    case kTexFormatETC_RGB4:
    case kTexFormatATC_RGB4:
    case kTexFormatEAC_R:
    case kTexFormatEAC_R_SIGNED:
    case kTexFormatETC2_RGB:
    case kTexFormatETC2_RGBA1: return 8;
    // Every format not listed counts as 16 bytes, so a new 8-byte format needs a case above.
    default: return 16;
    }
}

// Rounds up, so 5 pixels take 2 blocks; zero or negative sizes take none.
int BlockCount(int pixels) { return pixels > 0 ? (pixels + 3) / 4 : 0; }
} // namespace

void PadCompressedImage(int format, const uint8_t* source, int width, int height, uint8_t* dest, int destWidth,
                        int destHeight, bool zero)
{
    if (source == nullptr || dest == nullptr)
        return;
    const int b = BlockBytes(format);
    const size_t srcRow = size_t(b) * BlockCount(width);
    const size_t dstRow = size_t(b) * BlockCount(destWidth);
    // A destination narrower or shorter than the source takes what fits.
    const size_t copy = std::min(srcRow, dstRow);
    const int rows = std::min(BlockCount(height), BlockCount(destHeight));
    for (int r = 0; r < rows; ++r, source += srcRow, dest += dstRow)
    {
        std::memcpy(dest, source, copy);
        if (zero)
            std::memset(dest + copy, 0, dstRow - copy);
    }
    // The loop has left dest behind the last copied row, so this clears just the rows below.
    if (zero)
        std::memset(dest, 0, dstRow * size_t(BlockCount(destHeight) - rows));
}

void ExpandDXT1ToDXT5(const uint8_t* source, int width, int height, uint8_t* dest, int destWidth)
{
    if (source == nullptr || dest == nullptr)
        return;
    const int n = std::min(BlockCount(width), BlockCount(destWidth));
    const size_t dstRow = size_t(BlockCount(destWidth)) * 16;
    for (int r = 0; r < BlockCount(height); ++r, dest += dstRow)
    {
        uint8_t* out = dest;
        for (int i = 0; i < n; ++i, out += 16)
        {
            // In a DXT5 alpha block, eight 0xFF bytes decode to alpha 255 for all 16 pixels.
            std::memset(out, 0xFF, 8);
            std::memcpy(out + 8, source + size_t(i) * 8, 8);
        }
        // Moves on by the full source row, even if only n blocks of it were taken.
        source += size_t(BlockCount(width)) * 8;
    }
}
