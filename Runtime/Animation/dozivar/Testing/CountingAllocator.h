#pragma once
// A heap allocator for record tests: counts its live blocks, fails the test
// when a block it did not hand out is freed or when blocks are still live at
// its end, and refuses every request after the first `budget` ones.
#include "Runtime/Animation/dozivar/memory/Allocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <set>

namespace dozivar_testing
{
class CountingAllocator : public dozivar::memory::Allocator
{
public:
    explicit CountingAllocator(std::size_t budget = SIZE_MAX) : m_Budget(budget) {}
    ~CountingAllocator() { EXPECT_TRUE(m_Live.empty()); }

    void* Allocate(std::size_t size, std::size_t alignment) override
    {
        if (m_Budget == 0)
            return nullptr;
        --m_Budget;
        // aligned_alloc takes a multiple of the alignment it is given, which is
        // at least a pointer's; an empty request still gets a block of its own.
        const std::size_t align = alignment < sizeof(void*) ? sizeof(void*) : alignment;
        const std::size_t rounded = size == 0 ? align : (size + align - 1) / align * align;
        void* p = std::aligned_alloc(align, rounded);
        if (p != nullptr)
            m_Live.insert(p);
        return p;
    }
    void Deallocate(void* p) override
    {
        EXPECT_EQ(m_Live.erase(p), 1u) << "freed a block it did not hand out";
        std::free(p);
    }
    using Allocator::Allocate;
    std::size_t Live() const { return m_Live.size(); }

private:
    std::size_t m_Budget;
    std::set<void*> m_Live;
};
} // namespace dozivar_testing
