/*
 * Checks how the persistent manager opens, refuses, replaces and unloads serialized files, from
 * disk and from memory. The tests build file bytes with the fixture or the writer, make them known
 * under a path, and then look at the file's state or read its objects through instance IDs.
 * Requests for a SerializedFile and loads from memory are made between Lock and Unlock, while
 * objects are dereferenced outside that pair.
 */
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/PersistentManager/Tests/PersistentManagerFixture.h"
#include "Runtime/PersistentManager/Tests/TestClasses.h"
#include "Runtime/SerializedFile/SerializedFile.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

#include <cstring>
#include <filesystem>
#include <fstream>

using FileLoading = PersistentManagerTest;

namespace
{
// Holds a file's bytes in memory blocks as a downloaded bundle does.
struct MemoryBlocks
{
    // The file starts offset bytes into the storage, and length counts that gap too, so it is the
    // file's end position and not its size.
    explicit MemoryBlocks(const std::vector<std::uint8_t>& bytes, std::size_t offset = 0) : length(offset + bytes.size())
    {
        // Rounds up to whole blocks: a length one byte over a block takes two, and the unused rest
        // stays zero.
        const std::size_t count = (length + SerializedFile::kMemoryBlockSize - 1) / SerializedFile::kMemoryBlockSize;
        storage.assign(count * SerializedFile::kMemoryBlockSize, 0);
        std::memcpy(storage.data() + offset, bytes.data(), bytes.size());
        // The pointers lead into storage, which must not be reallocated after this.
        for (std::size_t i = 0; i < count; ++i)
            blocks.push_back(storage.data() + i * SerializedFile::kMemoryBlockSize);
    }
    std::size_t length;
    std::vector<unsigned char> storage;
    std::vector<unsigned char*> blocks;
};
} // namespace

TEST_F(FileLoading, MissingFileIsSilentAndTriedAgain)
{
    const std::string path = PathOf("later.assets");
    PM().Lock();
    EXPECT_EQ(PM().GetSerializedFile(path), nullptr);
    // Asked twice: a failure must neither be logged nor stop a later attempt.
    EXPECT_EQ(PM().GetSerializedFile(path), nullptr);
    PM().Unlock();
    EXPECT_TRUE(Logged().empty());
    EXPECT_FALSE(PM().IsFileLoaded(path));
    // The path took a slot although no file was there, and both requests share it.
    EXPECT_EQ(PM().GetFileSlotCount(), 1u);

    WriteAssets("later.assets", {{1, 5}});
    PM().Lock();
    EXPECT_NE(PM().GetSerializedFile(path), nullptr);
    PM().Unlock();
    EXPECT_TRUE(PM().IsFileLoaded(path));
}

TEST_F(FileLoading, DamagedFilesAreRefusedAndTheirPathStays)
{
    const std::vector<std::uint8_t> good = BuildAssets({{1, 5}, {2, 6}});
    std::vector<std::uint8_t> badHeader = good;
    std::memset(badHeader.data(), 0xFF, 16);
    // Each case spoils the good bytes differently: nothing at all, only the first 10, all but the
    // last 8, and the first 16 overwritten.
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
        {"empty", {}},
        {"short", std::vector<std::uint8_t>(good.begin(), good.begin() + 10)},
        {"truncated", std::vector<std::uint8_t>(good.begin(), good.end() - 8)},
        {"bad header", badHeader},
    };
    for (const auto& [name, bytes] : cases)
    {
        const std::string path = WriteBytes(name, bytes);
        PM().Lock();
        EXPECT_EQ(PM().GetSerializedFile(path), nullptr) << name;
        PM().Unlock();
        // With false the call only looks the path up, so an index other than -1 means that the
        // refused file's path is still known.
        const int index = PM().InsertPathName(path, false);
        EXPECT_NE(index, -1) << name;
        EXPECT_EQ(Deref(IDOf(path, 1)), nullptr) << name;

        WriteBytes(name, good); // mended on disk: the next request opens it
        // Object 2 holds 6 in the good bytes, so its value proves that the replaced file was read.
        TestAsset* asset = DerefAsset(IDOf(path, 2));
        ASSERT_NE(asset, nullptr) << name;
        EXPECT_EQ(asset->value, 6);
    }
}

TEST_F(FileLoading, ResourceImagesBesideTheFileReachItsObjects)
{
    SerializedFileWriter writer;
    SerializedFileWriterObject clip;
    clip.localIdentifier = 1;
    clip.classID = TestAudioClip::kClassID;
    clip.bytes = {0, 0, 0, 0, 4, 0, 0, 0, 2, 0, 0, 0}; // no name, 4 samples at offset 2
    writer.AddObjectBytes(clip);
    const std::string path = WriteBytes("clips.assets", writer.Build());
    // The image is found by the asset path plus ".res"; offset 2 and length 4 in "abcdefgh" select
    // "cdef".
    std::ofstream(path + ".res", std::ios::binary) << "abcdefgh";

    auto* read = dynamic_cast<TestAudioClip*>(Deref(IDOf(path, 1)));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(std::string(read->samples.begin(), read->samples.end()), "cdef");
}

TEST_F(FileLoading, RemappedPathOpensTheRealFileAndBuiltinObjectsAreHidden)
{
    const std::string real = WriteAssets("default.resources", {{3, 33}});
    // The remap is set in lower case and requested in mixed case, so the match must ignore case.
    PM().SetPathRemap("library/ruvov default resources", real);
    Object* object = Deref(IDOf("Library/Ruvov Default Resources", 3));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(static_cast<TestAsset*>(object)->value, 33);
    EXPECT_EQ(object->GetHideFlags(), 0xF);
}

TEST_F(FileLoading, LoadFromMemoryAndUnloadUnusedKeepsMemoryFiles)
{
    const std::string a = WriteAssets("a.assets", {{1, 1}});
    const std::string b = WriteAssets("b.assets", {{1, 2}});
    MemoryBlocks blocks(BuildAssets({{1, 3}}), 100);
    PM().Lock();
    ASSERT_FALSE(PM().IsFileLoaded("bundle/c"));
    ASSERT_TRUE(PM().LoadFileFromMemory("bundle/c", blocks.blocks.data(), blocks.blocks.size(), 100, blocks.length));
    ASSERT_NE(PM().GetSerializedFile(a), nullptr);
    ASSERT_NE(PM().GetSerializedFile(b), nullptr);
    PM().Unlock();
    EXPECT_TRUE(PM().IsFileLoadedFromMemory("bundle/c"));
    EXPECT_FALSE(PM().IsFileLoadedFromMemory("BUNDLE/C")) << "the memory set is case-sensitive";

    const int idA = PM().GetInstanceIDFromPathAndFileID(a, 1);
    // Earlier messages would upset the count of exactly one below.
    ClearLogged();
    PM().UnloadUnusedSerializedFiles();
    ASSERT_EQ(Logged().size(), 1u);
    // The files a and b go; the one still loaded is bundle/c, which has no file on disk to be
    // reopened from.
    EXPECT_EQ(Logged()[0], "Unloading 2 Unused Serialized files (Serialized files now loaded: 1 / Dirty serialized files: 0)\n");
    EXPECT_FALSE(PM().IsFileLoaded(a));
    EXPECT_TRUE(PM().IsFileLoaded("bundle/c"));

    // The identities stay: a later read reopens the file.
    TestAsset* asset = DerefAsset(idA);
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->value, 1);
    ASSERT_NE(DerefAsset(IDOf("bundle/c", 1)), nullptr);
    EXPECT_EQ(DerefAsset(IDOf("bundle/c", 1))->value, 3);

    PM().UnloadFile("bundle/c");
    EXPECT_FALSE(PM().IsFileLoaded("bundle/c"));
    EXPECT_FALSE(PM().IsFileLoadedFromMemory("bundle/c"));
    // Unloading an unknown path must not register it, hence the -1 from the lookup.
    PM().UnloadFile("never/seen");
    EXPECT_EQ(PM().InsertPathName(std::string("never/seen"), false), -1);
}

TEST_F(FileLoading, LoadFromMemoryRefusesDamagedBytes)
{
    std::vector<std::uint8_t> bytes = BuildAssets({{1, 3}});
    // Twelve bytes are too few for a file, and the refusal must leave the path in neither the
    // loaded nor the memory set.
    bytes.resize(12);
    MemoryBlocks blocks(bytes);
    PM().Lock();
    EXPECT_FALSE(PM().LoadFileFromMemory("bundle/bad", blocks.blocks.data(), blocks.blocks.size(), 0, blocks.length));
    PM().Unlock();
    EXPECT_FALSE(PM().IsFileLoaded("bundle/bad"));
    EXPECT_FALSE(PM().IsFileLoadedFromMemory("bundle/bad"));
}

TEST_F(FileLoading, ClassIDOfAnObjectByPath)
{
    // Object 2 has class ID 43 like object 1 but is flagged destroyed, so its -1 below cannot come
    // from its class.
    const std::string path = WriteAssets("classes.assets", {{1, 0}, {2, 0, {}, 43, true}});
    EXPECT_EQ(PM().GetClassIDFromPathAndFileID(path, 1), 43);
    EXPECT_EQ(PM().GetClassIDFromPathAndFileID(path, 2), -1) << "destroyed in the file";
    EXPECT_EQ(PM().GetClassIDFromPathAndFileID(path, 9), -1);
    EXPECT_EQ(PM().GetClassIDFromPathAndFileID(PathOf("absent"), 1), -1);
}

TEST_F(FileLoading, LoadingFromMemoryAgainReplacesTheOpenFile)
{
    MemoryBlocks first(BuildAssets({{1, 10}}));
    // Object 2 exists only in the second image and object 1 changes from 10 to 20, so either read
    // tells which image is open.
    MemoryBlocks second(BuildAssets({{1, 20}, {2, 21}}));
    PM().Lock();
    ASSERT_TRUE(PM().LoadFileFromMemory("bundle/x", first.blocks.data(), first.blocks.size(), 0, first.length));
    ASSERT_TRUE(PM().LoadFileFromMemory("bundle/x", second.blocks.data(), second.blocks.size(), 0, second.length));
    PM().Unlock();
    ASSERT_NE(DerefAsset(IDOf("bundle/x", 2)), nullptr);
    EXPECT_EQ(DerefAsset(IDOf("bundle/x", 1))->value, 20);
}
