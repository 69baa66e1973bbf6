#pragma once
// Element-wise loops over streams of floats, four floats a step with the
// streams declared apart, so that the compiler does each step as one vector
// operation. Every float sees the same arithmetic as in a one-at-a-time loop.
#include <cstddef>
#include <cstring>
#include <xmmintrin.h>

#include "Runtime/Core/Math/Vector3.h"

static_assert(sizeof(Vector3f) == 3 * sizeof(float), "vector streams are read as plain floats");

inline float* FloatsOf(Vector3f* vectors) { return reinterpret_cast<float*>(vectors); }
inline const float* FloatsOf(const Vector3f* vectors) { return reinterpret_cast<const float*>(vectors); }

// Each of `count` vectors = (0, 0, 0): +0.0f is all zero bits.
inline void ZeroVectors(Vector3f* vectors, std::size_t count)
{
    if (count != 0)
        std::memset(static_cast<void*>(vectors), 0, count * sizeof(Vector3f));
}

// out[i] += (a[i] + b[i]) * scale
inline void AddScaledSum(float* __restrict out, const float* __restrict a, const float* __restrict b,
                         std::size_t count, float scale)
{
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4)
    {
        out[i] += (a[i] + b[i]) * scale;
        out[i + 1] += (a[i + 1] + b[i + 1]) * scale;
        out[i + 2] += (a[i + 2] + b[i + 2]) * scale;
        out[i + 3] += (a[i + 3] + b[i + 3]) * scale;
    }
    for (; i < count; ++i)
        out[i] += (a[i] + b[i]) * scale;
}

// out[i] += a[i] * scale
inline void AddScaled(float* __restrict out, const float* __restrict a, std::size_t count, float scale)
{
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4)
    {
        out[i] += a[i] * scale;
        out[i + 1] += a[i + 1] * scale;
        out[i + 2] += a[i + 2] * scale;
        out[i + 3] += a[i + 3] * scale;
    }
    for (; i < count; ++i)
        out[i] += a[i] * scale;
}

// values[i] -= amount, in one pass that also answers whether any value is
// then below zero (NaN is not).
inline bool SubtractFromEachAnyBelowZero(float* values, std::size_t count, float amount)
{
    const __m128 step = _mm_set1_ps(amount), zero = _mm_setzero_ps();
    __m128 below = zero;
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4)
    {
        const __m128 left = _mm_sub_ps(_mm_loadu_ps(values + i), step);
        _mm_storeu_ps(values + i, left);
        below = _mm_or_ps(below, _mm_cmplt_ps(left, zero));
    }
    int any = _mm_movemask_ps(below);
    for (; i < count; ++i)
    {
        values[i] -= amount;
        any |= int(values[i] < 0.0f);
    }
    return any != 0;
}

// Each of `count` vectors += delta, four vectors (twelve floats) a step.
inline void AddToEachVector(Vector3f* __restrict vectors, std::size_t count, const Vector3f& delta)
{
    float* __restrict out = FloatsOf(vectors);
    const float x = delta.x, y = delta.y, z = delta.z;
    const float step[12] = {x, y, z, x, y, z, x, y, z, x, y, z};
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4, out += 12)
        for (int k = 0; k < 12; ++k)
            out[k] += step[k];
    for (; i < count; ++i, out += 3)
        out[0] += x, out[1] += y, out[2] += z;
}
