// Billboard quads for 10,000 particles against a plain loop writing the
// same four corners per particle.
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleQuadGeometry.h"
#include "Runtime/Particles/ParticleRenderArrays.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
constexpr size_t kQuadParticles = 10000;

// Particle i sits at (i % 100, i / 100, -20), so number 250 is at (50, 2, -20) and the whole set
// forms a 100 by 100 grid. BM_GenerateQuadsPlainLoop repeats these formulas; a change made in one
// place only would leave the two timings measuring different work.
void FillQuadParticles(ParticleBuffer& particles, std::vector<ColorRGBA32>& colors, std::vector<float>& sizes)
{
    particles.SetCount(kQuadParticles);
    colors.assign(kQuadParticles, ColorRGBA32{255, 255, 255, 255});
    sizes.assign(kQuadParticles, 0.5f);
    for (size_t i = 0; i < kQuadParticles; ++i)
    {
        particles.position[i] = Vector3f(float(i % 100), float(i / 100), -20.0f);
        particles.rotation[i] = float(i) * 0.01f;
    }
}
} // namespace

static void BM_GenerateQuadsBillboards(benchmark::State& state)
{
    ParticleBuffer particles;
    std::vector<ColorRGBA32> colors;
    std::vector<float> sizes;
    FillQuadParticles(particles, colors, sizes);
    // The arrays hold plain pointers into colors and sizes, so neither vector may be resized
    // before the last GenerateQuads call.
    ParticleRenderArrays arrays{colors.data(), sizes.data(), nullptr, kQuadParticles};
    Matrix4x4f identity;
    identity.SetIdentity();
    const ParticleQuadParams params =
        MakeParticleQuadParams(identity, identity, {0, 0, 0}, ParticleQuadSettings(), 1, 1, -0.05f, 0, false);
    // Four vertices per particle, allocated before the loop so that no allocation is timed.
    std::vector<ParticleQuadVertex> out(4 * kQuadParticles);
    for (auto _ : state)
    {
        GenerateQuads(params, particles, arrays, out.data(), 0, kQuadParticles);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_GenerateQuadsBillboards);

// The same corners, colour and coordinates from a plain loop over plain arrays.
static void BM_GenerateQuadsPlainLoop(benchmark::State& state)
{
    std::vector<Vector3f> position(kQuadParticles);
    std::vector<float> rotation(kQuadParticles), size(kQuadParticles, 0.5f);
    for (size_t i = 0; i < kQuadParticles; ++i)
    {
        position[i] = Vector3f(float(i % 100), float(i / 100), -20.0f);
        rotation[i] = float(i) * 0.01f;
    }
    std::vector<ParticleQuadVertex> out(4 * kQuadParticles);
    for (auto _ : state)
    {
        for (size_t i = 0; i < kQuadParticles; ++i)
        {
            const Vector3f p = position[i];
            const float limit = -0.05f * p.z;
            // The limit grows with depth: at z = -20 it is 1.0, above the size of 0.5, so the size
            // wins and h is 0.25, half an edge.
            const float h = (limit < size[i] ? limit : size[i]) * 0.5f;
            const float c = std::cos(rotation[i]), s = std::sin(rotation[i]);
            // With rotation 0 (s = 0, c = 1) the offsets are (-1, 1), (1, 1), (1, -1) and (-1,
            // -1): top left, then clockwise. The u and v tables follow the same corner order.
            const Vector3f d[4] = {{s - c, s + c, 0}, {s + c, c - s, 0}, {c - s, -s - c, 0}, {-s - c, s - c, 0}};
            const float u[4] = {0, 1, 1, 0}, v[4] = {1, 1, 0, 0};
            for (int k = 0; k < 4; ++k)
            {
                ParticleQuadVertex& vertex = out[4 * i + size_t(k)];
                vertex.position = p + d[k] * h;
                vertex.normal = Vector3f(0, 0, 1);
                vertex.color = ColorRGBA32{255, 255, 255, 255};
                vertex.uv = Vector2f(u[k], v[k]);
                vertex.tangent = Vector4f{u[k], v[k], 0, 0};
            }
        }
        // Without this use of the vertices the compiler could drop the loop that writes them.
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_GenerateQuadsPlainLoop);
