// Stepping many coroutines per frame, and component queries on a crowded
// game object.
#include <benchmark/benchmark.h>
#include <vector>
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Coroutine.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Assets/TextAsset.h"
#include "Runtime/Core/Lifecycle/DelayedCallManager.h"
#include "Runtime/Core/Lifecycle/FrameClock.h"
#include "Runtime/Core/Lifecycle/LifecycleClasses.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/SceneClasses.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/Testing/ScriptTestStartup.h"
#include "Runtime/Core/Scene/Testing/SceneTestObjects.h"
#include "Runtime/MonoCalls/BehaviourCoroutines.h"
#include "Runtime/MonoCalls/ComponentQueries.h"
#include "Runtime/MonoCalls/MonoCallsSetup.h"
#include "Runtime/Scripting/ScriptingRuntime.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Core/EngineImage.h"

namespace
{
using IEnumeratorRef = Ref<System::Collections::IEnumerator>;

// Spin never finishes and yields null at each step, so the number of live coroutines stays the
// same however many frames are measured.
class Spinner : public DivivUvozev::MonoBehaviour
{
public:
    IEnumeratorRef Spin()
    {
        for (;;)
            co_yield nullptr;
    }
};
class Filler : public DivivUvozev::MonoBehaviour {};
// Shares only the MonoBehaviour base with Filler, so a query for it can't be met by a filler.
class Wanted : public DivivUvozev::MonoBehaviour {};

// Moved by hand in the benchmark loop, so frames follow one another without waiting for real time.
struct BenchClock : FrameClock
{
    double time = 1.0;
    int frame = 1;
    double GetCurTime() const override { return time; }
    int GetFrameCount() const override { return frame; }
} s_Clock;

template <class T> T* Produce()
{
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

void BuildMessageHandlers()
{
    // Runs as the startup's afterCallInitializeClass callback, with the Mono calls set up before
    // the message handlers are built.
    InitializeMonoCalls();
    Ruvov::GameObject::InitializeMessageHandlers();
}

void Start()
{
    // The static makes the setup run once, on the first call. Each benchmark calls Start itself,
    // because a filter can make any of them the first, and the library may enter the same function
    // several times.
    static bool started = [] {
        ObjectTestStartup startup = MakeScriptTestStartup();
        startup.afterCallInitializeClass = &BuildMessageHandlers;
        StartObjectTestEnvironment(startup);

        // Set ahead of InitializeScriptingRuntime, so the callback is in place when the runtime
        // starts.
        SetInternalCallRegistration(&RegisterAllInternalCalls);
        InitializeScriptingRuntime();
        DivivUvozev::RegisterEngineImage();
        ScriptRuntime::Image& image = ScriptRuntime::CreateImage("MonoCallsBench.dll");
        ScriptRuntime::ClassBuilder<Spinner>(image).Name("Bench", "Spinner").Base<DivivUvozev::MonoBehaviour>()
            .Method<&Spinner::Spin>("Spin");
        ScriptRuntime::ClassBuilder<Filler>(image).Name("Bench", "Filler").Base<DivivUvozev::MonoBehaviour>();
        ScriptRuntime::ClassBuilder<Wanted>(image).Name("Bench", "Wanted").Base<DivivUvozev::MonoBehaviour>();
        auto* manager = Produce<MonoManager>();
        // The second name must match the image created above. The images and their classes are
        // registered by the time AwakeFromLoad works with this list.
        manager->GetAssemblyNames() = {"DivivUvozev.dll", "MonoCallsBench.dll"};
        manager->AwakeFromLoad(kDefaultAwakeFromLoad);
        // The coroutine benchmark gets this manager back through GetDelayedCallManager, and its
        // Update is what resumes the waiting coroutines.
        SetManagerPtrInContext(ManagerContext::kDelayedCallManager, Produce<DelayedCallManager>());
        SetFrameClock(&s_Clock);
        return true;
    }();
    (void)started;
}

Ruvov::GameObject* MakeGameObject()
{
    // The qualifier selects the scene helper; unqualified, the name would find this function,
    // which takes no arguments.
    return ::MakeGameObject("", true);
}

MonoBehaviour* AddBehaviour(Ruvov::GameObject& gameObject, ScriptingClassPtr klass)
{
    auto* behaviour = Produce<MonoBehaviour>();
    // The class is set before attaching, so the game object receives a behaviour that already
    // knows its script class.
    behaviour->SetClass(klass);
    gameObject.AttachComponent(*behaviour);
    return behaviour;
}

// 1000 behaviours with 10 coroutines each, all yielding null: one frame's
// after-Update pass resumes every one of them once.
void BM_TenThousandCoroutinesYieldingNull(benchmark::State& state)
{
    Start();
    std::vector<MonoBehaviour*> behaviours;
    for (int i = 0; i < 1000; ++i)
    {
        MonoBehaviour* behaviour = AddBehaviour(*MakeGameObject(), ScriptRuntime::ClassOf<Spinner>());
        auto& spinner = *static_cast<Spinner*>(behaviour->GetInstance());
        // Each Spin call makes an enumerator of its own. The temporary reference ends with the
        // statement, and the handle taken in CreateCoroutine keeps the enumerator alive. The first
        // step also happens here, outside the timed loop.
        for (int c = 0; c < 10; ++c)
            StartCoroutineFromEnumerator(*behaviour, spinner.Spin().Get());
        behaviours.push_back(behaviour);
    }
    for (auto _ : state)
    {
        // One iteration stands for one frame, so the clock moves before the pass: after 10
        // iterations the frame number is 10 higher and the time 0.16 later.
        ++s_Clock.frame;
        s_Clock.time += 0.016;
        GetDelayedCallManager().Update(kRunAfterUpdate);
    }
    // 1000 behaviours times 10 coroutines make 10000 resumes per iteration, so the reported rate
    // is per resume.
    state.SetItemsProcessed(state.iterations() * 10000);
    // The library may call this function again to settle the iteration count. Coroutines left
    // running would then be resumed along with the new ones and distort the result.
    for (MonoBehaviour* behaviour : behaviours)
        StopAllCoroutines(*behaviour);
}
BENCHMARK(BM_TenThousandCoroutinesYieldingNull)->Unit(benchmark::kMillisecond);

// The baseline: the same 10k enumerators stepped by direct calls, MoveNext
// and Current each, with nothing scheduled.
void BM_TenThousandEnumeratorsSteppedDirectly(benchmark::State& state)
{
    Start();
    // This Spinner is not attached to a game object; stepping an enumerator directly needs neither
    // a behaviour nor the delayed call manager.
    Ref<Spinner> spinner = MakeRef<Spinner>();
    std::vector<IEnumeratorRef> enumerators;
    for (int i = 0; i < 10000; ++i)
        enumerators.push_back(spinner->Spin());
    for (auto _ : state)
        for (IEnumeratorRef& e : enumerators)
        {
            // DoNotOptimize keeps the compiler from dropping calls whose results are unused.
            // MoveNext comes first because Current reads the value of the latest yield.
            benchmark::DoNotOptimize(e->MoveNext());
            benchmark::DoNotOptimize(e->get_Current().Get());
        }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_TenThousandEnumeratorsSteppedDirectly)->Unit(benchmark::kMillisecond);

// Twenty components: the transform, 18 fillers and the wanted behaviour last.
Ruvov::GameObject& CrowdedGameObject()
{
    // Built on the first call and kept for later runs, so repeated runs don't add components.
    // Start must have run before, as the objects and script classes come from it.
    static Ruvov::GameObject* gameObject = [] {
        Ruvov::GameObject* made = MakeGameObject();
        for (int i = 0; i < 18; ++i)
            AddBehaviour(*made, ScriptRuntime::ClassOf<Filler>());
        AddBehaviour(*made, ScriptRuntime::ClassOf<Wanted>());
        return made;
    }();
    return *gameObject;
}

void BM_GetComponentOfScriptClassAmongTwenty(benchmark::State& state)
{
    Start();
    Ruvov::GameObject& gameObject = CrowdedGameObject();
    ScriptingClassPtr wanted = ScriptRuntime::ClassOf<Wanted>();
    // Wanted was attached last, so the query passes the other nineteen entries before it matches.
    for (auto _ : state)
        benchmark::DoNotOptimize(GetComponentOfScriptingClass(gameObject, wanted));
}
BENCHMARK(BM_GetComponentOfScriptClassAmongTwenty);

// The baseline: the same twenty entries with an engine class last, the
// transform after 19 behaviours, so both queries test every entry.
Ruvov::GameObject& CrowdedGameObjectWithTransformLast()
{
    static Ruvov::GameObject* gameObject = [] {
        // Produced directly instead of through MakeGameObject, which would put a transform first.
        // The 19 behaviours attached before the transform bring the count to the same twenty.
        auto* made = Produce<Ruvov::GameObject>();
        made->Reset();
        for (int i = 0; i < 19; ++i)
        {
            auto* behaviour = Produce<MonoBehaviour>();
            behaviour->SetClass(ScriptRuntime::ClassOf<Filler>());
            made->AttachComponentSilently(*behaviour);
        }
        auto* transform = Produce<Transform>();
        transform->Reset();
        made->AttachComponentSilently(*transform);
        return made;
    }();
    return *gameObject;
}

void BM_GetComponentOfEngineClassAmongTwenty(benchmark::State& state)
{
    Start();
    Ruvov::GameObject& gameObject = CrowdedGameObjectWithTransformLast();
    // The query takes the script-side Transform class, while the entry it has to find was produced
    // as the engine's Transform, so the lookup has to map one to the other.
    ScriptingClassPtr transformClass = ScriptRuntime::ClassOf<DivivUvozev::Transform>();
    for (auto _ : state)
        benchmark::DoNotOptimize(GetComponentOfScriptingClass(gameObject, transformClass));
}
BENCHMARK(BM_GetComponentOfEngineClassAmongTwenty);
} // namespace
