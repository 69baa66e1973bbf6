// The one-time restore of the older version's progress, in the test player
// on databases written by hand from the old schema: the combining rule, the
// merge that keeps the device's progress, the save files and the
// "Restored" mark; a player id with a quote; databases that cannot be read.
#include <sqlite3.h>
#include <filesystem>
#include <fstream>
#include "Game/Data/PersistenceManager.h"
#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/ScriptRuntime/BinaryFormatter.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/PlayerPrefs.h"

namespace
{
constexpr const char* kLegacySchema =
    "CREATE TABLE BrenvikUser(ObjectID TEXT, FacebookID TEXT, MaxOpenNoneFinishedLevel INTEGER);"
    "CREATE TABLE MapPersistentLevel(Level INTEGER, Score INTEGER, Visited INTEGER, MapPlayer TEXT);";

class LegacyRestoreTest : public KitPlayerTest
{
protected:
    // The streaming assets are the test bundle's own "Data/Raw" folder.
    void SetUp() override
    {
        m_KeptBundlePath = GetApplicationBundlePath();
        SetApplicationBundlePath(m_Bundle.Path());
        KitPlayerTest::SetUp();
        pm = PersistenceManager::Instance();
        pm->Init();  // offline: a new player
    }
    void ShipLegacyDatabase(const std::string& sql)
    {
        const std::string path =
            (std::filesystem::path(DivivUvozev::Application::streamingAssetsPath()->ToUTF8()) / "data.sqlite").string();
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::filesystem::remove(path);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }
    // "index:tries:highscore" per level, in list order.
    static std::vector<std::string> Describe(const Ref<PersistenceManager::LevelList>& levels)
    {
        std::vector<std::string> out;
        for (const Ref<Level>& l : *levels)
            out.push_back(std::to_string(l->Index()) + ":" + std::to_string(l->Tries()) + ":" + std::to_string(l->Highscore()));
        return out;
    }
    void TearDown() override
    {
        KitPlayerTest::TearDown();
        SetApplicationBundlePath(m_KeptBundlePath);
    }
    std::string m_KeptBundlePath;
    static bool Restored() { return DivivUvozev::PlayerPrefs::HasKey(System::String::New("Restored")); }
    Ref<PersistenceManager> pm;
};
} // namespace

TEST_F(LegacyRestoreTest, TheOldProgressJoinsTheDevicesOnceAndIsSaved)
{
    ShipLegacyDatabase(std::string(kLegacySchema) +
                       "INSERT INTO BrenvikUser VALUES ('O''Brien', 'fb9', 6);"
                       "INSERT INTO MapPersistentLevel VALUES (3, 1, 1, 'O''Brien'), (3, 3, 1, 'O''Brien'),"
                       " (7, 2, 1, 'O''Brien'), (8, 4, 0, 'O''Brien'), (9, 4, 1, 'O'), (9, 4, 1, 'Brien');");
    // The device's own progress: level 1 with grade 2 and level 2 with an A+.
    pm->SaveLevelScore(1, 2, false);
    pm->SaveLevelScore(2, 4, false);
    const int64_t localId = pm->User->Username();
    ClearLog();
    ASSERT_TRUE(pm->RestoreLegacyData());
    // Restored: 1-5 finished (level 3 from its visits: 2 tries, best 3), 7 visited; the device keeps its better grades.
    EXPECT_EQ(Describe(pm->Levels), (std::vector<std::string>{"1:1:4", "2:1:4", "3:2:3", "4:1:4", "5:1:4", "7:1:2"}));
    EXPECT_EQ(pm->User->Username(), localId) << "the legacy text id is not carried over";
    EXPECT_EQ(pm->User->FacebookId()->ToUTF8(), "fb9");
    EXPECT_EQ(pm->User->Coins(), 1000);
    EXPECT_EQ(DivivUvozev::PlayerPrefs::GetString(System::String::New("Restored"))->ToUTF8(), "true");

    std::ifstream in(DivivUvozev::Application::persistentDataPath()->ToUTF8() + "/Levels.dat", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Ref<System::Object> saved = System::Runtime::Serialization::Formatters::Binary::BinaryFormatter::Deserialize(bytes);
    auto* savedLevels = dynamic_cast<PersistenceManager::LevelList*>(saved.Get());
    ASSERT_NE(savedLevels, nullptr);
    EXPECT_EQ(savedLevels->Count(), 6);

    ClearLog();
    EXPECT_FALSE(pm->RestoreLegacyData());
    EXPECT_EQ(Messages(), std::vector<std::string>{"=== Trying to restore legacy data"});
}

TEST_F(LegacyRestoreTest, ADatabaseThatCannotBeReadMergesNothingAndLeavesTheRestoreForLater)
{
    const std::vector<std::string> before = Describe(pm->Levels);
    EXPECT_FALSE(pm->RestoreLegacyData()) << "no database shipped";
    ShipLegacyDatabase("CREATE TABLE Other(a);");
    std::filesystem::remove(DivivUvozev::Application::persistentDataPath()->ToUTF8() + "/data.sqlite");
    EXPECT_FALSE(pm->RestoreLegacyData()) << "no legacy tables";
    EXPECT_FALSE(Restored());
    EXPECT_EQ(Describe(pm->Levels), before);

    std::filesystem::remove(DivivUvozev::Application::persistentDataPath()->ToUTF8() + "/data.sqlite");
    ShipLegacyDatabase(kLegacySchema);
    ClearLog();
    EXPECT_FALSE(pm->RestoreLegacyData());
    EXPECT_EQ(Messages().back(), "=== No user found, nothing merges.");
    EXPECT_FALSE(Restored());
}

TEST_F(LegacyRestoreTest, AUserWithoutFinishedLevelsOrVisitsStillMarksTheRestore)
{
    ShipLegacyDatabase(std::string(kLegacySchema) + "INSERT INTO BrenvikUser VALUES ('u1', NULL, 1);");
    const std::vector<std::string> before = Describe(pm->Levels);
    EXPECT_TRUE(pm->RestoreLegacyData());
    EXPECT_EQ(Describe(pm->Levels), before);
    EXPECT_TRUE(Restored());
}
