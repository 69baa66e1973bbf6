#include "Runtime/Animation/dozivar/memory/OffsetPtr.h"

#include <gtest/gtest.h>

#include <cstring>

using dozivar::OffsetPtr;

namespace
{
// A blob in one block: a header whose pointer reaches data after it, and a
// tail whose pointer reaches back before it.
struct Tail
{
    std::int32_t value;
    OffsetPtr<std::int32_t> back;
};
struct Block
{
    OffsetPtr<Tail> tail;
    std::int32_t head;
    Tail data;
};
} // namespace

TEST(OffsetPtr, ZeroOffsetIsNull)
{
    OffsetPtr<int> pointer;
    EXPECT_TRUE(pointer.IsNull());
    EXPECT_EQ(pointer.Get(), nullptr);
    EXPECT_FALSE(pointer);
    // Pointing at itself would be offset 0: that is null as well.
    pointer.Set(reinterpret_cast<int*>(&pointer));
    EXPECT_EQ(pointer.GetOffset(), 0);
    EXPECT_EQ(pointer.Get(), nullptr);
}

TEST(OffsetPtr, TargetsBeforeAndAfterSurviveAByteCopy)
{
    Block block{};
    block.head = 11;
    block.data.value = 22;
    block.tail.Set(&block.data);
    block.data.back.Set(&block.head);
    EXPECT_GT(block.tail.GetOffset(), 0);
    EXPECT_LT(block.data.back.GetOffset(), 0);

    alignas(Block) unsigned char moved[sizeof(Block)];
    std::memcpy(moved, &block, sizeof(Block));
    std::memset(static_cast<void*>(&block), 0, sizeof(Block));
    const Block& copy = *reinterpret_cast<const Block*>(moved);
    ASSERT_EQ(copy.tail.Get(), &copy.data);
    EXPECT_EQ(copy.tail->value, 22);
    EXPECT_EQ(*copy.tail->back, 11);
}

TEST(OffsetPtr, AssignedCopyPointsAtTheSameTarget)
{
    int target = 5;
    OffsetPtr<int> first;
    first.Set(&target);
    OffsetPtr<int> second[3];
    second[2] = first;
    OffsetPtr<int> third(second[2]);
    EXPECT_EQ(second[2].Get(), &target);
    EXPECT_EQ(third.Get(), &target);
    EXPECT_NE(second[2].GetOffset(), first.GetOffset());
    second[2].Set(nullptr);
    EXPECT_TRUE(second[2].IsNull());
}
