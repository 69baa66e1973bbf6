/*
 * Feeds QualitySettings hand-built bytes, edited fields and load or apply calls, then checks its
 * fields, the bytes it writes back and the values it hands to the settings services. The byte
 * builders lay out a stored object field by field, and the fixture turns such bytes into a live
 * object without waking it, so a test can look at the state before and after AwakeFromLoad. The
 * service table is global: the fixture fills it with recording callbacks before a test and empties
 * it afterwards. Those callbacks share the globals below, which tests change between calls to
 * steer the next one.
 */
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Settings/SettingsServices.h"
#include "Runtime/Settings/Tests/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <string>

namespace
{
// Writes the bit pattern through the same little-endian path as the integers, so a value such as
// 33.5f reaches the reader with no rounding or text conversion.
void Float(Bytes& b, float value) { Le32(b, std::bit_cast<std::uint32_t>(value)); }

// One stored level: name, ten 4-byte values, the two bools, padding, four values.
void LevelBytes(Bytes& b, const QualitySetting& q)
{
    StoredText(b, q.name.c_str());
    // The integers are split over two loops because shadowDistance, a float, is stored between
    // shadowCascades and blendWeights. Merging the loops would shift the fields that follow.
    for (std::int32_t value : {q.pixelLightCount, q.shadows, q.shadowResolution, q.shadowProjection, q.shadowCascades})
        Le32(b, std::uint32_t(value));
    Float(b, q.shadowDistance);
    for (std::int32_t value : {q.blendWeights, q.textureQuality, q.anisotropicTextures, q.antiAliasing})
        Le32(b, std::uint32_t(value));
    // The two bools take one byte each, so Pad4 adds two more bytes and vSyncCount starts on a
    // multiple of four again. This relies on the name before them having ended on such a boundary.
    Bool(b, q.softParticles);
    Bool(b, q.softVegetation);
    Pad4(b);
    Le32(b, std::uint32_t(q.vSyncCount));
    Float(b, q.lodBias);
    Le32(b, std::uint32_t(q.maximumLODLevel));
    Le32(b, std::uint32_t(q.particleRaycastBudget));
}

// Layout of the whole object: current level, level count, the levels, then the stripped level. The
// current level is written as given, even when it is negative or past the list, so that tests can
// store bad indices.
Bytes QualitySettingsBytes(std::int32_t current, const std::vector<QualitySetting>& levels, std::int32_t stripped)
{
    Bytes b;
    Le32(b, std::uint32_t(current));
    Le32(b, std::uint32_t(levels.size()));
    for (const QualitySetting& level : levels)
        LevelBytes(b, level);
    Le32(b, std::uint32_t(stripped));
    return b;
}

// What the texture and LOD services were told.
struct Applied
{
    std::vector<int> aniso, textureLimit, maxLOD;
    std::vector<float> lodBias;
};
// Shared by the callbacks and the test bodies. The vectors keep the order and number of calls, so
// comparing one with a single-element vector also proves that the service was called just once.
Applied gApplied;
bool gHasLODManager = true;
bool gWorldPlaying = true;
std::map<std::string, int> gPreferences;

void InstallRecordingServices()
{
    // The globals outlive a test, so they are put back to a known state here. Otherwise a flag,
    // preference or recorded call from an earlier test would leak into the next one.
    gApplied = {};
    gHasLODManager = true;
    gWorldPlaying = true;
    gPreferences.clear();
    SettingsServices& services = GetSettingsServices();
    services.setAnisoLimit = [](int mode) { gApplied.aniso.push_back(mode); };
    services.setMasterTextureLimit = [](int limit) { gApplied.textureLimit.push_back(limit); };
    // The flag is read when the callback runs, not when it is installed, so a test can flip it
    // between two ApplySettings calls. The world-playing callback works the same way.
    services.hasLODGroupManager = [] { return gHasLODManager; };
    services.setLODBias = [](float bias) { gApplied.lodBias.push_back(bias); };
    services.setMaximumLODLevel = [](int level) { gApplied.maxLOD.push_back(level); };
    services.isWorldPlaying = [] { return gWorldPlaying; };
    // A stored preference of another type reads as missing, as typed preferences do.
    services.getPreferenceInt = [](const char* key, int defaultValue) {
        auto it = gPreferences.find(key);
        return it == gPreferences.end() ? defaultValue : it->second;
    };
}

class QualitySettingsTest : public testing::Test
{
protected:
    void SetUp() override { InstallRecordingServices(); }
    // Assigning a default-constructed table removes the recording callbacks, so tests that run
    // later in the same process do not call into this file's globals.
    void TearDown() override { GetSettingsServices() = SettingsServices(); }

    // Reads the bytes and demands that the reader stops exactly at their end, which catches a
    // field that is missing from or added to the layout. The object is returned even if a check
    // fails, and AwakeFromLoad is left to the caller, so its levels and index are still as stored.
    QualitySettings* Read(const Bytes& bytes)
    {
        QualitySettings* settings = NewManager<QualitySettings>();
        ReadResult result = ReadObject(*settings, bytes);
        EXPECT_EQ(result.end, bytes.size());
        EXPECT_FALSE(result.outOfBounds);
        return settings;
    }
};
} // namespace

TEST_F(QualitySettingsTest, ResetInstallsTheSixLevels)
{
    QualitySettings* settings = NewManager<QualitySettings>();
    settings->Reset();
    // Stops the test on a wrong count, because the loops below index levels 0 to 5 directly.
    ASSERT_EQ(settings->m_QualitySettings.size(), 6u);
    EXPECT_EQ(settings->m_CurrentQuality, 3);
    const std::vector<QualitySetting>& q = settings->m_QualitySettings;
    std::vector<std::string> names;
    for (const QualitySetting& level : q)
        names.push_back(level.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"}));
    // Columns of the default table.
    struct Column
    {
        const char* what;
        std::function<float(const QualitySetting&)> field;
        std::vector<float> values;
    };
    const Column columns[] = {
        {"pixelLightCount", [](const QualitySetting& l) { return float(l.pixelLightCount); }, {0, 0, 1, 2, 3, 4}},
        {"shadows", [](const QualitySetting& l) { return float(l.shadows); }, {0, 0, 1, 2, 2, 2}},
        {"shadowResolution", [](const QualitySetting& l) { return float(l.shadowResolution); }, {0, 0, 0, 1, 2, 2}},
        {"shadowProjection", [](const QualitySetting& l) { return float(l.shadowProjection); }, {1, 1, 1, 1, 1, 1}},
        {"shadowCascades", [](const QualitySetting& l) { return float(l.shadowCascades); }, {1, 1, 1, 2, 2, 4}},
        {"shadowDistance", [](const QualitySetting& l) { return l.shadowDistance; }, {15, 20, 20, 40, 70, 150}},
        {"blendWeights", [](const QualitySetting& l) { return float(l.blendWeights); }, {1, 2, 2, 2, 4, 4}},
        {"textureQuality", [](const QualitySetting& l) { return float(l.textureQuality); }, {1, 0, 0, 0, 0, 0}},
        {"anisotropicTextures", [](const QualitySetting& l) { return float(l.anisotropicTextures); }, {0, 0, 1, 1, 2, 2}},
        {"antiAliasing", [](const QualitySetting& l) { return float(l.antiAliasing); }, {0, 0, 0, 0, 2, 2}},
        {"vSyncCount", [](const QualitySetting& l) { return float(l.vSyncCount); }, {0, 0, 0, 1, 1, 1}},
        {"softParticles", [](const QualitySetting& l) { return float(l.softParticles); }, {0, 0, 0, 0, 1, 1}},
        {"softVegetation", [](const QualitySetting& l) { return float(l.softVegetation); }, {0, 0, 0, 1, 1, 1}},
        {"lodBias", [](const QualitySetting& l) { return l.lodBias; }, {0.3f, 0.4f, 0.7f, 1.0f, 1.5f, 2.0f}},
        {"maximumLODLevel", [](const QualitySetting& l) { return float(l.maximumLODLevel); }, {0, 0, 0, 0, 0, 0}},
        {"particleRaycastBudget", [](const QualitySetting& l) { return float(l.particleRaycastBudget); },
         {4, 16, 64, 256, 1024, 4096}},
    };
    for (const Column& column : columns)
        for (std::size_t i = 0; i < 6; ++i)
            EXPECT_EQ(column.field(q[i]), column.values[i]) << column.what << " " << i;
}

TEST_F(QualitySettingsTest, StoredOrderDiffersFromMemoryOrder)
{
    // Neighbouring fields get different values, for example 3, 1, 2, 0, 4 for the first five, so
    // swapping two adjacent ones in the reader or writer changes a result.
    QualitySetting level;
    level.name = "Mine";
    level.pixelLightCount = 3;
    level.shadows = 1;
    level.shadowResolution = 2;
    level.shadowProjection = 0;
    level.shadowCascades = 4;
    level.shadowDistance = 33.5f;
    level.blendWeights = 2;
    level.textureQuality = 5;
    level.anisotropicTextures = 3;
    level.antiAliasing = 8;
    level.softParticles = true;
    level.softVegetation = false;
    level.vSyncCount = 2;
    level.lodBias = 0.75f;
    level.maximumLODLevel = 6;
    level.particleRaycastBudget = 77;
    const Bytes bytes = QualitySettingsBytes(0, {level}, 4);
    // 4 + 4 + (4 + 4 name) + 40 + 2 + 2 padding + 16 + 4.
    EXPECT_EQ(bytes.size(), 80u);
    QualitySettings* settings = Read(bytes);
    ASSERT_EQ(settings->m_QualitySettings.size(), 1u);
    const QualitySetting& read = settings->m_QualitySettings[0];
    EXPECT_EQ(read.name, "Mine");
    EXPECT_EQ(read.vSyncCount, 2);
    EXPECT_TRUE(read.softParticles);
    EXPECT_EQ(read.lodBias, 0.75f);
    EXPECT_EQ(read.particleRaycastBudget, 77);
    EXPECT_EQ(settings->m_StrippedMaximumLODLevel, 4);
    // Writing back and comparing the bytes covers the fields that are not checked one by one
    // above.
    EXPECT_EQ(WriteObject(*settings), bytes);
    // The helper returns how many object references it visited. These settings hold none, so the
    // result is 0.
    EXPECT_EQ(RemapObject(*settings, 5), 0);

    settings->Reset();
    // Reset replaces the levels and sets the current one to 3, but keeps the stripped level of 4
    // that was read before. It is a separate value from the level table.
    EXPECT_EQ(WriteObject(*settings), QualitySettingsBytes(3, QualitySettings::MakeDefaultLevels(), 4));
}

TEST_F(QualitySettingsTest, ConsistencyClampsEveryCheckedField)
{
    struct Case
    {
        const char* what;
        // The setter takes an int for all fields, which is why the table has whole numbers only.
        // The float fields convert inside their own lambdas.
        std::function<void(QualitySetting&, int)> set;
        std::function<float(const QualitySetting&)> get;
        std::vector<std::pair<float, float>> values; // stored -> checked
    };
    // Turns a pointer to an int member into a setter and getter pair, so a table row needs only
    // the member and its values. The member pointer is captured by value because both lambdas
    // outlive this call.
    auto intField = [](int QualitySetting::*field) {
        return std::make_pair(std::function<void(QualitySetting&, int)>([field](QualitySetting& q, int v) { q.*field = v; }),
                              std::function<float(const QualitySetting&)>([field](const QualitySetting& q) { return float(q.*field); }));
    };
    std::vector<Case> cases;
    auto addInt = [&](const char* what, int QualitySetting::*field, std::vector<std::pair<float, float>> values) {
        auto [set, get] = intField(field);
        cases.push_back({what, set, get, std::move(values)});
    };
    addInt("pixelLightCount", &QualitySetting::pixelLightCount, {{-1, 0}, {9, 9}});
    addInt("shadows", &QualitySetting::shadows, {{-1, 0}, {3, 2}, {1, 1}});
    addInt("shadowResolution", &QualitySetting::shadowResolution, {{-5, 0}, {4, 3}});
    addInt("shadowProjection", &QualitySetting::shadowProjection, {{-1, 0}, {2, 1}});
    // Only 1, 2 and 4 are valid here, so a plain range clamp is not enough: 3 drops to 2, while 0
    // rises to 1 and 9 drops to 4.
    addInt("shadowCascades", &QualitySetting::shadowCascades, {{0, 1}, {1, 1}, {2, 2}, {3, 2}, {4, 4}, {9, 4}});
    addInt("blendWeights", &QualitySetting::blendWeights, {{0, 1}, {3, 2}, {7, 4}});
    // Valid values are 0, 2, 4 and 8, and anything between them goes down to the nearest one: 7
    // becomes 4 and 1 becomes 0. Values above 8 become 8.
    addInt("antiAliasing", &QualitySetting::antiAliasing,
           {{-4, 0}, {1, 0}, {2, 2}, {3, 2}, {4, 4}, {5, 4}, {7, 4}, {8, 8}, {9, 8}, {1000, 8}});
    addInt("textureQuality", &QualitySetting::textureQuality, {{12, 10}, {-1, 0}, {10, 10}});
    addInt("anisotropicTextures", &QualitySetting::anisotropicTextures, {{4, 3}, {-1, 0}});
    addInt("vSyncCount", &QualitySetting::vSyncCount, {{3, 2}, {-1, 0}});
    addInt("maximumLODLevel", &QualitySetting::maximumLODLevel, {{9, 7}, {-2, 0}});
    // This field is not clamped, so a negative budget passes through unchanged.
    addInt("particleRaycastBudget", &QualitySetting::particleRaycastBudget, {{-5, -5}});
    // Halving on the way in and doubling on the way out lets whole numbers test fractions: 3 is
    // stored as 1.5 and read back as 3, while -2 is stored as -1 and must come back as 0.
    cases.push_back({"lodBias", [](QualitySetting& q, int v) { q.lodBias = float(v) / 2; },
                     [](const QualitySetting& q) { return q.lodBias * 2; }, {{-2, 0}, {0, 0}, {3, 3}}});
    cases.push_back({"shadowDistance", [](QualitySetting& q, int v) { q.shadowDistance = float(v); },
                     [](const QualitySetting& q) { return q.shadowDistance; }, {{-1, 0}, {30, 30}}});

    for (const Case& c : cases)
        for (auto [stored, checked] : c.values)
        {
            QualitySettings* settings = NewManager<QualitySettings>();
            // Two levels are made and the second is edited, which shows that the check goes past
            // the first record. A list that is not empty also keeps the check from replacing it
            // with the defaults.
            settings->m_QualitySettings.resize(2);
            c.set(settings->m_QualitySettings[1], int(stored));
            settings->m_CurrentQuality = 1;
            settings->CheckConsistency();
            EXPECT_EQ(c.get(settings->m_QualitySettings[1]), checked) << c.what << " " << stored;
        }

    // Values that are not numbers do not survive either.
    QualitySettings* settings = NewManager<QualitySettings>();
    settings->m_QualitySettings.resize(1);
    // NaN compares false with any number, so a check written only as "less than zero" would let it
    // through. The expected result is 0 for both floats.
    settings->m_QualitySettings[0].lodBias = std::numeric_limits<float>::quiet_NaN();
    settings->m_QualitySettings[0].shadowDistance = std::numeric_limits<float>::quiet_NaN();
    settings->CheckConsistency();
    EXPECT_EQ(settings->m_QualitySettings[0].lodBias, 0.0f);
    EXPECT_EQ(settings->m_QualitySettings[0].shadowDistance, 0.0f);
}

TEST_F(QualitySettingsTest, ConsistencyFillsAnEmptyListAndClampsTheCurrentLevel)
{
    struct Case
    {
        std::size_t levels;
        int current, expected;
    };
    // The empty list must be filled before the index is clamped: with no levels and index 9, six
    // defaults appear first and the index then becomes 5. With two levels, index 5 becomes 1 and
    // the list keeps its size.
    for (Case c : {Case{0, 3, 3}, {0, 9, 5}, {0, -4, 0}, {2, 5, 1}, {2, -1, 0}, {2, 1, 1}})
    {
        QualitySettings* settings = NewManager<QualitySettings>();
        settings->m_QualitySettings.resize(c.levels);
        settings->m_CurrentQuality = c.current;
        settings->CheckConsistency();
        EXPECT_EQ(settings->m_QualitySettings.size(), c.levels ? c.levels : 6u);
        EXPECT_EQ(settings->m_CurrentQuality, c.expected) << c.levels << " " << c.current;
    }
}

TEST_F(QualitySettingsTest, PreferenceChoosesTheLevelOnLoad)
{
    struct Case
    {
        const char* what;
        bool hasPreference;
        int preference;
        int stored;
        int expected;
    };
    // A stored preference wins over the level in the file, so preference 1 with stored level 4
    // gives 1. Without one the file's level is used. Both sources are clamped to 0 to 5, including
    // the extreme int values, where careless arithmetic could overflow.
    const Case cases[] = {
        {"above the last level", true, 9, 2, 5},
        {"negative", true, -2, 2, 0},
        {"huge", true, 0x7FFFFFFF, 2, 5},
        {"most negative", true, std::numeric_limits<int>::min(), 2, 0},
        {"in range", true, 1, 4, 1},
        {"missing: the stored level", false, 0, 4, 4},
        {"missing, stored too high", false, 0, 17, 5},
        {"missing, stored negative", false, 0, -3, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        gPreferences.clear();
        if (c.hasPreference)
            gPreferences[QualitySettings::kQualityPreferenceKey] = c.preference;
        // An unrelated key keeps the map from being empty, so the missing cases prove that the
        // lookup goes by the right key and not by whether some preference exists.
        gPreferences["SomeOtherKey"] = 1;
        QualitySettings* settings = Read(QualitySettingsBytes(c.stored, QualitySettings::MakeDefaultLevels(), 0));
        settings->AwakeFromLoad(kDidLoadFromDisk);
        EXPECT_EQ(settings->m_CurrentQuality, c.expected);
        EXPECT_EQ(settings->GetCurrentShadowDistance(), settings->m_QualitySettings[std::size_t(c.expected)].shadowDistance);
    }
    // Without a preferences module the stored level stands.
    GetSettingsServices().getPreferenceInt = nullptr;
    QualitySettings* settings = Read(QualitySettingsBytes(2, QualitySettings::MakeDefaultLevels(), 0));
    settings->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(settings->m_CurrentQuality, 2);
}

TEST_F(QualitySettingsTest, EmptyStoredListGetsTheDefaultsOnLoad)
{
    QualitySettings* settings = Read(QualitySettingsBytes(7, {}, 0));
    // Reading leaves the empty list alone. The defaults come only with AwakeFromLoad, which then
    // clamps the stored index 7 to 5.
    EXPECT_TRUE(settings->m_QualitySettings.empty());
    settings->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(settings->m_QualitySettings.size(), 6u);
    EXPECT_EQ(settings->m_CurrentQuality, 5);
    // Loading also applies the chosen level, once: level 5 has a textureQuality of 0.
    EXPECT_EQ(gApplied.textureLimit, std::vector<int>{0});
}

TEST_F(QualitySettingsTest, ApplyingSetsTexturesAndLevelOfDetail)
{
    QualitySettings* settings = NewManager<QualitySettings>();
    settings->Reset();
    // Reset selects level 3, so this edits the level that will be applied. Its limit of 0 lies
    // below the stripped level of 2, which makes the two rules distinguishable.
    settings->m_QualitySettings[3].maximumLODLevel = 0;
    settings->m_StrippedMaximumLODLevel = 2;
    settings->ApplySettings();
    EXPECT_EQ(gApplied.aniso, std::vector<int>{1});
    EXPECT_EQ(gApplied.textureLimit, std::vector<int>{0});
    EXPECT_EQ(gApplied.lodBias, std::vector<float>{1.0f});
    // The stripped level is a floor while the world plays.
    EXPECT_EQ(gApplied.maxLOD, std::vector<int>{2});
    // Outside play the stripped level is ignored, so the level's own 0 is sent.
    gWorldPlaying = false;
    settings->ApplySettings();
    EXPECT_EQ(gApplied.maxLOD, (std::vector<int>{2, 0}));
    // With 5 in the level and 2 stripped, the larger value wins, so the stripped level never
    // lowers a higher setting.
    settings->m_QualitySettings[3].maximumLODLevel = 5;
    gWorldPlaying = true;
    settings->ApplySettings();
    EXPECT_EQ(gApplied.maxLOD.back(), 5);

    // Without a level-of-detail manager only the texture services hear of it.
    gApplied = {};
    gHasLODManager = false;
    settings->m_CurrentQuality = 0;
    settings->ApplySettings();
    EXPECT_EQ(gApplied.aniso, std::vector<int>{0});
    EXPECT_EQ(gApplied.textureLimit, std::vector<int>{1});
    EXPECT_TRUE(gApplied.lodBias.empty());
    EXPECT_TRUE(gApplied.maxLOD.empty());

    // No module installed at all: nothing to call, nothing fails.
    GetSettingsServices() = SettingsServices();
    settings->ApplySettings();
}

TEST_F(QualitySettingsTest, ReadingALongerListStartsNewRecordsFromNewValues)
{
    QualitySetting partial; // a new record
    Bytes bytes = QualitySettingsBytes(0, {partial, partial}, 0);
    QualitySettings* settings = NewManager<QualitySettings>();
    settings->m_QualitySettings.resize(1);
    // The 999 marks the record that was there before. Had the second record been copied from it
    // and not read, its budget would be 999 instead of 4.
    settings->m_QualitySettings[0].particleRaycastBudget = 999;
    EXPECT_FALSE(ReadObject(*settings, bytes).outOfBounds);
    ASSERT_EQ(settings->m_QualitySettings.size(), 2u);
    EXPECT_EQ(settings->m_QualitySettings[1].name, "Fastest");
    EXPECT_EQ(settings->m_QualitySettings[1].shadowProjection, 1);
    EXPECT_EQ(settings->m_QualitySettings[1].particleRaycastBudget, 4);
}

TEST_F(QualitySettingsTest, TypeTree)
{
    QualitySettings* settings = NewManager<QualitySettings>();
    // The visitor hands a field's meta flags down to the nodes below it.
    const char* expected = R"(QualitySettings Base -1 meta 0x8000 v 5
  int m_CurrentQuality 4 meta 0x800
  vector m_QualitySettings -1 meta 0x8800
    Array Array -1 meta 0x8800
      int size 4 meta 0x800
      QualitySetting data -1 meta 0x8800 v 2
        string name -1 meta 0x8800
          Array Array -1 meta 0x4801
            int size 4 meta 0x801
            char data 1 meta 0x801
        int pixelLightCount 4 meta 0x800
        int shadows 4 meta 0x800
        int shadowResolution 4 meta 0x800
        int shadowProjection 4 meta 0x800
        int shadowCascades 4 meta 0x800
        float shadowDistance 4 meta 0x800
        int blendWeights 4 meta 0x800
        int textureQuality 4 meta 0x800
        int anisotropicTextures 4 meta 0x800
        int antiAliasing 4 meta 0x800
        bool softParticles 1 meta 0x800
        bool softVegetation 1 meta 0x4801
        int vSyncCount 4 meta 0x800
        float lodBias 4 meta 0x800
        int maximumLODLevel 4 meta 0x800
        int particleRaycastBudget 4 meta 0x4800
  int m_StrippedMaximumLODLevel 4
)";
    EXPECT_EQ(ObjectTypeTree(*settings), expected);
}

TEST_F(QualitySettingsTest, TruncatedOrGarbageDataFailsTheRead)
{
    LogCapture log;
    const Bytes complete = QualitySettingsBytes(1, QualitySettings::MakeDefaultLevels(), 0);
    // Tries each proper prefix, from no bytes to one byte short. The full length is left out
    // because that read succeeds.
    for (std::size_t length = 0; length < complete.size(); ++length)
    {
        QualitySettings* settings = NewManager<QualitySettings>();
        EXPECT_TRUE(ReadObject(*settings, Bytes(complete.begin(), complete.begin() + length)).outOfBounds) << length;
        // A failed read may leave the object half filled, yet waking it must still give at least
        // one level and a valid index.
        settings->AwakeFromLoad(kDidLoadFromDisk);
        ASSERT_FALSE(settings->m_QualitySettings.empty());
        // The cast turns a negative index into a huge number, so this one comparison checks both
        // ends of the range.
        EXPECT_LT(std::size_t(settings->m_CurrentQuality), settings->m_QualitySettings.size());
    }
    Bytes garbage;
    Le32(garbage, 0);
    Le32(garbage, 0x40000000); // a level count no file of this size can hold
    QualitySettings* settings = NewManager<QualitySettings>();
    EXPECT_TRUE(ReadObject(*settings, garbage).outOfBounds);
    // The count must not be trusted for sizing the list. Only eight bytes exist, so at most the
    // record being read when the data ran out may remain.
    EXPECT_LE(settings->m_QualitySettings.size(), 1u);
}
