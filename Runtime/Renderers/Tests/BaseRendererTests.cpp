/*
 * Checks what a renderer holds before it joins a game object or a scene: its default state, the
 * range of its lightmap index and the hash over its custom property block. The tests make detached
 * renderers and destroy them themselves. ComputeCustomPropertiesHash stores its result, and
 * GetCustomPropertiesHash returns that stored value without looking at the block again.
 */
#include "Runtime/Base/MurmurHash.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Renderers/Tests/RendererTestSupport.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"

#include <gtest/gtest.h>

TEST(BaseRenderer, StartsWithTheDocumentedDefaults)
{
    TestRenderer* renderer = MakeDetachedTestRenderer();
    EXPECT_EQ(kRendererMesh, renderer->GetRendererType());
    EXPECT_EQ(-1, renderer->GetLightmapIndex());
    EXPECT_EQ((Vector4f{1.0f, 1.0f, 0.0f, 0.0f}), renderer->GetLightmapTilingOffset());
    EXPECT_TRUE(renderer->GetCastShadows());
    EXPECT_TRUE(renderer->GetReceiveShadows());
    EXPECT_FALSE(renderer->IsVisibleInScene());
    EXPECT_EQ(nullptr, renderer->GetCustomProperties());
    EXPECT_EQ(0u, renderer->GetCustomPropertiesHash());
    EXPECT_EQ(0u, renderer->GetSortingKey());
    EXPECT_EQ(kInvalidSceneHandle, renderer->GetSceneHandle());
    EXPECT_TRUE(renderer->GetEnabled());
    EXPECT_EQ(0, renderer->GetMaterialCount());
    EXPECT_FALSE(renderer->IsPendingUpdate());
    EXPECT_EQ(-1, renderer->GetLastLightProbeTetIndex());
    DestroySingleObject(renderer);
}

TEST(BaseRenderer, LightmapIndexStoresOnlyByteValuesAndRefusesTheRest)
{
    struct Case
    {
        int given;
        int read;
        bool lightmapped;
        bool hasIndex;
        bool error;
    };
    // 254 has an index but does not count as lightmapped, and 255 reads back as -1 without an
    // error, just as -1 itself does. 256, -2 and 1 << 20 are out of range: they log the error and
    // also read back as -1.
    const Case cases[] = {
        {-1, -1, false, false, false}, {0, 0, true, true, false},       {253, 253, true, true, false},
        {254, 254, false, true, false}, {255, -1, false, false, false}, {256, -1, false, false, true},
        {-2, -1, false, false, true},  {1 << 20, -1, false, false, true},
    };
    TestRenderer* renderer = MakeDetachedTestRenderer();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.given);
        // Starting from 7 shows that a refused value clears the index to -1 rather than leaving
        // the old one in place.
        renderer->SetLightmapIndex(7);
        LogCapture log;
        renderer->SetLightmapIndex(c.given);
        EXPECT_EQ(c.read, renderer->GetLightmapIndex());
        EXPECT_EQ(c.lightmapped, renderer->IsLightmapped());
        EXPECT_EQ(c.hasIndex, renderer->HasLightmapIndex());
        EXPECT_EQ(c.error ? 1u : 0u, log.CountContaining("Lightmap index must be less than 256"));
    }
    DestroySingleObject(renderer);
}

TEST(BaseRenderer, PropertyHashCoversTheValuesOnly)
{
    TestRenderer* a = MakeDetachedTestRenderer();
    TestRenderer* b = MakeDetachedTestRenderer();
    EXPECT_EQ(0u, a->ComputeCustomPropertiesHash());

    MaterialPropertyBlock& blockA = a->GetOrCreatePropertyBlock();
    EXPECT_EQ(&blockA, a->GetCustomProperties());
    EXPECT_EQ(&blockA, &a->GetOrCreatePropertyBlock());
    // The length is 0, so the float is only an address and its value is not hashed. An empty block
    // hashes as no data under the seed, while a renderer without a block gives 0.
    const float empty = 0.0f;
    EXPECT_EQ(MurmurHash2A(&empty, 0, 0x9747b28c), a->ComputeCustomPropertiesHash());

    blockA.AddPropertyVector(FastPropertyName("_First"), Vector4f{1.0f, 2.0f, 3.0f, 4.0f});
    EXPECT_EQ(MurmurHash2A(&empty, 0, 0x9747b28c), a->GetCustomPropertiesHash()) << "kept until recomputed";
    const float values[] = {1.0f, 2.0f, 3.0f, 4.0f};
    EXPECT_EQ(MurmurHash2A(values, sizeof(values), 0x9747b28c), a->ComputeCustomPropertiesHash());

    // Another name and shape over the same values batches together.
    MaterialPropertyBlock& blockB = b->GetOrCreatePropertyBlock();
    blockB.AddPropertyFloat(FastPropertyName("_Second"), 1.0f);
    blockB.AddPropertyFloat(FastPropertyName("_Third"), 2.0f);
    blockB.AddPropertyFloat(FastPropertyName("_Fourth"), 3.0f);
    blockB.AddPropertyFloat(FastPropertyName("_Fifth"), 4.0f);
    // One vector and four floats both supply the bytes of 1, 2, 3, 4, so the hashes match.
    EXPECT_EQ(a->GetCustomPropertiesHash(), b->ComputeCustomPropertiesHash());
    blockB.ReplacePropertyFloat(FastPropertyName("_Fifth"), 5.0f);
    EXPECT_NE(a->GetCustomPropertiesHash(), b->ComputeCustomPropertiesHash());
    DestroySingleObject(a);
    DestroySingleObject(b);
}
