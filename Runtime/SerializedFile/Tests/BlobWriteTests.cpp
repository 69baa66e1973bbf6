/*
 * Checks the bytes BlobWrite lays into a buffer, where fields go into the block pushed last and an
 * offset pointer stores the distance from its own position to its target. The tests push a block
 * by size, source address and alignment, transfer fields into it and read the buffer back as words
 * in host order. One test runs a structure's own Transfer, which pushes and pops a block for its
 * array while the outer block is still open.
 */
#include <gtest/gtest.h>

#include "Runtime/SerializedFile/BlobWrite.h"
#include "Runtime/Base/Testing/LogCapture.h"

namespace
{
// Copies the word out, so any byte offset will do; the caller has to keep at + 4 within the
// buffer.
std::uint32_t WordAt(const DynamicArray<std::uint8_t>& buffer, std::size_t at)
{
    std::uint32_t word = 0;
    std::memcpy(&word, buffer.data() + at, 4);
    return word;
}
} // namespace

TEST(BlobWrite, OffsetPointerPointsAtItsTarget)
{
    DynamicArray<std::uint8_t> buffer;
    BlobWrite blob(buffer, 0, BlobWrite::kNoBuildTarget);
    EXPECT_TRUE(blob.NeedsNewBlock());
    EXPECT_TRUE(blob.HasWideOffsetPtrs());
    EXPECT_EQ(blob.GetOffsetPtrSize(), 8u);

    // Twelve bytes are exactly the 4-byte field and the 8-byte pointer, so the block is full once
    // both are written.
    blob.Push(12, nullptr, 4);
    EXPECT_FALSE(blob.NeedsNewBlock());
    std::uint32_t field = 0xCAFE;
    blob.Transfer(field, "field");
    // The second argument is the alignment of the target: the buffer ends at 12, which rounds up
    // to 16, and the pointer itself stands at 4. The target's block is not there yet, so the
    // writer asks for a new one.
    blob.WriteOffsetPtrTarget(true, 16);
    EXPECT_TRUE(blob.NeedsNewBlock());
    EXPECT_EQ(blob.GetTopBlock()->used, 12u);
    EXPECT_EQ(WordAt(buffer, 0), 0xCAFEu);
    EXPECT_EQ(WordAt(buffer, 4), 12u); // 16 - 4
    EXPECT_EQ(WordAt(buffer, 8), 0u);

    std::uint32_t target = 7;
    // Has to use the alignment given to the pointer, or the block would not start at the 16
    // already stored as the target.
    blob.Push(4, &target, 16);
    EXPECT_EQ(blob.GetTopBlock()->start, 16u);
    EXPECT_EQ(blob.GetTopBlock()->source, &target);
    blob.Transfer(target, "target");
    blob.Pop();
    blob.Pop();
    EXPECT_EQ(buffer.size(), 20u);
    // Follows the pointer: its position 4 plus the stored 12 gives 16, where the 7 was written.
    EXPECT_EQ(WordAt(buffer, 4 + WordAt(buffer, 4)), 7u);
    for (std::size_t gap = 12; gap < 16; ++gap)
        EXPECT_EQ(buffer[gap], 0);
}

TEST(BlobWrite, NullPointerStillTakesItsWidth)
{
    DynamicArray<std::uint8_t> buffer;
    BlobWrite blob(buffer, 0, BlobWrite::kNoBuildTarget);
    blob.Push(16, nullptr, 4);
    blob.WriteOffsetPtrTarget(false, 16);
    // Without a target there is nothing to place, so no block is asked for, yet all 8 bytes of the
    // pointer are used up.
    EXPECT_FALSE(blob.NeedsNewBlock());
    EXPECT_EQ(blob.GetTopBlock()->used, 8u);
    EXPECT_EQ(WordAt(buffer, 0), 0u);
}

TEST(BlobWrite, PushAlignsOnlyWhenNeeded)
{
    DynamicArray<std::uint8_t> buffer;
    BlobWrite blob(buffer, 0, BlobWrite::kNoBuildTarget);
    blob.Push(16, nullptr, 16);
    // The buffer ends at 16 here, already a multiple of 16, so no gap is added. The block after it
    // finds the end at 20, moves up to 24 for its alignment of 8, and its 2 bytes make 26.
    blob.Push(4, nullptr, 16);
    EXPECT_EQ(blob.GetTopBlock()->start, 16u);
    blob.Push(2, nullptr, 8);
    EXPECT_EQ(blob.GetTopBlock()->start, 24u);
    EXPECT_EQ(buffer.size(), 26u);
}

TEST(BlobWrite, ByteSwappedValues)
{
    struct Case
    {
        int buildTarget;
        std::size_t width;
        std::uint8_t expected[12];
    };
    // Pointer at 4, target at 16: the value 12.
    const Case cases[] = {
        {BlobWrite::kNoBuildTarget, 8, {0, 0, 0, 12, 0, 0, 0, 0}},
        {19, 8, {0, 0, 0, 0, 0, 0, 0, 12}},      // 64-bit target: words swapped and reversed
        {9, 4, {0, 0, 0, 12}},
    };
    for (const Case& c : cases)
    {
        DynamicArray<std::uint8_t> buffer;
        BlobWrite blob(buffer, BlobWrite::kSwapEndianess, c.buildTarget);
        EXPECT_EQ(blob.GetOffsetPtrSize(), c.width);
        // Room for the field and one pointer, 12 or 8 bytes. Both ends round up to 16, which is
        // why the distance is 12 in each case.
        blob.Push(4 + c.width, nullptr, 4);
        std::uint32_t field = 0x01020304;
        blob.Transfer(field, "field");
        EXPECT_EQ(buffer[0], 1);
        blob.WriteOffsetPtrTarget(true, 16);
        EXPECT_EQ(std::memcmp(buffer.data() + 4, c.expected, c.width), 0) << c.buildTarget;
        EXPECT_EQ(blob.GetTopBlock()->used, 4 + c.width);
    }
}

TEST(BlobWrite, FieldsPastTheirBlockAreRefused)
{
    DynamicArray<std::uint8_t> buffer;
    BlobWrite blob(buffer, 0, BlobWrite::kNoBuildTarget);
    blob.Push(4, nullptr, 4);
    std::uint32_t value = 1;
    blob.Transfer(value, "a");
    EXPECT_FALSE(blob.Failed());
    LogCapture log;
    blob.Transfer(value, "b");
    EXPECT_TRUE(blob.Failed());
    // A null pointer needs room as well, so this is the second refusal in the log. Neither refusal
    // moves the used count or grows the buffer.
    blob.WriteOffsetPtrTarget(false, 4);
    EXPECT_EQ(log.CountContaining("does not fit the block"), 2u);
    EXPECT_EQ(buffer.size(), 4u);
    EXPECT_EQ(blob.GetTopBlock()->used, 4u);
}

namespace
{
// A structure as the animation runtime lays one out: a count, then an
// offset pointer to its array in a block of its own.
struct Curve
{
    std::vector<float> keys;
    static const char* GetTypeString() { return "Curve"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        std::uint32_t count = std::uint32_t(keys.size());
        transfer.Transfer(count, "count");
        // Written even for an empty curve, so that each curve takes the same width in the outer
        // block.
        transfer.WriteOffsetPtrTarget(!keys.empty(), 4);
        if (keys.empty())
            return;
        // Opened after the pointer and with the same alignment, so the keys begin at the place the
        // pointer already names.
        transfer.Push(keys.size() * sizeof(float), keys.data(), 4);
        for (float& key : keys)
            transfer.Transfer(key, "key");
        // Returns to the outer block, where the next curve continues behind this one's pointer.
        transfer.Pop();
    }
};
} // namespace

TEST(BlobWrite, StructuresThroughTheirTransfer)
{
    Curve curves[2] = {{{1.0f, 2.0f}}, {{}}};
    DynamicArray<std::uint8_t> buffer;
    BlobWrite blob(buffer, 0, BlobWrite::kNoBuildTarget);
    // Two curves of 4 + 8 bytes fill 24 bytes. The keys of the first follow at 24, so its pointer
    // at 4 holds 20, and the buffer ends at 32.
    blob.Push(2 * (4 + blob.GetOffsetPtrSize()), curves, 16);
    for (Curve& curve : curves)
        blob.Transfer(curve, "curve");
    blob.Pop();

    // The first curve's keys sit where its pointer says, the second has none.
    ASSERT_EQ(buffer.size(), 24u + 8u);
    EXPECT_EQ(WordAt(buffer, 0), 2u);
    const std::uint32_t distance = WordAt(buffer, 4);
    float first = 0;
    std::memcpy(&first, buffer.data() + 4 + distance, 4);
    EXPECT_EQ(first, 1.0f);
    // The second curve starts at 12 with its count, followed by its null pointer at 16.
    EXPECT_EQ(WordAt(buffer, 12), 0u);
    EXPECT_EQ(WordAt(buffer, 16), 0u);
}
