/*
 * Serves small requests from per-thread heaps and the rest from the system heap, entering each
 * system block with its size in m_Blocks. Later calls ask m_Small first and m_Blocks second, so a
 * pointer found in neither is refused rather than passed to the system heap. The record therefore
 * has to match the live system blocks: an address is entered after it is obtained and removed
 * before it is given up.
 */
#include "Runtime/Core/Memory/IphoneNewLabelAllocator.h"

#include "Runtime/Core/Memory/AllocationHeader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <malloc.h>

namespace
{
bool AcceptSegment(void*, const void*) { return true; }
} // namespace

// Blocks of global new often outlive the allocator (statics destroyed after
// the memory manager): their segments stay readable.
IphoneNewLabelAllocator::IphoneNewLabelAllocator(const char* name)
    : BaseAllocator(name), m_Small(&AcceptSegment, nullptr, SmallBlockHeaps::kKeepLiveSegments)
{
}

// A block that cannot be recorded is freed at once, since no later call would recognise it, and
// the caller sees a failed allocation.
void* IphoneNewLabelAllocator::Record(void* block, size_t size)
{
    if (block != nullptr && !m_Blocks.Insert(block, size))
    {
        std::free(block);
        return nullptr;
    }
    return block;
}

void* IphoneNewLabelAllocator::AllocateSystem(size_t size, int alignment)
{
    void* block = nullptr;
    if (alignment > 4)
    {
        if (posix_memalign(&block, size_t(alignment), size) != 0)
            return nullptr;
    }
    else
    {
        block = std::malloc(size);
    }
    return Record(block, size);
}

void* IphoneNewLabelAllocator::Allocate(size_t size, int alignment)
{
    if (SmallBlockHeaps::Serves(size, alignment))
        if (void* p = m_Small.Allocate(size))
            return p;
    return AllocateSystem(size, alignment);
}

void* IphoneNewLabelAllocator::Reallocate(void* p, size_t size, int alignment)
{
    if (p != nullptr && m_Small.Owns(p))
    {
        // Small blocks move: a new block, the bytes that fit, the old one freed.
        void* block = size != 0 ? Allocate(size, alignment) : nullptr;
        // Size 0 is a release: the block stays null, the old one is freed below and null is
        // returned.
        if (block == nullptr && size != 0)
            return nullptr;
        if (block != nullptr)
            std::memcpy(block, p, std::min(size, AllocationHeader::GetSize(p)));
        m_Small.Deallocate(p);
        return block;
    }
    size_t oldSize = 0;
    bool known = p != nullptr && m_Blocks.Find(p, &oldSize);
    if (p != nullptr && !known)
        return nullptr; // not a block of ours: never hand it to the system heap
    // realloc does not promise a stricter alignment, so these requests get a new aligned block and
    // a copy.
    if (alignment > 4 && size != 0)
    {
        void* block = nullptr;
        // If recording fails, Record has already freed the new block, and the old one is still
        // valid.
        if (posix_memalign(&block, size_t(alignment), size) != 0 || Record(block, size) == nullptr)
            return nullptr;
        if (p != nullptr)
        {
            std::memcpy(block, p, std::min(size, oldSize));
            Deallocate(p);
        }
        return block;
    }
    // Removed before realloc, which may give the address up; another thread could then receive it
    // and record it.
    if (p != nullptr)
        m_Blocks.Remove(p);
    void* block = std::realloc(p, size);
    if (block == nullptr)
    {
        // A null for size 0 counts as a release, so the record is not restored.
        if (p != nullptr && size != 0)
            m_Blocks.Insert(p, oldSize); // the old block is still there
        return nullptr;
    }
    return Record(block, size);
}

void IphoneNewLabelAllocator::Deallocate(void* p) { TryDeallocate(p); }

bool IphoneNewLabelAllocator::TryDeallocate(void* p)
{
    if (p == nullptr)
        return false;
    if (m_Small.TryDeallocate(p))
        return true;
    // Remove doubles as the ownership test, and it comes before free so that a reused address
    // finds no stale entry.
    if (!m_Blocks.Remove(p))
        return false;
    std::free(p);
    return true;
}

bool IphoneNewLabelAllocator::Contains(const void* p) { return m_Small.Owns(p) || m_Blocks.Find(p, nullptr); }

size_t IphoneNewLabelAllocator::GetPtrSize(const void* p) const
{
    if (m_Small.Owns(p))
        return AllocationHeader::GetSize(p);
    size_t size = 0;
    return m_Blocks.Find(p, &size) ? size : 0;
}

size_t IphoneNewLabelAllocator::GetSystemBlockSize(const void* p) const
{
    if (m_Small.Owns(p))
        return m_Small.Capacity(p);
    return m_Blocks.Find(p, nullptr) ? malloc_usable_size(const_cast<void*>(p)) : 0;
}
