/*
 * Checks the rules behind the pre-pass render loop by calling its functions on plain values, with
 * no device, camera or scene. The stencil tests go from a renderer's state to its base code, from
 * the lights' culling masks to a table of layer bits, and from a lightmapping mode to the
 * reference and mask of each light pass. The lighting tests cover the volume a light is drawn
 * with, its matrix and the volume meshes themselves. The last test covers the order in which items
 * are sorted. The tests share no state and can run in any order.
 */
#include "Runtime/Camera/RenderLoops/LightVolumeMeshes.h"
#include "Runtime/Camera/RenderLoops/PrePassLightSource.h"
#include "Runtime/Camera/RenderLoops/PrePassLighting.h"
#include "Runtime/Camera/RenderLoops/PrePassRenderLoop.h"
#include "Runtime/Camera/RenderLoops/PrePassStencil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

TEST(PrePassStencil, BaseCodePerRendererState)
{
    struct Case
    {
        const char* name;
        PrePassStencilInput input;
        int code;
    };
    PrePassStencilInput plain;
    // Copies the default input and changes the copy, so each row differs from the realtime-lit
    // default only in the fields it names.
    auto with = [&](auto change) {
        PrePassStencilInput input = plain;
        change(input);
        return input;
    };
    // Starting from 0xC0, a lightmap takes away 0x40 and lying beyond the shadow range adds 0x20;
    // with both the code is 0xC0 - 0x40 + 0x20 = 0xA0. Probes count as a lightmap only when both
    // probe flags are set and the renderer is not an intermediate one.
    const Case cases[] = {
        {"realtime lit", plain, 0xC0},
        {"lightmapped", with([](auto& i) { i.lightmapped = true; }), 0x80},
        {"beyond the shadow range", with([](auto& i) { i.inShadowRange = false; }), 0xE0},
        {"lightmapped and beyond", with([](auto& i) { i.lightmapped = true, i.inShadowRange = false; }), 0xA0},
        {"probe-lit renderer", with([](auto& i) { i.probesCountAsLightmaps = true, i.useLightProbes = true; }), 0x80},
        {"probes exist, renderer does not use them", with([](auto& i) { i.probesCountAsLightmaps = true; }), 0xC0},
        {"intermediate renderers are never probe-lit",
         with([](auto& i) { i.probesCountAsLightmaps = true, i.useLightProbes = true, i.intermediateRenderer = true; }),
         0xC0},
        {"no passes: lightmap and range ignored",
         with([](auto& i) { i.subShaderHasPasses = false, i.lightmapped = true, i.inShadowRange = false; }), 0xC0},
    };
    for (const Case& c : cases)
    {
        const int code = PrePassBaseStencil(c.input);
        EXPECT_EQ(code, c.code) << c.name;
        // Within the bits the base pass may write, the code must leave the light volume's scratch
        // bits at zero, or the two uses of the stencil would mix.
        EXPECT_EQ(code & kPrePassStencilVolumeScratch & kPrePassBaseWriteMask, 0) << c.name;
    }
}

TEST(PrePassStencil, LayerTableGivesFourBitsToTheLowestLayers)
{
    struct Case
    {
        std::uint32_t mask;
        std::vector<std::pair<int, int>> layerBits; // layer, stencil bit
        int count;
    };
    // Bits are handed out from 3 downwards as the layer number rises, so layers 2, 9 and 31 get
    // bits 3, 2 and 1. In the last row layer 20 finds no bit left: it reads -1 like a layer that
    // is not excluded, and only count and mask still tell of it.
    const Case cases[] = {
        {0, {}, 0},
        {1u << 5, {{5, 3}}, 1},
        {(1u << 2) | (1u << 9) | (1u << 31), {{2, 3}, {9, 2}, {31, 1}}, 3},
        // Five excluded layers: the fifth gets no bit but is counted.
        {(1u << 1) | (1u << 3) | (1u << 4) | (1u << 8) | (1u << 20), {{1, 3}, {3, 2}, {4, 1}, {8, 0}}, 5},
    };
    for (const Case& c : cases)
    {
        LightLayerStencilTable table;
        BuildLightLayerStencilTable(table, c.mask);
        EXPECT_EQ(table.mask, c.mask);
        EXPECT_EQ(table.count, c.count);
        // All 32 layers are compared, so a bit given to a layer outside the mask fails too.
        for (int layer = 0; layer < 32; ++layer)
        {
            const auto found = std::find_if(c.layerBits.begin(), c.layerBits.end(),
                                            [&](const auto& pair) { return pair.first == layer; });
            EXPECT_EQ(table.stencilBit[layer], found != c.layerBits.end() ? found->second : -1)
                << "mask " << c.mask << " layer " << layer;
        }
    }
}

TEST(PrePassStencil, LayersFromLightCullingMasks)
{
    EXPECT_EQ(ExcludedLightLayers(nullptr, 0), 0u);
    const std::uint32_t all[] = {0xFFFFFFFFu, 0};
    EXPECT_EQ(ExcludedLightLayers(all, 2), 0u); // a zero mask is skipped
    // Each light leaves out one layer, and the result is the union of what any light leaves out.
    // The 0 at the end would add every layer if it were not skipped.
    const std::uint32_t some[] = {~(1u << 4), ~(1u << 7), 0};
    EXPECT_EQ(ExcludedLightLayers(some, 3), (1u << 4) | (1u << 7));

    LightLayerStencilTable table;
    // Layer 4 gets bit 3 and layer 7 bit 2, which the values below rely on.
    BuildLightLayerStencilTable(table, (1u << 4) | (1u << 7));
    EXPECT_EQ(LayerStencilBits(table, 4), 1 << 3);
    EXPECT_EQ(LayerStencilBits(table, 7), 1 << 2);
    EXPECT_EQ(LayerStencilBits(table, 0), 0);
    // A layer number past 31 gives no bits instead of an index outside the table.
    EXPECT_EQ(LayerStencilBits(table, 40), 0);
    EXPECT_EQ(LightExcludedLayerBits(table, 0xFFFFFFFFu), 0);
    EXPECT_EQ(LightExcludedLayerBits(table, ~(1u << 7)), 1 << 2);
    // The light also leaves out layer 0, but that layer has no bit in the table and adds nothing:
    // 8 | 4 = 12.
    EXPECT_EQ(LightExcludedLayerBits(table, ~((1u << 4) | (1u << 7) | 1u)), (1 << 3) | (1 << 2));
}

TEST(PrePassStencil, LightPassesByLightmappingMode)
{
    struct Case
    {
        int mode;
        bool dual;
        int count;
        int reference0, readMask0, reference1, readMask1;
    };
    // Mode 0 ignores the dual flag, while mode 1 needs it to get a second pass. Compared for
    // equality under the read mask, 0x80 with mask 0x80 takes all the base codes, and 0xC0 with
    // mask 0xC0 takes 0xC0 and 0xE0. The second pass, 0x80 with mask 0xE0, takes 0x80 but not
    // 0xA0, so lightmapped surfaces beyond the shadow range stay out.
    const Case cases[] = {
        {0, false, 1, 0x80, 0x80, 0, 0},   {0, true, 1, 0x80, 0x80, 0, 0},
        {1, false, 1, 0xC0, 0xC0, 0, 0},   {1, true, 2, 0xC0, 0xC0, 0x80, 0xE0},
        {2, false, 2, 0xC0, 0xC0, 0x80, 0xE0},
    };
    for (const Case& c : cases)
    {
        const LightStencilPasses passes = LightStencilPassesFor(c.mode, c.dual);
        EXPECT_EQ(passes.count, c.count) << c.mode << c.dual;
        EXPECT_EQ(passes.reference[0], c.reference0);
        EXPECT_EQ(passes.readMask[0], c.readMask0);
        // With one pass the second pair in the table is only filler and is not compared.
        if (c.count == 2)
        {
            EXPECT_EQ(passes.reference[1], c.reference1);
            EXPECT_EQ(passes.readMask[1], c.readMask1);
        }
    }
}

TEST(PrePassLighting, VolumePerLightAndCameraPosition)
{
    constexpr int kSpot = 0, kDirectional = 1, kPoint = 2, kArea = 3;
    struct Case
    {
        const char* name;
        int type;
        bool nearPlane, farPlane;
        float height;
        LightVolumeShape shape;
        int cull, zTest;
        bool volumeTest;
    };
    using S = LightVolumeShape;
    // For a point light touching neither plane the height picks the mesh: 0.25 still gets the
    // icosahedron, 0.3 the finer icosphere. Touching only the near plane switches cull from 2 to 1
    // and zTest from 4 to 5. Touching both planes leaves no usable volume, so the quad is used and
    // the raster values return to 2 and 4.
    const Case cases[] = {
        {"small point light", kPoint, false, false, 0.25f, S::kIcosahedron, 2, 4, true},
        {"large point light", kPoint, false, false, 0.3f, S::kIcosphere, 2, 4, true},
        {"camera inside a point light", kPoint, true, false, 1.0f, S::kIcosphere, 1, 5, false},
        {"point light past the far plane", kPoint, false, true, 0.5f, S::kIcosphere, 2, 4, false},
        {"point light reaching both planes", kPoint, true, true, 1.0f, S::kQuad, 2, 4, false},
        {"spot light", kSpot, false, false, 0.1f, S::kPyramid, 2, 4, true},
        {"camera inside a spot light", kSpot, true, false, 0.1f, S::kPyramid, 1, 5, false},
        {"directional light", kDirectional, false, false, 1.0f, S::kQuad, 2, 4, false},
        {"area light", kArea, false, false, 1.0f, S::kQuad, 2, 4, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ChooseLightVolume(c.type, c.nearPlane, c.farPlane, c.height), c.shape) << c.name;
        const LightVolumeRaster raster = LightVolumeFaces(c.type, c.nearPlane, c.farPlane);
        EXPECT_EQ(raster.cull, c.cull) << c.name;
        EXPECT_EQ(raster.zTest, c.zTest) << c.name;
        // With a last argument of 0 the stencil test is used only by point and spot lights that
        // touch neither plane; with 1 it is off in every row.
        EXPECT_EQ(UsesLightVolumeStencilTest(c.type, c.nearPlane, c.farPlane, 0), c.volumeTest) << c.name;
        EXPECT_FALSE(UsesLightVolumeStencilTest(c.type, c.nearPlane, c.farPlane, 1)) << c.name;
    }
    EXPECT_TRUE(LightDrawnAsQuad(kPoint, true, true));
    EXPECT_FALSE(LightDrawnAsQuad(kArea, false, false)); // drawn as a quad, but not flagged as one
}

TEST(PrePassLighting, LightMatricesMapTheLightSpace)
{
    PrePassLight light;
    // Moving by (-1, -2, -3) takes the world point (1, 2, 3) to the origin of light space.
    light.worldToLight.SetTranslate({-1, -2, -3}); // a light at (1, 2, 3)
    Matrix4x4f m;

    light.type = 2;
    ASSERT_TRUE(ComputeLightMatrix0(light, m));
    EXPECT_TRUE(CompareApproximately(m, light.worldToLight));

    // A directional cookie repeats every cookie size, centred on the light.
    light.type = 1;
    // Light-space x is divided by the cookie size and moved by a half. World x = 3 is 2 in light
    // space, so 2 / 4 + 0.5 = 1, the cookie's border.
    light.cookieSize = 4;
    ASSERT_TRUE(ComputeLightMatrix0(light, m));
    const Vector3f onLight = m.MultiplyPoint3({1, 2, 3});
    EXPECT_FLOAT_EQ(onLight.x, 0.5f);
    EXPECT_FLOAT_EQ(onLight.y, 0.5f);
    EXPECT_FLOAT_EQ(m.MultiplyPoint3({3, 2, 7}).x, 1.0f);
    EXPECT_FLOAT_EQ(onLight.z, 0.0f);

    // A spot: a point on its axis lands in the cookie's centre; one on the
    // cone's edge (cotangent 1, 45 degrees) at its border.
    light.type = 0;
    light.spotCotangent = 1;
    light.range = 10;
    ASSERT_TRUE(ComputeLightMatrix0(light, m));
    // Multiplies out only x and w and does the divide by hand, since a spot's matrix is
    // projective. The data is stored by columns, so row 0 is at 0, 4, 8, 12 and row 3 at 3, 7, 11,
    // 15.
    auto project = [&](const Vector3f& world) {
        const float* e = m.m_Data;
        const float x = e[0] * world.x + e[4] * world.y + e[8] * world.z + e[12];
        const float w = e[3] * world.x + e[7] * world.y + e[11] * world.z + e[15];
        return x / w;
    };
    EXPECT_NEAR(project({1, 2, 8}), 0.5f, 1e-5f);
    // World (6, 2, 8) is (5, 0, 5) in light space, exactly on the 45 degree edge. The absolute
    // value accepts either border, so a mirrored x passes as well.
    EXPECT_NEAR(std::abs(project({6, 2, 8}) - 0.5f), 0.5f, 1e-5f);

    light.type = 3;
    // Type 3 has no such matrix; the return value says so, and m is not looked at.
    EXPECT_FALSE(ComputeLightMatrix0(light, m));
}

TEST(LightVolumeMeshes, VolumesEncloseWhatTheyLight)
{
    for (LightVolumeMesh kind : {LightVolumeMesh::kIcosahedron, LightVolumeMesh::kIcosphere, LightVolumeMesh::kPyramid})
    {
        std::vector<Vector3f> v;
        std::vector<std::uint32_t> t;
        BuildLightVolumeGeometry(kind, v, t);
        ASSERT_EQ(t.size() % 3, 0u);
        // The centre of what the volume lights: inside every face, and every
        // face (counter-clockwise from outside) faces away from it.
        const Vector3f inside = kind == LightVolumeMesh::kPyramid ? Vector3f(0, 0, 0.7f) : Vector3f(0, 0, 0);
        for (std::size_t i = 0; i < t.size(); i += 3)
        {
            // The cross product of two edges points outwards for a counter-clockwise face. Its dot
            // product with the way from the inside point to a corner is the distance to the face's
            // plane, which turns negative if the winding is reversed.
            const Vector3f n = Normalize(Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]));
            const float distance = Dot(n, v[t[i]] - inside);
            EXPECT_GT(distance, 0.0f) << LightVolumeMeshName(kind) << " face " << i / 3;
            if (kind != LightVolumeMesh::kPyramid)
            {
                // A mesh with its corners on the unit sphere would fail, because its flat faces
                // cut inside the sphere. The corners have to lie further out, until every face
                // plane is at least 1 from the centre.
                EXPECT_GE(distance, 1.0f - 1e-5f) << "the sphere of the light's range pokes out";
            }
        }
    }
    std::vector<Vector3f> v;
    std::vector<std::uint32_t> t;
    BuildLightVolumeGeometry(LightVolumeMesh::kIcosahedron, v, t);
    // 20 faces of 3 indices. The icosphere splits each face into four, 80 * 3 = 240, and shares
    // corners: 12 original ones plus one for each of the 30 edges is 42. The vectors are reused,
    // so each build must replace their content and not append to it.
    EXPECT_EQ(t.size(), 60u);
    BuildLightVolumeGeometry(LightVolumeMesh::kIcosphere, v, t);
    EXPECT_EQ(t.size(), 240u);
    EXPECT_EQ(v.size(), 42u);
}

TEST(PrePassLoopSort, KeysInOrder)
{
    struct Case
    {
        const char* name;
        void (*change)(RenderItem& a, RenderItem& b);
        bool aFirst;
    };
    // A larger sortDepth is nearer and goes first, so the -9 in the queue and lightmap rows would
    // put a last if depth were compared too early. In the first row 0xFFFF must come before 0,
    // which holds when the low 16 bits are read as a signed number, -1, and not as 65535.
    const Case cases[] = {
        {"sorting layer", [](RenderItem& a, RenderItem& b) { a.sortingKey = 0xFFFFu, b.sortingKey = 0; }, true},
        {"sorting order", [](RenderItem& a, RenderItem& b) { a.sortingKey = 1u << 16, b.sortingKey = 0; }, false},
        {"queue", [](RenderItem& a, RenderItem& b) { a.queue = 1999, b.queue = 2000, a.sortDepth = -9; }, true},
        {"lightmap before depth", [](RenderItem& a, RenderItem& b) { a.lightmapIndex = 2, b.lightmapIndex = 3, a.sortDepth = -9; }, true},
        {"static batch key larger first", [](RenderItem& a, RenderItem& b) { a.staticBatchKey = 2, b.staticBatchKey = 1; }, true},
        {"nearer first", [](RenderItem& a, RenderItem& b) { a.sortDepth = -1, b.sortDepth = -4; }, true},
        {"distance order larger first", [](RenderItem& a, RenderItem& b) { a.distanceSortingOrder = 1; (void)b; }, true},
    };
    for (const Case& c : cases)
    {
        // Fresh items for each row, so every key the row does not set is equal on both sides and
        // cannot decide.
        RenderItem a, b;
        c.change(a, b);
        EXPECT_EQ(ComparePrePassItems(a, b), c.aFirst) << c.name;
        // Asked both ways round, since exactly one of the two answers may be true.
        EXPECT_EQ(ComparePrePassItems(b, a), !c.aFirst) << c.name;
    }
    RenderItem same;
    // An item must not come before itself: std::sort and its relatives require a strict ordering.
    EXPECT_FALSE(ComparePrePassItems(same, same));
}
