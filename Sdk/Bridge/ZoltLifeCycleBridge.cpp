// The life-cycle entries.
#include "Sdk/Bridge/ZoltBridgeEntryPoints.h"
#include "Sdk/Bridge/ZoltBridgeSupport.h"
#include "Sdk/ZoltkitCore/ZOLTAppLifeCycleMgr.h"
#include "Sdk/ZoltkitCore/ZOLTServiceManager.h"

namespace
{
// The life-cycle manager for one call, or null when set-up has not run; BridgeManager has then
// logged the entry's name. The raw pointer is borrowed, so callers use it at once and do not store
// it.
ZOLTAppLifeCycleMgr* LifeCycleFor(const char* entry)
{
    ZOLTServiceManager* manager = BridgeManager(entry);
    return manager ? manager->appLifeCycleMgr().get() : nullptr;
}
} // namespace

extern "C" int32_t zoltAlmOnResume()
{
    ZOLTAppLifeCycleMgr* life = LifeCycleFor("zoltAlmOnResume");
    // The enum crosses the border as a 32-bit integer, with ALCRS_NONE as the answer when there is
    // no manager.
    return life ? int32_t(life->onResume()) : int32_t(ALCRS_NONE);
}

extern "C" void zoltAlmOnPaused()
{
    if (ZOLTAppLifeCycleMgr* life = LifeCycleFor("zoltAlmOnPaused"))
        life->onPaused();
}

extern "C" void zoltAlmOnDestroy()
{
    if (ZOLTAppLifeCycleMgr* life = LifeCycleFor("zoltAlmOnDestroy"))
        life->onPaused();
}

extern "C" void zoltAlmApplicationWillResignActive()
{
    if (ZOLTAppLifeCycleMgr* life = LifeCycleFor("zoltAlmApplicationWillResignActive"))
        life->applicationWillResignActive();
}

extern "C" void zoltSetConfigParams(int64_t sessionTime, int64_t restartTime)
{
    if (ZOLTAppLifeCycleMgr* life = LifeCycleFor("zoltSetConfigParams"))
        life->setConfigParams(long(sessionTime), long(restartTime));
}

extern "C" void zoltAlmAppIsReady()
{
    if (ZOLTAppLifeCycleMgr* life = LifeCycleFor("zoltAlmAppIsReady"))
        life->appIsReady();
}

// These entries do nothing, not even the look-up, so they log no line before set-up. Their
// definitions must stay: the internal call table takes the address of each, and the link would
// fail without them.
extern "C" void zoltAlmOnStart() {}
extern "C" void zoltAlmOnStop() {}
extern "C" void zoltAlmDidFinishLaunchingWithOptions() {}
extern "C" void zoltAlmApplicationDidEnterBackground() {}
extern "C" void zoltAlmApplicationWillEnterForeground() {}
extern "C" void zoltAlmApplicationDidFinishLaunching() {}
extern "C" void zoltAlmWillFinishLaunchingWithOptions() {}
extern "C" void zoltAlmApplicationDidBecomeActive() {}
extern "C" void setupRuvovGameLevelData() {}
