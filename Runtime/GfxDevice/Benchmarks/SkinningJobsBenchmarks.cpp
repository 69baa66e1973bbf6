// 16 meshes of 2000 position-and-normal vertices with 4 bones each, skinned
// through the device's scheduler jobs side by side with one thread running
// the same kernel over them. The "workers" counter is the scheduler's.
#include "Runtime/GfxDevice/Kernels/SkinningKernels.h"
#include "Runtime/GfxDevice/SkinMeshInfo.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/Jobs/JobScheduler.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
// Both benchmarks share these sizes, so one iteration of either skins 16 x 2000 = 32000 vertices.
constexpr int kSkinMeshes = 16;
constexpr int kSkinVertices = 2000;
constexpr int kSkinBones = 4;

struct SkinBench
{
    std::vector<float> vertices; // position, normal
    std::vector<BoneInfluence4> skin;
    std::vector<std::vector<float>> outputs;
    Matrix4x4f bones[kSkinBones];

    // Each mesh gets its own output of 2000 x 6 = 12000 floats, so meshes skinned at the same time
    // never write to the same memory.
    SkinBench() : outputs(kSkinMeshes, std::vector<float>(kSkinVertices * 6))
    {
        for (int v = 0; v < kSkinVertices; ++v)
        {
            vertices.insert(vertices.end(), {float(v), 1, 2, 0, 1, 0});
            // The weights sum to 1 and the indices wrap, so every vertex blends all four bones:
            // vertex 5 uses bones 1, 2, 3, 0.
            skin.push_back({{0.4f, 0.3f, 0.2f, 0.1f}, {v % 4, (v + 1) % 4, (v + 2) % 4, (v + 3) % 4}});
        }
        for (int b = 0; b < kSkinBones; ++b)
            bones[b].SetTR(Vector3f(float(b), 0, 0), AxisAngleToQuaternion(Vector3f(0, 1, 0), 0.3f * float(b)));
    }

    // Source vertices and skin are shared by all meshes; only the output differs. The result
    // points into this object, which must outlive the skinning. Both timed loops call this, so its
    // cost counts in both.
    SkinMeshInfo Info(int mesh)
    {
        SkinMeshInfo info;
        info.bonesPerVertex = 4;
        info.compactSkin = skin.data();
        info.boneCount = kSkinBones;
        info.inVertices = reinterpret_cast<const uint8_t*>(vertices.data());
        info.outVertices = reinterpret_cast<uint8_t*>(outputs[size_t(mesh)].data());
        // Six floats of 4 bytes make the stride 24, and the normal follows the three position
        // floats at byte 12.
        info.inStride = info.outStride = 24;
        info.normalOffset = 12;
        info.skinNormals = true;
        info.vertexCount = kSkinVertices;
        info.AllocateBuffer();
        for (int b = 0; b < kSkinBones; ++b)
            info.cachedPose[b] = bones[b];
        return info;
    }
};

void BM_SkinningJobsOf16Meshes(benchmark::State& state)
{
    CreateJobScheduler();
    SkinBench bench;
    RecordingGfxDevice device;
    device.log.enabled = false;
    for (auto _ : state)
    {
        device.BeginSkinning(kSkinMeshes);
        for (int m = 0; m < kSkinMeshes; ++m)
            device.SkinMesh(bench.Info(m), nullptr);
        device.EndSkinning();
        benchmark::ClobberMemory();
    }
    state.counters["workers"] = GetJobScheduler()->GetWorkerCount();
    state.SetItemsProcessed(state.iterations() * kSkinMeshes * kSkinVertices);
    DestroyJobScheduler();
}
// Wall-clock time is reported because work done on other threads would not show in this thread's
// CPU time.
BENCHMARK(BM_SkinningJobsOf16Meshes)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_OneThreadKernelOver16Meshes(benchmark::State& state)
{
    SkinBench bench;
    // The 4 and the first flag match bonesPerVertex and skinNormals in Info; change them together.
    const SkinVerticesFunc kernel = SelectSkinVertices_NEON(4, true, false);
    for (auto _ : state)
    {
        for (int m = 0; m < kSkinMeshes; ++m)
        {
            SkinMeshInfo info = bench.Info(m);
            kernel(info.cachedPose->GetPtr(), info.inVertices, info.inVertices + kSkinVertices * 24, info.compactSkin,
                   info.outVertices);
            // The buffer from Info's AllocateBuffer is given back here for each mesh, once the
            // kernel has read the pose.
            info.Release();
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSkinMeshes * kSkinVertices);
}
BENCHMARK(BM_OneThreadKernelOver16Meshes)->Unit(benchmark::kMicrosecond)->UseRealTime();
} // namespace
