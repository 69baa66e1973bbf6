#include "Runtime/Core/Math/PerlinNoise.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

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

namespace
{
using Floats = float __attribute__((vector_size(16)));
using Ints = std::int32_t __attribute__((vector_size(16)));

Floats LoadFloats(const float* p)
{
    Floats v;
    std::memcpy(&v, p, sizeof(v));
    return v;
}

Floats FadeLanes(Floats t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }
Floats LerpLanes(Floats w, Floats a, Floats b) { return a + w * (b - a); }

// Gradient in every lane; a minus is a flip of the sign bit, as negation is.
Floats GradientLanes(Ints hash, Floats a, Floats b)
{
    const Ints k = hash & 15;
    const Floats s = k < 8 ? a : b;
    const Floats t = k < 4 ? b : ((k == 12) | (k == 14) ? a : Floats{});
    const Ints sSign = (k & 1) << 31, tSign = (k & 2) << 30;
    return std::bit_cast<Floats>(std::bit_cast<Ints>(s) ^ sSign) + std::bit_cast<Floats>(std::bit_cast<Ints>(t) ^ tSign);
}
} // namespace

void PerlinNoise2D4(const float* xs, const float* ys, float* out)
{
    constexpr std::int32_t kInfinityBits = 0x7F800000, kTwoTo31Bits = 0x4F000000;
    const Ints xBits = std::bit_cast<Ints>(LoadFloats(xs)) & 0x7FFFFFFF;
    const Ints yBits = std::bit_cast<Ints>(LoadFloats(ys)) & 0x7FFFFFFF;
    const Ints finite = (xBits < kInfinityBits) & (yBits < kInfinityBits);
    const Floats x = std::bit_cast<Floats>(xBits), y = std::bit_cast<Floats>(yBits);
    // Below 2^31 the whole part is the int conversion's; from there on the
    // number is whole and a multiple of 256, so its low byte is 0, which is
    // also what the conversion's overflow value gives.
    const Ints wholeX = __builtin_convertvector(x, Ints), wholeY = __builtin_convertvector(y, Ints);
    const Floats ix = xBits < kTwoTo31Bits ? __builtin_convertvector(wholeX, Floats) : x;
    const Floats iy = yBits < kTwoTo31Bits ? __builtin_convertvector(wholeY, Floats) : y;
    const Ints X = wholeX & 255, Y = wholeY & 255;
    const Floats fx = x - ix, fy = y - iy;
    const Floats one = Floats{} + 1.0f;
    const Floats u = FadeLanes(fx < one ? fx : one), v = FadeLanes(fy < one ? fy : one);
    const int* p = kTable.p;
    // The table walks lane by lane, through plain arrays.
    std::int32_t xs4[4], ys4[4], hashes[4][4];
    std::memcpy(xs4, &X, sizeof(xs4));
    std::memcpy(ys4, &Y, sizeof(ys4));
    for (int k = 0; k < 4; ++k)
    {
        const int A = p[xs4[k]] + ys4[k], B = p[xs4[k] + 1] + ys4[k];
        hashes[0][k] = p[p[A]];
        hashes[1][k] = p[p[B]];
        hashes[2][k] = p[p[A + 1]];
        hashes[3][k] = p[p[B + 1]];
    }
    Ints h00, h10, h01, h11;
    std::memcpy(&h00, hashes[0], 16);
    std::memcpy(&h10, hashes[1], 16);
    std::memcpy(&h01, hashes[2], 16);
    std::memcpy(&h11, hashes[3], 16);
    const Floats g00 = GradientLanes(h00, fx, fy), g10 = GradientLanes(h10, fx - 1.0f, fy);
    const Floats g01 = GradientLanes(h01, fx, fy - 1.0f), g11 = GradientLanes(h11, fx - 1.0f, fy - 1.0f);
    const Floats noise = LerpLanes(v, LerpLanes(u, g00, g10), LerpLanes(u, g01, g11));
    const Floats kept = std::bit_cast<Floats>(std::bit_cast<Ints>(noise) & finite);
    std::memcpy(out, &kept, sizeof(kept));
}
