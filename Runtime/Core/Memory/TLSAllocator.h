#pragma once
// Routes temporary memory to the calling thread's own stack allocator. Each
// thread's stack is reached through a thread-local slot; a table of 128
// entries lists the stacks for the statistics.
#include "Runtime/Core/Memory/BaseAllocator.h"

#include <atomic>

class MemoryManager;

template <class Stack>
class TLSAllocator final : public BaseAllocator
{
public:
    static constexpr int kMaxThreads = 128;

    // owner releases the stacks (label 6) when their threads clean up.
    explicit TLSAllocator(const char* name, MemoryManager* owner = nullptr);
    ~TLSAllocator() override;

    void* Allocate(size_t size, int alignment) override;
    void* Reallocate(void* p, size_t size, int alignment) override;
    void Deallocate(void* p) override;
    bool Contains(const void* p) override;
    bool IsAssigned() const override { return GetCurrentAllocator() != nullptr; }
    bool CheckIntegrity() override { return true; }
    size_t GetAllocatedMemorySize() const override;
    size_t GetAllocatorSizeTotalUsed() const override;
    size_t GetReservedSizeTotal() const override;
    size_t GetPtrSize(const void* p) const override;
    void* GetAllocationHeader(void*) override { return nullptr; }
    void ThreadInitialize(BaseAllocator* allocator) override;
    void ThreadCleanup() override;
    void FrameMaintenance(bool) override {}

    // Releases p when the calling thread's stack (or its overflow) owns it.
    bool TryDeallocate(void* p);
    Stack* GetCurrentAllocator() const;
    // A stack of any thread whose block holds p (to spot cross-thread releases).
    bool AnyThreadStackHolds(const void* p) const;

private:
    bool ServesBlock(Stack* stack, const void* p) const;
    template <class F>
    size_t Sum(F value) const;

    std::atomic<Stack*> m_Slots[kMaxThreads] = {};
    MemoryManager* m_Owner;
    int m_Index = -1;
    unsigned long long m_Generation = 0;
};

class StackAllocator;
extern template class TLSAllocator<StackAllocator>;
