// The services as a player meets them over two launches of the player's own
// loop on one device folder: the bundle's first scene boots the loader, the
// SDK's recording native stand-in answers ready in a later frame, and the
// session counter kept in the preferences counts each launch's start.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/PlayerRun.h"
#include "Classes/Ruvov/PluginMessageQueue.h"
#include "Game/Kit/Testing/CapturedPlayerRun.h"
#include "Game/Kit/ZQUNetworkCheck.h"
#include "Game/Services/Testing/ServicesPlayerTest.h"
#include "Game/Services/ZOLTWrapper.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/Application/PlayerPrefs.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Sdk/Scripts/Testing/SdkPlayerTest.h"

namespace
{
std::vector<int32_t> gSessions;

// Between frames: no probe leaves the machine; ready arrives in frame 2;
// the counter is read once the start has settled.
void ServicesStandIn(int shownFrames)
{
    if (shownFrames == 0)
        ZQUNetworkCheck::SetUrlToCheck(System::String::New("http://127.0.0.1:1/"));
    if (shownFrames == 2)
        SendMessageToGameObject("ZoltEventSystem", "OnZOLTReady", "");
    if (shownFrames == 6)
        gSessions.push_back(ZOLTWrapper::SessionNumber());
}

size_t CountOf(const std::string& text, const std::string& line)
{
    size_t count = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + line.size()))
        ++count;
    return count;
}

class ServicesPlayerLoop : public testing::Test
{
protected:
    void SetUp() override
    {
        m_PreviousBundlePath = GetApplicationBundlePath();
        SetApplicationHomePath(m_Home.Path());
        UseZoltNativeFakesInPlayerRuns();
        gSessions.clear();
        // A fresh install: the device's preferences are empty.
        ::PlayerPrefs::DeleteAll();
    }
    void TearDown() override
    {
        SetApplicationBundlePath(m_PreviousBundlePath);
    }
    std::string Launch()
    {
        std::string console;
        m_Status = RunPlayerEngineCapturingConsole(m_Bundle.Path(), 10, {}, console, &ServicesStandIn);
        return console;
    }

    TempFolder m_Home;
    TempFolder m_Content;
    TempFolder m_Bundle;
    std::string m_PreviousBundlePath;
    int m_Status = -1;
};

TEST_F(ServicesPlayerLoop, EachLaunchBootsTheSdkFromTheFirstSceneAndCountsOneSession)
{
    std::string output;
    ASSERT_TRUE(WriteServicesBundle(m_Content.Path(), m_Bundle.Path(), R"({"objects": [
        {"class": "GameObject", "name": "Boot", "components": [
          {"class": "Transform"}, {"class": "MonoBehaviour", "script": "Loader"}]}]})",
                                    output))
        << output;
    SetApplicationBundlePath(m_Bundle.Path());
    for (int launch = 1; launch <= 2; ++launch)
    {
        const std::string out = Launch();
        ASSERT_EQ(m_Status, 0) << out;
        EXPECT_EQ(CountOf(out, std::string(121, 'X')), 1u) << out;
        EXPECT_EQ(CountOf(out, "=== ZOLTWrapper: isZoltSetupDone"), 2u) << "Init, then the engine's Start\n" << out;
        EXPECT_EQ(CountOf(out, "=== LOADER: zolt ready"), 1u) << out;
    }
    EXPECT_EQ(gSessions, (std::vector<int32_t>{1, 2}));
}
} // namespace
