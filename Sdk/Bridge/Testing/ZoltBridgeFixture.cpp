#include "Sdk/Bridge/Testing/ZoltBridgeFixture.h"

#include "Classes/Ruvov/PluginMessageQueue.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/ManualTimeSinceStartup.h"
#include "Platform/Application/UserDefaults.h"
#include "Sdk/Bridge/ZoltSdkStartup.h"
#include "Sdk/ZoltkitCore/ZOLTAppLifeCycleMgr.h"
#include "Sdk/ZoltkitCore/ZoltTaskRunner.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

namespace
{
int gStandInPause = 0;

// The standard store binds to the home of its first use: one per process.
void UseBridgeTestHome()
{
    static TempFolder home;
    SetApplicationHomePath(home.Path());
}
} // namespace

void ZoltBridgeTest::SetUp()
{
    UseBridgeTestHome();
    // The store is shared by the tests of one process, so keys left by one test would reach the
    // next.
    for (const char* key : {kZoltBackgroundTimeKey, kZoltLaunchSentKey, kZoltAppLaunchSentKey})
        UserDefaults::Standard().RemoveObject(key);
    SetManualTimeSinceStartup(500.0);
    gStandInPause = 0;
    m_Host = std::make_unique<PlayerFunctionsHost>(StandInPlayerFunctions());
    DirectCalls().clear();
    StartZoltSdk();
    // Capture starts after the SDK does, so the tests' line counts leave out its start-up output.
    m_Log = std::make_unique<LogCapture>();
}

void ZoltBridgeTest::TearDown()
{
    // Messages a test sent find no receiver here; they must not reach a later test's player.
    DeliverQueuedMessages(GetPluginMessageQueue());
    m_Log.reset();
    StopZoltSdk();
    m_Host.reset();
    ClearManualTimeSinceStartup();
}

AppShellPlayerFunctions ZoltBridgeTest::StandInPlayerFunctions()
{
    AppShellPlayerFunctions f = MakeRealAppShellPlayerFunctions();
    f.setPause = [](int state) { gStandInPause = state; };
    f.getPauseState = [] { return gStandInPause; };
    f.syncPreferences = nullptr;
    return f;
}

void ZoltBridgeTest::Drain() { GetZoltTaskRunner().Drain(); }

std::vector<std::string>& ZoltBridgeTest::DirectCalls()
{
    static std::vector<std::string> calls;
    return calls;
}

void ZoltBridgeTest::RecordDirectCall(const char* method, const char* param)
{
    DirectCalls().push_back(std::string(method) + "(" + param + ")");
}

int ZoltBridgeTest::StandInPauseState() { return gStandInPause; }
