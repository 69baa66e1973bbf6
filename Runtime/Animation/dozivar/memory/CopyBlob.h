#pragma once
// A deep copy of a blob into one contiguous block of the destination
// allocator: the tree is laid out as the running program holds it (8-byte
// offset pointers, no byte swapping, nothing folded), then copied over in
// one go. All offsets are self-relative and all targets lie inside the
// block, so the copy is valid wherever it lands.
#include "Runtime/Animation/dozivar/memory/BlobTransfer.h"
#include "Runtime/Base/Assert.h"
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstring>

namespace dozivar
{
// The copy, or null when the destination has no room or memory ran out;
// size receives the copy's byte count (0 on failure).
template<class T>
T* CopyBlob(T& root, memory::Allocator& destination, std::size_t& size)
{
    size = 0;
    BlobSize sizing;
    sizing.Add(0, 16);
    root.Transfer(sizing);
    sizing.Add(0, 16);
    // A transfer that skips or reorders a field would lay out a blob the
    // structure cannot read back.
    RUVOV_ASSERT(sizing.GetSize() == memory::AlignUp(sizeof(T), 16));

    DynamicArray<std::uint8_t> buffer(kMemDynamicArray);
    BlobWrite writer(buffer, 0, BlobWrite::kNoBuildTarget);
    writer.Push(sizing.GetSize(), &root, 16);
    root.Transfer(writer);
    writer.Pop();
    if (writer.Failed())
        return nullptr;

    void* copy = destination.Allocate(buffer.size(), 16);
    if (copy == nullptr)
        return nullptr;
    std::memcpy(copy, buffer.data(), buffer.size());
    size = buffer.size();
    return static_cast<T*>(copy);
}
} // namespace dozivar
