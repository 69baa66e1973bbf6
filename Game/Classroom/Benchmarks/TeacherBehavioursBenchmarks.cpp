// The teachers who look: a clip event handed through the relay to the
// reading teacher's handler beside a direct call of that handler; and a
// frame with a classroom teacher resting in her look cycle and the
// principal's per-frame schedule at his closed door, beside the same
// frame of the empty room.
#include <string>

#include <benchmark/benchmark.h>

#include "Game/Classroom/ClipEventRelay.h"
#include "Game/Classroom/GameController.h"
#include "Game/Classroom/PrincipalAnimator.h"
#include "Game/Classroom/ReadingTeacherSc.h"
#include "Game/Classroom/TeacherViewSc.h"
#include "Game/Classroom/Testing/ClassroomSeatsContent.h"
#include "Game/GameImage.h"
#include "Game/Kit/Testing/KitBundles.h"
#include "Game/Kit/Testing/KitScene.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Player/Testing/TestPlayer.h"
#include "Runtime/ScriptBindings/Player/PlayerScriptingHooks.h"
#include "ScriptAPI/Animation/Motion.h"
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

// One step length serves the warm-up and the timed frames, so the play time that passes does not
// depend on how fast the machine runs them.
constexpr double kWatchBenchFrame = 1.0 / 60.0;

Ref<System::String> WatchBenchText(const std::string& text) { return System::String::New(text); }

// The booted player on the classroom's content with the level controller
// in play (its own flow off).
class WatchBenchRoom
{
public:
    // The steps build on each other: content is written, packed into m_Bundle, booted, and only
    // then are the assemblies set and the controller made. A failure on the way leaves Booted()
    // false.
    WatchBenchRoom()
    {
        SetApplicationHomePath(m_Home.Path());
        InstallPlayerScriptingHooks(&RegisterGameImages);
        // The same image name goes to the classroom managers and into the assembly list below;
        // change all three together.
        ScriptRuntime::CreateImage("TeacherBehavioursBench.dll");
        WriteKitManagers(m_Content.Path(), {"Scenes/Room.json"});
        AddClassroomManagers(m_Content.Path(), "TeacherBehavioursBench.dll");
        // The scene has no objects of its own. Everything in the room is made after the boot,
        // which is what lets BM_FrameOfTheEmptyRoom serve as the baseline.
        WriteContentFile(m_Content.Path(), "Scenes/Room.json", R"({"objects": []})");
        CopyClassroomSeats(m_Content.Path());
        std::string output;
        if (!BuildKitBundle(m_Content.Path(), m_Bundle.Path(), output) || !m_Player.BootBundle(m_Bundle.Path()))
            return;
        MonoManager& mono = GetMonoManager();
        // The assignment replaces the whole list, so the engine's and the game's assemblies are
        // named again beside the bench's own. It comes before AwakeFromLoad, which then runs with
        // the new list in place.
        mono.GetAssemblyNames() = {"DivivUvozev.dll", "Game.dll", "TeacherBehavioursBench.dll"};
        mono.AwakeFromLoad(kDefaultAwakeFromLoad);
        // Statics outlive a room, and several rooms are made in one process, so they are reset
        // here and again in the destructor.
        ResetGameStatics();
        Ref<GameObject> holder = GameObject::New(WatchBenchText("GameController"));
        holder->set_tag(WatchBenchText("GameController"));
        m_Controller = holder->AddComponent<GameController>();
        // With the component disabled its own flow does not move the state on, so playing is set
        // by hand on the next line.
        m_Controller->set_enabled(false);
        m_Controller->_gameState = GameController::GameStateEnum::playing;
        m_Controller->notLookingFirstInterval = 1000000;  // the teacher rests all along
        m_Booted = true;
    }
    ~WatchBenchRoom()
    {
        m_Player.Shutdown();
        ResetGameStatics();
    }
    // The result can be null, and both callers test it before they fetch components.
    Ref<GameObject> Place(const char* prefab, DivivUvozev::Vector3 at)
    {
        return DivivUvozev::As<GameObject>(DivivUvozev::Object::Instantiate(
            DivivUvozev::Resources::Load(WatchBenchText(prefab)), at, DivivUvozev::Quaternion::identity()));
    }
    // The classroom teacher resting and the principal at his closed door.
    bool AddWatchers()
    {
        Ref<GameObject> teacher = Place("Prefabs/Teachers/Classroom1Teacher", {700, 1500, 0});
        Ref<GameObject> door = Place("Prefabs/Principal/PrincipalDoor", {1300, 1700, 0});
        Ref<GameObject> principal = Place("Prefabs/Principal/Principal", {1300, 1700, 0});
        if (teacher == nullptr || door == nullptr || principal == nullptr)
            return false;
        // The delay is set before the handler is enabled, so the handler never runs a frame with
        // the prefab's own delay.
        Ref<PrincipalHandler> handler = principal->GetComponent<PrincipalHandler>();
        handler->startDelay = 1000000;  // the door stays closed
        handler->set_enabled(true);
        Ref<PrincipalAnimator> animator = principal->GetComponent<PrincipalAnimator>();
        Ref<PrincipalDoorKeeper> keeper = door->GetComponent<PrincipalDoorKeeper>();
        // The animator gets its door keeper, its handler and the keeper's own offset before it is
        // enabled, so its first frame already has them.
        animator->SetPrincipalObjects(keeper, handler, keeper->PrincipalOffset);
        animator->set_enabled(true);
        return true;
    }
    bool Booted() const { return m_Booted; }
    TestPlayer& Player() { return m_Player; }

private:
    // Reverse destruction releases the controller reference first, then the player, then the
    // folders it ran from; the log capture goes last and so covers the whole teardown.
    LogCapture m_Quiet;
    TempFolder m_Home;
    TempFolder m_Content;
    TempFolder m_Bundle;
    TestPlayer m_Player;
    Ref<GameController> m_Controller;
    bool m_Booted = false;
};

// Makes a fresh room for each call of a benchmark function, with set-up and teardown outside the
// timed loop. The body's return value is ignored, so a body can leave early by returning the void
// SkipWithError call.
template <class Body>
void InWatchBenchRoom(benchmark::State& state, Body body)
{
    WatchBenchRoom room;
    if (!room.Booted())
    {
        state.SkipWithError("the room did not start");
        return;
    }
    body(room);
}

// The reading teacher with a clip whose name none of her tests match, so
// both sides measure the hand-over and the four name tests alone.
struct RelayBench
{
    Ref<ReadingTeacherSc> teacher;
    Ref<ClipEventRelay> relay;
    Ref<DivivUvozev::Animator> animator;
    Ref<DivivUvozev::AnimationClip> clip;
    Ref<DivivUvozev::AnimationEvent> event;
};

// Returns false if the teacher or one of her three components is missing. The clip is not part of
// that result, so callers test it themselves, after this call, since it is loaded here.
bool MakeRelayBench(WatchBenchRoom& room, RelayBench& bench)
{
    Ref<GameObject> teacher = room.Place("Prefabs/Teachers/Teacher", {700, 1500, 0});
    if (teacher == nullptr)
        return false;
    // Stepped before any handler is called, so the new teacher's first frames stay out of the
    // timing.
    room.Player().StepFrames(2, kWatchBenchFrame);
    bench.teacher = teacher->GetComponent<ReadingTeacherSc>();
    bench.relay = teacher->GetComponent<ClipEventRelay>();
    bench.animator = teacher->GetComponent<DivivUvozev::Animator>();
    bench.clip = DivivUvozev::Resources::Load<DivivUvozev::AnimationClip>(WatchBenchText("Art/ClassroomPropsAnimation"));
    bench.event = DivivUvozev::AnimationEvent::New();
    return bench.teacher != nullptr && bench.relay != nullptr && bench.animator != nullptr;
}

void BM_ClipEventThroughTheRelay(benchmark::State& state)
{
    InWatchBenchRoom(state, [&](WatchBenchRoom& room) {
        RelayBench bench;
        if (!MakeRelayBench(room, bench) || bench.clip == nullptr)
            return state.SkipWithError("no teacher or clip");
        // The relay receives nothing but the event, so the clip and the number travel inside it.
        // The event is filled once and reused, which keeps its creation out of the loop.
        bench.event->set_objectReferenceParameter(bench.clip);
        bench.event->set_intParameter(3);
        for (auto _ : state)
            bench.relay->RelayAnimationEvent(bench.event);
    });
}

void BM_ClipEventHandlerCalledDirectly(benchmark::State& state)
{
    InWatchBenchRoom(state, [&](WatchBenchRoom& room) {
        RelayBench bench;
        if (!MakeRelayBench(room, bench) || bench.clip == nullptr)
            return state.SkipWithError("no teacher or clip");
        // Passes the same clip and the same 3 that the event carries, plus the animator, so the
        // time the relay adds is the difference between the two benchmarks.
        for (auto _ : state)
            bench.teacher->AnimationEventHandler(bench.animator, bench.clip, 3);
    });
}

void BM_FrameWithATeacherRestingAndThePrincipalAtTheDoor(benchmark::State& state)
{
    InWatchBenchRoom(state, [&](WatchBenchRoom& room) {
        if (!room.AddWatchers())
            return state.SkipWithError("no watchers");
        // Ten untimed frames take in the start-up of the teacher, door and principal.
        // BM_FrameOfTheEmptyRoom steps the same ten, so both begin timing at the same point of
        // play and differ only by the watchers.
        room.Player().StepFrames(10, kWatchBenchFrame);
        for (auto _ : state)
            room.Player().StepFrames(1, kWatchBenchFrame);
    });
}

void BM_FrameOfTheEmptyRoom(benchmark::State& state)
{
    InWatchBenchRoom(state, [&](WatchBenchRoom& room) {
        room.Player().StepFrames(10, kWatchBenchFrame);
        for (auto _ : state)
            room.Player().StepFrames(1, kWatchBenchFrame);
    });
}

// Each case is registered next to its baseline, so the two are reported one after the other.
BENCHMARK(BM_ClipEventThroughTheRelay);
BENCHMARK(BM_ClipEventHandlerCalledDirectly);
BENCHMARK(BM_FrameWithATeacherRestingAndThePrincipalAtTheDoor);
BENCHMARK(BM_FrameOfTheEmptyRoom);
} // namespace
