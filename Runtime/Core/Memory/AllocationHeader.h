#pragma once
// Block header of the two heap allocators. The word just before a block holds
// (requested size << 1) | gap flag; with the flag set, the word before the
// header holds the gap between the raw block and the header. Words are the
// host's size_t.
#include <cstddef>
#include <cstdint>

namespace AllocationHeader
{
constexpr size_t kWord = sizeof(size_t);

// Bytes to ask the source for (0 on overflow).
inline size_t RawSize(size_t size, int alignment)
{
    size_t extra = size_t(alignment) + kWord - 1;
    return size > size_t(-1) - extra ? 0 : size + extra;
}

inline size_t GapFor(const void* raw, int alignment)
{
    return (uintptr_t(0) - uintptr_t(raw) - kWord) & uintptr_t(alignment - 1);
}

inline size_t* HeaderOf(const void* block) { return reinterpret_cast<size_t*>(const_cast<void*>(block)) - 1; }
inline size_t GetSize(const void* block) { return *HeaderOf(block) >> 1; }
inline size_t GetGap(const void* block) { return (*HeaderOf(block) & 1) ? HeaderOf(block)[-1] : 0; }
inline void* GetRaw(const void* block)
{
    return const_cast<char*>(reinterpret_cast<const char*>(HeaderOf(block))) - GetGap(block);
}

// Lays the header into raw memory; answers the aligned block.
inline void* Write(void* raw, size_t size, int alignment)
{
    size_t gap = GapFor(raw, alignment);
    size_t* header = reinterpret_cast<size_t*>(static_cast<char*>(raw) + gap);
    *header = (size << 1) | (gap != 0 ? 1 : 0);
    if (gap != 0)
        header[-1] = gap;
    return header + 1;
}
} // namespace AllocationHeader
