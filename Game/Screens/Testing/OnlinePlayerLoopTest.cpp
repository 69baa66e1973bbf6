/*
 * Runs the online game as a fresh install with the SDK started and its native calls registered.
 * SetUp prepares the home, device, SDK and calls; a test then builds its bundle, which also
 * becomes the application's bundle. AwaitTheStandIns holds a frame until pending requests are
 * answered, and TearDown stops the SDK and resets shared state.
 */
#include "Game/Screens/Testing/OnlinePlayerLoopTest.h"

#include <chrono>

#include "Classes/AppControllerRegistry.h"
#include "Classes/Ruvov/URLConnection.h"
#include "Game/Data/FB.h"
#include "Game/Screens/InternetVerifier.h"
#include "Game/Screens/Testing/FirstRunDevice.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Sdk/Bridge/ZQUZoltRuvovAppController.h"
#include "Sdk/Bridge/ZoltBridgeInternalCalls.h"
#include "Sdk/Bridge/ZoltSdkStartup.h"
#include "Sdk/ZoltkitCore/ZoltTaskRunner.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

void OnlinePlayerLoopTest::SetUp()
{
    m_PreviousBundlePath = GetApplicationBundlePath();
    SetApplicationHomePath(m_Home.Path());
    ForgetPreviousRuns(m_Home.Path());
    // Taken before the first-run device replaces the profile, so that TearDown can put it back.
    m_SavedProfile = GetDeviceProfile();
    UseFirstRunDevice(m_Home.Path(), 2, m_CalendarTime);
    SetTargetFrameRate(-1);
    FBStandIn::Reset();

    StartZoltSdk();
    // Has to come before RegisterAllInternalCalls, so the flag is already on when the calls are
    // registered.
    EnableSdkNativeSide(true);
    RegisterAllInternalCalls();
    m_ControllerClassName = RegisterZoltAppControllerClass();
}

void OnlinePlayerLoopTest::TearDown()
{
    EnableSdkNativeSide(false);
    StopZoltSdk();
    SetApplicationBundlePath(m_PreviousBundlePath);
    SetDeviceProfile(m_SavedProfile);
    InternetVerifier::connectionStatus = InternetVerifier::ConnectionStatus::OFF;
    FBStandIn::Reset();
}

void AwaitTheStandIns()
{
    // Only a guard against a hang: a stand-in answers in milliseconds. Once
    // a test has given up, it has failed, and its later frames do not wait
    // again (a run of many frames would otherwise outlast the test's limit).
    constexpr std::chrono::seconds kGuard{30};
    // Identifies the test that gave up; the next test has another TestInfo and so waits again.
    static const testing::TestInfo* gaveUpIn = nullptr;
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    if (test && test == gaveUpIn)
        return;
    const bool connections = WaitForURLConnectionsToAnswer(kGuard);
    // When the connections have used up their 30 seconds, the SDK's transfers are only checked
    // with a zero wait, so the two full waits do not add up.
    const bool sdk = GetZoltTaskRunner().WaitForTransfersToEnd(connections ? kGuard : std::chrono::seconds(0));
    if (connections && sdk)
        return;
    gaveUpIn = test;
    ADD_FAILURE() << "unanswered by the stand-ins after " << kGuard.count() << " s, and no longer waited for:"
                  << (connections ? "" : " a request of the game's connections")
                  << (sdk ? "" : " a transfer of the SDK's tasks");
}

void OnlinePlayerLoopTest::BuildOnlineBundle()
{
    std::string output;
    // The leading :: picks the free function, which this method's name hides. On failure the
    // assertion returns from this method only, leaving the bundle path unchanged.
    ASSERT_TRUE(::BuildOnlineBundle(m_Work.Path(), m_Servers, output)) << output;
    m_BundlePath = OnlineBundlePath(m_Work.Path());
    SetApplicationBundlePath(m_BundlePath);
}
