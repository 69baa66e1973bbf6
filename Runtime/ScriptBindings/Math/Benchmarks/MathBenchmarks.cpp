// The script value types against the engine's math, side by side: the
// script forms should cost the same (inline, no allocation).
#include <benchmark/benchmark.h>
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "ScriptAPI/Math/Matrix4x4.h"

namespace
{
namespace S = DivivUvozev;

// Half of a pair with EngineMultiplyAdd: the two times compare only while operands, barriers and
// formula stay the same in both. The result is (1.125, 1.75, 3.5).
void ScriptMultiplyAdd(benchmark::State& state)
{
    S::Vector3 a{1, 2, 3}, b{0.5f, -1, 2};
    float d = 0.25f;
    for (auto _ : state)
    {
        // The compiler must assume that the operands may have changed here. Without these barriers
        // it could work out the constant result once and leave an empty loop.
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        benchmark::DoNotOptimize(d);
        S::Vector3 r = a + b * d;
        // Marks the result as used, so that the computation is not dropped as dead code.
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(ScriptMultiplyAdd);

void EngineMultiplyAdd(benchmark::State& state)
{
    Vector3f a{1, 2, 3}, b{0.5f, -1, 2};
    float d = 0.25f;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        benchmark::DoNotOptimize(d);
        Vector3f r = a + b * d;
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(EngineMultiplyAdd);

void ScriptRotatePoint(benchmark::State& state)
{
    // The squares add up to 0.01 + 0.49 + 0.01 + 0.49 = 1, so this is a unit quaternion and the
    // product is a plain rotation.
    S::Quaternion q{0.1f, 0.7f, 0.1f, 0.7f};
    S::Vector3 p{1, 2, 3};
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(q);
        benchmark::DoNotOptimize(p);
        S::Vector3 r = q * p;
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(ScriptRotatePoint);

void EngineRotatePoint(benchmark::State& state)
{
    Quaternionf q{0.1f, 0.7f, 0.1f, 0.7f};
    Vector3f p{1, 2, 3};
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(q);
        benchmark::DoNotOptimize(p);
        Vector3f r = RotateVectorByQuat(q, p);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(EngineRotatePoint);

template <class M>
M Filled()
{
    M m;
    // Writes sixteen floats straight over the object, so M must be exactly that many packed
    // floats. The values run from 0.1 to 1.6, with no zeros or ones to make a product trivial.
    float* data = reinterpret_cast<float*>(&m);
    for (int i = 0; i < 16; ++i)
        data[i] = 0.1f * float(i + 1);
    return m;
}

void ScriptMatrixProduct(benchmark::State& state)
{
    S::Matrix4x4 a = Filled<S::Matrix4x4>(), b = Filled<S::Matrix4x4>();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        S::Matrix4x4 r = a * b;
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(ScriptMatrixProduct);

void EngineMatrixProduct(benchmark::State& state)
{
    Matrix4x4f a = Filled<Matrix4x4f>(), b = Filled<Matrix4x4f>();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        // The engine's product writes through a pointer while the script's returns by value; the
        // result is declared inside the loop so that both forms pay for it.
        Matrix4x4f r;
        MultiplyMatrices4x4(&a, &b, &r);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(EngineMatrixProduct);
} // namespace
