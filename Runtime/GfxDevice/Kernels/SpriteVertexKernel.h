#pragma once
// The sprite vertex kernel of the plain layout, inline for batch loops:
// 20-byte sprite vertices (position, uv) written as position, packed colour,
// uv (24 bytes each).
#include "Runtime/GfxDevice/Kernels/Float4.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

// The transformed point's unused lane carries the colour, so position and
// colour leave in one 16-byte store. Answers the end of what was written.
inline uint8_t* WriteSpritePositionColourUV(const uint8_t* source, uint32_t count, const Columns4& m, uint32_t color,
                                            uint8_t* out)
{
    constexpr size_t kSpriteVertexSize = 20;
    const int4 keepPosition = {-1, -1, -1, 0};
    const int4 colourLane = {0, 0, 0, std::bit_cast<int32_t>(color)};
    for (uint32_t v = 0; v < count; ++v, source += kSpriteVertexSize, out += 24)
    {
        const float4 transformed = m.TransformPoint(reinterpret_cast<const float*>(source));
        const int4 positionAndColour = (std::bit_cast<int4>(transformed) & keepPosition) | colourLane;
        std::memcpy(out, &positionAndColour, 16);
        std::memcpy(out + 16, source + 12, 8);
    }
    return out;
}

// A full-rect quad: the four vertices of WriteSpritePositionColourUV unrolled.
[[gnu::always_inline]] inline void WriteSpriteQuadPositionColourUV(const uint8_t* source, const Columns4& m,
                                                                   uint32_t color, uint8_t* out)
{
    WriteSpritePositionColourUV(source, 4, m, color, out);
}

#if defined(__x86_64__)
// The matrix columns repeated in both halves of eight-lane registers, so
// that two vertices transform side by side.
struct Columns4Twice
{
    __m256 c0, c1, c2, c3;
};

[[gnu::target("avx2")]] inline Columns4Twice LoadColumns4Twice(const float* m)
{
    return {_mm256_broadcast_ps(reinterpret_cast<const __m128*>(m)),
            _mm256_broadcast_ps(reinterpret_cast<const __m128*>(m + 4)),
            _mm256_broadcast_ps(reinterpret_cast<const __m128*>(m + 8)),
            _mm256_broadcast_ps(reinterpret_cast<const __m128*>(m + 12))};
}

// a op b where a NaN in both lanes comes out as `first`'s: the compiler
// may swap the operands of an addition or a multiplication, which changes
// which NaN survives, and does so differently under other flags. Both quad
// kernels below run their operations in these orders: the product first in
// c3's addition, the column first in a product, the running sum first.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256 AddKeepingNaNOf(__m256 first, __m256 second)
{
    __m256 sum;
    asm("vaddps %2, %1, %0" : "=x"(sum) : "x"(first), "x"(second));
    return sum;
}
[[gnu::target("avx2"), gnu::always_inline]] inline __m256 MulKeepingNaNOf(__m256 first, __m256 second)
{
    __m256 product;
    asm("vmulps %2, %1, %0" : "=x"(product) : "x"(first), "x"(second));
    return product;
}

// The same bytes as WriteSpriteQuadPositionColourUV, two vertices a
// register: each lane is summed as Columns4::TransformPoint sums it
// (c3 + c0 x + c1 y + c2 z, multiplications and additions apart).
[[gnu::target("avx2")]] inline void WriteSpriteQuadPositionColourUVAVX2(const uint8_t* source,
                                                                                         const Columns4Twice& m,
                                                                                         uint32_t color,
                                                                                         uint8_t* out)
{
    const auto* v = reinterpret_cast<const float*>(source);
    const __m256 colour = _mm256_castsi256_ps(_mm256_set1_epi32(int(color)));
    // Floats 0-7 hold x0 y0 z0 u0 v0 x1 y1 z1; 10-17 the same of vertices 2 and 3.
    const __m256i xs = _mm256_setr_epi32(0, 0, 0, 0, 5, 5, 5, 5);
    const __m256i ys = _mm256_setr_epi32(1, 1, 1, 1, 6, 6, 6, 6);
    const __m256i zs = _mm256_setr_epi32(2, 2, 2, 2, 7, 7, 7, 7);
#pragma GCC unroll 2
    for (int pair = 0; pair < 2; ++pair, v += 10, out += 48)
    {
        const __m256 p = _mm256_loadu_ps(v);
        __m256 t = AddKeepingNaNOf(MulKeepingNaNOf(m.c0, _mm256_permutevar8x32_ps(p, xs)), m.c3);
        t = AddKeepingNaNOf(t, MulKeepingNaNOf(m.c1, _mm256_permutevar8x32_ps(p, ys)));
        t = AddKeepingNaNOf(t, MulKeepingNaNOf(m.c2, _mm256_permutevar8x32_ps(p, zs)));
        // The fourth lane of each vertex carries the colour.
        t = _mm256_blend_ps(t, colour, 0x88);
        _mm_storeu_ps(reinterpret_cast<float*>(out), _mm256_castps256_ps128(t));
        _mm_storeu_ps(reinterpret_cast<float*>(out + 24), _mm256_extractf128_ps(t, 1));
        std::memcpy(out + 16, v + 3, 8);
        std::memcpy(out + 40, v + 8, 8);
    }
}

// The same bytes for vertices with rectangle corners (HasRectCorners): the
// products and sums of the coordinates they share are made once, so each
// lane is still c3 + c0 x + c1 y + c2 z of its own vertex's bits, with the
// same operations in the same order.
[[gnu::target("avx2")]] inline void WriteSpriteRectQuadPositionColourUVAVX2(const uint8_t* source,
                                                                             const Columns4Twice& m, uint32_t color,
                                                                             uint8_t* out)
{
    const auto* v = reinterpret_cast<const float*>(source);
    const __m256 colour = _mm256_castsi256_ps(_mm256_set1_epi32(int(color)));
    // x of vertices 0 and 1 (floats 0 and 5), which vertices 2 and 3 share.
    const __m256 xs = _mm256_permutevar8x32_ps(_mm256_loadu_ps(v), _mm256_setr_epi32(0, 0, 0, 0, 5, 5, 5, 5));
    const __m256 columns = AddKeepingNaNOf(MulKeepingNaNOf(m.c0, xs), m.c3);
    const __m256 depth = MulKeepingNaNOf(m.c2, _mm256_broadcast_ss(v + 2));
#pragma GCC unroll 2
    for (int pair = 0; pair < 2; ++pair, v += 10, out += 48)
    {
        // Vertices 0 and 1 share the y of vertex 0, 2 and 3 that of vertex 2.
        __m256 t = AddKeepingNaNOf(columns, MulKeepingNaNOf(m.c1, _mm256_broadcast_ss(v + 1)));
        t = AddKeepingNaNOf(t, depth);
        t = _mm256_blend_ps(t, colour, 0x88);
        _mm_storeu_ps(reinterpret_cast<float*>(out), _mm256_castps256_ps128(t));
        _mm_storeu_ps(reinterpret_cast<float*>(out + 24), _mm256_extractf128_ps(t, 1));
        std::memcpy(out + 16, v + 3, 8);
        std::memcpy(out + 40, v + 8, 8);
    }
}
#endif
