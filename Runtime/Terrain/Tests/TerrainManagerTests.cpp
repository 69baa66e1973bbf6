/*
 * Exercises the terrain manager through its interface: world-space height lookup, heightmap size,
 * material index and physics height field. One small sloped terrain gives heights that can be
 * worked out by hand; a null, a texture and an emptied terrain cover the lookups that have no
 * surface to read.
 */
#include "Runtime/Graphics/CreateTextureFromCode.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Interfaces/ITerrainManager.h"
#include "Runtime/Interfaces/ModuleInterfaces.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/Tests/TerrainTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(TerrainManagerTest, StartsWithTheTerrainClassAndAnswersSurfaceHeightsInsideTheTerrain)
{
    ITerrainManager* terrains = GetITerrainManager();
    ASSERT_NE(terrains, nullptr) << "the terrain data class's start registers it";

    TerrainData& data = MakeTerrainData();
    Heightmap& heightmap = data.GetHeightmap();
    heightmap.Resize(0);
    // Full height is 32766, so with this y scale a stored sample value reads directly as world
    // units above the origin.
    heightmap.m_Scale = Vector3f(2.0f, 32766.0f, 4.0f); // 32 x 64 world units, one unit per sample step
    // The samples form the plane 10x + z, so the last one, (16, 16), holds 176.
    for (int x = 0; x < 17; ++x)
        for (int z = 0; z < 17; ++z)
            heightmap.m_Heights[size_t(x) * 17 + size_t(z)] = int16_t(x * 10 + z);
    const Vector3f origin(100.0f, 5.0f, -50.0f);
    struct Case
    {
        Vector3f point;
        bool inside;
        float height;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {{100.0f, 0.0f, -50.0f}, true, 5.0f},
        {{132.0f, 0.0f, 14.0f}, true, 5.0f + 176.0f},       // the far corner: the last sample exactly
        {{104.0f, 0.0f, -42.0f}, true, 5.0f + 22.0f},       // sample (2, 2)
        {{99.9f, 0.0f, -40.0f}, false, 0.0f},
        {{110.0f, 0.0f, 14.5f}, false, 0.0f},
        {{inf, 0.0f, 0.0f}, false, 0.0f},
    };
    for (const Case& c : cases)
    {
        // Compared only for points inside, so the test sets no rule for the output after a miss.
        float height = -1.0f;
        EXPECT_EQ(terrains->GetInterpolatedHeight(&data, origin, c.point, height), c.inside) << c.point.x << ", " << c.point.z;
        if (c.inside)
        {
            EXPECT_FLOAT_EQ(height, c.height) << c.point.x << ", " << c.point.z;
        }
    }
    EXPECT_EQ(terrains->GetHeightmapSize(heightmap), Vector3f(32.0f, 32766.0f, 64.0f));
    EXPECT_EQ(terrains->GetHeightmapMaterialIndex(heightmap), 0);
    EXPECT_EQ(terrains->GetNxHeightField(heightmap), nullptr) << "no physics module here";
}

TEST(TerrainManagerTest, OtherObjectsHaveNoHeight)
{
    ITerrainManager& terrains = *GetITerrainManager();
    float height = 0.0f;
    EXPECT_FALSE(terrains.GetInterpolatedHeight(nullptr, Vector3f(), Vector3f(), height));
    // The lookup takes a plain Object, so it has to tell a texture from terrain data itself.
    Object& notTerrain = *CreateTexture2DFromCode(kDefaultAwakeFromLoad);
    EXPECT_FALSE(terrains.GetInterpolatedHeight(&notTerrain, Vector3f(), Vector3f(), height));
    // An emptied terrain (a broken stored heightmap) has no extent beyond its
    // position, where it is flat.
    TerrainData& empty = MakeTerrainData();
    EXPECT_FALSE(terrains.GetInterpolatedHeight(&empty, Vector3f(), Vector3f(1.0f, 0.0f, 1.0f), height));
    // The one point that counts as inside is the position itself, and the answer is its y, 3.
    EXPECT_TRUE(terrains.GetInterpolatedHeight(&empty, Vector3f(0.0f, 3.0f, 0.0f), Vector3f(), height));
    EXPECT_EQ(height, 3.0f);
}
