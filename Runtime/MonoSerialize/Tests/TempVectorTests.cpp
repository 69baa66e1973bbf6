/*
 * Checks the vector behind array transfers: resizing makes the capacity equal to the size, keeps
 * the leading elements, and copies and frees elements that own memory.
 */
#include "Runtime/MonoSerialize/ElementVectorTransfer.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
// Element i holds i + 1, so a kept element cannot be mistaken for a zeroed one.
TempVector<int> Filled(std::uint32_t count)
{
    TempVector<int> vector;
    vector.ResizeExact(count);
    for (std::uint32_t i = 0; i < count; ++i)
        vector[i] = int(i) + 1;
    return vector;
}
} // namespace

TEST(TempVectorTest, ResizeExactKeepsNoSlack)
{
    TempVector<int> vector = Filled(5);
    EXPECT_EQ(vector.capacity(), 5u);
    const int* storage = vector.data();
    vector.ResizeExact(5);
    EXPECT_EQ(vector.data(), storage) << "the same size keeps the storage";

    vector.ResizeExact(2);
    ASSERT_EQ(vector.size(), 2u);
    EXPECT_EQ(vector.capacity(), 2u);
    EXPECT_EQ(vector[0], 1);
    EXPECT_EQ(vector[1], 2);

    vector.ResizeExact(3);
    EXPECT_EQ(vector.capacity(), 3u);
    EXPECT_EQ(vector[1], 2);
    vector.ResizeExact(0);
    EXPECT_EQ(vector.capacity(), 0u);
}

TEST(TempVectorTest, ReservingMoreThanTheLimitThrowsAndKeepsTheContents)
{
    TempVector<int> vector = Filled(3);
    // The request for 2^31 elements has to fail before the old storage is touched, as the checks
    // below rely on it.
    EXPECT_THROW(vector.ResizeExact(0x80000000u), std::length_error);
    ASSERT_EQ(vector.size(), 3u);
    EXPECT_EQ(vector[2], 3);
}

TEST(TempVectorTest, ElementsOwningMemoryAreCopiedAndReleased)
{
    TempVector<TempString> vector;
    vector.ResizeExact(2);
    vector[0] = "a string long enough to live on the heap";
    // Shrinking and growing each move to storage of the exact size, so the string is copied twice
    // and has to outlive both old blocks.
    vector.ResizeExact(1);
    vector.ResizeExact(4);
    EXPECT_EQ(vector[0], "a string long enough to live on the heap");
    EXPECT_TRUE(vector[3].empty());

    TempVector<GradientNEW> gradients;
    gradients.ResizeExact(1);
    // New elements are default-constructed and not merely zeroed: a fresh gradient already has two
    // colour keys.
    EXPECT_EQ(gradients[0].m_NumColorKeys, 2);
    TempVector<AnimationCurve> curves;
    curves.ResizeExact(1);
    EXPECT_EQ(curves[0].GetPreInfinity(), kWrapClamp);
}
