// The reference frames' scenes drawn whole (update, cull, dispatch, the
// forward loop, and the wait for the device to finish) on both OpenGL ES
// devices on Mesa's software rasterizer, headless, beside the same camera
// and target with nothing in view: its clear alone.
#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/Camera/RenderLoops/Testing/ReferenceFrameScene.h"
#include "Runtime/Camera/RenderLoops/Testing/RenderLoopTestClasses.h"

#include <benchmark/benchmark.h>

namespace
{
// What is in view during a frame. kClearOnly adds nothing, so its time is the base to compare the
// other scenes with.
enum class FrameScene
{
    kClearOnly,
    kSorted,
    kSkybox,
    kDepthTexture,
};

// Fills a scene that has already started. False means that its contents could not be made, and the
// caller then skips the benchmark.
bool SetUpScene(ReferenceFrameScene& scene, FrameScene kind)
{
    switch (kind)
    {
    case FrameScene::kClearOnly:
        return true;
    case FrameScene::kSorted:
        return scene.SortedScene();
    case FrameScene::kSkybox:
        return scene.SkyboxScene();
    case FrameScene::kDepthTexture:
        return scene.DepthTextureScene();
    }
    // The switch has no default, which lets a compiler warn about an enumerator left out; this
    // return only serves values outside the enum.
    return false;
}

// The benchmark library may call this several times while it settles the iteration count, so the
// whole set-up is repeated for each call, outside the timed loop.
void RunFrames(benchmark::State& state, int api, FrameScene kind)
{
    StartObjectTestEnvironment(MakeRenderLoopTestStartup());
    ReferenceFrameScene scene;
    // The scene is filled only if the device started. Returning after the error keeps frames from
    // being drawn on a scene that was not set up.
    if (!scene.Start(api) || !SetUpScene(scene, kind))
    {
        state.SkipWithError(("no scene on the OpenGL ES device: " + scene.LogText()).c_str());
        return;
    }
    scene.DrawFrameAndFinish(); // programs linked and buffers made outside the timing
    // Without the wait for the device, an iteration could end with work still queued, and its cost
    // would fall on a later one.
    for (auto _ : state)
        scene.DrawFrameAndFinish();
    // One item is one frame, so the reported items per second are frames per second.
    state.SetItemsProcessed(state.iterations());
}

void BM_ClearOnlyFrameGLES2(benchmark::State& state) { RunFrames(state, kRenderingAPIGLES2, FrameScene::kClearOnly); }
BENCHMARK(BM_ClearOnlyFrameGLES2)->Unit(benchmark::kMicrosecond);
void BM_SortedReferenceFrameGLES2(benchmark::State& state) { RunFrames(state, kRenderingAPIGLES2, FrameScene::kSorted); }
BENCHMARK(BM_SortedReferenceFrameGLES2)->Unit(benchmark::kMicrosecond);
void BM_SkyboxReferenceFrameGLES2(benchmark::State& state) { RunFrames(state, kRenderingAPIGLES2, FrameScene::kSkybox); }
BENCHMARK(BM_SkyboxReferenceFrameGLES2)->Unit(benchmark::kMicrosecond);
void BM_DepthTextureReferenceFrameGLES2(benchmark::State& state)
{
    RunFrames(state, kRenderingAPIGLES2, FrameScene::kDepthTexture);
}
BENCHMARK(BM_DepthTextureReferenceFrameGLES2)->Unit(benchmark::kMicrosecond);

// The same four scenes in the same order as above, so that the results of the two devices can be
// compared pair by pair.
void BM_ClearOnlyFrameGLES3(benchmark::State& state) { RunFrames(state, kRenderingAPIGLES3, FrameScene::kClearOnly); }
BENCHMARK(BM_ClearOnlyFrameGLES3)->Unit(benchmark::kMicrosecond);
void BM_SortedReferenceFrameGLES3(benchmark::State& state) { RunFrames(state, kRenderingAPIGLES3, FrameScene::kSorted); }
BENCHMARK(BM_SortedReferenceFrameGLES3)->Unit(benchmark::kMicrosecond);
void BM_SkyboxReferenceFrameGLES3(benchmark::State& state) { RunFrames(state, kRenderingAPIGLES3, FrameScene::kSkybox); }
BENCHMARK(BM_SkyboxReferenceFrameGLES3)->Unit(benchmark::kMicrosecond);
void BM_DepthTextureReferenceFrameGLES3(benchmark::State& state)
{
    RunFrames(state, kRenderingAPIGLES3, FrameScene::kDepthTexture);
}
BENCHMARK(BM_DepthTextureReferenceFrameGLES3)->Unit(benchmark::kMicrosecond);
} // namespace
