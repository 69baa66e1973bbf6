#pragma once
// Shared walk of the 4 x 4 block decoders: blocks in rows, (width + 3) / 4 a
// row; each decoded block (RGBA bytes, row by row) is copied into the
// destination of destWidth x destHeight pixels, clipped to it. Blocks from
// number sourceBlocks on lie beyond the source and are not decoded.
#include <algorithm>
#include <cstdint>
#include <cstring>

template <int BlockBytes, class DecodeBlock>
void DecodeBlockRows(uint8_t* dest, const uint8_t* source, int width, int height, int destWidth, int destHeight,
                     int sourceBlocks, DecodeBlock decode)
{
    const int blocksX = (width + 3) / 4, blocksY = (height + 3) / 4;
    uint8_t rgba[64];
    for (int by = 0; by < blocksY; ++by)
    {
        const int rows = std::min(4, destHeight - 4 * by);
        for (int bx = 0; bx < blocksX; ++bx, source += BlockBytes)
        {
            const int columns = std::min(4, destWidth - 4 * bx);
            if (rows <= 0 || columns <= 0 || by * blocksX + bx >= sourceBlocks)
                continue;
            decode(source, rgba);
            for (int y = 0; y < rows; ++y)
                std::memcpy(dest + (size_t(4 * by + y) * size_t(destWidth) + size_t(4 * bx)) * 4, rgba + y * 16,
                            size_t(columns) * 4);
        }
    }
}

inline uint64_t LoadBigEndian64(const uint8_t* p)
{
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v = v << 8 | p[i];
    return v;
}

inline uint64_t LoadLittleEndian64(const uint8_t* p)
{
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = v << 8 | p[i];
    return v;
}
