/*
 * Installs a hook in the process memory manager that decides for each allocation offered to it
 * whether to fail it, sharing one file-wide record that the constructor resets, the hook updates
 * and the accessors read.
 */
#include "Runtime/Core/Memory/Testing/FailingAllocations.h"

#include "Runtime/Core/Memory/BaseAllocator.h"
#include "Runtime/Core/Memory/MemoryManager.h"

#include <atomic>

namespace
{
struct Injection
{
    int failAt = 0;
    bool onlyThatOne = false;
    std::atomic<int> count{0};
    std::atomic<bool> failed{false};
};

Injection gInjection;

bool ShouldFail(size_t, MemoryLabel label, void* data)
{
    // Leaving before the increment keeps these allocations out of the numbering as well, so they
    // never shift which one fails.
    if (label == kMemNewDelete)
        return false;
    Injection& injection = *static_cast<Injection*>(data);
    // fetch_add returns the old value, so the first call gets 1, and concurrent callers each get a
    // different number.
    const int n = injection.count.fetch_add(1) + 1;
    // With failAt 3, calls 3, 4, 5 and on fail, or call 3 alone when onlyThatOne is set.
    const bool fail = injection.onlyThatOne ? n == injection.failAt : n >= injection.failAt;
    if (fail)
        injection.failed.store(true);
    return fail;
}
} // namespace

FailingAllocations::FailingAllocations(int failAt, Mode mode)
{
    gInjection.failAt = failAt;
    gInjection.onlyThatOne = mode == kOnlyThatOne;
    gInjection.count = 0;
    gInjection.failed = false;
    // Hooked up last, so the first call already sees the new settings and a zero count.
    GetMemoryManager().SetAllocationFailureHook(&ShouldFail, &gInjection);
}

FailingAllocations::~FailingAllocations() { GetMemoryManager().SetAllocationFailureHook(nullptr, nullptr); }

int FailingAllocations::Count() const { return gInjection.count.load(); }
bool FailingAllocations::Failed() const { return gInjection.failed.load(); }

size_t LiveEngineAllocations()
{
    MemoryManager& manager = GetMemoryManager();
    size_t live = 0;
    for (int i = 0; i < manager.GetAllocatorCount(); ++i)
        live += manager.GetAllocatorAt(i)->GetNumberOfAllocations();
    return live;
}
