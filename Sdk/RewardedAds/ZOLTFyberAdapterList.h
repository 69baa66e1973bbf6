#pragma once
// The video mediation network's adapter list: one entry for each mediated
// network whose keys are all present, in the order Flurry, AdColony, Ruvov
// Ads, Vungle, InMobi, each {"adapter": <name>, "settings": {<setting>:
// <key>}}. It holds keys: the file is written atomically and readable by
// the owner only, and the log shows the list with every key masked.
#include "Sdk/ZoltkitCore/ZOLTConfigurationFetcherHelper.h"

#include <string>

ZoltJson MakeFyberAdapterList(const ZOLTConfigurationRVFetcherHelper& keys);
// The list as the log shows it: the settings' values masked.
std::string LoggableFyberAdapterList(const ZoltJson& list);

// The mediation library's networks cache folder inside the Caches folder;
// empty when there is no Caches folder.
std::string FyberNetworksCacheFolder();
// The adapter-configuration file inside that folder.
inline constexpr const char* kFyberAdaptersFileName = "adapters.config.json";

// Makes the folder (with the ones above it, owner only) the first time the
// process needs it; false, logged, when that fails.
bool MakeFyberNetworksCacheFolder(const std::string& folder);
// Writes the list into the folder: logs the attempt and a failure; false,
// with nothing written, for an empty folder path.
bool SaveFyberAdapterList(const ZoltJson& list, const std::string& folder);
