#include "Runtime/Core/Memory/TLSAllocator.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StackAllocator.h"

#include <cstdint>

namespace
{
constexpr int kInstanceSlots = kTLSAllocatorInstanceSlots;
std::atomic<unsigned> gUsedIndices{0};
std::atomic<uint64_t> gGeneration{0};
std::atomic<int> gInstanceCount{0};

int ClaimIndex()
{
    unsigned used = gUsedIndices.load();
    for (;;)
    {
        int index = used == ~0u ? -1 : __builtin_ctz(~used);
        if (index < 0 || index >= kInstanceSlots)
            return -1;
        if (gUsedIndices.compare_exchange_weak(used, used | (1u << index)))
            return index;
    }
}
} // namespace

template <class Stack>
TLSAllocator<Stack>::TLSAllocator(const char* name, MemoryManager* owner) : BaseAllocator(name), m_Owner(owner)
{
    if (gInstanceCount.fetch_add(1) > 0)
        LogAt("Only one instance of the TLS allocator is allowed because of TLS implementation", {0});
    m_Index = ClaimIndex();
    m_Generation = gGeneration.fetch_add(1) + 1;
}

template <class Stack>
TLSAllocator<Stack>::~TLSAllocator()
{
    gInstanceCount.fetch_sub(1);
    if (m_Index >= 0)
    {
        t_ThreadStacks[m_Index] = {0, nullptr};
        gUsedIndices.fetch_and(~(1u << m_Index));
    }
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
    for (const auto& slot : m_Slots)
        if (Stack* stack = slot.load(std::memory_order_acquire))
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
    for (const auto& slot : m_Slots)
        if (Stack* stack = slot.load(std::memory_order_acquire))
            if (stack->InBlock(p))
                return true;
    return false;
}

template <class Stack>
void TLSAllocator<Stack>::ThreadInitialize(BaseAllocator* allocator)
{
    if (m_Index < 0)
        return;
    Stack* stack = static_cast<Stack*>(allocator);
    t_ThreadStacks[m_Index] = {m_Generation, stack};
    // Slots are claimed atomically: threads may start at the same time.
    for (auto& slot : m_Slots)
    {
        Stack* empty = nullptr;
        if (slot.compare_exchange_strong(empty, stack))
            return;
    }
}

template <class Stack>
void TLSAllocator<Stack>::ThreadCleanup()
{
    Stack* stack = GetCurrentAllocator();
    if (stack == nullptr)
        return;
    t_ThreadStacks[m_Index] = {0, nullptr};
    for (auto& slot : m_Slots)
    {
        Stack* expected = stack;
        if (slot.compare_exchange_strong(expected, nullptr))
            break;
    }
    stack->~Stack();
    if (m_Owner)
        m_Owner->Deallocate(stack, kMemManager);
}

template class TLSAllocator<StackAllocator>;
