/*
 * Checks the growable array's contract: how capacity grows, who owns the storage, and what happens
 * to the elements. Each test builds its own array and watches it through size, capacity, data
 * pointer and owns_data. Storage lent with assign_external is used in place until the array has to
 * grow; from then on the array works on a copy of its own.
 */
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Memory/MemoryManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <cstring>

TEST(DynamicArray, GrowsByDoublingUnderItsLabel)
{
    DynamicArray<int> array(kMemTexture);
    // Capacity after each push: 1, 2, then 4 which serves the third and fourth element, and the
    // fifth doubles it to 8.
    size_t capacities[] = {1, 2, 4, 4, 8};
    for (int i = 0; i < 5; ++i)
    {
        ASSERT_TRUE(array.push_back(i));
        EXPECT_EQ(array.capacity(), capacities[i]);
    }
    EXPECT_EQ(GetMemoryManager().FindOwningAllocator(array.data()), GetMemoryManager().GetAllocator(kMemTexture));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(array[size_t(i)], i);
}

TEST(DynamicArray, ExternalStorageIsCopiedOnGrowthAndNeverFreed)
{
    int external[3] = {7, 8, 9};
    {
        DynamicArray<int> array;
        array.assign_external(external, external + 3);
        EXPECT_FALSE(array.owns_data());
        EXPECT_EQ(array.capacity(), 3u);
        EXPECT_EQ(array.data(), external);
        // The three lent slots are full, so the fourth element forces the move to owned storage.
        array.push_back(10);
        EXPECT_TRUE(array.owns_data());
        EXPECT_NE(array.data(), external);
        EXPECT_EQ(array.size(), 4u);
        EXPECT_EQ(array[0], 7);
        EXPECT_EQ(array[3], 10);
        // Written to the copy; the check on external[0] comes after the destructor has run, so it
        // covers both the write and the release.
        array[0] = 1;
    }
    EXPECT_EQ(external[0], 7); // untouched, and not released (it lives on the stack)
}

TEST(DynamicArray, InsertEraseAndSelfReference)
{
    DynamicArray<std::string> array;
    array.push_back("b");
    array.push_back("d");
    array.insert(array.begin(), "a");
    array.insert(array.begin() + 2, "c");
    array.push_back(array[0]); // an element of the array itself, during growth
    ASSERT_EQ(array.size(), 5u);
    const char* expected[] = {"a", "b", "c", "d", "a"};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(array[i], expected[i]);
    // The end position is exclusive: "b" and "c" go, leaving "a", "d", "a".
    array.erase(array.begin() + 1, array.begin() + 3);
    ASSERT_EQ(array.size(), 3u);
    EXPECT_EQ(array[1], "d");
    DynamicArray<std::string> copy = array;
    array.clear_dealloc();
    EXPECT_EQ(array.capacity(), 0u);
    EXPECT_EQ(copy.size(), 3u);
    DynamicArray<std::string> moved = std::move(copy);
    EXPECT_EQ(moved[2], "a");
    EXPECT_TRUE(copy.empty());
}

TEST(DynamicArray, OwnsNonTrivialElementsProperly)
{
    auto shared = std::make_shared<int>(5);
    {
        DynamicArray<std::shared_ptr<int>> array;
        for (int i = 0; i < 10; ++i)
            array.push_back(shared);
        // Ten copies and the local pointer make 11. Shrinking to four must destroy six of them,
        // leaving 5, and pop_back one more, leaving 4.
        EXPECT_EQ(shared.use_count(), 11);
        array.resize(4);
        EXPECT_EQ(shared.use_count(), 5);
        array.pop_back();
        EXPECT_EQ(shared.use_count(), 4);
    }
    EXPECT_EQ(shared.use_count(), 1);
}

TEST(DynamicArray, ImpossibleSizesFailWithoutHarm)
{
    DynamicArray<double> array;
    array.push_back(1.5);
    // With a 64-bit size_t both byte counts overflow: 2^62 elements of 8 bytes are 2^65, which
    // wraps to 0. A size computed without a check would look tiny and succeed.
    EXPECT_FALSE(array.reserve(size_t(-1) / 4));
    EXPECT_FALSE(array.resize(size_t(1) << 62));
    EXPECT_EQ(array.size(), 1u);
    EXPECT_EQ(array[0], 1.5);
}

TEST(DynamicArray, ByteRangeInsertGrowsToTwiceOrToFit)
{
    struct Case
    {
        size_t appended;
        size_t capacityAfter;
    };
    // Eight bytes fill a capacity of 8. Five more need 13, so doubling to 16 serves; 100 more need
    // 108, beyond the doubled size, so the capacity becomes exactly that; eight more just fill 16.
    const Case cases[] = {{5, 16}, {100, 108}, {8, 16}};
    const uint8_t source[100] = {1, 2, 3};
    for (const Case& c : cases)
    {
        DynamicArray<uint8_t> array;
        array.resize(8, 0xAA);
        ASSERT_EQ(array.capacity(), 8u);
        uint8_t* at = array.insert(array.end(), source, source + c.appended);
        EXPECT_EQ(array.capacity(), c.capacityAfter) << c.appended;
        EXPECT_EQ(at, array.data() + 8);
        EXPECT_EQ(array.size(), 8 + c.appended);
        EXPECT_EQ(array[7], 0xAA);
        EXPECT_EQ(array[8], 1);
        EXPECT_EQ(array[10], 3);
    }
}

TEST(DynamicArray, ByteRangeInsertAtTheStartShiftsTheRest)
{
    DynamicArray<uint8_t> array{4, 5, 6};
    const uint8_t front[] = {1, 2, 3};
    // The returned position points at the first inserted byte in the storage the array has
    // afterwards, so callers should use it instead of a pointer taken before the call.
    EXPECT_EQ(array.insert(array.begin(), front, front + 3), array.data());
    ASSERT_EQ(array.size(), 6u);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(array[i], i + 1);
    // Inserting nothing changes nothing.
    EXPECT_EQ(array.insert(array.begin() + 2, front, front), array.data() + 2);
    EXPECT_EQ(array.size(), 6u);
}

TEST(DynamicArray, ReserveOverForeignBytesCopiesThemAndLeavesThemAlone)
{
    uint8_t foreign[4] = {9, 8, 7, 6};
    DynamicArray<uint8_t> array;
    array.assign_external(foreign, foreign + 4);
    EXPECT_TRUE(array.reserve(2)); // below the capacity: nothing happens
    EXPECT_EQ(array.data(), foreign);
    // An explicit reserve gives exactly the 10 asked for, and it takes ownership even though no
    // element is added.
    EXPECT_TRUE(array.reserve(10));
    EXPECT_TRUE(array.owns_data());
    EXPECT_EQ(array.capacity(), 10u);
    EXPECT_NE(array.data(), foreign);
    ASSERT_EQ(array.size(), 4u);
    EXPECT_EQ(std::memcmp(array.data(), foreign, 4), 0);
    array[0] = 0;
    EXPECT_EQ(foreign[0], 9);
}
