#pragma once
// Test helper: while alive, the engine allocations through the process
// memory manager are counted from 1, and the N-th fails as if memory ran out,
// with every later one too (kFromThenOn) or alone (kOnlyThatOne). Global new
// (label kMemNewDelete) is never failed: C++ code expects it to throw, not to
// answer null. One injection at a time.
#include <cstddef>

class FailingAllocations
{
public:
    enum Mode
    {
        kFromThenOn,
        kOnlyThatOne,
    };

    explicit FailingAllocations(int failAt, Mode mode = kFromThenOn);
    ~FailingAllocations();
    FailingAllocations(const FailingAllocations&) = delete;
    FailingAllocations& operator=(const FailingAllocations&) = delete;

    // Allocations counted so far, and whether one was failed.
    int Count() const;
    bool Failed() const;
};

// Blocks alive in the allocators of the process memory manager (its
// temporary stacks included): equal before and after leaks nothing.
size_t LiveEngineAllocations();

// Runs body() with the N-th allocation failing from then on, for N = 1, 2,
// ... until a run fails none (the body then ran to its end). Answers the
// number of runs that met a failure.
template<class Body> int ForEachFailingAllocation(Body body)
{
    for (int n = 1;; ++n)
    {
        FailingAllocations failing(n);
        body(n);
        if (!failing.Failed())
            return n - 1;
    }
}
