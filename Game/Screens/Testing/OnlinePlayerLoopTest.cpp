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

void OnlinePlayerLoopTest::SetUp()
{
    m_PreviousBundlePath = GetApplicationBundlePath();
    SetApplicationHomePath(m_Home.Path());
    ForgetPreviousRuns(m_Home.Path());
    m_SavedProfile = GetDeviceProfile();
    UseFirstRunDevice(m_Home.Path(), 2, m_CalendarTime);
    SetTargetFrameRate(-1);
    FBStandIn::Reset();

    StartZoltSdk();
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
    // Only a guard against a hang: a stand-in answers in milliseconds.
    constexpr std::chrono::seconds kGuard{30};
    if (!WaitForURLConnectionsToAnswer(kGuard))
        ADD_FAILURE() << "a request to a stand-in went unanswered for " << kGuard.count() << " s";
}

void OnlinePlayerLoopTest::BuildOnlineBundle()
{
    std::string output;
    ASSERT_TRUE(::BuildOnlineBundle(m_Work.Path(), m_Servers, output)) << output;
    m_BundlePath = OnlineBundlePath(m_Work.Path());
    SetApplicationBundlePath(m_BundlePath);
}
