#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/PlayerPrefs.h"
#include "Platform/Application/SystemInfo.h"
#include "Platform/Application/TimeSinceStartup.h"
#include "Platform/Application/UserDefaults.h"

#include <gtest/gtest.h>

#include <plist/plist.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace
{
// A fresh folder per test, removed afterwards.
class TempFolder
{
public:
    TempFolder()
    {
        char pattern[] = "/tmp/ruvov-app-XXXXXX";
        m_Path = mkdtemp(pattern);
    }
    ~TempFolder() { fs::remove_all(m_Path); }
    const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;
};

TEST(ApplicationFolders, HomeHoldsDocumentsCachesAndPreferences)
{
    SetApplicationHomePath("/var/app");
    EXPECT_EQ(GetUserDocumentsPath(), "/var/app/Documents");
    EXPECT_EQ(GetUserCachesPath(), "/var/app/Library/Caches");
    EXPECT_EQ(GetUserPreferencesPath(), "/var/app/Library/Preferences/ruvov.player.plist");
    SetApplicationHomePath("");
    EXPECT_EQ(GetUserDocumentsPath(), "");
    EXPECT_EQ(GetUserCachesPath(), "");
    SetApplicationBundlePath("/opt/bundle");
    EXPECT_EQ(GetApplicationBundlePath(), "/opt/bundle");
}

TEST(TimeSinceStartup, StartsNearZeroAndGrows)
{
    double first = GetTimeSinceStartup();
    EXPECT_GE(first, 0.0);
    EXPECT_LT(first, 5.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    double later = GetTimeSinceStartup();
    EXPECT_GE(later - first, 0.019);
}

TEST(SystemInfo, HasAtLeastOneProcessor) { EXPECT_GE(SystemInfo::GetProcessorCount(), 1); }

TEST(SystemInfo, ReportsThePhysicalMemoryOfTheHost)
{
    int megabytes = SystemInfo::GetPhysicalMemoryMB();
    EXPECT_GT(megabytes, 0);
    EXPECT_EQ(megabytes, SystemInfo::GetPhysicalMemoryMB());
}

TEST(UserDefaults, ValuesSurviveInTheFile)
{
    TempFolder folder;
    std::string path = folder.Path() + "/Library/Preferences/test.plist";
    {
        UserDefaults defaults(path);
        EXPECT_FALSE(defaults.HasKey("name"));
        defaults.SetString("name", "Zoë");
        defaults.SetString("empty", "");
        defaults.SetString("gone", "x");
        defaults.RemoveObject("gone");
        EXPECT_TRUE(defaults.Synchronize());
    }
    UserDefaults reloaded(path);
    EXPECT_EQ(reloaded.GetString("name"), "Zoë");
    EXPECT_EQ(reloaded.GetString("empty"), "");
    EXPECT_FALSE(reloaded.HasKey("gone"));
    EXPECT_EQ(reloaded.Keys().size(), 2u);
}

TEST(UserDefaults, DestructionWritesPendingChanges)
{
    TempFolder folder;
    std::string path = folder.Path() + "/prefs.plist";
    {
        UserDefaults defaults(path);
        defaults.SetString("k", "v");
    }
    EXPECT_EQ(UserDefaults(path).GetString("k"), "v");
}

TEST(UserDefaults, EntriesOfOtherKindsAreKept)
{
    TempFolder folder;
    std::string path = folder.Path() + "/prefs.plist";
    plist_t dictionary = plist_new_dict();
    plist_dict_set_item(dictionary, "count", plist_new_uint(42));
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_xml(dictionary, &bytes, &length);
    std::ofstream(path, std::ios::binary).write(bytes, length);
    std::free(bytes);
    plist_free(dictionary);

    {
        UserDefaults defaults(path);
        EXPECT_TRUE(defaults.HasKey("count"));
        EXPECT_EQ(defaults.GetString("count"), std::nullopt); // not a string
        defaults.SetString("s", "t");
        EXPECT_TRUE(defaults.Synchronize());
    }
    std::ifstream in(path, std::ios::binary);
    std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    plist_t root = nullptr;
    plist_from_memory(written.data(), static_cast<uint32_t>(written.size()), &root);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(written.substr(0, 6), "bplist");
    uint64_t count = 0;
    plist_get_uint_val(plist_dict_get_item(root, "count"), &count);
    EXPECT_EQ(count, 42u);
    plist_free(root);
}

TEST(UserDefaults, UnreadableFileStartsEmptyAndUnwritableFails)
{
    TempFolder folder;
    std::string path = folder.Path() + "/prefs.plist";
    std::ofstream(path) << "not a property list";
    UserDefaults defaults(path);
    EXPECT_TRUE(defaults.Keys().empty());
    defaults.SetString("a", "b");
    EXPECT_TRUE(defaults.Synchronize());
    EXPECT_EQ(UserDefaults(path).GetString("a"), "b");

    // A regular file where the folder should be.
    UserDefaults blocked(path + "/inside.plist");
    blocked.SetString("a", "b");
    EXPECT_FALSE(blocked.Synchronize());
}

TEST(PlayerPrefs, StringsUnderConvertedKeys)
{
    // The standard store binds to the home of its first use: one per process.
    static TempFolder home;
    SetApplicationHomePath(home.Path());
    EXPECT_EQ(PlayerPrefs::MakeKey("a@b@"), "a_b_");
    EXPECT_EQ(PlayerPrefs::GetString("missing", "fallback"), "fallback");
    EXPECT_TRUE(PlayerPrefs::SetString("user@mail", "1"));
    EXPECT_EQ(PlayerPrefs::GetString("user_mail", ""), "1");
    PlayerPrefs::Sync();
    EXPECT_EQ(UserDefaults::Standard().GetPath(), home.Path() + "/Library/Preferences/ruvov.player.plist");
    EXPECT_EQ(UserDefaults(UserDefaults::Standard().GetPath()).GetString("user_mail"), "1");
}
} // namespace
