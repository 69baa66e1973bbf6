/*
 * Lists the bridge's C entry points once, each as its bare name beside its function pointer, and
 * lends that list to a function that needs it. Registration and the check both go through the same
 * template, so they cannot work from different lists. The pointer's type carries the C signature
 * along with the name. The list lives only while the borrowing function runs, and no state is kept
 * here between calls.
 */
#include "Sdk/Bridge/ZoltBridgeInternalCalls.h"

#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Sdk/Bridge/ZoltBridgeEntryPoints.h"

#include <iterator>

namespace
{
// The calls, built on the stack for each use (the call table copies them).
template <class Use>
auto WithZoltBridgeCalls(Use use)
{
    // A new entry point needs its declaration in the entry points' header and a row here, with the
    // name spelled as the scripts ask for it. zoltAnalyticsDictionaryFromJsonStr has no row
    // because it is a C++ helper without C linkage.
    const InternalCallEntry calls[] = {
        {"zoltSetup", &zoltSetup},
        {"zoltSetLanguage", &zoltSetLanguage},
        {"zoltServiceManager_getAppID", &zoltServiceManager_getAppID},
        {"RegisterSendDirectMessageToRuvovCallback", &RegisterSendDirectMessageToRuvovCallback},
        {"zoltAlmOnResume", &zoltAlmOnResume},
        {"zoltAlmOnPaused", &zoltAlmOnPaused},
        {"zoltAlmOnDestroy", &zoltAlmOnDestroy},
        {"zoltAlmApplicationWillResignActive", &zoltAlmApplicationWillResignActive},
        {"zoltSetConfigParams", &zoltSetConfigParams},
        {"zoltAlmAppIsReady", &zoltAlmAppIsReady},
        {"zoltAlmOnStart", &zoltAlmOnStart},
        {"zoltAlmOnStop", &zoltAlmOnStop},
        {"zoltAlmDidFinishLaunchingWithOptions", &zoltAlmDidFinishLaunchingWithOptions},
        {"zoltAlmApplicationDidEnterBackground", &zoltAlmApplicationDidEnterBackground},
        {"zoltAlmApplicationWillEnterForeground", &zoltAlmApplicationWillEnterForeground},
        {"zoltAlmApplicationDidFinishLaunching", &zoltAlmApplicationDidFinishLaunching},
        {"zoltAlmWillFinishLaunchingWithOptions", &zoltAlmWillFinishLaunchingWithOptions},
        {"zoltAlmApplicationDidBecomeActive", &zoltAlmApplicationDidBecomeActive},
        {"setupRuvovGameLevelData", &setupRuvovGameLevelData},
        {"zoltAnalyticsLogEvent", &zoltAnalyticsLogEvent},
        {"zoltAnalyticsEndLogEvent", &zoltAnalyticsEndLogEvent},
        {"zoltAppsFlyerReportPurchase", &zoltAppsFlyerReportPurchase},
        {"zoltSetupAppShelf", &zoltSetupAppShelf},
        {"asShow", &asShow},
        {"asClose", &asClose},
        {"asIsLocationReady", &asIsLocationReady},
        {"zoltSetupLocationsManager", &zoltSetupLocationsManager},
        {"zoltLocationMgrShow", &zoltLocationMgrShow},
        {"zoltLocationMgrIsLocationReady", &zoltLocationMgrIsLocationReady},
        {"zoltSetupRewardedAds", &zoltSetupRewardedAds},
        {"zoltRewardedAds_ShowAd", &zoltRewardedAds_ShowAd},
        {"zoltRewardedAds_IsAdReady", &zoltRewardedAds_IsAdReady},
        {"zoltRewardedAds_IsAdPlaying", &zoltRewardedAds_IsAdPlaying},
        {"getFileContent", &getFileContent},
        {"zoltRuvovUnzip", &zoltRuvovUnzip},
        {"zoltUtilsGetCacheDir", &zoltUtilsGetCacheDir},
        {"zoltUtilsGetBundleVersion", &zoltUtilsGetBundleVersion},
        {"zoltUtilsGetBundleIdentifier", &zoltUtilsGetBundleIdentifier},
        {"zoltUtilsNativeLog", &zoltUtilsNativeLog},
    };
    // The span points into this stack array, so it must not be kept after use returns. The result
    // is handed back as it is, which carries the check's messages to its caller.
    return use(std::span<const InternalCallEntry>(calls));
}
} // namespace

void RegisterZoltBridgeInternalCalls() { WithZoltBridgeCalls(&RegisterInternalCalls); }

std::vector<std::string> CheckZoltBridgeInternalCalls() { return WithZoltBridgeCalls(&CheckInternalCalls); }
