// The classroom built and run on a bundle of the game's own seat prefabs:
// a nine-table build with its teacher, beside instantiating the same
// prefabs directly; and one frame holding one fixed step of nine seated
// classmates, one of them in a copy session under the hero's trigger,
// beside a frame of nine behaviours with empty fixed steps; and steam from
// the warm pool beside two objects shown and hidden by hand; and a frame of
// the hero walking the way points beside the empty scene. Each side removes
// what it made with the same immediate destruction.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Game/Classroom/GameController.h"
#include "Game/Classroom/Mate.h"
#include "Game/Classroom/MateChunksManager.h"
#include "Game/Classroom/MateSteamSc.h"
#include "Game/Classroom/Player.h"
#include "Game/Classroom/ProgressBarFrameSc.h"
#include "Game/Classroom/SceneBuilderSc.h"
#include "Game/Classroom/Table.h"
#include "Game/Classroom/Teacher.h"
#include "Game/Classroom/Testing/ClassroomSeatsContent.h"
#include "Game/GameImage.h"
#include "Game/Kit/Testing/KitBundles.h"
#include "Game/Kit/Testing/KitScene.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Player/Testing/TestPlayer.h"
#include "Runtime/ScriptBindings/Player/PlayerScriptingHooks.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "Sdk/Scripts/PropertyListReader.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

namespace
{
using DivivUvozev::GameObject;
using DivivUvozev::Object;
using DivivUvozev::Vector3;
using BenchDictionary = Brenvik::Plugins::ZOLT::PropertyListDictionary;

// The baseline's behaviour: a fixed step that does nothing.
class EmptyFixedStep : public DivivUvozev::MonoBehaviour
{
public:
    void FixedUpdate() {}
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<EmptyFixedStep>& b)
    {
        b.Name("ClassroomBench", "EmptyFixedStep").Base<DivivUvozev::MonoBehaviour>().Method<&EmptyFixedStep::FixedUpdate>(
            "FixedUpdate");
    }
};

// The baseline of the seated hero: a behaviour whose frame and fixed step do nothing.
class EmptyUpdateAndFixedStep : public DivivUvozev::MonoBehaviour
{
public:
    void Update() {}
    void FixedUpdate() {}
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<EmptyUpdateAndFixedStep>& b)
    {
        b.Name("ClassroomBench", "EmptyUpdateAndFixedStep")
            .Base<DivivUvozev::MonoBehaviour>()
            .Method<&EmptyUpdateAndFixedStep::Update>("Update")
            .Method<&EmptyUpdateAndFixedStep::FixedUpdate>("FixedUpdate");
    }
};

void RegisterBenchImage()
{
    // The first class's shell, kept by the runtime's state, says whether this ran.
    if (!ScriptRuntime::ClassOf<EmptyFixedStep>()->registered)
    {
        ScriptRuntime::Image& image = ScriptRuntime::CreateImage("ClassroomBench.dll");
        ScriptRuntime::RegisterClass<EmptyFixedStep>(image);
        ScriptRuntime::RegisterClass<EmptyUpdateAndFixedStep>(image);
    }
}

const char* kBenchTeacherPrefab = R"({"objects": [
  {"class": "GameObject", "name": "ReaderPrefab", "tag": "Teacher", "components": [
    {"class": "Transform"}, {"class": "MonoBehaviour", "script": "Teacher"}]}
]})";

// The hero over the geek at table 5: a small trigger box on a body without gravity.
const char* kBenchHeroPrefab = R"({"objects": [
  {"class": "GameObject", "name": "Jory", "tag": "Player", "components": [
    {"class": "Transform", "fields": {"m_LocalPosition": {"x": 768, "y": 671, "z": 40}}},
    {"class": "Rigidbody2D", "fields": {"m_GravityScale": 0}},
    {"class": "BoxCollider2D", "fields": {"m_Size": {"x": 40, "y": 40}, "m_IsTrigger": true}},
    {"class": "MonoBehaviour", "script": "Brenvik.Player"}]}
]})";

// Nine geeks at the nine tables, and the teacher.
std::string NineTableLevel()
{
    std::string tables;
    for (int number = 1; number <= 9; ++number)
        tables += "<key>" + std::to_string(number) + "</key><dict><key>mateType</key><string>geek</string></dict>";
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
           "<key>level1</key><dict><key>Teacher</key><dict><key>teacherName</key><string>Reader</string></dict>"
           "<key>Mates</key><dict><key>geek</key><dict/></dict><key>Tables</key><dict>" +
           tables + "</dict></dict></dict></plist>";
}

Ref<System::String> BenchText(const char* text) { return System::String::New(text); }

// The booted player with the room the builder needs: the level controller
// (its own frame flow switched off, play running), the hero, the bars' frame
// and the builder, set up as the scene would set it.
class BenchClassroom
{
public:
    BenchClassroom()
    {
        SetApplicationHomePath(m_Home.Path());
        InstallPlayerScriptingHooks(&RegisterGameImages);
        RegisterBenchImage();
        WriteKitManagers(m_Content.Path(), {"Scenes/Room.json"});
        AddClassroomManagers(m_Content.Path(), "ClassroomBench.dll");
        WriteContentFile(m_Content.Path(), "Scenes/Room.json", R"({"objects": []})");
        WriteContentFile(m_Content.Path(), "Resources/Prefabs/Teachers/Reader.json", kBenchTeacherPrefab);
        WriteContentFile(m_Content.Path(), "Resources/BenchHero.json", kBenchHeroPrefab);
        CopyClassroomSeats(m_Content.Path());
        std::string output;
        if (!BuildKitBundle(m_Content.Path(), m_Bundle.Path(), output) || !m_Player.BootBundle(m_Bundle.Path()))
            return;
        MonoManager& mono = GetMonoManager();
        mono.GetAssemblyNames() = {"DivivUvozev.dll", "Game.dll", "ClassroomBench.dll"};
        mono.AwakeFromLoad(kDefaultAwakeFromLoad);
        ResetGameStatics();
        m_Booted = true;
    }
    ~BenchClassroom()
    {
        m_Player.Shutdown();
        ResetGameStatics();
    }
    bool Booted() const { return m_Booted; }
    TestPlayer& Player() { return m_Player; }

    // The room and the builder; the builder's own wake-up finds no level data
    // service here (logged), so the level is built by BuildNineTables.
    void MakeRoom()
    {
        Ref<GameObject> controllerObject = GameObject::New(BenchText("GameController"));
        controllerObject->set_tag(BenchText("GameController"));
        m_Controller = controllerObject->AddComponent<GameController>();
        m_Controller->set_enabled(false);
        m_Controller->_gameState = GameController::GameStateEnum::playing;
        m_Hero = DivivUvozev::As<GameObject>(Object::Instantiate(DivivUvozev::Resources::Load(BenchText("BenchHero"))));
        Ref<GameObject> frame = GameObject::New(BenchText("ProgBarFrame"));
        frame->set_tag(BenchText("ProgBarFrame"));
        frame->AddComponent<ProgressBarFrameSc>();
        Ref<GameObject> builderObject = GameObject::New(BenchText("SceneBuilder"));
        builderObject->set_tag(BenchText("SceneBuilder"));
        m_Builder = builderObject->AddComponent<SceneBuilderSc>();
        const char* tablePrefabs[] = {"Prefabs/Tables/MateTable1", "Prefabs/Tables/MateTable2", "Prefabs/Tables/MateTable3",
                                      "Prefabs/Tables/MateTable4"};
        for (int i = 0; i < 4; ++i)
            m_TablePrefabs.push_back(DivivUvozev::As<GameObject>(DivivUvozev::Resources::Load(BenchText(tablePrefabs[i]))));
        m_Builder->MateTablePrefab1 = m_TablePrefabs[0];
        m_Builder->MateTablePrefab2 = m_TablePrefabs[1];
        m_Builder->MateTablePrefab3 = m_TablePrefabs[2];
        m_Builder->MateTablePrefab4 = m_TablePrefabs[3];
        m_Builder->teacherPosition = {700, 1500, 160};
        m_Builder->_gameController = m_Controller;
        m_Builder->_levelClassType = BenchText("Kit");
        m_Level = DivivUvozev::As<BenchDictionary>(Brenvik::Plugins::ZOLT::PropertyListReader::Parse(NineTableLevel()));
        m_LevelName = BenchText("level1");
    }
    bool RoomReady() const
    {
        return m_Level != nullptr && m_Hero != nullptr && m_Builder != nullptr && m_TablePrefabs[0] != nullptr;
    }

    void BuildNineTables()
    {
        m_Builder->_tables = System::ArrayOf<Ref<GameObject>>::New(SceneBuilderSc::kTableSlots);
        m_Builder->_mates = System::ArrayOf<Ref<GameObject>>::New(SceneBuilderSc::kTableSlots);
        m_Builder->BuildLevelFromPlist(m_Level, m_LevelName);
    }
    void RemoveBuild()
    {
        for (size_t slot = 0; slot < SceneBuilderSc::kTableSlots; ++slot)
        {
            Object::DestroyImmediate(m_Builder->_mates[slot]);
            Object::DestroyImmediate(m_Builder->_tables[slot]);
        }
        if (Ref<Teacher> teacher = Teacher::GetInstance(); teacher != nullptr)
            Object::DestroyImmediate(teacher->gameObject());
    }
    Ref<SceneBuilderSc> Builder() const { return m_Builder; }
    const std::vector<Ref<GameObject>>& TablePrefabs() const { return m_TablePrefabs; }

private:
    LogCapture m_Quiet;
    TempFolder m_Home;
    TempFolder m_Content;
    TempFolder m_Bundle;
    TestPlayer m_Player;
    bool m_Booted = false;
    Ref<GameController> m_Controller;
    Ref<GameObject> m_Hero;
    Ref<SceneBuilderSc> m_Builder;
    std::vector<Ref<GameObject>> m_TablePrefabs;
    Ref<BenchDictionary> m_Level;
    Ref<System::String> m_LevelName;
};

template <class Body>
void InBenchClassroom(benchmark::State& state, Body body)
{
    BenchClassroom room;
    if (!room.Booted())
        return state.SkipWithError("the classroom bundle did not boot");
    room.MakeRoom();
    if (!room.RoomReady())
        return state.SkipWithError("the room's prefabs or level data are missing");
    body(room);
}

void BM_BuildNineTablesWithTeacher(benchmark::State& state)
{
    InBenchClassroom(state, [&](BenchClassroom& room) {
        room.BuildNineTables();
        int seated = 0;
        for (int number = 1; number <= 9; ++number)
            seated += room.Builder()->_mates[static_cast<size_t>(number)] != nullptr;
        room.RemoveBuild();
        if (seated != 9 || Teacher::GetInstance() != nullptr)
            return state.SkipWithError("the build did not seat nine classmates");
        for (auto _ : state)
        {
            room.BuildNineTables();
            room.RemoveBuild();
        }
    });
}

void BM_InstantiateTheSamePrefabsDirectly(benchmark::State& state)
{
    InBenchClassroom(state, [&](BenchClassroom& room) {
        Ref<Object> teacherPrefab = DivivUvozev::Resources::Load(BenchText("Prefabs/Teachers/Reader"));
        Ref<Object> geekPrefab = DivivUvozev::Resources::Load(BenchText("Prefabs/Mates/geek/geek back"));
        std::vector<Vector3> spots;
        for (int number = 1; number <= 9; ++number)
            spots.push_back(Table::GetXYZPosition(number));
        std::vector<Ref<GameObject>> made;
        for (auto _ : state)
        {
            made.push_back(DivivUvozev::As<GameObject>(
                Object::Instantiate(teacherPrefab, {700, 1500, 160}, DivivUvozev::Quaternion::identity())));
            for (size_t i = 0; i < spots.size(); ++i)
            {
                // The looks the seating gives: type n mod 5, types 0 and 1 the first prefab.
                const size_t type = (i + 1) % 5;
                made.push_back(DivivUvozev::As<GameObject>(Object::Instantiate(
                    room.TablePrefabs()[type >= 2 ? type - 1 : 0], spots[i], DivivUvozev::Quaternion::identity())));
                made.push_back(DivivUvozev::As<GameObject>(
                    Object::Instantiate(geekPrefab, spots[i], DivivUvozev::Quaternion::identity())));
            }
            for (const Ref<GameObject>& object : made)
                Object::DestroyImmediate(object);
            made.clear();
        }
    });
}

constexpr double kFixedStep = 0.02;

void BM_FrameOfNineSeatedClassmatesOneCopying(benchmark::State& state)
{
    InBenchClassroom(state, [&](BenchClassroom& room) {
        room.BuildNineTables();
        // The build seats the hero at a free table; he stands over the geek instead.
        Brenvik::Player::GetInstance()->transform()->set_position({768, 671, 40});
        Ref<Mate> copied = room.Builder()->_mates[5]->GetComponent<Mate>();
        Mate::_lastMateClicked = copied->gameObject();
        room.Player().StepFrames(3, kFixedStep);  // the Starts, then the hero's trigger enters
        for (auto _ : state)
            room.Player().StepFrames(1, kFixedStep);
        if (copied->GetChunkManager() == nullptr || copied->GetChunkManager()->_copySteps == 0)
            state.SkipWithError("no copy session ran");
    });
}

void BM_FrameOfNineEmptyFixedSteps(benchmark::State& state)
{
    InBenchClassroom(state, [&](BenchClassroom& room) {
        for (int i = 0; i < 9; ++i)
            GameObject::New(BenchText("Empty"))->AddComponent<EmptyFixedStep>();
        room.Player().StepFrames(3, kFixedStep);
        for (auto _ : state)
            room.Player().StepFrames(1, kFixedStep);
    });
}

// Steam beside a classmate once the pool is warm: taken from and returned to
// the pool, beside switching two objects on and off and placing them by hand.
void BM_SteamFromTheWarmPool(benchmark::State& state)
{
    InBenchClassroom(state, [&](BenchClassroom& room) {
        room.BuildNineTables();
        Ref<DivivUvozev::Transform> mate = room.Builder()->_mates[5]->transform();
        RunCountingAllocations(state, [&] {
            MateSteamSc::Steam(mate, false);
            MateSteamSc::StopSteam(mate);
        });
    });
}

void BM_TwoObjectsShownAndHiddenByHand(benchmark::State& state)
{
    InBenchClassroom(state, [&](BenchClassroom& room) {
        room.BuildNineTables();
        Ref<DivivUvozev::Transform> mate = room.Builder()->_mates[5]->transform();
        Ref<GameObject> pair[2] = {GameObject::New(BenchText("Left")), GameObject::New(BenchText("Right"))};
        RunCountingAllocations(state, [&] {
            const Vector3 at = mate->position();
            for (int side = 0; side < 2; ++side)
            {
                pair[side]->transform()->set_position({at.x + (side ? 170.0f : -170.0f), at.y, at.z + 0.5f});
                pair[side]->SetActive(true);
            }
            for (const Ref<GameObject>& object : pair)
                object->SetActive(false);
        });
    });
}

// A level in play with one classmate in class: the controller (its own frame
// flow off) and the classmate's tagged object.
void MakeLevelInPlay()
{
    Ref<GameObject> controllerObject = GameObject::New(BenchText("GameController"));
    controllerObject->set_tag(BenchText("GameController"));
    Ref<GameController> controller = controllerObject->AddComponent<GameController>();
    controller->set_enabled(false);
    controller->_gameState = GameController::GameStateEnum::playing;
    GameObject::New(BenchText("Classmate"))->set_tag(BenchText("Mate"));
}

// A frame with the hero walking the way-point graph between his seat and the
// far corner (each arrival asks his seeker for the next walk) and the touch
// manager looking at an untouched screen, beside a frame of the empty scene.
void BM_FrameOfAWalkingHeroAndTheTouchManager(benchmark::State& state)
{
    BenchClassroom room;
    if (!room.Booted())
        return state.SkipWithError("the classroom bundle did not boot");
    // A classmate in class, or the level ends for an empty class.
    MakeLevelInPlay();
    Ref<DivivUvozev::Object> walking = DivivUvozev::Resources::Load(BenchText("Prefabs/Classroom2/ClassroomWalking"));
    Ref<DivivUvozev::Object> heroPrefab = DivivUvozev::Resources::Load(BenchText("Prefabs/Player/Player"));
    if (walking == nullptr || heroPrefab == nullptr)
        return state.SkipWithError("the walking room or the hero prefab is missing");
    Object::Instantiate(walking);
    const Vector3 ends[2] = {{768, 1121, 149}, {1288, 271, 9}};
    Ref<Brenvik::Player> hero =
        DivivUvozev::As<GameObject>(Object::Instantiate(heroPrefab, ends[0], DivivUvozev::Quaternion::identity()))
            ->GetComponent<Brenvik::Player>();
    room.Player().StepFrames(3, kFixedStep);  // the Starts, then the way points' first fixed step and rescan
    int heading = 1;
    int walks = 0;
    for (auto _ : state)
    {
        if (Vector3::Distance(hero->transform()->position(), ends[heading]) < 1 || walks == 0)
        {
            heading = walks == 0 ? heading : 1 - heading;
            hero->MoveToPosition(ends[heading], 1, nullptr);
            ++walks;
        }
        room.Player().StepFrames(1, kFixedStep);
    }
    // A walk across takes about 170 frames.
    if (state.iterations() > 400 && walks < 2)
        state.SkipWithError("the hero never arrived");
    state.counters["walks"] = walks;
}

void BM_FrameOfTheEmptyScene(benchmark::State& state)
{
    BenchClassroom room;
    if (!room.Booted())
        return state.SkipWithError("the classroom bundle did not boot");
    room.Player().StepFrames(3, kFixedStep);
    for (auto _ : state)
        room.Player().StepFrames(1, kFixedStep);
}

// A frame and a fixed step of the seated hero with the ghost's hook on, beside
// the same frame with a behaviour whose frame and fixed step are empty.
void BM_FrameOfASeatedHeroWithTheGhostOn(benchmark::State& state)
{
    BenchClassroom room;
    if (!room.Booted())
        return state.SkipWithError("the classroom bundle did not boot");
    MakeLevelInPlay();
    Ref<DivivUvozev::Object> heroPrefab = DivivUvozev::Resources::Load(BenchText("Prefabs/Player/Player"));
    if (heroPrefab == nullptr)
        return state.SkipWithError("the hero prefab is missing");
    Ref<Brenvik::Player> hero = DivivUvozev::As<GameObject>(Object::Instantiate(heroPrefab, {768, 1121, 149},
                                                                                DivivUvozev::Quaternion::identity()))
                                    ->GetComponent<Brenvik::Player>();
    room.Player().StepFrames(2, kFixedStep);  // the hero's Start
    hero->SetInvisible(1.0e9f);
    room.Player().StepFrames(1, kFixedStep);
    for (auto _ : state)
        room.Player().StepFrames(1, kFixedStep);
    if (!hero->IsInvisable() || hero->IsStopped())
        state.SkipWithError("the ghost ended or the level stopped");
}

void BM_FrameOfAnEmptyUpdateAndFixedStep(benchmark::State& state)
{
    BenchClassroom room;
    if (!room.Booted())
        return state.SkipWithError("the classroom bundle did not boot");
    MakeLevelInPlay();
    GameObject::New(BenchText("Empty"))->AddComponent<EmptyUpdateAndFixedStep>();
    room.Player().StepFrames(3, kFixedStep);
    for (auto _ : state)
        room.Player().StepFrames(1, kFixedStep);
}

// The same two behaviours called straight, without the frame around them:
// the hero's own cost per frame and fixed step.
void BM_SeatedHeroUpdateAndFixedStepCalledStraight(benchmark::State& state)
{
    BenchClassroom room;
    if (!room.Booted())
        return state.SkipWithError("the classroom bundle did not boot");
    MakeLevelInPlay();
    Ref<DivivUvozev::Object> heroPrefab = DivivUvozev::Resources::Load(BenchText("Prefabs/Player/Player"));
    if (heroPrefab == nullptr)
        return state.SkipWithError("the hero prefab is missing");
    Ref<Brenvik::Player> hero = DivivUvozev::As<GameObject>(Object::Instantiate(heroPrefab, {768, 1121, 149},
                                                                                DivivUvozev::Quaternion::identity()))
                                    ->GetComponent<Brenvik::Player>();
    room.Player().StepFrames(2, kFixedStep);
    hero->SetInvisible(1.0e9f);
    room.Player().StepFrames(1, kFixedStep);
    for (auto _ : state)
    {
        hero->Update();
        hero->FixedUpdate();
    }
    if (!hero->IsInvisable() || hero->IsStopped())
        state.SkipWithError("the ghost ended or the level stopped");
}

void BM_EmptyUpdateAndFixedStepCalledStraight(benchmark::State& state)
{
    BenchClassroom room;
    if (!room.Booted())
        return state.SkipWithError("the classroom bundle did not boot");
    Ref<EmptyUpdateAndFixedStep> empty = GameObject::New(BenchText("Empty"))->AddComponent<EmptyUpdateAndFixedStep>();
    for (auto _ : state)
    {
        empty->Update();
        empty->FixedUpdate();
        benchmark::DoNotOptimize(empty.Get());
    }
}

BENCHMARK(BM_FrameOfASeatedHeroWithTheGhostOn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameOfAnEmptyUpdateAndFixedStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SeatedHeroUpdateAndFixedStepCalledStraight);
BENCHMARK(BM_EmptyUpdateAndFixedStepCalledStraight);
BENCHMARK(BM_FrameOfAWalkingHeroAndTheTouchManager)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameOfTheEmptyScene)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SteamFromTheWarmPool)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TwoObjectsShownAndHiddenByHand)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildNineTablesWithTeacher)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InstantiateTheSamePrefabsDirectly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameOfNineSeatedClassmatesOneCopying)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameOfNineEmptyFixedSteps)->Unit(benchmark::kMicrosecond);
} // namespace
