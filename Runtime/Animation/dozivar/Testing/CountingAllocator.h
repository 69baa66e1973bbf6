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
        const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
        void* p = std::aligned_alloc(alignment < sizeof(void*) ? sizeof(void*) : alignment, rounded == 0 ? alignment : rounded + alignment);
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
