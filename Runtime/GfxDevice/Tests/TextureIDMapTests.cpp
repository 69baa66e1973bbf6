/*
 * Checks storing, replacing, removing and refusing IDs in the process-wide texture map. The map
 * outlives each test, so the checks on an uninitialized map run only if nothing has made it yet,
 * and both tests call Initialize themselves.
 */
#include "Runtime/GfxDevice/TextureIDMap.h"

#include <gtest/gtest.h>

TEST(TextureIDMapTest, MapsIDsToHandlesOnceInitialized)
{
    if (!TextureIDMap::IsInitialized()) // first test of the process
    {
        EXPECT_FALSE(TextureIDMap::Set(5, 0x1234)) << "no map before the first device";
        EXPECT_EQ(TextureIDMap::Query(5), 0u);
    }

    TextureIDMap::Initialize();
    ASSERT_TRUE(TextureIDMap::IsInitialized());
    EXPECT_TRUE(TextureIDMap::Set(5, 0x1234));
    EXPECT_TRUE(TextureIDMap::Set(0, 77));
    TextureIDMap::Initialize(); // a second device keeps the map
    EXPECT_EQ(TextureIDMap::Query(5), 0x1234u);
    EXPECT_EQ(TextureIDMap::Query(0), 77u);

    EXPECT_TRUE(TextureIDMap::Set(5, 0xABCD));
    EXPECT_EQ(TextureIDMap::Query(5), 0xABCDu);
    TextureIDMap::Remove(5);
    EXPECT_EQ(TextureIDMap::Query(5), 0u);
    EXPECT_TRUE(TextureIDMap::Set(5, 9)) << "a removed ID can come back";
    EXPECT_EQ(TextureIDMap::Query(5), 9u);
}

TEST(TextureIDMapTest, TheMapsMarkerIDsAreRefused)
{
    TextureIDMap::Initialize();
    for (TextureID marker : {-1, -2})
    {
        EXPECT_FALSE(TextureIDMap::Set(marker, 1));
        EXPECT_EQ(TextureIDMap::Query(marker), 0u);
        // Removing a marker must be harmless too.
        TextureIDMap::Remove(marker);
    }
    // -3 lies just past the markers and is an ordinary ID, so negative IDs as such are not
    // refused.
    EXPECT_TRUE(TextureIDMap::Set(-3, 3));
    EXPECT_EQ(TextureIDMap::Query(-3), 3u);
}
