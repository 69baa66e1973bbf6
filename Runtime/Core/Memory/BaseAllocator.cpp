#include "Runtime/Core/Memory/BaseAllocator.h"

void* BaseAllocator::Reallocate(void*, size_t, int) { return nullptr; }

void BaseAllocator::RegisterAllocation(size_t size, size_t overhead)
{
    m_TotalRequestedBytes += size;
    m_BookKeepingMemoryUsage += overhead;
    if (m_TotalRequestedBytes > m_PeakRequestedBytes)
        m_PeakRequestedBytes = m_TotalRequestedBytes;
    ++m_NumAllocations;
}

void BaseAllocator::RegisterDeallocation(size_t size, size_t overhead)
{
    m_TotalRequestedBytes -= size;
    m_BookKeepingMemoryUsage -= overhead;
    --m_NumAllocations;
}
