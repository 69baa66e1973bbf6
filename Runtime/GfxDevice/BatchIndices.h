#pragma once
// Index lists merged for one batched draw. In strip mode every appended list
// after the first is joined by two degenerate indices (the last index so far,
// then the list's first), and a list of odd length repeats its last index so
// that the next one starts on an even position and keeps its winding.
#include <cstdint>
#include <cstring>

// Indices an append of `indexCount` source indices adds to a list holding `count`.
uint32_t GetBatchIndicesNeeded(uint32_t count, uint32_t indexCount, bool strip);

// Appends at destination[count]; `count` grows by what was written, which is answered.
uint32_t AppendBatchIndices(uint16_t* destination, uint32_t& count, const uint16_t* source, uint32_t indexCount,
                            bool strip);

// The same with every copied index (joining ones too) increased by `shift`:
// vertices already written minus the source's first vertex.
uint32_t AppendBatchIndicesWithOffset(uint16_t* destination, uint32_t& count, const uint16_t* source,
                                      uint32_t indexCount, int32_t shift, bool strip);

// destination[i] = source[i] + offset for a plain list, wrapping as 16-bit
// sums do; four indices a step, the last step ending at the last index
// (writing a few again with the same values: the destination is never the source).
inline void OffsetBatchIndices(uint16_t* destination, const uint16_t* source, uint32_t indexCount, uint16_t offset)
{
    if (indexCount < 4)
    {
        for (uint32_t i = 0; i < indexCount; ++i)
            destination[i] = uint16_t(source[i] + offset);
        return;
    }
    using Indices4 = uint16_t __attribute__((vector_size(8)));
    const auto offsetFour = [=](uint32_t at) {
        Indices4 values;
        std::memcpy(&values, source + at, sizeof(values));
        values += offset;
        std::memcpy(destination + at, &values, sizeof(values));
    };
    for (uint32_t i = 0; i + 4 <= indexCount; i += 4)
        offsetFour(i);
    if (indexCount % 4 != 0)
        offsetFour(indexCount - 4);
}
