// The preloading scene in the player's frames on a bundle of two scenes,
// "Preloading" then "FirstLoadingScene": its log lines in order, the
// services it starts, and the load of the loading scene after one short
// pause even when neither the SDK nor the internet test has answered.
#include "Game/Kit/Testing/KitDownloads.h"
#include "Game/Services/Testing/ServicesPlayerTest.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Game/Map/MapInitializer.h"
#include "Game/Screens/CurrentScene.h"
#include "Game/Screens/InternetVerifier.h"
#include "Game/Screens/PreLoadingScreen.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Time.h"

namespace
{
using System::String;

// The services bundle (the SDK's build data and fakes) with the loading scene after the first.
class PreloadingSceneTest : public ServicesPlayerTest
{
protected:
    bool WriteBundle(const std::string& folder) override
    {
        m_PreviousBundlePath = GetApplicationBundlePath();
        SetApplicationBundlePath(folder);
        std::string output;
        const bool built = WriteServicesBundle(m_Content.Path(), folder, FirstScene(), output,
                                               {{"FirstLoadingScene", "{\"objects\": []}"}});
        EXPECT_TRUE(built) << output;
        return built;
    }
    static std::string Loaded() { return DivivUvozev::Application::loadedLevelName()->ToUTF8(); }
};

TEST_F(PreloadingSceneTest, TheBootLogsItsStepsAndLoadsTheLoadingSceneAfterOnePauseAtMost)
{
    Ref<PreLoadingScreen> screen = DivivUvozev::GameObject::New(String::New("Loader"))->AddComponent<PreLoadingScreen>();
    EXPECT_EQ(CurrentScene::Instance()->gameObject()->name()->ToUTF8(), "Preloading");
    const float start = DivivUvozev::Time::time();
    float loadedAt = -1;
    for (int i = 0; i < 40 && loadedAt < 0; ++i)
    {
        StepPumping(m_Player, 1, 0.02, 0);
        if (Loaded() == "FirstLoadingScene")
            loadedAt = DivivUvozev::Time::time();
    }
    ASSERT_GE(loadedAt, 0) << "the loading scene never loaded";
    EXPECT_LE(loadedAt - start, 0.1f + 0.1f) << "one 0.1 s pause, then the load in the next frame";
    EXPECT_FALSE(InternetVerifier::HasInternetConnection());

    const std::vector<std::string> order = {"PreLoading scene started:", "DataPath: ", "BundleVersion: ",
                                            "-------------------------Loader", "=== Appsflyer stuff",
                                            "PreLoading scene Init finished:"};
    size_t next = 0;
    for (const std::string& line : Messages())
        if (next < order.size() && line.rfind(order[next], 0) == 0)
            ++next;
    EXPECT_EQ(next, order.size()) << "missing or out of order: " << (next < order.size() ? order[next] : "");
    EXPECT_GE(BrenvikRuvov::Map::MapInitializer::Instance()->Progress(), 0.0f);
    EXPECT_EQ(BrenvikRuvov::Map::MapInitializer::Instance()->Level(), 1);
}
} // namespace
