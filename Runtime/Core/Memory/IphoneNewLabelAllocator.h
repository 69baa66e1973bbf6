#pragma once
// The system heap behind the global operator new. It keeps no counters.
// Small blocks (the bulk of new and delete) come from per-thread heaps
// without a lock; larger or over-aligned ones from the system heap, whose
// blocks it records so that it can answer Contains and block sizes without
// asking the system heap about pointers it never made.
#include "Runtime/Core/Memory/BaseAllocator.h"
#include "Runtime/Core/Memory/SmallBlockHeaps.h"
#include "Runtime/Core/Memory/SystemBlockRecord.h"

class IphoneNewLabelAllocator : public BaseAllocator
{
public:
    explicit IphoneNewLabelAllocator(const char* name);

    void* Allocate(size_t size, int alignment) override;
    void* Reallocate(void* p, size_t size, int alignment) override;
    void Deallocate(void* p) override;
    bool Contains(const void* p) override;
    bool TryDeallocate(void* p) override;
    // The requested size of one of its blocks (0 for any other pointer).
    size_t GetPtrSize(const void* p) const override;
    // The heap's usable size of one of its blocks (0 for any other pointer).
    size_t GetSystemBlockSize(const void* p) const;

    // The per-thread heaps behind the small blocks, for callers that route
    // small requests to them directly.
    SmallBlockHeaps& GetSmallBlockHeaps() { return m_Small; }

private:
    void* AllocateSystem(size_t size, int alignment);
    void* Record(void* block, size_t size);
    SmallBlockHeaps m_Small;
    SystemBlockRecord m_Blocks;
};
