// The cost of the binding frame, each against its natural baseline in the
// same run: a resolved internal call against its native's body called
// directly, GetComponent<T>() against a bare scan of the component list, and
// the null test of a live wrapper against a pointer test, the world
// position of a transform 20 deep against the engine's GetPosition,
// Random.Range(int, int) against one bare generator step, Time.deltaTime
// against a field read, and five touches read through touchCount and
// GetTouch against the same reads of the shell's touch table called directly.
#include <benchmark/benchmark.h>
#include "Platform/Application/PlatformServices.h"
#include "Platform/Application/TouchTable.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Core/Lifecycle/Behaviour.h"
#include "Runtime/Core/Lifecycle/DelayedCallManager.h"
#include "Runtime/Core/Math/Rand.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Graphics/TextureClasses.h"
#include "Runtime/Materials/MaterialClasses.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/Testing/ScriptTestStartup.h"
#include "Runtime/MonoCalls/MonoCallsSetup.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/Scripting/ScriptingClasses.h"
#include "Runtime/Scripting/ScriptingRuntime.h"
#include "Runtime/Fonts/FontClasses.h"
#include "Runtime/Time/TimeClasses.h"
#include "Runtime/Time/TimeManager.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Input/Input.h"
#include "ScriptAPI/Math/Random.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"

namespace
{
namespace S = DivivUvozev;

class Filler : public S::MonoBehaviour {};
class Wanted : public S::MonoBehaviour {};

void BuildMessageHandlers()
{
    InitializeMonoCalls();
    Ruvov::GameObject::InitializeMessageHandlers();
}

void Start()
{
    static bool started = [] {
        ObjectTestStartup startup = MakeScriptTestStartup();
        startup.afterCallInitializeClass = &BuildMessageHandlers;
        for (const ClassImplementation& implementation : GetTimeClassImplementations())
            startup.classes.push_back(implementation);
        for (const ClassImplementation& implementation : GetFontClassImplementations())
            startup.classes.push_back(implementation);
        startup.classes.push_back(MakeClassImplementation<Mesh>());
        for (const ClassImplementation& implementation : GetTextureClassImplementations())
            startup.classes.push_back(implementation);
        for (const ClassImplementation& implementation : GetMaterialClassImplementations())
            startup.classes.push_back(implementation);
        StartObjectTestEnvironment(startup);
        SetInternalCallRegistration(&RegisterAllInternalCalls);
        InitializeScriptingRuntime();
        S::RegisterEngineImage();
        ScriptRuntime::Image& image = ScriptRuntime::CreateImage("CoreBindingsBench.dll");
        ScriptRuntime::ClassBuilder<Filler>(image).Name("Bench", "Filler").Base<S::MonoBehaviour>();
        ScriptRuntime::ClassBuilder<Wanted>(image).Name("Bench", "Wanted").Base<S::MonoBehaviour>();
        auto* manager = static_cast<MonoManager*>(Object::Produce(MonoManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        manager->GetAssemblyNames() = {"DivivUvozev.dll", "CoreBindingsBench.dll"};
        manager->AwakeFromLoad(kDefaultAwakeFromLoad);
        SetManagerPtrInContext(ManagerContext::kDelayedCallManager,
                               Object::Produce(DelayedCallManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerPtrInContext(ManagerContext::kTimeManager,
                               Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        GetTimeManager().ResetTime();
        GetTimeManager().Update();
        return true;
    }();
    (void)started;
}

// A game object with its transform, eight fillers and the wanted behaviour last: ten components.
Ref<S::GameObject> Crowded(Ref<Wanted>& wanted)
{
    Ref<S::GameObject> gameObject = S::GameObject::New(System::String::New("crowd"));
    for (int i = 0; i < 8; ++i)
        gameObject->AddComponent<Filler>();
    wanted = gameObject->AddComponent<Wanted>();
    return gameObject;
}

void BM_BehaviourEnabled_ResolvedCall(benchmark::State& state)
{
    Start();
    Ref<Wanted> wanted;
    Ref<S::GameObject> gameObject = Crowded(wanted);
    S::Behaviour* behaviour = wanted.Get();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(behaviour);
        benchmark::DoNotOptimize(behaviour->enabled());
    }
    S::Object::DestroyImmediate(gameObject);
}
BENCHMARK(BM_BehaviourEnabled_ResolvedCall);

// What the native does, called directly (a real call, as the native is one).
[[gnu::noinline]] bool GetEnabledNative(S::Behaviour* self) { return ScriptingObjectToChecked<::Behaviour>(self).GetEnabled(); }

void BM_BehaviourEnabled_NativeDirect(benchmark::State& state)
{
    Start();
    Ref<Wanted> wanted;
    Ref<S::GameObject> gameObject = Crowded(wanted);
    S::Behaviour* behaviour = wanted.Get();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(behaviour);
        benchmark::DoNotOptimize(GetEnabledNative(behaviour));
    }
    S::Object::DestroyImmediate(gameObject);
}
BENCHMARK(BM_BehaviourEnabled_NativeDirect);

void BM_GetComponentOfTen_Generic(benchmark::State& state)
{
    Start();
    Ref<Wanted> wanted;
    Ref<S::GameObject> gameObject = Crowded(wanted);
    for (auto _ : state)
    {
        Ref<Wanted> found = gameObject->GetComponent<Wanted>();
        benchmark::DoNotOptimize(found.Get());
    }
    if (gameObject->GetComponent<Wanted>().Get() != wanted.Get())
        state.SkipWithError("wrong component");
    S::Object::DestroyImmediate(gameObject);
}
BENCHMARK(BM_GetComponentOfTen_Generic);

// The baseline: the same answer from a bare scan of the list, the first
// script behaviour whose class is the class or derives from it.
void BM_GetComponentOfTen_BareLoop(benchmark::State& state)
{
    Start();
    Ref<Wanted> wanted;
    Ref<S::GameObject> gameObject = Crowded(wanted);
    Ruvov::GameObject& engine = ScriptingObjectToChecked<Ruvov::GameObject>(gameObject.Get());
    ScriptingClassPtr klass = ScriptRuntime::ClassOf<Wanted>();
    for (auto _ : state)
    {
        Ruvov::Component* found = nullptr;
        for (int i = 0; i < engine.GetComponentCount() && !found; ++i)
            if (engine.GetComponentClassIDAt(i) == ::MonoBehaviour::kClassID)
            {
                auto* behaviour = static_cast<::MonoBehaviour*>(engine.GetComponentAt(i));
                if (ScriptingClassIsSubclassOf(behaviour->GetClass(), klass))
                    found = behaviour;
            }
        benchmark::DoNotOptimize(found);
    }
    S::Object::DestroyImmediate(gameObject);
}
BENCHMARK(BM_GetComponentOfTen_BareLoop);

void BM_LiveWrapperEqualsNull_Script(benchmark::State& state)
{
    Start();
    Ref<S::GameObject> gameObject = S::GameObject::New(System::String::New("alive"));
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(gameObject);
        benchmark::DoNotOptimize(gameObject == nullptr);
    }
    S::Object::DestroyImmediate(gameObject);
}
BENCHMARK(BM_LiveWrapperEqualsNull_Script);

void BM_LiveWrapperEqualsNull_PointerTest(benchmark::State& state)
{
    Start();
    Ref<S::GameObject> gameObject = S::GameObject::New(System::String::New("alive"));
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(gameObject);
        benchmark::DoNotOptimize(gameObject.Get() == nullptr);
    }
    S::Object::DestroyImmediate(gameObject);
}
BENCHMARK(BM_LiveWrapperEqualsNull_PointerTest);

// A chain of 20 transforms, each offset and turned; the deepest is returned.
Ref<S::Transform> DeepChain(Ref<S::GameObject>& root)
{
    root = S::GameObject::New(System::String::New("root"));
    Ref<S::Transform> last = root->transform();
    for (int depth = 1; depth < 20; ++depth)
    {
        Ref<S::Transform> next = S::GameObject::New(System::String::New("link"))->transform();
        next->SetParent(last, false);
        next->set_localPosition({1, 0.5f, 0});
        next->set_localRotation({0, 0.0998f, 0, 0.995f});
        last = next;
    }
    return last;
}

void BM_DeepTransformPosition_Script(benchmark::State& state)
{
    Start();
    Ref<S::GameObject> root;
    Ref<S::Transform> leaf = DeepChain(root);
    S::Transform* transform = leaf.Get();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(transform);
        S::Vector3 position = transform->position();
        benchmark::DoNotOptimize(position);
    }
    S::Object::DestroyImmediate(root);
}
BENCHMARK(BM_DeepTransformPosition_Script);

void BM_DeepTransformPosition_EngineDirect(benchmark::State& state)
{
    Start();
    Ref<S::GameObject> root;
    Ref<S::Transform> leaf = DeepChain(root);
    ::Transform* transform = &ScriptingObjectToChecked<::Transform>(leaf.Get());
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(transform);
        Vector3f position = transform->GetPosition();
        benchmark::DoNotOptimize(position);
    }
    S::Object::DestroyImmediate(root);
}
BENCHMARK(BM_DeepTransformPosition_EngineDirect);

void BM_RandomRangeInt_Script(benchmark::State& state)
{
    Start();
    S::Random::set_seed(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(S::Random::Range(0, 1000));
}
BENCHMARK(BM_RandomRangeInt_Script);

void BM_RandomRangeInt_BareStep(benchmark::State& state)
{
    Rand generator(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(generator.Get());
}
BENCHMARK(BM_RandomRangeInt_BareStep);

void BM_TimeDeltaTime_Script(benchmark::State& state)
{
    Start();
    for (auto _ : state)
        benchmark::DoNotOptimize(S::Time::deltaTime());
}
BENCHMARK(BM_TimeDeltaTime_Script);

void BM_TimeDeltaTime_FieldRead(benchmark::State& state)
{
    Start();
    const TimeClock* clock = &GetTimeManager().GetActiveClock();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(clock);
        benchmark::DoNotOptimize(clock->deltaTime);
    }
}
BENCHMARK(BM_TimeDeltaTime_FieldRead);

void FillFiveTouches()
{
    StopPlatformServices();
    for (int32_t finger = 0; finger < 5; ++finger)
    {
        TouchRecord touch;
        touch.fingerId = finger;
        touch.positionX = float(finger);
        GetTouchTable().RecordTouch(touch);
    }
    GetTouchTable().AdvanceFrame();
}

void BM_FiveTouches_Script(benchmark::State& state)
{
    Start();
    FillFiveTouches();
    for (auto _ : state)
    {
        float sum = 0;
        for (int32_t i = 0, count = S::Input::touchCount(); i < count; ++i)
            sum += S::Input::GetTouch(i).position().x;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_FiveTouches_Script);

void BM_FiveTouches_TableDirect(benchmark::State& state)
{
    FillFiveTouches();
    const TouchTable& table = GetTouchTable();
    for (auto _ : state)
    {
        float sum = 0;
        TouchRecord touch;
        for (int i = 0, count = table.GetActiveTouchCount(); i < count; ++i)
            if (table.GetActiveTouch(i, touch))
                sum += touch.positionX;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_FiveTouches_TableDirect);
} // namespace
