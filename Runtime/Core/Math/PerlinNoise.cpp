#include "Runtime/Core/Math/PerlinNoise.h"

#include "Runtime/Base/CpuFeatures.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace
{
// The reference permutation, stored twice so that p[i + 1] never wraps.
constexpr int kPermutation[256] = {
    151, 160, 137, 91, 90, 15, 131, 13, 201, 95, 96, 53, 194, 233, 7, 225,
    140, 36, 103, 30, 69, 142, 8, 99, 37, 240, 21, 10, 23, 190, 6, 148,
    247, 120, 234, 75, 0, 26, 197, 62, 94, 252, 219, 203, 117, 35, 11, 32,
    57, 177, 33, 88, 237, 149, 56, 87, 174, 20, 125, 136, 171, 168, 68, 175,
    74, 165, 71, 134, 139, 48, 27, 166, 77, 146, 158, 231, 83, 111, 229, 122,
    60, 211, 133, 230, 220, 105, 92, 41, 55, 46, 245, 40, 244, 102, 143, 54,
    65, 25, 63, 161, 1, 216, 80, 73, 209, 76, 132, 187, 208, 89, 18, 169,
    200, 196, 135, 130, 116, 188, 159, 86, 164, 100, 109, 198, 173, 186, 3, 64,
    52, 217, 226, 250, 124, 123, 5, 202, 38, 147, 118, 126, 255, 82, 85, 212,
    207, 206, 59, 227, 47, 16, 58, 17, 182, 189, 28, 42, 223, 183, 170, 213,
    119, 248, 152, 2, 44, 154, 163, 70, 221, 153, 101, 155, 167, 43, 172, 9,
    129, 22, 39, 253, 19, 98, 108, 110, 79, 113, 224, 232, 178, 185, 112, 104,
    218, 246, 97, 228, 251, 34, 242, 193, 238, 210, 144, 12, 191, 179, 162, 241,
    81, 51, 145, 235, 249, 14, 239, 107, 49, 192, 214, 31, 181, 199, 106, 157,
    184, 84, 204, 176, 115, 121, 50, 45, 127, 4, 150, 254, 138, 236, 205, 93,
    222, 114, 67, 29, 24, 72, 243, 141, 128, 195, 78, 66, 215, 61, 156, 180,
};

struct Table
{
    int p[512];
    constexpr Table() : p()
    {
        for (int i = 0; i < 512; ++i)
            p[i] = kPermutation[i & 255];
    }
};
constexpr Table kTable;

// Every cell's four corner hashes, as far as the gradients read them (the
// low four bits): h00 | h10 << 4 | h01 << 8 | h11 << 12 for cell (X, Y) at
// X * 256 + Y. One spare entry at the end keeps a four-byte read of the
// last one inside the table.
struct CornerTable
{
    std::uint16_t h[256 * 256 + 1];
    constexpr CornerTable() : h()
    {
        const int* p = kTable.p;
        for (int X = 0; X < 256; ++X)
            for (int Y = 0; Y < 256; ++Y)
            {
                const int A = p[X] + Y, B = p[X + 1] + Y;
                h[X * 256 + Y] = std::uint16_t((p[p[A]] & 15) | (p[p[B]] & 15) << 4 | (p[p[A + 1]] & 15) << 8 |
                                               (p[p[B + 1]] & 15) << 12);
            }
    }
};
constexpr CornerTable kCorners;

// The low 8 bits of a whole, non-negative number. Past 2^31 it no longer fits
// an int, and the remainder by 256 gives them.
int LowByteOfWhole(float whole)
{
    return whole < 2147483648.0f ? int(whole) & 255 : int(std::fmod(whole, 256.0f)) & 255;
}

float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }
float Lerp(float w, float a, float b) { return a + w * (b - a); }

float Gradient(int hash, float a, float b)
{
    int k = hash & 15;
    float s = k < 8 ? a : b;
    float t = k < 4 ? b : (k == 12 || k == 14 ? a : 0.0f);
    return ((k & 1) ? -s : s) + ((k & 2) ? -t : t);
}
} // namespace

float PerlinNoise2D(float x, float y)
{
    if (!std::isfinite(x) || !std::isfinite(y))
        return 0.0f;
    x = std::fabs(x);
    y = std::fabs(y);
    float ix = std::trunc(x), iy = std::trunc(y);
    int X = LowByteOfWhole(ix);
    int Y = LowByteOfWhole(iy);
    float fx = x - ix, fy = y - iy;
    float u = Fade(fx < 1.0f ? fx : 1.0f);
    float v = Fade(fy < 1.0f ? fy : 1.0f);
    const int* p = kTable.p;
    int A = p[X] + Y, B = p[X + 1] + Y;
    float g00 = Gradient(p[p[A]], fx, fy);
    float g10 = Gradient(p[p[B]], fx - 1.0f, fy);
    float g01 = Gradient(p[p[A + 1]], fx, fy - 1.0f);
    float g11 = Gradient(p[p[B + 1]], fx - 1.0f, fy - 1.0f);
    return Lerp(v, Lerp(u, g00, g10), Lerp(u, g01, g11));
}

// Eight-lane vectors exist only inside AVX2 code: the lane helpers are
// inlined there, so their calling convention never applies. The note is
// given at the end of the unit, so it stays off to the end.
#pragma GCC diagnostic ignored "-Wpsabi"
namespace
{
using Floats = float __attribute__((vector_size(16)));
using Ints = std::int32_t __attribute__((vector_size(16)));

// The lane helpers serve four lanes and, inlined into AVX2 code, eight.
template<class F> [[gnu::always_inline]] inline F LoadFloats(const float* p)
{
    F v;
    std::memcpy(&v, p, sizeof(v));
    return v;
}

template<class F> [[gnu::always_inline]] inline F FadeLanes(F t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }
template<class F> [[gnu::always_inline]] inline F LerpLanes(F w, F a, F b) { return a + w * (b - a); }

// Gradient in every lane; a minus is a flip of the sign bit, as negation is.
template<class F, class I> [[gnu::always_inline]] inline F GradientLanes(I hash, F a, F b)
{
    const I k = hash & 15;
    const F s = k < 8 ? a : b;
    const F t = k < 4 ? b : ((k == 12) | (k == 14) ? a : F{});
    const I sSign = (k & 1) << 31, tSign = (k & 2) << 30;
    return std::bit_cast<F>(std::bit_cast<I>(s) ^ sSign) + std::bit_cast<F>(std::bit_cast<I>(t) ^ tSign);
}

// The corner hashes of every lane, read lane by lane.
Ints CornersLaneByLane(Ints X, Ints Y)
{
    std::int32_t cells[4], corners[4];
    const Ints cell = X << 8 | Y;
    std::memcpy(cells, &cell, sizeof(cells));
    for (int k = 0; k < 4; ++k)
        corners[k] = kCorners.h[cells[k]];
    Ints packed;
    std::memcpy(&packed, corners, sizeof(packed));
    return packed;
}

// A point's cell and its place in it, every lane; F and I are float and
// int vectors of one width.
template<class F, class I> struct NoiseCell
{
    I X, Y, finite;
    F fx, fy;
};

template<class F, class I> [[gnu::always_inline]] inline NoiseCell<F, I> CellLanes(const float* xs, const float* ys)
{
    constexpr std::int32_t kInfinityBits = 0x7F800000, kTwoTo31Bits = 0x4F000000;
    const I xBits = std::bit_cast<I>(LoadFloats<F>(xs)) & 0x7FFFFFFF;
    const I yBits = std::bit_cast<I>(LoadFloats<F>(ys)) & 0x7FFFFFFF;
    const F x = std::bit_cast<F>(xBits), y = std::bit_cast<F>(yBits);
    // Below 2^31 the whole part is the int conversion's; from there on the
    // number is whole and a multiple of 256, so its low byte is 0, which is
    // also what the conversion's overflow value gives.
    const I wholeX = __builtin_convertvector(x, I), wholeY = __builtin_convertvector(y, I);
    const F ix = xBits < kTwoTo31Bits ? __builtin_convertvector(wholeX, F) : x;
    const F iy = yBits < kTwoTo31Bits ? __builtin_convertvector(wholeY, F) : y;
    return {wholeX & 255, wholeY & 255, (xBits < kInfinityBits) & (yBits < kInfinityBits), x - ix, y - iy};
}

// The noise of every lane from its cell and the four corner hashes.
template<class F, class I> [[gnu::always_inline]] inline void NoiseLanes(const NoiseCell<F, I>& c, I corners, float* out)
{
    const I h[4] = {corners, corners >> 4, corners >> 8, corners >> 12};
    const F one = F{} + 1.0f;
    const F u = FadeLanes(c.fx < one ? c.fx : one), v = FadeLanes(c.fy < one ? c.fy : one);
    const F g00 = GradientLanes(h[0], c.fx, c.fy), g10 = GradientLanes(h[1], c.fx - 1.0f, c.fy);
    const F g01 = GradientLanes(h[2], c.fx, c.fy - 1.0f), g11 = GradientLanes(h[3], c.fx - 1.0f, c.fy - 1.0f);
    const F noise = LerpLanes(v, LerpLanes(u, g00, g10), LerpLanes(u, g01, g11));
    const F kept = std::bit_cast<F>(std::bit_cast<I>(noise) & c.finite);
    std::memcpy(out, &kept, sizeof(kept));
}

void Noise4LaneByLane(const float* xs, const float* ys, float* out)
{
    const NoiseCell<Floats, Ints> cell = CellLanes<Floats, Ints>(xs, ys);
    NoiseLanes(cell, CornersLaneByLane(cell.X, cell.Y), out);
}

#if defined(__x86_64__)
using Floats8 = float __attribute__((vector_size(32)));
using Ints8 = std::int32_t __attribute__((vector_size(32)));

// The corner hashes as one gather, four or eight lanes at once.
[[gnu::target("avx2"), gnu::always_inline]] inline Ints Corners(Ints cell)
{
    return Ints(_mm_i32gather_epi32(reinterpret_cast<const int*>(kCorners.h), __m128i(cell), 2)) & 0xFFFF;
}
[[gnu::target("avx2"), gnu::always_inline]] inline Ints8 Corners(Ints8 cell)
{
    return Ints8(_mm256_i32gather_epi32(reinterpret_cast<const int*>(kCorners.h), __m256i(cell), 2)) & 0xFFFF;
}

template<class F, class I> [[gnu::target("avx2"), gnu::always_inline]] inline void NoiseByGathers(const float* xs, const float* ys, float* out)
{
    const NoiseCell<F, I> cell = CellLanes<F, I>(xs, ys);
    NoiseLanes(cell, Corners(cell.X << 8 | cell.Y), out);
}

[[gnu::target("avx2")]] void Noise4ByGathers(const float* xs, const float* ys, float* out)
{
    NoiseByGathers<Floats, Ints>(xs, ys, out);
}

[[gnu::target("avx2")]] void Noise8ByGathers(const float* xs, const float* ys, float* out)
{
    NoiseByGathers<Floats8, Ints8>(xs, ys, out);
}
#endif
} // namespace

void PerlinNoise2D4LaneByLane(const float* xs, const float* ys, float* out) { Noise4LaneByLane(xs, ys, out); }

void PerlinNoise2D4(const float* xs, const float* ys, float* out)
{
#if defined(__x86_64__)
    if (CpuHasAvx2())
    {
        Noise4ByGathers(xs, ys, out);
        return;
    }
#endif
    Noise4LaneByLane(xs, ys, out);
}

void PerlinNoise2D8(const float* xs, const float* ys, float* out)
{
#if defined(__x86_64__)
    if (CpuHasAvx2())
    {
        Noise8ByGathers(xs, ys, out);
        return;
    }
#endif
    Noise4LaneByLane(xs, ys, out);
    Noise4LaneByLane(xs + 4, ys + 4, out + 4);
}
