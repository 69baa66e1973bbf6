#include "Runtime/MonoCalls/Testing/MonoCallsTestSupport.h"
#include <cstdio>
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Lifecycle/Behaviour.h"
#include "Runtime/Core/Lifecycle/DelayedCallManager.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Core/Scene/Testing/SceneTestObjects.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptFrameDriver.h"
#include "Runtime/MonoCalls/MonoCallsSetup.h"
#include "Runtime/Scripting/ScriptingArrays.h"
#include "Runtime/Scripting/ScriptingRuntime.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/Core/YieldInstructions.h"

namespace MonoCallsTests
{
using namespace ScriptRuntime;

void Trace::Add(const std::string& call)
{
    calls.push_back(call);
    if (onCall)
        onCall(call);
}

Calls Trace::Take()
{
    Calls taken;
    taken.swap(calls);
    return taken;
}

IEnumeratorRef Stepper::Twice()
{
    Trace::Add("twice:1");
    co_yield nullptr;
    Trace::Add("twice:2");
    co_yield nullptr;
    Trace::Add("twice:3");
}

IEnumeratorRef Stepper::Instant()
{
    Trace::Add("instant");
    co_return;
}

IEnumeratorRef Stepper::Seconds(float seconds)
{
    Trace::Add("seconds:start");
    Ref<DivivUvozev::WaitForSeconds> wait = MakeRef<DivivUvozev::WaitForSeconds>();
    wait->m_Seconds = seconds;
    co_yield wait;
    Trace::Add("seconds:end");
}

IEnumeratorRef Stepper::Fixed()
{
    co_yield MakeRef<DivivUvozev::WaitForFixedUpdate>();
    Trace::Add("fixed:end");
}

IEnumeratorRef Stepper::EndOfFrame()
{
    co_yield MakeRef<DivivUvozev::WaitForEndOfFrame>();
    Trace::Add("eof:end");
}

IEnumeratorRef Stepper::Await(Ref<System::Object> other)
{
    Trace::Add("await:start");
    co_yield other;
    Trace::Add("await:end");
}

IEnumeratorRef Stepper::Throws()
{
    Trace::Add("throws");
    co_yield nullptr;
    Raise<System::InvalidOperationException>("step failed");
}

IEnumeratorRef Stepper::Forever()
{
    for (;;)
    {
        ++foreverSteps;
        co_yield nullptr;
    }
}

Ref<System::Object> Stepper::ReturnsObjectEnumerator() { return Twice(); }

void Stepper::OnTriggerEnter(Ref<DivivUvozev::Collider> other)
{
    Trace::Add(other.Get() ? "trigger:collider" : "trigger:null");
}

IEnumeratorRef Stepper::OnCollisionEnter(Ref<System::Object> collision)
{
    Trace::Add(collision.Get() ? "collision:object" : "collision:null");
    co_yield nullptr;
    Trace::Add("collision:resumed");
}

void Stepper::OnControllerColliderHit(Ref<MonoCallsTests::Plain> hit)
{
    Trace::Add(hit.Get() ? "hit:plain" : "hit:null");
}

bool BadCurrent::MoveNext()
{
    Trace::Add("bad:move");
    return true;
}

Ref<System::Object> BadCurrent::get_Current() { Raise<System::InvalidOperationException>("no current"); }

void StartScripting()
{
    static bool started = [] {
        SetInternalCallRegistration(&RegisterAllInternalCalls);
        InitializeScriptingRuntime();
        DivivUvozev::RegisterEngineImage();
        Image& image = CreateImage("MonoCallsTests.dll");
        ClassBuilder<Plain>(image).Name("MonoCallsTests", "Plain");
        ClassBuilder<IMarked>(image).Name("MonoCallsTests", "IMarked").Interface();
        ClassBuilder<Stepper>(image)
            .Name("MonoCallsTests", "Stepper")
            .Base<DivivUvozev::MonoBehaviour>()
            .Method<&Stepper::Twice>("Twice")
            .Method<&Stepper::Instant>("Instant")
            .Method<&Stepper::Seconds>("Seconds")
            .Method<&Stepper::Fixed>("Fixed")
            .Method<&Stepper::EndOfFrame>("EndOfFrame")
            .Method<&Stepper::Await>("Await")
            .Method<&Stepper::Throws>("Throws")
            .Method<&Stepper::Forever>("Forever")
            .Method<&Stepper::Plain>("Plain")
            .Method<&Stepper::ReturnsObjectEnumerator>("ReturnsObjectEnumerator")
            .Method<&Stepper::TakeFloat>("TakeFloat")
            .Method<&Stepper::TakeInt>("TakeInt")
            .Method<&Stepper::TakeString>("TakeString")
            .Method<&Stepper::TakeTwo>("TakeTwo")
            .Method<&Stepper::NoArgs>("NoArgs")
            .Method<&Stepper::Ping>("Ping")
            .Method<&Stepper::OnTriggerEnter>("OnTriggerEnter")
            .Method<&Stepper::OnCollisionEnter>("OnCollisionEnter")
            .Method<&Stepper::OnWillRenderObject>("OnWillRenderObject")
            .Method<&Stepper::OnAnimatorMove>("OnAnimatorMove")
            .Method<&Stepper::OnApplicationPause>("OnApplicationPause")
            .Method<&Stepper::OnLevelWasLoaded>("OnLevelWasLoaded")
            .Method<&Stepper::OnJointBreak>("OnJointBreak")
            .Method<&Stepper::OnControllerColliderHit>("OnControllerColliderHit");
        ClassBuilder<LateStepper>(image).Name("MonoCallsTests", "LateStepper").Base<Stepper>();
        ClassBuilder<MarkedBehaviour>(image)
            .Name("Game.Marks", "MarkedBehaviour")
            .Base<DivivUvozev::MonoBehaviour>()
            .Implements<IMarked>()
            .Method<&MarkedBehaviour::Ping>("Ping")
            .Method<&MarkedBehaviour::OnApplicationFocus>("OnApplicationFocus");
        ClassBuilder<BadCurrent>(image)
            .Name("MonoCallsTests", "BadCurrent")
            .Implements<System::Collections::IEnumerator>()
            .Method<&BadCurrent::MoveNext>("MoveNext")
            .Method<&BadCurrent::get_Current>("get_Current")
            .Method<&BadCurrent::Reset>("Reset");
        ClassBuilder<UserAsset>(image).Name("MonoCallsTests", "UserAsset").Base<DivivUvozev::ScriptableObject>();
        return true;
    }();
    (void)started;
}

namespace
{
using CameraStandIn = StandInBehaviour<20>;
using SubCameraStandIn = StandInBehaviour<kSubCameraClassID>;
using BoxColliderStandIn = StandIn<65, Ruvov::Component>;

template <class T> T* Produce()
{
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

} // namespace

void MonoCallsTest::SetUp()
{
    console = std::make_unique<LogCapture>();
    StartScripting();
    auto* manager = static_cast<MonoManager*>(Object::Produce(MonoManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    manager->GetAssemblyNames() = assemblies;
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    SetManagerPtrInContext(ManagerContext::kDelayedCallManager, Produce<DelayedCallManager>());
    SetFrameClock(&clock);
    Trace::calls.clear();
    Trace::onCall = nullptr;
    Stepper::foreverSteps = 0;
    console->Clear();
}

void MonoCallsTest::TearDown()
{
    console.reset();
    Trace::onCall = nullptr;
    if (GetGameManagerIfExists(ManagerContext::kDelayedCallManager))
        GetDelayedCallManager().ClearAll();
    SetFrameClock(nullptr);
}

Ruvov::GameObject* MonoCallsTest::MakeGameObject(const char* name, bool active)
{
    return ::MakeGameObject(name, active);
}

void MonoCallsTest::SetParent(Ruvov::GameObject& child, Ruvov::GameObject& parent)
{
    child.GetTransform()->SetParent(parent.GetTransform());
}

MonoBehaviour* MonoCallsTest::AddBehaviour(Ruvov::GameObject* gameObject, ScriptingClassPtr klass, bool enabled)
{
    auto* behaviour = Produce<MonoBehaviour>();
    behaviour->SetClass(klass);
    if (!enabled)
        behaviour->SetEnabled(false);
    if (gameObject)
        gameObject->AttachComponent(*behaviour);
    else
        behaviour->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return behaviour;
}

Ruvov::Component* MonoCallsTest::AddEngineComponent(Ruvov::GameObject& gameObject, int classID)
{
    auto* component = static_cast<Ruvov::Component*>(Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject.AttachComponent(*component);
    return component;
}

void MonoCallsTest::RunFrame(double seconds, int fixedSteps)
{
    ++clock.frame;
    clock.time += seconds;
    RunScriptFrame(fixedSteps);
}

std::string MonoCallsTest::Console() const { return console->Text(); }

size_t MonoCallsTest::ConsoleCount(const std::string& fragment) const { return console->CountOccurrences(fragment); }

void RegisterStandIn(int classID, int size, Object::ProduceFunction produce)
{
    const ClassTableRow* row = FindEngineClassRow(classID);
    if (row)
        Object::RegisterClass(classID, row->baseClassID, row->name, size, produce, false);
    else
        Object::RegisterClass(classID, 20, "SubCamera", size, produce, false);
}

std::vector<ClassImplementation> GetStandInClassImplementations()
{
    return {MakeClassImplementation<CameraStandIn>(), MakeClassImplementation<SubCameraStandIn>(),
            MakeClassImplementation<BoxColliderStandIn>()};
}
void BuildScriptMessageHandlers()
{
    InitializeMonoCalls();
    Ruvov::GameObject::InitializeMessageHandlers();
}

std::vector<ScriptingObjectPtr> Elements(ScriptingArrayPtr array)
{
    std::vector<ScriptingObjectPtr> out;
    for (unsigned i = 0; i < GetScriptingArrayLength(array); ++i)
        out.push_back(GetScriptingArrayObjectElement(array, int(i)));
    return out;
}
} // namespace MonoCallsTests
