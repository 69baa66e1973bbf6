/*
 * Locks each block that the range touches, copies the part that overlaps and unlocks it again
 * before the next one.
 */
#include "Runtime/Core/Serialize/ReadFileCache.h"

#include "Runtime/Core/Serialize/CacheReaderBase.h"

#include <algorithm>
#include <cstring>

void ReadFileCache(CacheReaderBase& cacher, void* destination, std::size_t position, std::size_t size)
{
    // Without this, size - 1 below would wrap around for an empty range at position 0.
    if (size == 0)
        return;
    const std::size_t blockSize = std::size_t(cacher.GetCacheSize());
    const std::size_t first = position / blockSize;
    // The last block is that of the last byte, not of the end: with blocks of 8, position 6 and
    // size 2 stay in block 0, while size 4 takes two bytes each from blocks 0 and 1.
    const std::size_t last = (position + size - 1) / blockSize;
    unsigned char* out = static_cast<unsigned char*>(destination);

    for (std::size_t block = first; block <= last; ++block)
    {
        unsigned char* start;
        unsigned char* end;
        cacher.LockCacheBlock(int(block), &start, &end);
        // The wanted range in this block's coordinates, clamped to its valid bytes.
        const std::size_t blockPosition = block * blockSize;
        const std::size_t wantedBegin = std::max(position, blockPosition);
        const std::size_t wantedEnd = std::min(position + size, blockPosition + std::size_t(end - start));
        // A block past the end has an empty window; the subtraction would then wrap, so the copy
        // is skipped.
        if (wantedBegin < wantedEnd)
            std::memcpy(out + (wantedBegin - position), start + (wantedBegin - blockPosition), wantedEnd - wantedBegin);
        cacher.UnlockCacheBlock(int(block));
    }
}
