#pragma once
// Value arrays: the runtime's bags of controller parameters and animated
// values. A ValueArrayConstant describes the values (ID, type, slot), a
// ValueArray holds them in six typed arrays, a ValueArrayMask selects slots
// of them. All are blobs built through an Allocator; the create functions
// answer null when the allocator has no memory.
#include "Runtime/Animation/dozivar/math/Float4.h"
#include "Runtime/Animation/dozivar/memory/Allocator.h"
#include "Runtime/Animation/dozivar/memory/BlobTransfer.h"
#include "Runtime/Animation/dozivar/memory/OffsetPtr.h"

#include <cstdint>

namespace dozivar
{
enum ValueType : std::uint32_t
{
    kFloatType = 1,
    kInt32Type = 3,
    kBoolType = 4,
    kPositionType = 6,
    kQuaternionType = 7,
    kScaleType = 8,
    kTriggerType = 9,
    kLastType = 10, // a ValueConstant not yet given a type
};

struct ValueConstant
{
    std::uint32_t m_ID = 0;
    std::uint32_t m_TypeID = 0;
    std::uint32_t m_Type = kLastType;
    std::uint32_t m_Index = 0;

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_ID, "m_ID");
        transfer.Transfer(m_TypeID, "m_TypeID");
        transfer.Transfer(m_Type, "m_Type");
        transfer.Transfer(m_Index, "m_Index");
    }
    static const char* GetTypeString() { return "ValueConstant"; }
};

struct ValueArrayConstant
{
    std::uint32_t m_Count = 0;
    OffsetPtr<ValueConstant> m_ValueArray;

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_Count, m_ValueArray, "m_ValueArray");
    }
    static const char* GetTypeString() { return "ValueArrayConstant"; }
};

// The six typed arrays, in memory order. A mask has the same layout with one
// byte per slot.
template<class BoolT, class IntT, class FloatT, class Float4T>
struct TypedArrays
{
    std::uint32_t m_BoolCount = 0;
    OffsetPtr<BoolT> m_BoolValues;
    std::uint32_t m_IntCount = 0;
    OffsetPtr<IntT> m_IntValues;
    std::uint32_t m_FloatCount = 0;
    OffsetPtr<FloatT> m_FloatValues;
    std::uint32_t m_PositionCount = 0;
    OffsetPtr<Float4T> m_PositionValues;
    std::uint32_t m_QuaternionCount = 0;
    OffsetPtr<Float4T> m_QuaternionValues;
    std::uint32_t m_ScaleCount = 0;
    OffsetPtr<Float4T> m_ScaleValues;

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_BoolCount, m_BoolValues, "m_BoolValues");
        TransferBlobArray(transfer, m_IntCount, m_IntValues, "m_IntValues");
        TransferBlobArray(transfer, m_FloatCount, m_FloatValues, "m_FloatValues");
        TransferBlobArray(transfer, m_PositionCount, m_PositionValues, "m_PositionValues");
        TransferBlobArray(transfer, m_QuaternionCount, m_QuaternionValues, "m_QuaternionValues");
        TransferBlobArray(transfer, m_ScaleCount, m_ScaleValues, "m_ScaleValues");
    }
};

struct ValueArray : TypedArrays<bool, std::int32_t, float, float4>
{
    static const char* GetTypeString() { return "ValueArray"; }
};

// Built from a constant, a mask has no bool entries: only ints, floats,
// positions, quaternions and scales take part in mask operations. Its five
// arrays are one block in that order, so an operation on two masks of one
// constant is one pass.
struct ValueArrayMask : TypedArrays<bool, bool, bool, bool>
{
    static const char* GetTypeString() { return "ValueArrayMask"; }
};

static_assert(sizeof(ValueArray) == 72 && alignof(ValueArray) == 4);
static_assert(sizeof(ValueConstant) == 16 && sizeof(ValueArrayConstant) == 12);

// Constants. Value i of a new constant is {0, 0, type, i}.
ValueArrayConstant* CreateValueArrayConstant(std::uint32_t type, std::uint32_t count, memory::Allocator& alloc);
// The first count records of source, copied byte for byte.
ValueArrayConstant* CloneValueArrayConstant(const ValueArrayConstant* source, std::uint32_t count, memory::Allocator& alloc);
void DestroyValueArrayConstant(ValueArrayConstant* constant, memory::Allocator& alloc);
// Position of the first value with this ID, -1 when there is none.
std::int32_t FindValueIndex(const ValueArrayConstant* constant, std::uint32_t id);

// Bools false, ints, floats and positions 0, quaternions identity, scales 1.
ValueArray* CreateValueArray(const ValueArrayConstant* constant, memory::Allocator& alloc);
void DestroyValueArray(ValueArray* values, memory::Allocator& alloc);

ValueArrayMask* CreateValueArrayMask(const ValueArrayConstant* constant, memory::Allocator& alloc);
void DestroyValueArrayMask(ValueArrayMask* mask, memory::Allocator& alloc);
void SetValueArrayMask(ValueArrayMask& mask, bool value);
void CopyValueArrayMask(ValueArrayMask& destination, const ValueArrayMask& source);
void OrValueArrayMask(ValueArrayMask& destination, const ValueArrayMask& source);
void AndValueArrayMask(ValueArrayMask& destination, const ValueArrayMask& source);
void InvertValueArrayMask(ValueArrayMask& mask);
// True when no entry of any type is set.
bool IsValueArrayMaskEmpty(const ValueArrayMask& mask);

// The first min(source, destination) elements of each type.
void ValueArrayCopy(const ValueArray& source, ValueArray& destination);

// Index maps between two constants' values (by position in the constant),
// -1 for a value with no partner.
struct DestinationToSource
{
    const std::int32_t* map; // one entry per destination value
};
struct SourceToDestination
{
    const std::int32_t* map; // one entry per source value
};
// Copies each mapped value whose two sides have the same type; others and
// types outside the table are skipped.
void ValueArrayCopy(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                    const ValueArrayConstant& destinationConstant, ValueArray& destination, DestinationToSource map);
void ValueArrayCopy(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                    const ValueArrayConstant& destinationConstant, ValueArray& destination, SourceToDestination map);
// Slots below the destination's count whose mask entry is set; a slot past
// the mask's count is not set (so a mask built from a constant copies no bool).
void ValueArrayMaskedCopy(const ValueArray& source, ValueArray& destination, const ValueArrayMask& mask);
} // namespace dozivar
