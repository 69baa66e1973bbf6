/*
 * Tests a terrain heightmap and its normal cache: sampling, interpolation, the patch levels with
 * their errors and bounds, and the data laid out for physics. A test sizes a heightmap with
 * Resize, writes m_Heights directly, sets m_Scale, then compares the getters with values worked
 * out by hand or by a slower path. The batched and cached getters are held to the exact bits of
 * the one-point getters, so a change to the arithmetic of one path has to be matched in the
 * others. GetPatchError and GetPatchBounds are read after RecomputeDirtyPatches, which fills in
 * the patches marked stale.
 */
#include "Runtime/Terrain/Heightmap.h"
#include "Runtime/Terrain/HeightmapNormalCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

namespace
{
// A heightmap of 16 * 2^levels + 1 samples per side, sample (x, z) from f.
template<class F> void FillHeights(Heightmap& heightmap, int levels, F f)
{
    // Resize has to come first: the loops below rely on the m_Width, m_Height and room in
    // m_Heights that it sets up. 0 levels give 17 samples per side, 1 gives 33, 3 gives 129.
    heightmap.Resize(levels);
    // x is the outer loop, so f is called in storage order with z running fastest. An f that keeps
    // state, like the noise generator further down, needs this order to stay fixed to give the
    // same heights.
    for (int x = 0; x < heightmap.m_Width; ++x)
        for (int z = 0; z < heightmap.m_Height; ++z)
            heightmap.m_Heights[size_t(x) * size_t(heightmap.m_Height) + size_t(z)] = int16_t(f(x, z));
}

// The tolerance is absolute and per component. That suits unit normals; at 600 neighbouring floats
// lie about 6e-5 apart, so there the default demands the exact value.
void ExpectNear(const Vector3f& a, const Vector3f& b, float tolerance = 1e-5f)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}
} // namespace

TEST(HeightmapTest, SamplesAreXMajorScaledBy32766AndClampedAtTheBorders)
{
    Heightmap heightmap(nullptr);
    // x * 100 + z tells the two axes apart: with the indices swapped, (3, 5) would read 503
    // instead of 305.
    FillHeights(heightmap, 0, [](int x, int z) { return x * 100 + z; });
    heightmap.m_Scale = Vector3f(2.0f, 600.0f, 3.0f);
    EXPECT_FLOAT_EQ(heightmap.GetHeight(3, 5), 305.0f * 600.0f / 32766.0f);
    // Indices clamp per axis: (-5, 10) reads (0, 10), and (40, -1) below reads (16, 0), 16 being
    // the last index of 17 samples.
    EXPECT_EQ(heightmap.GetHeight(-5, 10), heightmap.GetHeight(0, 10));
    EXPECT_EQ(heightmap.GetHeight(40, -1), heightmap.GetHeight(16, 0));
    heightmap.m_Heights[0] = 32766;
    EXPECT_EQ(heightmap.GetHeight(0, 0), 600.0f) << "32766, not 32767, is the full height";
    // The size counts quads, not samples: 16 * 2 by 16 * 3, with the y scale as the full height.
    ExpectNear(heightmap.GetSize(), Vector3f(32.0f, 600.0f, 48.0f));
}

TEST(HeightmapTest, SobelNormalsOfPlanes)
{
    Heightmap flat(nullptr);
    FillHeights(flat, 0, [](int, int) { return 1000; });
    // Columns 0 and 16 are borders, where part of the filter's neighbourhood lies outside the map;
    // the normal must stay upright there too.
    for (int x : {0, 8, 16})
        ExpectNear(flat.GetNormal(x, 3), Vector3f(0.0f, 1.0f, 0.0f));

    // Rising 2 world units per sample along x with 1-unit spacing: the
    // normal leans back against the slope, (-2, 1, 0) normalised.
    Heightmap slope(nullptr);
    FillHeights(slope, 0, [](int x, int) { return x * 2; });
    // A y scale of 32766 cancels the division by 32766, so one stored unit is one world unit and x
    // * 2 rises by 2 per sample.
    slope.m_Scale = Vector3f(1.0f, 32766.0f, 1.0f);
    const float n = 1.0f / std::sqrt(5.0f);
    ExpectNear(slope.GetNormal(8, 8), Vector3f(-2.0f * n, n, 0.0f));
    // (0.4, 0.6) lands at sample position (6.4, 9.6), between samples. The normals around it are
    // all equal, so blending them must give back the same unit vector.
    ExpectNear(slope.GetInterpolatedNormal(0.4f, 0.6f), Vector3f(-2.0f * n, n, 0.0f));
}

TEST(HeightmapTest, InterpolatedHeightSplitsEachQuadAlongItsDiagonal)
{
    Heightmap heightmap(nullptr);
    heightmap.Resize(0);
    heightmap.m_Scale = Vector3f(1.0f, 32766.0f, 1.0f);
    // Quad (0, 0): corners h00 = 0, h10 = 10, h01 = 20, h11 = 40.
    auto set = [&](int x, int z, int16_t v) { heightmap.m_Heights[size_t(x) * 17 + size_t(z)] = v; };
    set(1, 0, 10);
    set(0, 1, 20);
    set(1, 1, 40);
    // Positions are normalised over the 16 quads of a side, so tx inside quad 0 becomes tx / 16.
    const float step = 1.0f / 16.0f;
    struct Case
    {
        float tx, tz, expected;
    };
    // The four corners are not on one plane, so a bilinear blend would fail here. At (0.75, 0.25)
    // the triangle gives 0.75 * 10 + 0.25 * (40 - 10) = 15 where bilinear gives 14.375; at the
    // centre it is 20 against 17.5.
    const Case cases[] = {
        {0.75f, 0.25f, 0.75f * 10.0f + 0.25f * 30.0f}, // below the diagonal: through h10
        {0.25f, 0.75f, 0.75f * 20.0f + 0.25f * 20.0f}, // above it: through h01
        {0.5f, 0.5f, 20.0f},                            // on it, from either triangle
        {0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(heightmap.GetInterpolatedHeight(c.tx * step, c.tz * step), c.expected) << c.tx << ", " << c.tz;

    set(16, 16, 1234);
    EXPECT_EQ(heightmap.GetInterpolatedHeight(1.0f, 1.0f), 1234.0f) << "the far corner is the last sample exactly";
    // Outside 0..1: below 0 the border triangle's plane continues (here the
    // one through h00, h01 and h11), above 1 the last row stays.
    EXPECT_FLOAT_EQ(heightmap.GetInterpolatedHeight(-0.25f * step, 0.0f), -0.25f * (40.0f - 20.0f));
    EXPECT_EQ(heightmap.GetInterpolatedHeight(1.5f, 1.0f), 1234.0f);
}

// Detail placement asks for four heights at once; each must be the
// one-point answer's bits: inside, on a diagonal, on the far edge, past the
// edges on both sides and at NaN.
TEST(HeightmapTest, FourAndEightHeightsAtOnceAreTheOnePointBits)
{
    Heightmap heightmap(nullptr);
    heightmap.Resize(0);
    heightmap.m_Scale = Vector3f(1.0f, 731.0f, 1.0f);
    // The remainder stays below 30011 and so fits int16_t, while the step of 977 keeps neighbours
    // far apart, so reading a wrong corner changes the answer.
    for (size_t i = 0; i < heightmap.m_Heights.size(); ++i)
        heightmap.m_Heights[i] = int16_t(i * 977 % 30011);
    // The number of points must stay a multiple of eight (16 here), because the loop below reads
    // eight from each start without checking the end.
    const float points[][2] = {{0.1f, 0.2f},     {0.2f, 0.1f},   {0.5f, 0.5f},     {0.03125f, 0.03125f},
                               {1.0f, 1.0f},     {1.0f, 0.37f},  {0.99f, 1.0f},    {-0.01f, 0.4f},
                               {0.4f, -0.2f},    {1.5f, 0.5f},   {0.5f, 7.0f},     {0.731f, 0.269f},
                               {std::nanf(""), 0.5f}, {0.5f, std::nanf("")}, {-3.0f, -3.0f}, {0.0f, 0.0f}};
    for (size_t first = 0; first < std::size(points); first += 8)
    {
        float u[8], v[8], byFour[8], byEight[8];
        for (size_t k = 0; k < 8; ++k)
        {
            u[k] = points[first + k][0];
            v[k] = points[first + k][1];
        }
        heightmap.GetInterpolatedHeights4(u, v, byFour);
        heightmap.GetInterpolatedHeights4(u + 4, v + 4, byFour + 4);
        heightmap.GetInterpolatedHeights8(u, v, byEight);
        for (size_t k = 0; k < 8; ++k)
        {
            // Bits are compared because a float comparison would fail on NaN, which never equals
            // itself, and would let 0.0 pass for -0.0.
            const uint32_t one = std::bit_cast<uint32_t>(heightmap.GetInterpolatedHeight(u[k], v[k]));
            EXPECT_EQ(std::bit_cast<uint32_t>(byFour[k]), one) << u[k] << ", " << v[k];
            EXPECT_EQ(std::bit_cast<uint32_t>(byEight[k]), one) << u[k] << ", " << v[k];
        }
    }
}

// Detail placement asks the cache; its answers must be the heightmap's own,
// bit for bit, inside its rectangle, at its edges and past them.
TEST(HeightmapTest, TheNormalCacheAnswersExactlyAsTheHeightmap)
{
    Heightmap heightmap(nullptr);
    // The largest possible height is 8999 + 32 * 32 * 3 = 12071, within int16_t. The uneven values
    // give neighbouring samples different normals, so a cache entry taken from the wrong sample
    // shows up.
    FillHeights(heightmap, 1, [](int x, int z) { return (x * 7919 + z * 104729) % 9000 + x * z * 3; });
    heightmap.m_Scale = Vector3f(1.5f, 80.0f, 2.5f);
    // The rectangle is 0.25 to 0.5 in u and 0.5 to 0.75 in v, samples 8 to 16 and 16 to 24 of this
    // 33-sample map. The loops begin and end about 0.05, or 1.6 samples, beyond it on every side.
    HeightmapNormalCache cache(heightmap, 0.25f, 0.5f, 0.5f, 0.75f);
    for (float u = 0.2f; u <= 0.55f; u += 0.0137f)
        for (float v = 0.45f; v <= 0.8f; v += 0.0091f)
        {
            const Vector3f expected = heightmap.GetInterpolatedNormal(u, v);
            const Vector3f cached = cache.GetInterpolatedNormal(u, v);
            EXPECT_EQ(expected.x, cached.x) << u << ", " << v;
            EXPECT_EQ(expected.y, cached.y) << u << ", " << v;
            EXPECT_EQ(expected.z, cached.z) << u << ", " << v;
        }
    const Vector3f corner = HeightmapNormalCache(heightmap, 0.0f, 0.0f, 1.0f, 1.0f).GetInterpolatedNormal(1.0f, 1.0f);
    EXPECT_EQ(corner.y, heightmap.GetInterpolatedNormal(1.0f, 1.0f).y) << "the far border reads clamped samples";
}

// The same four and eight at a time from caches that learn through them:
// inside the rectangle, across its edges and past them (a whole eight
// outside too), the heightmap's bits.
TEST(HeightmapTest, FourAndEightCachedNormalsAtOnceAreTheHeightmapsBits)
{
    Heightmap heightmap(nullptr);
    FillHeights(heightmap, 1, [](int x, int z) { return (x * 7919 + z * 104729) % 9000 + x * z * 3; });
    heightmap.m_Scale = Vector3f(1.5f, 80.0f, 2.5f);
    // Two caches over the same rectangle, one per batch size: with a shared one, the call for
    // eight could be answered from entries that the calls for four had already filled in.
    HeightmapNormalCache four(heightmap, 0.25f, 0.5f, 0.5f, 0.75f), eight(heightmap, 0.25f, 0.5f, 0.5f, 0.75f);
    std::vector<std::pair<float, float>> points;
    for (float u = 0.2f; u <= 0.55f; u += 0.0137f)
        for (float v = 0.45f; v <= 0.8f; v += 0.0091f)
            points.emplace_back(u, v);
    points.emplace_back(1.0f, 1.0f);
    // Padding to a multiple of eight keeps the batches full and makes the eight points added next
    // start a batch of their own.
    while (points.size() % 8 != 0)
        points.emplace_back(0.3f, 0.6f);
    // u runs from 0.9 down to 0.83 at v = 0.1, all outside the rectangle, so this batch has no
    // lane the cache covers.
    for (int k = 0; k < 8; ++k)
        points.emplace_back(0.9f - 0.01f * float(k), 0.1f);
    for (size_t first = 0; first < points.size(); first += 8)
    {
        float u[8], v[8];
        for (size_t k = 0; k < 8; ++k)
            std::tie(u[k], v[k]) = points[first + k];
        float4 byFour[8], byEight[8];
        four.GetInterpolatedNormals4(u, v, byFour);
        four.GetInterpolatedNormals4(u + 4, v + 4, byFour + 4);
        eight.GetInterpolatedNormals8(u, v, byEight);
        for (size_t k = 0; k < 8; ++k)
        {
            const Vector3f expected = heightmap.GetInterpolatedNormal(u[k], v[k]);
            for (int axis = 0; axis < 3; ++axis)
            {
                // x, y and z are read as three consecutive floats. The fourth component of each
                // float4 is not compared, so nothing here fixes its value.
                const uint32_t bits = std::bit_cast<uint32_t>((&expected.x)[axis]);
                EXPECT_EQ(std::bit_cast<uint32_t>(byFour[k][axis]), bits) << u[k] << ", " << v[k] << " axis " << axis;
                EXPECT_EQ(std::bit_cast<uint32_t>(byEight[k][axis]), bits) << u[k] << ", " << v[k] << " axis " << axis;
            }
        }
    }
}

TEST(HeightmapTest, PatchTablesAddressEveryLevelFinestFirst)
{
    Heightmap heightmap(nullptr);
    heightmap.Resize(2);
    // Level 0 has 4 * 4 patches, level 1 has 2 * 2 and level 2 has one: 16 + 4 + 1 = 21.
    EXPECT_EQ(heightmap.GetPatchCount(), 21);
    struct Case
    {
        int x, z, level, index;
    };
    // An index is the patch count of all finer levels, plus z times the level's patches per row,
    // plus x. Patch (1, 1) of level 1 is 16 + 1 * 2 + 1 = 19.
    const Case cases[] = {{0, 0, 0, 0}, {3, 0, 0, 3}, {0, 1, 0, 4}, {3, 3, 0, 15},
                          {0, 0, 1, 16}, {1, 1, 1, 19}, {0, 0, 2, 20}};
    for (const Case& c : cases)
        EXPECT_EQ(heightmap.GetPatchIndex(c.x, c.z, c.level), c.index) << c.x << "," << c.z << " level " << c.level;

    Heightmap single(nullptr);
    single.Resize(0);
    EXPECT_EQ(single.GetPatchCount(), 1);
    // A freshly sized heightmap counts as stale, so the first recompute lists its one patch
    // although no height was written.
    std::vector<int> recomputed;
    single.RecomputeDirtyPatches(recomputed);
    EXPECT_EQ(recomputed, std::vector<int>{0});
    EXPECT_EQ(single.GetPatchError(0, 0, 0), 0.0f);
}

TEST(HeightmapTest, CoarseLevelErrorSeesWhatItsGridSkipsAndExtentCountsOnlyGridPoints)
{
    Heightmap heightmap(nullptr);
    // 16383 is half of 32766, so the spike stands 50 high at the y scale of 100. Both its
    // coordinates are odd, which keeps it off the level-1 grid of every second sample.
    FillHeights(heightmap, 1, [](int x, int z) { return x == 3 && z == 5 ? 16383 : 0; });
    heightmap.m_Scale = Vector3f(1.0f, 100.0f, 1.0f);
    std::vector<int> recomputed;
    heightmap.RecomputeDirtyPatches(recomputed);
    EXPECT_EQ(recomputed, (std::vector<int>{0, 1, 2, 3, 4}));
    const float spike = heightmap.GetHeight(3, 5);
    EXPECT_EQ(heightmap.GetPatchError(0, 0, 0), 0.0f) << "level 0 draws every sample";
    // The level-1 points around the spike, (2, 4) to (4, 6), are all 0, so the gap is the spike's
    // whole height of 50.
    EXPECT_FLOAT_EQ(heightmap.GetPatchError(0, 0, 1), spike);
    EXPECT_EQ(heightmap.GetPatchError(1, 1, 0), 0.0f);

    const AABB fine = heightmap.GetPatchBounds(0, 0, 0);
    ExpectNear(fine.m_Center, Vector3f(8.0f, spike * 0.5f, 8.0f));
    ExpectNear(fine.m_Extent, Vector3f(8.0f, spike * 0.5f, 8.0f));
    // The level-1 patch spans all 32 units but its box is flat. The spike appears in the error
    // alone, so the box of a coarse patch must not be taken for the height range of the fine
    // samples beneath it.
    const AABB coarse = heightmap.GetPatchBounds(0, 0, 1);
    EXPECT_EQ(coarse.m_Extent.y, 0.0f) << "odd samples are not on the level-1 grid";
    ExpectNear(coarse.m_Center, Vector3f(16.0f, 0.0f, 16.0f));
}

// A patch's error is the largest gap between its level's grid, read back
// through InterpolatePatchGrid at every fine sample, and the fine height:
// compared bit for bit over every patch of three levels, on noise where the
// largest gap lands anywhere and on a non-square scale.
TEST(HeightmapTest, PatchErrorsAreTheGridInterpolationsLargestGapBitForBit)
{
    Heightmap heightmap(nullptr);
    // The fixed seed makes every run the same, and unsigned arithmetic wraps by definition. The
    // shift by 8 drops the generator's low bits, which repeat after short periods.
    unsigned state = 7;
    FillHeights(heightmap, 3, [&](int x, int z) {
        state = state * 1103515245u + 12345u;
        return int((state >> 8) % 20000u) + 300 * x - 200 * z + 4000;
    });
    heightmap.m_Scale = Vector3f(1.5f, 313.7f, 0.75f);
    for (int level = 0; level <= 3; ++level)
        for (int z = 0; z < 1 << (3 - level); ++z)
            for (int x = 0; x < 1 << (3 - level); ++x)
            {
                float grid[Heightmap::kPatchSamples * Heightmap::kPatchSamples];
                heightmap.GetPatchGrid(x, z, level, grid);
                const int span = Heightmap::kPatchQuads << level;
                // The divisor is built from kPatchSamples, not kPatchQuads, so the last sample of
                // a side maps to kPatchQuads / kPatchSamples, a little under 1, at every level.
                // Dividing by span instead would shift each lookup off its grid position.
                const float denominator = float(Heightmap::kPatchSamples << level);
                float expected = 0.0f;
                // Level 0 skips the loop and leaves expected at 0, since its grid holds every
                // sample. Both ends are included, so border samples shared by adjacent patches
                // count for each of them.
                for (int i = 0; level > 0 && i <= span; ++i)
                    for (int j = 0; j <= span; ++j)
                    {
                        const float coarse = Heightmap::InterpolatePatchGrid(grid, float(i) / denominator,
                                                                             float(j) / denominator);
                        // The grid is addressed from the patch's own corner, GetHeight from the
                        // map's, hence the offset of x * span and z * span.
                        const float fine = heightmap.GetHeight(x * span + i, z * span + j);
                        expected = std::max(expected, std::fabs(coarse - fine));
                    }
                EXPECT_EQ(std::bit_cast<uint32_t>(heightmap.ComputePatchError(x, z, level)),
                          std::bit_cast<uint32_t>(expected))
                    << "patch " << x << ", " << z << " of level " << level;
                EXPECT_TRUE(level == 0 || expected > 0.0f) << "the noise leaves a gap at every coarse level";
            }
}

TEST(HeightmapTest, OnlyStalePatchesAreRecomputed)
{
    Heightmap heightmap(nullptr);
    FillHeights(heightmap, 1, [](int x, int) { return x * 10; });
    std::vector<int> recomputed;
    heightmap.RecomputeDirtyPatches(recomputed);
    // Clearing makes the next list hold the second pass alone, whether the call appends or
    // replaces.
    recomputed.clear();
    // 5.0 is wrong on purpose, as a ramp has no error: if it survives, patch 2 was not recomputed.
    // Infinity is the mark of a stale patch, set here on patch 4, the single level-1 patch.
    heightmap.m_PrecomputedError[2] = 5.0f;
    heightmap.m_PrecomputedError[4] = std::numeric_limits<float>::infinity();
    heightmap.RecomputeDirtyPatches(recomputed);
    EXPECT_EQ(recomputed, std::vector<int>{4});
    EXPECT_EQ(heightmap.m_PrecomputedError[2], 5.0f);
    EXPECT_NEAR(heightmap.m_PrecomputedError[4], 0.0f, 1e-4f) << "a ramp is exact at every level";
}

TEST(HeightmapTest, PhysicsSampleWordsCarryTheUnsignedSampleAndTheTessellationBit)
{
    Heightmap heightmap(nullptr);
    heightmap.Resize(0);
    // -2 is 0xFFFE in 16 bits. It must be widened as unsigned: sign extension would fill the upper
    // half of the word and drown the flag at 0x00800000.
    heightmap.m_Heights[0] = -2;
    heightmap.m_Heights[1] = 32766;
    std::vector<uint32_t> words;
    heightmap.FillNxHeightFieldSamples(words);
    ASSERT_EQ(words.size(), 289u);
    EXPECT_EQ(words[0], 0x0080FFFEu);
    EXPECT_EQ(words[1], 0x00807FFEu);
    EXPECT_EQ(words[2], 0x00800000u);
    NxHeightFieldDesc desc;
    // The descriptor points into words instead of holding a copy, so the vector must outlive it
    // and must not reallocate while the descriptor is in use.
    heightmap.FillNxHeightFieldDesc(desc, words);
    EXPECT_EQ(desc.nbRows, 17u);
    EXPECT_EQ(desc.nbColumns, 17u);
    EXPECT_EQ(desc.format, 1u);
    EXPECT_EQ(desc.sampleStride, 4u);
    EXPECT_EQ(desc.samples, words.data());
    EXPECT_EQ(desc.convexEdgeThreshold, 4.0f);
    EXPECT_EQ(heightmap.GetNxHeightField(), nullptr);
}
