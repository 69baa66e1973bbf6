// Each kernel beside a plain scalar loop computing the same thing.
#include "Runtime/GfxDevice/Kernels/MatrixKernels.h"
#include "Runtime/GfxDevice/Kernels/SkinningKernels.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace
{
// 1024 matrices of 16 floats make each array 64 KB.
constexpr int kMatrices = 1024;
constexpr int kVertices = 10000;
constexpr int kBones = 32;

// A fixed seed repeats the same values, so a kernel and its scalar loop work on identical input.
std::vector<float> RandomFloats(size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> value(-1, 1);
    std::vector<float> floats(count);
    for (float& f : floats)
        f = value(random);
    return floats;
}

void ScalarMultiply(const float* a, const float* b, float* out)
{
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
        {
            // Element (r, c) sits at r + 4 * c. For r = 1, c = 3 the sum is a[1] * b[12] + a[5] *
            // b[13] + a[9] * b[14] + a[13] * b[15], stored in out[13].
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a[r + 4 * k] * b[k + 4 * c];
            out[r + 4 * c] = sum;
        }
}

template <void (*Multiply)(const float*, const float*, float*)>
void BM_MultiplyMatrices(benchmark::State& state)
{
    const std::vector<float> a = RandomFloats(kMatrices * 16, 1), b = RandomFloats(kMatrices * 16, 2);
    std::vector<float> out(kMatrices * 16);
    for (auto _ : state)
    {
        for (int i = 0; i < kMatrices; ++i)
            Multiply(&a[i * 16], &b[i * 16], &out[i * 16]);
        // Nothing reads out afterwards; these two calls keep the compiler from dropping the stores
        // as dead work.
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    // Counts matrices, not passes, so the reported rate is products per second.
    state.SetItemsProcessed(state.iterations() * kMatrices);
}
BENCHMARK(BM_MultiplyMatrices<&MultiplyMatrices4x4_NEON>)->Name("MultiplyMatrices4x4_NEON");
BENCHMARK(BM_MultiplyMatrices<&ScalarMultiply>)->Name("MultiplyMatrices4x4_ScalarLoop");

// A plain loop: blend the four bone matrices element by element, then apply.
void ScalarSkin4PN(const float* bones, const void* begin, const void* end, const void* influences, void* destination)
{
    const auto* source = static_cast<const float*>(begin);
    const auto* stop = static_cast<const float*>(end);
    const auto* influence = static_cast<const BoneInfluence4*>(influences);
    auto* out = static_cast<float*>(destination);
    // Six floats per vertex, position then normal, with one influence record advancing beside
    // them.
    for (; source < stop; source += 6, out += 6, ++influence)
    {
        // Starts at zero because the loops below add each bone's weighted share.
        float m[16] = {};
        for (int k = 0; k < 4; ++k)
            for (int e = 0; e < 16; ++e)
                m[e] += influence->weight[k] * bones[influence->index[k] * 16 + e];
        for (int r = 0; r < 3; ++r)
        {
            // The position takes the translation in m[12] to m[14]; the normal below does not.
            // out[0] is written before source[0] is read for the next row, so source and
            // destination must be separate arrays here.
            out[r] = m[12 + r] + m[r] * source[0] + m[4 + r] * source[1] + m[8 + r] * source[2];
            out[3 + r] = m[r] * source[3] + m[4 + r] * source[4] + m[8 + r] * source[5];
        }
    }
}

template <bool Kernel>
void BM_Skin4PN(benchmark::State& state)
{
    const std::vector<float> bones = RandomFloats(kBones * 16, 3), source = RandomFloats(kVertices * 6, 4);
    std::vector<BoneInfluence4> influences(kVertices);
    std::mt19937 random(5);
    // Four weights of 0.25 add up to 1, and the remainder keeps each index within 0 to 31, the
    // bones that exist. One vertex may name the same bone twice.
    for (BoneInfluence4& influence : influences)
        for (int k = 0; k < 4; ++k)
            influence.weight[k] = 0.25f, influence.index[k] = static_cast<int32_t>(random() % kBones);
    std::vector<float> out(kVertices * 6);
    // Both variants run through a function pointer, so the call costs the same kind of
    // indirection. Four bones with normals and no tangents is a supported combination, so the
    // selector does not return null.
    const SkinVerticesFunc skin = Kernel ? SelectSkinVertices_NEON(4, true, false) : &ScalarSkin4PN;
    for (auto _ : state)
    {
        skin(bones.data(), source.data(), source.data() + source.size(), influences.data(), out.data());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertices);
}
BENCHMARK(BM_Skin4PN<true>)->Name("SkinVertices_NEON_4Bones_PN_10k");
BENCHMARK(BM_Skin4PN<false>)->Name("SkinVertices_ScalarLoop_4Bones_PN_10k");
} // namespace
