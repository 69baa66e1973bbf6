#pragma once
// How blob structures meet the layout visitors. A blob structure lists its
// fields in memory order in Transfer(); offset pointers and counted arrays go
// through TransferOffsetPtr and TransferBlobArray, and a 16-aligned member
// first calls AlignBlobField(16), so that the blob writer puts every field
// where the host compiler does.
#include "Runtime/Animation/dozivar/math/Xform.h"
#include "Runtime/Animation/dozivar/memory/Allocator.h"
#include "Runtime/Animation/dozivar/memory/OffsetPtr.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/SerializeTraits.h"
#include "Runtime/Core/Serialize/TransferFlags.h"
#include "Runtime/SerializedFile/BlobWrite.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace dozivar
{
// The sizing pass: adds up the root structure's fields under the host
// layout, without following offset pointers.
class BlobSize
{
public:
    static constexpr bool IsReading() { return false; }
    static constexpr bool IsWriting() { return false; }

    template<class T> void Transfer(T& data, const char*, TransferMetaFlags = kNoTransferMetaFlags)
    {
        SerializeTraits<T>::Transfer(data, *this);
    }
    template<class T> void TransferBasicData(const T&) { Add(sizeof(T), sizeof(T)); }
    void Add(std::size_t size, std::size_t alignment)
    {
        m_Size = memory::AlignUp(m_Size, alignment) + size;
    }
    std::size_t GetSize() const { return m_Size; }

private:
    std::size_t m_Size = 0;
};

// Pads the field position to alignment inside the current block.
inline void AlignBlobField(BlobSize& transfer, std::size_t alignment)
{
    transfer.Add(0, alignment);
}
inline void AlignBlobField(BlobWrite& transfer, std::size_t alignment)
{
    const BlobWrite::Block* block = transfer.GetTopBlock();
    for (std::size_t used = block ? block->used : 0; used % alignment != 0; ++used)
        transfer.TransferBasicData(std::uint8_t(0));
}
// Stream visitors have no in-memory layout to follow.
template<class TransferFunction> void AlignBlobField(TransferFunction&, std::size_t) {}

// A single target is 4-aligned at least; arrays take their element's alignment.
template<class T> constexpr std::size_t kBlobAlignment = std::max<std::size_t>(alignof(T), 4);

template<class T> void TransferOffsetPtr(BlobSize& transfer, OffsetPtr<T>&, const char*) { transfer.Add(8, 4); }
template<class T> void TransferOffsetPtr(BlobWrite& transfer, OffsetPtr<T>& pointer, const char*)
{
    transfer.WriteOffsetPtrTarget(!pointer.IsNull(), kBlobAlignment<T>);
    if (pointer.IsNull())
        return;
    transfer.Push(sizeof(T), pointer.Get(), kBlobAlignment<T>);
    transfer.Transfer(*pointer, "data");
    transfer.Pop();
}

// A counted array: its count field, then the pointer to count elements.
template<class T>
void TransferBlobArray(BlobSize& transfer, std::uint32_t& count, OffsetPtr<T>&, const char*)
{
    transfer.Transfer(count, "size");
    transfer.Add(8, 4);
}
template<class T>
void TransferBlobArray(BlobWrite& transfer, std::uint32_t& count, OffsetPtr<T>& elements, const char*)
{
    transfer.Transfer(count, "size");
    const bool present = count != 0 && !elements.IsNull();
    transfer.WriteOffsetPtrTarget(present, alignof(T));
    if (!present)
        return;
    transfer.Push(std::size_t(count) * sizeof(T), elements.Get(), alignof(T));
    for (std::uint32_t i = 0; i < count; ++i)
        transfer.Transfer(elements[i], "data");
    transfer.Pop();
}

// The record behind one element of an array of offset pointers (the
// element's own node is opened by the array).
template<class T> void TransferOffsetPtrTarget(BlobWrite& transfer, OffsetPtr<T>& pointer)
{
    TransferOffsetPtr(transfer, pointer, "data");
}

// Two arrays sharing one count, each stored with its own. Reading keeps the
// smaller of the two stored counts, so that neither array is indexed past
// what was read into it.
template<class TransferFunction, class A, class B>
void TransferSharedCountArrays(TransferFunction& transfer, std::uint32_t& count, OffsetPtr<A>& first,
                               const char* firstName, OffsetPtr<B>& second, const char* secondName)
{
    std::uint32_t firstCount = count;
    TransferBlobArray(transfer, firstCount, first, firstName);
    TransferBlobArray(transfer, count, second, secondName);
    if constexpr (TransferFunction::IsReading())
        count = std::min(count, firstCount);
}

// The type-tree version of a blob structure; other visitors ignore it.
template<class TransferFunction> void SetBlobVersion(TransferFunction& transfer, int version)
{
    if constexpr (requires { transfer.SetVersion(version); })
        transfer.SetVersion(version);
}

// The alignment to 4 that closes a structure ending in flags.
template<class TransferFunction> void AlignBlobFlags(TransferFunction& transfer)
{
    if constexpr (requires { transfer.Align(); })
        transfer.Align();
    else
        AlignBlobField(transfer, 4);
}

// A binary read of size bytes as one block, when they lie inside window
// and file: the same bytes and reports as the field reads (numbers are
// stored as their bytes). False leaves them to the field reads. Inline
// always, so that a fixed size copies without a call. Blocks longer than
// kRunReadSize, which often cross the reader's blocks, are copied straight
// from a source that holds the file as one run.
constexpr std::size_t kRunReadSize = 64;
template<class TransferFunction>
[[gnu::always_inline]] inline bool ReadStoredBytes(TransferFunction& transfer, void* data, std::size_t size)
{
    if constexpr (std::is_same_v<TransferFunction, BinaryReadTransfer>)
    {
        CachedReader& reader = transfer.GetCachedReader();
        if (size > kRunReadSize)
        {
            std::size_t available = 0;
            if (const unsigned char* run = reader.GetReadableRun(available); run != nullptr && size <= available)
            {
                std::memcpy(data, run, size);
                const std::size_t end = reader.GetPosition() + size;
                reader.MovePastParsed(end, end);
                return true;
            }
        }
        if (!reader.CanReadInBounds(size))
            return false;
        transfer.ReadDirect(data, size);
        return true;
    }
    else
        return false;
}

// Elements in place, no count in memory.
template<class TransferFunction, class T, std::size_t N>
void TransferStaticVector(TransferFunction& transfer, staticvector<T, N>& vector, const char*)
{
    for (T& element : vector)
        transfer.Transfer(element, "data");
}
} // namespace dozivar

// float4 and xform start on a multiple of 16 inside their structure.
template<>
struct SerializeTraits<dozivar::float4>
{
    static const char* GetTypeString() { return "float4"; }
    template<class TransferFunction> static void Transfer(dozivar::float4& data, TransferFunction& transfer)
    {
        dozivar::AlignBlobField(transfer, 16);
        static_assert(sizeof(dozivar::float4) == 4 * sizeof(float));
        if (dozivar::ReadStoredBytes(transfer, &data, sizeof(data)))
            return;
        transfer.Transfer(data.x, "x");
        transfer.Transfer(data.y, "y");
        transfer.Transfer(data.z, "z");
        transfer.Transfer(data.w, "w");
    }
    static constexpr bool kIsBasic = false;
    static constexpr bool kMayHoldReferences = false;
    static constexpr std::size_t kMinimumSize = 16;
};

// An element of an array of offset pointers: "OffsetPtr" with its target
// as "data".
template<class T>
struct SerializeTraits<dozivar::OffsetPtr<T>>
{
    static const char* GetTypeString() { return "OffsetPtr"; }
    template<class TransferFunction> static void Transfer(dozivar::OffsetPtr<T>& data, TransferFunction& transfer)
    {
        TransferOffsetPtrTarget(transfer, data);
    }
    static constexpr bool kIsBasic = false;
    static constexpr bool kMayHoldReferences = false;
    static constexpr std::size_t kMinimumSize = 4;
};

template<>
struct SerializeTraits<dozivar::xform>
{
    static const char* GetTypeString() { return "xform"; }
    template<class TransferFunction> static void Transfer(dozivar::xform& data, TransferFunction& transfer)
    {
        // Stored as its three float4s, as in memory.
        static_assert(offsetof(dozivar::xform, q) == 16 && offsetof(dozivar::xform, s) == 32);
        if (dozivar::ReadStoredBytes(transfer, &data, sizeof(data)))
            return;
        transfer.Transfer(data.t, "t");
        transfer.Transfer(data.q, "q");
        transfer.Transfer(data.s, "s");
    }
    static constexpr bool kIsBasic = false;
    static constexpr bool kMayHoldReferences = false;
    static constexpr std::size_t kMinimumSize = 48;
};
