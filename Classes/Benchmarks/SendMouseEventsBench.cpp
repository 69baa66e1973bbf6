// The frame's mouse-message dispatch over 4 cameras and 200 2D colliders,
// beside the 2D ray queries it makes, called directly on the same scene.
// Both report the engine allocations per call once the first frame is done.
#include "Runtime/ScriptBindings/Player/PlayerScriptingHooks.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Graphics/Screen/ScreenManager.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Player/Testing/TestPlayer.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "ScriptAPI/MouseEvents/SendMouseEvents.h"
#include "ScriptAPI/Physics2D/Physics2D.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <vector>

namespace
{
// Measures mouse-message dispatch and the bare 2D ray queries on identical scenes, so the
// difference shows what dispatch adds. Each benchmark builds a MouseScene, which boots a test
// player and fills it with cameras and boxes, and hands its work to RunCountingAllocations as a
// callable. That helper times it while a memory manager hook counts allocations into the file's
// atomics.
constexpr int kCameras = 4;
constexpr int kColliders = 200;

// Gates the counter, so allocations outside the timed loop are not counted. Relaxed order is
// enough because no other data is published through these atomics.
std::atomic<bool> gCountMouseAllocations{false};
std::atomic<long> gMouseAllocations{0};

// Uses the allocation failure hook purely as a counter: the answer is false every time, so it
// never asks for a failure.
bool CountMouseAllocation(size_t, MemoryLabel, void*)
{
    if (gCountMouseAllocations.load(std::memory_order_relaxed))
        gMouseAllocations.fetch_add(1, std::memory_order_relaxed);
    return false;
}

// The booted test player with the scene: cameras at increasing depth over
// the whole screen, a 20 x 10 grid of boxes, the pointer over one of them.
class MouseScene
{
public:
    // A failed boot returns early and leaves the scene empty, so callers must check Booted()
    // before using it.
    MouseScene()
    {
        SetApplicationHomePath(m_Home.Path());
        InstallPlayerScriptingHooks();
        WriteTestBundle(m_Bundle.Path());
        m_Booted = m_Player.BootBundle(m_Bundle.Path());
        if (!m_Booted)
            return;
        // The test bundle names no assemblies; the engine's own image gives
        // the engine objects their script classes.
        MonoManager& mono = GetMonoManager();
        mono.GetAssemblyNames() = {"DivivUvozev.dll"};
        mono.AwakeFromLoad(kDefaultAwakeFromLoad);
        GetScreenManager().SetScreenSize(400, 300);
        GetRenderManager().SetWindowRect(Rectf{0, 0, 400, 300});
        for (int c = 0; c < kCameras; ++c)
        {
            Ruvov::GameObject* object = CreateGameObject("Camera", {"Transform", "Camera"});
            object->GetTransform()->SetPosition({0, 0, -10});
            Camera& camera = *object->QueryComponent<Camera>();
            camera.SetOrthographic(true);
            // Half the view's height, so 10 world units cover 300 pixels and about 13.3 cover 400;
            // the whole grid is in view.
            camera.SetOrthographicSize(5);
            camera.SetClearFlags(3);
            cameras.push_back(ScriptingWrapperFor<DivivUvozev::Camera>(&camera));
        }
        for (int i = 0; i < kColliders; ++i)
        {
            Ruvov::GameObject* object = CreateGameObject("Box", {"Transform", "BoxCollider2D"});
            // Column is i % 20, row is i / 20. Box 110 is column 10, row 5, which lands at the
            // origin, right under the pointer at the screen's centre. A pitch of 0.6 with boxes
            // 0.5 wide leaves gaps of 0.1, so no two overlap.
            object->GetTransform()->SetPosition({-6.0f + 0.6f * float(i % 20), -3.0f + 0.6f * float(i / 20), 0});
            object->QueryComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
        }
        GetInputManager().SetMousePosition({200, 150});
        m_Player.StepFrames(2);
    }
    ~MouseScene()
    {
        // Drops the references to the camera wrappers while the player is still running; as the
        // first member, the vector would otherwise outlive it.
        cameras.clear();
        m_Player.Shutdown();
    }
    bool Booted() const { return m_Booted; }

    std::vector<Ref<DivivUvozev::Camera>> cameras;

private:
    // Members are destroyed in reverse order, so the log capture and both folders outlast the
    // player that uses them.
    LogCapture m_Quiet;
    TempFolder m_Home;
    TempFolder m_Bundle;
    TestPlayer m_Player;
    bool m_Booted = false;
};

// Runs the body once untimed, then times it with counting on. The hook is global, so it is removed
// again before the function returns.
template <class Body>
void RunCountingAllocations(benchmark::State& state, Body body)
{
    body(); // the first frame makes what later frames reuse
    GetMemoryManager().SetAllocationFailureHook(&CountMouseAllocation, nullptr);
    // The total is global and the library may call a benchmark function several times while
    // choosing an iteration count, so each run starts from zero.
    gMouseAllocations = 0;
    gCountMouseAllocations = true;
    for (auto _ : state)
        body();
    gCountMouseAllocations = false;
    GetMemoryManager().SetAllocationFailureHook(nullptr, nullptr);
    // One call is one run of the body: 300 allocations over 100 iterations report 3. For the ray
    // queries that covers all four cameras together.
    state.counters["allocs/call"] = double(gMouseAllocations.load()) / double(state.iterations());
}

void BM_DoSendMouseEvents4Cameras200Colliders(benchmark::State& state)
{
    MouseScene scene;
    if (!scene.Booted())
    {
        state.SkipWithError("the test player did not boot");
        return;
    }
    RunCountingAllocations(state, [] { DivivUvozev::SendMouseEvents::DoSendMouseEvents(0, 1); });
}
BENCHMARK(BM_DoSendMouseEvents4Cameras200Colliders)->Unit(benchmark::kMicrosecond);

// The same rays and 2D queries, one per camera, without the dispatch.
void BM_GetRayIntersectionNonAllocPerCamera(benchmark::State& state)
{
    MouseScene scene;
    if (!scene.Booted())
    {
        state.SkipWithError("the test player did not boot");
        return;
    }
    // Made once outside the body, so it adds nothing to the count; its single element limits each
    // query to one hit.
    System::ArrayOf<DivivUvozev::RaycastHit2D> hits = System::ArrayOf<DivivUvozev::RaycastHit2D>::New(1);
    const DivivUvozev::Vector3 pointer(200, 150, 0);
    int found = 0;
    RunCountingAllocations(state, [&] {
        for (const Ref<DivivUvozev::Camera>& camera : scene.cameras)
        {
            const DivivUvozev::Ray ray = camera->ScreenPointToRay(pointer);
            // Stretches the clip range, measured along z, to a length along the ray: a range of
            // 100 with a direction z of 0.5 gives 200. The absolute value keeps it positive for
            // rays towards negative z.
            const float distance = std::fabs((camera->farClipPlane() - camera->nearClipPlane()) / ray.m_Direction.z);
            // Clearing bit 2 leaves layer 2 out of the query; a mask of 7 becomes 3.
            found += DivivUvozev::Physics2D::GetRayIntersectionNonAlloc(ray, hits, distance,
                                                                         camera->cullingMask() & ~4);
        }
    });
    // Keeps the hit total observable, so the compiler cannot discard the work that produces it.
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_GetRayIntersectionNonAllocPerCamera)->Unit(benchmark::kMicrosecond);
} // namespace
