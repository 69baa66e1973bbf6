#include "Game/Data/Testing/SocialTest.h"

#include "Game/Kit/Testing/KitResources.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

void SocialTest::SetUp()
{
    ConnectionTest::SetUp();
    DataTests::RegisterSocialTestClasses();
    log = MakeRef<DataTests::SocialRecorder>();
}

void SocialTest::TearDown()
{
    log = nullptr;
    ConnectionTest::TearDown();
}

bool SocialTest::WriteBundle(const std::string& folder)
{
    WriteContentFile(m_Content.Path(), "Resources/Prefabs/OverLayMsg.json", OverlayPrefab());
    std::string objects = R"(
        {"class": "GameObject", "name": "Main Camera", "tag": "MainCamera", "components": [
            {"class": "Transform", "fields": {"m_LocalPosition": {"x": 0, "y": 0, "z": -10}}},
            {"class": "Camera", "fields": {"orthographic": true, "orthographic size": 5}}]})";
    if (const std::string more = SceneObjects(); !more.empty())
        objects += "," + more;
    return BuildTextResourceBundle(m_Content.Path(), folder, {}, objects);
}
