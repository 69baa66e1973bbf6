#pragma once
// The SDK's plain C entry points that the scripts call by name. Texts are
// UTF-8; a text result is a malloc'd copy the caller frees (null: none);
// bools are 32-bit integers (0 false). Main thread. Entries of services
// not present, or called before set-up, answer 0, false or null and ignore
// commands; a call before set-up logs one line.
#include "Sdk/Bridge/ZoltMessageQueue.h"

#include <cstdint>

extern "C"
{
int32_t zoltSetup(const char* configJson, const char* language);
void zoltSetLanguage(const char* language);
char* zoltServiceManager_getAppID();

int32_t zoltAlmOnResume();
void zoltAlmOnPaused();
void zoltAlmOnDestroy();
void zoltAlmApplicationWillResignActive();
void zoltSetConfigParams(int64_t sessionTime, int64_t restartTime);
void zoltAlmAppIsReady();
void zoltAlmOnStart();
void zoltAlmOnStop();
void zoltAlmDidFinishLaunchingWithOptions();
void zoltAlmApplicationDidEnterBackground();
void zoltAlmApplicationWillEnterForeground();
void zoltAlmApplicationDidFinishLaunching();
void zoltAlmWillFinishLaunchingWithOptions();
void zoltAlmApplicationDidBecomeActive();
void setupRuvovGameLevelData();

void zoltAnalyticsLogEvent(const char* eventName, const char* json, int32_t timed);
void zoltAnalyticsEndLogEvent(const char* eventName, const char* json);
void zoltAppsFlyerReportPurchase(const char* price, const char* currency);

int32_t zoltSetupAppShelf();
void asShow(const char* location);
void asClose();
int32_t asIsLocationReady(const char* location);

int32_t zoltSetupLocationsManager();
int32_t zoltLocationMgrShow(const char* location);
int32_t zoltLocationMgrIsLocationReady(const char* location);

int32_t zoltSetupRewardedAds();
int32_t zoltRewardedAds_ShowAd();
int32_t zoltRewardedAds_IsAdReady();
int32_t zoltRewardedAds_IsAdPlaying();

char* getFileContent(const char* name);
int32_t zoltRuvovUnzip(const char* zippedFilePath, const char* destinationPath);
char* zoltUtilsGetCacheDir();
char* zoltUtilsGetBundleVersion();
char* zoltUtilsGetBundleIdentifier();
void zoltUtilsNativeLog(const char* text);
}

#include "Sdk/ZoltkitCore/ZOLTAnalytics.h"

// The parameters of an analytics entry: the JSON value of the text; none
// for a null pointer or text that is not valid JSON.
ZoltEventParams zoltAnalyticsDictionaryFromJsonStr(const char* json);
