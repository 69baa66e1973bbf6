#pragma once
// The allocator interface behind the memory labels. Every allocator keeps the
// same counters; the virtual operations below are what the manager calls.
#include <cstddef>

// What the heaps count as bookkeeping for each live block.
inline constexpr size_t kHeapBookkeepingPerBlock = 19;

class BaseAllocator
{
public:
    explicit BaseAllocator(const char* name) : m_Name(name) {}
    virtual ~BaseAllocator() = default;
    BaseAllocator(const BaseAllocator&) = delete;
    BaseAllocator& operator=(const BaseAllocator&) = delete;

    virtual void* Allocate(size_t size, int alignment) = 0;
    virtual void* Reallocate(void* p, size_t size, int alignment);
    virtual void Deallocate(void* p) = 0;
    virtual bool Contains(const void* p) = 0;
    // Contains, then Deallocate when it does; allocators that can do both in
    // one step override it. Answers whether the block was released.
    virtual bool TryDeallocate(void* p)
    {
        if (!Contains(p))
            return false;
        Deallocate(p);
        return true;
    }
    // Whether the allocator can serve the calling thread.
    virtual bool IsAssigned() const { return true; }
    virtual bool CheckIntegrity() { return true; }
    virtual bool ValidatePointer(void*) { return true; }

    virtual size_t GetAllocatedMemorySize() const { return m_TotalRequestedBytes; }
    virtual size_t GetAllocatorSizeTotalUsed() const { return m_TotalRequestedBytes + m_BookKeepingMemoryUsage; }
    virtual size_t GetReservedSizeTotal() const { return m_TotalReservedMemory; }
    virtual size_t GetPeakAllocatedMemorySize() const { return m_PeakRequestedBytes; }
    virtual void GetFreeBlockHistogram(int* /*counts*/, int /*bucketCount*/) {}
    virtual void GetUsedBlockHistogram(int* /*counts*/, int /*bucketCount*/) {}

    // Requested size of a live block (0 when the allocator cannot tell).
    virtual size_t GetPtrSize(const void*) const { return 0; }
    virtual void* GetAllocationHeader(void*) { return nullptr; }
    const char* GetName() const { return m_Name; }

    virtual void ThreadInitialize(BaseAllocator* /*allocator*/) {}
    virtual void ThreadCleanup() {}
    virtual void FrameMaintenance(bool /*cleanup*/) {}

    virtual size_t GetNumberOfAllocations() const { return m_NumAllocations; }
    virtual size_t GetBookKeepingMemoryUsage() const { return m_BookKeepingMemoryUsage; }

protected:
    void RegisterAllocation(size_t size, size_t overhead)
    {
        m_TotalRequestedBytes += size;
        m_BookKeepingMemoryUsage += overhead;
        if (m_TotalRequestedBytes > m_PeakRequestedBytes)
            m_PeakRequestedBytes = m_TotalRequestedBytes;
        ++m_NumAllocations;
    }
    void RegisterDeallocation(size_t size, size_t overhead)
    {
        m_TotalRequestedBytes -= size;
        m_BookKeepingMemoryUsage -= overhead;
        --m_NumAllocations;
    }

    const char* m_Name;
    size_t m_TotalRequestedBytes = 0;
    size_t m_TotalReservedMemory = 0;
    size_t m_BookKeepingMemoryUsage = 0;
    size_t m_PeakRequestedBytes = 0;
    size_t m_NumAllocations = 0;
};
