#pragma once
// Routes temporary memory to the calling thread's own stack allocator. Each
// thread's stack is reached through a thread-local slot; a table of 128
// entries lists the stacks for the statistics (read under a lock, so a thread
// that leaves never takes its stack away from a reader).
#include "Runtime/Base/Mutex.h"
#include "Runtime/Core/Memory/BaseAllocator.h"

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

// Names the calling thread's entry of one instance; the default key finds
// nothing.
struct ThreadStackKey
{
    int slot = 0;
    uint64_t generation = ~uint64_t(0);

    void* Current() const
    {
        const ThreadStackEntry& entry = t_ThreadStacks[slot];
        return entry.generation == generation ? entry.stack : nullptr;
    }
};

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
    bool TryDeallocate(void* p) override;
    Stack* GetCurrentAllocator() const { return static_cast<Stack*>(m_Key.Current()); }
    // A stack of any thread whose block holds p (to spot cross-thread releases).
    bool AnyThreadStackHolds(const void* p) const;

private:
    bool ServesBlock(Stack* stack, const void* p) const;
    template <class F>
    size_t Sum(F value) const;

    mutable Mutex m_SlotsMutex;
    Stack* m_Slots[kMaxThreads] = {};
    MemoryManager* m_Owner;
    ThreadStackKey m_Key; // the default one when no instance slot was free
};

template <class Stack>
inline void* TLSAllocator<Stack>::Allocate(size_t size, int alignment)
{
    Stack* stack = GetCurrentAllocator();
    return stack ? stack->Allocate(size, alignment) : nullptr;
}

template <class Stack>
inline bool TLSAllocator<Stack>::ServesBlock(Stack* stack, const void* p) const
{
    if (stack->HoldsBlock(p))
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
