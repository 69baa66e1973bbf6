// The utility entries: unzip (with the refused entries), the caches folder,
// the bundle's Info.plist and the native log.
#include "Platform/Application/ApplicationFolders.h"
#include "Sdk/ZoltkitCore/Testing/ZipWriter.h"
#include "Sdk/Bridge/Testing/ZoltBridgeFixture.h"
#include "Sdk/Bridge/ZoltBridgeEntryPoints.h"
#include "Sdk/ZoltkitCore/ZoltUnzip.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
using UtilsEntryTest = ZoltBridgeTest;

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Takes ownership of the C string an entry returns: copies it, then frees the original. A null
// pointer becomes "(null)", because a std::string can't be built from null, so the checks can't
// tell null from that literal text.
std::string TakeText(char* text)
{
    std::string copy = text ? text : "(null)";
    std::free(text);
    return copy;
}

TEST_F(UtilsEntryTest, UnzipExtractsEveryEntryOverExistingFiles)
{
    TempFolder folder;
    const std::string archive = folder / "bundle.zip";
    ASSERT_TRUE(WriteTestZip(archive, {{"gld/", ""}, {"gld/version.txt", "7"}, {"deep/er/levels.plist", "<plist/>"}}));
    fs::create_directories(folder / "out/gld");
    // The old text has 16 characters and the new one has 1, so overwriting without truncating
    // would leave a tail and fail the exact comparison with "7".
    std::ofstream(folder / "out/gld/version.txt") << "an older version";
    EXPECT_EQ(zoltRuvovUnzip(archive.c_str(), (folder / "out").c_str()), 1);
    EXPECT_EQ(ReadAll(folder / "out/gld/version.txt"), "7");
    EXPECT_EQ(ReadAll(folder / "out/deep/er/levels.plist"), "<plist/>");
    EXPECT_EQ(m_Log->CountContaining("zoltRuvovUnzip::"), 0u);
}

TEST_F(UtilsEntryTest, UnzipRefusesEntriesThatLeaveTheFolder)
{
    struct Case
    {
        TestZipEntry entry;
    };
    // With out/sub as the destination, the first two names both resolve to out/escaped.txt:
    // inner/.. cancels out, and the second .. climbs out of sub. The link entry carries its target
    // as content and is marked a symlink by its mode.
    const Case cases[] = {
        {{"../escaped.txt", "x"}},
        {{"inner/../../escaped.txt", "x"}},
        {{"/tmp/ruvov-absolute-escape.txt", "x"}},
        {{"link", "/etc/passwd", S_IFLNK | 0777}},
        {{"..", ""}},
    };
    for (const Case& c : cases)
    {
        TempFolder folder;
        const std::string archive = folder / "bad.zip";
        // A harmless entry comes first, so one refused entry must make the whole call answer 0.
        ASSERT_TRUE(WriteTestZip(archive, {{"first.txt", "1"}, c.entry}));
        const std::string destination = folder / "out/sub";
        m_Log->Clear();
        EXPECT_EQ(zoltRuvovUnzip(archive.c_str(), destination.c_str()), 0) << c.entry.name;
        EXPECT_EQ(m_Log->CountContaining("zoltRuvovUnzip:: Failed unzipping " + archive + " to " + destination), 1u);
        EXPECT_FALSE(fs::exists(folder / "out/escaped.txt"));
        EXPECT_FALSE(fs::exists(folder / "escaped.txt"));
        EXPECT_FALSE(fs::is_symlink(destination + "/link"));
    }
    EXPECT_FALSE(fs::exists("/tmp/ruvov-absolute-escape.txt"));
    // Two dots inside a longer component are allowed: b..c and ..d are ordinary names.
    EXPECT_TRUE(IsSafeZipEntryName("a/b..c/..d"));
    // The name is a\..\b once unescaped. It must be refused even though, split at / alone, it
    // would be a single ordinary component.
    EXPECT_FALSE(IsSafeZipEntryName("a\\..\\b"));
}

TEST_F(UtilsEntryTest, UnzipOfAMissingOrBrokenArchiveFails)
{
    TempFolder folder;
    const std::string missing = folder / "missing.zip";
    EXPECT_EQ(zoltRuvovUnzip(missing.c_str(), folder.Path().c_str()), 0);
    EXPECT_EQ(m_Log->CountContaining("zoltRuvovUnzip:: Failed openning " + missing), 1u);
    const std::string broken = folder / "broken.zip";
    std::ofstream(broken) << "PK not really";
    EXPECT_EQ(zoltRuvovUnzip(broken.c_str(), folder.Path().c_str()), 0);
    EXPECT_EQ(zoltRuvovUnzip(nullptr, nullptr), 0);
}

TEST_F(UtilsEntryTest, TheCachesFolderIsMadeWithItsParents)
{
    TempFolder folder;
    // The home path outlives the test, so it is put back at the end. The checks between are
    // EXPECTs, which carry on after a failure, so the restore is still reached.
    const std::string saved = GetApplicationHomePath();
    SetApplicationHomePath(folder / "new/home");
    const std::string caches = TakeText(zoltUtilsGetCacheDir());
    EXPECT_EQ(caches, folder / "new/home/Library/Caches");
    EXPECT_TRUE(fs::is_directory(caches));
    SetApplicationHomePath(saved);
}

TEST_F(UtilsEntryTest, BundleVersionAndIdentifierComeFromInfoPlist)
{
    TempFolder bundle;
    const std::string saved = GetApplicationBundlePath();
    SetApplicationBundlePath(bundle.Path());
    EXPECT_EQ(TakeText(zoltUtilsGetBundleVersion()), "(null)");
    EXPECT_EQ(m_Log->CountContaining("native bundle version:(null)"), 1u);
    std::ofstream(bundle / "Info.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>CFBundleIdentifier</key><string>com.example.game</string>
<key>CFBundleVersion</key><string>2.4.1</string>
</dict></plist>)";
    // The same entry answered "(null)" before the file was written, so a missing Info.plist must
    // not be remembered as the final answer.
    EXPECT_EQ(TakeText(zoltUtilsGetBundleVersion()), "2.4.1");
    EXPECT_EQ(TakeText(zoltUtilsGetBundleIdentifier()), "com.example.game");
    EXPECT_EQ(m_Log->CountContaining("native bundle version:2.4.1"), 1u);
    EXPECT_EQ(m_Log->CountContaining("native bundle identifier:com.example.game"), 1u);
    SetApplicationBundlePath(saved);
}

TEST_F(UtilsEntryTest, TheNativeLogReachesTheEngineLog)
{
    zoltUtilsNativeLog("a line from the scripts");
    // A null line must be tolerated; the count below is for the first call's text.
    zoltUtilsNativeLog(nullptr);
    EXPECT_EQ(m_Log->CountContaining("a line from the scripts"), 1u);
}
} // namespace
