#include "Runtime/Base/NumericVersion.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Settings/Tests/SettingsTestSupport.h"

#include <gtest/gtest.h>

namespace
{
struct BuildFields
{
    std::vector<const char*> levels;
    bool switches[9]; // in stored order: render texture .. oculus
    const char* version;
    std::vector<std::pair<std::int32_t, std::uint32_t>> hashes;
};

// The stored form, written by hand.
Bytes BuildSettingsBytes(const BuildFields& fields)
{
    Bytes b;
    Le32(b, std::uint32_t(fields.levels.size()));
    for (const char* level : fields.levels)
        StoredText(b, level);
    for (bool value : fields.switches)
        Bool(b, value);
    Pad4(b);
    StoredText(b, fields.version);
    Le32(b, std::uint32_t(fields.hashes.size()));
    for (auto [classID, hash] : fields.hashes)
    {
        Le32(b, std::uint32_t(classID));
        Le32(b, hash);
    }
    return b;
}

BuildSettings* Loaded(const BuildFields& fields)
{
    BuildSettings* settings = NewManager<BuildSettings>();
    const Bytes bytes = BuildSettingsBytes(fields);
    EXPECT_EQ(ReadObject(*settings, bytes).end, bytes.size());
    settings->AwakeFromLoad(kDidLoadFromDisk);
    return settings;
}

const BuildFields kThreeLevels = {{"Assets/Scenes/Main.ruvov", "Assets/Other/my.level.ruvov", "Menu"},
                                  {false, true, false, true, false, true, false, true, true},
                                  "4.6.5f1",
                                  {{114, 0xAABBCCDD}, {4, 7}, {1, 0x12345678}}};
} // namespace

TEST(BuildSettings, NewObjectDefaults)
{
    BuildSettings* settings = NewManager<BuildSettings>();
    EXPECT_EQ(settings->numericContentVersion, 0x01608000u);
    EXPECT_EQ(settings->m_Version, "1.6.0");
    EXPECT_TRUE(settings->hasRenderTexture && settings->enableDynamicBatching && settings->hasShadows &&
                settings->hasSoftShadows && settings->hasLocalLightShadows && settings->isDebugBuild &&
                settings->usesOnMouseEvents);
    EXPECT_FALSE(settings->isEmbedded || settings->hasOculusPlugin);
    EXPECT_EQ(WriteObject(*settings),
              BuildSettingsBytes({{}, {true, false, true, true, true, true, true, true, false}, "1.6.0", {}}));
}

TEST(BuildSettings, ReadsTheStoredFormAndWritesItBack)
{
    BuildSettings* settings = Loaded(kThreeLevels);
    EXPECT_FALSE(settings->hasRenderTexture);
    EXPECT_TRUE(settings->isEmbedded);
    EXPECT_FALSE(settings->hasShadows);
    EXPECT_TRUE(settings->hasSoftShadows);
    EXPECT_FALSE(settings->hasLocalLightShadows);
    EXPECT_TRUE(settings->enableDynamicBatching);
    EXPECT_FALSE(settings->isDebugBuild);
    EXPECT_TRUE(settings->usesOnMouseEvents);
    EXPECT_TRUE(settings->hasOculusPlugin);
    EXPECT_EQ(settings->numericContentVersion, 0x04658001u);
    // The map is kept in class order.
    BuildFields sorted = kThreeLevels;
    sorted.hashes = {{1, 0x12345678}, {4, 7}, {114, 0xAABBCCDD}};
    EXPECT_EQ(WriteObject(*settings), BuildSettingsBytes(sorted));
    EXPECT_EQ(RemapObject(*settings, 10), 0);
}

TEST(BuildSettings, LevelFilesAndNames)
{
    BuildSettings* settings = Loaded(kThreeLevels);
    struct Case
    {
        int index;
        const char* file;
        const char* name;
    };
    for (Case c : {Case{0, "mainData", "Main"}, {1, "level0", "my.level"}, {2, "level1", "Menu"}, {3, "", ""}, {-1, "", ""}})
    {
        EXPECT_EQ(settings->GetLevelPathName(c.index), c.file) << c.index;
        EXPECT_EQ(settings->GetLevelName(c.index), c.name) << c.index;
    }
    EXPECT_EQ(settings->GetLevelIndexFromName("MAIN"), 0);
    EXPECT_EQ(settings->GetLevelIndexFromName("my.LEVEL"), 1);
    EXPECT_EQ(settings->GetLevelIndexFromName("menu"), 2);
    EXPECT_EQ(settings->GetLevelIndexFromName("Main.ruvov"), -1);
    EXPECT_EQ(settings->GetLevelIndexFromName(""), -1);
}

TEST(BuildSettings, NoLevelsBecomesOneEmptyLevelInMainData)
{
    BuildSettings* settings = Loaded({{}, {}, "", {}});
    ASSERT_EQ(settings->levels.size(), 1u);
    EXPECT_EQ(settings->levels[0], "");
    EXPECT_EQ(settings->GetLevelPathName(0), "mainData");
    EXPECT_EQ(settings->GetLevelPathName(1), "");
    EXPECT_EQ(settings->GetLevelName(0), "");
    EXPECT_EQ(settings->GetLevelIndexFromName(""), 0);
    EXPECT_EQ(settings->GetRuntimeClassHash(1), 0u);
}

TEST(BuildSettings, LevelNamesOfPaths)
{
    struct Case
    {
        const char* path;
        const char* name;
    };
    for (Case c : {Case{"Assets/Scenes/Main.ruvov", "Main"}, {"Main.ruvov", "Main"}, {"Assets/Main", "Main"},
                   {"Plain", "Plain"}, {"Assets/", ""}, {"a.b/c", "c"}, {"x/.hidden", ""}, {"", ""}})
        EXPECT_EQ(GetLevelNameFromPath(c.path), c.name) << c.path;
}

TEST(BuildSettings, SameNameInTwoFoldersFindsTheLowerLevel)
{
    BuildSettings* settings = Loaded({{"A/Intro.ruvov", "B/Level.ruvov", "C/level.ruvov"}, {}, "4.6.5f1", {}});
    EXPECT_EQ(settings->GetLevelIndexFromName("LEVEL"), 1);
}

TEST(BuildSettings, ClassHashLookups)
{
    BuildSettings* settings = Loaded({{"A"}, {}, "4.6.5f1", {{50, 5}, {20, 2}, {50, 9}, {-3, 1}}});
    struct Case
    {
        int classID;
        std::uint32_t hash;
    };
    // A class stored twice keeps its first hash.
    for (Case c : {Case{50, 5}, {20, 2}, {-3, 1}, {21, 0}, {0, 0}, {1000, 0}})
        EXPECT_EQ(settings->GetRuntimeClassHash(c.classID), c.hash) << c.classID;
}

TEST(BuildSettings, VersionTexts)
{
    struct Case
    {
        const char* version;
        bool newerThanFocusVersion;
    };
    for (Case c : {Case{"2.6.1f3", false}, {"2.6.1f4", true}, {"4.6.5f1", true}, {"1.6.0", false}, {"", false}})
    {
        BuildSettings* settings = Loaded({{"A"}, {}, c.version, {}});
        EXPECT_EQ(settings->numericContentVersion > 0x02618003u, c.newerThanFocusVersion) << c.version;
    }
    // Malformed text gets whatever number the version conversion gives it, recomputed on every wake.
    BuildSettings* settings = Loaded({{"A"}, {}, "x.y", {}});
    EXPECT_EQ(settings->numericContentVersion, GetNumericVersion("x.y"));
    settings->m_Version = "2.6.1f3";
    settings->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(settings->numericContentVersion, 0x02618003u);
}

TEST(BuildSettings, TypeTree)
{
    BuildSettings* settings = NewManager<BuildSettings>();
    const char* expected =
        "BuildSettings Base -1 meta 0x8000 v 2\n"
        "  vector levels -1 meta 0x8000\n"
        "    Array Array -1 meta 0x8000\n"
        "      int size 4\n"
        "      string data -1 meta 0x8000\n"
        "        Array Array -1 meta 0x4001\n"
        "          int size 4 meta 0x1\n"
        "          char data 1 meta 0x1\n"
        "  bool hasRenderTexture 1\n"
        "  bool isEmbedded 1\n"
        "  bool hasShadows 1\n"
        "  bool hasSoftShadows 1\n"
        "  bool hasLocalLightShadows 1\n"
        "  bool enableDynamicBatching 1\n"
        "  bool isDebugBuild 1\n"
        "  bool usesOnMouseEvents 1\n"
        "  bool hasOculusPlugin 1 meta 0x4000\n"
        "  string m_Version -1 meta 0x8000\n"
        "    Array Array -1 meta 0x4001\n"
        "      int size 4 meta 0x1\n"
        "      char data 1 meta 0x1\n"
        "  map runtimeClassHashes -1\n"
        "    Array Array -1\n"
        "      int size 4\n"
        "      pair data 8\n"
        "        int first 4\n"
        "        unsigned int second 4\n";
    EXPECT_EQ(ObjectTypeTree(*settings), expected);
}

TEST(BuildSettings, TruncatedOrHugeCountsFailTheRead)
{
    LogCapture log;
    const Bytes complete = BuildSettingsBytes(kThreeLevels);
    for (std::size_t length = 0; length < complete.size(); ++length)
    {
        BuildSettings* settings = NewManager<BuildSettings>();
        EXPECT_TRUE(ReadObject(*settings, Bytes(complete.begin(), complete.begin() + length)).outOfBounds) << length;
        settings->AwakeFromLoad(kDidLoadFromDisk);
        EXPECT_EQ(settings->levels.size(), settings->levelFileNames.size());
    }
    // A level count far beyond the bytes left allocates nothing.
    Bytes huge;
    Le32(huge, 0x7FFFFFFF);
    BuildSettings* settings = NewManager<BuildSettings>();
    EXPECT_TRUE(ReadObject(*settings, huge).outOfBounds);
    EXPECT_LE(settings->levels.size(), 1u);
}

TEST(BuildSettings, ASwitchByteOtherThanZeroOrOneReadsAsSet)
{
    Bytes bytes = BuildSettingsBytes(kThreeLevels);
    const std::size_t switches = 4 + (4 + 24) + (4 + 28) + (4 + 4); // count, then the three stored paths
    bytes[switches + 2] = 89; // hasShadows
    BuildSettings* settings = NewManager<BuildSettings>();
    EXPECT_EQ(ReadObject(*settings, bytes).end, bytes.size());
    EXPECT_TRUE(settings->hasShadows);
    EXPECT_EQ(WriteObject(*settings)[switches + 2], 1);
}
