#pragma once
// Forwards to an asset's blob allocator and adds up the blob's size, so
// that a reader can reserve it in one block. Running out of memory throws.
#include "Runtime/Animation/dozivar/memory/Allocator.h"

#include <cstddef>
#include <new>

class MeasuringAllocator : public dozivar::memory::Allocator
{
public:
    explicit MeasuringAllocator(dozivar::memory::Allocator& target) : m_Target(target) {}
    void* Allocate(std::size_t size, std::size_t alignment) override
    {
        void* p = m_Target.Allocate(size, alignment);
        if (p == nullptr)
            throw std::bad_alloc();
        m_Size = (m_Size + alignment - 1) / alignment * alignment + size;
        return p;
    }
    void Deallocate(void* p) override { m_Target.Deallocate(p); }
    using Allocator::Allocate;
    std::size_t Size() const { return m_Size; }

private:
    dozivar::memory::Allocator& m_Target;
    std::size_t m_Size = 0;
};
