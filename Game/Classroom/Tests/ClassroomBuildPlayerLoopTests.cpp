// Building the classroom as a player meets it: the player's own loop on a
// small bundle whose level data is written by the test. At the first frame
// the classroom (controller, scene builder, hero, progress-bar frame) goes
// into the scene; the builder's Awake reads the level data and seats the
// class from the game's own table and classmate prefabs. Later frames stand
// in for touch input and read what the scene holds.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/PlayerRun.h"
#include "Game/Classroom/Testing/ClassroomPlayerLoopTest.h"
#include "Game/Classroom/Testing/ClassroomRoomContent.h"
#include "Game/Kit/Testing/CapturedPlayerRun.h"
#include "Game/Classroom/GameController.h"
#include "Game/Classroom/Mate.h"
#include "Game/Classroom/MateChunksManager.h"
#include "Game/Classroom/Player.h"
#include "Game/Classroom/PowerUpManagementSc.h"
#include "Game/Classroom/PowerUpSc.h"
#include "Game/Classroom/ProgressBarFront.h"
#include "Game/Classroom/SceneBuilderSc.h"
#include "Game/Classroom/ScoreSc.h"
#include "Game/Classroom/Table.h"
#include "Game/Classroom/Teacher.h"
#include "Game/Classroom/Testing/ClassroomSeatsContent.h"
#include "Game/Classroom/TooltipManager.h"
#include "Game/Kit/KitText.h"
#include "Game/Kit/Testing/KitBundles.h"
#include "Game/Kit/ZQUPlayerPrefsWrapperSc.h"
#include "Game/Services/Testing/ServicesPlayerTest.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/Application/PlayerPrefs.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "Sdk/Scripts/Testing/SdkPlayerTest.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"
#include "ScriptAPI/Core/EngineImage.h"

namespace
{
using BuildStrings = std::vector<std::string>;
using DivivUvozev::GameObject;
using DivivUvozev::Vector3;

// The room: what a classroom scene holds before its builder wakes. The hero
// carries a trigger box on a body without gravity, moved by its velocity.
const std::string kBuildClassroomPrefab = ClassroomRoomPrefab({
    .camera = false,
    .afterController = kClassroomHero,
    .afterScore = R"({"class": "GameObject", "name": "BarOne", "tag": "ProgBarFront", "components": [
      {"class": "Transform"}, {"class": "MonoBehaviour", "script": "ProgressBarFront", "fields": {"id": 1}}]},
    {"class": "GameObject", "name": "BarTwo", "tag": "ProgBarFront", "components": [
      {"class": "Transform"}, {"class": "MonoBehaviour", "script": "ProgressBarFront", "fields": {"id": 2}}]},
    {"class": "GameObject", "name": "ProgBarFrame", "tag": "ProgBarFrame", "components": [
      {"class": "Transform"}, {"class": "MonoBehaviour", "script": "ProgressBarFrameSc"}]})",
    .tableMarks = false});

const char* kSleeperPrefab = R"({"objects": [
  {"class": "GameObject", "name": "SleepyMatePrefab", "tag": "Mate", "components": [
    {"class": "Transform"}, {"class": "BoxCollider2D", "fields": {"m_Size": {"x": 90, "y": 130}}},
    {"class": "MonoBehaviour", "script": "Mate"}]}
]})";

// The levels: the tables of the seating example with a classmate before a
// blinking section and two after it; a class without the hero's table; and
// entries that are bad in every way the seating meets, in that order.
const char* kBuildLevelData = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>levelNames</key><array><string>level1</string><string>level2</string><string>level3</string>
  <string>level4</string></array>
<key>level1</key><dict>
  <key>levelClassType</key><string>Kit</string>
  <key>Score</key><dict><key>answerScore</key><real>77</real></dict>
  <key>Tutorial</key><dict/>
  <key>GameMode</key><dict><key>mode</key><string>anger</string></dict>
  <key>Player</key><dict><key>xPosDelta</key><real>5</real></dict>
  <key>ProgressBar</key><dict>
    <key>2</key><dict><key>fullCheatProg</key><integer>12</integer></dict>
  </dict>
  <key>Teacher</key><dict><key>teacherName</key><string>Reader</string></dict>
  <key>Mates</key><dict><key>geek</key><dict><key>copyDuration</key><real>2</real>
    <key>nextMateBlinkingRange</key><dict><key>min</key><integer>10</integer></dict></dict></dict>
  <key>Tables</key><dict>
    <key>1</key><dict><key>mateType</key><string>nurd</string></dict>
    <key>2</key><dict><key>mateType</key><string>player</string><key>progressBarColor</key><integer>4</integer></dict>
    <key>Blinking</key><dict><key>mateBlinks</key><integer>7</integer><key>chunks</key><integer>5</integer></dict>
    <key>5</key><dict><key>mateType</key><string>geek</string><key>chunks</key><integer>6</integer>
      <key>progressBarColor</key><integer>3</integer><key>xPosDelta</key><real>12</real></dict>
    <key>8</key><dict/>
    <key>4</key><dict><key>mateType</key><string>dude</string></dict>
    <key>7</key><dict><key>mateType</key><string>Blocked</string></dict>
  </dict></dict>
<key>level2</key><dict>
  <key>levelClassType</key><string>Kit</string>
  <key>Tables</key><dict>
    <key>3</key><dict><key>mateType</key><string>geek</string></dict>
    <key>9</key><dict/>
  </dict></dict>
<key>level3</key><dict>
  <key>levelClassType</key><string>Kit</string>
  <key>Mates</key><dict><key>ghost</key><dict/></dict>
  <key>Tables</key><dict>
    <key>6</key><string>text</string>
    <key>3</key><dict><key>mateType</key><string>robot</string></dict>
    <key>1</key><dict><key>mateType</key><string>ghost</string></dict>
    <key>2</key><dict><key>mateType</key><string>geek</string></dict>
    <key>12</key><dict><key>mateType</key><string>geek</string></dict>
    <key>9</key><dict><key>mateType</key><string>geek</string></dict>
  </dict></dict>
<key>level4</key><dict>
  <key>levelClassType</key><string>Kit</string>
  <key>Tables</key><dict>
    <key>2</key><dict><key>mateType</key><string>geek</string></dict>
    <key>x1</key><dict><key>mateType</key><string>geek</string></dict>
    <key>5</key><dict><key>mateType</key><string>geek</string></dict>
  </dict></dict>
<key>Defaults</key><dict>
  <key>Global</key><dict>
    <key>GameMode</key><dict><key>mode</key><string>First</string></dict>
    <key>Teacher</key><dict><key>teacherName</key><string>Reader</string></dict>
    <key>Mates</key><dict>
      <key>geek</key><dict><key>chunks</key><integer>3</integer><key>greenChunks</key><integer>1</integer>
        <key>copyDuration</key><real>1.5</real><key>mateBlinkingTime</key><real>0.7</real></dict>
      <key>nurd</key><dict><key>startMateBlinkingRange</key><integer>7</integer></dict>
      <key>dude</key><dict/>
    </dict></dict>
  <key>Kit</key><dict>
    <key>Teacher</key><dict/>
    <key>Mates</key><dict><key>geek</key><dict><key>copyDuration</key><real>1.75</real>
      <key>mateBlinks</key><integer>2</integer></dict></dict>
  </dict></dict>
</dict></plist>
)";

// Per fixed step, what the classmate under the hero showed when the probe ran.
struct CopyStep
{
    int step = 0;
    bool stayed = false;  // a stay with the classmate arrived in this step's physics
    bool exitDone = true;
    bool inSession = false;
    int copySteps = 0;
};
std::vector<CopyStep> gCopySteps;
Ref<GameObject> gWatchedMate;
int gBuildFrame = 0;
std::map<int, std::function<void()>> gBuildActions;
std::function<void()> gBuildEachFrame;
int gBuildLevel = 0;

// The classmate a test watches is the run's: its stop lets go of it.
void DropWatchedMate() { gWatchedMate = nullptr; }

// On the hero: records the watched classmate once per fixed step, and the
// steps in which the hero's trigger stayed on it.
class CopyStepProbe : public DivivUvozev::MonoBehaviour
{
public:
    void FixedUpdate()
    {
        if (gWatchedMate == nullptr)
            return;
        Ref<Mate> mate = gWatchedMate->GetComponent<Mate>();
        CopyStep seen;
        seen.step = gCopySteps.empty() ? 0 : gCopySteps.back().step + 1;
        seen.exitDone = mate->_onTriggerExitDone;
        seen.inSession = mate->IsInCopySession();
        seen.copySteps = mate->GetChunkManager() == nullptr ? 0 : mate->GetChunkManager()->_copySteps;
        gCopySteps.push_back(seen);
    }
    void OnTriggerStay2D(Ref<DivivUvozev::Collider2D> other)
    {
        if (!gCopySteps.empty() && gWatchedMate != nullptr && other->gameObject().Get() == gWatchedMate.Get())
            gCopySteps.back().stayed = true;
    }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<CopyStepProbe>& b)
    {
        b.Name("ClassroomBuildTests", "CopyStepProbe")
            .Base<DivivUvozev::MonoBehaviour>()
            .Method<&CopyStepProbe::FixedUpdate>("FixedUpdate")
            .Method<&CopyStepProbe::OnTriggerStay2D>("OnTriggerStay2D");
    }
};

// Hears a classmate's destruction event; the second subscriber also tries
// to subscribe while the event runs, which the classmate ignores.
std::vector<std::string> gDestroyHeard;
class DestroyEventProbe : public System::Object
{
public:
    Ref<Mate> mate;
    void First() { gDestroyHeard.push_back("first"); }
    void Second()
    {
        gDestroyHeard.push_back("second");
        mate->RegisterOnDestroyDelegate(DivivUvozev::Events::RuvovAction::New<&DestroyEventProbe::Late>(Ref(this)));
    }
    void Late() { gDestroyHeard.push_back("late"); }
    void Removed() { gDestroyHeard.push_back("removed"); }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<DestroyEventProbe>& b)
    {
        b.Name("ClassroomBuildTests", "DestroyEventProbe")
            .Method<&DestroyEventProbe::First>("First")
            .Method<&DestroyEventProbe::Second>("Second")
            .Method<&DestroyEventProbe::Late>("Late")
            .Method<&DestroyEventProbe::Removed>("Removed");
    }
};

// Run with each engine start, beside the engine's image: a player run's
// runtime is made anew, and the classes must be in it.
void RegisterBuildProbeClasses(ScriptRuntime::Image&)
{
    ScriptRuntime::Image& image = ScriptRuntime::CreateImage("ClassroomBuildTests.dll");
    ScriptRuntime::RegisterClass<CopyStepProbe>(image);
    ScriptRuntime::RegisterClass<DestroyEventProbe>(image);
}

void WatchBuild(int shownFrames)
{
    gBuildFrame = shownFrames;
    if (shownFrames == 0)
    {
        ZQUPlayerPrefsWrapperSc::SetValue(System::String::New("currentLevel"), gBuildLevel);
        DivivUvozev::Object::Instantiate(DivivUvozev::Resources::Load(System::String::New("Classroom")));
        Brenvik::Player::GetInstance()->gameObject()->AddComponent<CopyStepProbe>();
    }
    if (auto it = gBuildActions.find(shownFrames); it != gBuildActions.end())
        it->second();
    if (gBuildEachFrame)
        gBuildEachFrame();
}

Ref<SceneBuilderSc> Builder() { return SceneBuilderSc::GetInstance(); }

std::string NameOf(const Ref<GameObject>& object) { return object == nullptr ? "none" : KitText::Of(object->name()); }
std::string TagOf(const Ref<GameObject>& object) { return object == nullptr ? "none" : KitText::Of(object->tag()); }

bool SameSpot(const Vector3& a, const Vector3& b)
{
    return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f && std::abs(a.z - b.z) < 1e-3f;
}

std::string SpotText(const Vector3& v)
{
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

class ClassroomBuildPlayerLoop : public ClassroomPlayerLoopTest
{
protected:
    void SetUp() override
    {
        DivivUvozev::AddEngineImageRegistration(&RegisterBuildProbeClasses);
        DivivUvozev::AddEngineImageReset(&DropWatchedMate);
        ClassroomPlayerLoopTest::SetUp();
        gCopySteps.clear();
        gBuildActions.clear();
        gBuildEachFrame = nullptr;
        gBuildLevel = 0;
        WriteLevels(kBuildLevelData, false);
    }
    // The bundle again with this level data; a controller in debug mode when
    // asked, and more objects in the room when given.
    // Two more scenes stand for the loading scene and another classroom.
    void WriteLevels(const std::string& levelData, bool debug, const std::string& moreRoomObjects = {})
    {
        std::string classroom = kBuildClassroomPrefab;
        if (debug)
        {
            const std::string script = R"("script": "GameController"})";
            classroom.replace(classroom.find(script), script.size(), R"("script": "GameController", "fields": {"debug": true}})");
        }
        if (!moreRoomObjects.empty())
        {
            const std::string frame = R"({"class": "GameObject", "name": "ProgBarFrame")";
            classroom.insert(classroom.find(frame), moreRoomObjects + ",\n    ");
        }
        WriteClassroom({.image = "ClassroomBuildTests.dll", .room = classroom, .levelData = levelData});
        WriteContentFile(m_Content.Path(), "Resources/Prefabs/Mates/sleepy/SleepyMatePrefab.json", kSleeperPrefab);
        BuildBundle();
    }
    void TearDown() override
    {
        ClassroomPlayerLoopTest::TearDown();
        gBuildActions.clear();
        gBuildEachFrame = nullptr;
    }

    void Run(int frames) { PlayFrames(frames, {}, &WatchBuild); }
};

// What the seating made, read at the second frame (after every Start).
struct SeatedTable
{
    int number;
    std::string prefab;  // the instantiated table look
    int tableType;
    std::string tag;
    std::string chairTag;
    std::string mate;  // the seated classmate's name, or "none"
    Vector3 spot;
};

struct SeatingSeen
{
    std::vector<SeatedTable> tables;
    int heroTable = -1;
    std::map<int, std::pair<std::string, Vector3>> mates;  // by table: name and position
    std::map<int, int> progressBarColor;
    std::map<int, bool> blocked;
    std::string teacher;
    Vector3 teacherAt{};
    std::map<std::string, std::map<std::string, float>> keys;  // classmate name -> field -> value
    float answerScore = 0;
    bool tutorialMade = false;
    GameController::GameModes mode = GameController::GameModes::Normal;
    float heroXDelta = 0;
    std::map<std::string, bool> barData;  // bar object -> it got its level data
};
SeatingSeen gSeating;

void ReadSeating()
{
    gSeating = {};
    Ref<SceneBuilderSc> builder = Builder();
    for (int number = 0; number < SceneBuilderSc::kTableSlots; ++number)
    {
        Ref<GameObject> table = builder->GetTableGameObject(number);
        if (table == nullptr)
            continue;
        Ref<Table> tableSc = table->GetComponent<Table>();
        SeatedTable seen{number,
                         NameOf(table),
                         tableSc->tableType,
                         TagOf(table),
                         TagOf(table->transform()->GetChild(0)->gameObject()),
                         NameOf(tableSc->GetMate()),
                         table->transform()->position()};
        gSeating.tables.push_back(seen);
        gSeating.progressBarColor[number] = tableSc->progressBarColor;
        gSeating.blocked[number] = tableSc->blocked;
    }
    for (int number = 0; number < SceneBuilderSc::kTableSlots; ++number)
        if (Ref<GameObject> mate = builder->_mates[static_cast<size_t>(number)]; mate != nullptr)
        {
            gSeating.mates[number] = {NameOf(mate), mate->transform()->position()};
            Ref<Mate> mateSc = mate->GetComponent<Mate>();
            gSeating.keys[NameOf(mate)] = {{"chunks", float(mateSc->chunks)},
                                           {"greenChunks", float(mateSc->greenChunks)},
                                           {"copyDuration", mateSc->copyDuration},
                                           {"mateBlinks", float(mateSc->mateBlinks)},
                                           {"mateBlinkingTime", mateSc->mateBlinkingTime},
                                           {"table", float(mateSc->GetMyTableLocation())},
                                           {"startMin", float(mateSc->startMateBlinkingRange[0])},
                                           {"startMax", float(mateSc->startMateBlinkingRange[1])},
                                           {"nextMin", float(mateSc->nextMateBlinkingRange[0])},
                                           {"nextMax", float(mateSc->nextMateBlinkingRange[1])}};
        }
    gSeating.heroTable = Brenvik::Player::_myTableLocation;
    gSeating.answerScore = GameObject::FindWithTag(System::String::New("Score"))->GetComponent<ScoreSc>()->answerScore;
    gSeating.tutorialMade = GameObject::Find(System::String::New("Tutorial")) != nullptr;
    gSeating.mode = GameController::GetInstance()->currentGameMode;
    gSeating.heroXDelta = Brenvik::Player::GetInstance()->xPosDelta;
    for (const Ref<GameObject>& bar : GameObject::FindGameObjectsWithTag(System::String::New("ProgBarFront")))
        gSeating.barData[NameOf(bar)] = bar->GetComponent<ProgressBarFront>()->fullCheatProg == 12;
    if (Ref<Teacher> teacher = Teacher::GetInstance(); teacher != nullptr)
    {
        gSeating.teacher = NameOf(teacher->gameObject());
        gSeating.teacherAt = teacher->transform()->position();
    }
}

TEST_F(ClassroomBuildPlayerLoop, TheBuilderSeatsTheClassFromTheLayersOfTheLevelData)
{
    gBuildActions = {{2, &ReadSeating}};
    Run(4);
    ASSERT_EQ(m_Status, 0) << m_Out;
    // Table looks follow the entries' order (1, 2, 3, 4, then 1 again); the
    // blinking section is no table entry and counts for none.
    const std::map<int, std::tuple<std::string, int, std::string, std::string, std::string, Vector3>> expected = {
        {1, {"MateTable1(Clone)", 1, "Table", "Chair", "nurd", {248, 1081, 150}}},
        {2, {"MateTable2(Clone)", 2, "PlayerTable", "PlayerChair", "none", {768, 1081, 150}}},
        {5, {"MateTable3(Clone)", 3, "Table", "Chair", "geek", {768, 651, 52}}},
        {8, {"MateTable4(Clone)", 4, "Table", "Chair", "none", {768, 231, 10}}},
        {4, {"MateTable1(Clone)", 0, "Table", "Chair", "dude", {248, 651, 52}}},
        {7, {"MateTable1(Clone)", 1, "Table", "Chair", "none", {248, 231, 10}}},
    };
    ASSERT_EQ(gSeating.tables.size(), expected.size()) << m_Out;
    for (const SeatedTable& seen : gSeating.tables)
    {
        SCOPED_TRACE("table " + std::to_string(seen.number));
        ASSERT_TRUE(expected.count(seen.number));
        const auto& [prefab, type, tag, chairTag, mate, spot] = expected.at(seen.number);
        EXPECT_EQ(seen.prefab, prefab);
        EXPECT_EQ(seen.tableType, type);
        EXPECT_EQ(seen.tag, tag);
        EXPECT_EQ(seen.chairTag, chairTag);
        EXPECT_EQ(seen.mate, mate);
        EXPECT_TRUE(SameSpot(seen.spot, spot)) << SpotText(seen.spot);
    }
    EXPECT_EQ(gSeating.heroTable, 2);
    EXPECT_EQ(gSeating.progressBarColor[2], 4) << "the hero's table reads its colour";
    EXPECT_EQ(gSeating.progressBarColor[5], 3);
    EXPECT_EQ(gSeating.progressBarColor[8], 1) << "the table's own default";
    EXPECT_TRUE(gSeating.blocked[7]);
    EXPECT_FALSE(gSeating.blocked[8]);
    EXPECT_EQ(Count("_____Instantiate table"), 6u);
    EXPECT_EQ(Count(" Mate blinking probability 0"), 3u);

    // Seated 20 above the spot and 1 nearer; the geek then moves by its
    // table entry's x delta at Start, the dude 15 right of its spot.
    ASSERT_EQ(gSeating.mates.size(), 3u);
    EXPECT_TRUE(SameSpot(gSeating.mates[5].second, {780, 671, 51})) << SpotText(gSeating.mates[5].second);
    EXPECT_TRUE(SameSpot(gSeating.mates[1].second, {248, 1101, 149})) << SpotText(gSeating.mates[1].second);
    EXPECT_EQ(gSeating.mates[4].first, "dude");
    EXPECT_TRUE(SameSpot(gSeating.mates[4].second, {263, 671, 51})) << SpotText(gSeating.mates[4].second);

    // Keys layer: the definitions in slot order (global, class type, level),
    // then the blinking section seen before the entry, then the entry.
    struct KeyCase
    {
        const char* mate;
        const char* key;
        float value;
    };
    const KeyCase keys[] = {
        {"geek", "chunks", 6},         // the entry over blinking's 5 over global's 3
        {"geek", "mateBlinks", 7},     // blinking over the class type's 2
        {"geek", "copyDuration", 2},   // the level's over the class type's 1.75 over global's 1.5
        {"geek", "greenChunks", 1},    // global only
        {"geek", "mateBlinkingTime", 0.7f},
        {"geek", "table", 5},
        {"nurd", "chunks", 4},         // before the blinking section: the classmate's own default
        {"nurd", "mateBlinks", 0},
        {"dude", "chunks", 5},         // after it
        {"dude", "mateBlinks", 7},
        {"dude", "table", 4},
        {"nurd", "startMin", 90},      // a plain number is no range: kept
        {"nurd", "startMax", 95},
        {"geek", "nextMin", 10},       // a range's missing bound keeps its value
        {"geek", "nextMax", 100},
    };
    for (const KeyCase& c : keys)
        EXPECT_FLOAT_EQ(gSeating.keys[c.mate][c.key], c.value) << c.mate << " " << c.key;

    // The teacher from the last slot naming one, tuned by both sections.
    EXPECT_EQ(gSeating.teacher, "Reader");
    EXPECT_TRUE(SameSpot(gSeating.teacherAt, {700, 1500, 160})) << SpotText(gSeating.teacherAt);
    EXPECT_EQ(Count("Reader selected teacher view "), 3u) << "global, class type and level sections";
    EXPECT_EQ(Count("SceneBuilder Loading file gld !!"), 1u) << m_Out;

    // Delegated sections: by tag, the tagged object's own script; a key that
    // is no tag is logged and made an object of that name, without a script.
    EXPECT_FLOAT_EQ(gSeating.answerScore, 77);
    EXPECT_TRUE(gSeating.tutorialMade);
    EXPECT_EQ(Count("No script with name TutorialSc"), 1u) << m_Out;
    // "anger" names no mode (letter case counts): the global "First" stays.
    EXPECT_EQ(gSeating.mode, GameController::GameModes::First);
    EXPECT_FLOAT_EQ(gSeating.heroXDelta, 5);
    EXPECT_FALSE(gSeating.barData["BarOne"]);
    EXPECT_TRUE(gSeating.barData["BarTwo"]) << "the bar of id 2";
    EXPECT_EQ(Count(" levelNames null !!"), 0u);
}

TEST_F(ClassroomBuildPlayerLoop, AClassWithoutTheHerosEntryGivesHimTableEight)
{
    gBuildLevel = 1;
    gBuildActions = {{2, &ReadSeating}};
    Run(4);
    ASSERT_EQ(m_Status, 0) << m_Out;
    EXPECT_EQ(gSeating.heroTable, 8);
    ASSERT_EQ(gSeating.tables.size(), 2u) << m_Out;
    for (const SeatedTable& seen : gSeating.tables)
    {
        EXPECT_EQ(seen.tag, "Table") << seen.number;
        EXPECT_EQ(seen.chairTag, "Chair") << seen.number;
    }
    EXPECT_EQ(gSeating.mates.size(), 1u);
    EXPECT_EQ(gSeating.mates[3].first, "geek");
}

TEST_F(ClassroomBuildPlayerLoop, BadEntriesEndOnlyTheirOwnStepAndTheSceneRunsOn)
{
    struct BadCase
    {
        int level;
        BuildStrings logged;          // each appears once
        std::vector<int> tables;      // the tables that stand
        std::vector<int> mates;       // the tables with a classmate
        int heroTable;                // the seating's last step ran (8) or not (0, never told)
    };
    const BadCase cases[] = {
        {2,
         {"SceneBuilder didn't find tablesParams of table 6", "SceneBuilder no mateType with name robot in plist file !",
          "MateType: ghost, ", "Table number 12 is outside the class's 10 slots."},
         {1, 2, 3},
         {2},
         0},
        {3, {"FormatException"}, {2}, {2}, 0},
    };
    for (const BadCase& c : cases)
    {
        SCOPED_TRACE("level index " + std::to_string(c.level));
        Brenvik::Player::_myTableLocation = 0;
        gBuildLevel = c.level;
        gBuildActions = {{2, &ReadSeating}};
        Run(60);
        ASSERT_EQ(m_Status, 0) << m_Out;
        for (const std::string& line : c.logged)
            EXPECT_EQ(Count(line), 1u) << line << "\n" << m_Out;
        std::vector<int> tables;
        for (const SeatedTable& seen : gSeating.tables)
            tables.push_back(seen.number);
        std::sort(tables.begin(), tables.end());
        EXPECT_EQ(tables, c.tables);
        std::vector<int> mates;
        for (const auto& [number, mate] : gSeating.mates)
            mates.push_back(number);
        EXPECT_EQ(mates, c.mates);
        EXPECT_EQ(gSeating.heroTable, c.heroTable) << "the failed step ends the build";
        // The scene runs on: the controller has started its level.
        EXPECT_GE(Count("current Popup Created: "), 1u) << m_Out;
    }
}

// Touch rules, driven the way touch input calls them: each case starts from
// nothing touched and the hero at his chair.
struct TouchCase
{
    const char* name;
    bool nonSticky;
    TooltipManager::TooltipType frozenBy;  // None: the game runs; otherwise frozen under that tooltip
    bool blinking;                         // the geek is leaving
    std::vector<std::string> touches;  // "down:N" / "up:N" on table N (a classmate's table forwards to it)
    bool sentThere;                    // the last touch sent the hero to a table or classmate
    bool returned;                     // the last touch sent him back to his chair
    const char* lastTable;             // Table::_lastTableClicked at the end: table number, or "none"
    const char* lastMate;              // Mate::_lastMateClicked: the classmate's name, or "none"
};

constexpr TooltipManager::TooltipType kRuns = TooltipManager::TooltipType::None;
constexpr TooltipManager::TooltipType kFrozenLeaving = TooltipManager::TooltipType::TapBeforeHeLeaves;
constexpr TooltipManager::TooltipType kFrozenPowerUp = TooltipManager::TooltipType::PowerUp;

const TouchCase kTouchCases[] = {
    {"sticky: an empty table sends the hero", false, kRuns, false, {"down:8"}, true, false, "8", "none"},
    {"sticky: the same empty table twice brings him back", false, kRuns, false, {"down:8", "down:8"}, false, true, "none", "none"},
    {"sticky: his own table brings him back", false, kRuns, false, {"down:8", "down:2"}, false, true, "none", "none"},
    {"sticky: a release on an empty table changes nothing", false, kRuns, false, {"down:8", "up:8"}, false, false, "8", "none"},
    {"sticky: a classmate sends the hero", false, kRuns, false, {"down:5"}, true, false, "none", "geek"},
    {"sticky: the same classmate twice brings him back", false, kRuns, false, {"down:5", "down:5"}, false, true, "none", "none"},
    {"sticky: a release on a classmate changes nothing", false, kRuns, false, {"down:5", "up:5"}, false, false, "none", "geek"},
    {"non-sticky: hold on an empty table sends him", true, kRuns, false, {"down:8"}, true, false, "8", "none"},
    {"non-sticky: a second touch during the hold does nothing", true, kRuns, false, {"down:8", "down:8"}, false, false, "8", "none"},
    {"non-sticky: the release brings him back", true, kRuns, false, {"down:8", "up:8"}, false, true, "none", "none"},
    {"non-sticky: a second touch on a held classmate does nothing", true, kRuns, false, {"down:5", "down:5"}, false, false, "none", "geek"},
    {"non-sticky: releasing a classmate brings him back", true, kRuns, false, {"down:5", "up:5"}, false, true, "none", "none"},
    {"non-sticky: his own table brings him back", true, kRuns, false, {"down:8", "down:2"}, false, true, "none", "none"},
    {"frozen: a touch on a classmate that is not leaving is ignored", false, kFrozenLeaving, false, {"down:5"}, false,
     false, "none", "none"},
    {"frozen: the leaving classmate under its tooltip takes the touch", false, kFrozenLeaving, true, {"down:5"}, true,
     false, "none", "geek"},
    {"frozen: the power-up tooltip needs a power-up on the classmate", false, kFrozenPowerUp, true, {"down:5"}, false,
     false, "none", "none"},
};

struct TouchSeen
{
    bool sentThere = false;
    bool returned = false;
    std::string lastTable;
    std::string lastMate;
    Vector3 sentTo{};
};
std::vector<TouchSeen> gTouchSeen;

void PlayTouchCases()
{
    gTouchSeen.clear();
    Ref<GameController> controller = GameController::GetInstance();
    Ref<Brenvik::Player> hero = Brenvik::Player::GetInstance();
    // The hero walks only in play, and goes home only from off his seat.
    const GameController::GameStateEnum state = controller->_gameState;
    controller->_gameState = GameController::GameStateEnum::playing;
    for (const TouchCase& c : kTouchCases)
    {
        hero->transform()->set_position(hero->initialPos + Vector3{0, -100, 0});
        controller->nonStickyCheating = c.nonSticky;
        Table::_lastTableClicked = nullptr;
        Mate::UnregisterLastMate();
        TooltipManager::Instance()->CurrentTooltip = c.frozenBy;
        DivivUvozev::Time::set_timeScale(c.frozenBy == kRuns ? 1.0f : 0.0f);
        Builder()->_mates[5]->GetComponent<Mate>()->_isBlinking = c.blinking;
        for (const std::string& touch : c.touches)
        {
            hero->_returning = false;
            hero->newPos = {};
            const bool down = touch.rfind("down:", 0) == 0;
            const int number = std::stoi(touch.substr(touch.find(':') + 1));
            Ref<Table> table = Table::GetByIdInClass(number);
            down ? table->TouchedDown() : table->TouchedUp();
        }
        TouchSeen seen;
        seen.sentThere = hero->newPos.y != 0 && !hero->_returning;
        seen.sentTo = hero->newPos;
        seen.returned = hero->_returning;
        seen.lastTable = Table::_lastTableClicked == nullptr
                             ? "none"
                             : std::to_string(Table::_lastTableClicked->GetComponent<Table>()->GetTableInstance());
        seen.lastMate = NameOf(Mate::_lastMateClicked);
        gTouchSeen.push_back(seen);
    }
    controller->_gameState = state;
    hero->transform()->set_position(hero->initialPos);
    Table::_lastTableClicked = nullptr;
    Mate::UnregisterLastMate();
    TooltipManager::Instance()->CurrentTooltip = kRuns;
    DivivUvozev::Time::set_timeScale(1.0f);
    Builder()->_mates[5]->GetComponent<Mate>()->_isBlinking = false;
}

TEST_F(ClassroomBuildPlayerLoop, TouchRulesForStickyAndNonStickyPlay)
{
    // After the cases table 8 goes, its number then naming no table, and the nurd leaves.
    static bool eightBefore;
    static bool eightAfter;
    eightBefore = eightAfter = false;
    gBuildActions = {{2,
                      [] {
                          PlayTouchCases();
                          eightBefore = Table::GetByIdInClass(8) != nullptr;
                          DivivUvozev::Object::Destroy(Table::GetByIdInClass(8)->gameObject());
                          // The nurd leaves: its subscribers hear it in their order, the removed one not.
                          gDestroyHeard.clear();
                          Ref<Mate> nurd = Builder()->_mates[1]->GetComponent<Mate>();
                          Ref<DestroyEventProbe> probe = MakeRef<DestroyEventProbe>();
                          probe->mate = nurd;
                          using Action = DivivUvozev::Events::RuvovAction;
                          const Ref<Action> removed = Action::New<&DestroyEventProbe::Removed>(probe);
                          nurd->RegisterOnDestroyDelegate(Action::New<&DestroyEventProbe::First>(probe));
                          nurd->RegisterOnDestroyDelegate(removed);
                          nurd->RegisterOnDestroyDelegate(Action::New<&DestroyEventProbe::Second>(probe));
                          nurd->UnregisterOnDestroyDelegate(removed);
                          DivivUvozev::Object::Destroy(nurd->gameObject());
                      }},
                     {3, [] { eightAfter = Table::GetByIdInClass(8) != nullptr; }}};
    Run(4);
    ASSERT_EQ(m_Status, 0) << m_Out;
    EXPECT_TRUE(eightBefore);
    EXPECT_FALSE(eightAfter);
    EXPECT_EQ(gDestroyHeard, BuildStrings({"first", "second"}));
    ASSERT_EQ(gTouchSeen.size(), std::size(kTouchCases)) << m_Out;
    for (size_t i = 0; i < gTouchSeen.size(); ++i)
    {
        const TouchCase& c = kTouchCases[i];
        const TouchSeen& seen = gTouchSeen[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(seen.sentThere, c.sentThere);
        EXPECT_EQ(seen.returned, c.returned);
        EXPECT_EQ(seen.lastTable, c.lastTable);
        EXPECT_EQ(seen.lastMate, c.lastMate);
    }
    // An empty table sends the hero 120 above it, 5 nearer; a classmate 20 above it.
    EXPECT_TRUE(SameSpot(gTouchSeen[0].sentTo, {768, 351, 5})) << SpotText(gTouchSeen[0].sentTo);
    EXPECT_TRUE(SameSpot(gTouchSeen[4].sentTo, {780, 691, 46})) << SpotText(gTouchSeen[4].sentTo);
}

// The hero's seat at table 2 lies above the geek's table; these walks start
// below the geek and go up into it by the body's velocity.
void PutHeroBelowTheGeek(const Ref<GameObject>& hero) { hero->transform()->set_position({768, 540, 40}); }

TEST_F(ClassroomBuildPlayerLoop, TriggerStaysOfTheHeroRunACopySessionThatEndsTwoFixedStepsAfterTheyStop)
{
    // Once play runs: the player holds the geek (touch input's call), and the
    // hero walks up into it by his body's velocity, then stops there.
    struct Script
    {
        bool touched = false;
        bool arrived = false;
        bool collisionOff = false;
        // The power-up on the geek whose link was lost: what the session made of it.
        Ref<PowerUpSc> powerUp;
        bool activated = false;
        std::string relinkedType;
        bool relinkedToGeek = false;
    };
    static Script script;
    script = {};
    gBuildEachFrame = [] {
        Ref<GameController> controller = GameController::GetInstance();
        if (controller == nullptr || controller->GetGameState() != GameController::GameStateEnum::playing)
            return;
        Ref<GameObject> hero = Brenvik::Player::GetInstance()->gameObject();
        Ref<DivivUvozev::Rigidbody2D> body = hero->GetComponent<DivivUvozev::Rigidbody2D>();
        if (!script.touched)
        {
            gWatchedMate = Builder()->_mates[5];
            Ref<GameObject> powerUp = GameObject::New(System::String::New("Powerup-magnet"));
            powerUp->set_tag(System::String::New("PowerUp"));
            powerUp->AddComponent<DivivUvozev::SpriteRenderer>();
            script.powerUp = powerUp->AddComponent<PowerUpSc>();
            powerUp->transform()->set_parent(gWatchedMate->transform());
            Ref<GameObject> manager = GameObject::New(System::String::New("PowerUpManagement"));
            manager->set_tag(System::String::New("PowerUpManagement"));
            manager->AddComponent<PowerUpManagementSc>();
            gWatchedMate->GetComponent<Mate>()->TouchedDown();
            PutHeroBelowTheGeek(hero);
            body->set_velocity({0, 60});
            script.touched = true;
            return;
        }
        if (gCopySteps.empty())
            return;
        if (!script.arrived && gCopySteps.back().inSession)
        {
            body->set_velocity({0, 0});
            script.arrived = true;
        }
        // A second of copying, then the hero's trigger goes without an exit message.
        if (script.arrived && !script.collisionOff && gCopySteps.back().copySteps >= 50)
        {
            hero->GetComponent<DivivUvozev::Collider2D>()->set_enabled(false);
            script.collisionOff = true;
            script.activated = PowerUpSc::get_activatedPowerUp().Get() == script.powerUp.Get();
            script.relinkedType = KitText::Of(script.powerUp->_type);
            script.relinkedToGeek = gWatchedMate->GetComponent<Mate>()->IsPowerUpOnMe() &&
                                    script.powerUp->_mateSc.Get() == gWatchedMate->GetComponent<Mate>().Get();
            script.powerUp = nullptr;
        }
    };
    Run(420);
    ASSERT_EQ(m_Status, 0) << m_Out;
    ASSERT_TRUE(script.collisionOff) << m_Out;
    int firstStay = -1;
    int lastStay = -1;
    for (const CopyStep& step : gCopySteps)
        if (step.stayed)
        {
            firstStay = firstStay < 0 ? step.step : firstStay;
            lastStay = step.step;
        }
    ASSERT_GE(firstStay, 0) << "the hero's trigger stayed on the geek";
    ASSERT_GT(lastStay, firstStay);
    // Stays come every step of the overlap, and each one copies.
    for (int step = firstStay; step <= lastStay; ++step)
        EXPECT_TRUE(gCopySteps[static_cast<size_t>(step)].stayed) << step;
    // The probe was added after the classmate, so it runs after the
    // classmate's fixed step; a step's stays come after both.
    const auto seen = [](int step) { return gCopySteps[static_cast<size_t>(step)]; };
    EXPECT_TRUE(seen(lastStay).inSession);
    EXPECT_FALSE(seen(lastStay).exitDone);
    EXPECT_FALSE(seen(lastStay + 1).exitDone) << "the first step without a stay only spends the grace";
    EXPECT_TRUE(seen(lastStay + 1).inSession);
    EXPECT_TRUE(seen(lastStay + 2).exitDone) << "the second step without a stay ends the session";
    EXPECT_FALSE(seen(lastStay + 2).inSession);
    // Every stay copied once, and nothing else did.
    EXPECT_EQ(gCopySteps.back().copySteps, lastStay - firstStay + 1);
    // The power-up sitting on the geek without its link was linked again and taken, once.
    EXPECT_EQ(Count("++++++++++++++++++ !!!!!!!!!! UNEXPECTED CASE !!!!!!!!!!"), 1u) << m_Out;
    EXPECT_EQ(Count("+++ SetPowerUp: magnet"), 1u);
    EXPECT_TRUE(script.activated);
    EXPECT_EQ(script.relinkedType, "magnet");
    EXPECT_TRUE(script.relinkedToGeek);
}

TEST_F(ClassroomBuildPlayerLoop, AClassmateNotTouchedLastCopiesNothingUnderTheHero)
{
    static bool started;
    started = false;
    gBuildEachFrame = [] {
        Ref<GameController> controller = GameController::GetInstance();
        if (started || controller == nullptr || controller->GetGameState() != GameController::GameStateEnum::playing)
            return;
        gWatchedMate = Builder()->_mates[5];
        PutHeroBelowTheGeek(Brenvik::Player::GetInstance()->gameObject());
        Brenvik::Player::GetInstance()->gameObject()->GetComponent<DivivUvozev::Rigidbody2D>()->set_velocity({0, 60});
        started = true;
    };
    Run(420);
    ASSERT_EQ(m_Status, 0) << m_Out;
    bool stayed = false;
    for (const CopyStep& step : gCopySteps)
    {
        stayed |= step.stayed;
        EXPECT_EQ(step.copySteps, 0);
        EXPECT_FALSE(step.inSession);
    }
    EXPECT_TRUE(stayed) << "the hero overlapped it";
}
// What the builder decided at wake-up, and the scene loaded a second later.
struct WakeSeen
{
    std::string levelName;
    std::string classType;
    int tables = 0;
    std::string sceneLater;
};
WakeSeen gWake;

TEST_F(ClassroomBuildPlayerLoop, WakingUpSettlesTheLevelAndItsClassroomAndBuildsInTheSceneAtHand)
{
    const std::string teacherAndTable =
        "<key>Teacher</key><dict><key>teacherName</key><string>Reader</string></dict>"
        "<key>Tables</key><dict><key>4</key><dict/></dict>";
    struct WakeCase
    {
        const char* name;
        std::string levelData;  // the root's entries
        bool debug;
        BuildStrings logged;
        const char* levelName;
        const char* classType;
        const char* sceneLater;
        int tables = 1;  // table 4 stands after the build
    };
    const WakeCase cases[] = {
        {"one root entry: the loading scene is asked for, the build runs on the first level",
         "<key>level1</key><dict><key>levelClassType</key><string>Kit</string>" + teacherAndTable + "</dict>", false,
         {"SceneBuilder File gld is empty loading first scene!!", "SceneBuilder levelNames null !!"}, "level1", "Kit",
         "FirstLoadingScene"},
        {"another classroom: it is asked for, the build runs here first",
         "<key>levelNames</key><array><string>level1</string></array>"
         "<key>level1</key><dict><key>levelClassType</key><string>TeacherReadingClass</string>" + teacherAndTable +
             "</dict>",
         false, {}, "level1", "TeacherReadingClass", "TeacherReadingClass"},
        {"levelNames no list: the first level", 
         "<key>levelNames</key><string>level2</string><key>level2</key><dict/>"
         "<key>level1</key><dict><key>levelClassType</key><string>Kit</string>" + teacherAndTable + "</dict>",
         false, {"SceneBuilder levelNames null !!"}, "level1", "Kit", "Kit"},
        {"no teacher named: the build stops before the seating",
         "<key>levelNames</key><array><string>level1</string></array>"
         "<key>level1</key><dict><key>levelClassType</key><string>Kit</string>"
         "<key>Teacher</key><dict/><key>Tables</key><dict><key>4</key><dict/></dict></dict>",
         false, {"NullReferenceException"}, "level1", "Kit", "Kit", 0},
        {"debug: the scene's own level, no switch",
         "<key>levelNames</key><array><string>level1</string></array>"
         "<key>level1</key><dict><key>levelClassType</key><string>Kit</string></dict>"
         "<key>level3</key><dict><key>levelClassType</key><string>TeacherReadingClass</string>" + teacherAndTable +
             "</dict>",
         true, {}, "level3", "TeacherReadingClass", "Kit"},
    };
    for (const WakeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteLevels("<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>" + c.levelData +
                        "</dict></plist>",
                    c.debug);
        gWake = {};
        // Read right after the build: a scene asked for replaces this one at the next frame.
        gBuildActions = {{0,
                          [] {
                              Ref<SceneBuilderSc> builder = Builder();
                              if (builder == nullptr)
                                  return;
                              gWake.levelName = KitText::Of(builder->levelName);
                              gWake.classType = KitText::Of(builder->_levelClassType);
                              gWake.tables = builder->GetTableGameObject(4) == nullptr ? 0 : 1;
                          }},
                         {60, [] { gWake.sceneLater = KitText::Of(DivivUvozev::Application::loadedLevelName()); }}};
        Run(62);
        ASSERT_EQ(m_Status, 0) << m_Out;
        for (const std::string& line : c.logged)
            EXPECT_EQ(Count(line), 1u) << line << "\n" << m_Out;
        EXPECT_EQ(gWake.levelName, c.levelName);
        EXPECT_EQ(gWake.classType, c.classType);
        EXPECT_EQ(gWake.tables, c.tables) << "the build ran in the scene at hand";
        EXPECT_EQ(gWake.sceneLater, c.sceneLater);
    }
}
// The room's scene attributes: spots taken from the chairs of the scene, or
// given; a number without a spot gets no table.
TEST_F(ClassroomBuildPlayerLoop, SceneAttributesGiveTheSpotsFromTheChairsOrTheirOwnList)
{
    const auto chair = [](int number, float x, float y) {
        return R"({"class": "GameObject", "name": "SceneChair", "tag": "Chair", "components": [
          {"class": "Transform", "fields": {"m_LocalPosition": {"x": )" + std::to_string(x) + R"(, "y": )" +
               std::to_string(y) + R"(, "z": 0}}},
          {"class": "MonoBehaviour", "script": "ChairSc", "fields": {"ChairInClass": )" + std::to_string(number) + "}}]}";
    };
    const auto attributes = [](const std::string& fields) {
        return R"({"class": "GameObject", "name": "RscScnAttr", "tag": "RscScnAttr", "components": [
          {"class": "Transform"}, {"class": "MonoBehaviour", "script": "RscScnAttrSc", "fields": )" + fields + "}]}";
    };
    std::string nineSpots;
    for (int i = 1; i <= 9; ++i)
        nineSpots += std::string(nineSpots.empty() ? "" : ", ") + "{\"x\": " + std::to_string(i * 100) +
                     ", \"y\": 50, \"z\": 3}";
    struct SpotCase
    {
        const char* name;
        std::string room;
        std::string tables;
        std::map<int, Vector3> spots;  // the tables that stand, and where
        int heroTable;                 // 0: the seating stopped before telling the hero
        std::map<int, Vector3> mates;  // the seated classmates, by table
    };
    const SpotCase cases[] = {
        {"from the chairs",
         attributes(R"({"orderAccordingToChairs": true})") + ",\n" + chair(4, 100, 200),
         "<key>4</key><dict><key>mateType</key><string>geek</string></dict><key>6</key><dict/>",
         {{4, {100, 260, 2}}},
         8,
         {{4, {100, 280, 1}}}},
        {"from the list",
         attributes(R"({"tableLocation": [)" + nineSpots + "]}"),
         "<key>9</key><dict/><key>10</key><dict><key>mateType</key><string>geek</string></dict><key>0</key><dict/>",
         {{9, {900, 50, 3}}},
         8,
         {}},
        {"a chair numbered beyond the list",
         attributes(R"({"orderAccordingToChairs": true})") + ",\n" + chair(11, 100, 200),
         "<key>4</key><dict/>",
         {},
         0,
         {}},
    };
    for (const SpotCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteLevels("<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
                    "<key>levelNames</key><array><string>level1</string></array>"
                    "<key>level1</key><dict><key>levelClassType</key><string>Kit</string>"
                    "<key>Teacher</key><dict><key>teacherName</key><string>Reader</string></dict>"
                    "<key>Mates</key><dict><key>geek</key><dict/></dict>"
                    "<key>Tables</key><dict>" + c.tables + "</dict></dict></dict></plist>",
                    false, c.room);
        Brenvik::Player::_myTableLocation = 0;
        gBuildActions = {{2, &ReadSeating}};
        Run(4);
        ASSERT_EQ(m_Status, 0) << m_Out;
        std::map<int, Vector3> spots;
        for (const SeatedTable& seen : gSeating.tables)
            spots[seen.number] = seen.spot;
        ASSERT_EQ(spots.size(), c.spots.size()) << m_Out;
        for (const auto& [number, spot] : c.spots)
            EXPECT_TRUE(SameSpot(spots[number], spot)) << number << " " << SpotText(spots[number]);
        EXPECT_EQ(gSeating.heroTable, c.heroTable);
        ASSERT_EQ(gSeating.mates.size(), c.mates.size());
        for (const auto& [number, at] : c.mates)
            EXPECT_TRUE(SameSpot(gSeating.mates[number].second, at)) << SpotText(gSeating.mates[number].second);
    }
}
// Bad input of a level of its own, or of the room: each is logged and ends
// only its own step, or the build where a table slot would be overrun.
TEST_F(ClassroomBuildPlayerLoop, BadLevelOrRoomInputIsLoggedAndEndsOnlyItsStep)
{
    const std::string teacher = "<key>Teacher</key><dict><key>teacherName</key><string>Reader</string></dict>";
    struct LevelCase
    {
        const char* name;
        std::string level;  // level1's entries
        std::string room;   // more objects in the room
        BuildStrings logged;
        bool tableFour;     // table 4 stands
        bool mateFour;      // with a classmate
    };
    const LevelCase cases[] = {
        {"no Mates section anywhere",
         teacher + "<key>Tables</key><dict><key>4</key><dict><key>mateType</key><string>geek</string></dict></dict>",
         "", {"SceneBuilder mates IDictionary empty !"}, true, false},
        {"a prefab without the classmate behaviour",
         teacher + "<key>Mates</key><dict><key>pet</key><dict/></dict>"
                   "<key>Tables</key><dict><key>4</key><dict><key>mateType</key><string>pet</string></dict></dict>",
         "", {"SceneBuilder no Mate script attach to pet Prefab", "SceneBuilder no attached mate script to pet"}, true,
         true},
        {"a progress-bar key that is no number",
         teacher + "<key>Tables</key><dict><key>4</key><dict/></dict>"
                   "<key>ProgressBar</key><dict><key>first</key><dict/></dict>",
         "", {"FormatException"}, true, false},
        {"a scene table numbered beyond the slots",
         teacher + "<key>Tables</key><dict><key>4</key><dict/></dict>",
         R"({"class": "GameObject", "name": "OldTable", "tag": "Table", "components": [
              {"class": "Transform"}, {"class": "MonoBehaviour", "script": "Table", "fields": {"tableInstance": 15}}]})",
         {"Table number 15 is outside the class's 10 slots."}, false, false},
    };
    WriteContentFile(m_Content.Path(), "Resources/Prefabs/Mates/pet/pet.json", R"({"objects": [
      {"class": "GameObject", "name": "pet", "tag": "Mate", "components": [{"class": "Transform"}]}]})");
    for (const LevelCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteLevels("<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
                    "<key>levelNames</key><array><string>level1</string></array>"
                    "<key>level1</key><dict><key>levelClassType</key><string>Kit</string>" +
                        c.level + "</dict></dict></plist>",
                    false, c.room);
        static bool tableFour;
        static bool mateFour;
        tableFour = mateFour = false;
        gBuildActions = {{2, [] {
                              tableFour = Builder()->GetTableGameObject(4) != nullptr;
                              mateFour = Builder()->_mates[4] != nullptr;
                          }}};
        Run(4);
        ASSERT_EQ(m_Status, 0) << m_Out;
        for (const std::string& line : c.logged)
            EXPECT_EQ(Count(line), 1u) << line << "\n" << m_Out;
        EXPECT_EQ(tableFour, c.tableFour);
        EXPECT_EQ(mateFour, c.mateFour);
    }
}
// Touches from a recorded input file, in a room without the touch manager:
// only the mouse messages the first finger makes reach the geek. Every built
// level plays non-sticky, where the classmate ignores those messages; in
// sticky play he ignores them too, since the touch manager hands each tap on
// (a touch's mouse messages are no tap of their own), so the hero stays.
TEST_F(ClassroomBuildPlayerLoop, RecordedTapsMouseMessagesNeverReachTheGeek)
{
    // A 768 by 1024 screen over the 1536 by 2048 room: two world units a pixel.
    DeviceProfile saved = GetDeviceProfile();
    DeviceProfile profile = saved;
    profile.screenWidth = 768;
    profile.screenHeight = 1024;
    SetDeviceProfile(profile);
    std::ofstream(m_Home.Path() + "/device.json") << "{\"screenWidth\": 768, \"screenHeight\": 1024}\n";
    WriteLevels(kBuildLevelData, false, R"({"class": "GameObject", "name": "Main Camera", "tag": "MainCamera", "components": [
        {"class": "Transform", "fields": {"m_LocalPosition": {"x": 768, "y": 1024, "z": -10}}},
        {"class": "Camera", "fields": {"orthographic": true, "orthographic size": 1024}}]})");
    // The geek's head at (780, 720), above its table's top: screen (390, 664) from the top.
    const std::string touches = m_Home.Path() + "/touches.txt";
    std::ofstream(touches) << "touch 10 0 began 390 664\ntouch 12 0 ended 390 664\n"
                              "touch 20 0 began 390 664\ntouch 22 0 ended 390 664\n"
                              "touch 30 0 began 390 664\ntouch 32 0 ended 390 664\n";
    struct TapSeen
    {
        std::string lastMate;
        bool sent = false;
        bool returned = false;
    };
    static std::map<int, TapSeen> seen;
    seen.clear();
    gBuildEachFrame = [] {
        Ref<Brenvik::Player> hero = Brenvik::Player::GetInstance();
        // From the frame after his Start took his seat.
        if (hero == nullptr || gBuildFrame < 2 || hero->initialPos == Vector3{})
            return;
        // The player presses GO on the countdown: the hero walks only in play.
        if (GameController::GetInstance()->GetGameState() == GameController::GameStateEnum::countdown)
            GameController::GetInstance()->PopUpGoButtonPressed();
        if (gBuildFrame == 15)
            GameController::GetInstance()->nonStickyCheating = false;
        const bool sent = !(hero->newPos == Vector3{}) && !(hero->newPos == hero->initialPos);
        seen[gBuildFrame] = {NameOf(Mate::_lastMateClicked), sent, hero->_returning};
        hero->newPos = {};
        hero->_returning = false;
        // Off his seat, so that a tap that sends him home shows.
        hero->transform()->set_position(hero->initialPos + Vector3{0, -100, 0});
    };
    m_Status = RunPlayerEngineCapturingConsole(m_Bundle.Path(), 40, touches, m_Out, &WatchBuild);
    SetDeviceProfile(saved);
    ASSERT_EQ(m_Status, 0) << m_Out;
    const auto sentBetween = [](int from, int to) {
        bool sent = false;
        for (int frame = from; frame <= to; ++frame)
            sent |= seen[frame].sent;
        return sent;
    };
    const auto returnedBetween = [](int from, int to) {
        bool returned = false;
        for (int frame = from; frame <= to; ++frame)
            returned |= seen[frame].returned;
        return returned;
    };
    EXPECT_FALSE(sentBetween(2, 19)) << "non-sticky: the mouse messages are ignored";
    EXPECT_EQ(seen[18].lastMate, "none");
    EXPECT_FALSE(sentBetween(20, 38)) << "sticky: a touch's mouse messages are ignored too";
    EXPECT_FALSE(returnedBetween(20, 38));
    for (int frame : {23, 28, 33, 38})
        EXPECT_EQ(seen[frame].lastMate, "none") << frame;
}
} // namespace
