/*
 * Merges index lists into one 16-bit buffer, with a size query that follows the same rules as the
 * append so that the caller can provide the room beforehand.
 */
#include "Runtime/GfxDevice/BatchIndices.h"

uint32_t GetBatchIndicesNeeded(uint32_t count, uint32_t indexCount, bool strip)
{
    if (!strip || indexCount == 0)
        return indexCount;
    // Five strip indices need 5 + 2 + 1 = 8 after an earlier list, but 5 + 0 + 1 = 6 in an empty
    // one.
    return indexCount + (count != 0 ? 2 : 0) + (indexCount & 1);
}

uint32_t AppendBatchIndicesWithOffset(uint16_t* destination, uint32_t& count, const uint16_t* source,
                                      uint32_t indexCount, int32_t shift, bool strip)
{
    if (indexCount == 0)
        return 0;
    const auto shifted = [shift](uint16_t index) { return uint16_t(int32_t(index) + shift); };
    const uint32_t start = count;
    uint16_t* out = destination + count;
    if (strip && count != 0)
    {
        *out++ = destination[count - 1];
        *out++ = shifted(source[0]);
    }
    for (uint32_t i = 0; i < indexCount; ++i)
        *out++ = shifted(source[i]);
    if (strip && (indexCount & 1) != 0)
        *out++ = shifted(source[indexCount - 1]);
    // Updated last, because the joining step needs the old value to find the previous index.
    count = uint32_t(out - destination);
    return count - start;
}

uint32_t AppendBatchIndices(uint16_t* destination, uint32_t& count, const uint16_t* source, uint32_t indexCount,
                            bool strip)
{
    return AppendBatchIndicesWithOffset(destination, count, source, indexCount, 0, strip);
}
