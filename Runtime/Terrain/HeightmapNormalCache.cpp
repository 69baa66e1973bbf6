/*
 * Interpolates normals for many points in one rectangle of a heightmap, keeping sample normals
 * once they are computed. The constructor sizes the tables and leaves them unfilled; a batch call
 * finds each point's cell, learns its four corners on first use and blends them. m_Known marks
 * single samples and m_SquareKnown whole cells, so a known cell costs one test. Points outside the
 * rectangle go one by one through GetInterpolatedNormal. Nothing here drops a learned normal, so
 * the samples must not change while a cache is in use.
 */
#include "Runtime/Terrain/HeightmapNormalCache.h"

#include "Runtime/Base/CpuFeatures.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

HeightmapNormalCache::HeightmapNormalCache(const Heightmap& heightmap, float uMin, float vMin, float uMax, float vMax)
    : m_Heightmap(heightmap)
{
    // The samples InterpolateSampleNormals reads for corners of the rectangle.
    m_FirstX = int(uMin * float(heightmap.m_Width - 1));
    m_FirstZ = int(vMin * float(heightmap.m_Height - 1));
    // The last cell also needs the sample after it, hence the 2: with 65 samples, u from 0.25 to
    // 0.5 covers cells 16 to 32 and samples 16 to 33, 18 columns. At uMax = 1 this takes in sample
    // 65, whose normal GetNormal forms from clamped heights.
    m_Columns = int(uMax * float(heightmap.m_Width - 1)) + 2 - m_FirstX;
    m_Rows = int(vMax * float(heightmap.m_Height - 1)) + 2 - m_FirstZ;
    // With no columns or rows every lane fails the inside test and takes the single-point path.
    if (m_Columns <= 0 || m_Rows <= 0)
        m_Columns = m_Rows = 0;
    m_Known.assign(size_t(m_Columns) * size_t(m_Rows), 0);
    m_SquareKnown.assign(m_Known.size(), 0);
    // The spare element is for Load4, which reads 16 bytes from a 12-byte normal and would pass
    // the end at the last sample.
    m_Normals.resize(m_Known.size() + 1);
}

Vector3f HeightmapNormalCache::NormalOutside(int x, int z) const { return m_Heightmap.GetNormal(x, z); }

void HeightmapNormalCache::Learn(size_t slot, int x, int z)
{
    m_Normals[slot] = m_Heightmap.GetNormal(x, z);
    m_Known[slot] = 1;
}

Vector3f HeightmapNormalCache::GetInterpolatedNormal(float u, float v)
{
    return m_Heightmap.InterpolateSampleNormals(u, v, [this](int x, int z) { return SampleNormal(x, z); });
}

// The results are dropped: the calls are there to fill the four slots before the flag is set, as
// the batch code then reads m_Normals directly.
void HeightmapNormalCache::LearnSquare(size_t slot, int x, int z)
{
    SampleNormal(x, z);
    SampleNormal(x + 1, z);
    SampleNormal(x, z + 1);
    SampleNormal(x + 1, z + 1);
    m_SquareKnown[slot] = 1;
}

void HeightmapNormalCache::GetInterpolatedNormals4(const float* us, const float* vs, float4* out)
{
    // GetSampleCell in every lane.
    const float4 fx = Load4(us) * float(m_Heightmap.m_Width - 1), fz = Load4(vs) * float(m_Heightmap.m_Height - 1);
    const int4 ix = __builtin_convertvector(fx, int4), iz = __builtin_convertvector(fz, int4);
    const float4 tx = fx - __builtin_convertvector(ix, float4), tz = fz - __builtin_convertvector(iz, float4);
    const int4 column = ix - m_FirstX, row = iz - m_FirstZ;
    // The last column and row are left out because the blend also reads slot + 1 and the row
    // below.
    const int4 inside = (column >= 0) & (row >= 0) & (column < m_Columns - 1) & (row < m_Rows - 1);
    for (int k = 0; k < 4; ++k)
    {
        if (inside[k] == 0)
        {
            const Vector3f normal = GetInterpolatedNormal(us[k], vs[k]);
            // The fourth lane is 0 here but leftover data for blended points, so callers can use
            // just the first three.
            out[k] = float4{normal.x, normal.y, normal.z, 0.0f};
            continue;
        }
        // Worked out after the inside test, since a negative column would turn into a huge size_t.
        const size_t slot = size_t(row[k]) * size_t(m_Columns) + size_t(column[k]), below = slot + size_t(m_Columns);
        if (m_SquareKnown[slot] == 0)
            LearnSquare(slot, ix[k], iz[k]);
        // Sixteen bytes from each sample: the fourth lane, the next
        // sample's x, is carried along unread.
        const auto lanes = [this](size_t at) { return Load4(&m_Normals[at].x); };
        out[k] = Heightmap::BlendSampleNormals(lanes(slot), lanes(slot + 1), lanes(below), lanes(below + 1), tx[k], tz[k]);
    }
}

void HeightmapNormalCache::GetInterpolatedNormals8(const float* us, const float* vs, float4* out)
{
#if defined(__x86_64__)
    // Normals8InPairs is compiled for AVX2 and must not run on a processor without it.
    if (CpuHasAvx2())
    {
        Normals8InPairs(us, vs, out);
        return;
    }
#endif
    GetInterpolatedNormals4(us, vs, out);
    GetInterpolatedNormals4(us + 4, vs + 4, out + 4);
}

#if defined(__x86_64__)
namespace
{
[[gnu::target("avx2"), gnu::always_inline]] inline __m256 Pair(const float* low, const float* high)
{
    // _mm256_set_m128 takes the high half first. The loads are unaligned because normals lie 12
    // bytes apart.
    return _mm256_set_m128(_mm_loadu_ps(high), _mm_loadu_ps(low));
}

// Heightmap::BlendSampleNormals of two normals, one a half: the blend lane
// by lane, the length summed in lane 0 in the one-normal order, then spread.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256 BlendPair(__m256 a, __m256 b, __m256 c, __m256 d, __m256 tx, __m256 tz)
{
    const __m256 one = _mm256_set1_ps(1.0f);
    const __m256 notX = _mm256_sub_ps(one, tx), notZ = _mm256_sub_ps(one, tz);
    const __m256 near = _mm256_add_ps(_mm256_mul_ps(a, notX), _mm256_mul_ps(b, tx));
    const __m256 far = _mm256_add_ps(_mm256_mul_ps(c, notX), _mm256_mul_ps(d, tx));
    const __m256 blended = _mm256_add_ps(_mm256_mul_ps(near, notZ), _mm256_mul_ps(far, tz));
    const __m256 squares = _mm256_mul_ps(blended, blended);
    // In each half, lane 0 becomes x * x + y * y + z * z, added in the order Magnitude uses, so
    // the carried fourth lane stays out of the length.
    const __m256 sum = _mm256_add_ps(_mm256_add_ps(squares, _mm256_permute_ps(squares, 0x01)), _mm256_permute_ps(squares, 0x02));
    const __m256 length = _mm256_permute_ps(_mm256_sqrt_ps(sum), 0x00);
    const __m256 positive = _mm256_cmp_ps(length, _mm256_setzero_ps(), _CMP_GT_OQ);
    // The division runs in every lane, but a zero length keeps the undivided blend, as
    // BlendSampleNormals does.
    return _mm256_blendv_ps(blended, _mm256_div_ps(blended, length), positive);
}
} // namespace

[[gnu::target("avx2")]] void HeightmapNormalCache::Normals8InPairs(const float* us, const float* vs, float4* out)
{
    // GetSampleCell in every lane, four lanes at a time.
    alignas(16) float txs[8], tzs[8];
    alignas(16) std::int32_t xs[8], zs[8], columns[8], rows[8], insides[8];
    for (int first = 0; first < 8; first += 4)
    {
        const float4 fx = Load4(us + first) * float(m_Heightmap.m_Width - 1);
        const float4 fz = Load4(vs + first) * float(m_Heightmap.m_Height - 1);
        const int4 ix = __builtin_convertvector(fx, int4), iz = __builtin_convertvector(fz, int4);
        Store4(txs + first, fx - __builtin_convertvector(ix, float4));
        Store4(tzs + first, fz - __builtin_convertvector(iz, float4));
        const int4 column = ix - m_FirstX, row = iz - m_FirstZ;
        const int4 inside = (column >= 0) & (row >= 0) & (column < m_Columns - 1) & (row < m_Rows - 1);
        std::memcpy(xs + first, &ix, 16);
        std::memcpy(zs + first, &iz, 16);
        std::memcpy(columns + first, &column, 16);
        std::memcpy(rows + first, &row, 16);
        std::memcpy(insides + first, &inside, 16);
    }
    for (int k = 0; k < 8; k += 2)
    {
        if (insides[k] == 0 || insides[k + 1] == 0)
        {
            // A lane outside the rectangle: each on its own.
            for (int j = k; j < k + 2; ++j)
            {
                const Vector3f normal = GetInterpolatedNormal(us[j], vs[j]);
                out[j] = float4{normal.x, normal.y, normal.z, 0.0f};
            }
            continue;
        }
        const size_t columnsPerRow = size_t(m_Columns);
        // This pointer must outlast the next call, which may learn another square: Learn writes
        // into existing slots and does not grow m_Normals.
        const Vector3f* low = KnownSquare(size_t(rows[k]) * columnsPerRow + size_t(columns[k]), xs[k], zs[k]);
        const Vector3f* high = KnownSquare(size_t(rows[k + 1]) * columnsPerRow + size_t(columns[k + 1]), xs[k + 1], zs[k + 1]);
        // Sixteen bytes from each sample: the fourth lane, the next
        // sample's x, is carried along unread.
        const __m256 blended = BlendPair(
            Pair(&low[0].x, &high[0].x), Pair(&low[1].x, &high[1].x), Pair(&low[columnsPerRow].x, &high[columnsPerRow].x),
            Pair(&low[columnsPerRow + 1].x, &high[columnsPerRow + 1].x),
            _mm256_set_m128(_mm_set1_ps(txs[k + 1]), _mm_set1_ps(txs[k])),
            _mm256_set_m128(_mm_set1_ps(tzs[k + 1]), _mm_set1_ps(tzs[k])));
        // The low half is point k and the high half point k + 1, as Pair placed them.
        out[k] = float4(_mm256_castps256_ps128(blended));
        out[k + 1] = float4(_mm256_extractf128_ps(blended, 1));
    }
}
#endif
