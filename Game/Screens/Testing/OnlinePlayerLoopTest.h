#pragma once
// Test support: the game played online in the player's own loop, as the
// player program has it (the SDK's globals, native entries and application
// controller), from a fresh home on the first run's device, against loopback
// stand-ins of the game's, the SDK's and the content servers. A test answers
// for the servers, builds the bundle and plays; the bundle path, the device
// profile and the SDK come back when it ends.
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "Game/Screens/Testing/OnlineContent.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/Testing/TempFolder.h"

// Between frames: waits until the stand-ins have answered every request the
// game's own connections and the SDK's tasks made, so that each answer lands
// at the frame after its request, however late a busy machine runs the
// servers. After a wait of 30 s the test fails, and it waits no more.
void AwaitTheStandIns();

class OnlinePlayerLoopTest : public testing::Test
{
protected:
    // calendarTime: where the device's calendar starts; empty for the host's clock.
    explicit OnlinePlayerLoopTest(std::string calendarTime = {}) : m_CalendarTime(std::move(calendarTime)) {}

    void SetUp() override;
    void TearDown() override;

    // The shipped content with its addresses naming the stand-ins, built
    // and made the application's bundle.
    void BuildOnlineBundle();

    TempFolder m_Home;
    TempFolder m_Work;
    std::string m_BundlePath;
    const char* m_ControllerClassName = nullptr; // the SDK's controller runs
    // Whether the frames wait for the stand-ins' answers (AwaitTheStandIns);
    // a test of late answers lets them come when they come.
    bool m_KeepInStepWithTheStandIns = true;
    std::string m_Out;
    int m_Status = -1;
    // The stand-ins last, so their threads stop before the rest of the fixture goes.
    OnlineServers m_Servers;
    StandInGameServer& m_GameServer = m_Servers.game;
    ZoltTestServer& m_SdkServer = m_Servers.sdk;
    ZoltTestServer& m_ContentServer = m_Servers.content;

private:
    std::string m_CalendarTime;
    std::string m_PreviousBundlePath;
    DeviceProfile m_SavedProfile;
};
