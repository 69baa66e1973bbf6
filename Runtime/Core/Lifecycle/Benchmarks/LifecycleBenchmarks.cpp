// A behaviour-manager pass, a delayed-call pass with nothing due, and the
// copy and destruction of a 100-object prefab.
#include <benchmark/benchmark.h>

#include <vector>

#include "Runtime/Core/Lifecycle/Behaviour.h"
#include "Runtime/Core/Lifecycle/BehaviourManager.h"
#include "Runtime/Core/Lifecycle/CloneObject.h"
#include "Runtime/Core/Lifecycle/DelayedCallManager.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Lifecycle/LifecycleClasses.h"
#include "Runtime/Core/Memory/BaseAllocator.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/SceneClasses.h"
#include "Runtime/Core/Scene/Transform.h"

using Ruvov::GameObject;

namespace
{
// Never reset, so the "calls" counter also holds the untimed first pass and whatever earlier runs
// of the benchmark in the same process added.
int gCalls = 0;

// Joins the behaviour manager; its Update only counts.
class CountingBehaviour : public Behaviour
{
public:
    // Make hands this ID to Object::Produce and casts the result unchecked, so it must be the ID
    // this class is registered under.
    static constexpr int kClassID = 108;
    using Super = Behaviour;
    CountingBehaviour(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    static void RegisterClass() { RegisterObjectClass<CountingBehaviour>("Light", false); }
    int GetClassIDVirtual() const override { return kClassID; }
    void Update() override { ++gCalls; }

protected:
    // Every instance joins index 0, so a pass walks one long list instead of many short ones.
    void AddToManager() override { GetBehaviourManager().AddBehaviour(m_Node, 0); }
    void RemoveFromManager() override { BaseBehaviourManager::RemoveBehaviour(m_Node); }

private:
    // The class is not final and so cannot use kBehaviourPassRunsOf: the benchmark measures the
    // pass's virtual call through the owner, not the direct loop.
    BehaviourListNode m_Node{this};
};

// A plain component for the prefab.
class PlainComponent : public Ruvov::Component
{
public:
    static constexpr int kClassID = 41;
    using Super = Ruvov::Component;
    PlainComponent(MemoryLabel label, ObjectCreationMode mode) : Ruvov::Component(label, mode) {}
    static void RegisterClass() { RegisterObjectClass<PlainComponent>("OcclusionPortal", false); }
    int GetClassIDVirtual() const override { return kClassID; }
};

void EnsureEnvironment()
{
    // The static's initializer runs once per process, so each benchmark can call this first,
    // however often the library repeats it, without starting the environment twice.
    static bool started = [] {
        ObjectTestStartup startup;
        startup.classes = GetSceneClassImplementations();
        for (const ClassImplementation& implementation : GetLifecycleClassImplementations())
            startup.classes.push_back(implementation);
        startup.classes.push_back(MakeClassImplementation<CountingBehaviour>());
        startup.classes.push_back(MakeClassImplementation<PlainComponent>());
        startup.afterInitializeAllClasses = &GameObject::InitializeMessageIdentifiers;
        startup.afterCallInitializeClass = &GameObject::InitializeMessageHandlers;
        StartObjectTestEnvironment(startup);
        return true;
    }();
    (void)started;
}

// T must be registered in EnsureEnvironment. The object comes back Reset but not awake; waking it
// or attaching it is left to the caller.
template <class T> T* Make()
{
    T* object = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    object->Reset();
    return object;
}

GameObject* MakeGameObject(Transform* parent)
{
    GameObject* go = Make<GameObject>();
    go->SetName("node");
    Transform* transform = Make<Transform>();
    // The transform is attached before the game object is woken and activated. The parent is set
    // last, when the object is complete.
    go->AttachComponent(*transform);
    go->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    go->Activate();
    if (parent != nullptr)
        transform->SetParent(parent, kLocalPositionStays);
    return go;
}

template <class T> T* Attach(GameObject& go)
{
    T* component = Make<T>();
    go.AttachComponent(*component);
    return component;
}

// Sums over every allocator, so the difference of two calls is a net change: a block taken and
// returned in between does not show.
size_t LiveAllocations()
{
    MemoryManager& manager = GetMemoryManager();
    size_t count = 0;
    for (int i = 0; i < manager.GetAllocatorCount(); ++i)
        count += manager.GetAllocatorAt(i)->GetNumberOfAllocations();
    return count;
}

void BM_BehaviourManagerPass(benchmark::State& state)
{
    EnsureEnvironment();
    std::vector<GameObject*> objects;
    for (int i = 0; i < state.range(0); ++i)
    {
        GameObject* go = MakeGameObject(nullptr);
        Attach<CountingBehaviour>(*go);
        objects.push_back(go);
    }
    // An untimed pass moves the new nodes from the pending to the active list and takes the order
    // copy, 10001 entries for 10000 nodes with the end. Without it the first timed pass would
    // carry that work.
    GetBehaviourManager().Update();
    const size_t before = LiveAllocations();
    for (auto _ : state)
        GetBehaviourManager().Update();
    // Converted to double before subtracting, so a drop shows as a negative number: 500 before and
    // 498 after give -2, where size_t would wrap around.
    state.counters["live_allocation_change"] = double(LiveAllocations()) - double(before);
    state.counters["calls"] = double(gCalls);
    // The library may run this function several times; behaviours left behind would stay in the
    // manager's lists and lengthen the next run's passes.
    for (GameObject* go : objects)
        DestroyObjectHighLevel(go);
}
BENCHMARK(BM_BehaviourManagerPass)->Arg(10000)->Unit(benchmark::kMicrosecond);

void NothingToDo(Object*, void*) {}

void BM_DelayedCallsNoneDue(benchmark::State& state)
{
    EnsureEnvironment();
    auto* manager = Make<DelayedCallManager>();
    SetManagerPtrInContext(ManagerContext::kDelayedCallManager, manager);
    GameObject* target = MakeGameObject(nullptr);
    // The delays are all different and far off: 1000, 1001 and so on up to 10999 for 10000 calls.
    // The timed Update therefore measures only the cost of finding that nothing is due.
    for (int i = 0; i < state.range(0); ++i)
        manager->CallDelayed(&NothingToDo, target, 1000.0f + float(i), nullptr, 0.0f, nullptr, kRunAfterUpdate);
    for (auto _ : state)
        manager->Update(kRunAfterUpdate);
    // Reports how many calls still wait, so a call that ran and left the manager during the timing
    // would show here.
    state.counters["pending"] = double(manager->GetCallCount());
    DestroySingleObject(manager);
    // The context must not keep pointing at the destroyed manager; the target's destruction below
    // already runs with the slot empty.
    SetManagerPtrInContext(ManagerContext::kDelayedCallManager, nullptr);
    DestroyObjectHighLevel(target);
}
BENCHMARK(BM_DelayedCallsNoneDue)->Arg(10000);

// 100 game objects, 10 under the root and 9 under each of those, each with
// a transform and two plain components: 300 components.
GameObject* MakePrefab()
{
    GameObject* root = MakeGameObject(nullptr);
    std::vector<GameObject*> all{root};
    // The counts add up to 100: the root, plus 9 middles with 10 children each, is 1 + 9 * 11.
    for (int i = 0; i < 9; ++i)
    {
        GameObject* middle = MakeGameObject(root->GetTransform());
        all.push_back(middle);
        for (int j = 0; j < 10 && all.size() < 100; ++j)
            all.push_back(MakeGameObject(middle->GetTransform()));
    }
    while (all.size() < 100)
        all.push_back(MakeGameObject(root->GetTransform()));
    for (GameObject* go : all)
    {
        Attach<PlainComponent>(*go);
        Attach<PlainComponent>(*go);
    }
    return root;
}

void BM_InstantiateAndDestroyPrefab(benchmark::State& state)
{
    EnsureEnvironment();
    GameObject* prefab = MakePrefab();
    for (auto _ : state)
    {
        // Each copy makes 400 objects (100 game objects, 100 transforms, 200 plain components). It
        // is destroyed in the same iteration, so the scene does not grow and the time covers both
        // halves.
        Object* copy = CloneObject(*prefab);
        DestroyObjectHighLevel(copy);
    }
    DestroyObjectHighLevel(prefab);
}
BENCHMARK(BM_InstantiateAndDestroyPrefab)->Unit(benchmark::kMicrosecond);
} // namespace
