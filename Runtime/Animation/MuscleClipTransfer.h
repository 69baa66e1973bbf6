#pragma once
// The muscle constant through the stream visitors (read, write, remap, type
// tree), field by field: offset pointers hold their target in place, a
// counted array is its count and elements, a fixed array is written with its
// capacity as count. Reading takes every record and array from the clip's
// allocator (ClipTransferContext); stored fixed-array entries past the
// capacity are read and dropped. The blob writer's own forms stay in
// dozivar's BlobTransfer.h; these overloads serve every other visitor.
#include "Runtime/Animation/ClipTransferContext.h"
#include "Runtime/Animation/dozivar/memory/BlobTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"

#include <concepts>
#include <cstring>
#include <new>
#include <type_traits>

namespace dozivar
{
template<class T>
concept StreamVisitor = !std::same_as<T, BlobSize> && !std::same_as<T, BlobWrite>;

// A zeroed record from the clip's allocator; null without one.
template<class T> T* AllocateZeroedBlobRecord(TransferBase& transfer)
{
    ClipTransferContext* context = GetClipTransferContext(transfer);
    void* memory = context && context->allocator ? context->allocator->Allocate(sizeof(T), kBlobAlignment<T>) : nullptr;
    if (memory == nullptr)
        return nullptr;
    std::memset(memory, 0, sizeof(T));
    return new (memory) T();
}

// The target as "data": a default shape for the type tree; otherwise a
// missing target is made first (readers and writers alike), except by the
// remap visitor, which only visits.
template<StreamVisitor TransferFunction, class T>
void TransferOffsetPtrTarget(TransferFunction& transfer, OffsetPtr<T>& pointer)
{
    if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        T shape{};
        transfer.Transfer(shape, "data");
    }
    else
    {
        if (pointer.IsNull() && !TransferFunction::IsRemapPPtrTransfer())
        {
            T* record = AllocateZeroedBlobRecord<T>(transfer);
            if (record == nullptr)
                return RefuseClipRead(transfer);
            pointer = record;
        }
        if (!pointer.IsNull())
            transfer.Transfer(*pointer, "data");
    }
}

template<StreamVisitor TransferFunction, class T>
void TransferOffsetPtr(TransferFunction& transfer, OffsetPtr<T>& pointer, const char* name)
{
    if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        transfer.BeginTransfer(name, "OffsetPtr", &pointer, 0);
        TransferOffsetPtrTarget(transfer, pointer);
        transfer.EndTransfer();
    }
    else
        TransferOffsetPtrTarget(transfer, pointer);
}

// Elements whose stored form is their bytes in memory: numbers (not bool,
// which a read normalises) and records that say so.
template<class T> constexpr bool StoredAsItsBytes()
{
    if constexpr (SerializeTraits<T>::kIsBasic)
        return !std::is_same_v<T, bool>;
    else if constexpr (requires { T::kStoredAsItsBytes; })
        return T::kStoredAsItsBytes;
    else
        return false;
}

// Every element starts from its default before it is read, so that an
// element's own offset pointers are null and its fields keep their
// defaults (value constants: type 10, not yet typed).
template<class T> void PrepareBlobElements(T* elements, std::uint32_t count)
{
    for (std::uint32_t i = 0; i < count; ++i)
        new (elements + i) T();
}

template<StreamVisitor TransferFunction, class T>
void TransferBlobArray(TransferFunction& transfer, std::uint32_t& count, OffsetPtr<T>& elements, const char* name)
{
    if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        std::vector<T> shape;
        transfer.Transfer(shape, name);
        if constexpr (std::is_same_v<T, bool>)
            transfer.Align();
    }
    else if constexpr (TransferFunction::IsReading())
    {
        const std::size_t stored = ReadClipCount(transfer, SerializeTraits<T>::kMinimumSize);
        count = 0;
        elements = nullptr;
        if (stored == 0)
            return;
        ClipTransferContext* context = GetClipTransferContext(transfer);
        T* storage = context && context->allocator ? context->allocator->AllocateArray<T>(stored, kBlobAlignment<T>) : nullptr;
        if (storage == nullptr)
            return RefuseClipRead(transfer);
        count = std::uint32_t(stored);
        elements = storage;
        bool readAsBlock = false;
        if constexpr (StoredAsItsBytes<T>())
            readAsBlock = ReadStoredBytes(transfer, storage, stored * sizeof(T));
        if (!readAsBlock)
        {
            PrepareBlobElements(storage, count);
            for (std::uint32_t i = 0; i < count; ++i)
                transfer.Transfer(storage[i], "data");
        }
        if constexpr (std::is_same_v<T, bool>)
            transfer.Align();
    }
    else
    {
        if constexpr (TransferFunction::IsWriting())
        {
            std::uint32_t written = elements.IsNull() ? 0 : count;
            transfer.Transfer(written, "size");
        }
        if (!elements.IsNull())
            for (std::uint32_t i = 0; i < count; ++i)
                transfer.Transfer(elements[i], "data");
        if constexpr (std::is_same_v<T, bool>)
            transfer.Align();
    }
}

template<StreamVisitor TransferFunction, class T, std::size_t N>
void TransferStaticVector(TransferFunction& transfer, staticvector<T, N>& vector, const char* name)
{
    if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        std::int32_t size = 0;
        T shape{};
        transfer.BeginTransfer(name, "staticvector", &vector, 0);
        transfer.BeginArrayTransfer("Array", "Array", size, 0);
        transfer.Transfer(shape, "data");
        transfer.EndArrayTransfer();
        transfer.EndTransfer();
    }
    else if constexpr (TransferFunction::IsReading())
    {
        const std::size_t stored = ReadClipCount(transfer, SerializeTraits<T>::kMinimumSize);
        std::size_t i = 0;
        if constexpr (BasicTransferType<T> && !std::is_same_v<T, bool>)
            if (stored != 0 && ReadStoredBytes(transfer, vector.begin(), std::min(stored, N) * sizeof(T)))
                i = std::min(stored, N);
        for (; i < stored; ++i)
        {
            if (i < N)
                transfer.Transfer(vector[i], "data");
            else
            {
                T dropped{};
                transfer.Transfer(dropped, "data");
            }
        }
    }
    else
    {
        if constexpr (TransferFunction::IsWriting())
        {
            std::int32_t count = std::int32_t(N);
            transfer.Transfer(count, "size");
        }
        for (T& element : vector)
            transfer.Transfer(element, "data");
    }
}
} // namespace dozivar
