#include "Runtime/Core/Memory/LowLevelAllocator.h"

#include <cstdlib>
#include <cstring>
#include <malloc.h>

namespace
{
void* Finish(void* raw, size_t size)
{
    if (raw == nullptr)
        return nullptr;
    *static_cast<size_t*>(raw) = size;
    return static_cast<char*>(raw) + LowLevelAllocator::kPrefix;
}
} // namespace

void* LowLevelAllocator::Malloc(size_t size)
{
    if (size > size_t(-1) - kPrefix)
        return nullptr;
    return Finish(std::malloc(size + kPrefix), size);
}

void* LowLevelAllocator::Zeroed(size_t count, size_t elementSize)
{
    if (elementSize != 0 && count > (size_t(-1) - kPrefix) / elementSize)
        return nullptr;
    size_t size = count * elementSize;
    void* raw = std::calloc(1, size + kPrefix);
    return Finish(raw, size);
}

void* LowLevelAllocator::Realloc(void* p, size_t size)
{
    if (p == nullptr)
        return Malloc(size);
    if (size > size_t(-1) - kPrefix)
        return nullptr;
    return Finish(std::realloc(static_cast<char*>(p) - kPrefix, size + kPrefix), size);
}

void LowLevelAllocator::Free(void* p)
{
    if (p != nullptr)
        std::free(static_cast<char*>(p) - kPrefix);
}

void LowLevelAllocator::KeepReleasedMemoryMapped()
{
    // Fixing either figure turns off the heap's own sliding thresholds, so
    // both are set: blocks below the map limit come from the heap (the
    // sliding threshold's own ceiling), and the heap gives memory back only
    // once more than the trim limit lies free at its top. A heap that refuses
    // a setting keeps its own behaviour, which is only slower; nothing is
    // logged, since the log would need the manager being made.
    constexpr int kMapLimit = 32 << 20;
    constexpr int kTrimLimit = 64 << 20;
    mallopt(M_MMAP_THRESHOLD, kMapLimit);
    mallopt(M_TRIM_THRESHOLD, kTrimLimit);
}
