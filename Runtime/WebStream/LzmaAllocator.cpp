/*
 * Serves the decoder library's allocation callbacks and keeps one large buffer alive between
 * decoders. The library calls the thunks, which recover the allocator from opaque and forward to
 * Allocate and Free. m_Mutex guards the buffer pointer and its in-use flag together, while
 * ordinary allocations run outside the lock.
 */
#include "Runtime/WebStream/LzmaAllocator.h"

#include "Runtime/Core/Memory/MemoryFunctions.h"

namespace
{
void* AlignedAllocate(size_t size)
{
    return MallocInternal(size, kDefaultMemoryAlignment, kMemFile, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__);
}

void AlignedFree(void* pointer)
{
    FreeInternal(pointer, kMemFile);
}

void* AllocateThunk(void* opaque, size_t count, size_t size)
{
    // Refuses a product that would wrap: with a 64-bit size_t, size 16 and count 2^60 would
    // multiply to 0. The size test avoids a division by zero.
    if (size != 0 && count > static_cast<size_t>(-1) / size)
        return nullptr;
    return static_cast<LzmaAllocator*>(opaque)->Allocate(count * size);
}

void FreeThunk(void* opaque, void* pointer)
{
    static_cast<LzmaAllocator*>(opaque)->Free(pointer);
}
} // namespace

// The table stores this object's address, so the allocator must stay where it was built.
LzmaAllocator::LzmaAllocator() : m_Table{AllocateThunk, FreeThunk, this}
{
}

void* LzmaAllocator::Allocate(size_t size)
{
    if (size == kCachedBufferSize)
    {
        MutexLock lock(m_Mutex);
        if (!m_CachedBufferInUse)
        {
            if (m_CachedBuffer == nullptr)
                m_CachedBuffer = AlignedAllocate(kCachedBufferSize);
            // If the buffer cannot be had, the request still falls through to the ordinary
            // allocation.
            if (m_CachedBuffer != nullptr)
            {
                m_CachedBufferInUse = true;
                return m_CachedBuffer;
            }
        }
    }
    return AlignedAllocate(size);
}

void LzmaAllocator::Free(void* pointer)
{
    if (pointer == nullptr)
        return;
    {
        MutexLock lock(m_Mutex);
        if (pointer == m_CachedBuffer)
        {
            // Only the flag is cleared; the memory stays for the next decoder.
            m_CachedBufferInUse = false;
            return;
        }
    }
    AlignedFree(pointer);
}

void LzmaAllocator::ReleaseCachedBuffer()
{
    MutexLock lock(m_Mutex);
    // Freeing a lent buffer would take memory from a decoder still using it, so the call does
    // nothing then.
    if (m_CachedBufferInUse)
        return;
    AlignedFree(m_CachedBuffer);
    m_CachedBuffer = nullptr;
}

bool LzmaAllocator::IsCachedBufferInUse()
{
    MutexLock lock(m_Mutex);
    return m_CachedBufferInUse;
}

bool LzmaAllocator::IsCachedBuffer(const void* pointer)
{
    MutexLock lock(m_Mutex);
    return pointer != nullptr && pointer == m_CachedBuffer;
}

LzmaAllocator& GetLzmaAllocator()
{
    // Never destroyed, for the runtime's cleanup at exit (see the block pool).
    static LzmaAllocator* const allocator = new LzmaAllocator;
    return *allocator;
}

void CleanupLzmaAllocator()
{
    GetLzmaAllocator().ReleaseCachedBuffer();
}
