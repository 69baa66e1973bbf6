/*
 * Boots the map initializer on top of the social test's set-up, and clears the map's three
 * services before the base class is torn down.
 */
#include "Game/Screens/Testing/MapBootedSocialTest.h"

#include "Game/Map/Map.h"
#include "Game/Screens/InternetVerifier.h"

void MapBootedSocialTest::SetUp()
{
    SocialTest::SetUp();
    InternetVerifier::connectionStatus = InternetVerifier::ConnectionStatus::OFF;
    initializer = BrenvikRuvov::Map::MapInitializer::Instance();
    // Must precede Init, which would otherwise run with the social step on.
    initializer->initBrenvikSocial = false;
    initializer->Init();
}

void MapBootedSocialTest::TearDown()
{
    Ref<BrenvikRuvov::Map::Map> map = BrenvikRuvov::Map::Map::Instance();
    map->set_GateService(nullptr);
    map->set_LevelService(nullptr);
    map->set_PlayerService(nullptr);
    SocialTest::TearDown();
}
