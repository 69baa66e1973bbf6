/*
 * Creates, destroys, copies and masks arrays of values grouped by type. Counting the types in a
 * constant's records gives the sizes for both a value array and a mask. A value array gets one
 * allocation per non-empty type, while a mask built here gets a single block for all its types.
 * Setting, copying, combining and inverting masks go through one helper that walks this block, or
 * goes type by type when two layouts differ. The create functions undo partial work when memory
 * runs out, and their results go back to the matching destroy function with the allocator that
 * made them.
 */
#include "Runtime/Animation/dozivar/generic/ValueArray.h"

#include "Runtime/Base/Assert.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace dozivar
{
namespace
{
// Per type of a constant, how many values each typed array needs.
struct ValueCounts
{
    std::uint32_t boolCount = 0, intCount = 0, floatCount = 0, positionCount = 0, quaternionCount = 0, scaleCount = 0;
};

// Tallies the records by type without reading m_Index. Records typed float, int, float, trigger
// give floatCount 2, intCount 1 and boolCount 1. A null constant counts as one with no values, so
// the create functions accept null and build empty arrays.
ValueCounts CountValueTypes(const ValueArrayConstant* constant)
{
    ValueCounts counts;
    if (constant == nullptr)
        return counts;
    for (std::uint32_t i = 0; i < constant->m_Count; ++i)
    {
        switch (constant->m_ValueArray[i].m_Type)
        {
        case kFloatType: ++counts.floatCount; break;
        case kInt32Type: ++counts.intCount; break;
        case kBoolType:
        // Triggers are stored as bools, so both types draw their slots from the same array and
        // must be counted together.
        case kTriggerType: ++counts.boolCount; break;
        case kPositionType: ++counts.positionCount; break;
        case kQuaternionType: ++counts.quaternionCount; break;
        case kScaleType: ++counts.scaleCount; break;
        // Unknown types and kLastType get no storage.
        default: break;
        }
    }
    return counts;
}

// Allocates one typed array and fills it; false when memory ran out.
template<class T>
bool AllocateTypedArray(std::uint32_t& count, OffsetPtr<T>& pointer, std::uint32_t wanted, const T& initial,
                        memory::Allocator& alloc, std::size_t alignment)
{
    count = wanted;
    // Zero elements is a success with a null pointer, not a failure, so the caller's chain of
    // allocations carries on past types that have no values.
    pointer.Set(nullptr);
    if (wanted == 0)
        return true;
    T* elements = alloc.AllocateArray<T>(wanted, alignment);
    if (elements == nullptr)
    {
        // Count and pointer must agree even after a failure: a count left at wanted would describe
        // elements that don't exist.
        count = 0;
        return false;
    }
    std::fill(elements, elements + wanted, initial);
    pointer.Set(elements);
    return true;
}

// Skips arrays that were never allocated, which lets it clean up after a creation that stopped
// halfway. The pointer is reset so that a second call frees nothing.
template<class T> void FreeTypedArray(OffsetPtr<T>& pointer, memory::Allocator& alloc)
{
    if (!pointer.IsNull())
        alloc.Deallocate(pointer.Get());
    pointer.Set(nullptr);
}

// Frees each array on its own, which fits value arrays but not the masks built here, whose
// pointers all lead into one block.
template<class Arrays> void FreeTypedArrays(Arrays& arrays, memory::Allocator& alloc)
{
    FreeTypedArray(arrays.m_BoolValues, alloc);
    FreeTypedArray(arrays.m_IntValues, alloc);
    FreeTypedArray(arrays.m_FloatValues, alloc);
    FreeTypedArray(arrays.m_PositionValues, alloc);
    FreeTypedArray(arrays.m_QuaternionValues, alloc);
    FreeTypedArray(arrays.m_ScaleValues, alloc);
}

// A mask's five arrays are one block in type order from the int array
// (CreateValueArrayMask lays them out so), so an operation is one loop.
std::uint32_t MaskEntryCount(const ValueArrayMask& mask)
{
    // Bools are left out because the block starts at the int entries. The sum is the length of the
    // block that CreateValueArrayMask allocates.
    return mask.m_IntCount + mask.m_FloatCount + mask.m_PositionCount + mask.m_QuaternionCount + mask.m_ScaleCount;
}

// Compares type by type because equal totals are not enough. Two ints and one float make 3
// entries, as do one int and two floats, but entry 1 is an int in the first mask and a float in
// the second.
bool SameMaskLayout(const ValueArrayMask& a, const ValueArrayMask& b)
{
    return a.m_IntCount == b.m_IntCount && a.m_FloatCount == b.m_FloatCount && a.m_PositionCount == b.m_PositionCount &&
           a.m_QuaternionCount == b.m_QuaternionCount && a.m_ScaleCount == b.m_ScaleCount;
}

// Masks of other constants: type by type, over the destination's counts.
template<class Op> void ForEachMaskEntryByType(ValueArrayMask& destination, const ValueArrayMask& source, Op op)
{
    auto apply = [&](std::uint32_t count, const OffsetPtr<bool>& to, const OffsetPtr<bool>& from) {
        for (std::uint32_t i = 0; i < count; ++i)
            to[i] = op(to[i], from[i]);
    };
    apply(destination.m_IntCount, destination.m_IntValues, source.m_IntValues);
    apply(destination.m_FloatCount, destination.m_FloatValues, source.m_FloatValues);
    apply(destination.m_PositionCount, destination.m_PositionValues, source.m_PositionValues);
    apply(destination.m_QuaternionCount, destination.m_QuaternionValues, source.m_QuaternionValues);
    apply(destination.m_ScaleCount, destination.m_ScaleValues, source.m_ScaleValues);
}

// Applies op(destination entry, source entry) to every mask entry.
template<class Op> void ForEachMaskEntry(ValueArrayMask& destination, const ValueArrayMask* source, Op op)
{
    const std::uint32_t count = MaskEntryCount(destination);
    // A mask without entries has no block, so leave before its pointer is used.
    if (count == 0)
        return;
    bool* to = destination.m_IntValues.Get();
    // Operations on a single mask pass no source. op then gets false as its second argument, which
    // the callers of this form ignore.
    if (source == nullptr)
    {
        for (std::uint32_t i = 0; i < count; ++i)
            to[i] = op(to[i], false);
        return;
    }
    if (!SameMaskLayout(destination, *source))
        return ForEachMaskEntryByType(destination, *source, op);
    // With equal layouts entry i means the same type and slot in both blocks, so the type
    // boundaries can be ignored.
    const bool* from = source->m_IntValues.Get();
    for (std::uint32_t i = 0; i < count; ++i)
        to[i] = op(to[i], from[i]);
}

// Copies the value at sourceValue's slot into destinationValue's slot when
// their types agree and both slots exist.
void CopyMappedValue(const ValueConstant& sourceValue, const ValueArray& source, const ValueConstant& destinationValue,
                     ValueArray& destination)
{
    // The types must match exactly. A trigger is not copied to a bool, although both live in the
    // bool array.
    if (sourceValue.m_Type != destinationValue.m_Type)
        return;
    const std::uint32_t from = sourceValue.m_Index;
    const std::uint32_t to = destinationValue.m_Index;
    // Tests both slots against the counts of their own arrays, as the two sides may differ in
    // size. With from = 2 and to = 0, a source of 2 values fails 2 < 2 and the destination keeps
    // what it had.
    auto copy = [&](std::uint32_t fromCount, const auto& fromValues, std::uint32_t toCount, const auto& toValues) {
        if (from < fromCount && to < toCount)
            toValues[to] = fromValues[from];
    };
    switch (sourceValue.m_Type)
    {
    case kFloatType: copy(source.m_FloatCount, source.m_FloatValues, destination.m_FloatCount, destination.m_FloatValues); break;
    case kInt32Type: copy(source.m_IntCount, source.m_IntValues, destination.m_IntCount, destination.m_IntValues); break;
    case kBoolType:
    case kTriggerType: copy(source.m_BoolCount, source.m_BoolValues, destination.m_BoolCount, destination.m_BoolValues); break;
    case kPositionType:
        copy(source.m_PositionCount, source.m_PositionValues, destination.m_PositionCount, destination.m_PositionValues);
        break;
    case kQuaternionType:
        copy(source.m_QuaternionCount, source.m_QuaternionValues, destination.m_QuaternionCount, destination.m_QuaternionValues);
        break;
    case kScaleType: copy(source.m_ScaleCount, source.m_ScaleValues, destination.m_ScaleCount, destination.m_ScaleValues); break;
    default: break;
    }
}

// Copies the shared leading slots: with 5 source and 3 destination elements, slots 0 to 2 are
// written. Elements past the shorter side stay as they are. memcpy requires that the two arrays
// don't overlap.
template<class T>
void CopyFirst(std::uint32_t sourceCount, const OffsetPtr<T>& from, std::uint32_t destinationCount, const OffsetPtr<T>& to)
{
    const std::uint32_t count = std::min(sourceCount, destinationCount);
    // Empty arrays hold null pointers, which memcpy must not be given even for 0 bytes.
    if (count != 0)
        std::memcpy(to.Get(), from.Get(), count * sizeof(T));
}

// Slots past the shorter of the two counts are left alone. With 4 destination bools and a mask
// that has 0 bool entries, masked is 0 and nothing is copied.
template<class T>
void CopyMasked(const OffsetPtr<T>& from, std::uint32_t count, const OffsetPtr<T>& to, std::uint32_t maskCount,
                const OffsetPtr<bool>& mask)
{
    const std::uint32_t masked = std::min(count, maskCount);
    for (std::uint32_t i = 0; i < masked; ++i)
        if (mask[i])
            to[i] = from[i];
}
} // namespace

// A count of 0 gives a valid constant without a record array, so null always means that memory ran
// out.
ValueArrayConstant* CreateValueArrayConstant(std::uint32_t type, std::uint32_t count, memory::Allocator& alloc)
{
    ValueArrayConstant* constant = alloc.Allocate<ValueArrayConstant>(4);
    if (constant == nullptr)
        return nullptr;
    new (constant) ValueArrayConstant();
    if (count == 0)
        return constant;
    ValueConstant* values = alloc.AllocateArray<ValueConstant>(count, 4);
    if (values == nullptr)
    {
        // The constant itself was already allocated and would leak if it weren't returned here.
        alloc.Deallocate(constant);
        return nullptr;
    }
    // m_Index equals the position, which is right as long as all values keep this one type. Code
    // that gives records mixed types must renumber m_Index so that slots count up separately
    // within each typed array.
    for (std::uint32_t i = 0; i < count; ++i)
        new (&values[i]) ValueConstant{0, 0, type, i};
    constant->m_Count = count;
    constant->m_ValueArray.Set(values);
    return constant;
}

// count may be smaller than the source's, which keeps a leading part of it. The records keep their
// m_Index values; nothing is renumbered.
ValueArrayConstant* CloneValueArrayConstant(const ValueArrayConstant* source, std::uint32_t count, memory::Allocator& alloc)
{
    RUVOV_ASSERT(source != nullptr && count <= source->m_Count);
    // kLastType is a placeholder: the memcpy below overwrites each new record.
    ValueArrayConstant* constant = CreateValueArrayConstant(kLastType, count, alloc);
    if (constant != nullptr && count != 0)
        std::memcpy(constant->m_ValueArray.Get(), source->m_ValueArray.Get(), count * sizeof(ValueConstant));
    return constant;
}

void DestroyValueArrayConstant(ValueArrayConstant* constant, memory::Allocator& alloc)
{
    if (constant == nullptr)
        return;
    // The record array goes first because the pointer to it is stored inside the constant.
    if (!constant->m_ValueArray.IsNull())
        alloc.Deallocate(constant->m_ValueArray.Get());
    alloc.Deallocate(constant);
}

// Scans from the front, so the cost grows with the number of values. The result is a position in
// the constant, the kind of index the copy maps use, and not the slot in a typed array. In a
// constant of float, int, float with slots 0, 0, 1, the last value has position 2 but slot 1.
std::int32_t FindValueIndex(const ValueArrayConstant* constant, std::uint32_t id)
{
    if (constant == nullptr)
        return -1;
    for (std::uint32_t i = 0; i < constant->m_Count; ++i)
        if (constant->m_ValueArray[i].m_ID == id)
            return std::int32_t(i);
    return -1;
}

ValueArray* CreateValueArray(const ValueArrayConstant* constant, memory::Allocator& alloc)
{
    ValueArray* values = alloc.Allocate<ValueArray>(4);
    if (values == nullptr)
        return nullptr;
    // Gives the counts and pointers their starting values before any allocation, so that cleanup
    // can tell which arrays were never reached.
    new (values) ValueArray();
    const ValueCounts counts = CountValueTypes(constant);
    // && stops at the first failed allocation. The float4 arrays ask for 16-byte alignment, the
    // others for the size of their element.
    const bool created = AllocateTypedArray(values->m_BoolCount, values->m_BoolValues, counts.boolCount, false, alloc, 1) &&
                         AllocateTypedArray(values->m_IntCount, values->m_IntValues, counts.intCount, 0, alloc, 4) &&
                         AllocateTypedArray(values->m_FloatCount, values->m_FloatValues, counts.floatCount, 0.0f, alloc, 4) &&
                         AllocateTypedArray(values->m_PositionCount, values->m_PositionValues, counts.positionCount,
                                            float4(0, 0, 0, 0), alloc, 16) &&
                         AllocateTypedArray(values->m_QuaternionCount, values->m_QuaternionValues, counts.quaternionCount,
                                            float4(0, 0, 0, 1), alloc, 16) &&
                         AllocateTypedArray(values->m_ScaleCount, values->m_ScaleValues, counts.scaleCount,
                                            float4(1, 1, 1, 1), alloc, 16);
    if (!created)
    {
        // Frees the arrays made before the failure together with the object itself.
        DestroyValueArray(values, alloc);
        return nullptr;
    }
    return values;
}

void DestroyValueArray(ValueArray* values, memory::Allocator& alloc)
{
    if (values == nullptr)
        return;
    FreeTypedArrays(*values, alloc);
    alloc.Deallocate(values);
}

// Entries start out false, so a new mask selects nothing. Bool and trigger values are counted but
// get no entries, and m_BoolCount stays 0.
ValueArrayMask* CreateValueArrayMask(const ValueArrayConstant* constant, memory::Allocator& alloc)
{
    ValueArrayMask* mask = alloc.Allocate<ValueArrayMask>(4);
    if (mask == nullptr)
        return nullptr;
    new (mask) ValueArrayMask();
    const ValueCounts counts = CountValueTypes(constant);
    const std::uint32_t total =
        counts.intCount + counts.floatCount + counts.positionCount + counts.quaternionCount + counts.scaleCount;
    // With no entries the pointers stay unset, and DestroyValueArrayMask then frees just the mask.
    if (total == 0)
        return mask;
    bool* block = alloc.AllocateArray<bool>(total, 1);
    if (block == nullptr)
    {
        alloc.Deallocate(mask);
        return nullptr;
    }
    std::fill(block, block + total, false);
    // One block in type order: every array points into it, even an empty one.
    bool* next = block;
    // Hands out the next wanted entries and moves on. With 2 ints, 0 floats and 3 positions, the
    // arrays start at offsets 0, 2, 2, 5 and 5.
    const auto place = [&next](std::uint32_t& count, OffsetPtr<bool>& pointer, std::uint32_t wanted) {
        count = wanted;
        pointer.Set(next);
        next += wanted;
    };
    // The order of these calls fixes the block layout. The ints must come first, since the mask
    // loops and DestroyValueArrayMask take the int pointer as the start of the block.
    place(mask->m_IntCount, mask->m_IntValues, counts.intCount);
    place(mask->m_FloatCount, mask->m_FloatValues, counts.floatCount);
    place(mask->m_PositionCount, mask->m_PositionValues, counts.positionCount);
    place(mask->m_QuaternionCount, mask->m_QuaternionValues, counts.quaternionCount);
    place(mask->m_ScaleCount, mask->m_ScaleValues, counts.scaleCount);
    return mask;
}

void DestroyValueArrayMask(ValueArrayMask* mask, memory::Allocator& alloc)
{
    if (mask == nullptr)
        return;
    // Frees the whole block through the int pointer, which is set even when the mask has no ints.
    // Freeing the other arrays too would pass addresses inside the block to the allocator.
    if (!mask->m_IntValues.IsNull())
        alloc.Deallocate(mask->m_IntValues.Get());
    alloc.Deallocate(mask);
}

// Bool entries are not touched, as the shared loop starts at the ints.
void SetValueArrayMask(ValueArrayMask& mask, bool value)
{
    ForEachMaskEntry(mask, nullptr, [value](bool, bool) { return value; });
}

void CopyValueArrayMask(ValueArrayMask& destination, const ValueArrayMask& source)
{
    ForEachMaskEntry(destination, &source, [](bool, bool from) { return from; });
}

void OrValueArrayMask(ValueArrayMask& destination, const ValueArrayMask& source)
{
    ForEachMaskEntry(destination, &source, [](bool to, bool from) { return to || from; });
}

void AndValueArrayMask(ValueArrayMask& destination, const ValueArrayMask& source)
{
    ForEachMaskEntry(destination, &source, [](bool to, bool from) { return to && from; });
}

void InvertValueArrayMask(ValueArrayMask& mask)
{
    ForEachMaskEntry(mask, nullptr, [](bool to, bool) { return !to; });
}

// Matches values by slot alone and compares no IDs, so it suits arrays whose constants assign
// slots alike. Counts are never changed.
void ValueArrayCopy(const ValueArray& source, ValueArray& destination)
{
    CopyFirst(source.m_BoolCount, source.m_BoolValues, destination.m_BoolCount, destination.m_BoolValues);
    CopyFirst(source.m_IntCount, source.m_IntValues, destination.m_IntCount, destination.m_IntValues);
    CopyFirst(source.m_FloatCount, source.m_FloatValues, destination.m_FloatCount, destination.m_FloatValues);
    CopyFirst(source.m_PositionCount, source.m_PositionValues, destination.m_PositionCount, destination.m_PositionValues);
    CopyFirst(source.m_QuaternionCount, source.m_QuaternionValues, destination.m_QuaternionCount, destination.m_QuaternionValues);
    CopyFirst(source.m_ScaleCount, source.m_ScaleValues, destination.m_ScaleCount, destination.m_ScaleValues);
}

// Walks the destination, so one source value may feed several destinations. A destination whose
// map entry is negative or past the source's count keeps its present value.
void ValueArrayCopy(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                    const ValueArrayConstant& destinationConstant, ValueArray& destination, DestinationToSource map)
{
    for (std::uint32_t to = 0; to < destinationConstant.m_Count; ++to)
    {
        const std::int32_t from = map.map[to];
        if (from >= 0 && std::uint32_t(from) < sourceConstant.m_Count)
            CopyMappedValue(sourceConstant.m_ValueArray[std::uint32_t(from)], source, destinationConstant.m_ValueArray[to],
                            destination);
    }
}

// Walks the source instead. When two source values map to the same destination, the later one in
// the source constant wins.
void ValueArrayCopy(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                    const ValueArrayConstant& destinationConstant, ValueArray& destination, SourceToDestination map)
{
    for (std::uint32_t from = 0; from < sourceConstant.m_Count; ++from)
    {
        const std::int32_t to = map.map[from];
        if (to >= 0 && std::uint32_t(to) < destinationConstant.m_Count)
            CopyMappedValue(sourceConstant.m_ValueArray[from], source, destinationConstant.m_ValueArray[std::uint32_t(to)],
                            destination);
    }
}

// Also looks at the bool entries, which the other mask operations skip. A mask with no entries at
// all counts as empty.
bool IsValueArrayMaskEmpty(const ValueArrayMask& mask)
{
    // A plain loop: masks are short, and most of their types have none.
    const auto none = [](std::uint32_t count, const OffsetPtr<bool>& values) {
        // Answers before the pointer is read, as a type without entries may have none.
        if (count == 0)
            return true;
        const bool* entries = values.Get();
        for (std::uint32_t i = 0; i < count; ++i)
            if (entries[i])
                return false;
        return true;
    };
    return none(mask.m_BoolCount, mask.m_BoolValues) && none(mask.m_IntCount, mask.m_IntValues) &&
           none(mask.m_FloatCount, mask.m_FloatValues) && none(mask.m_PositionCount, mask.m_PositionValues) &&
           none(mask.m_QuaternionCount, mask.m_QuaternionValues) && none(mask.m_ScaleCount, mask.m_ScaleValues);
}

// Destination slots whose entry is clear keep their values, so copies with different masks can be
// layered onto one destination. Mask entry i stands for slot i of its type, which requires the
// mask and both arrays to number their slots alike.
void ValueArrayMaskedCopy(const ValueArray& source, ValueArray& destination, const ValueArrayMask& mask)
{
    CopyMasked(source.m_BoolValues, destination.m_BoolCount, destination.m_BoolValues, mask.m_BoolCount, mask.m_BoolValues);
    CopyMasked(source.m_IntValues, destination.m_IntCount, destination.m_IntValues, mask.m_IntCount, mask.m_IntValues);
    CopyMasked(source.m_FloatValues, destination.m_FloatCount, destination.m_FloatValues, mask.m_FloatCount, mask.m_FloatValues);
    CopyMasked(source.m_PositionValues, destination.m_PositionCount, destination.m_PositionValues, mask.m_PositionCount,
               mask.m_PositionValues);
    CopyMasked(source.m_QuaternionValues, destination.m_QuaternionCount, destination.m_QuaternionValues,
               mask.m_QuaternionCount, mask.m_QuaternionValues);
    CopyMasked(source.m_ScaleValues, destination.m_ScaleCount, destination.m_ScaleValues, mask.m_ScaleCount,
               mask.m_ScaleValues);
}
} // namespace dozivar
