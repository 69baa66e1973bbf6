// Physics.Raycast through the script API beside Bullet's own closest-hit ray
// test on the same world: 200 boxes, a 50 x 50 grid of downward rays.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include "Platform/PhysicsKit/Scene.h"
#include "Runtime/Core/Lifecycle/AddComponent.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/Testing/ScriptTestStartup.h"
#include "Runtime/MonoCalls/MonoCallsSetup.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/PhysicsClasses.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Physics/PhysicsBindings.h"
#include "Runtime/Scripting/ScriptingRuntime.h"
#include "Runtime/Time/TimeClasses.h"
#include "Runtime/Time/TimeManager.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/Physics/Physics.h"

namespace
{
namespace S = DivivUvozev;
constexpr int kBoxes = 200;
// 50 x 50 makes 2500 rays in one benchmark iteration.
constexpr int kGrid = 50;

void BuildBenchHandlers()
{
    InitializeMonoCalls();
    Ruvov::GameObject::InitializeMessageHandlers();
}

template<class T> T* ProduceForBench()
{
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

// The scripting runtime, a physics manager and 200 boxes on a 20 x 20 field,
// every other row.
void StartScene()
{
    // The static makes the scene once, so both benchmarks measure the same world. They call
    // StartScene ahead of their timed loop, which keeps the building out of the results.
    static bool started = [] {
        ObjectTestStartup startup = MakeScriptTestStartup();
        startup.afterCallInitializeClass = &BuildBenchHandlers;
        for (const auto& list : {GetTimeClassImplementations(), GetPhysicsClassImplementations()})
            startup.classes.insert(startup.classes.end(), list.begin(), list.end());
        StartObjectTestEnvironment(startup);
        // The bindings are added before the registration callback runs at runtime start; added
        // later, Physics.Raycast would have no native.
        InstallPhysicsBindings();
        SetInternalCallRegistration(&RegisterAllInternalCalls);
        InitializeScriptingRuntime();
        S::RegisterEngineImage();
        S::RegisterPhysicsClasses();
        auto* mono = ProduceForBench<MonoManager>();
        mono->GetAssemblyNames() = {"DivivUvozev.dll"};
        mono->AwakeFromLoad(kDefaultAwakeFromLoad);
        SetManagerPtrInContext(ManagerContext::kTimeManager, ProduceForBench<TimeManager>());
        auto* manager = ProduceForBench<PhysicsManager>();
        manager->Reset();
        // The manager is in the context and awake before the first collider is added.
        SetManagerPtrInContext(ManagerContext::kPhysicsManager, manager);
        manager->AwakeFromLoad(kDefaultAwakeFromLoad);
        for (int i = 0; i < kBoxes; ++i)
        {
            Ruvov::GameObject* box = CreateGameObject("Box", {"Transform"});
            // The x centres run from -10 to 9, z from -10 to 8 in steps of 2, and heights cycle
            // from 0 to 4. Box 47, for example, lies at (-3, 2, -6).
            box->GetTransform()->SetPosition(Vector3f(float(i % 20) - 10, float(i % 5), float(i / 20) * 2.0f - 10));
            AddComponent(*box, BoxCollider::kClassID, nullptr, nullptr);
        }
        // A step of no time lets the scene run once with the new colliders before the first ray,
        // without moving the simulation on.
        GetMainPhysicsScene()->Simulate(0.0f);
        return true;
    }();
    (void)started;
}

// Index 0 gives -12 and index 49 gives 12, about 0.49 apart. Dividing by kGrid - 1 puts a ray on
// both edges, which lie beyond the outermost box centres.
float GridCoordinate(int index) { return -12.0f + 24.0f * float(index) / float(kGrid - 1); }

void BM_ScriptPhysicsRaycast(benchmark::State& state)
{
    StartScene();
    int hits = 0;
    for (auto _ : state)
        for (int x = 0; x < kGrid; ++x)
            for (int z = 0; z < kGrid; ++z)
            {
                S::RaycastHit hit;
                // The mask -1 has all bits set, so no layer is left out. The bool result adds 1
                // for a hit.
                hits += S::Physics::Raycast(S::Vector3(GridCoordinate(x), 20, GridCoordinate(z)), S::Vector3(0, -1, 0),
                                            hit, 100.0f, -1);
            }
    // Dividing by the iterations gives hits per grid, a number that can be compared with the other
    // benchmark's to see that both do the same work.
    state.counters["hits"] = float(hits) / float(state.iterations());
}
BENCHMARK(BM_ScriptPhysicsRaycast);

void BM_BulletClosestRayTest(benchmark::State& state)
{
    StartScene();
    btDiscreteDynamicsWorld* world = GetMainPhysicsScene()->GetBulletWorld();
    int hits = 0;
    for (auto _ : state)
        for (int x = 0; x < kGrid; ++x)
            for (int z = 0; z < kGrid; ++z)
            {
                const btVector3 from(GridCoordinate(x), 20, GridCoordinate(z));
                // Bullet takes an end point where the script call takes a direction and a length;
                // 100 down from y = 20 ends at -80 in both.
                const btVector3 to = from + btVector3(0, -100, 0);
                // The callback remembers the closest hit so far, so each ray needs a new one; a
                // reused one would carry over the earlier hit.
                btCollisionWorld::ClosestRayResultCallback callback(from, to);
                world->rayTest(from, to, callback);
                hits += callback.hasHit();
            }
    state.counters["hits"] = float(hits) / float(state.iterations());
}
BENCHMARK(BM_BulletClosestRayTest);
} // namespace
