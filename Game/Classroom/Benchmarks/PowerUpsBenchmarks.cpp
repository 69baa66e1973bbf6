// The power-up schedule's per-frame steps while they wait for the next
// second, beside a schedule whose only step is the empty one; the classmate
// choice over a full class (its tag search); and a frame of the player with
// a ticking power-up, a walking cheater and a signalling clown beside the
// same frame without them.
#include <string>

#include <benchmark/benchmark.h>

#include "Game/Classroom/CheaterMateSc.h"
#include "Game/Classroom/Clown.h"
#include "Game/Classroom/GameController.h"
#include "Game/Classroom/Mate.h"
#include "Game/Classroom/PowerUpManagementSc.h"
#include "Game/Classroom/PowerUpSc.h"
#include "Game/Classroom/Testing/ClassroomSeatsContent.h"
#include "Game/GameImage.h"
#include "Game/Kit/Testing/KitBundles.h"
#include "Game/Kit/Testing/KitScene.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Player/Testing/TestPlayer.h"
#include "Runtime/ScriptBindings/Player/PlayerScriptingHooks.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

namespace
{
using DivivUvozev::GameObject;

constexpr double kPowerUpBenchStep = 1.0 / 60;

Ref<System::String> PowerUpBenchText(const std::string& text) { return System::String::New(text); }

// The booted player on the classroom's content with the level controller
// in play (its own flow off) and nine seen classmates that never start.
class PowerUpBenchRoom
{
public:
    PowerUpBenchRoom()
    {
        SetApplicationHomePath(m_Home.Path());
        InstallPlayerScriptingHooks(&RegisterGameImages);
        ScriptRuntime::CreateImage("PowerUpsBench.dll");
        WriteKitManagers(m_Content.Path(), {"Scenes/Room.json"});
        AddClassroomManagers(m_Content.Path(), "PowerUpsBench.dll");
        WriteContentFile(m_Content.Path(), "Scenes/Room.json", R"({"objects": []})");
        CopyClassroomSeats(m_Content.Path());
        std::string output;
        if (!BuildKitBundle(m_Content.Path(), m_Bundle.Path(), output) || !m_Player.BootBundle(m_Bundle.Path()))
            return;
        MonoManager& mono = GetMonoManager();
        mono.GetAssemblyNames() = {"DivivUvozev.dll", "Game.dll", "PowerUpsBench.dll"};
        mono.AwakeFromLoad(kDefaultAwakeFromLoad);
        ResetGameStatics();
        Ref<GameObject> holder = GameObject::New(PowerUpBenchText("GameController"));
        holder->set_tag(PowerUpBenchText("GameController"));
        m_Controller = holder->AddComponent<GameController>();
        m_Controller->set_enabled(false);
        m_Controller->_gameState = GameController::GameStateEnum::playing;
        m_Controller->levelTimer = 60;
        for (int32_t table = 1; table <= 9; ++table)
        {
            Ref<GameObject> object = GameObject::New(PowerUpBenchText("mate" + std::to_string(table)));
            object->set_tag(PowerUpBenchText("Mate"));
            object->AddComponent<DivivUvozev::SpriteRenderer>();
            Ref<Mate> mate = object->AddComponent<Mate>();
            mate->set_enabled(false);
            mate->_myTableLocation = table;
            mate->signalDuration = 1e9f;
        }
        m_Player.StepFrames(2, kPowerUpBenchStep);
        m_Booted = true;
    }
    ~PowerUpBenchRoom()
    {
        m_Player.Shutdown();
        ResetGameStatics();
    }
    bool Booted() const { return m_Booted; }
    TestPlayer& Player() { return m_Player; }
    Ref<GameController> Controller() const { return m_Controller; }
    Ref<PowerUpManagementSc> MakeSchedule()
    {
        Ref<PowerUpManagementSc> schedule =
            GameObject::New(PowerUpBenchText("PowerUpManagement"))->AddComponent<PowerUpManagementSc>();
        schedule->set_enabled(false);
        schedule->_gameController = m_Controller;
        return schedule;
    }

private:
    LogCapture m_Quiet;
    TempFolder m_Home;
    TempFolder m_Content;
    TempFolder m_Bundle;
    TestPlayer m_Player;
    Ref<GameController> m_Controller;
    bool m_Booted = false;
};

template <class Body>
void InPowerUpBenchRoom(benchmark::State& state, Body body)
{
    PowerUpBenchRoom room;
    if (!room.Booted())
    {
        state.SkipWithError("the room did not start");
        return;
    }
    body(room);
}

// Waiting for a second of play far ahead with the board still occupied:
// the empty step, the wait for the second and the delay being counted.
void BM_ScheduleStepsWhileWaiting(benchmark::State& state)
{
    InPowerUpBenchRoom(state, [&](PowerUpBenchRoom& room) {
        Ref<PowerUpManagementSc> schedule = room.MakeSchedule();
        schedule->Start();
        schedule->powerUpLocationInSeconds = {1000};
        GameObject::New(PowerUpBenchText("Powerup-ghost"))->set_tag(PowerUpBenchText("PowerUp"));
        schedule->GetSpawnTime();  // the board is occupied: the delay is drawn
        schedule->assignDelay = 1e9f;
        for (auto _ : state)
            schedule->Update();
    });
}

void BM_ScheduleWithOnlyTheEmptyStep(benchmark::State& state)
{
    InPowerUpBenchRoom(state, [&](PowerUpBenchRoom& room) {
        Ref<PowerUpManagementSc> schedule = room.MakeSchedule();
        schedule->powerUpNumber = 0;
        schedule->Start();
        for (auto _ : state)
            schedule->Update();
    });
}

// The choice over nine classmates: a tag search and up to nine draws.
void BM_ClassmateChoiceOverNine(benchmark::State& state)
{
    InPowerUpBenchRoom(state, [&](PowerUpBenchRoom&) {
        for (auto _ : state)
            benchmark::DoNotOptimize(PowerUpManagementSc::SelectRandomMate(3).Get());
    });
}

// A power-up counting down on a classmate, a cheater walking a long leg and
// a clown signalling for ever.
void BM_FrameWithPowerUpCheaterAndClown(benchmark::State& state)
{
    InPowerUpBenchRoom(state, [&](PowerUpBenchRoom& room) {
        Ref<GameObject> carrier = GameObject::Find(PowerUpBenchText("mate1"));
        Ref<GameObject> object = GameObject::New(PowerUpBenchText("Powerup-none"));
        object->AddComponent<DivivUvozev::SpriteRenderer>();
        object->AddComponent<PowerUpSc>()->ConfigurePowerUp(carrier->GetComponent<Mate>(), PowerUpBenchText("none"),
                                                            1e9f, 1e9f);
        Ref<CheaterMateSc> cheater = GameObject::New(PowerUpBenchText("black"))->AddComponent<CheaterMateSc>();
        Ref<GameObject> clownObject = GameObject::Find(PowerUpBenchText("mate2"));
        Ref<GameObject> act = GameObject::New(PowerUpBenchText("ClownAct"));
        Ref<DivivUvozev::Animator> actAnimator = act->AddComponent<DivivUvozev::Animator>();
        act->transform()->set_parent(clownObject->transform());
        Ref<Clown> clown = clownObject->AddComponent<Clown>();
        clown->clownRealAnimator = actAnimator;
        room.Player().StepFrames(1, kPowerUpBenchStep);  // the Starts
        cheater->_movingDuration = 1e6f;
        System::ArrayOf<DivivUvozev::Vector3> leg = System::ArrayOf<DivivUvozev::Vector3>::New(1);
        leg[0] = {5000, 5000, 0};
        cheater->StartCoroutine(PowerUpBenchText("MoveTo"), Ref<System::Object>(leg.Get()));
        clown->_clownStatus = Clown::ClownStates::Signaling;
        room.Player().StepFrames(2, kPowerUpBenchStep);
        for (auto _ : state)
            room.Player().StepFrames(1, kPowerUpBenchStep);
        if (cheater->_onMyChair || clown->_clownStatus != Clown::ClownStates::Signaling)
            state.SkipWithError("the cheater or the clown stopped");
    });
}

void BM_FrameWithoutThem(benchmark::State& state)
{
    InPowerUpBenchRoom(state, [&](PowerUpBenchRoom& room) {
        room.Player().StepFrames(3, kPowerUpBenchStep);
        for (auto _ : state)
            room.Player().StepFrames(1, kPowerUpBenchStep);
    });
}

BENCHMARK(BM_ScheduleStepsWhileWaiting);
BENCHMARK(BM_ScheduleWithOnlyTheEmptyStep);
BENCHMARK(BM_ClassmateChoiceOverNine);
BENCHMARK(BM_FrameWithPowerUpCheaterAndClown);
BENCHMARK(BM_FrameWithoutThem);
} // namespace
