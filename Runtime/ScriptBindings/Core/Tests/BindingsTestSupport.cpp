/*
 * Builds the world in which the binding tests run: script classes that record what happens to
 * them, small engine classes standing in for cameras and a mesh renderer, and the fixture that
 * wires both to the script runtime. Script classes are registered once per process, while SetUp
 * makes a new MonoManager, delayed call manager and log capture for each test. Script methods
 * append to the static Trace, which a test empties with Take after driving frames through
 * RunFrame. Because the trace is static, SetUp must clear it before the test body starts.
 */
#include "Runtime/ScriptBindings/Core/Tests/BindingsTestSupport.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Core/Lifecycle/DelayedCallManager.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Core/SceneLoad/TagLayerTables.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptFrameDriver.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/Scripting/ScriptingRuntime.h"
#include "ScriptAPI/Core/EngineImage.h"

namespace BindingsTests
{
using namespace ScriptRuntime;

Calls Trace::Take()
{
    Calls taken;
    // Swapping leaves the shared list empty, so two calls in a row give the recorded entries first
    // and then nothing.
    taken.swap(calls);
    return taken;
}

void Player::DestroyOwner()
{
    // Recorded before the destruction, because the behaviour goes down with its own game object.
    Trace::Add("DestroyOwner");
    DivivUvozev::Object::DestroyImmediate(gameObject());
}

IEnumeratorRef Player::Instant()
{
    Trace::Add("instant");
    co_return;
}

IEnumeratorRef Player::Twice()
{
    Trace::Add("twice:1");
    // Suspends once, so "twice:2" is recorded only after the coroutine has been resumed.
    co_yield nullptr;
    Trace::Add("twice:2");
}

IEnumeratorRef Player::Await(Ref<DivivUvozev::Coroutine> other)
{
    Trace::Add("await:start");
    co_yield other;
    Trace::Add("await:end");
}

IEnumeratorRef Player::Throws()
{
    Trace::Add("throws");
    Raise<System::InvalidOperationException>("at once");
    // Not reached, but a co_ keyword in the body is what makes this a coroutine; without it the
    // exception would leave an ordinary function call.
    co_return;
}

void GUIUser::OnGUI()
{
    GUIState& gui = GetGUIState();
    // Both requests use the same hint 7, so the two stored IDs show how repeated hints are told
    // apart within one call.
    ids.push_back(gui.GetControlID(7, 0));
    ids.push_back(gui.GetControlID(7, 0));
    gui.clipState.Push(*gui.currentEvent, Rectf{10, 10, 50, 50}, {}, {}, false);
    if (throwInside)
        Raise<System::InvalidOperationException>("inside OnGUI");
    gui.clipState.Pop(*gui.currentEvent);
}

void Reparenter::OnDisable()
{
    Trace::Add("OnDisable");
    // Changes the hierarchy from inside the disable callback, while the engine is still
    // deactivating the object.
    transform()->SetParent(target);
}

namespace
{
void StartScripting()
{
    // The static initializer runs once per process, since images and classes outlive a single
    // test. Internal call registration is set before the runtime is initialized, and the engine
    // image is registered before the test classes that name its types as bases.
    static bool started = [] {
        SetInternalCallRegistration(&RegisterAllInternalCalls);
        InitializeScriptingRuntime();
        DivivUvozev::RegisterEngineImage();
        Image& image = CreateImage("BindingsTests.dll");
        ClassBuilder<Player>(image)
            .Name("BindingsTests", "Player")
            .Base<DivivUvozev::MonoBehaviour>()
            .Method<&Player::Foo>("Foo")
            .Method<&Player::foo>("foo")
            .Method<&Player::Ping>("Ping")
            .Method<&Player::Say>("Say")
            .Method<&Player::DestroyOwner>("DestroyOwner")
            .Method<&Player::Instant>("Instant")
            .Method<&Player::Twice>("Twice")
            .Method<&Player::Await>("Await")
            .Method<&Player::Throws>("Throws");
        // Comes after Player, which it names as its base.
        ClassBuilder<Enemy>(image).Name("BindingsTests", "Enemy").Base<Player>();
        ClassBuilder<Reparenter>(image)
            .Name("BindingsTests", "Reparenter")
            .Base<DivivUvozev::MonoBehaviour>()
            .Method<&Reparenter::OnDisable>("OnDisable");
        ClassBuilder<Settings>(image).Name("BindingsTests", "Settings").Base<DivivUvozev::ScriptableObject>();
        ClassBuilder<GUIUser>(image).Name("BindingsTests", "GUIUser").Base<DivivUvozev::MonoBehaviour>().Method<&GUIUser::OnGUI>("OnGUI");
        ClassBuilder<GUIScript>(image).Name("BindingsTests", "GUIScript").Base<DivivUvozev::MonoBehaviour>().Method<&GUIScript::OnGUI>("OnGUI").Method<&GUIScript::Window>("Window");
        return true;
    }();
    (void)started;
}

// Registers under the class table's row; an ID without a row derives from the camera.
template <class T>
void RegisterStandIn()
{
    // Mesh renderer 23 has base 25 in the table; when 25 is not yet registered it gets an entry
    // with a null factory, so it can serve as a base but cannot be produced.
    const ClassTableRow* row = FindEngineClassRow(T::kClassID);
    // The base must be known first; a table class without a module becomes a placeholder.
    if (const ClassTableRow* base = row ? FindEngineClassRow(row->baseClassID) : nullptr; base && !Object::ClassIDToRTTI(base->classID))
        Object::RegisterClass(base->classID, base->baseClassID, base->name, int(sizeof(Object)), nullptr, base->isAbstract);
    Object::RegisterClass(T::kClassID, row ? row->baseClassID : kCameraClassID, row ? row->name : "SubCamera", int(sizeof(T)),
                          &ProduceObject<T>, row && row->isAbstract);
}

template <int ID>
class ComponentStandIn : public Ruvov::Component
{
public:
    static constexpr int kClassID = ID;
    using Super = Ruvov::Component;
    ComponentStandIn(MemoryLabel label, ObjectCreationMode mode) : Ruvov::Component(label, mode) {}
    static void RegisterClass() { RegisterStandIn<ComponentStandIn>(); }
    int GetClassIDVirtual() const override { return ID; }
};

template <int ID>
class BehaviourStandIn : public Behaviour
{
public:
    static constexpr int kClassID = ID;
    using Super = Behaviour;
    BehaviourStandIn(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    static void RegisterClass() { RegisterStandIn<BehaviourStandIn>(); }
    int GetClassIDVirtual() const override { return ID; }

protected:
    void AddToManager() override {}
    void RemoveFromManager() override {}
};
} // namespace

std::vector<ClassImplementation> GetStandInClassImplementations()
{
    // The camera stands before the class derived from it, because RegisterStandIn adds no
    // placeholder base for an ID without a table row.
    return {MakeClassImplementation<BehaviourStandIn<kCameraClassID>>(), MakeClassImplementation<BehaviourStandIn<kSubCameraClassID>>(),
            MakeClassImplementation<ComponentStandIn<kMeshRendererClassID>>()};
}

void BindingsTest::SetUp()
{
    console = std::make_unique<LogCapture>();
    StartScripting();
    auto* manager = static_cast<MonoManager*>(Object::Produce(MonoManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // Set before AwakeFromLoad so that the manager wakes with both names; the second one must
    // match the image created in StartScripting.
    manager->GetAssemblyNames() = {"DivivUvozev.dll", "BindingsTests.dll"};
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    SetManagerPtrInContext(ManagerContext::kDelayedCallManager,
                           Object::Produce(DelayedCallManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    RegisterDefaultTagsAndLayers();
    SetFrameClock(&clock);
    // Drops whatever the setup itself recorded or logged, so tests can compare against an empty
    // trace and console.
    Trace::calls.clear();
    console->Clear();
}

void BindingsTest::TearDown()
{
    // Capture ends first; a derived fixture that still needs the console must do its own cleanup
    // before calling this.
    console.reset();
    if (GetGameManagerIfExists(ManagerContext::kDelayedCallManager))
        GetDelayedCallManager().ClearAll();
    // The clock is a member of the fixture, so the global pointer to it must be withdrawn before
    // the fixture is destroyed.
    SetFrameClock(nullptr);
}

Ref<DivivUvozev::GameObject> BindingsTest::NewGameObject(const char* name, bool active)
{
    Ref<DivivUvozev::GameObject> created = DivivUvozev::GameObject::New(Str(name));
    // The object is created active and then switched off, so it passes through the active state
    // briefly.
    if (!active)
        created->SetActive(false);
    return created;
}

Ruvov::GameObject& BindingsTest::Engine(const Ref<DivivUvozev::GameObject>& gameObject)
{
    // The checked conversion raises a NullReferenceException for a null or destroyed wrapper
    // instead of returning a bad reference.
    return ScriptingObjectToChecked<Ruvov::GameObject>(gameObject.Get());
}

void BindingsTest::SetParent(const Ref<DivivUvozev::GameObject>& child, const Ref<DivivUvozev::GameObject>& parent)
{
    Engine(child).GetTransform()->SetParent(Engine(parent).GetTransform());
}

Ref<DivivUvozev::Component> BindingsTest::AddEngineComponent(const Ref<DivivUvozev::GameObject>& gameObject, int classID)
{
    // The cast is unchecked: classID must be registered and must name a class derived from
    // Component.
    auto* component = static_cast<Ruvov::Component*>(Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault));
    Engine(gameObject).AttachComponent(*component);
    return ScriptingWrapperFor<DivivUvozev::Component>(component);
}

void BindingsTest::RunFrame(double seconds)
{
    // The clock moves before the scripts run, so they see the new frame number and time; with the
    // default step, time 0.2 becomes 0.3.
    ++clock.frame;
    clock.time += seconds;
    RunScriptFrame(1);
}
} // namespace BindingsTests
