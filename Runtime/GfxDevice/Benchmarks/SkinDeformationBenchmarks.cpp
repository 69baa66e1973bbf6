// 10,000 position, normal and tangent vertices skinned with 1, 2 and 4
// bones by the vector kernels and by the portable ones, side by side; and
// three active blend-shape channels applied to them against a plain copy.
#include "Runtime/GfxDevice/BlendShapeData.h"
#include "Runtime/GfxDevice/Kernels/SkinningKernels.h"
#include "Runtime/GfxDevice/SkinMeshInfo.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace
{
constexpr int kDeformVertices = 10000;
// Ten floats per vertex: position at byte 0, normal at 12 and a four-component tangent at 24. The
// initialiser list in the constructor and the offsets in Info must agree with this.
constexpr int kDeformStride = 40;

// Owns the arrays that a SkinMeshInfo from Info points into, so it must outlive that info and its
// vectors must not be resized meanwhile.
struct DeformBench
{
    std::vector<float> vertices;
    std::vector<int32_t> skin1;
    std::vector<BoneInfluence2> skin2;
    std::vector<BoneInfluence4> skin4;
    std::vector<uint8_t> out = std::vector<uint8_t>(size_t(kDeformVertices) * kDeformStride);
    Matrix4x4f bones[4];
    BlendShapeData shapes;
    float weights[3] = {30, 60, 90};

    DeformBench()
    {
        for (int v = 0; v < kDeformVertices; ++v)
        {
            vertices.insert(vertices.end(), {float(v), 1, 2, 0, 1, 0, 1, 0, 0, 1});
            // Neighbouring vertices use different bones: vertex 5 gets bone 1 alone, bones 1 and
            // 2, or bones 1, 2, 3 and 0. The weights of each vertex add up to 1.
            skin1.push_back(v % 4);
            skin2.push_back({{0.6f, 0.4f}, {v % 4, (v + 1) % 4}});
            skin4.push_back({{0.4f, 0.3f, 0.2f, 0.1f}, {v % 4, (v + 1) % 4, (v + 2) % 4, (v + 3) % 4}});
        }
        // Bone 0 comes out as the identity; the others move b along x and turn by 0.3 * b around
        // y.
        for (int b = 0; b < 4; ++b)
            bones[b].SetTR(Vector3f(float(b), 0, 0), AxisAngleToQuaternion(Vector3f(0, 1, 0), 0.3f * float(b)));
        // Three channels, each one frame over every vertex.
        for (uint32_t c = 0; c < 3; ++c)
        {
            for (int v = 0; v < kDeformVertices; ++v)
            {
                BlendShapeVertex offset;
                offset.vertex = offset.normal = offset.tangent = Vector3f(0.1f, 0.2f, 0.3f);
                offset.index = uint32_t(v);
                shapes.vertices.push_back(offset);
            }
            // The first field is where the channel's offsets start in the shared array: channel 2
            // covers entries 20,000 to 29,999.
            shapes.shapes.push_back(MeshBlendShape{c * kDeformVertices, kDeformVertices, true, true});
            shapes.fullWeights.push_back(100);
            MeshBlendShapeChannel channel;
            channel.frameIndex = int(c);
            channel.frameCount = 1;
            shapes.channels.push_back(channel);
        }
    }

    SkinMeshInfo Info(int bonesPerVertex)
    {
        SkinMeshInfo info;
        info.bonesPerVertex = bonesPerVertex;
        // The casts give the three pointer types a common one for the conditional. The array must
        // match bonesPerVertex, and any value other than 1 or 2 selects the four-bone one.
        info.compactSkin = bonesPerVertex == 1 ? static_cast<const void*>(skin1.data())
                           : bonesPerVertex == 2 ? static_cast<const void*>(skin2.data())
                                                 : static_cast<const void*>(skin4.data());
        info.boneCount = 4;
        info.cachedPose = bones;
        info.inVertices = reinterpret_cast<const uint8_t*>(vertices.data());
        info.outVertices = out.data();
        info.inStride = info.outStride = kDeformStride;
        info.normalOffset = 12;
        info.tangentOffset = 24;
        info.skinNormals = info.skinTangents = true;
        info.vertexCount = kDeformVertices;
        // Shapes and weights are attached here, but the channel count is left for the blend-shape
        // benchmark to set.
        info.blendshapes = &shapes;
        info.blendshapeWeights = weights;
        return info;
    }
};

void BM_SkinVectorKernels(benchmark::State& state)
{
    DeformBench bench;
    // The argument is the number of bones per vertex, 1, 2 or 4 as registered below.
    const SkinMeshInfo info = bench.Info(int(state.range(0)));
    for (auto _ : state)
    {
        SkinMeshVectorized(info);
        benchmark::ClobberMemory();
    }
    // Counting vertices as items makes the report a rate in vertices per second, comparable across
    // these benchmarks.
    state.SetItemsProcessed(state.iterations() * kDeformVertices);
}
BENCHMARK(BM_SkinVectorKernels)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

void BM_SkinPortableKernels(benchmark::State& state)
{
    DeformBench bench;
    const SkinMeshInfo info = bench.Info(int(state.range(0)));
    for (auto _ : state)
    {
        // Takes the same input and layout as the vector run, so the timings differ only by kernel.
        SkinMeshGeneric(info);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kDeformVertices);
}
BENCHMARK(BM_SkinPortableKernels)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

void BM_ApplyThreeBlendShapes(benchmark::State& state)
{
    DeformBench bench;
    SkinMeshInfo info = bench.Info(1);
    // Info does not fill this in; 3 matches the channels and weights the fixture builds.
    info.blendshapeCount = 3;
    for (auto _ : state)
    {
        ApplyBlendShapes(info, bench.out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kDeformVertices);
}
BENCHMARK(BM_ApplyThreeBlendShapes)->Unit(benchmark::kMicrosecond);

void BM_PlainVertexCopy(benchmark::State& state)
{
    DeformBench bench;
    for (auto _ : state)
    {
        // Source and destination are both 10,000 * 40 = 400,000 bytes, so the output's size is a
        // valid length for either.
        std::memcpy(bench.out.data(), bench.vertices.data(), bench.out.size());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kDeformVertices);
}
BENCHMARK(BM_PlainVertexCopy)->Unit(benchmark::kMicrosecond);
} // namespace
