/*
 * Exercises the cache against real files under a temporary home folder, with the clock fixed so
 * that times and expiry limits are exact numbers. The fixture points the application home at that
 * folder, and MakeEntry lays out entries below the "Shared" cache for a test to index or add. The
 * text parsers are checked by tables without touching the disk. Where something has to be in use,
 * a test takes a flock on a file inside it and releases it by closing the descriptor.
 */
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Base/FileSystem.h"
#include "Runtime/Base/PathNameUtility.h"
#include "Runtime/Caching/Cache.h"
#include "Runtime/Caching/CacheFolders.h"
#include "Runtime/Caching/CacheInfoFile.h"
#include "Runtime/Caching/CachingManager.h"
#include "Runtime/WebStream/SHA1ToHexString.h"
#include "Runtime/WebStream/StreamCacheServices.h"
#include "Runtime/Interfaces/EngineHooks.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
constexpr int32_t kNow = 1700000000;
int32_t FixedNow()
{
    return kNow;
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteText(const std::string& path, const std::string& text)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string Sha1(const std::string& text)
{
    std::string hex;
    SHA1ToHexString(hex, text.data(), text.size());
    return hex;
}

class CacheTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The home path has to be set before m_Root is computed, since the library path is derived
        // from it.
        SetApplicationHomePath(m_Home.Path());
        GetEngineHooks().cacheTime = FixedNow;
        m_Root = AppendPathName(GetUserLibraryPath(), "RuvovCache");
    }
    void TearDown() override
    {
        // The services go first, so the web stream cannot reach the manager through them while it
        // is destroyed. The clock hook is cleared last, after the destroyed cache has joined its
        // index thread.
        UninstallCacheStreamServices();
        DestroyCachingManager();
        GetEngineHooks().cacheTime = nullptr;
    }
    // An entry folder with an info file of the given time and one data file.
    std::string MakeEntry(const std::string& name, int32_t time, int dataBytes)
    {
        std::string folder = m_Root + "/Shared/" + name;
        // WriteText creates the entry folder, which the info writer does not do, so the data file
        // has to come first.
        WriteText(folder + "/data", std::string(dataBytes, 'x'));
        EXPECT_GT(WriteCacheInfoFileWithTime(folder, {"data"}, time), 0u);
        return folder;
    }

    TempFolder m_Home;
    std::string m_Root;
};
} // namespace

TEST_F(CacheTest, InfoFilesAreWrittenByteExact)
{
    std::string folder = m_Home.Path() + "/entry";
    fs::create_directories(folder);
    // The bytes add up as 3 for "-1", 5 for the time, 2 for the count, 9 and 2 for the names,
    // newlines included: 21.
    EXPECT_EQ(WriteCacheInfoFileWithTime(folder, {"a.bundle", "b"}, 1234), 21u);
    EXPECT_EQ(ReadAll(folder + "/__info"), "-1\n1234\n2\na.bundle\nb\n");
    EXPECT_EQ(WriteCacheInfoFileWithTime(folder, {}, -5), 8u);
    EXPECT_EQ(ReadAll(folder + "/__info"), "-1\n-5\n0\n");

    // The folder file prints 32-bit times sign-extended as unsigned 64-bit.
    fs::create_directories(m_Root + "/Shared");
    Cache cache;
    cache.Init("Shared", false);
    EXPECT_EQ(cache.GetExpiration(), kNow + Cache::kDefaultExpirationDelay);
    cache.AddEntry(MakeEntry("e1", -2, 1), 1);
    cache.WriteInfoFile(false);
    // The expiration is 1700000000 + 12960000. AddEntry is given no time, so the -2 comes from the
    // entry's own info file; it prints as 2^64 - 2.
    EXPECT_EQ(ReadAll(m_Root + "/Shared/__info"), "1712960000\n1\n18446744073709551614\n");
}

TEST_F(CacheTest, WritingIntoAMissingFolderAnswersZero)
{
    // The writer does not create the folder, so opening the file fails and 0 comes back.
    EXPECT_EQ(WriteCacheInfoFileWithTime(m_Home.Path() + "/absent", {"a"}, 1), 0u);
}

TEST(CacheInfoText, EntryFormsReadAsTheReaderRules)
{
    struct Case
    {
        const char* text;
        bool valid;
        int32_t time;
        std::vector<std::string> names;
    };
    // Rejected rows still list what the outputs hold afterwards, because the parser fills them
    // before it finds the fault. A time of 0 in such a row means the parser stopped before
    // assigning it.
    const Case cases[] = {
        {"-1\n77\n1\na\n", true, 77, {"a"}},
        {"-1\n\n77\n1\n\na\n", true, 77, {"a"}},     // blank lines do not count
        {"0\n77\n1\na\n", false, 0, {}},             // marker must be negative
        {"5\n77\n1\na\n", false, 0, {}},
        {"-1\n77\n2\na\n", false, 77, {"a"}},        // too few names
        {"-1\n77\n1\na\nb\n", true, 77, {"a"}},      // extra names ignored
        {"-1\n77\n0\n", false, 77, {}},              // count 0 needs a following line
        {"-1\n77\n0\nx\n", true, 77, {}},
        {"-1\n77\n-1\na\n", false, 77, {}},          // negative count
        {"-1\nabc\nzz\na\n", true, 0, {}},           // non-numeric reads as 0
        {"-1\n77\n2000000000\na\nb\n", false, 77, {"a", "b"}}, // huge count: grows only with lines
        {"-1\n77\n", false, 77, {}},
        {"", false, 0, {}},
    };
    for (const Case& c : cases)
    {
        int32_t time = 0;
        std::vector<std::string> names;
        EXPECT_EQ(ReadCacheInfoText(c.text, &time, &names), c.valid) << c.text;
        EXPECT_EQ(time, c.time) << c.text;
        if (c.valid || !c.names.empty())
        {
            EXPECT_EQ(names, c.names) << c.text;
        }
    }
    int32_t time = 0;
    // With no names wanted, the reader stops once the count line is present, so a count of 3 with
    // no names behind it still succeeds.
    EXPECT_TRUE(ReadCacheInfoText("-1\n9\n3\n", &time, nullptr)); // no names asked for
}

TEST(CacheInfoText, FolderFormsReadAsTheReaderRules)
{
    struct Case
    {
        const char* text;
        bool valid;
        int32_t expiration;
        int32_t oldest;
    };
    // In the third row the version 0 is refused, yet the expiration was assigned before that and
    // stays 100. The last row shows that leading spaces before a number are accepted.
    const Case cases[] = {
        {"100\n1\n50\n", true, 100, 50},
        {"100\n", true, 100, 0},
        {"100\n0\n50\n", false, 100, 0},
        {"100\n1\n", false, 100, 0},
        {"\n\n", false, 0, 0},
        {"  42\n\n1\n7\n", true, 42, 7},
    };
    for (const Case& c : cases)
    {
        int32_t expiration = 0, oldest = 0;
        EXPECT_EQ(ReadCacheFolderInfoText(c.text, expiration, oldest), c.valid) << c.text;
        EXPECT_EQ(expiration, c.expiration) << c.text;
        EXPECT_EQ(oldest, c.oldest) << c.text;
    }
}

TEST(CacheEntryName, NamedFromTheLastComponentAndVersion)
{
    // The host, the folders and the query play no part in the name, so the third check, with
    // another host and path, expects the same hash as this one. Version 0 adds no suffix; other
    // versions, negative ones too, add "@" and the number.
    EXPECT_EQ(Cache::GetEntryNameForURL("http://a.test/x/level.bundle?v=7", 3), Sha1("level.bundle@3"));
    EXPECT_EQ(Cache::GetEntryNameForURL("http://a.test/x/level.bundle?v=7", 0), Sha1("level.bundle"));
    EXPECT_EQ(Cache::GetEntryNameForURL("https://b.test/y/z/level.bundle", 3), Sha1("level.bundle@3"));
    // The last slash lies inside the query here. The component is therefore taken before the query
    // is cut; the other order would give "get".
    EXPECT_EQ(Cache::GetEntryNameForURL("http://a.test/get?f=a/b.bundle", 0), Sha1("b.bundle"));
    EXPECT_EQ(Cache::GetEntryNameForURL("plain", -2), Sha1("plain@-2"));
    // The well-known digest of "abc" pins the helper itself, on which the expected values above
    // rest.
    EXPECT_EQ(Sha1("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST_F(CacheTest, IndexingExpiresOldEntriesAndOrdersByTime)
{
    // The limit is 1700000000 - 12960000 = 1687040000. An entry with exactly this time is kept,
    // and one a second older is removed.
    const int32_t limit = kNow - Cache::kDefaultExpirationDelay;
    std::string edge = MakeEntry("edge", limit, 10);
    std::string old = MakeEntry("old", limit - 1, 20);
    // A time of 0 is far below the limit, yet this entry is expected to survive and to come first
    // in the order.
    std::string never = MakeEntry("never", 0, 30);
    std::string recent = MakeEntry("recent", kNow - 5, 40);
    fs::create_directories(m_Root + "/Shared/noinfo");
    fs::create_symlink(m_Home.Path(), m_Root + "/Shared/link");

    Cache cache;
    cache.SetMaximumBytes(1000);
    cache.Init("Shared", true);
    // Indexing runs on its own thread, so without the wait the checks below would race with it.
    cache.WaitForIndex();
    ASSERT_TRUE(cache.IsIndexComplete());

    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::exists(edge));
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(m_Root + "/Shared/link")));
    EXPECT_TRUE(fs::exists(m_Home.Path())); // the link's target was not followed
    std::vector<std::string> order;
    for (const CacheEntry& entry : cache.GetEntries())
        order.push_back(GetLastPathNameComponent(entry.path));
    // The folder without an info file stays in the index between "never" and "edge", though it
    // adds nothing to the occupied bytes. The expired entry and the link are absent.
    EXPECT_EQ(order, (std::vector<std::string>{"never", "noinfo", "edge", "recent"}));
    // Data plus "-1\n<time>\n1\ndata\n": 21 bytes with a 10-digit time, 12 with "0".
    EXPECT_EQ(cache.GetOccupiedBytes(), 10 + 30 + 40 + 21 + 12 + 21);
    // The last line is the time of the first entry in the order, here the 0 of "never".
    EXPECT_EQ(ReadAll(m_Root + "/Shared/__info"), "1712960000\n1\n0\n");
}

TEST_F(CacheTest, FreeSpaceEvictsLeastRecentlyUsedAndSkipsEntriesInUse)
{
    fs::create_directories(m_Root + "/Shared");
    Cache cache;
    cache.SetMaximumBytes(100);
    cache.Init("Shared", false);
    std::string a = MakeEntry("a", kNow - 20, 1), b = MakeEntry("b", kNow - 20, 1), c = MakeEntry("c", kNow - 10, 1);
    // AddEntry counts the size it is given, not what is on disk: the three entries make 90 of the
    // 100 bytes, though each folder holds just 22.
    cache.AddEntry(a, 30);
    cache.AddEntry(b, 30);
    cache.AddEntry(c, 30);

    // 100 - 90 leaves exactly 10, and an exact fit counts as room.
    EXPECT_TRUE(cache.FreeSpace(10)); // room already: nothing touched
    EXPECT_TRUE(fs::exists(a) && fs::exists(b) && fs::exists(c));

    int held = open((a + "/data").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    // The lock marks a as in use until held is closed, and it sits on an ordinary data file, not
    // on a "__lock".
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    // With 10 bytes free, dropping the 30 of b gives exactly the 40 asked for, so eviction stops
    // before c and 60 bytes remain.
    EXPECT_TRUE(cache.FreeSpace(40)); // a is in use, so b goes (equal times: insertion order)
    EXPECT_TRUE(fs::exists(a));
    EXPECT_FALSE(fs::exists(b));
    EXPECT_TRUE(fs::exists(c));
    EXPECT_EQ(cache.GetOccupiedBytes(), 60);
    // The index is ordered by time, so a new time has to move the entry: kNow - 30 puts c ahead of
    // a at kNow - 20.
    cache.UpdateTimestamp(c, kNow - 30); // now the least recently used
    EXPECT_EQ(cache.GetEntries().begin()->path, c);
    close(held);

    fs::remove_all(a); // a vanished folder is dropped without deleting anything
    // A request that cannot be met still evicts on the way to its false answer, so the cache ends
    // up empty.
    EXPECT_FALSE(cache.FreeSpace(101)); // more than the whole budget
    EXPECT_FALSE(fs::exists(c));
    EXPECT_TRUE(cache.GetEntries().empty());
    EXPECT_EQ(cache.GetOccupiedBytes(), 0);
}

TEST_F(CacheTest, TempFoldersWithoutALiveLockAreCleaned)
{
    std::string loose = m_Root + "/Temp/loose";
    std::string stale = m_Root + "/Temp/stale";
    std::string live = m_Root + "/Temp/live";
    WriteText(loose + "/data", "x");
    WriteText(stale + "/__lock", "");
    WriteText(live + "/__lock", "");
    // The stale and live folders both contain "__lock"; the flock held here is what tells them
    // apart.
    int held = open((live + "/__lock").c_str(), O_RDONLY);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    fs::create_symlink(m_Home.Path(), m_Root + "/Temp/link");

    CleanCacheTempFolder();
    EXPECT_FALSE(fs::exists(loose));
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(live));
    // The link itself has to go while the home folder it points to stays, which the next line
    // checks.
    EXPECT_FALSE(fs::is_symlink(m_Root + "/Temp/link"));
    EXPECT_TRUE(fs::exists(m_Home.Path()));
    close(held);

    std::string made = CreateCacheTempFolder();
    EXPECT_TRUE(fs::is_directory(made));
    EXPECT_EQ(GetLastPathNameComponent(made).size(), 32u);
}

TEST_F(CacheTest, AnUnreadableCacheFolderGivesAnEmptyIndex)
{
    // A plain file stands where the cache folder belongs, so there is nothing to list. The index
    // thread must still finish and mark the index complete, with no entries.
    WriteText(m_Root + "/Shared", "not a folder");
    Cache cache;
    cache.Init("Shared", true);
    cache.WaitForIndex();
    EXPECT_TRUE(cache.IsIndexComplete());
    EXPECT_TRUE(cache.GetEntries().empty());
}

TEST_F(CacheTest, NoLibraryFolderGivesEmptyPaths)
{
    SetApplicationHomePath("");
    unsetenv("RUVOV_HOME");
    // HOME is copied before it is unset, so that it can be put back for later tests in the same
    // process.
    std::string home = getenv("HOME") ? getenv("HOME") : "";
    unsetenv("HOME");
    EXPECT_EQ(GetCacheRootPath(), "");
    EXPECT_EQ(CreateCacheTempFolder(), "");
    if (!home.empty())
        setenv("HOME", home.c_str(), 1);
}

TEST_F(CacheTest, StreamServicesFillTheSharedCache)
{
    InstallCacheStreamServices();
    StreamCacheServices* services = GetStreamCacheServices();
    ASSERT_NE(services, nullptr);
    // Indexing is finished before an entry is added, so the occupied bytes checked below come from
    // AddEntry alone.
    GetCachingManager().GetCurrentCache().WaitForIndex();
    EXPECT_EQ(services->GetMaximumBytes(), uint64_t(INT64_MAX));

    std::string temp = services->CreateCacheTempFolder();
    ASSERT_FALSE(temp.empty());
    WriteText(temp + "/b.bundle", std::string(100, 'b'));
    uint32_t info = services->WriteCacheInfoFile(temp, {"b.bundle"});
    EXPECT_EQ(info, 25u); // "-1\n1700000000\n1\nb.bundle\n"
    // The entry's path is asked for without creating it, because the finished temporary folder
    // itself is moved there. The next line asks for the cache folder with create, so the move has
    // a parent to land in.
    std::string entry = services->GetFolder(services->GetEntryNameForURL("http://x/b.bundle", 1), false);
    ASSERT_FALSE(services->GetFolder("", true).empty());
    ASSERT_TRUE(MoveCacheFolder(temp, entry));
    services->AddEntry(entry, 100 + info);
    // 100 bytes of data and the 25 of the info file.
    EXPECT_EQ(services->GetOccupiedBytes(), 125u);
    EXPECT_EQ(entry, m_Root + "/Shared/" + Sha1("b.bundle@1"));
    // The budget is INT64_MAX, so the refusal comes from the 32-bit size check and not from a lack
    // of room.
    EXPECT_FALSE(services->FreeSpace(uint64_t(1) << 40)); // beyond a 32-bit entry size
}
