/*
 * Checks the memory ends of the binary transfers: a cache writer that grows a byte array block by
 * block, a cache reader over such an array, and the functions that store an object in an array,
 * load it back or copy one object onto another. Blocks are 256 bytes, so lengths on both sides of
 * a block boundary are tried. While writing, the array is as long as its locked blocks require;
 * completing cuts it to the bytes really written.
 */
#include <gtest/gtest.h>

#include "Runtime/Assets/TextAsset.h"
#include "Runtime/Core/Serialize/CachedReader.h"
#include "Runtime/Core/Serialize/CachedWriter.h"
#include "Runtime/SerializedFile/CopySerialized.h"
#include "Runtime/SerializedFile/MemoryCacheReader.h"
#include "Runtime/SerializedFile/MemoryCacheWriter.h"
#include "Runtime/SerializedFile/MemorySerialization.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/SerializedFile/Tests/TestClasses.h"

using ByteArray = DynamicArray<std::uint8_t>;

TEST(MemoryCacheWriter, BlocksAreWindowsIntoTheGrowingArray)
{
    ByteArray data;
    MemoryCacheWriter writer(data);
    unsigned char* start = nullptr;
    unsigned char* end = nullptr;
    EXPECT_EQ(writer.LockCacheBlock(0, &start, &end), 1);
    EXPECT_EQ(start, data.data());
    EXPECT_EQ(end - start, 256);
    EXPECT_EQ(data.size(), 256u);
    writer.UnlockCacheBlock(0);
    // Block 2 covers the bytes 512 to 767, so the array grows to 768 although block 1 was never
    // locked. Growing may move the array, which is why start is compared with a fresh data
    // pointer.
    writer.LockCacheBlock(2, &start, &end);
    EXPECT_EQ(data.size(), 768u);
    EXPECT_GE(data.capacity(), 768u);
    EXPECT_EQ(start, data.data() + 512);
    writer.LockCacheBlock(0, &start, &end); // never shrinks
    EXPECT_EQ(data.size(), 768u);
    // Three locks and one unlock leave two.
    EXPECT_EQ(writer.GetLockCount(), 2);
    EXPECT_EQ(writer.GetPathName(), "MemoryStream");
    EXPECT_EQ(writer.GetAddressOfMemory(), nullptr);

    // Cuts the 768 bytes to the 300 asked for and gives back the spare capacity too.
    EXPECT_TRUE(writer.CompleteWriting(300));
    EXPECT_EQ(data.size(), 300u);
    EXPECT_EQ(data.capacity(), 300u);
}

TEST(MemoryCacheWriter, CachedWriterLeavesExactlyTheBytesWritten)
{
    // Nothing at all, a single byte, one short of a block, exactly a block, and lengths that need
    // two and four blocks.
    for (std::size_t length : {std::size_t(0), std::size_t(1), std::size_t(255), std::size_t(256), std::size_t(300),
                               std::size_t(1000)})
    {
        ByteArray data;
        MemoryCacheWriter writer(data);
        CachedWriter cache;
        cache.InitWrite(writer);
        // The low byte of i * 7 takes 256 different values before it repeats, so a byte that is
        // shifted or left out shows up.
        for (std::size_t i = 0; i < length; ++i)
            cache.Write(std::uint8_t(i * 7));
        EXPECT_TRUE(cache.CompleteWriting());
        ASSERT_EQ(data.size(), length);
        for (std::size_t i = 0; i < length; ++i)
            ASSERT_EQ(data[i], std::uint8_t(i * 7)) << i;
        // The cached writer must have unlocked each block it locked, also when nothing was
        // written.
        EXPECT_EQ(writer.GetLockCount(), 0);
    }
}

TEST(MemoryCacheReader, BlocksOverTheArray)
{
    ByteArray data;
    data.resize(300, 5);
    MemoryCacheReader reader(data);
    unsigned char* start = nullptr;
    unsigned char* end = nullptr;
    reader.LockCacheBlock(1, &start, &end);
    EXPECT_EQ(start, data.data() + 256);
    // The last block is short: 300 - 256 leaves 44 bytes.
    EXPECT_EQ(end - start, 44);
    reader.LockCacheBlock(2, &start, &end);
    EXPECT_EQ(end, start); // past the end: no bytes
    EXPECT_EQ(reader.GetLockCount(), 2);
    EXPECT_EQ(reader.GetFileLength(), 300u);
    EXPECT_EQ(reader.GetAddressOfMemory(), data.data());

    unsigned char out[8] = {};
    // The bytes 296 to 299 land in out[0] to out[3]; from out[4] on the zeros set above remain.
    reader.DirectRead(out, 296, 8); // the part inside the array
    EXPECT_EQ(out[3], 5);
    EXPECT_EQ(out[4], 0);
}

TEST(MemorySerialization, RoundTripAndOldContentsDiscarded)
{
    TestMesh* source = NewTestObject<TestMesh>();
    source->SetName("n");
    source->number = 3;
    source->values.assign(70, 9); // crosses a block
    source->label = "xyz";
    source->strong = PPtr<Object>(-44);

    ByteArray data;
    // Old contents far longer than the object, so anything left of them would show in the size
    // below.
    data.resize(5000, 0xEE);
    WriteObjectToVector(*source, data);
    // name 4+1+3, number, scale, 4+280 values, 4+3+1 label, two references, flag + 3
    EXPECT_EQ(data.size(), 8u + 4 + 4 + 284 + 8 + 16 + 4);
    EXPECT_EQ(data.capacity(), data.size());

    TestMesh* destination = NewTestObject<TestMesh>();
    LogCapture log;
    ReadObjectFromVector(*destination, data);
    EXPECT_TRUE(log.Empty()) << log.Text();
    EXPECT_STREQ(destination->GetName(), "n");
    EXPECT_EQ(destination->values, source->values);
    EXPECT_EQ(destination->label, "xyz");
    EXPECT_EQ(destination->strong.GetInstanceID(), -44);
}

TEST(MemorySerialization, ThreeHundredBytesLeaveThreeHundred)
{
    TextAsset* text = NewTestObject<TextAsset>();
    // Name, script and path name each begin with a 4-byte length, 12 in all. The 288 letters are a
    // multiple of 4, so the total is exactly 300 and does not end on a block boundary.
    text->SetScript(EngineString(300 - 12, 'q')); // three length words, no padding
    ByteArray data;
    WriteObjectToVector(*text, data);
    EXPECT_EQ(data.size(), 300u);
}

TEST(MemorySerialization, EmptyArrayReadsZeros)
{
    TestMesh* mesh = NewTestObject<TestMesh>();
    // Values other than zero, so that the zero and the empty array checked below must come from
    // the read.
    mesh->number = 5;
    mesh->values = {1};
    ByteArray empty;
    LogCapture log;
    ReadObjectFromVector(*mesh, empty);
    EXPECT_EQ(mesh->number, 0);
    EXPECT_TRUE(mesh->values.empty());
    EXPECT_GE(log.CountContaining("Position out of bounds!"), 1u) << log.Text();
    EXPECT_EQ(log.CountContaining("Error while reading serialized data."), 0u);
}

TEST(CopySerialized, CopiesFieldsAndWakesTheDestination)
{
    TestMesh* source = NewTestObject<TestMesh>();
    source->SetName("copied");
    source->values = {4, 5};
    source->strong = PPtr<Object>(-8);
    TestMesh* destination = NewTestObject<TestMesh>();
    LogCapture log;
    // Both objects exist already; only the fields are carried over, and the destination keeps its
    // place in memory.
    CopySerialized(*source, *destination);
    EXPECT_TRUE(log.Empty()) << log.Text();
    EXPECT_STREQ(destination->GetName(), "copied");
    EXPECT_EQ(destination->values, source->values);
    EXPECT_EQ(destination->strong.GetInstanceID(), -8);
    // The destination is woken exactly once, in this mode, and the source not at all.
    EXPECT_EQ(destination->awakeModes, (std::vector<int>{kInstantiateOrCreateFromCodeAwakeFromLoad}));
    EXPECT_TRUE(source->awakeModes.empty());
}

TEST(CopySerialized, RefusesOtherClassesAndOtherLayouts)
{
    TestMesh* mesh = NewTestObject<TestMesh>();
    mesh->number = 1;
    TextAsset* text = NewTestObject<TextAsset>();
    text->SetScript("unchanged");
    LogCapture log;
    // Tried in both directions, which makes two reports. Neither object may change, and the mesh
    // must not be woken.
    CopySerialized(*text, *mesh);
    CopySerialized(*mesh, *text);
    EXPECT_EQ(log.CountContaining("Source and Destination Types do not match"), 2u);
    EXPECT_EQ(mesh->number, 1);
    EXPECT_TRUE(mesh->awakeModes.empty());
    EXPECT_EQ(text->GetScript(), "unchanged");

    // The same class is not enough: these two behaviours differ in the name of their second field,
    // so the copy is refused and the values of the destination stay zero.
    TestScriptBehaviour* from = NewTestObject<TestScriptBehaviour>();
    from->SetFields({"speed", "health"});
    from->values = {3, 4};
    TestScriptBehaviour* other = NewTestObject<TestScriptBehaviour>();
    other->SetFields({"speed", "armor"});
    CopySerialized(*from, *other);
    EXPECT_EQ(log.CountContaining("Source and Destination Types do not match"), 3u);
    EXPECT_EQ(other->values, (std::vector<std::int32_t>{0, 0}));

    TestScriptBehaviour* same = NewTestObject<TestScriptBehaviour>();
    same->SetFields({"speed", "health"});
    CopySerialized(*from, *same);
    EXPECT_EQ(same->values, (std::vector<std::int32_t>{3, 4}));
    // Still three: with the same fields the copy goes through without another report.
    EXPECT_EQ(log.CountContaining("Source and Destination Types do not match"), 3u);
}
