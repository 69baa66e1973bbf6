#pragma once
// Test support: blob records made in an allocator, and a small controller
// constant built by hand from them.
#include "Runtime/Animation/dozivar/animation/ControllerConstant.h"
#include "Runtime/Animation/dozivar/memory/Allocator.h"

#include <cstdint>
#include <new>

namespace dozivar_testing
{
using namespace dozivar;

template<class T> T* NewRecord(memory::Allocator& alloc)
{
    return new (alloc.Allocate(sizeof(T), kBlobAlignment<T>)) T();
}
template<class T> T* NewRecords(memory::Allocator& alloc, std::uint32_t count)
{
    T* records = alloc.AllocateArray<T>(count, kBlobAlignment<T>);
    for (std::uint32_t i = 0; i < count; ++i)
        new (records + i) T();
    return records;
}
template<class T> void PointAtOne(std::uint32_t& count, OffsetPtr<OffsetPtr<T>>& array, T* record, memory::Allocator& alloc)
{
    count = 1;
    array = NewRecords<OffsetPtr<T>>(alloc, 1);
    array[0] = record;
}

// One layer over a two-state machine: state 0 plays a one-leaf tree (clip
// ID 77) and moves to state 1 (transition ID 100, duration 0.25) when float
// parameter 5 is above 0; state 1 plays nothing at speed -2. The leaf's
// one-dimensional data and the layer's skeleton mask are left out.
ControllerConstant* BuildController(memory::Allocator& alloc);
} // namespace dozivar_testing
