#pragma once
// Values quantised to a few bits each and packed into one byte array, least
// significant bit first with no alignment between values: floats over their
// range, unsigned integers by the largest value's bit count, and unit
// quaternions as 32 bits each (a 3-bit tag for the largest component, then
// 9, 10 and 10 bits for the others).
#include "Runtime/Core/Serialize/SerializeTraits.h"

#include <cstdint>
#include <vector>

struct Quaternionf;

// Bytes that (bitSize x count) bits take.
uint64_t PackedByteCount(uint32_t bitSize, uint64_t count);

struct PackedFloatVector
{
    uint32_t m_NumItems = 0;
    float m_Range = 0;
    float m_Start = 0;
    uint8_t m_BitSize = 0;
    std::vector<uint8_t> m_Data;

    // chunkCount x itemsPerChunk floats; chunks lie chunkStride bytes apart.
    void PackFloats(const float* source, int itemsPerChunk, int chunkStride, int chunkCount, int bitSize,
                    bool adjustBitSize);
    // chunkCount -1: every item from `firstItem` on.
    void UnpackFloats(float* destination, int itemsPerChunk, int chunkStride, int firstItem, int chunkCount) const;
    // The bit size is at most 32 and the bytes hold every item.
    bool IsConsistent() const;
    bool IsEmpty() const { return m_NumItems == 0; }

    static const char* GetTypeString() { return "PackedBitVector"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_NumItems, "m_NumItems");
        transfer.Transfer(m_Range, "m_Range");
        transfer.Transfer(m_Start, "m_Start");
        transfer.Transfer(m_Data, "m_Data");
        transfer.Align();
        transfer.Transfer(m_BitSize, "m_BitSize");
        transfer.Align();
    }
};

struct PackedIntVector
{
    uint32_t m_NumItems = 0;
    uint8_t m_BitSize = 0;
    std::vector<uint8_t> m_Data;

    template<class T> void PackInts(const T* source, uint32_t count);
    template<class T> void UnpackInts(T* destination) const;
    bool IsConsistent() const;
    bool IsEmpty() const { return m_NumItems == 0; }

    static const char* GetTypeString() { return "PackedBitVector"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_NumItems, "m_NumItems");
        transfer.Transfer(m_Data, "m_Data");
        transfer.Align();
        transfer.Transfer(m_BitSize, "m_BitSize");
        transfer.Align();
    }
};

struct PackedQuatVector
{
    uint32_t m_NumItems = 0;
    std::vector<uint8_t> m_Data;

    void PackQuats(const Quaternionf* source, uint32_t count);
    void UnpackQuats(Quaternionf* destination) const;
    bool IsConsistent() const;

    static const char* GetTypeString() { return "PackedBitVector"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_NumItems, "m_NumItems");
        transfer.Transfer(m_Data, "m_Data");
        transfer.Align();
    }
};

extern template void PackedIntVector::PackInts<uint32_t>(const uint32_t*, uint32_t);
extern template void PackedIntVector::PackInts<uint16_t>(const uint16_t*, uint32_t);
extern template void PackedIntVector::UnpackInts<uint32_t>(uint32_t*) const;
extern template void PackedIntVector::UnpackInts<uint16_t>(uint16_t*) const;
