#include "Runtime/Fonts/StripVertices.h"

#include "Runtime/Base/Assert.h"
#include "Runtime/Base/CpuFeatures.h"
#include "Runtime/GfxDevice/Kernels/Float4.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <iterator>

namespace
{
// Into three floats rather than a returned vector: the point is read back
// at once, and a vector written to memory field by field and read as a
// whole stalls on every point.
void ToCamera(const float* m, const Vector3f& p, float& x, float& y, float& z)
{
    x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
}

// The two end colours as 0..1 floats, worked out once per line rather than
// per point.
struct StripEndColours
{
    float start[4];
    float end[4];
    // Equal ends blend back to their own bytes at every t (the blend's
    // rounding error stays far below the half that the packing truncates),
    // so such a line is that one colour throughout.
    bool single;
    ColorRGBA32 singleColor;

    explicit StripEndColours(const LineParameters& parameters)
    {
        const ColorRGBA32& s = parameters.m_StartColor;
        const ColorRGBA32& e = parameters.m_EndColor;
        single = s.r == e.r && s.g == e.g && s.b == e.b && s.a == e.a;
        singleColor = s;
        const std::uint8_t from[4] = {s.r, s.g, s.b, s.a}, to[4] = {e.r, e.g, e.b, e.a};
        for (int c = 0; c < 4; ++c)
        {
            start[c] = float(from[c]) / 255.0f;
            end[c] = float(to[c]) / 255.0f;
        }
    }
};

std::uint8_t BlendChannel(float a, float b, float t)
{
    float value = a * (1.0f - t) + b * t;
    value = std::clamp(value, 0.0f, 1.0f);
    return std::uint8_t(value * 255.0f + 0.5f);
}

std::uint8_t GradientChannel(int a, int b, unsigned f) { return std::uint8_t((256 * a + (b - a) * int(f)) >> 8); }

ColorRGBA32 StripColor(const LineParameters& parameters, const StripEndColours& ends, float t)
{
    if (const ColorRGBA32* g = parameters.gradient)
    {
        unsigned k = unsigned(t * 262143.0f);
        unsigned n = std::min(k >> 16, 3u);
        unsigned f = (k >> 8) & 255;
        const ColorRGBA32& a = g[n];
        const ColorRGBA32& b = g[n + 1];
        return {GradientChannel(a.r, b.r, f), GradientChannel(a.g, b.g, f), GradientChannel(a.b, b.b, f),
                GradientChannel(a.a, b.a, f)};
    }
    return {BlendChannel(ends.start[0], ends.end[0], t), BlendChannel(ends.start[1], ends.end[1], t),
            BlendChannel(ends.start[2], ends.end[2], t), BlendChannel(ends.start[3], ends.end[3], t)};
}

// Everything the builder reads, copied into locals once: the vertex and
// bounds stores could otherwise alias the parameters, which would be read
// again for every point.
struct StripInputs
{
    float m[16];
    float startWidth, endWidth;
    float lastIndex;
    StripVertex* vertices;
    StripEndColours ends;
    bool wantBounds;
    MinMaxAABB bounds;

    explicit StripInputs(const LineParameters& parameters, int count)
        : startWidth(parameters.startWidth), endWidth(parameters.endWidth), lastIndex(float(count - 1)),
          vertices(parameters.vertices), ends(parameters), wantBounds(parameters.bounds != nullptr),
          bounds(parameters.bounds != nullptr ? *parameters.bounds : MinMaxAABB())
    {
        std::copy_n(parameters.cameraMatrix.GetPtr(), 16, m);
    }
};

// Four consecutive points, lane k holding point k's coordinate.
struct Lanes3
{
    float4 x, y, z;
};

[[gnu::always_inline]] inline Lanes3 LoadFourPoints(const Vector3f* points)
{
    float4 a, b, c;
    std::memcpy(&a, points, 16);
    std::memcpy(&b, reinterpret_cast<const float*>(points) + 4, 16);
    std::memcpy(&c, reinterpret_cast<const float*>(points) + 8, 16);
    // a = x0 y0 z0 x1, b = y1 z1 x2 y2, c = z2 x3 y3 z3
    const float4 x = __builtin_shufflevector(a, b, 0, 3, 6, 0);
    const float4 y = __builtin_shufflevector(a, b, 1, 4, 7, 0);
    const float4 z = __builtin_shufflevector(a, b, 2, 5, 0, 0);
    return {__builtin_shufflevector(x, c, 0, 1, 2, 5), __builtin_shufflevector(y, c, 0, 1, 2, 6),
            __builtin_shufflevector(z, c, 0, 1, 4, 7)};
}

// ToCamera of four points, each lane summed in ToCamera's order.
[[gnu::always_inline]] inline Lanes3 FourToCamera(const Columns4& m, const Vector3f* points)
{
    const Lanes3 p = LoadFourPoints(points);
    const auto row = [&p](int r, const float4& c0, const float4& c1, const float4& c2, const float4& c3) {
        return p.x * c0[r] + p.y * c1[r] + p.z * c2[r] + c3[r];
    };
    return {row(0, m.c0, m.c1, m.c2, m.c3), row(1, m.c0, m.c1, m.c2, m.c3), row(2, m.c0, m.c1, m.c2, m.c3)};
}

// BlendChannel of one channel in four lanes. Its clamp answers the same
// bytes as std::clamp for every value the blend can give (finite; a minus
// zero that std::clamp keeps becomes plus zero, and both round to 0).
[[gnu::always_inline]] inline int4 BlendChannel4(float a, float b, float4 t, float4 oneMinusT)
{
    float4 value = a * oneMinusT + b * t;
    value = Min4(Max4(value, float4{}), float4{} + 1.0f);
    return __builtin_convertvector(value * 255.0f + 0.5f, int4);
}

// One pass's results for four points: camera-space position, the push
// apart and the position along the line.
struct FourPoints
{
    Lanes3 camera;
    float4 ox, oy, t;
};

// The first pass: everything up to the square root and the divisions, for
// points from `first`. Kept apart from the writing pass so that several
// blocks' long divisions are in flight at once.
[[gnu::always_inline]] inline void PushFourApart(const Columns4& m, const StripInputs& in, const Vector3f* points, int first, float4 index,
                   FourPoints& out)
{
    const Lanes3 p = FourToCamera(m, points + first);
    // The next points are these one lane on, then point first + 4.
    const float4 q = m.TransformPointLeftToRight(&points[first + 4].x);
    const Lanes3 n = {__builtin_shufflevector(p.x, q, 1, 2, 3, 4), __builtin_shufflevector(p.y, q, 1, 2, 3, 5),
                      __builtin_shufflevector(p.z, q, 1, 2, 3, 6)};
    const float4 dx = n.x - p.x, dy = n.y - p.y, dz = n.z - p.z;
    const float4 sx = p.y * dz - p.z * dy;
    const float4 sy = p.z * dx - p.x * dz;
    const float4 length = sx * sx + sy * sy;
    const float4 t = index / in.lastIndex;
    const float4 half = (in.startWidth * (1.0f - t) + t * in.endWidth) * 0.5f;
    const float4 root = Sqrt4(length);
    const int4 pushed = length != 0.0f;
    out.camera = p;
    out.ox = std::bit_cast<float4>(std::bit_cast<int4>(sx / root * half) & pushed);
    out.oy = std::bit_cast<float4>(std::bit_cast<int4>(sy / root * half) & pushed);
    out.t = t;
}

// The second pass: colours, the eight vertices and the bounds.
[[gnu::always_inline]] inline void WriteFour(const StripEndColours& e, const FourPoints& f, const Vector3f* points, StripVertex* out, float4& low,
               float4& high)
{
    const Lanes3& p = f.camera;
    const float4 t = f.t, oneMinusT = 1.0f - t;
    const int4 colour = e.single ? int4{} + std::bit_cast<int32_t>(e.singleColor)
                                 : BlendChannel4(e.start[0], e.end[0], t, oneMinusT) |
                                       BlendChannel4(e.start[1], e.end[1], t, oneMinusT) << 8 |
                                       BlendChannel4(e.start[2], e.end[2], t, oneMinusT) << 16 |
                                       BlendChannel4(e.start[3], e.end[3], t, oneMinusT) << 24;
    float4 upper[4], lower[4];
    Transpose4(p.x + f.ox, p.y + f.oy, p.z, std::bit_cast<float4>(colour), upper);
    Transpose4(p.x - f.ox, p.y - f.oy, p.z, std::bit_cast<float4>(colour), lower);
    // u and v of two points a vector: t0 v t1 v, then t2 v t3 v.
    const float4 upperUV[2] = {__builtin_shufflevector(t, float4{} + 1.0f, 0, 4, 1, 5),
                               __builtin_shufflevector(t, float4{} + 1.0f, 2, 6, 3, 7)};
    const float4 lowerUV[2] = {__builtin_shufflevector(t, float4{}, 0, 4, 1, 5),
                               __builtin_shufflevector(t, float4{}, 2, 6, 3, 7)};
#pragma GCC unroll 4
    for (int k = 0; k < 4; ++k, out += 2)
    {
        std::memcpy(&out[0].position.x, &upper[k], 16);
        std::memcpy(&out[0].u, reinterpret_cast<const float*>(&upperUV[k / 2]) + 2 * (k % 2), 8);
        std::memcpy(&out[1].position.x, &lower[k], 16);
        std::memcpy(&out[1].u, reinterpret_cast<const float*>(&lowerUV[k / 2]) + 2 * (k % 2), 8);
        // MinMaxAABB::Encapsulate's std::min and std::max, point by point
        // (Min4 and Max4 keep their operand order); the fourth lane, the
        // next point's x, is never read.
        float4 point;
        std::memcpy(&point, &points[k], 16);
        low = Min4(point, low);
        high = Max4(point, high);
    }
}

// The points from `first` while four more follow, four at a time with the
// arithmetic of the one-point loop in each lane (so the vertices are the
// same bits); answers the first point not built. End colours only: the
// gradient's table lookups stay with the one-point loop.
int BuildFourAtATime(StripInputs& in, const Vector3f* points, int first, int count)
{
    constexpr int kBlocksPerPass = 16;
    const Columns4 m = Columns4::Load(in.m);
    float4 low = Load3(&in.bounds.m_Min.x), high = Load3(&in.bounds.m_Max.x);
    // Point indices as floats: exact, as float(i) is, for the counts it gets.
    float4 index = float(first) + float4{0.0f, 1.0f, 2.0f, 3.0f};
    int i = first;
    while (i + 4 < count)
    {
        const int blocks = std::min(kBlocksPerPass, (count - 1 - i) / 4);
        FourPoints pass[kBlocksPerPass];
        for (int b = 0; b < blocks; ++b, index += 4.0f)
            PushFourApart(m, in, points, i + 4 * b, index, pass[b]);
        for (int b = 0; b < blocks; ++b)
            WriteFour(in.ends, pass[b], points + i + 4 * b, in.vertices + 2 * (i + 4 * b), low, high);
        i += 4 * blocks;
    }
    in.bounds.m_Min = Vector3f(low[0], low[1], low[2]);
    in.bounds.m_Max = Vector3f(high[0], high[1], high[2]);
    return i;
}

#if defined(__x86_64__)
using float8 = float __attribute__((vector_size(32)));
using int8 = std::int32_t __attribute__((vector_size(32)));

// Eight consecutive points in camera space, lane k holding point k.
struct Lanes8
{
    float8 x, y, z;
};

// The matrix entries each row of ToCamera reads, in every lane.
struct CameraRows8
{
    float8 m[12];

    [[gnu::target("avx2")]] explicit CameraRows8(const float* matrix)
    {
        static constexpr int kEntries[12] = {0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14};
        for (int k = 0; k < 12; ++k)
            m[k] = _mm256_set1_ps(matrix[kEntries[k]]);
    }
};

// Four floats from `low` below and the four twelve floats on above.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256 LoadHalves(const float* low)
{
    return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(low)), _mm_loadu_ps(low + 12), 1);
}

// ToCamera of points first to first + 7, each lane summed in its order.
[[gnu::target("avx2"), gnu::always_inline]] inline Lanes8 EightToCamera(const CameraRows8& r, const Vector3f* points)
{
    // Each half holds four points as LoadFourPoints reads them (points 0-3
    // below, 4-7 above): a = x0 y0 z0 x1, b = y1 z1 x2 y2, c = z2 x3 y3 z3.
    // A coordinate is then two blends and one permute within the halves.
    const auto* f = reinterpret_cast<const float*>(points);
    const __m256 a = LoadHalves(f), b = LoadHalves(f + 4), c = LoadHalves(f + 8);
    // a0 c1 b2 a3 -> x0 x1 x2 x3; b0 a1 c2 b3 -> y0 y1 y2 y3; c0 b1 a2 c3 -> z0 z1 z2 z3.
    const float8 x = _mm256_permute_ps(_mm256_blend_ps(_mm256_blend_ps(a, b, 0x44), c, 0x22), 0x6C);
    const float8 y = _mm256_permute_ps(_mm256_blend_ps(_mm256_blend_ps(a, b, 0x99), c, 0x44), 0xB1);
    const float8 z = _mm256_permute_ps(_mm256_blend_ps(_mm256_blend_ps(a, b, 0x22), c, 0x99), 0xC6);
    return {x * r.m[0] + y * r.m[1] + z * r.m[2] + r.m[3], x * r.m[4] + y * r.m[5] + z * r.m[6] + r.m[7],
            x * r.m[8] + y * r.m[9] + z * r.m[10] + r.m[11]};
}

// These lanes one on, the last lane taking `next`.
[[gnu::target("avx2"), gnu::always_inline]] inline float8 ShiftInto(float8 lanes, float next)
{
    const __m256i onward = _mm256_setr_epi32(1, 2, 3, 4, 5, 6, 7, 7);
    return _mm256_blend_ps(_mm256_permutevar8x32_ps(lanes, onward), _mm256_set1_ps(next), 0x80);
}

// These lanes one on, the last lane taking the first of `next`'s.
[[gnu::target("avx2"), gnu::always_inline]] inline float8 ShiftOn(float8 lanes, float8 next)
{
    const __m256i across = _mm256_castps_si256(_mm256_permute2f128_ps(lanes, next, 0x21));
    return (float8)_mm256_castsi256_ps(_mm256_alignr_epi8(across, _mm256_castps_si256(lanes), 4));
}

// BlendChannel4 eight lanes wide.
[[gnu::target("avx2"), gnu::always_inline]] inline int8 BlendChannel8(float a, float b, float8 t, float8 oneMinusT)
{
    float8 value = a * oneMinusT + b * t;
    value = _mm256_min_ps(_mm256_max_ps(value, float8{}), float8{} + 1.0f);
    return __builtin_convertvector(value * 255.0f + 0.5f, int8);
}

// Rows a, b, c, d in, columns out within each half: out[k] holds
// {a[k], b[k], c[k], d[k]} in its low half and the same of lane k + 4 above.
[[gnu::target("avx2"), gnu::always_inline]] inline void Transpose4x2(__m256 a, __m256 b, __m256 c, __m256 d,
                                                                     __m256 (&out)[4])
{
    const __m256 ab01 = _mm256_unpacklo_ps(a, b), ab23 = _mm256_unpackhi_ps(a, b);
    const __m256 cd01 = _mm256_unpacklo_ps(c, d), cd23 = _mm256_unpackhi_ps(c, d);
    out[0] = _mm256_shuffle_ps(ab01, cd01, 0x44);
    out[1] = _mm256_shuffle_ps(ab01, cd01, 0xEE);
    out[2] = _mm256_shuffle_ps(ab23, cd23, 0x44);
    out[3] = _mm256_shuffle_ps(ab23, cd23, 0xEE);
}

// Eight points' vertices from their three quarters' rows (quarter q of
// point k is lane k of q's four rows): each pair of points is 96 bytes,
// written as three 32-byte stores of two quarters, whose halves the
// transposes leave four points apart.
[[gnu::target("avx2"), gnu::always_inline]] inline void StorePoints(const __m256 (&q0)[4], const __m256 (&q1)[4],
                                                                    const __m256 (&q2)[4], float* out)
{
    __m256 a[4], b[4], c[4];
    Transpose4x2(q0[0], q0[1], q0[2], q0[3], a);
    Transpose4x2(q1[0], q1[1], q1[2], q1[3], b);
    Transpose4x2(q2[0], q2[1], q2[2], q2[3], c);
#pragma GCC unroll 2
    for (int k = 0; k < 4; k += 2)
    {
        // Points k and k + 1 from the low halves, k + 4 and k + 5 from the high.
        float* low = out + 12 * k;
        float* high = out + 12 * (k + 4);
        _mm256_storeu_ps(low, _mm256_permute2f128_ps(a[k], b[k], 0x20));
        _mm256_storeu_ps(low + 8, _mm256_permute2f128_ps(c[k], a[k + 1], 0x20));
        _mm256_storeu_ps(low + 16, _mm256_permute2f128_ps(b[k + 1], c[k + 1], 0x20));
        _mm256_storeu_ps(high, _mm256_permute2f128_ps(a[k], b[k], 0x31));
        _mm256_storeu_ps(high + 8, _mm256_permute2f128_ps(c[k], a[k + 1], 0x31));
        _mm256_storeu_ps(high + 16, _mm256_permute2f128_ps(b[k + 1], c[k + 1], 0x31));
    }
}

// What every block of eight reads, copied out of the inputs (which the
// vertex stores could alias) once a line.
struct BlockInputs8
{
    CameraRows8 rows;
    Columns4 m;
    StripEndColours e;
    float lastIndex, startWidth, endWidth;

    [[gnu::target("avx2")]] explicit BlockInputs8(const StripInputs& in)
        : rows(in.m), m(Columns4::Load(in.m)), e(in.ends), lastIndex(in.lastIndex), startWidth(in.startWidth),
          endWidth(in.endWidth)
    {
    }
};

// One block's eight points between the passes: camera-space lanes, then
// the side vector's x, y and squared length, which the push apart turns
// into the push's x and y and the position along the line.
struct Block8
{
    Lanes8 p;
    float8 a, b, c;
};

// First the side vector of eight points `p` whose next points are
// `next`. A block that ends the line (Last) has its last point at lane
// `lastLane` (at least 1), which keeps the direction of the segment before it.
template<bool Last>
[[gnu::target("avx2"), gnu::always_inline]] inline void SideOf8(const Lanes8& p, const Lanes8& next, int lastLane,
                                                                Block8& out)
{
    float8 dx = next.x - p.x, dy = next.y - p.y, dz = next.z - p.z;
    if constexpr (Last)
    {
        const __m256i from = _mm256_min_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7),
                                              _mm256_set1_epi32(lastLane - 1));
        dx = _mm256_permutevar8x32_ps(dx, from);
        dy = _mm256_permutevar8x32_ps(dy, from);
        dz = _mm256_permutevar8x32_ps(dz, from);
    }
    const float8 sx = p.y * dz - p.z * dy;
    const float8 sy = p.z * dx - p.x * dz;
    out.p = p;
    out.a = sx;
    out.b = sy;
    out.c = sx * sx + sy * sy;
}

// Then the square root and the divisions, with the one-point
// arithmetic in every lane, for points `index` on.
[[gnu::target("avx2"), gnu::always_inline]] inline void PushApart8(const BlockInputs8& w, float8 index, Block8& block)
{
    const float8 sx = block.a, sy = block.b, length = block.c;
    const float8 t = index / w.lastIndex;
    const float8 half = (w.startWidth * (1.0f - t) + t * w.endWidth) * 0.5f;
    const float8 root = _mm256_sqrt_ps(length);
    const int8 pushed = length != 0.0f;
    // Vector casts reinterpret the bits (std::bit_cast would not take the target).
    block.a = (float8)((int8)(sx / root * half) & pushed);
    block.b = (float8)((int8)(sy / root * half) & pushed);
    block.c = t;
}

// Last the sixteen vertices as the one-point loop writes them
// (two a point: x+ y+ z colour | t 1 x- y- | z colour t 0) from `out`.
template<bool Single>
[[gnu::target("avx2"), gnu::always_inline]] inline void WriteBlock8(const StripEndColours& e, const Block8& block,
                                                                    float* out)
{
    const Lanes8& p = block.p;
    const float8 ox = block.a, oy = block.b, t = block.c;
    const float8 oneMinusT = 1.0f - t;
    const int8 colour = Single ? int8{} + std::bit_cast<int32_t>(e.singleColor)
                               : BlendChannel8(e.start[0], e.end[0], t, oneMinusT) |
                                     BlendChannel8(e.start[1], e.end[1], t, oneMinusT) << 8 |
                                     BlendChannel8(e.start[2], e.end[2], t, oneMinusT) << 16 |
                                     BlendChannel8(e.start[3], e.end[3], t, oneMinusT) << 24;
    const __m256 c = (__m256)colour;
    // Each point's 48 bytes as three 16-byte quarters: x+ y+ z colour,
    // t 1 x- y-, z colour t 0.
    const __m256 q0[4] = {p.x + ox, p.y + oy, p.z, c};
    const __m256 q1[4] = {t, float8{} + 1.0f, p.x - ox, p.y - oy};
    const __m256 q2[4] = {p.z, c, t, float8{}};
    StorePoints(q0, q1, q2, out);
}

// The camera lanes one point on from `p`: the next block's own lanes
// while eight more points follow, else the ninth point on its own.
[[gnu::target("avx2"), gnu::always_inline]] inline Lanes8 NextLanes(const Lanes8& p, const Lanes8& next)
{
    return {ShiftOn(p.x, next.x), ShiftOn(p.y, next.y), ShiftOn(p.z, next.z)};
}

[[gnu::target("avx2"), gnu::always_inline]] inline Lanes8 NextLanes(const BlockInputs8& w, const Lanes8& p,
                                                                    const Vector3f& ninth)
{
    const float4 q = w.m.TransformPointLeftToRight(&ninth.x);
    return {ShiftInto(p.x, q[0]), ShiftInto(p.y, q[1]), ShiftInto(p.z, q[2])};
}

// MinMaxAABB::Encapsulate's std::min and std::max, point by point (the
// operands in its order); the fourth lane, read from the next point, is
// never used.
[[gnu::target("avx2"), gnu::always_inline]] inline void Encapsulate(const Vector3f& point, __m128& low, __m128& high)
{
    const __m128 lanes = _mm_loadu_ps(&point.x);
    low = _mm_min_ps(lanes, low);
    high = _mm_max_ps(lanes, high);
}

// The whole line eight points at a time: blocks while eight more points
// follow, then the last two to eight points as one more block built from a
// padded copy (the line's memory may end at its last point), which takes
// the point before them along when a single one is left (its bytes come out
// the same). One loop per colour kind and bounds wish, so neither is tested
// per block.
template<bool Single, bool WantBounds>
[[gnu::target("avx2")]] int BuildEightAtATime(StripInputs& in, const Vector3f* points, int count)
{
    const BlockInputs8 w(in);
    auto* const out = reinterpret_cast<float*>(in.vertices);
    constexpr int kFloatsPerPoint = 12;
    __m128 low = Load3(&in.bounds.m_Min.x), high = Load3(&in.bounds.m_Max.x);
    float8 index = {0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f};
    // The full blocks (a ninth point follows each) go in passes of several:
    // the side vectors, then the square roots and divisions with the
    // writes. Each pass's chains are short, so many blocks' divisions are in
    // flight together, where one block's long chain of all three would fill
    // the machine's window and leave the divider idle between blocks.
    constexpr int kBlocksPerPass = 16;
    const int blocks = count > 8 ? (count - 1) / 8 : 0;
    // Each block's camera lanes are worked out one block ahead, so that the
    // next block's first point needs no transform of its own. A line of
    // eight points or fewer has no full block, and its memory may end before
    // eight.
    Lanes8 p = blocks > 0 ? EightToCamera(w.rows, points) : Lanes8{};
    for (int firstBlock = 0; firstBlock < blocks; firstBlock += kBlocksPerPass)
    {
        const int passBlocks = std::min(kBlocksPerPass, blocks - firstBlock);
        Block8 pass[kBlocksPerPass];
        for (int b = 0; b < passBlocks; ++b)
        {
            const int i = 8 * (firstBlock + b);
            if (i + 16 <= count)
            {
                const Lanes8 ahead = EightToCamera(w.rows, points + i + 8);
                SideOf8<false>(p, NextLanes(p, ahead), 7, pass[b]);
                p = ahead;
            }
            else
                SideOf8<false>(p, NextLanes(w, p, points[i + 8]), 7, pass[b]);
        }
        // Each write takes the block pushed apart two steps before, so the
        // divider works on the newer blocks beside the writes' shuffles
        // and stores.
        constexpr int kLag = 2;
        for (int b = 0; b < passBlocks + kLag; ++b)
        {
            if (b < passBlocks)
            {
                PushApart8(w, index, pass[b]);
                index += 8.0f;
            }
            if (b >= kLag)
                WriteBlock8<Single>(w.e, pass[b - kLag], out + kFloatsPerPoint * 8 * (firstBlock + b - kLag));
        }
    }
    const int i = 8 * blocks;
    if constexpr (WantBounds)
        for (int k = 0; k < i; ++k)
            Encapsulate(points[k], low, high);
    const int first = count - i >= 2 ? i : i - 1;
    const int left = count - first;
    Vector3f padded[10];
    std::copy_n(points + first, left, padded);
    std::fill(padded + left, std::end(padded), points[count - 1]);
    float staged[8 * kFloatsPerPoint];
    const Lanes8 tail = EightToCamera(w.rows, padded);
    Block8 last;
    SideOf8<true>(tail, NextLanes(w, tail, padded[8]), left - 1, last);
    PushApart8(w, float(first) + float8{0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f}, last);
    WriteBlock8<Single>(w.e, last, staged);
    std::memcpy(out + kFloatsPerPoint * first, staged, sizeof(float) * kFloatsPerPoint * std::size_t(left));
    if constexpr (WantBounds)
        for (int k = 0; k < left; ++k)
            Encapsulate(padded[k], low, high);
    in.bounds.m_Min = Vector3f(low[0], low[1], low[2]);
    in.bounds.m_Max = Vector3f(high[0], high[1], high[2]);
    return count;
}

int BuildEightAtATime(StripInputs& in, const Vector3f* points, int count)
{
    if (in.ends.single)
        return in.wantBounds ? BuildEightAtATime<true, true>(in, points, count)
                             : BuildEightAtATime<true, false>(in, points, count);
    return in.wantBounds ? BuildEightAtATime<false, true>(in, points, count)
                         : BuildEightAtATime<false, false>(in, points, count);
}
#endif

// The points from first to the end one at a time. The last point keeps the
// direction of the segment before it.
void BuildOneAtATime(StripInputs& in, const LineParameters& parameters, const Vector3f* points, int first, int count)
{
    const float* m = in.m;
    float px, py, pz;
    ToCamera(m, points[first], px, py, pz);
    float dx = 0, dy = 0, dz = 0;
    if (first > 0)
    {
        float qx, qy, qz;
        ToCamera(m, points[first - 1], qx, qy, qz);
        dx = px - qx;
        dy = py - qy;
        dz = pz - qz;
    }
    for (int i = first; i < count; ++i)
    {
        float t = float(i) / in.lastIndex;
        float nx = 0, ny = 0, nz = 0;
        if (i + 1 < count)
        {
            ToCamera(m, points[i + 1], nx, ny, nz);
            dx = nx - px;
            dy = ny - py;
            dz = nz - pz;
        }
        float sx = py * dz - pz * dy;
        float sy = pz * dx - px * dz;
        float length = sx * sx + sy * sy;
        float half = (in.startWidth * (1.0f - t) + t * in.endWidth) * 0.5f;
        float ox = 0, oy = 0;
        if (length != 0.0f)
        {
            float root = std::sqrt(length);
            ox = sx / root * half;
            oy = sy / root * half;
        }
        ColorRGBA32 color = StripColor(parameters, in.ends, t);
        in.vertices[2 * i] = {{px + ox, py + oy, pz}, color, t, 1.0f};
        in.vertices[2 * i + 1] = {{px - ox, py - oy, pz}, color, t, 0.0f};
        in.bounds.Encapsulate(points[i]);
        px = nx;
        py = ny;
        pz = nz;
    }
}
} // namespace

bool StripBlockWidthSupported(StripBlockWidth width)
{
    if (width == StripBlockWidth::Four)
        return true;
#if defined(__x86_64__)
    return CpuHasAvx2();
#else
    return false;
#endif
}

void BuildStripVertices(LineParameters& parameters, const Vector3f* points, int count)
{
    const bool eight = StripBlockWidthSupported(StripBlockWidth::Eight);
    BuildStripVertices(parameters, points, count, eight ? StripBlockWidth::Eight : StripBlockWidth::Four);
}

void BuildStripVertices(LineParameters& parameters, const Vector3f* points, int count, StripBlockWidth width)
{
    RUVOV_ASSERT(StripBlockWidthSupported(width));
    if (count < 2)
        return;
    StripInputs in(parameters, count);
    // The block loops count points in floats, exact below 2^24.
    constexpr int kExactFloatCount = 1 << 24;
    const bool blocks = parameters.gradient == nullptr && count < kExactFloatCount;
    int first = 0;
#if defined(__x86_64__)
    if (blocks && width == StripBlockWidth::Eight)
        first = BuildEightAtATime(in, points, count);
    else
#endif
        if (blocks)
        first = BuildFourAtATime(in, points, 0, count);
    if (first < count)
        BuildOneAtATime(in, parameters, points, first, count);
    if (parameters.bounds != nullptr)
        *parameters.bounds = in.bounds;
}
