// The whole cloth step for eight skinned cloths of 1,024 particles each,
// every cloth in a cloth scene of its own (one job each) beside all eight in
// a single scene (one job): wall time, with the job scheduler's worker count.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "Platform/Application/ManualTimeSinceStartup.h"
#include "Platform/PhysicsKit/Cloth.h"
#include "Platform/PhysicsKit/Scene.h"
#include "Runtime/Core/Lifecycle/AddComponent.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Lifecycle/LifecycleClasses.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Testing/SceneTestStartup.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Filters/MeshFilter.h"
#include "Runtime/Filters/SkinnedMeshRenderer.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/Jobs/JobScheduler.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Physics/ClothStep.h"
#include "Runtime/Physics/PhysicsClasses.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/PhysicsModule/PhysicsModule.h"
#include "Runtime/PhysicsModule/PhysicsModuleClasses.h"
#include "Runtime/PhysicsModule/SkinnedCloth.h"
#include "Runtime/Renderers/RendererClasses.h"
#include "Runtime/Time/TimeClasses.h"
#include "Runtime/Time/TimeManager.h"

namespace
{
// A side of 32 gives 32 x 32 = 1,024 vertices and 31 x 31 x 2 = 1,922 triangles per cloth.
constexpr int kSkinnedCloths = 8;
constexpr int kSkinnedSide = 32;

// The benchmark library may call a benchmark function several times while it settles the iteration
// count. The static pointer makes later calls, from either benchmark, reuse the engine started by
// the first.
PhysicsManager& StartSkinnedClothEngineOnce()
{
    static PhysicsManager* manager = nullptr;
    if (manager != nullptr)
        return *manager;
    ObjectTestStartup startup = MakeSceneTestStartup({GetLifecycleClassImplementations(), GetTimeClassImplementations(),
                                                      GetPhysicsClassImplementations(), GetPhysicsModuleClassImplementations(),
                                                      GetRendererClassImplementations()});
    startup.classes.push_back(MakeClassImplementation<Mesh>());
    startup.classes.push_back(MakeClassImplementation<MeshFilter>());
    startup.classes.push_back(MakeClassImplementation<SkinnedMeshRenderer>(&SkinnedMeshRenderer::InitializeClass, nullptr,
                                                                           &SkinnedMeshRenderer::CleanupClass));
    StartObjectTestEnvironment(startup);
    // The global device pointer outlives this call, so the device has static storage.
    static RecordingGfxDevice device;
    SetGfxDevice(&device);
    CreateJobScheduler();
    InstallPhysicsModule();
    // The clock is set by hand and the time manager is updated once here, so the time settings do
    // not follow how fast the benchmark runs.
    SetManualTimeSinceStartup(10.0);
    auto* time = static_cast<TimeManager*>(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerPtrInContext(ManagerContext::kTimeManager, time);
    time->SetCaptureFramerate(60);
    time->Update();
    manager = static_cast<PhysicsManager*>(
        Object::Produce(PhysicsManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    manager->Reset();
    SetManagerPtrInContext(ManagerContext::kPhysicsManager, manager);
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    return *manager;
}

// A 32 x 32 sheet on one bone.
Mesh* MakeSkinnedSheet()
{
    std::vector<Vector3f> positions, normals;
    for (int row = 0; row < kSkinnedSide; ++row)
        for (int column = 0; column < kSkinnedSide; ++column)
        {
            // Vertices go row by row, 0.05 apart, so the sheet spans 31 x 0.05 = 1.55 units and
            // hangs down from y = 0. The index of a vertex is row * 32 + column, which the
            // triangles below rely on.
            positions.emplace_back(0.05f * column, -0.05f * row, 0.0f);
            normals.emplace_back(0.0f, 0.0f, 1.0f);
        }
    std::vector<uint32_t> triangles;
    for (uint32_t row = 0; row + 1 < kSkinnedSide; ++row)
        for (uint32_t column = 0; column + 1 < kSkinnedSide; ++column)
        {
            // The first cell has a = 0, b = 1, c = 32 and d = 33, giving triangles (0, 32, 1) and
            // (1, 32, 33). Both wind so that their face normal points along +z, like the vertex
            // normals. The loops stop one short of the last row and column because each cell
            // reaches one further.
            const uint32_t a = row * kSkinnedSide + column, b = a + 1, c = a + kSkinnedSide, d = c + 1;
            triangles.insert(triangles.end(), {a, c, b, b, c, d});
        }
    Mesh* mesh = CreateMeshFromCode();
    mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    mesh->SetVertices(positions.data(), uint32_t(positions.size()));
    mesh->SetNormals(normals.data(), uint32_t(normals.size()));
    mesh->SetTriangles(triangles.data(), uint32_t(triangles.size()), 0, kPrimitiveTriangles);
    mesh->m_BindPose.resize(1, Matrix4x4f());
    // There is one influence entry per vertex, and its first weight carries the full 1.0, to go
    // with the single bind pose and the single bone set on the renderer.
    mesh->m_Skin.resize(positions.size());
    for (BoneInfluence& influence : mesh->m_Skin)
        influence.weight[0] = 1.0f;
    return mesh;
}

// Sets up the cloths, times their frames and puts the shared scene slots back. Setup and teardown
// stay outside the timed loop.
void RunSkinnedCloths(benchmark::State& state, bool sceneEach)
{
    PhysicsManager& manager = StartSkinnedClothEngineOnce();
    std::vector<PhysicsKit::Scene*>& slots = GetClothSceneSlots();
    // The slot list is shared state, so its contents are copied here and restored at the end. Its
    // new size, eight or one, is set before any cloth is created and selects the layout being
    // measured.
    const std::vector<PhysicsKit::Scene*> kept = slots;
    slots.assign(sceneEach ? kSkinnedCloths : 1, nullptr);
    Mesh* mesh = MakeSkinnedSheet();
    std::vector<Ruvov::GameObject*> characters;
    std::vector<SkinnedCloth*> cloths;
    for (int i = 0; i < kSkinnedCloths; ++i)
    {
        Ruvov::GameObject* character = CreateGameObject("Character", {"Transform"});
        character->GetTransform()->SetPosition(Vector3f(float(i), 0, 0));
        auto* renderer = static_cast<SkinnedMeshRenderer*>(AddComponent(*character, SkinnedMeshRenderer::kClassID, nullptr, nullptr));
        // The mesh and bone are in place before the cloth is added and created. The bone is the
        // character's own transform, so moving the character moves the skinned sheet.
        renderer->SetMesh(mesh);
        renderer->SetBones({character->GetTransform()});
        auto* cloth = static_cast<SkinnedCloth*>(AddComponent(*character, SkinnedCloth::kClassID, nullptr, nullptr));
        cloth->Create();
        characters.push_back(character);
        cloths.push_back(cloth);
    }
    // The characters sway, so that their cloths keep moving (a cloth at
    // rest would fall asleep and not be stepped).
    int frame = 0;
    for (auto _ : state)
    {
        ++frame;
        for (int i = 0; i < kSkinnedCloths; ++i)
        {
            // The sway is 0.2 units to each side and repeats about every 63 frames, since 2 pi /
            // 0.1 is roughly 62.8. At frame 1 the offset is 0.2 * sin(0.1), about 0.02.
            characters[size_t(i)]->GetTransform()->SetPosition(Vector3f(float(i) + 0.2f * std::sin(0.1f * float(frame)), 0, 0));
            cloths[size_t(i)]->LateUpdate();
        }
        // Begin and End both lie inside the iteration, so the measured time covers the whole
        // update and not just its start.
        manager.BeginClothUpdate();
        manager.EndClothUpdate();
    }
    // A count of eight confirms that every cloth was still being simulated when the loop ended; a
    // lower one means that some had no kit cloth or had fallen asleep.
    int awake = 0;
    for (SkinnedCloth* cloth : cloths)
        awake += cloth->GetKitCloth() != nullptr && !cloth->GetKitCloth()->IsSleeping();
    state.counters["awake"] = awake;
    // Empty slots and scenes without cloths are skipped, so this reports the layout actually used,
    // not the number of slots requested.
    int scenes = 0;
    for (PhysicsKit::Scene* scene : slots)
        scenes += scene != nullptr && scene->GetClothCount() > 0;
    state.counters["scenes"] = scenes;
    state.counters["workers"] = GetJobScheduler() ? GetJobScheduler()->GetWorkerCount() : 0;
    for (Ruvov::GameObject* character : characters)
        DestroyObjectHighLevel(character);
    manager.BeginClothUpdate(); // releases the emptied scenes
    manager.EndClothUpdate();
    // The saved list goes back only after the update above, which needs the benchmark's own slots
    // to find the emptied scenes.
    slots = kept;
    // The mesh is shared by all the renderers, so it is destroyed after the characters that use
    // it.
    mesh->MainThreadCleanup();
    DestroySingleObject(mesh);
}

void BM_EightSkinnedClothsInEightScenes(benchmark::State& state) { RunSkinnedCloths(state, true); }
// Real time drives the measurement because CPU time of the calling thread would leave out work
// done on job workers.
BENCHMARK(BM_EightSkinnedClothsInEightScenes)->UseRealTime();

void BM_EightSkinnedClothsInOneScene(benchmark::State& state) { RunSkinnedCloths(state, false); }
BENCHMARK(BM_EightSkinnedClothsInOneScene)->UseRealTime();
} // namespace
