/*
 * Checks a cache that keeps collision results by grid cell and main axis of travel. Store builds
 * four floats and two ints from one tag and inserts them; FindIn looks a point up and returns what
 * came out, so a value read back shows which insert it came from. Cells are one cell size wide in
 * x and z but four high in y, and the test points are picked around those borders. Where a point
 * lies inside its cell, and how far its direction leans within one axis, make no difference to a
 * lookup.
 */
#include "Runtime/Particles/ParticleCollisionCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Starts at -1, a value Store is not given as a tag here, so a lookup that wrote nothing can be
// told from one that found an entry.
struct Stored
{
    float result[4] = {-1, -1, -1, -1};
    int first = -1;
    int second = -1;
};

Stored FindIn(const ParticleCollisionCache& cache, Vector3f position, Vector3f direction, bool& hit, float cellSize = 1)
{
    Stored out;
    hit = cache.Find(position, direction, out.result, out.first, out.second, cellSize);
    return out;
}

// Tag 7 stores the floats 7, 8, 9, 10 and the ints 70 and 700. A failed ASSERT_TRUE leaves this
// helper only, and the calling test runs on.
void Store(ParticleCollisionCache& cache, Vector3f position, Vector3f direction, float tag, float cellSize = 1)
{
    const float result[4] = {tag, tag + 1, tag + 2, tag + 3};
    ASSERT_TRUE(cache.Insert(position, direction, result, int(tag) * 10, int(tag) * 100, cellSize));
}
} // namespace

TEST(ParticleCollisionCacheTest, AxisCodes)
{
    struct Case
    {
        Vector3f direction;
        int code;
    };
    // The component of largest magnitude picks the axis, and its sign picks the even code
    // (positive) or the odd one. Ties go to x before y and y before z: (0, 2, -2) gives 2. A zero
    // direction counts as x that is not positive, hence 1.
    const Case cases[] = {
        {{1, 0, 0}, 0}, {{2, 1, 0}, 0}, {{1, 1, 0}, 0},   {{1, -1, 1}, 0},  {{-1, 0, 0}, 1},  {{0, 0, 0}, 1},
        {{0, 1, 0}, 2}, {{0, 2, -2}, 2}, {{0, -1, 0}, 3}, {{0.1f, -0.5f, 0.2f}, 3}, {{0, 0, 1}, 4}, {{0, 0, -1}, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParticleCollisionCache::AxisCode(c.direction), c.code)
            << c.direction.x << "," << c.direction.y << "," << c.direction.z;
}

TEST(ParticleCollisionCacheTest, KeyIsTheSeededCellHashWithTheAxisInTheLowBits)
{
    // Values of the published 64-bit hash over the three little-endian cell integers.
    struct Case
    {
        Vector3f position;
        Vector3f direction;
        float cellSize;
        uint64_t key;
    };
    // Indices round down, not towards zero: x = -0.25 at size 2 is -0.125, so cell -1. In the
    // first case y = 8.5 over a height of 4 is 2.125, so cell 2.
    const Case cases[] = {
        {{1.5f, 8.5f, 3.0f}, {0, 0, 1}, 1, 0xe8b38735b0b6f9e8ULL},     // cell (1, 2, 3), axis 4
        {{-0.25f, 0.5f, 14.0f}, {-1, 0, 0}, 2, 0xfdc8f183e0728004ULL}, // cell (-1, 0, 7), axis 1
    };
    for (const Case& c : cases)
    {
        uint64_t key = 0;
        ASSERT_TRUE(ParticleCollisionCache::ComputeKey(c.position, c.direction, c.cellSize, key));
        EXPECT_EQ(key, c.key);
    }
}

TEST(ParticleCollisionCacheTest, OneCellAndAxisShareAnEntry)
{
    ParticleCollisionCache cache;
    Store(cache, {0.5f, 3.9f, 0.5f}, {1, 0, 0}, 7);
    bool hit = false;
    // 3.9 and 0.1 both fall in the y cell from 0 to 4, and (2, 1, 0) is still mostly +x, so this
    // point has the stored entry's key.
    Stored found = FindIn(cache, {0.9f, 0.1f, 0.2f}, {2, 1, 0}, hit);
    ASSERT_TRUE(hit) << "cell (0, 0, 0) moving +x is cached like every other cell";
    EXPECT_EQ(found.result[0], 7);
    EXPECT_EQ(found.result[3], 10);
    EXPECT_EQ(found.first, 70);
    EXPECT_EQ(found.second, 700);
}

TEST(ParticleCollisionCacheTest, NeighbouringCellsAndOppositeDirectionsAreSeparate)
{
    ParticleCollisionCache cache;
    Store(cache, {0.5f, 0.5f, 0.5f}, {0, 1, 0}, 1);
    bool hit = true;
    FindIn(cache, {0.5f, 0.5f, 0.5f}, {0, -1, 0}, hit);
    EXPECT_FALSE(hit) << "axis 3 against axis 2";
    FindIn(cache, {-0.5f, 0.5f, 0.5f}, {0, 1, 0}, hit);
    EXPECT_FALSE(hit) << "x cell -1";
    FindIn(cache, {0.5f, 4.1f, 0.5f}, {0, 1, 0}, hit);
    EXPECT_FALSE(hit) << "y cell 1 starts at 4";
    FindIn(cache, {0.5f, 3.99f, 0.5f}, {0, 1, 0}, hit);
    EXPECT_TRUE(hit);
    // The key holds cell indices but not the cell size, so an entry stored at size 1 is found at
    // size 2: 1.5 / 2 = 0.75 and 1 / 8 = 0.125 both round down to 0.
    FindIn(cache, {1.5f, 1.0f, 1.5f}, {0, 1, 0}, hit, 2.0f);
    EXPECT_TRUE(hit) << "cells of size 2 put this point in cell (0, 0, 0) too";
    FindIn(cache, {0.5f, 0.5f, 0.5f}, {0, 1, 0}, hit, 0.25f);
    EXPECT_FALSE(hit) << "cells of size 0.25 put the stored point in cell (2, 0, 2)";
}

TEST(ParticleCollisionCacheTest, SecondInsertOverwritesTheOnlyEntry)
{
    ParticleCollisionCache cache;
    Store(cache, {3.2f, 1, 5.5f}, {0, 0, 1}, 1);
    // Both points lie in cell (3, 0, 5) on axis 4, so the newer result replaces the older one and
    // the count stays at 1.
    Store(cache, {3.7f, 2, 5.1f}, {0, 0, 3}, 2);
    EXPECT_EQ(cache.GetEntryCount(), 1u);
    bool hit = false;
    Stored found = FindIn(cache, {3.5f, 0, 5.0f}, {0, 0.5f, 1}, hit);
    ASSERT_TRUE(hit);
    EXPECT_EQ(found.result[0], 2);
    EXPECT_EQ(found.second, 200);
}

TEST(ParticleCollisionCacheTest, CellsWithTheMapsReservedKeysAreStoredToo)
{
    ParticleCollisionCache cache;
    const float huge = std::numeric_limits<float>::infinity();
    Store(cache, {0.5f, 0.5f, 0.5f}, {1, 0, 0}, 1);      // cell (0, 0, 0), axis 0: the deleted key
    // 3e9 is finite but above 2147483647, the largest 32-bit index, so it is clamped to the same
    // cell as infinity.
    Store(cache, {huge, 1e30f, 3e9f}, {1, 0, 0}, 2);     // cell saturates to 0x7FFFFFFF: the empty key
    Store(cache, {0.5f, 0.5f, 0.5f}, {0, 0, -1}, 3);     // the same cell on another axis: an ordinary key
    EXPECT_EQ(cache.GetEntryCount(), 3u);

    bool hit = false;
    EXPECT_EQ(FindIn(cache, {0.1f, 0.1f, 0.1f}, {1, 0, 0}, hit).result[0], 1);
    EXPECT_TRUE(hit);
    EXPECT_EQ(FindIn(cache, {huge, huge, huge}, {3, 0, 0}, hit).result[0], 2);
    EXPECT_TRUE(hit);
    EXPECT_EQ(FindIn(cache, {0.1f, 0.1f, 0.1f}, {0, 0, -2}, hit).result[0], 3);
    EXPECT_TRUE(hit);
    // Negative infinity must not share the cell of positive infinity.
    FindIn(cache, {-huge, -huge, -huge}, {1, 0, 0}, hit);
    EXPECT_FALSE(hit);
}

TEST(ParticleCollisionCacheTest, MissesLeaveOutputsAloneAndNaNIsRefused)
{
    ParticleCollisionCache cache;
    bool hit = true;
    Stored untouched = FindIn(cache, {1, 2, 3}, {1, 0, 0}, hit);
    EXPECT_FALSE(hit);
    EXPECT_EQ(untouched.result[0], -1);
    EXPECT_EQ(untouched.first, -1);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float result[4] = {1, 2, 3, 4};
    EXPECT_FALSE(cache.Insert({nan, 0, 0}, {1, 0, 0}, result, 1, 2, 1));
    EXPECT_FALSE(cache.Insert({0, 0, 0}, {1, 0, 0}, result, 1, 2, 0)); // 0 / 0
    EXPECT_EQ(cache.GetEntryCount(), 0u);
    FindIn(cache, {nan, 0, 0}, {1, 0, 0}, hit);
    EXPECT_FALSE(hit);
}

TEST(ParticleCollisionCacheTest, ManyCellsStayRetrievable)
{
    ParticleCollisionCache cache;
    // Fills 50 columns by 40 rows, one tag per cell. Rows are 4 apart to match the cell height;
    // closer rows would share cells and overwrite each other.
    for (int i = 0; i < 2000; ++i)
        Store(cache, {float(i % 50), float(i / 50) * 4, 0}, {0, 1, 0}, float(i));
    EXPECT_EQ(cache.GetEntryCount(), 2000u);
    for (int i = 0; i < 2000; ++i)
    {
        bool hit = false;
        // The offsets stay inside the stored cell: for i = 1999 the point is (49.5, 159.5, 0.5),
        // and 159.5 / 4 still rounds down to row 39.
        Stored found = FindIn(cache, {float(i % 50) + 0.5f, float(i / 50) * 4 + 3.5f, 0.5f}, {0, 1, 0}, hit);
        ASSERT_TRUE(hit) << i;
        ASSERT_EQ(found.result[0], float(i));
    }
}
