/*
 * Checks the folder paths, the startup clock, the machine facts, the UserDefaults store and
 * PlayerPrefs, which works on the standard store. The UserDefaults tests write to a file in a
 * TempFolder of their own, then look at that file through a second store or the plist library, so
 * the values compared have really been on disk. The PlayerPrefs tests share one process-wide store
 * whose file follows the application home, so the suite sets a home once and empties the store
 * before each test.
 */
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/PlayerPrefs.h"
#include "Platform/Application/SystemInfo.h"
#include "Platform/Application/TimeSinceStartup.h"
#include "Platform/Application/UserDefaults.h"

#include "Platform/Application/Testing/TempFolder.h"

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
TEST(ApplicationFolders, HomeHoldsDocumentsCachesAndPreferences)
{
    SetApplicationHomePath("/var/app");
    EXPECT_EQ(GetUserDocumentsPath(), "/var/app/Documents");
    EXPECT_EQ(GetUserCachesPath(), "/var/app/Library/Caches");
    EXPECT_EQ(GetUserPreferencesPath(), "/var/app/Library/Preferences/ruvov.player.plist");
    // With no home the folders are empty strings, not "/Documents" at the root of the file system.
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
    // The bound is 1 ms under the 20 ms slept, so a small difference between the sleep's clock and
    // the measured one does not fail the test.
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
    // "name" and "empty" are the two left: an empty string is a stored value, while a removed key
    // does not count.
    EXPECT_EQ(reloaded.Keys().size(), 2u);
}

TEST(UserDefaults, DestructionWritesPendingChanges)
{
    TempFolder folder;
    std::string path = folder.Path() + "/prefs.plist";
    {
        UserDefaults defaults(path);
        // Synchronize is not called here; the end of this scope must write the value before the
        // file is opened again below.
        defaults.SetString("k", "v");
    }
    EXPECT_EQ(UserDefaults(path).GetString("k"), "v");
}

TEST(UserDefaults, EntriesOfOtherKindsAreKept)
{
    TempFolder folder;
    std::string path = folder.Path() + "/prefs.plist";
    // The file is built with the plist library, as XML, so that it holds an entry the store did
    // not write. The dictionary takes over the node put into it, so the one plist_free releases
    // both; the XML buffer is freed separately.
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
        // A change of another key gives the store something to write, so "count" has to come
        // through a rewrite of the whole file.
        defaults.SetString("s", "t");
        EXPECT_TRUE(defaults.Synchronize());
    }
    std::ifstream in(path, std::ios::binary);
    std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    plist_t root = nullptr;
    plist_from_memory(written.data(), static_cast<uint32_t>(written.size()), &root);
    ASSERT_NE(root, nullptr);
    // The file went in as XML; the binary header shows that it was written anew and not just left
    // as it was.
    EXPECT_EQ(written.substr(0, 6), "bplist");
    uint64_t count = 0;
    plist_get_uint_val(plist_dict_get_item(root, "count"), &count);
    EXPECT_EQ(count, 42u);
    plist_free(root);
}

TEST(UserDefaults, UnreadableFileIsSetAsideNotOverwritten)
{
    TempFolder folder;
    std::string path = folder.Path() + "/prefs.plist";
    std::ofstream(path) << "not a property list";
    // The first name for a set-aside file is already taken, so the store has to move on to "-1"
    // and leave the earlier file's text alone.
    std::ofstream(path + ".unreadable") << "an earlier one";
    {
        UserDefaults defaults(path);
        EXPECT_TRUE(defaults.Keys().empty());
        EXPECT_EQ(defaults.GetSetAsidePath(), path + ".unreadable-1");
        defaults.SetString("a", "b");
        EXPECT_TRUE(defaults.Synchronize());
    }
    EXPECT_EQ(UserDefaults(path).GetString("a"), "b");
    std::ifstream kept(path + ".unreadable-1");
    std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "not a property list");
    std::ifstream earlier(path + ".unreadable");
    std::string first((std::istreambuf_iterator<char>(earlier)), std::istreambuf_iterator<char>());
    EXPECT_EQ(first, "an earlier one");
}

TEST(UserDefaults, UnwritableFolderFailsAndKeepsTheValuesPending)
{
    TempFolder folder;
    // A plain file stands where the store needs a folder. Unlike removed write permission, this
    // also stops a process that runs as root.
    std::string blocker = folder.Path() + "/blocker";
    std::ofstream(blocker) << "a file where the folder should be";
    UserDefaults blocked(blocker + "/inside.plist");
    blocked.SetInteger("a", 5);
    EXPECT_FALSE(blocked.Synchronize());
    EXPECT_EQ(blocked.GetInteger("a"), 5);
    fs::remove(blocker);
    // The value is not set again after the blocker is gone, so this write can only succeed with
    // the 5 if the failed one kept it pending.
    EXPECT_TRUE(blocked.Synchronize());
    EXPECT_EQ(UserDefaults(blocker + "/inside.plist").GetInteger("a"), 5);
}

TEST(UserDefaults, EachValueKeepsItsKindAcrossTheFile)
{
    TempFolder folder;
    std::string path = folder.Path() + "/prefs.plist";
    {
        UserDefaults defaults(path);
        defaults.SetInteger("negative", -7);
        // 1099511627776 does not fit in 32 bits, so a store that narrowed its integers would fail
        // here.
        defaults.SetInteger("large", int64_t(1) << 40);
        defaults.SetBoolean("flag", true);
        defaults.SetReal("real", 0.25);
        defaults.SetString("text", "12");
        defaults.SetDate("date", 1700000000.25);
        EXPECT_TRUE(defaults.Synchronize());
    }
    UserDefaults reloaded(path);
    EXPECT_EQ(reloaded.GetKind("negative"), DefaultsValueKind::kInteger);
    EXPECT_EQ(reloaded.GetInteger("negative"), -7);
    EXPECT_EQ(reloaded.GetInteger("large"), int64_t(1) << 40);
    EXPECT_EQ(reloaded.GetKind("flag"), DefaultsValueKind::kBoolean);
    // A boolean also answers as the integer 1, but that is the one crossing allowed here: a real
    // is not read as an integer, an integer not as a real, the text "12" not as a number, and a
    // date and a real not as each other.
    EXPECT_EQ(reloaded.GetInteger("flag"), 1);
    EXPECT_EQ(reloaded.GetKind("real"), DefaultsValueKind::kReal);
    EXPECT_EQ(reloaded.GetReal("real"), 0.25);
    EXPECT_EQ(reloaded.GetInteger("real"), std::nullopt);
    EXPECT_EQ(reloaded.GetReal("negative"), std::nullopt);
    EXPECT_EQ(reloaded.GetInteger("text"), std::nullopt);
    EXPECT_EQ(reloaded.GetKind("missing"), DefaultsValueKind::kNone);
    EXPECT_EQ(reloaded.GetKind("date"), DefaultsValueKind::kDate);
    EXPECT_EQ(reloaded.GetDate("date"), 1700000000.25);
    EXPECT_EQ(reloaded.GetDate("real"), std::nullopt);
    EXPECT_EQ(reloaded.GetReal("date"), std::nullopt);
}

// The suite's tests share one home; the standard store opens the file of the
// home set when it is used.
class PlayerPrefsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // A function's static lives until the process ends, so the home folder outlasts each test
        // of the suite; a plain local would be removed on return.
        static TempFolder home;
        SetApplicationHomePath(home.Path());
    }
    // The tests share one store, so a key left by one would otherwise be seen by the next.
    void SetUp() override { PlayerPrefs::DeleteAll(); }
};

TEST_F(PlayerPrefsTest, TypedGettersAnswerTheirDefaultForAnotherKind)
{
    PlayerPrefs::SetInt("int", 42);
    PlayerPrefs::SetFloat("float", 1.5f);
    PlayerPrefs::SetString("string", "7");
    UserDefaults::Standard().SetBoolean("bool", true);
    struct Case
    {
        const char* key;
        int asInt;
        float asFloat;
        const char* asString;
    };
    // Each row gives what the three getters answer for one key. The value -1 or "default" is the
    // caller's own fallback, returned when the stored kind does not match: "float" read as an
    // integer gives -1, not 1. The boolean, set on the store beneath, reads as the integer 1.
    const Case cases[] = {
        {"int", 42, -1.0f, "default"},
        {"float", -1, 1.5f, "default"},
        {"string", -1, -1.0f, "7"},
        {"bool", 1, -1.0f, "default"},
        {"missing", -1, -1.0f, "default"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(PlayerPrefs::GetFloat(c.key, -1.0f), c.asFloat);
        EXPECT_EQ(PlayerPrefs::GetString(c.key, "default"), c.asString);
        // HasKey does not look at the kind, so it is true even where a typed getter fell back to
        // its default.
        EXPECT_EQ(PlayerPrefs::HasKey(c.key), std::string(c.key) != "missing");
    }
}

TEST_F(PlayerPrefsTest, AtSignAndUnderscoreNameTheSameKey)
{
    EXPECT_EQ(PlayerPrefs::MakeKey("a@b@"), "a_b_");
    PlayerPrefs::SetInt("user@mail", 3);
    // The key is stored with "_" in place of "@", so the two spellings share one entry: a write or
    // a delete through either one is seen through the other.
    EXPECT_EQ(PlayerPrefs::GetInt("user_mail", 0), 3);
    PlayerPrefs::SetInt("user_mail", 4);
    EXPECT_EQ(PlayerPrefs::GetInt("user@mail", 0), 4);
    PlayerPrefs::DeleteKey("user@mail");
    EXPECT_FALSE(PlayerPrefs::HasKey("user_mail"));
}

TEST_F(PlayerPrefsTest, ValuesSurviveARestartAfterSync)
{
    PlayerPrefs::SetInt("count", -3);
    PlayerPrefs::SetFloat("volume", 0.75f);
    PlayerPrefs::SetString("name", "Zoë");
    EXPECT_TRUE(PlayerPrefs::Sync());
    const std::string path = UserDefaults::Standard().GetPath();
    EXPECT_EQ(path, GetApplicationHomePath() + "/Library/Preferences/ruvov.player.plist");
    UserDefaults restarted(path);
    EXPECT_EQ(restarted.GetInteger("count"), -3);
    // 0.75 is exact in binary, so the float widens to the same double; a value such as 0.1f would
    // not equal 0.1 here.
    EXPECT_EQ(restarted.GetReal("volume"), 0.75);
    EXPECT_EQ(restarted.GetString("name"), "Zoë");
}

TEST_F(PlayerPrefsTest, DeleteAllRemovesEveryKey)
{
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetString("b", "x");
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_TRUE(UserDefaults::Standard().Keys().empty());
}
// A test's fresh home (or a relaunch into another one) gets its own
// preferences: what the first home held is neither read nor overwritten from
// the second, and a caller still holding the first home's store writes there.
TEST_F(PlayerPrefsTest, AHomeSetAnewOpensItsOwnPreferencesAndTheOldFileKeepsItsValues)
{
    const std::string firstHome = GetApplicationHomePath();
    // The reference is taken before the home changes and used after it, so the first home's store
    // has to stay alive beside the second's.
    UserDefaults& first = UserDefaults::Standard();
    PlayerPrefs::SetInt("kept", 7);
    TempFolder second;
    SetApplicationHomePath(second.Path());
    EXPECT_EQ(UserDefaults::Standard().GetPath(), second.Path() + "/Library/Preferences/ruvov.player.plist");
    EXPECT_FALSE(PlayerPrefs::HasKey("kept"));
    PlayerPrefs::SetInt("other", 1);
    EXPECT_TRUE(PlayerPrefs::Sync());
    // This write goes through the old reference while the second home is set, and must land in the
    // first home's file.
    first.SetInteger("late", 2);
    EXPECT_TRUE(first.Synchronize());

    UserDefaults firstFile(firstHome + "/Library/Preferences/ruvov.player.plist");
    EXPECT_EQ(firstFile.GetInteger("kept"), 7);
    EXPECT_EQ(firstFile.GetInteger("late"), 2);
    EXPECT_FALSE(firstFile.HasKey("other"));

    // Going back shows that the first store's values are found again. It also has to happen before
    // the second folder is destroyed, since later tests of the suite use the first home.
    SetApplicationHomePath(firstHome);
    EXPECT_EQ(PlayerPrefs::GetInt("kept", 0), 7);
    EXPECT_FALSE(PlayerPrefs::HasKey("other"));
}
} // namespace
