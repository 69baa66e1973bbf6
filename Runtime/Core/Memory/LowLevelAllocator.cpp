#include "Runtime/Core/Memory/LowLevelAllocator.h"

#include <cstdlib>
#include <cstring>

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
