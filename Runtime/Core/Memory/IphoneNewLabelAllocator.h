#pragma once
// The system heap behind the global operator new. It keeps no counters; its
// own record of the blocks it made answers Contains and block sizes.
#include "Runtime/Core/Memory/BaseAllocator.h"
#include "Runtime/Core/Memory/SystemBlockRecord.h"

class IphoneNewLabelAllocator : public BaseAllocator
{
public:
    explicit IphoneNewLabelAllocator(const char* name) : BaseAllocator(name) {}

    void* Allocate(size_t size, int alignment) override;
    void* Reallocate(void* p, size_t size, int alignment) override;
    void Deallocate(void* p) override;
    bool Contains(const void* p) override;
    bool TryDeallocate(void* p) override;
    // The requested size of one of its blocks (0 for any other pointer).
    size_t GetPtrSize(const void* p) const override;
    // The system heap's size of one of its blocks (0 for any other pointer).
    size_t GetSystemBlockSize(const void* p) const;

private:
    void* Record(void* block, size_t size);
    SystemBlockRecord m_Blocks;
};
