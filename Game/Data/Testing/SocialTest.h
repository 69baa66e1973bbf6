#pragma once
// Test support: the game-server test with a bundle that holds the kit's
// overlay prefab and a main camera, as the social services' screens need,
// and a recorder for what the social services call back.
#include "Game/Data/Testing/ConnectionTest.h"
#include "Game/Data/Testing/SocialRecorder.h"
#include "Platform/Application/Testing/TempFolder.h"

class SocialTest : public ConnectionTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    bool WriteBundle(const std::string& folder) override;
    // Root objects of the test scene besides the camera, as JSON object texts joined by ",".
    virtual std::string SceneObjects() const { return ""; }

    TempFolder m_Content;
    Ref<DataTests::SocialRecorder> log;
};
