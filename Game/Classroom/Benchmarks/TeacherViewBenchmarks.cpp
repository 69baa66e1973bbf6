// The teacher's view beam on the game's plain teacher: a frame (one fixed
// step) with the beam open and sweeping over the hero, its trigger
// reporting him every step, with and without its sound, beside the same
// scene with the beam hidden;
// and planning a look among ten beam types beside a bare weighted draw
// over the same ten names.
#include <string>

#include <benchmark/benchmark.h>

#include "Game/Classroom/GameController.h"
#include "Game/Classroom/Player.h"
#include "Game/Classroom/TeacherViewSc.h"
#include "Game/Classroom/Testing/ClassroomSeatsContent.h"
#include "Game/GameImage.h"
#include "Game/Kit/Testing/KitBundles.h"
#include "Game/Kit/Testing/KitScene.h"
#include "Game/Screens/MyProbabilityGeneratorSc.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Player/Testing/TestPlayer.h"
#include "Runtime/ScriptBindings/Player/PlayerScriptingHooks.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "Sdk/Scripts/PropertyListReader.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

namespace
{
using DivivUvozev::GameObject;
using BeamBenchDictionary = Brenvik::Plugins::ZOLT::PropertyListDictionary;

constexpr double kBeamBenchStep = 0.02;  // one fixed step a frame
constexpr int kBeamTypes = 10;

Ref<System::String> BeamBenchText(const std::string& text) { return System::String::New(text); }

// Ten beam types "t0" to "t9" of equal weight that sweep 40 degrees for
// ages, and a grace the hero never uses up.
Ref<BeamBenchDictionary> TenBeamTypes()
{
    std::string types, weights;
    for (int i = 0; i < kBeamTypes; ++i)
    {
        const std::string name = "t" + std::to_string(i);
        types += "<key>" + name +
                 "</key><dict><key>mode</key><string>2</string><key>beamSpanTime</key><real>0.1</real>"
                 "<key>rotationNumber</key><integer>1000000</integer><key>rotationTime</key><real>0.4</real>"
                 "<key>rotationRangeAngle</key><integer>40</integer><key>beamXscale</key><real>1</real>"
                 "<key>beamYscale</key><real>1</real></dict>";
        weights += "<key>" + name + "</key><integer>1</integer>";
    }
    return DivivUvozev::As<BeamBenchDictionary>(Brenvik::Plugins::ZOLT::PropertyListReader::Parse(
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>beamBlissSeconds</key><real>100000</real>"
        "<key>beamTypes</key><dict>" + types + "</dict><key>triggers</key><dict><key>nextTime</key><dict>" + weights +
        "</dict></dict></dict></plist>"));
}

// The booted player on the classroom's content, with the level controller
// in play (its own flow off), the game's hero held still below the teacher
// and the plain teacher, its beam planned from ten beam types.
class BeamBenchRoom
{
public:
    BeamBenchRoom()
    {
        SetApplicationHomePath(m_Home.Path());
        InstallPlayerScriptingHooks(&RegisterGameImages);
        ScriptRuntime::CreateImage("TeacherViewBench.dll");
        WriteKitManagers(m_Content.Path(), {"Scenes/Room.json"});
        AddClassroomManagers(m_Content.Path(), "TeacherViewBench.dll");
        WriteContentFile(m_Content.Path(), "Scenes/Room.json", R"({"objects": []})");
        CopyClassroomSeats(m_Content.Path());
        std::string output;
        if (!BuildKitBundle(m_Content.Path(), m_Bundle.Path(), output) || !m_Player.BootBundle(m_Bundle.Path()))
            return;
        MonoManager& mono = GetMonoManager();
        mono.GetAssemblyNames() = {"DivivUvozev.dll", "Game.dll", "TeacherViewBench.dll"};
        mono.AwakeFromLoad(kDefaultAwakeFromLoad);
        ResetGameStatics();
        Ref<GameObject> holder = GameObject::New(BeamBenchText("GameController"));
        holder->set_tag(BeamBenchText("GameController"));
        Ref<GameController> controller = holder->AddComponent<GameController>();
        controller->set_enabled(false);
        controller->_gameState = GameController::GameStateEnum::playing;
        Ref<Brenvik::Player> hero = Brenvik::Player::GetInstance();
        Ref<GameObject> teacher = DivivUvozev::As<GameObject>(DivivUvozev::Object::Instantiate(
            DivivUvozev::Resources::Load(BeamBenchText("Prefabs/Teachers/PlainTeacher")),
            DivivUvozev::Vector3{700, 1500, 0}, DivivUvozev::Quaternion::identity()));
        if (hero == nullptr || teacher == nullptr)
            return;
        hero->set_enabled(false);
        hero->transform()->set_position({700, 900, 0});
        m_Beam = teacher->GetComponentInChildren<TeacherViewSc>();
        m_Player.StepFrames(2, kBeamBenchStep);  // the Starts
        m_Beam->UpdateFromXml(TenBeamTypes());
        m_Booted = m_Beam->CreateNewBeamState(0, false);
    }
    ~BeamBenchRoom()
    {
        m_Player.Shutdown();
        ResetGameStatics();
    }
    bool Booted() const { return m_Booted; }
    TestPlayer& Player() { return m_Player; }
    Ref<TeacherViewSc> Beam() const { return m_Beam; }

private:
    LogCapture m_Quiet;
    TempFolder m_Home;
    TempFolder m_Content;
    TempFolder m_Bundle;
    TestPlayer m_Player;
    Ref<TeacherViewSc> m_Beam;
    bool m_Booted = false;
};

template <class Body>
void InBeamBenchRoom(benchmark::State& state, Body body)
{
    BeamBenchRoom room;
    if (!room.Booted())
    {
        state.SkipWithError("the room did not start");
        return;
    }
    body(room);
}

void BM_FrameWithTheBeamSweepingOverTheHero(benchmark::State& state)
{
    InBeamBenchRoom(state, [&](BeamBenchRoom& room) {
        room.Beam()->StartTeacherView(false);
        room.Player().StepFrames(10, kBeamBenchStep);  // open, sweeping, the hero inside
        const float graceBefore = room.Beam()->_beamBlissTime;
        for (auto _ : state)
            room.Player().StepFrames(1, kBeamBenchStep);
        if (!room.Beam()->IsInBeamSession() || room.Beam()->_beamBlissTime >= graceBefore)
            state.SkipWithError("the beam did not report the hero");
    });
}

// The same open beam without its sound: what the mixing of the beam's loop adds.
void BM_FrameWithTheSilentBeamSweepingOverTheHero(benchmark::State& state)
{
    InBeamBenchRoom(state, [&](BeamBenchRoom& room) {
        room.Beam()->audio()->set_clip(nullptr);
        room.Beam()->StartTeacherView(false);
        room.Player().StepFrames(10, kBeamBenchStep);
        for (auto _ : state)
            room.Player().StepFrames(1, kBeamBenchStep);
    });
}

void BM_FrameWithTheBeamHidden(benchmark::State& state)
{
    InBeamBenchRoom(state, [&](BeamBenchRoom& room) {
        room.Player().StepFrames(10, kBeamBenchStep);
        for (auto _ : state)
            room.Player().StepFrames(1, kBeamBenchStep);
    });
}

void BM_PlanALookAmongTenBeamTypes(benchmark::State& state)
{
    InBeamBenchRoom(state, [&](BeamBenchRoom& room) {
        Ref<TeacherViewSc> beam = room.Beam();
        RunCountingAllocations(state, [&] { benchmark::DoNotOptimize(beam->CreateNewBeamState(0, false)); });
    });
}

void BM_BareWeightedDrawOfTenNames(benchmark::State& state)
{
    InBeamBenchRoom(state, [&](BeamBenchRoom&) {
        Ref<MyProbabilityGeneratorSc> draw = MyProbabilityGeneratorSc::New(BeamBenchText(""));
        for (int i = 0; i < kBeamTypes; ++i)
            draw->Add(BeamBenchText("t" + std::to_string(i)), 1);
        RunCountingAllocations(state, [&] { benchmark::DoNotOptimize(draw->GetNextState().Get()); });
    });
}

BENCHMARK(BM_FrameWithTheBeamSweepingOverTheHero);
BENCHMARK(BM_FrameWithTheSilentBeamSweepingOverTheHero);
BENCHMARK(BM_FrameWithTheBeamHidden);
BENCHMARK(BM_PlanALookAmongTenBeamTypes);
BENCHMARK(BM_BareWeightedDrawOfTenNames);
} // namespace
