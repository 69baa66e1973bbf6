/*
 * Exercises the on-disk cache of generated outputs from its naming rules up to a full save and
 * restore. The plain tests call the name, header and stream functions directly on hand-built
 * bytes. The fixture tests generate a material through the system, find its entry folder from the
 * material's hash, then damage, delete or mark files there and generate again. What reached the
 * test device's uploads, which files remain and the kFlagOutputsCached bit together tell whether
 * an output was restored, computed or saved. The caching manager, the engine hooks and the
 * injected failures are global, so the fixture sets them up and puts them back around each test.
 */
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/ProceduralTextureKit/FailureInjection.h"
#include "Platform/ProceduralTextureKit/Testing/InjectedFailures.h"
#include "Runtime/Base/File.h"
#include "Runtime/Base/FileSystem.h"
#include "Runtime/Caching/CacheInfoFile.h"
#include "Runtime/Caching/CachingManager.h"
#include "Runtime/Substance/ProceduralOutputCache.h"
#include "Runtime/Substance/Tests/SubstanceSystemFixture.h"
#include "Runtime/Interfaces/EngineHooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

namespace
{
using PM = ProceduralMaterial;

// A fixed clock, so the time that a restore stores in the entry's info file can be compared for
// equality.
std::int32_t OutputCacheTestNow() { return 1700000000; }

// A file that cannot be opened gives an empty vector, so callers notice a missing file by checking
// the size.
std::vector<std::uint8_t> ReadCacheTestBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteCacheTestBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    // Truncation keeps the tail of a longer earlier file from surviving. The temporary stream
    // closes at the end of the statement, so the bytes are on file before the next line reads
    // them.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A caching material generated through the worker, with its home folder
// and disk cache of its own.
class ProceduralOutputCacheTest : public SubstanceSystemTest
{
protected:
    // The home path is set before the caching manager is asked for, so that its cache lies under
    // the temporary folder. Waiting for the index keeps a test from starting while the cache is
    // still being indexed.
    void SetUp() override
    {
        SubstanceSystemTest::SetUp();
        SetApplicationHomePath(home.Path());
        GetEngineHooks().cacheTime = &OutputCacheTestNow;
        GetCachingManager().GetCurrentCache().WaitForIndex();
    }
    // The base goes down first, while the manager and the clock hook still exist. Disarming
    // matters because the restore test arms a failure that it expects never to be reached, and
    // that failure would otherwise hit a later test.
    void TearDown() override
    {
        SubstanceSystemTest::TearDown();
        KitTesting::DisarmInjectedFailures();
        DestroyCachingManager();
        GetEngineHooks().cacheTime = nullptr;
    }

    // Tests call this twice to get two materials of one hash: the first fills the entry and the
    // second finds it.
    PM& CachingMaterial(int behavior = PM::kLoadGenerateCached)
    {
        PM& material = Material();
        material.SetLoadingBehavior(behavior);
        return material;
    }

    // Links, generates and uploads.
    void Generate(PM& material)
    {
        system->RequestGeneration(material);
        Finish();
    }

    // The entry folder's path, not made.
    std::string Folder(const PM& material)
    {
        // The false keeps the lookup from creating the folder. Several tests check that no folder
        // exists, and a lookup that made one would break them.
        return GetCachingManager().GetCurrentCache().GetFolder(GetSubstanceCacheFolderName(material.GetHash()), false);
    }
    std::vector<std::string> ListedPaths(const PM& material)
    {
        std::vector<std::string> paths;
        // The expectation does not stop the test: if the info file cannot be read, the caller goes
        // on with whatever was listed, and the test is already marked as failed.
        EXPECT_TRUE(ReadCacheInfoFile(Folder(material), nullptr, &paths));
        return paths;
    }

    // As a member it is constructed before SetUp and destroyed after TearDown, so it outlives the
    // caching manager that works inside it.
    TempFolder home;
};

TEST(ProceduralOutputCacheNames, FolderNamesAreTheHashBytesInDecimalAndFileNamesUnsigned)
{
    Hash128 hash;
    // Bytes are joined without padding or separators: 1, 23, 0 and 255 give "1230255", and the
    // twelve zero bytes after them add one digit each, 19 characters in all.
    const std::uint8_t leading[] = {1, 23, 0, 255};
    std::copy(std::begin(leading), std::end(leading), hash.bytes);
    EXPECT_EQ(GetSubstanceCacheFolderName(hash), "1230255000000000000");
    Hash128 wide;
    // Three digits for each of the 16 bytes give 48 characters, the longest a folder name can be.
    std::fill(std::begin(wide.bytes), std::end(wide.bytes), 200);
    EXPECT_EQ(GetSubstanceCacheFolderName(wide), "200200200200200200200200200200200200200200200200");

    // 3000000000 is above the largest signed 32-bit value, 2147483647, so printing the UID as
    // signed would give a negative file name.
    ProceduralTexture& texture = MakeOutputTexture(3000000000u);
    EXPECT_EQ(GetOutputCacheFilePath("/cache/x", texture), "/cache/x/3000000000.cache");
    DestroySingleObject(&texture);
}

TEST(ProceduralOutputCacheHeader, IsWrittenByteForByteWithANullPointerWord)
{
    SubstanceTextureResult result{};
    // Any non-null address will do here: the four leading zeros expected below show that the
    // pointer is not stored.
    result.buffer = &result;
    // Every byte of the fields differs, so a swapped field or byte order shows up. 0x0102 must
    // come out as 02 01, low byte first, and the pixel size 0x0A0B0C0D takes the last four bytes
    // the same way.
    result.width = 0x0102;
    result.height = 0x0304;
    result.format = 0x05;
    result.reserved9 = 0x06;
    result.mipmaps = 0x07;
    result.reserved11 = 0x08;
    std::uint8_t header[kOutputCacheHeaderSize];
    EncodeOutputCacheHeader(result, 0x0A0B0C0D, header);
    const std::uint8_t expected[kOutputCacheHeaderSize] = {0, 0, 0, 0, 0x02, 0x01, 0x04, 0x03, 0x05, 0x06, 0x07, 0x08, 0x0D, 0x0C, 0x0B, 0x0A};
    EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), header));
}

TEST(ProceduralOutputCacheHeader, AcceptsOnlyTheMipChainOfTheStoredSize)
{
    struct Case
    {
        const char* what;
        std::uint16_t width, height;
        std::uint8_t mipmaps;
        std::uint32_t pixelBytes;
        bool accepted;
    };
    // RGBA32: 8x8 is 256 bytes, its full chain 256 + 64 + 16 + 4 = 340.
    const Case cases[] = {
        {"one level", 8, 8, 1, 256, true},
        {"full chain by 0", 8, 8, 0, 340, true},
        {"full chain by count", 8, 8, 4, 340, true},
        {"one byte short", 8, 8, 1, 255, false},
        {"one byte long", 8, 8, 1, 257, false},
        {"chain counted as one level", 8, 8, 0, 256, false},
        {"more levels than the size has", 8, 8, 5, 340, false},
        {"zero width", 0, 8, 1, 0, false},
        {"zero height", 8, 0, 1, 0, false},
        {"zero bytes", 8, 8, 1, 0, false},
        {"wider than any texture", 65535, 1, 1, 65535u * 4, false},
    };
    for (const Case& c : cases)
    {
        SubstanceTextureResult record{};
        record.width = c.width;
        record.height = c.height;
        record.mipmaps = c.mipmaps;
        std::uint8_t header[kOutputCacheHeaderSize];
        EncodeOutputCacheHeader(record, c.pixelBytes, header);
        SubstanceTextureResult decoded{};
        std::uint32_t bytes = 0;
        // The texture format is passed in by the caller; the record's own format field stays 0 in
        // all these cases.
        EXPECT_EQ(DecodeOutputCacheHeader(header, kTexFormatRGBA32, decoded, bytes), c.accepted) << c.what;
        // This holds for accepted headers too: decoding never yields a pixel address, so the
        // reader has to supply the buffer.
        EXPECT_EQ(decoded.buffer, nullptr) << c.what;
    }
}

TEST(ProceduralOutputCacheHeader, AFileMustEndWithItsPixels)
{
    TempFolder folder;
    SubstanceTextureResult record{};
    record.width = record.height = 2;
    record.mipmaps = 1;
    std::vector<std::uint8_t> bytes(kOutputCacheHeaderSize);
    // 2x2 in RGBA32 is 16 bytes of pixels, so the whole file is the header plus 16.
    EncodeOutputCacheHeader(record, 16, bytes.data());
    for (int i = 0; i < 16; ++i)
        bytes.push_back(std::uint8_t(i));
    struct Case
    {
        const char* what;
        std::size_t size;
        bool extra;
        bool accepted;
    };
    for (const Case& c : {Case{"whole", bytes.size(), false, true}, Case{"short", bytes.size() - 1, false, false},
                          Case{"header only", kOutputCacheHeaderSize, false, false}, Case{"half a header", 7, false, false},
                          Case{"trailing byte", bytes.size(), true, false}})
    {
        std::vector<std::uint8_t> file(bytes.begin(), bytes.begin() + std::ptrdiff_t(c.size));
        if (c.extra)
            file.push_back(0);
        WriteCacheTestBytes(folder / "f", file);
        File stream;
        ASSERT_TRUE(stream.Open(folder / "f", kFileModeRead));
        SubstanceTextureResult result{};
        EXPECT_EQ(ReadOutputCacheStream(stream, kTexFormatRGBA32, result), c.accepted) << c.what;
        // A successful read hands over a buffer that the caller must release through OnFree. A
        // refused one leaves the pointer null, so there is nothing to release.
        if (c.accepted)
        {
            EXPECT_EQ(std::memcmp(result.buffer, bytes.data() + kOutputCacheHeaderSize, 16), 0);
            SubstanceSystem::OnFree(result.buffer);
        }
        else
            EXPECT_EQ(result.buffer, nullptr) << c.what;
    }
}

TEST_F(ProceduralOutputCacheTest, AMaterialThatDoesNotCacheNeverTouchesTheCache)
{
    PM& material = CachingMaterial(PM::kLoadGenerate);
    Generate(material);
    EXPECT_FALSE(std::filesystem::exists(Folder(material)));
    // The flag marks a material whose outputs were saved, so it has to stay clear along with the
    // missing folder.
    EXPECT_EQ(material.GetFlags() & PM::kFlagOutputsCached, 0u);
}

TEST_F(ProceduralOutputCacheTest, GeneratedOutputsAreSavedOnceAndRestoredWithoutComputing)
{
    PM& first = CachingMaterial();
    Generate(first);
    ASSERT_NE(first.GetFlags() & PM::kFlagOutputsCached, 0u);
    const std::string folder = Folder(first);
    std::vector<std::string> expectedPaths;
    for (ProceduralTexture* texture : first.GetResolvedTextures())
    {
        const std::string path = GetOutputCacheFilePath(folder, *texture);
        expectedPaths.push_back(path);
        const std::vector<std::uint8_t> bytes = ReadCacheTestBytes(path);
        // Each output is one 8x8 level of four bytes a pixel, 256 bytes after the header. The size
        // check also guards the iterator arithmetic below.
        ASSERT_EQ(bytes.size(), kOutputCacheHeaderSize + 8u * 8 * 4) << path;
        EXPECT_TRUE(std::all_of(bytes.begin(), bytes.begin() + 4, [](std::uint8_t b) { return b == 0; }));
        const auto uploads = UploadsOf(*texture);
        ASSERT_EQ(uploads.size(), 1u);
        EXPECT_TRUE(std::equal(uploads[0].begin(), uploads[0].end(), bytes.begin() + kOutputCacheHeaderSize));
    }
    std::vector<std::string> listed = ListedPaths(first);
    // Both lists are sorted because the order of paths in the info file is not what is tested.
    std::sort(listed.begin(), listed.end());
    std::sort(expectedPaths.begin(), expectedPaths.end());
    EXPECT_EQ(listed, expectedPaths);

    // The material saves once while loaded.
    DeleteFileOrDirectory(expectedPaths[0]);
    // The flag set by the first generation makes this call do nothing, even though a file of the
    // entry is now missing.
    SaveOutputsToCache(first, {}, {});
    EXPECT_FALSE(IsFileCreated(expectedPaths[0]));

    // A second material of the same hash restores both outputs: the pixels
    // come from the files (marked here) and no output is asked of the kit.
    PM& second = CachingMaterial();
    for (ProceduralTexture* texture : second.GetResolvedTextures())
    {
        const std::string path = GetOutputCacheFilePath(folder, *texture);
        SubstanceTextureResult record{};
        record.width = record.height = 8;
        record.mipmaps = 1;
        std::vector<std::uint8_t> bytes(kOutputCacheHeaderSize, 0);
        EncodeOutputCacheHeader(record, 256, bytes.data());
        // Each file is filled with 0xA0 plus its output's UID, so an output with UID 1 would be
        // all 0xA1. An upload of that byte can only have come from that output's own file.
        bytes.resize(kOutputCacheHeaderSize + 256, std::uint8_t(0xA0 + texture->GetOutputUID()));
        WriteCacheTestBytes(path, bytes);
    }
    // The stored time is set back to 5, so finding the test clock's time at the end shows that the
    // restore renewed it.
    WriteCacheInfoFileWithTime(folder, expectedPaths, 5);
    // Armed only after the first generation, which does push outputs. If the second one pushed
    // any, the call would fail and the log below would not stay empty.
    ProceduralTextureKit::FailNthCall(ProceduralTextureKit::Operation::kHandlePushOutputs, 1);
    LogCapture log;
    Generate(second);
    EXPECT_TRUE(log.Empty()) << log.Text();
    for (ProceduralTexture* texture : second.GetResolvedTextures())
    {
        const auto uploads = UploadsOf(*texture);
        ASSERT_EQ(uploads.size(), 1u) << texture->GetName();
        EXPECT_EQ(uploads[0], std::vector<std::uint8_t>(256, std::uint8_t(0xA0 + texture->GetOutputUID())));
    }
    std::int32_t time = 0;
    ASSERT_TRUE(ReadCacheInfoFile(folder, &time, nullptr));
    EXPECT_EQ(time, OutputCacheTestNow());
}

TEST_F(ProceduralOutputCacheTest, AnUnreadableFileIsDeletedAndItsOutputComputed)
{
    PM& first = CachingMaterial();
    Generate(first);
    const std::string folder = Folder(first);
    ProceduralTexture& solid = *first.GetResolvedTextures()[0];
    ProceduralTexture& tint = *first.GetResolvedTextures()[1];
    const std::string broken = GetOutputCacheFilePath(folder, tint);
    std::vector<std::uint8_t> bytes = ReadCacheTestBytes(broken);
    // One byte less than the header promises is enough to make the file unreadable.
    bytes.resize(bytes.size() - 1);
    WriteCacheTestBytes(broken, bytes);

    PM& second = CachingMaterial();
    second.AddFlags(PM::kFlagOutputsCached); // shows the entry as the restore left it
    Generate(second);
    EXPECT_FALSE(IsFileCreated(broken));
    // The info file is rewritten as well, so it no longer lists the deleted path.
    EXPECT_EQ(ListedPaths(second), std::vector<std::string>{GetOutputCacheFilePath(folder, solid)});
    const ProceduralTextureKit::Graph linked = LinkedGraph(second);
    for (ProceduralTexture* texture : second.GetResolvedTextures())
    {
        const auto uploads = UploadsOf(*texture);
        ASSERT_EQ(uploads.size(), 1u) << texture->GetName();
        // One output comes from its file and the other is computed, yet both must equal the
        // reference rendering.
        EXPECT_EQ(uploads[0], KitTesting::ReferenceOutput(linked, texture->GetOutputKey())) << texture->GetName();
    }
}

TEST_F(ProceduralOutputCacheTest, AnEntryWhoseFilesAreAllUnreadableIsRemoved)
{
    PM& first = CachingMaterial();
    Generate(first);
    const std::string folder = Folder(first);
    // Three bytes are too few even for a header, so no file of the entry can be read.
    for (ProceduralTexture* texture : first.GetResolvedTextures())
        WriteCacheTestBytes(GetOutputCacheFilePath(folder, *texture), {1, 2, 3});
    PM& second = CachingMaterial();
    second.AddFlags(PM::kFlagOutputsCached); // computes without saving again
    Generate(second);
    EXPECT_FALSE(std::filesystem::exists(folder));
    for (ProceduralTexture* texture : second.GetResolvedTextures())
        EXPECT_EQ(UploadsOf(*texture).size(), 1u) << texture->GetName();
}

TEST_F(ProceduralOutputCacheTest, NothingIsWrittenWhenTheCacheHasNoRoomOrInputsChanged)
{
    // One byte less than a single output file takes, so not even the first output fits.
    GetCachingManager().GetCurrentCache().SetMaximumBytes(kOutputCacheHeaderSize + 8 * 8 * 4 - 1);
    PM& cramped = CachingMaterial();
    Generate(cramped);
    EXPECT_FALSE(std::filesystem::exists(Folder(cramped)));
    // Since nothing was saved the flag stays clear, and the uploads below show that generation
    // itself did not suffer.
    EXPECT_EQ(cramped.GetFlags() & PM::kFlagOutputsCached, 0u);
    for (ProceduralTexture* texture : cramped.GetResolvedTextures())
        EXPECT_EQ(UploadsOf(*texture).size(), 1u) << texture->GetName();

    // The limit is lifted again so that the missing folder below can only be due to the changed
    // input.
    GetCachingManager().GetCurrentCache().SetMaximumBytes(std::numeric_limits<std::int64_t>::max());
    PM& changed = CachingMaterial(PM::kLoadNothingCached);
    SubstanceValue red;
    red.scalar[0] = 1.0f;
    changed.SetInputValue("tint", red);
    // Without this flag the case would not be testing changed inputs at all, so the test stops
    // here if it is not set.
    ASSERT_NE(changed.GetFlags() & PM::kFlagInputsChanged, 0u);
    Generate(changed);
    EXPECT_FALSE(std::filesystem::exists(Folder(changed)));
}
TEST_F(ProceduralOutputCacheTest, OutputsRestoredWhenNothingElseNeedsComputingAreStillUploaded)
{
    PM& material = CachingMaterial();
    Generate(material);
    const std::string folder = Folder(material);
    ProceduralTexture& solid = *material.GetResolvedTextures()[0];
    ProceduralTexture& tint = *material.GetResolvedTextures()[1];
    // With its file gone the tint cannot be restored, which leaves the solid output as the only
    // one to come from the cache.
    DeleteFileOrDirectory(GetOutputCacheFilePath(folder, tint));
    // Clearing drops the uploads of the first generation, so the counts below belong to the
    // second.
    Device().uploads.clear();

    // Unchanged inputs: the tint needs nothing, the solid comes from its file.
    Generate(material);
    EXPECT_EQ(UploadsOf(solid).size(), 1u);
    EXPECT_TRUE(UploadsOf(tint).empty());
}
} // namespace
