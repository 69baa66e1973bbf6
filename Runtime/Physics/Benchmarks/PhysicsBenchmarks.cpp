// The manager's fixed step, a transform move pushed to an actor, the
// contact dispatch, character controllers' SimpleMove and a chain of hinge
// joints, each beside the bare Bullet calls they wrap, on the same world.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include "Platform/Application/ManualTimeSinceStartup.h"
#include "Platform/PhysicsKit/SDK.h"
#include "Runtime/Core/Lifecycle/AddComponent.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Lifecycle/LifecycleClasses.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Testing/SceneTestStartup.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CharacterController.h"
#include "Runtime/Physics/HingeJoint.h"
#include "Runtime/Physics/PhysicsClasses.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Time/TimeClasses.h"
#include "Runtime/Time/TimeManager.h"

namespace
{
// At 32 to a row this makes 31 full rows and one of 8.
constexpr int kBoxes = 1000;

// The environment and managers are global, so they are set up on the first call and reused by
// every benchmark. All benchmarks therefore share one physics world, and each must destroy what it
// made.
PhysicsManager& StartPhysicsOnce()
{
    static PhysicsManager* manager = nullptr;
    if (manager != nullptr)
        return *manager;
    ObjectTestStartup startup = MakeSceneTestStartup({GetLifecycleClassImplementations(), GetTimeClassImplementations(), GetPhysicsClassImplementations()});
    StartObjectTestEnvironment(startup);
    // Set before the physics manager is produced and awakened, so the time manager is already in
    // the context by then.
    SetManagerPtrInContext(ManagerContext::kTimeManager,
                           Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    manager = static_cast<PhysicsManager*>(
        Object::Produce(PhysicsManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    manager->Reset();
    SetManagerPtrInContext(ManagerContext::kPhysicsManager, manager);
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    return *manager;
}

// A plane and a stack of boxes falling onto it, made through the components.
std::vector<Ruvov::GameObject*> MakeFallingBoxes()
{
    // The ground is 1 high and centred at -0.5, which puts its top at height 0. It gets a collider
    // but, unlike the boxes, no Rigidbody.
    std::vector<Ruvov::GameObject*> objects;
    Ruvov::GameObject* ground = CreateGameObject("Ground", {"Transform"});
    ground->GetTransform()->SetPosition(Vector3f(0, -0.5f, 0));
    auto* plane = static_cast<BoxCollider*>(AddComponent(*ground, BoxCollider::kClassID, nullptr, nullptr));
    plane->SetSize(Vector3f(200, 1, 200));
    objects.push_back(ground);
    for (int i = 0; i < kBoxes; ++i)
    {
        Ruvov::GameObject* box = CreateGameObject("Box", {"Transform"});
        // The boxes form an upright wall at z 0. Box 33 is the second in the second row, at x
        // -22.5 and height 2.5; the last, 999, is at x -13.5 and height 47.5.
        box->GetTransform()->SetPosition(Vector3f(float(i % 32) * 1.5f - 24, 1.0f + float(i / 32) * 1.5f, 0));
        AddComponent(*box, BoxCollider::kClassID, nullptr, nullptr);
        AddComponent(*box, Rigidbody::kClassID, nullptr, nullptr);
        objects.push_back(box);
    }
    return objects;
}

// Objects left behind would be simulated in the next benchmark too. The list is cleared so that no
// pointers to destroyed objects remain.
void DestroyAll(std::vector<Ruvov::GameObject*>& objects)
{
    for (Ruvov::GameObject* object : objects)
        DestroyObjectHighLevel(object);
    objects.clear();
}

// Building and destroying the boxes stays outside the timed loop. The state isn't reset between
// passes, so the average covers the fall as it develops.
void BM_ManagerFixedStep(benchmark::State& state)
{
    PhysicsManager& manager = StartPhysicsOnce();
    std::vector<Ruvov::GameObject*> objects = MakeFallingBoxes();
    for (auto _ : state)
        manager.FixedUpdate();
    DestroyAll(objects);
}
// A fixed count, equal to that of the Bullet baseline: both then time the same number of steps
// from the same start. A count chosen by running time would let the faster one go further into the
// fall.
BENCHMARK(BM_ManagerFixedStep)->Iterations(200);

void BM_BulletStepSimulation(benchmark::State& state)
{
    PhysicsManager& manager = StartPhysicsOnce();
    std::vector<Ruvov::GameObject*> objects = MakeFallingBoxes();
    // The world behind the manager, so the baseline steps the very boxes that the components made.
    btDiscreteDynamicsWorld* world = GetMainPhysicsScene()->GetBulletWorld();
    const float dt = GetTimeManager().GetFixedDeltaTime();
    // With 0 as the maximum of substeps, Bullet advances by exactly dt in one step, instead of
    // collecting time and splitting it into fixed substeps.
    for (auto _ : state)
        world->stepSimulation(dt, 0);
    (void)manager;
    DestroyAll(objects);
}
BENCHMARK(BM_BulletStepSimulation)->Iterations(200);

// The object has no collider, so what is timed is the way from SetPosition to the actor, without
// any shape of its own.
void BM_RigidbodyTransformMove(benchmark::State& state)
{
    StartPhysicsOnce();
    Ruvov::GameObject* object = CreateGameObject("Moved", {"Transform"});
    AddComponent(*object, Rigidbody::kClassID, nullptr, nullptr);
    Transform* transform = object->GetTransform();
    float x = 0.0f;
    for (auto _ : state)
    {
        x += 0.001f;
        transform->SetPosition(Vector3f(x, 0, 0)); // the change reaches the actor
    }
    DestroyObjectHighLevel(object);
}
BENCHMARK(BM_RigidbodyTransformMove);

// The push alone: the transform-changed handler reading the transform's
// world pose and setting the actor's.
void BM_RigidbodyTransformPush(benchmark::State& state)
{
    StartPhysicsOnce();
    Ruvov::GameObject* object = CreateGameObject("Moved", {"Transform"});
    auto* body = static_cast<Rigidbody*>(AddComponent(*object, Rigidbody::kClassID, nullptr, nullptr));
    // The handler is called directly and the transform stays where it is. The difference from
    // BM_RigidbodyTransformMove is thus roughly the transform's own work in setting a position and
    // sending out the change.
    for (auto _ : state)
        body->TransformChanged(3);
    DestroyObjectHighLevel(object);
}
BENCHMARK(BM_RigidbodyTransformPush);

// Baseline for the two transform benchmarks: it writes the pose straight into the Bullet body that
// the component's actor wraps, passing by Transform and Rigidbody.
void BM_BulletSetWorldTransform(benchmark::State& state)
{
    StartPhysicsOnce();
    Ruvov::GameObject* object = CreateGameObject("Moved", {"Transform"});
    auto* body = static_cast<Rigidbody*>(AddComponent(*object, Rigidbody::kClassID, nullptr, nullptr));
    btRigidBody* bullet = body->GetActor()->GetBulletBody();
    float x = 0.0f;
    for (auto _ : state)
    {
        x += 0.001f;
        bullet->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(x, 0, 0)));
        // Nothing reads the pose afterwards, so this keeps the compiler from dropping the writes.
        benchmark::DoNotOptimize(bullet);
    }
    DestroyObjectHighLevel(object);
}
BENCHMARK(BM_BulletSetWorldTransform);

// Counts the boxes, each of which makes one pair with the ground.
constexpr int kTouchingPairs = 500;

// Boxes resting on the ground, each body asking for every contact report.
std::vector<Ruvov::GameObject*> MakeRestingBoxes()
{
    std::vector<Ruvov::GameObject*> objects;
    Ruvov::GameObject* ground = CreateGameObject("Ground", {"Transform"});
    ground->GetTransform()->SetPosition(Vector3f(0, -0.5f, 0));
    static_cast<BoxCollider*>(AddComponent(*ground, BoxCollider::kClassID, nullptr, nullptr))
        ->SetSize(Vector3f(200, 1, 200));
    objects.push_back(ground);
    for (int i = 0; i < kTouchingPairs; ++i)
    {
        Ruvov::GameObject* box = CreateGameObject("Box", {"Transform"});
        // A grid of 25 by 20 with a spacing of 2: box 26 is at x -23, z -18. At height 0.49 the
        // underside of a box 1 high is at -0.01, just inside the ground, so contact exists from
        // the start without any falling.
        box->GetTransform()->SetPosition(Vector3f(float(i % 25) * 2.0f - 25, 0.49f, float(i / 25) * 2.0f - 20));
        AddComponent(*box, BoxCollider::kClassID, nullptr, nullptr);
        auto* body = static_cast<Rigidbody*>(AddComponent(*box, Rigidbody::kClassID, nullptr, nullptr));
        // Set on the actor, which exists only once the Rigidbody has been added.
        body->GetActor()->SetGroup(2);
        objects.push_back(box);
    }
    return objects;
}

// The zero step with its reports, records and their dispatch to the
// touching objects.
void BM_ContactDispatch(benchmark::State& state)
{
    PhysicsManager& manager = StartPhysicsOnce();
    std::vector<Ruvov::GameObject*> objects = MakeRestingBoxes();
    // The first pass finds the contacts as new. Running it before the loop leaves the timed passes
    // with contacts that already exist.
    manager.TimeStoppedUpdate();
    for (auto _ : state)
        manager.TimeStoppedUpdate();
    DestroyAll(objects);
}
BENCHMARK(BM_ContactDispatch)->Iterations(300);

// Baseline: the same collision pass and a walk over Bullet's manifolds.
void BM_ManifoldWalk(benchmark::State& state)
{
    StartPhysicsOnce();
    std::vector<Ruvov::GameObject*> objects = MakeRestingBoxes();
    btDiscreteDynamicsWorld* world = GetMainPhysicsScene()->GetBulletWorld();
    // Matches the untimed first pass of BM_ContactDispatch, so here too the manifolds exist before
    // timing starts.
    world->performDiscreteCollisionDetection();
    for (auto _ : state)
    {
        world->performDiscreteCollisionDetection();
        btDispatcher* dispatcher = world->getDispatcher();
        float sum = 0.0f;
        for (int i = 0; i < dispatcher->getNumManifolds(); ++i)
        {
            const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(i);
            // A manifold can stay while two bounding boxes overlap without the shapes touching, so
            // its contact count may be 0.
            for (int j = 0; j < manifold->getNumContacts(); ++j)
                sum += manifold->getContactPoint(j).getDistance();
        }
        // The distances are summed and the sum kept alive only so that the compiler can't remove
        // the walk.
        benchmark::DoNotOptimize(sum);
    }
    DestroyAll(objects);
}
BENCHMARK(BM_ManifoldWalk)->Iterations(300);

constexpr int kControllers = 100;
constexpr int kObstacles = 20;
// At 0.02 s a frame this is 0.02 along x and 0.01 along z, so 500 frames cover up to 10 and 5
// units, enough to bring walkers up against obstacles.
const Vector3f kWalkSpeed(1.0f, 0.0f, 0.5f);

// Frames of 0.02 s, so SimpleMove moves by the speed over a frame.
void StartFrameClock()
{
    // Call this after StartPhysicsOnce, which provides the time manager, and before
    // MakeControllerField, whose landing moves already depend on the frame time. The rate of 50
    // gives 1/50 = 0.02 s, whatever the real speed of the loop.
    SetManualTimeSinceStartup(100.0);
    TimeManager& time = GetTimeManager();
    time.SetCaptureFramerate(50);
    time.Update();
    time.Update();
}

// A floor with 20 boxes in the walkers' way and 100 controllers standing on it.
struct ControllerField
{
    // Everything to destroy, the walkers included.
    std::vector<Ruvov::GameObject*> objects;
    // Components of the walkers in objects, listed for quick looping. They must not be used after
    // DestroyAll.
    std::vector<CharacterController*> controllers;
};

ControllerField MakeControllerField()
{
    ControllerField field;
    Ruvov::GameObject* ground = CreateGameObject("Ground", {"Transform"});
    ground->GetTransform()->SetPosition(Vector3f(0, -0.5f, 0));
    static_cast<BoxCollider*>(AddComponent(*ground, BoxCollider::kClassID, nullptr, nullptr))->SetSize(Vector3f(400, 1, 400));
    field.objects.push_back(ground);
    for (int i = 0; i < kObstacles; ++i)
    {
        Ruvov::GameObject* box = CreateGameObject("Obstacle", {"Transform"});
        // Five columns 6 apart and four rows 6 apart: obstacle 7 is at x 15, z 7.5.
        box->GetTransform()->SetPosition(Vector3f(float(i % 5) * 6.0f + 3.0f, 0.5f, float(i / 5) * 6.0f + 1.5f));
        AddComponent(*box, BoxCollider::kClassID, nullptr, nullptr);
        field.objects.push_back(box);
    }
    for (int i = 0; i < kControllers; ++i)
    {
        Ruvov::GameObject* walker = CreateGameObject("Walker", {"Transform"});
        // Ten by ten walkers: walker 23 is at x 9, z 5. A controller 2 high centred at 1.1 has its
        // foot at 0.1, a little above the floor, so it doesn't start inside it.
        walker->GetTransform()->SetPosition(Vector3f(float(i % 10) * 3.0f, 1.1f, float(i / 10) * 2.5f));
        auto* controller =
            static_cast<CharacterController*>(AddComponent(*walker, CharacterController::kClassID, nullptr, nullptr));
        controller->SetRadius(0.5f);
        controller->SetHeight(2.0f);
        field.objects.push_back(walker);
        field.controllers.push_back(controller);
    }
    // With no speed given, only gravity moves the controllers. Doing this here keeps the landing
    // out of the timed loop and gives the sweeps their starting heights.
    for (CharacterController* controller : field.controllers)
        for (int frame = 0; frame < 10; ++frame)
            controller->SimpleMove(Vector3f(0, 0, 0)); // land
    return field;
}

void BM_ControllersSimpleMove(benchmark::State& state)
{
    StartPhysicsOnce();
    StartFrameClock();
    ControllerField field = MakeControllerField();
    // One pass moves all 100 controllers, so the reported time is for 100 moves. The clock isn't
    // advanced in the loop, so each pass uses the same frame time.
    for (auto _ : state)
        for (CharacterController* controller : field.controllers)
            controller->SimpleMove(kWalkSpeed);
    DestroyAll(field.objects);
}
BENCHMARK(BM_ControllersSimpleMove)->Iterations(500);

// Baseline: one Bullet capsule sweep per controller over the same motion
// (the frame's walk and its gravity), from where the controllers stand.
void BM_BulletCapsuleSweeps(benchmark::State& state)
{
    StartPhysicsOnce();
    StartFrameClock();
    ControllerField field = MakeControllerField();
    btDiscreteDynamicsWorld* world = GetMainPhysicsScene()->GetBulletWorld();
    const float dt = GetTimeManager().GetDeltaTime();
    // One frame of gravity gives a speed of g * dt and hence a drop of g * dt * dt. At 0.02 s the
    // motion is 0.02 along x, about 0.0039 down and 0.01 along z.
    const btVector3 motion(kWalkSpeed.x * dt, -9.81f * dt * dt, kWalkSpeed.z * dt);
    // Bullet takes the radius and the length of the middle part without the caps: 1 + 2 * 0.5 = 2,
    // the height of the controllers.
    btCapsuleShape capsule(0.5f, 1.0f);
    std::vector<btVector3> positions;
    for (CharacterController* controller : field.controllers)
    {
        // The positions are copied and only the copies advance; the controllers themselves stay
        // where they landed.
        const Vector3f p = controller->GetGameObjectPtr()->GetTransform()->GetPosition();
        positions.emplace_back(p.x, p.y, p.z);
    }
    for (auto _ : state)
        for (btVector3& position : positions)
        {
            const btTransform from(btQuaternion::getIdentity(), position);
            const btTransform to(btQuaternion::getIdentity(), position + motion);
            // Made new for each sweep, because the callback keeps the closest fraction found so
            // far and an old one would cut the next sweep short.
            btCollisionWorld::ClosestConvexResultCallback hit(from.getOrigin(), to.getOrigin());
            world->convexSweepTest(&capsule, from, to, hit);
            // The capsule stops at the first hit without sliding on. A hit at fraction 0.25 moves
            // it 0.005 along x instead of 0.02. The new position is the start of the next pass.
            position += motion * (hit.hasHit() ? hit.m_closestHitFraction : 1.0f);
            benchmark::DoNotOptimize(hit.m_closestHitFraction);
        }
    DestroyAll(field.objects);
}
BENCHMARK(BM_BulletCapsuleSweeps)->Iterations(500);

constexpr int kChainLinks = 200;

// 200 boxes, each hinged to the one before; the first hangs from the world.
std::vector<Ruvov::GameObject*> MakeHingeChain()
{
    std::vector<Ruvov::GameObject*> objects;
    // Null for the first link, which is what ties its hinge to the world.
    Rigidbody* previous = nullptr;
    for (int i = 0; i < kChainLinks; ++i)
    {
        Ruvov::GameObject* link = CreateGameObject("Link", {"Transform"});
        // The centres are 1.1 apart and the boxes 1 long, which leaves a gap of 0.1 between
        // neighbours.
        link->GetTransform()->SetPosition(Vector3f(float(i) * 1.1f, 50.0f, 0));
        static_cast<BoxCollider*>(AddComponent(*link, BoxCollider::kClassID, nullptr, nullptr))->SetSize(Vector3f(1, 0.2f, 0.2f));
        auto* body = static_cast<Rigidbody*>(AddComponent(*link, Rigidbody::kClassID, nullptr, nullptr));
        auto* hinge = static_cast<HingeJoint*>(AddComponent(*link, HingeJoint::kClassID, nullptr, nullptr));
        // Half the spacing, so the hinge sits midway between two links. Link 3, centred at 3.3,
        // has its anchor at 2.75, which is 0.55 beyond the centre of link 2 at 2.2.
        hinge->m_Anchor = Vector3f(-0.55f, 0, 0);
        // Turning about z lets the chain swing in the upright x-y plane in which it is laid out.
        hinge->m_Axis = Vector3f(0, 0, 1);
        hinge->m_ConnectedBody = previous;
        // The fields above are written directly, after the component was added, so the joint is
        // released and awakened again to be built from them.
        hinge->ReleaseJoint();
        hinge->AwakeFromLoad(kDefaultAwakeFromLoad);
        previous = body;
        objects.push_back(link);
    }
    return objects;
}

// The chain starts out level and swings down during the run, so the passes time a moving chain and
// not one at rest.
void BM_HingeChainStep(benchmark::State& state)
{
    PhysicsManager& manager = StartPhysicsOnce();
    std::vector<Ruvov::GameObject*> objects = MakeHingeChain();
    for (auto _ : state)
        manager.FixedUpdate();
    DestroyAll(objects);
}
// The same count as the Bullet baseline, so both follow the swing for equally many steps.
BENCHMARK(BM_HingeChainStep)->Iterations(300);

// Baseline: Bullet's step alone on the same world and constraints.
void BM_HingeChainBulletStep(benchmark::State& state)
{
    StartPhysicsOnce();
    std::vector<Ruvov::GameObject*> objects = MakeHingeChain();
    btDiscreteDynamicsWorld* world = GetMainPhysicsScene()->GetBulletWorld();
    const float dt = GetTimeManager().GetFixedDeltaTime();
    // A single step of dt without substeps, as in BM_BulletStepSimulation. What BM_HingeChainStep
    // takes beyond this is the manager's share.
    for (auto _ : state)
        world->stepSimulation(dt, 0);
    DestroyAll(objects);
}
BENCHMARK(BM_HingeChainBulletStep)->Iterations(300);
} // namespace
