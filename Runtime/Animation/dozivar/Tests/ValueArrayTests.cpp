/*
 * Checks the building blocks under the blends: creating value arrays, masks and constants, looking
 * up values by id, combining masks, and copying values plainly, through a mask or through an index
 * map. A constant lists typed values, and arrays and masks made from it hold a separate run of
 * slots for each type, so many tests check that work is paired by type and slot rather than by
 * position in the list. The last test makes allocations fail one after another and checks that
 * nothing stays allocated.
 */
#include "Runtime/Animation/dozivar/Testing/ValueArrayFixture.h"
#include "Runtime/Animation/dozivar/generic/ValueArray.h"
#include "Runtime/Animation/dozivar/memory/ChainedAllocator.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Memory/Testing/FailingAllocations.h"

#include <gtest/gtest.h>

using namespace dozivar;
using dozivar::testing::ValueArrayFixture;

TEST(ValueArray, CountsPerTypeAndStartsAtIdentity)
{
    // Types 2 and 5 are not value types and get no slot.
    ValueArrayFixture fixture({kFloatType, kQuaternionType, 2, kBoolType, kTriggerType, kScaleType, 5, kInt32Type,
                               kPositionType, kFloatType});
    // Ten values give eight slots. The trigger shares the bool array, which makes two bools, and
    // the repeated float type makes two floats.
    ValueArray* values = fixture.NewValues();
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->m_BoolCount, 2u);
    EXPECT_EQ(values->m_IntCount, 1u);
    EXPECT_EQ(values->m_FloatCount, 2u);
    EXPECT_EQ(values->m_PositionCount, 1u);
    EXPECT_EQ(values->m_QuaternionCount, 1u);
    EXPECT_EQ(values->m_ScaleCount, 1u);
    EXPECT_FALSE(values->m_BoolValues[1]);
    EXPECT_EQ(values->m_FloatValues[1], 0.0f);
    EXPECT_EQ(values->m_PositionValues[0], float4(0, 0, 0, 0));
    // Rotations and scales start at their neutral values, not at zero, so a new array describes an
    // unchanged transform.
    EXPECT_EQ(values->m_QuaternionValues[0], float4(0, 0, 0, 1));
    EXPECT_EQ(values->m_ScaleValues[0], float4(1, 1, 1, 1));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(values->m_QuaternionValues.Get()) % 16, 0u);

    // A mask has no bool entries although the constant lists a bool and a trigger. Operations that
    // go by a mask therefore leave bools alone.
    ValueArrayMask* mask = CreateValueArrayMask(&fixture.Constant(), fixture.Alloc());
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->m_BoolCount, 0u);
    EXPECT_EQ(mask->m_FloatCount, 2u);
    EXPECT_FALSE(mask->m_FloatValues[0]);
}

// A mask is empty until any one entry of any type is set, the last one of
// a type included; a mask of no values is empty.
TEST(ValueArray, MaskIsEmptyUntilAnyEntryIsSet)
{
    ValueArrayFixture fixture({kFloatType, kQuaternionType, kInt32Type, kScaleType, kPositionType, kFloatType,
                               kInt32Type, kPositionType});
    ValueArrayMask* mask = CreateValueArrayMask(&fixture.Constant(), fixture.Alloc());
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(IsValueArrayMaskEmpty(*mask));
    // Each entry is set alone and cleared again before the next, so every check rests on that one
    // entry. An emptiness test that skipped a type or the last entry of one would fail at that
    // step.
    const auto entries = [&](std::uint32_t count, OffsetPtr<bool>& values) {
        for (std::uint32_t i = 0; i < count; ++i)
        {
            values[i] = true;
            EXPECT_FALSE(IsValueArrayMaskEmpty(*mask)) << "entry " << i << " of " << count;
            values[i] = false;
            EXPECT_TRUE(IsValueArrayMaskEmpty(*mask));
        }
    };
    entries(mask->m_IntCount, mask->m_IntValues);
    entries(mask->m_FloatCount, mask->m_FloatValues);
    entries(mask->m_PositionCount, mask->m_PositionValues);
    entries(mask->m_QuaternionCount, mask->m_QuaternionValues);
    entries(mask->m_ScaleCount, mask->m_ScaleValues);

    memory::ChainedAllocator alloc;
    ValueArrayMask* none = CreateValueArrayMask(CreateValueArrayConstant(kFloatType, 0, alloc), alloc);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(IsValueArrayMaskEmpty(*none));
}

TEST(ValueArray, EmptyConstantGivesEmptyArrays)
{
    memory::ChainedAllocator alloc;
    ValueArrayConstant* constant = CreateValueArrayConstant(kFloatType, 0, alloc);
    ASSERT_NE(constant, nullptr);
    // A count of zero is not a failure: the constant itself exists and just its array pointer is
    // null. Code that walks the values has to go by the count.
    EXPECT_TRUE(constant->m_ValueArray.IsNull());
    ValueArray* values = CreateValueArray(constant, alloc);
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->m_BoolCount + values->m_IntCount + values->m_FloatCount + values->m_PositionCount +
                  values->m_QuaternionCount + values->m_ScaleCount,
              0u);
    EXPECT_TRUE(values->m_ScaleValues.IsNull());
}

TEST(ValueArray, ConstantsAreNumberedAndCloned)
{
    memory::ChainedAllocator alloc;
    ValueArrayConstant* constant = CreateValueArrayConstant(kInt32Type, 3, alloc);
    ASSERT_EQ(constant->m_Count, 3u);
    for (std::uint32_t i = 0; i < 3; ++i)
    {
        // New entries get id 0, the requested type and a slot index equal to their position. A
        // caller that mixes types must renumber the slots itself.
        const ValueConstant& value = constant->m_ValueArray[i];
        EXPECT_EQ(value.m_ID, 0u);
        EXPECT_EQ(value.m_Type, std::uint32_t(kInt32Type));
        EXPECT_EQ(value.m_Index, i);
    }
    constant->m_ValueArray[1].m_ID = 77;
    // The clone takes the first 2 of the 3 entries, with the changed id 77 among them, and keeps
    // them in storage of its own.
    ValueArrayConstant* clone = CloneValueArrayConstant(constant, 2, alloc);
    ASSERT_EQ(clone->m_Count, 2u);
    EXPECT_EQ(clone->m_ValueArray[1].m_ID, 77u);
    EXPECT_NE(clone->m_ValueArray.Get(), constant->m_ValueArray.Get());
    EXPECT_EQ(ValueConstant().m_Type, std::uint32_t(kLastType));
}

TEST(ValueArray, FindValueIndexAnswersThePositionOfTheFirstMatch)
{
    memory::ChainedAllocator alloc;
    ValueArrayConstant* constant = CreateValueArrayConstant(kFloatType, 4, alloc);
    // The id 9 occurs twice, at positions 1 and 2, and the answer must be 1. The slot indices run
    // backwards, so returning an index instead would give 2.
    const std::uint32_t ids[] = {5, 9, 9, 7};
    for (std::uint32_t i = 0; i < 4; ++i)
    {
        constant->m_ValueArray[i].m_ID = ids[i];
        constant->m_ValueArray[i].m_Index = 3 - i; // positions, not slots, are answered
    }
    struct Case
    {
        std::uint32_t id;
        std::int32_t position;
    };
    for (const Case& c : {Case{5, 0}, Case{9, 1}, Case{7, 3}, Case{8, -1}})
        EXPECT_EQ(FindValueIndex(constant, c.id), c.position) << c.id;
    EXPECT_EQ(FindValueIndex(nullptr, 5), -1);
    // New entries have id 0, so this lookup would match at once if the search read an entry
    // without looking at the count.
    EXPECT_EQ(FindValueIndex(CreateValueArrayConstant(kFloatType, 0, alloc), 0), -1);
}

TEST(ValueArray, MaskOperations)
{
    ValueArrayFixture fixture({kFloatType, kFloatType, kInt32Type, kPositionType, kQuaternionType, kScaleType});
    ValueArrayMask* a = fixture.NewMask(false);
    ValueArrayMask* b = fixture.NewMask(false);
    // The steps below build on each other: after the or, the floats of a are yes, yes and its
    // scale is set; after the and, they are yes, no with the scale kept; the inversion turns each
    // entry round, which also sets the int, position and rotation.
    a->m_FloatValues[0] = true;
    b->m_FloatValues[1] = true;
    b->m_FloatValues[0] = true;
    b->m_ScaleValues[0] = true;

    OrValueArrayMask(*a, *b);
    EXPECT_TRUE(a->m_FloatValues[1]);
    EXPECT_TRUE(a->m_ScaleValues[0]);
    EXPECT_FALSE(a->m_IntValues[0]);
    b->m_FloatValues[1] = false;
    AndValueArrayMask(*a, *b);
    EXPECT_TRUE(a->m_FloatValues[0]);
    EXPECT_FALSE(a->m_FloatValues[1]);
    InvertValueArrayMask(*a);
    EXPECT_FALSE(a->m_FloatValues[0]);
    EXPECT_TRUE(a->m_FloatValues[1]);
    EXPECT_TRUE(a->m_PositionValues[0]);
    EXPECT_TRUE(a->m_QuaternionValues[0]);
    EXPECT_FALSE(a->m_ScaleValues[0]);
    // The copy replaces entries instead of merging them: float 0 is set again, and the position
    // set by the inversion is cleared because b has none.
    CopyValueArrayMask(*a, *b);
    EXPECT_TRUE(a->m_FloatValues[0]);
    EXPECT_FALSE(a->m_PositionValues[0]);
    SetValueArrayMask(*a, true);
    EXPECT_TRUE(a->m_IntValues[0] && a->m_PositionValues[0] && a->m_QuaternionValues[0] && a->m_ScaleValues[0]);
}

// Masks of two constants lay their blocks out differently: entries still
// pair by type and slot.
TEST(ValueArray, MaskOperationsOnMasksOfOtherConstantsPairEntriesByType)
{
    ValueArrayFixture to({kFloatType, kScaleType, kScaleType});
    // This side has ints that the other lacks and a third scale without a partner. Such entries
    // have to be passed over.
    ValueArrayFixture from({kInt32Type, kInt32Type, kFloatType, kScaleType, kScaleType, kScaleType});
    ValueArrayMask* a = to.NewMask(false);
    ValueArrayMask* b = from.NewMask(false);
    b->m_IntValues[0] = true;
    b->m_IntValues[1] = true;
    b->m_ScaleValues[1] = true;

    // Only scale 1 may arrive. If the entries were paired by their place in the block, the two
    // ints set in b could turn up as a's float or scale.
    OrValueArrayMask(*a, *b);
    EXPECT_FALSE(a->m_FloatValues[0]);
    EXPECT_FALSE(a->m_ScaleValues[0]);
    EXPECT_TRUE(a->m_ScaleValues[1]);
    EXPECT_FALSE(b->m_FloatValues[0]);

    b->m_FloatValues[0] = true;
    CopyValueArrayMask(*a, *b);
    EXPECT_TRUE(a->m_FloatValues[0]);
    EXPECT_FALSE(a->m_ScaleValues[0]);
    EXPECT_TRUE(a->m_ScaleValues[1]);
    AndValueArrayMask(*a, *to.NewMask(true));
    EXPECT_TRUE(a->m_FloatValues[0] && a->m_ScaleValues[1]);
}

TEST(ValueArray, CopiesByMapSkipOtherTypesAndUnmappedValues)
{
    // Source: float, int, quaternion, type 2; destination: quaternion, float,
    // scale, float, type 2.
    ValueArrayFixture source({kFloatType, kInt32Type, kQuaternionType, 2});
    ValueArrayFixture destination({kQuaternionType, kFloatType, kScaleType, kFloatType, 2});
    ValueArray* from = source.NewValues();
    from->m_FloatValues[0] = 2.5f;
    from->m_IntValues[0] = 7;
    from->m_QuaternionValues[0] = float4(0, 1, 0, 0);

    struct Case
    {
        const char* name;
        bool reverse;
    };
    for (const Case& c : {Case{"destination to source", false}, Case{"source to destination", true}})
    {
        ValueArray* to = destination.NewValues();
        // scale <- int: types differ; the two values of type 2 have no slots.
        const std::int32_t destinationToSource[] = {2, 0, 1, -1, 3};
        // The same pairs seen from the source: float to 1, int to 2, quaternion to 0, type 2 to 4.
        // Destination 3 is named by no entry, which corresponds to the -1 in the other map.
        const std::int32_t sourceToDestination[] = {1, 2, 0, 4};
        // Both maps are plain int arrays, so the wrapper type is what tells the copy which way to
        // read them.
        if (c.reverse)
            ValueArrayCopy(source.Constant(), *from, destination.Constant(), *to, SourceToDestination{sourceToDestination});
        else
            ValueArrayCopy(source.Constant(), *from, destination.Constant(), *to, DestinationToSource{destinationToSource});
        EXPECT_EQ(to->m_QuaternionValues[0], float4(0, 1, 0, 0)) << c.name;
        EXPECT_EQ(to->m_FloatValues[0], 2.5f) << c.name;
        // This is the float without a partner; it and the scale keep the values a new array starts
        // with.
        EXPECT_EQ(to->m_FloatValues[1], 0.0f) << c.name;
        EXPECT_EQ(to->m_ScaleValues[0], float4(1, 1, 1, 1)) << c.name;
    }
}

TEST(ValueArray, PlainAndMaskedCopies)
{
    ValueArrayFixture fixture({kBoolType, kFloatType, kFloatType, kInt32Type});
    ValueArray* from = fixture.NewValues();
    from->m_BoolValues[0] = true;
    from->m_FloatValues[0] = 1;
    from->m_FloatValues[1] = 2;
    from->m_IntValues[0] = 3;

    ValueArray* all = fixture.NewValues();
    ValueArrayCopy(*from, *all);
    EXPECT_TRUE(all->m_BoolValues[0]);
    EXPECT_EQ(all->m_FloatValues[1], 2.0f);
    EXPECT_EQ(all->m_IntValues[0], 3);

    // A mask from the constant has no bool entries: bools are never copied.
    ValueArrayMask* mask = fixture.NewMask(true);
    // Float 0 is left out and float 1 stays in, so the copy has to decide slot by slot and not by
    // type.
    mask->m_FloatValues[0] = false;
    ValueArray* masked = fixture.NewValues();
    ValueArrayMaskedCopy(*from, *masked, *mask);
    EXPECT_FALSE(masked->m_BoolValues[0]);
    EXPECT_EQ(masked->m_FloatValues[0], 0.0f);
    EXPECT_EQ(masked->m_FloatValues[1], 2.0f);
    EXPECT_EQ(masked->m_IntValues[0], 3);

    // A constant of bools only: five empty mask arrays, nothing copied.
    ValueArrayFixture bools({kBoolType, kTriggerType});
    ValueArray* boolsFrom = bools.NewValues();
    boolsFrom->m_BoolValues[1] = true;
    ValueArray* boolsTo = bools.NewValues();
    ValueArrayMaskedCopy(*boolsFrom, *boolsTo, *bools.NewMask(true));
    EXPECT_FALSE(boolsTo->m_BoolValues[1]);
}

TEST(ValueArray, CreateAnswersNullWhenMemoryRunsOut)
{
    LogCapture log;
    ValueArrayFixture fixture({kFloatType, kQuaternionType, kBoolType});
    memory::DozivarAllocator alloc(kMemAnimation);
    // The count is taken after the fixture and the allocator exist, so what they hold is not
    // mistaken for a leak.
    const size_t before = LiveEngineAllocations();
    const int failures = ForEachFailingAllocation([&](int n) {
        // The three results are not checked, because any of them may be null depending on which
        // allocation fails. The destroy calls below run regardless and so must accept null.
        ValueArray* values = CreateValueArray(&fixture.Constant(), alloc);
        ValueArrayMask* mask = CreateValueArrayMask(&fixture.Constant(), alloc);
        ValueArrayConstant* constant = CreateValueArrayConstant(kFloatType, 2, alloc);
        DestroyValueArray(values, alloc);
        DestroyValueArrayMask(mask, alloc);
        DestroyValueArrayConstant(constant, alloc);
        EXPECT_EQ(LiveEngineAllocations(), before) << "failing allocation " << n;
    });
    // Without at least one forced failure, the checks in the callback would have shown nothing
    // about running out of memory.
    EXPECT_GT(failures, 0);
}
