#pragma once
// Routes temporary memory to the calling thread's own stack allocator. Each
// thread's stack is reached through a thread-local slot; a table of 128
// entries lists the stacks for the statistics.
#include "Runtime/Core/Memory/BaseAllocator.h"

#include <atomic>
#include <cstdint>

class MemoryManager;

// The calling thread's stack per allocator instance. An entry counts only
// under the generation of the instance that wrote it, so a stack left behind
// by a destroyed instance is never seen by a later one.
struct ThreadStackEntry
{
    uint64_t generation;
    void* stack;
};
constexpr int kTLSAllocatorInstanceSlots = 8;
inline thread_local ThreadStackEntry t_ThreadStacks[kTLSAllocatorInstanceSlots];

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
    uint64_t m_Generation = 0;
};

template <class Stack>
inline Stack* TLSAllocator<Stack>::GetCurrentAllocator() const
{
    if (m_Index < 0)
        return nullptr;
    const ThreadStackEntry& entry = t_ThreadStacks[m_Index];
    return entry.generation == m_Generation ? static_cast<Stack*>(entry.stack) : nullptr;
}

template <class Stack>
inline void* TLSAllocator<Stack>::Allocate(size_t size, int alignment)
{
    Stack* stack = GetCurrentAllocator();
    return stack ? stack->Allocate(size, alignment) : nullptr;
}

template <class Stack>
inline bool TLSAllocator<Stack>::ServesBlock(Stack* stack, const void* p) const
{
    if (stack->OwnsStackBlock(p))
        return true;
    BaseAllocator* overflow = stack->GetOverflowAllocator();
    return !stack->InBlock(p) && overflow != nullptr && overflow->Contains(p);
}

template <class Stack>
inline bool TLSAllocator<Stack>::TryDeallocate(void* p)
{
    Stack* stack = GetCurrentAllocator();
    if (stack == nullptr)
        return false;
    if (stack->ReleaseTop(p)) // the top block is the stack's own
        return true;
    if (!ServesBlock(stack, p))
        return false;
    stack->Deallocate(p);
    return true;
}

class StackAllocator;
extern template class TLSAllocator<StackAllocator>;
