// The shelf, locations, rewarded-video and level-data entries.
#include "Platform/ScriptRuntime/EntryPointText.h"
#include "Sdk/Bridge/ZoltBridgeDelegates.h"
#include "Sdk/Bridge/ZoltBridgeEntryPoints.h"
#include "Sdk/Bridge/ZoltBridgeSupport.h"
#include "Sdk/Bridge/ZoltBridgeDelegates.h"
#include "Sdk/ZoltkitCore/ZOLTServiceManager.h"
#include "Sdk/ZoltkitCore/ZoltLog.h"

using ScriptRuntime::EntryPointText;

namespace
{
// The shelf service, or null when there is no manager or the manager has none; entry is only the
// name for the log line. The shared pointer keeps the service alive for the length of the caller's
// call.
std::shared_ptr<ZOLTAppShelfService> ShelfFor(const char* entry)
{
    ZOLTServiceManager* manager = BridgeManager(entry);
    return manager ? manager->appShelfService() : nullptr;
}

std::shared_ptr<ZOLTRewardedAdsService> RewardedFor(const char* entry)
{
    ZOLTServiceManager* manager = BridgeManager(entry);
    return manager ? manager->rewardedAdsService() : nullptr;
}
} // namespace

extern "C" int32_t zoltSetupAppShelf()
{
    // Goes to a static method and not through BridgeManager, so this entry asks for no manager and
    // logs no line about a missing set-up.
    ZOLTServiceManager::setupAppshelfDelegate(std::make_shared<ZQUZoltAppShelfDelegate>());
    return 1;
}

extern "C" void asShow(const char* location)
{
    // The controller is fetched through a temporary for the log line only; show is not given it.
    // Both temporaries live until the whole call ends, which keeps c_str valid.
    ZoltLogf("AppShelfRuvovBridge::asShow %s %p", EntryPointText(location).c_str(),
             ZQUZoltRuvovRootViewControllerImpl().get());
    if (std::shared_ptr<ZOLTAppShelfService> shelf = ShelfFor("asShow"))
        shelf->show(EntryPointText(location));
}

extern "C" void asClose()
{
    ZoltLog("AppShelfRuvovBridge::asClose");
    if (std::shared_ptr<ZOLTAppShelfService> shelf = ShelfFor("asClose"))
        shelf->close();
}

extern "C" int32_t asIsLocationReady(const char* location)
{
    ZoltLogf("AppShelfRuvovBridge::asIsLocationReady %s", EntryPointText(location).c_str());
    std::shared_ptr<ZOLTAppShelfService> shelf = ShelfFor("asIsLocationReady");
    // The && binds tighter than the ?:, so a missing shelf answers 0 without asking about the
    // location.
    return shelf && shelf->isLocationReady(EntryPointText(location)) ? 1 : 0;
}

extern "C" int32_t zoltSetupLocationsManager()
{
    ZOLTServiceManager::setLocationMgrDelegate(std::make_shared<ZQUZoltLocationMgrDelegate>());
    ZoltLog("Setuped location manager delegate !");
    return 1;
}

extern "C" int32_t zoltLocationMgrShow(const char* location)
{
    ZOLTServiceManager* manager = BridgeManager("zoltLocationMgrShow");
    std::shared_ptr<ZOLTLocationsMgr> locations = manager ? manager->locationsMgr() : nullptr;
    return locations ? int32_t(locations->show(EntryPointText(location))) : 0;
}

extern "C" int32_t zoltLocationMgrIsLocationReady(const char*)
{
    // The location is not looked at and no manager is needed: the answer is 1 even before set-up.
    ZoltLog("This method isLocationReady is depreacted and always return true !!!");
    return 1;
}

extern "C" int32_t zoltSetupRewardedAds()
{
    ZOLTServiceManager::setRewardedAdsDelegate(std::make_shared<ZQUZoltRewardeAdsDelegate>());
    ZoltLog("Setuped RewardedAds delegate !");
    return 1;
}

extern "C" int32_t zoltRewardedAds_ShowAd()
{
    std::shared_ptr<ZOLTRewardedAdsService> rewarded = RewardedFor("zoltRewardedAds_ShowAd");
    // 1 only when the service is there and showAd answered true; a missing service is never asked.
    return rewarded && rewarded->showAd() ? 1 : 0;
}

extern "C" int32_t zoltRewardedAds_IsAdReady()
{
    std::shared_ptr<ZOLTRewardedAdsService> rewarded = RewardedFor("zoltRewardedAds_IsAdReady");
    return rewarded && rewarded->isAdReady() ? 1 : 0;
}

extern "C" int32_t zoltRewardedAds_IsAdPlaying()
{
    std::shared_ptr<ZOLTRewardedAdsService> rewarded = RewardedFor("zoltRewardedAds_IsAdPlaying");
    return rewarded && rewarded->isAdPlaying() ? 1 : 0;
}

extern "C" char* getFileContent(const char* name)
{
    ZOLTServiceManager* manager = BridgeManager("getFileContent");
    std::shared_ptr<ZOLTGameLevelData> levelData = manager ? manager->gameLevelData() : nullptr;
    // Three cases give no text: no manager, no level-data service, and no data under this name.
    std::optional<std::string> content = levelData ? levelData->getRawData(EntryPointText(name)) : std::nullopt;
    // Empty content is still content: it comes back as an allocated text holding just the zero
    // byte, to be freed like any other.
    return content ? CopyBridgeText(*content) : nullptr;
}
