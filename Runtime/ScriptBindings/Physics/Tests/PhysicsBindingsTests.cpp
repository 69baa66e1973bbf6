// Script code reaching the 3D scene through the script API and its natives:
// every ray, line, sphere and overlap form, the component members, and the
// trigger and collision messages a script behaviour receives.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Application/ManualTimeSinceStartup.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Lifecycle/AddComponent.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Core/SceneLoad/TagLayerTables.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/Testing/GraphicsServicesScope.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CharacterController.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/SphereCollider.h"
#include "Runtime/PhysicsModule/MeshCollider.h"
#include "Runtime/PhysicsModule/PhysicsModule.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/ScriptBindings/Physics/PhysicsBindings.h"
#include "Runtime/Scripting/ScriptingRuntime.h"
#include "Runtime/Time/TimeManager.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Physics/Collision.h"
#include "ScriptAPI/Physics/ControllerColliderHit.h"
#include "ScriptAPI/Physics/MeshCollider.h"
#include "ScriptAPI/Physics/Physics.h"

namespace PhysicsBindingsTests
{
namespace
{
namespace S = DivivUvozev;
constexpr float kInf = std::numeric_limits<float>::infinity();

std::string NameOf(const Ref<S::Collider>& collider)
{
    // A missing collider yields the text "null" instead of an exception, so a failed expectation
    // shows a readable name.
    return collider ? collider->gameObject()->name()->ToUTF8() : std::string("null");
}

// Writes "<message>:<other game object>" for the 3D messages it receives
// and keeps the last collision.
class Watcher : public S::MonoBehaviour
{
public:
    // Static because the script runtime creates the instances. Watchers on different objects write
    // into this one list, which therefore also records the order in which their messages arrived.
    static inline std::vector<std::string> heard;
    static inline Ref<S::Collision> lastCollision;

    void OnTriggerEnter(Ref<S::Collider> other) { heard.push_back("TriggerEnter:" + NameOf(other)); }
    void OnCollisionEnter(Ref<S::Collision> collision)
    {
        // Stored before the text is added; the collision test polls this reference to know when to
        // stop stepping.
        lastCollision = collision;
        heard.push_back("CollisionEnter:" + NameOf(collision->collider()));
    }
};

// Hears the hits of its game object's character controller; with
// `disableOnHit` it switches the controller off from the first one.
class HitWatcher : public S::MonoBehaviour
{
public:
    // Shared by the instances like the list in Watcher, so it outlives a test and is emptied in
    // TearDown.
    static inline std::vector<Ref<S::ControllerColliderHit>> hits;
    static inline bool disableOnHit = false;

    void OnControllerColliderHit(Ref<S::ControllerColliderHit> hit)
    {
        // The hit is recorded before the controller is switched off, so the one that triggers the
        // switch still counts.
        hits.push_back(hit);
        if (disableOnHit)
            hit->m_Controller->set_enabled(false);
    }
};

// The cast is unchecked and relies on T::kClassID naming T itself. Awakening is left to the
// caller, which lets SetUp configure a manager first.
template<class T> T* Produce()
{
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

void StartScripting()
{
    // The lambda initializes a function-local static, so the setup runs once per process and later
    // tests pass straight through. The runtime, its images and its registered classes are shared
    // by the tests.
    static bool started = [] {
        // The natives are installed before the registration callback is set and the runtime
        // starts, so the physics area is already known when the internal calls get registered.
        InstallPhysicsBindings();
        InstallPhysicsModule();
        SetInternalCallRegistration(&RegisterAllInternalCalls);
        InitializeScriptingRuntime();
        S::RegisterEngineImage();
        S::RegisterPhysicsClasses();
        // This name is repeated in the assembly list that SetUp gives the MonoManager; the two
        // must match for the watcher classes to be found.
        ScriptRuntime::Image& image = ScriptRuntime::CreateImage("PhysicsBindingsTests.dll");
        // Messages are looked up by the registered name, so a handler added to a watcher stays
        // unheard until it is listed here. MonoBehaviour must be registered already, as it is the
        // base.
        ScriptRuntime::ClassBuilder<Watcher>(image)
            .Name("PhysicsBindingsTests", "Watcher")
            .Base<S::MonoBehaviour>()
            .Method<&Watcher::OnTriggerEnter>("OnTriggerEnter")
            .Method<&Watcher::OnCollisionEnter>("OnCollisionEnter");
        ScriptRuntime::ClassBuilder<HitWatcher>(image)
            .Name("PhysicsBindingsTests", "HitWatcher")
            .Base<S::MonoBehaviour>()
            .Method<&HitWatcher::OnControllerColliderHit>("OnControllerColliderHit");
        return true;
    }();
    (void)started;
}

// Returns the full class name of the script exception, or an empty string when nothing was raised,
// so comparing with a name also fails if the call quietly succeeds. Other C++ exceptions pass
// through.
template<class F> std::string RaisedClass(F&& call)
{
    try
    {
        call();
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        return e.GetException()->GetClass()->FullName();
    }
    return "";
}
} // namespace

class PhysicsBindingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        console = std::make_unique<LogCapture>();
        // Scripting must be up before the MonoManager awakens with its list of assemblies.
        StartScripting();
        auto* mono = Produce<MonoManager>();
        mono->GetAssemblyNames() = {"DivivUvozev.dll", "PhysicsBindingsTests.dll"};
        mono->AwakeFromLoad(kDefaultAwakeFromLoad);
        RegisterDefaultTagsAndLayers();
        // A clock set by hand keeps results from depending on how fast the test machine runs.
        SetManualTimeSinceStartup(100.0);
        SetManagerPtrInContext(ManagerContext::kTimeManager, Produce<TimeManager>());
        // Cleanup followed by initialization gives each test its own physics state; without it,
        // shapes or settings from an earlier test could affect the casts.
        PhysicsManager::CleanupClass();
        PhysicsManager::InitializeClass();
        manager = Produce<PhysicsManager>();
        manager->Reset();
        // The manager goes into the context before it awakens, and the natives find it there by
        // their own lookup, not through the fixture's pointer.
        SetManagerPtrInContext(ManagerContext::kPhysicsManager, manager);
        manager->AwakeFromLoad(kDefaultAwakeFromLoad);
        Watcher::heard.clear();
    }
    void TearDown() override
    {
        // The static references are dropped before the game objects are destroyed, so no script
        // object from this test is carried into the next one.
        Watcher::lastCollision = nullptr;
        HitWatcher::hits.clear();
        HitWatcher::disableOnHit = false;
        // Children go with their parents.
        for (const PPtr<Ruvov::GameObject>& gameObject : made)
            if (Ruvov::GameObject* alive = gameObject)
                DestroyObjectHighLevel(alive);
        made.clear();
        // Meshes go after the game objects, so a MeshCollider is gone before the mesh it uses is
        // freed.
        for (Mesh* mesh : meshes)
        {
            mesh->MainThreadCleanup();
            DestroySingleObject(mesh);
        }
        meshes.clear();
        SetManagerPtrInContext(ManagerContext::kPhysicsManager, nullptr);
        ClearManualTimeSinceStartup();
        // Released last, so that messages logged during the destruction above are still captured.
        console.reset();
    }

    Ruvov::GameObject& MakeObject(const char* name, Vector3f position, Ruvov::GameObject* parent = nullptr)
    {
        Ruvov::GameObject* gameObject = CreateGameObject(name, {"Transform"});
        // Children are recorded along with their parents. TearDown copes with that because a PPtr
        // to an object already destroyed converts to null.
        made.push_back(gameObject);
        if (parent != nullptr)
            gameObject->GetTransform()->SetParent(parent->GetTransform());
        // The position is set after the parent, so it is applied with the final parent in place
        // and is not altered by the later attachment.
        gameObject->GetTransform()->SetPosition(position);
        return *gameObject;
    }
    template<class T> T& Add(Ruvov::GameObject& gameObject)
    {
        std::string error;
        return *static_cast<T*>(AddComponent(gameObject, T::kClassID, nullptr, &error));
    }
    BoxCollider& Box(const char* name, Vector3f position, Vector3f size = {1, 1, 1})
    {
        BoxCollider& box = Add<BoxCollider>(MakeObject(name, position));
        box.SetSize(size);
        return box;
    }
    // Wrapping the same engine object again gives the same script object, which is why the tests
    // can compare wrappers by address.
    template<class Sc, class E> Ref<Sc> Wrap(E& object) { return ScriptingWrapperFor<Sc>(&object); }
    Ref<S::GameObject> Wrap(Ruvov::GameObject& gameObject) { return ScriptingWrapperFor<S::GameObject>(&gameObject); }
    // Calls the physics update directly, without advancing the time manager, so a test controls
    // exactly how many steps are run.
    void Step(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            manager->FixedUpdate();
    }

    std::unique_ptr<LogCapture> console;
    // Declared before the services scope, which takes a reference to it: members are constructed
    // in this order and destroyed in reverse, so the device outlives the scope.
    RecordingGfxDevice device;
    // The device is the main device for the test; what was there comes back after it.
    GraphicsServicesScope services{device};
    // PPtr is used because a parent may take its children along before TearDown reaches them. The
    // mesh list can hold raw pointers, as TearDown alone destroys those.
    std::vector<PPtr<Ruvov::GameObject>> made;
    std::vector<Mesh*> meshes;
    PhysicsManager* manager = nullptr;
};

TEST_F(PhysicsBindingsTest, EveryScriptSlotFindsItsNative)
{
    // The self-test returns its complaints as strings, so comparing with an empty list prints the
    // offending names on failure.
    EXPECT_EQ(std::vector<std::string>{}, S::CheckPhysicsInternalCalls());
}

TEST_F(PhysicsBindingsTest, RayFormsAgreeOnTheNearestCollider)
{
    BoxCollider& near = Box("Near", {3, 0, 0});
    Box("Far", {6, 0, 0});
    Ruvov::GameObject& ignored = MakeObject("Ignored", {1.5f, 0, 0});
    // Layer 2 is left out of the default mask. This box is nearer than "Near", with its face at x
    // = 1.25, so a ray that wrongly saw it would report it first.
    ignored.SetLayer(2);
    Add<BoxCollider>(ignored).SetSize(Vector3f(0.5f, 0.5f, 0.5f));
    const S::Vector3 origin(0, 0, 0), along(2, 0, 0); // not normalized: the native does it

    S::RaycastHit hit;
    ASSERT_TRUE(S::Physics::Raycast(origin, along, hit));
    EXPECT_EQ(Wrap<S::Collider>(near).Get(), hit.collider().Get());
    // "Near" is centred on x = 3 with size 1, so its face is at 2.5. A direction of length 2 used
    // as it stands would not give that distance.
    EXPECT_NEAR(2.5f, hit.distance(), 1e-4f);
    EXPECT_NEAR(2.5f, hit.point().x, 1e-4f);
    EXPECT_NEAR(-1.0f, hit.normal().x, 1e-5f);
    EXPECT_EQ(Wrap<S::Collider>(near)->transform().Get(), hit.transform().Get());
    EXPECT_EQ(nullptr, hit.rigidbody().Get());

    EXPECT_TRUE(S::Physics::Raycast(origin, along));
    // The limit 2 falls short of 2.5. Were the direction not normalized, 2 times its length would
    // reach 4 and hit.
    EXPECT_FALSE(S::Physics::Raycast(origin, along, 2.0f));
    EXPECT_TRUE(S::Physics::Raycast(origin, along, 2.0f, -1)); // the "Ignore Raycast" box
    EXPECT_TRUE(S::Physics::Raycast(S::Ray(origin, along)));
    S::RaycastHit viaRay;
    ASSERT_TRUE(S::Physics::Raycast(S::Ray(origin, along), viaRay, 10.0f));
    EXPECT_EQ(hit.collider().Get(), viaRay.collider().Get());

    S::RaycastHit line;
    // The segment ends at 2.4, just before the face at 2.5; the miss must also leave the collider
    // null.
    EXPECT_FALSE(S::Physics::Linecast(origin, {2.4f, 0, 0}, line));
    EXPECT_EQ(nullptr, line.collider().Get());
    // Cast backwards from x = 10, the segment meets "Far" first, at 6.5, which shows that the
    // start point decides what is nearest.
    ASSERT_TRUE(S::Physics::Linecast({10, 0, 0}, origin, line));
    EXPECT_EQ(std::string("Far"), NameOf(line.collider()));

    // The default mask finds "Near" and "Far", mask -1 adds the box on layer 2, and mask 0 selects
    // no layer, so the count is 0.
    EXPECT_EQ(2, S::Physics::RaycastAll(origin, along).Count());
    EXPECT_EQ(3, S::Physics::RaycastAll(S::Ray(origin, along), kInf, -1).Count());
    EXPECT_EQ(0, S::Physics::RaycastAll(origin, along, kInf, 0).Count());
}

TEST_F(PhysicsBindingsTest, ZeroDirectionHitsNothing)
{
    Box("Around", {0, 0, 0}, {4, 4, 4});
    S::RaycastHit hit;
    // A collider is put into the hit beforehand, so the null check below proves that the miss
    // cleared it and not merely that it was never set.
    hit.m_Collider = Wrap<S::Collider>(Box("Stale", {9, 9, 9}));
    EXPECT_FALSE(S::Physics::Raycast({0, 0, -5}, {0, 0, 1e-6f}, hit));
    EXPECT_EQ(nullptr, hit.collider().Get());
    EXPECT_FALSE(S::Physics::Raycast({0, 0, -5}, {0, 0, 0}));
    EXPECT_EQ(0, S::Physics::RaycastAll({0, 0, -5}, {0, 0, 0}).Count());
    EXPECT_FALSE(S::Physics::SphereCast({0, 0, -5}, 0.5f, {0, 0, 0}, hit));
    // A length of 1e-4 is above the limit of 1e-5. The direction is normalized and meets the box's
    // face at z = -2, so the misses above are due to the direction and not to the scene.
    EXPECT_TRUE(S::Physics::Raycast({0, 0, -5}, {0, 0, 1e-4f}));
}

TEST_F(PhysicsBindingsTest, SphereCastsAndOverlapChecks)
{
    BoxCollider& wall = Box("Wall", {0, 0, 10}, {4, 4, 1});
    S::RaycastHit hit;
    ASSERT_TRUE(S::Physics::SphereCast({1.5f, 0, 0}, 0.5f, {0, 0, 1}, hit));
    EXPECT_EQ(Wrap<S::Collider>(wall).Get(), hit.collider().Get());
    // The wall's near face is at z = 9.5 and the sphere's radius is 0.5, so its centre travels 9.
    // That is also why the limit of 8 misses two lines on.
    EXPECT_NEAR(9.0f, hit.distance(), 0.05f);
    EXPECT_TRUE(S::Physics::SphereCast(S::Ray({0, 0, 0}, {0, 0, 1}), 0.5f));
    EXPECT_FALSE(S::Physics::SphereCast(S::Ray({0, 0, 0}, {0, 0, 1}), 0.5f, 8.0f));
    // Passing beside the wall, the sphere's radius decides.
    EXPECT_TRUE(S::Physics::SphereCast(S::Ray({2.3f, 0, 0}, {0, 0, 1}), 0.5f, hit, 20.0f));
    // The wall ends at x = 2. From 2.3 the gap of 0.3 is less than the radius 0.5 and the sphere
    // hits; from 2.6 the gap is 0.6 and it passes.
    EXPECT_FALSE(S::Physics::SphereCast(S::Ray({2.6f, 0, 0}, {0, 0, 1}), 0.5f, hit, 20.0f));

    // At 9.2 the sphere reaches z = 9.7, past the face at 9.5. From 8.8 with radius 0.25 it
    // reaches 9.05 and stays clear.
    EXPECT_TRUE(S::Physics::CheckSphere({0, 0, 9.2f}, 0.5f));
    EXPECT_FALSE(S::Physics::CheckSphere({0, 0, 8.8f}, 0.25f));
    EXPECT_FALSE(S::Physics::CheckSphere({0, 0, 9.2f}, 0.5f, 0));
    // The far end at 9.6 already lies inside the wall; with the end at 9.0 the capsule reaches
    // just 9.1.
    EXPECT_TRUE(S::Physics::CheckCapsule({0, 0, 5}, {0, 0, 9.6f}, 0.1f));
    EXPECT_FALSE(S::Physics::CheckCapsule({0, 0, 5}, {0, 0, 9.0f}, 0.1f));
}

TEST_F(PhysicsBindingsTest, ComponentMembersReachTheEngine)
{
    Ruvov::GameObject& crate = MakeObject("Crate", {0, 0, 0});
    Rigidbody& body = Add<Rigidbody>(crate);
    // Without gravity the velocities below come from AddForce alone.
    body.SetUseGravity(false);
    // The collider sits on a child while the body is on the parent, so the lookup has to climb the
    // hierarchy to find the body.
    Ruvov::GameObject& part = MakeObject("Part", {0, 0, 0}, &crate);
    BoxCollider& box = Add<BoxCollider>(part);
    Ref<S::Collider> collider = Wrap<S::Collider>(box);
    Ref<S::Rigidbody> script = Wrap<S::Rigidbody>(body);

    EXPECT_EQ(script.Get(), collider->attachedRigidbody().Get());
    S::RaycastHit hit;
    ASSERT_TRUE(S::Physics::Raycast({-5, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(script.Get(), hit.rigidbody().Get());
    EXPECT_EQ(Wrap(crate)->transform().Get(), hit.transform().Get()); // the body's, not the part's

    EXPECT_FALSE(collider->isTrigger());
    collider->set_isTrigger(true);
    EXPECT_TRUE(box.GetIsTrigger());
    EXPECT_TRUE(collider->isTrigger());
    const S::Bounds bounds = collider->bounds();
    EXPECT_NEAR(0.5f, bounds.extents().x, 1e-5f);
    collider->set_enabled(false);
    EXPECT_FALSE(box.GetEnabled());
    EXPECT_EQ(nullptr, collider->attachedRigidbody().Get()); // no shape
    EXPECT_EQ(nullptr, Wrap<S::Collider>(Box("Loose", {9, 0, 0}))->attachedRigidbody().Get());

    // VelocityChange sets the speed without regard to mass. With gravity off it should still be 3
    // after ten steps, which with steps of 0.02 s would be a path of 0.6.
    script->AddForce({0, 0, 3}, S::ForceMode::VelocityChange);
    Step(10);
    EXPECT_NEAR(3.0f, body.GetVelocity().z, 1e-4f);
    EXPECT_GT(crate.GetTransform()->GetPosition().z, 0.4f);
    script->AddForce({0, 0, -6}); // a force over one step: -6 * dt on a 1 kg body
    Step();
    EXPECT_NEAR(3.0f - 6.0f * GetTimeManager().GetFixedDeltaTime(), body.GetVelocity().z, 1e-4f);
}

TEST_F(PhysicsBindingsTest, ADestroyedComponentRaisesNullReference)
{
    Ruvov::GameObject& crate = MakeObject("Crate", {0, 0, 0});
    BoxCollider& box = Add<BoxCollider>(crate);
    Rigidbody& rigidbody = Add<Rigidbody>(crate);
    // The wrappers are taken while the components are alive. The references keep the script
    // objects in existence after the engine side is gone, which is the state under test.
    Ref<S::Collider> collider = Wrap<S::Collider>(box);
    Ref<S::Rigidbody> body = Wrap<S::Rigidbody>(rigidbody);
    DestroyObjectHighLevel(&rigidbody);
    DestroyObjectHighLevel(&box);

    const std::string nullReference = "System.NullReferenceException";
    EXPECT_EQ(nullReference, RaisedClass([&] { collider->set_isTrigger(true); }));
    EXPECT_EQ(nullReference, RaisedClass([&] { collider->isTrigger(); }));
    EXPECT_EQ(nullReference, RaisedClass([&] { collider->attachedRigidbody(); }));
    EXPECT_EQ(nullReference, RaisedClass([&] { collider->bounds(); }));
    EXPECT_EQ(nullReference, RaisedClass([&] { collider->set_enabled(false); }));
    EXPECT_EQ(nullReference, RaisedClass([&] { body->AddForce({1, 1, 1}); }));
    // A collision built by hand has neither a rigidbody nor a collider, so there is nothing to
    // take a game object from; the controller hit below is the same case.
    Ref<S::Collision> empty = MakeRef<S::Collision>();
    EXPECT_EQ(nullReference, RaisedClass([&] { empty->gameObject(); }));
    Ref<S::ControllerColliderHit> noHit = MakeRef<S::ControllerColliderHit>();
    EXPECT_EQ(nullReference, RaisedClass([&] { noHit->gameObject(); }));
}

TEST_F(PhysicsBindingsTest, ScriptsHearTriggerAndCollisionMessages)
{
    manager->SetGravity(Vector3f(0, 0, 0));
    Ruvov::GameObject& zone = MakeObject("Zone", {0, 3, 0});
    BoxCollider& zoneBox = Add<BoxCollider>(zone);
    zoneBox.SetSize(Vector3f(2, 2, 2));
    // The zone spans y = 2 to 4. As a trigger it reports the ball but does not stop it, so the
    // ball can go on to the ground.
    zoneBox.SetIsTrigger(true);
    Wrap(zone)->AddComponent<Watcher>();
    BoxCollider& ground = Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    Ruvov::GameObject& ball = MakeObject("Ball", {0, 6, 0});
    Rigidbody& body = Add<Rigidbody>(ball);
    body.SetUseGravity(false);
    Add<SphereCollider>(ball).SetRadius(0.5f);
    Wrap(ball)->AddComponent<Watcher>();
    Wrap<S::Rigidbody>(body)->AddForce({0, -6, 0}, S::ForceMode::VelocityChange);

    // Stops at the first collision, so the velocity compared below is the one that step left. The
    // bound of 120 makes a missing message fail the test instead of looping forever.
    for (int i = 0; i < 120 && Watcher::lastCollision == nullptr; ++i)
        Step();
    // Zone and ball each carry a Watcher and hear the other's name. The ground has none, so the
    // collision appears once, from the ball's side.
    EXPECT_EQ((std::vector<std::string>{"TriggerEnter:Ball", "TriggerEnter:Zone", "CollisionEnter:Ground"}),
              Watcher::heard);
    ASSERT_NE(nullptr, Watcher::lastCollision.Get());
    EXPECT_EQ(Wrap(*ground.GetGameObjectPtr()).Get(), Watcher::lastCollision->gameObject().Get());
    EXPECT_EQ(nullptr, Watcher::lastCollision->rigidbody().Get());
    // The ground's velocity minus the ball's, as the step left it.
    EXPECT_NEAR(-body.GetVelocity().y, Watcher::lastCollision->relativeVelocity().y, 1e-5f);
    ASSERT_GT(Watcher::lastCollision->contacts().Count(), 0);
    const S::ContactPoint contact = Watcher::lastCollision->contacts()[0];
    // The normal points from the ground up to the ball, the receiver, whose own collider is the
    // contact's "this" side.
    EXPECT_NEAR(1.0f, contact.normal().y, 1e-4f);
    EXPECT_EQ(std::string("Ball"), NameOf(contact.thisCollider()));
    EXPECT_EQ(std::string("Ground"), NameOf(contact.otherCollider()));
}

// The teacher's view beam: a flat cone of three triangles in the beam's
// local units, on an object scaled to the room, given to a MeshCollider a
// script adds, then made a trigger that a flying classmate passes through.
TEST_F(PhysicsBindingsTest, TheBeamConeFromAScriptCatchesWhatFliesThroughIt)
{
    manager->SetGravity(Vector3f(0, 0, 0));
    Mesh* cone = CreateMeshFromCode();
    cone->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    // The mesh is an object of its own, not a component, so destroying the beam would not free it;
    // the list hands it to TearDown.
    meshes.push_back(cone);
    const Vector3f outline[] = {{0, 0, 0},     {715, -1400, 0},  {200, -1500, 0}, {-200, -1500, 0}, {-715, -1400, 0},
                                {0, 0, 0},     {200, -1500, 0},  {-200, -1500, 0}, {0, 0, 0}};
    cone->SetVertices(outline, 9);
    // Vertices are not shared: indices 0-2 form the right triangle, 3-5 the left and 6-8 the
    // middle one. This order gives the face numbers 0, 1 and 2 checked below.
    const uint32_t triangles[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    cone->SetTriangles(triangles, 9, 0, kPrimitiveTriangles);

    Ruvov::GameObject& beam = MakeObject("Beam", {0, 20, 0});
    // At this scale the 1500 units of the cone become 15 in the world, from the tip at y = 20 down
    // to y = 5.
    beam.GetTransform()->SetLocalScale(Vector3f(0.01f, 0.01f, 0.01f));
    Ref<S::MeshCollider> collider = Wrap(beam)->AddComponent<S::MeshCollider>();
    ASSERT_NE(nullptr, collider.Get());
    EXPECT_EQ(nullptr, collider->sharedMesh().Get());
    collider->set_sharedMesh(ScriptingWrapperFor<S::Mesh>(cone));
    EXPECT_EQ(ScriptingWrapperFor<S::Mesh>(cone).Get(), collider->sharedMesh().Get());

    // World (3, 10) is local (300, -1000): inside the right triangle; (6, 10) is outside the cone.
    struct Case { float x; bool hits; uint32_t face; };
    // At local y = -1000 the middle triangle reaches x = 133 to either side and the outer edge
    // lies near 511. So 300 is in the right triangle, 0 in the middle, -300 in the left, and 600
    // is outside.
    for (const Case& c : {Case{3, true, 0}, Case{0, true, 2}, Case{-3, true, 1}, Case{6, false, 0}})
    {
        SCOPED_TRACE(c.x);
        S::RaycastHit hit;
        ASSERT_EQ(c.hits, S::Physics::Raycast({c.x, 10, -5}, {0, 0, 1}, hit, 20.0f));
        if (!c.hits)
            continue;
        EXPECT_EQ(collider.Get(), hit.collider().Get());
        EXPECT_EQ(c.face, hit.m_FaceID);
        // The cone lies flat in the plane z = 0 and the rays start at z = -5.
        EXPECT_NEAR(5.0f, hit.distance(), 1e-4f);
    }

    // Switched after the casts, so the solid mesh is tested first and the same collider then has
    // to let a body through.
    collider->set_isTrigger(true);
    Ruvov::GameObject& classmate = MakeObject("Classmate", {0, 10, -3});
    Rigidbody& body = Add<Rigidbody>(classmate);
    body.SetUseGravity(false);
    Add<SphereCollider>(classmate).SetRadius(0.5f);
    Wrap(classmate)->AddComponent<Watcher>();
    Wrap<S::Rigidbody>(body)->AddForce({0, 0, 5}, S::ForceMode::VelocityChange);
    // The classmate starts at z = -3 with speed 5. With steps of 0.02 s, 60 of them cover 6 units
    // and end at z = 3, beyond the plane of the cone.
    Step(60);
    EXPECT_EQ((std::vector<std::string>{"TriggerEnter:Beam"}), Watcher::heard);
    EXPECT_GT(classmate.GetTransform()->GetPosition().z, 2.0f); // passed through, not stopped

    // Null removes the mesh: the ray at x = 3 that hit face 0 above must now find nothing.
    collider->set_sharedMesh(nullptr);
    EXPECT_FALSE(S::Physics::Raycast({3, 10, -5}, {0, 0, 1}, 20.0f)); // clear of the classmate
}
} // namespace PhysicsBindingsTests

namespace PhysicsBindingsTests
{
// A script walks a character controller with SimpleMove and hears the
// ground; a handler that switches the controller off ends the dispatch and
// the move leaves the transform where it was.
TEST_F(PhysicsBindingsTest, ScriptsWalkACharacterControllerAndHearItsHits)
{
    TimeManager& time = GetTimeManager();
    // A capture rate of 50 makes a frame last 0.02 s whatever the clock says, so SimpleMove covers
    // a known distance.
    time.SetCaptureFramerate(50);
    time.Update();
    time.Update();
    BoxCollider& ground = Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    // With height 2 the capsule reaches 1 below its centre, so at y = 1.2 it starts 0.2 above the
    // ground and must fall before it can be grounded.
    Ruvov::GameObject& hero = MakeObject("Hero", {0, 1.2f, 0});
    CharacterController& controller = Add<CharacterController>(hero);
    controller.SetRadius(0.5f);
    controller.SetHeight(2.0f);
    Wrap(hero)->AddComponent<HitWatcher>();
    Ref<S::CharacterController> script = Wrap<S::CharacterController>(controller);

    bool grounded = false;
    // SimpleMove applies the fall itself and returns whether the controller stands on something;
    // 30 calls bound the wait.
    for (int i = 0; i < 30 && !grounded; ++i)
        grounded = script->SimpleMove({2, 0, 0});
    ASSERT_TRUE(grounded);
    ASSERT_FALSE(HitWatcher::hits.empty());
    const Ref<S::ControllerColliderHit>& hit = HitWatcher::hits.back();
    EXPECT_EQ(script.Get(), hit->m_Controller.Get());
    EXPECT_EQ(Wrap<S::Collider>(ground).Get(), hit->collider().Get());
    EXPECT_NEAR(1.0f, hit->normal().y, 1e-3f);
    // The last hit comes from the downward part of the move, so its direction is -y although the
    // script asked for x.
    EXPECT_NEAR(-1.0f, hit->moveDirection().y, 1e-3f);
    EXPECT_EQ(0, hit->m_Push);
    EXPECT_EQ(2.0f, script->height());
    script->SimpleMove({2, 0, 0});
    EXPECT_NEAR(2.0f, script->velocity().x, 0.01f);

    // The wall's near face is at x = 0.7. At speed 40 a frame of 0.02 s asks for 0.8 units, enough
    // to run into it.
    Box("Wall", {1.2f, 1, 0}, {1, 2, 4});
    // Hits from the walk are dropped, so the count below covers the last move alone.
    HitWatcher::hits.clear();
    HitWatcher::disableOnHit = true;
    const Vector3f before = hero.GetTransform()->GetPosition();
    script->SimpleMove({40, 0, 0}); // touches the ground and the wall
    // Ground and wall would give more than one hit; a count of 1 shows that the dispatch ended
    // when the handler switched the controller off.
    EXPECT_EQ(1u, HitWatcher::hits.size());
    // Switching off releases the underlying controller in the middle of the move, so code that
    // runs after the dispatch must not rely on it still being there.
    EXPECT_EQ(nullptr, controller.GetKitController());
    EXPECT_EQ(before.x, hero.GetTransform()->GetPosition().x);
}
} // namespace PhysicsBindingsTests
