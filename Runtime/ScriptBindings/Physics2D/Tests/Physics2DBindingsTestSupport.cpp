/*
 * Builds the surroundings in which the 2D binding tests run. The script runtime and its classes
 * are started once per process, while managers, settings and the physics world are made anew for
 * each test. Objects created through the fixture are remembered and destroyed at teardown. The
 * script behaviours report into static members of Watcher, which therefore have to be emptied
 * between tests.
 */
#include "Runtime/ScriptBindings/Physics2D/Tests/Physics2DBindingsTestSupport.h"
#include "Platform/Application/ManualTimeSinceStartup.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Core/Lifecycle/AddComponent.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Core/SceneLoad/TagLayerTables.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Physics2D/Physics2DBindings.h"
#include "Runtime/Scripting/ScriptingRuntime.h"
#include "Runtime/Time/TimeManager.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/Physics2D/Physics2DInternalCalls.h"

namespace Physics2DBindingsTests
{
namespace
{
using namespace ScriptRuntime;

void StartScripting()
{
    // The static's initializer runs on the first call only, so later tests reuse the runtime. The
    // natives are installed before the runtime is initialized, and the engine image is registered
    // before the test classes that derive from its MonoBehaviour.
    static bool started = [] {
        InstallPhysics2DBindings();
        SetInternalCallRegistration(&RegisterAllInternalCalls);
        InitializeScriptingRuntime();
        DivivUvozev::RegisterEngineImage();
        DivivUvozev::RegisterPhysics2DClasses();
        Image& image = CreateImage("Physics2DBindingsTests.dll");
        ClassBuilder<Watcher>(image)
            .Name("Physics2DBindingsTests", "Watcher")
            .Base<DivivUvozev::MonoBehaviour>()
            .Method<&Watcher::OnTriggerEnter2D>("OnTriggerEnter2D")
            .Method<&Watcher::OnTriggerStay2D>("OnTriggerStay2D")
            .Method<&Watcher::OnTriggerExit2D>("OnTriggerExit2D")
            .Method<&Watcher::OnCollisionEnter2D>("OnCollisionEnter2D");
        ClassBuilder<Disabler>(image)
            .Name("Physics2DBindingsTests", "Disabler")
            .Base<DivivUvozev::MonoBehaviour>()
            .Method<&Disabler::OnTriggerEnter2D>("OnTriggerEnter2D");
        return true;
    }();
    (void)started;
}

template <class T>
T* Produce()
{
    // The cast is sound because the class ID passed in is T's own.
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

// Names the game object that owns the collider, not the collider itself. A missing collider
// becomes "null", so it shows up in the log as "TriggerEnter:null" instead of crashing the test.
std::string NameOf(const Ref<DivivUvozev::Collider2D>& collider)
{
    return collider ? collider->gameObject()->name()->ToUTF8() : std::string("null");
}
} // namespace

void Watcher::Trigger(const char* message, const Ref<DivivUvozev::Collider2D>& other)
{
    lastTrigger = other;
    heard.push_back(std::string(message) + ":" + NameOf(other));
}

// The collision itself must not be null, as it is dereferenced here; only its collider may be.
void Watcher::Collide(const char* message, const Ref<DivivUvozev::Collision2D>& collision)
{
    lastCollision = collision;
    heard.push_back(std::string(message) + ":" + NameOf(collision->collider()));
}

void Disabler::OnTriggerEnter2D(Ref<DivivUvozev::Collider2D> other)
{
    // Logged before the collider is disabled, so the entry exists whatever disabling sets off.
    Watcher::heard.push_back("Disable:" + NameOf(other));
    other->set_enabled(false);
}

void Physics2DBindingsTest::SetUp()
{
    // Capturing starts before any setup, and the last line of SetUp clears it, so a test sees only
    // its own output.
    console = std::make_unique<LogCapture>();
    StartScripting();
    auto* manager = Produce<MonoManager>();
    // The second name must be that of the image created in StartScripting, which holds the test
    // behaviours.
    manager->GetAssemblyNames() = {"DivivUvozev.dll", "Physics2DBindingsTests.dll"};
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    RegisterDefaultTagsAndLayers();
    SetManualTimeSinceStartup(100.0);
    SetManagerPtrInContext(ManagerContext::kTimeManager, Produce<TimeManager>());
    auto* settings = Produce<Physics2DSettings>();
    SetManagerPtrInContext(ManagerContext::kPhysics2DSettings, settings);
    // Removes the world left by the previous test. The new one takes its gravity from the settings
    // installed just above.
    DestroyPhysics2DWorld();
    CreatePhysics2DWorld(settings->m_Gravity);
    Watcher::heard.clear();
    console->Clear();
}

void Physics2DBindingsTest::TearDown()
{
    // These references are static and would otherwise keep script objects of this test alive into
    // the next one.
    Watcher::lastCollision = nullptr;
    Watcher::lastTrigger = nullptr;
    // A test that destroys an object from this list itself must also take it out, or it would be
    // destroyed a second time here.
    for (Ruvov::GameObject* gameObject : made)
        DestroyObjectHighLevel(gameObject);
    made.clear();
    ClearManualTimeSinceStartup();
    console.reset();
}

Ruvov::GameObject& Physics2DBindingsTest::MakeObject(const char* name, Vector3f position)
{
    Ruvov::GameObject* gameObject = CreateGameObject(name, {"Transform"});
    made.push_back(gameObject);
    gameObject->GetTransform()->SetPosition(position);
    return *gameObject;
}

BoxCollider2D& Physics2DBindingsTest::AddBox(Ruvov::GameObject& gameObject, Vector2f size, bool trigger)
{
    std::string error;
    auto* box = static_cast<BoxCollider2D*>(AddComponent(gameObject, BoxCollider2D::kClassID, nullptr, &error));
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return *box;
}

Rigidbody2D& Physics2DBindingsTest::AddBody(Ruvov::GameObject& gameObject, bool kinematic)
{
    std::string error;
    auto* body = static_cast<Rigidbody2D*>(AddComponent(gameObject, Rigidbody2D::kClassID, nullptr, &error));
    body->SetIsKinematic(kinematic);
    return *body;
}

Ref<DivivUvozev::GameObject> Physics2DBindingsTest::Wrap(Ruvov::GameObject& gameObject)
{
    return ScriptingWrapperFor<DivivUvozev::GameObject>(&gameObject);
}

// Adds the behaviour through the script API, so it is attached the way script code would attach
// it.
Ref<Watcher> Physics2DBindingsTest::Watch(Ruvov::GameObject& gameObject)
{
    return Wrap(gameObject)->AddComponent<Watcher>();
}

// Drives the physics manager directly, one fixed update per count, with no player loop involved.
void Physics2DBindingsTest::Step(int count)
{
    for (int i = 0; i < count; ++i)
        GetPhysics2DManager()->FixedUpdate();
}
} // namespace Physics2DBindingsTests
