/*
 * Times the 4x4 matrix product and the evaluation of a float curve with Google Benchmark. The two
 * curve runs build the same curve and step through the same times, so that they differ only in
 * calling Evaluate or EvaluateWithoutCache. Setup stays outside the timed loops.
 */
#include "Runtime/Core/Math/AnimationCurve.h"
#include "Runtime/Core/Math/Matrix4x4.h"

#include <benchmark/benchmark.h>

static void BM_Matrix4x4Product(benchmark::State& state)
{
    Matrix4x4f a, b, out;
    a.SetTRS(Vector3f(1, 2, 3), AxisAngleToQuaternion(Vector3f(0, 1, 0), 0.5f), Vector3f(1, 2, 3));
    b.SetPerspective(60, 1.5f, 0.1f, 100);
    for (auto _ : state)
    {
        // Handing out both addresses keeps the compiler from doing the product once ahead of the
        // loop or dropping it as unused.
        benchmark::DoNotOptimize(&a);
        MultiplyMatrices4x4(&a, &b, &out);
        benchmark::DoNotOptimize(&out);
    }
}
BENCHMARK(BM_Matrix4x4Product);

namespace
{
AnimationCurve MakeCurve()
{
    AnimationCurve curve;
    for (int i = 0; i < 16; ++i)
    {
        Keyframe key(float(i), float((i * 37) % 11));
        key.inSlope = key.outSlope = float(i % 3) - 1.0f;
        curve.AddKey(key);
    }
    // The keys end at time 15 while the runs sample up to 40, so the later samples need wrapping.
    curve.SetPostInfinity(kWrapLoop);
    return curve;
}
} // namespace

static void BM_CurveEvaluateCached(benchmark::State& state)
{
    AnimationCurve curve = MakeCurve();
    float t = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(curve.Evaluate(t));
        t += 0.001f; // successive nearby times, as a frame loop samples
        if (t > 40.0f)
            t = 0;
    }
}
BENCHMARK(BM_CurveEvaluateCached);

static void BM_CurveEvaluateUncached(benchmark::State& state)
{
    AnimationCurve curve = MakeCurve();
    float t = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(curve.EvaluateWithoutCache(t));
        t += 0.001f;
        if (t > 40.0f)
            t = 0;
    }
}
BENCHMARK(BM_CurveEvaluateUncached);
