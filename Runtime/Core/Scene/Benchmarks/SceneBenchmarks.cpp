// Hot paths of the scene graph: matrices after a move, cached reads, change
// notification and message routing.
#include <benchmark/benchmark.h>

#include <vector>

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/SceneClasses.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Core/SceneLoad/AwakeFromLoadQueue.h"

using Ruvov::GameObject;

namespace
{
// Raised by the handler and read after the loop, so the handler's work has a visible result.
int gHandled = 0;

// Handles one message; stands for a component that listens.
class ListeningComponent : public Ruvov::Component
{
public:
    static constexpr int kClassID = 17;
    using Super = Ruvov::Component;
    ListeningComponent(MemoryLabel label, ObjectCreationMode mode) : Ruvov::Component(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    static void RegisterClass() { RegisterObjectClass<ListeningComponent>("Pipeline", false); }
    static void InitializeClass()
    {
        // Registered from the class's initialize callback, so the handler is in place before the
        // start-up step that calls InitializeMessageHandlers.
        GameObject::RegisterMessageHandler(kClassID, kOnLayersChanged, [](Object*, int, MessageData&) { ++gHandled; },
                                           kNoParameter);
    }
};

// Handles nothing.
class QuietComponent : public Ruvov::Component
{
public:
    static constexpr int kClassID = 41;
    using Super = Ruvov::Component;
    QuietComponent(MemoryLabel label, ObjectCreationMode mode) : Ruvov::Component(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    static void RegisterClass() { RegisterObjectClass<QuietComponent>("OcclusionPortal", false); }
};

void EnsureEnvironment()
{
    // The initializer of a local static runs once per process, so each benchmark can call this
    // function and only the first call starts the environment.
    static bool started = [] {
        ObjectTestStartup startup;
        startup.classes = GetSceneClassImplementations();
        startup.classes.push_back(MakeClassImplementation<ListeningComponent>(&ListeningComponent::InitializeClass));
        // Passed without an initialize callback, so this class registers no handler.
        startup.classes.push_back(MakeClassImplementation<QuietComponent>());
        startup.afterInitializeAllClasses = &GameObject::InitializeMessageIdentifiers;
        startup.afterCallInitializeClass = &GameObject::InitializeMessageHandlers;
        StartObjectTestEnvironment(startup);
        return true;
    }();
    (void)started;
}

template <class T> T* Produce()
{
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

Transform* MakeTransform(Transform* parent)
{
    GameObject* go = Produce<GameObject>();
    go->Reset();
    Transform* t = Produce<Transform>();
    t->Reset();
    go->AttachComponent(*t);
    go->Activate();
    if (parent != nullptr)
        t->SetParent(parent, kLocalPositionStays);
    // Set after the parent, so each transform ends up at the same local offset, whatever its
    // parent's position.
    t->SetLocalPosition(Vector3f(0.1f, 0.2f, 0.3f));
    return t;
}

// A root with 999 chains of ten transforms below it: 9991 transforms.
struct Forest
{
    // Parents come before their children: the root first, then each chain from top to bottom.
    std::vector<Transform*> all;
    Transform* root = nullptr;

    Forest()
    {
        // Has to come before the first Produce call, which needs the classes registered.
        EnsureEnvironment();
        root = MakeTransform(nullptr);
        all.push_back(root);
        for (int chain = 0; chain < 999; ++chain)
        {
            // Each chain starts again at the root, which so gets 999 children; the total is 1 +
            // 999 * 10 = 9991.
            Transform* parent = root;
            for (int depth = 0; depth < 10; ++depth)
            {
                parent = MakeTransform(parent);
                all.push_back(parent);
            }
        }
    }
    ~Forest()
    {
        // The IDs are gathered while the transforms still have their game objects, because the
        // next loop destroys those.
        std::vector<int> ids;
        for (Transform* t : all)
            ids.push_back(t->GetGameObjectInstanceID());
        for (int id : ids)
            DestroySingleObject(Object::IDToPointer(id));
        for (Transform* t : all)
            DestroySingleObject(t);
    }
};

void BM_MoveRootThenReadEveryMatrix(benchmark::State& state)
{
    Forest forest;
    float x = 0;
    for (auto _ : state)
    {
        // x grows with each pass, so the root really moves and matrices from the pass before
        // cannot be reused.
        forest.root->SetLocalPosition(Vector3f(x += 0.01f, 0, 0));
        for (Transform* t : forest.all)
        {
            Matrix4x4f m = t->GetLocalToWorldMatrix();
            benchmark::DoNotOptimize(m);
        }
    }
    // An item is one transform, so the reported rate is per matrix read, not per pass over the
    // forest.
    state.SetItemsProcessed(state.iterations() * int64_t(forest.all.size()));
}
BENCHMARK(BM_MoveRootThenReadEveryMatrix)->Unit(benchmark::kMicrosecond);

void BM_CachedMatrixRead(benchmark::State& state)
{
    EnsureEnvironment();
    Transform* t = MakeTransform(nullptr);
    // One read before the timing starts fills the cache, so the loop does not measure the first
    // calculation.
    t->GetLocalToWorldMatrix();
    for (auto _ : state)
    {
        Matrix4x4f m;
        // Both the returned value and the matrix are marked as used, so the compiler cannot drop
        // the call.
        benchmark::DoNotOptimize(t->CalculateTransformMatrix(m));
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(BM_CachedMatrixRead);

void BM_SendTransformChangedNoListener(benchmark::State& state)
{
    // The forest holds just game objects and transforms, with no ListeningComponent, so the time
    // is that of the notification itself.
    Forest forest;
    for (auto _ : state)
        forest.root->SendTransformChanged(TransformChangeMask::PositionChanged);
    state.SetItemsProcessed(state.iterations() * int64_t(forest.all.size()));
}
BENCHMARK(BM_SendTransformChangedNoListener)->Unit(benchmark::kMicrosecond);

void BM_SendMessageAnyTwentyComponentsOneHandler(benchmark::State& state)
{
    EnsureEnvironment();
    GameObject* go = MakeTransform(nullptr)->GetGameObjectPtr();
    // With the transform already attached, 18 quiet components and one listener make the twenty.
    // The listener is attached last, behind the ones that handle nothing.
    for (int i = 0; i < 18; ++i)
    {
        QuietComponent* quiet = Produce<QuietComponent>();
        go->AttachComponent(*quiet);
    }
    go->AttachComponent(*Produce<ListeningComponent>());
    // One default record serves all sends, since the handler ignores its data and is registered
    // with kNoParameter.
    MessageData data;
    for (auto _ : state)
        go->SendMessageAny(kOnLayersChanged, data);
    benchmark::DoNotOptimize(gHandled);
}
BENCHMARK(BM_SendMessageAnyTwentyComponentsOneHandler);

// Waking a loaded scene of 9991 game objects and transforms as a level load
// does, with the repair pass that runs before the wake (checked), against
// the same wake without it (baseline: the wake in queue order).
void BM_WakeLoadedScene(benchmark::State& state)
{
    // The forest and the queue are built once, outside the timed loop, so each pass wakes the same
    // objects again and their creation is not measured.
    Forest forest;
    AwakeFromLoadQueue queue(kMemTempAlloc);
    for (Transform* t : forest.all)
    {
        // Each game object is queued just before its own transform, giving 2 * 9991 = 19982
        // entries.
        queue.Add(*t->GetGameObjectPtr());
        queue.Add(*t);
    }
    // Combining the two flags with | can yield a plain integer, hence the cast back to the mode
    // type.
    const AwakeFromLoadMode mode = AwakeFromLoadMode(kDidLoadFromDisk | kDidLoadThreaded);
    const bool checked = state.range(0) == 1;
    for (auto _ : state)
    {
        if (checked)
            queue.AwakeSortedByInstanceID(mode);
        else
            queue.AwakeInScriptOrder(mode);
    }
    state.SetLabel(checked ? "checked" : "baseline");
    // Counts transforms, so one item covers the wake of a game object together with its transform.
    state.SetItemsProcessed(state.iterations() * int64_t(forest.all.size()));
}
// Registers two runs, argument 0 for the baseline and 1 for the checked wake, which the label
// tells apart in the results.
BENCHMARK(BM_WakeLoadedScene)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
} // namespace
