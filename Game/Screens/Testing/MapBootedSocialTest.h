#pragma once
// Test support: the social test with the map initializer booted offline
// and its social step left for the test to finish, as the map's first
// screens start; the map's services are dropped when the test ends.
#include "Game/Data/Testing/SocialTest.h"
#include "Game/Map/MapInitializer.h"

class MapBootedSocialTest : public SocialTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    Ref<BrenvikRuvov::Map::MapInitializer> initializer;
};
