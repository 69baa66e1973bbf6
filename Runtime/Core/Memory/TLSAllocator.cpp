/*
 * Gives each allocator instance an index into the thread-local table plus a generation of its own,
 * and forwards calls to the stack the calling thread registered under that key. ThreadInitialize
 * must run on a thread before it can allocate, and ThreadCleanup on that same thread retires its
 * stack. Until then requests yield null or zero and releases do nothing. The statistics instead
 * walk the shared table of stacks under its mutex.
 */
#include "Runtime/Core/Memory/TLSAllocator.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StackAllocator.h"

#include <cstdint>

namespace
{
constexpr int kInstanceSlots = kTLSAllocatorInstanceSlots;
// The thread-stack keys every TLS allocator of the process shares: which
// slots of the thread-local table are taken, the generation that tells a
// slot's new holder from its old one, and how many allocators live. It
// outlives every memory manager (tests make their own), so it is
// constant-initialised.
struct TLSKeyRegistry
{
    std::atomic<unsigned> usedIndices{0};
    std::atomic<uint64_t> generation{0};
    std::atomic<int> instanceCount{0};
};
constinit TLSKeyRegistry gTLSKeys;

int ClaimIndex()
{
    unsigned used = gTLSKeys.usedIndices.load();
    for (;;)
    {
        // Picks the lowest clear bit: with slots 0 and 2 taken, used is 5 and the result is 1. The
        // full mask is tested first because __builtin_ctz(0) is undefined.
        int index = used == ~0u ? -1 : __builtin_ctz(~used);
        if (index < 0 || index >= kInstanceSlots)
            return -1;
        // A failed exchange reloads used, so the next round chooses from the current mask.
        if (gTLSKeys.usedIndices.compare_exchange_weak(used, used | (1u << index)))
            return index;
    }
}
} // namespace

template <class Stack>
TLSAllocator<Stack>::TLSAllocator(const char* name, MemoryManager* owner) : BaseAllocator(name), m_Owner(owner)
{
    // This only logs; the instance still goes on to claim a slot.
    if (gTLSKeys.instanceCount.fetch_add(1) > 0)
        LogAt("Only one instance of the TLS allocator is allowed because of TLS implementation", {0});
    int index = ClaimIndex();
    // Generations start at 1, so a zeroed thread entry never matches a claimed key.
    if (index >= 0)
        m_Key = {index, gTLSKeys.generation.fetch_add(1) + 1};
}

template <class Stack>
TLSAllocator<Stack>::~TLSAllocator()
{
    gTLSKeys.instanceCount.fetch_sub(1);
    // Only the calling thread's entry can be cleared here. Those of other threads keep the old
    // generation, which no later instance will match.
    if (m_Key.Current() != nullptr)
        t_ThreadStacks[m_Key.slot] = {0, nullptr};
    // The default key also names slot 0, so without this test an instance that got no slot would
    // free another's.
    if (m_Key.generation != ThreadStackKey().generation)
        gTLSKeys.usedIndices.fetch_and(~(1u << m_Key.slot));
}

template <class Stack>
void* TLSAllocator<Stack>::Reallocate(void* p, size_t size, int alignment)
{
    Stack* stack = GetCurrentAllocator();
    if (stack == nullptr || !ServesBlock(stack, p))
        return nullptr;
    return stack->Reallocate(p, size, alignment);
}

template <class Stack>
void TLSAllocator<Stack>::Deallocate(void* p)
{
    if (Stack* stack = GetCurrentAllocator())
        stack->Deallocate(p);
}

template <class Stack>
bool TLSAllocator<Stack>::Contains(const void* p)
{
    Stack* stack = GetCurrentAllocator();
    return stack != nullptr && stack->Contains(p);
}

template <class Stack>
size_t TLSAllocator<Stack>::GetPtrSize(const void* p) const
{
    Stack* stack = GetCurrentAllocator();
    return stack ? stack->GetPtrSize(p) : 0;
}

template <class Stack>
template <class F>
size_t TLSAllocator<Stack>::Sum(F value) const
{
    size_t total = 0;
    MutexLock lock(m_SlotsMutex);
    for (const Stack* stack : m_Slots)
        if (stack != nullptr)
            total += value(*stack);
    return total;
}

template <class Stack>
size_t TLSAllocator<Stack>::GetAllocatedMemorySize() const
{
    return Sum([](const Stack& s) { return s.GetAllocatedMemorySize(); });
}

template <class Stack>
size_t TLSAllocator<Stack>::GetAllocatorSizeTotalUsed() const
{
    return Sum([](const Stack& s) { return s.GetAllocatorSizeTotalUsed(); });
}

template <class Stack>
size_t TLSAllocator<Stack>::GetReservedSizeTotal() const
{
    return Sum([](const Stack& s) { return s.GetReservedSizeTotal(); });
}

template <class Stack>
bool TLSAllocator<Stack>::AnyThreadStackHolds(const void* p) const
{
    // A range test only: it tells whose block the address lies in, not whether a live allocation
    // starts there.
    MutexLock lock(m_SlotsMutex);
    for (const Stack* stack : m_Slots)
        if (stack != nullptr && stack->InBlock(p))
            return true;
    return false;
}

template <class Stack>
void TLSAllocator<Stack>::ThreadInitialize(BaseAllocator* allocator)
{
    // An instance without a claimed slot must not write, as its key points at slot 0, which
    // another instance may hold.
    if (m_Key.generation == ThreadStackKey().generation || allocator == nullptr)
        return;
    Stack* stack = static_cast<Stack*>(allocator);
    t_ThreadStacks[m_Key.slot] = {m_Key.generation, stack};
    MutexLock lock(m_SlotsMutex);
    // With all 128 entries taken the thread still uses its stack, but the sums and
    // AnyThreadStackHolds do not see it.
    for (Stack*& slot : m_Slots)
        if (slot == nullptr)
        {
            slot = stack;
            return;
        }
}

template <class Stack>
void TLSAllocator<Stack>::ThreadCleanup()
{
    Stack* stack = GetCurrentAllocator();
    if (stack == nullptr)
        return;
    t_ThreadStacks[m_Key.slot] = {0, nullptr};
    {
        // Unlisting under the lock waits for any running Sum, so the stack can be destroyed
        // afterwards without a reader still on it.
        MutexLock lock(m_SlotsMutex);
        for (Stack*& slot : m_Slots)
            if (slot == stack)
            {
                slot = nullptr;
                break;
            }
    }
    // The destructor frees the stack's block; the object's own storage is returned separately, and
    // only when there is an owner.
    stack->~Stack();
    if (m_Owner)
        m_Owner->Deallocate(stack, kMemManager);
}

// Matches the extern declaration in the header; another Stack type would need its own
// instantiation here.
template class TLSAllocator<StackAllocator>;
