/*
 * Tests WeldVertices on small hand-made meshes: which vertex survives a merge, how remap and
 * indices follow, and what stays untouched when nothing merges or the input is refused. Mesh
 * bundles the three arrays that the function edits in place, and ToVector copies them out so that
 * whole contents can be compared.
 */
#include "Runtime/Utilities/VertexWeld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
template<class T> std::vector<T> ToVector(const DynamicArray<T>& array) { return std::vector<T>(array.begin(), array.end()); }

struct Mesh
{
    DynamicArray<Vector3f> positions;
    DynamicArray<std::uint16_t> indices;
    DynamicArray<std::uint16_t> remap;
};

Mesh MakeMesh(std::initializer_list<Vector3f> positions, std::initializer_list<std::uint16_t> indices)
{
    Mesh mesh;
    mesh.positions.assign(positions.begin(), positions.end());
    mesh.indices.assign(indices.begin(), indices.end());
    return mesh;
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();
} // namespace

// Vertices 0, 2 and 5 are equal, and so are 1 and 4. The kept ones close up to places 0, 1, 2, so
// old vertex 3 becomes 2 and the triangle 2, 4, 3 turns into 0, 1, 2.
TEST(WeldVertices, FirstOfEqualVerticesKeepsItsPlace)
{
    Mesh mesh = MakeMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 0}}, {0, 1, 3, 2, 4, 3, 5, 1, 3});
    EXPECT_TRUE(WeldVertices(mesh.positions, mesh.indices, mesh.remap));
    EXPECT_EQ(ToVector(mesh.positions), (std::vector<Vector3f>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
    EXPECT_EQ(ToVector(mesh.remap), (std::vector<std::uint16_t>{0, 1, 0, 2, 1, 0}));
    EXPECT_EQ(ToVector(mesh.indices), (std::vector<std::uint16_t>{0, 1, 2, 0, 1, 2, 0, 1, 2}));
}

TEST(WeldVertices, NothingToMergeLeavesTheMeshAndAnIdentityRemap)
{
    struct Case
    {
        const char* what;
        Mesh mesh;
    };
    // The last three distinct positions differ only in sign. HashPosition gives them the same
    // hash, so they share a bucket and only the coordinate comparison keeps them apart.
    Case cases[] = {
        {"distinct", MakeMesh({{0, 0, 0}, {1, 2, 3}, {-1, 2, 3}, {1, -2, 3}}, {0, 1, 2, 1, 2, 3})},
        // Not-a-number never equals itself, so these never weld.
        {"NaN", MakeMesh({{kNaN, 0, 0}, {kNaN, 0, 0}, {0, kNaN, 1}, {0, kNaN, 1}}, {0, 1, 2, 3})},
        {"empty", MakeMesh({}, {})},
        {"one", MakeMesh({{5, 5, 5}}, {0, 0, 0})},
    };
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<std::uint16_t> indicesBefore = ToVector(c.mesh.indices);
        std::size_t count = c.mesh.positions.size();
        // False here means that nothing merged, yet remap is filled, unlike after a refusal.
        EXPECT_FALSE(WeldVertices(c.mesh.positions, c.mesh.indices, c.mesh.remap));
        EXPECT_EQ(c.mesh.positions.size(), count);
        EXPECT_EQ(ToVector(c.mesh.indices), indicesBefore);
        ASSERT_EQ(c.mesh.remap.size(), count);
        for (std::size_t i = 0; i < count; ++i)
            EXPECT_EQ(c.mesh.remap[i], i);
    }
}

TEST(WeldVertices, NaNVertexStaysWhileOthersMerge)
{
    // The second NaN vertex is kept at place 2, behind the first NaN and the first 2, 2, 2; the
    // last vertex then maps back to place 1.
    Mesh mesh = MakeMesh({{kNaN, 1, 1}, {2, 2, 2}, {kNaN, 1, 1}, {2, 2, 2}}, {0, 1, 2, 3});
    EXPECT_TRUE(WeldVertices(mesh.positions, mesh.indices, mesh.remap));
    EXPECT_EQ(mesh.positions.size(), 3u);
    EXPECT_EQ(ToVector(mesh.remap), (std::vector<std::uint16_t>{0, 1, 2, 1}));
    EXPECT_TRUE(std::isnan(mesh.positions[2].x));
}

TEST(WeldVertices, BadInputIsRefusedUntouched)
{
    // The two equal vertices could merge, but index 2 names no vertex, so the call stops before
    // touching them.
    Mesh outOfRange = MakeMesh({{0, 0, 0}, {0, 0, 0}}, {0, 1, 2});
    // The old value shows that a refusal comes before remap is resized.
    outOfRange.remap.push_back(7);
    std::vector<std::uint16_t> remapBefore = ToVector(outOfRange.remap);
    EXPECT_FALSE(WeldVertices(outOfRange.positions, outOfRange.indices, outOfRange.remap));
    EXPECT_EQ(outOfRange.positions.size(), 2u);
    EXPECT_EQ(ToVector(outOfRange.indices), (std::vector<std::uint16_t>{0, 1, 2}));
    EXPECT_EQ(ToVector(outOfRange.remap), remapBefore);

    // 65536 vertices are addressable; one more is not.
    Mesh largest;
    largest.positions.resize(65536, Vector3f(1, 1, 1));
    // Names the last vertex with the largest 16-bit index.
    largest.indices.push_back(65535);
    Mesh tooLarge;
    tooLarge.positions.resize(65537, Vector3f(1, 1, 1));
    // A valid index, so only the vertex count can cause the refusal.
    tooLarge.indices.push_back(0);
    EXPECT_FALSE(WeldVertices(tooLarge.positions, tooLarge.indices, tooLarge.remap));
    EXPECT_EQ(tooLarge.positions.size(), 65537u);
    EXPECT_TRUE(tooLarge.remap.empty());
    EXPECT_TRUE(WeldVertices(largest.positions, largest.indices, largest.remap));
    EXPECT_EQ(largest.positions.size(), 1u);
}
