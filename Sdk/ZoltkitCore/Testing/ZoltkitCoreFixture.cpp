#include "Sdk/ZoltkitCore/Testing/ZoltkitCoreFixture.h"

#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/ManualTimeSinceStartup.h"
#include "Platform/Application/Reachability.h"
#include "Platform/Application/RunLoop.h"
#include "Platform/Application/UserDefaults.h"
#include "Sdk/ZoltkitCore/ZOLTAppLifeCycleMgr.h"
#include "Sdk/ZoltkitCore/ZoltTaskRunner.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

#include <filesystem>

namespace
{
// The standard store binds to the home of its first use: one per process.
void UseTestHome()
{
    static TempFolder home;
    SetApplicationHomePath(home.Path());
}
} // namespace

void ZoltkitCoreTest::SetUp()
{
    UseTestHome();
    // The SDK's files of an earlier test are gone: logs, configuration, bundles.
    std::error_code error;
    std::filesystem::remove_all(GetUserCachesPath() + "/zqzolt", error);
    std::filesystem::remove_all(GetUserDocumentsPath() + "/zqzolt", error);
    UserDefaults::Standard().RemoveObject("disableLog");
    GetMainRunLoop().Reset();
    SetManualTimeSinceStartup(1000.0);
    ClearLifeCycleDefaults();
    CreateZoltkitCoreGlobals();
    m_Log = std::make_unique<LogCapture>();
}

void ZoltkitCoreTest::TearDown()
{
    m_Log.reset();
    DestroyZoltkitCoreGlobals();
    GetMainRunLoop().Reset();
    ClearReachabilityOverride();
    ClearManualTimeSinceStartup();
}

void ZoltkitCoreTest::Drain() { GetZoltTaskRunner().Drain(); }

void ZoltkitCoreTest::AdvanceSeconds(double seconds) { AdvanceManualTimeSinceStartup(seconds); }

void ZoltkitCoreTest::ClearLifeCycleDefaults()
{
    for (const char* key : {kZoltBackgroundTimeKey, kZoltLaunchSentKey, kZoltAppLaunchSentKey})
        UserDefaults::Standard().RemoveObject(key);
}

ZoltJson MakeZoltConfiguration(const ZoltJson& sections)
{
    ZoltJson configuration = {{"global", {{"language", "en"}, {"orientation", "landscape"}, {"appId", "app-1"}}}};
    for (auto it = sections.begin(); it != sections.end(); ++it)
        configuration[it.key()] = it.value();
    return configuration;
}
