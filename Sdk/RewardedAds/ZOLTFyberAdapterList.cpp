/*
 * Builds the list of mediated networks from the configuration keys, masks it for the log, and
 * stores it in a cache folder. The table below drives the building: each network names its adapter
 * and the settings it needs. The folder has to be made before the list is saved, as saving does
 * not create it.
 */
#include "Sdk/RewardedAds/ZOLTFyberAdapterList.h"

#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/WriteFileAtomically.h"
#include "Sdk/RewardedAds/ZOLTAdsProviderBridge.h"
#include "Sdk/RewardedAds/ZoltRewardedAdsGlobals.h"
#include "Sdk/ZoltkitCore/ZoltLog.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <span>
#include <utility>
#include <vector>

namespace
{
// Pairs the setting's name in the written list with the configuration key that supplies its value.
struct MediatedSetting
{
    const char* name;
    const char* configurationKey;
};

struct MediatedNetwork
{
    const char* adapter;
    // Only a view: the arrays it points to must live as long as the table, as the namespace-scope
    // constants here do.
    std::span<const MediatedSetting> settings;
};

constexpr MediatedSetting kFlurrySettings[] = {{"apiKey", "flurryKey"}, {"adSpace", "flurryVideoSpace"}};
constexpr MediatedSetting kAdColonySettings[] = {{"appId", "adColonyApplicationId"}, {"zoneId", "adColonyZoneId"}};
constexpr MediatedSetting kRuvovAdsSettings[] = {{"gameId", "ruvovAdsGameId"}, {"zoneId", "ruvovAdsZoneId"}};
constexpr MediatedSetting kVungleSettings[] = {{"appId", "vungleApplicationId"}};
constexpr MediatedSetting kInMobiSettings[] = {{"propertyId", "inMobiRewardedVideoPropertyId"}};

constexpr MediatedNetwork kMediatedNetworks[] = {
    {"Flurry", kFlurrySettings}, {"AdColony", kAdColonySettings}, {"RuvovAds", kRuvovAdsSettings},
    {"Vungle", kVungleSettings}, {"InMobi", kInMobiSettings},
};
} // namespace

ZoltJson MakeFyberAdapterList(const ZOLTConfigurationRVFetcherHelper& keys)
{
    ZoltJson list = ZoltJson::array();
    for (const MediatedNetwork& network : kMediatedNetworks)
    {
        ZoltJson settings = ZoltJson::object();
        for (const auto& [setting, key] : network.settings)
            if (std::optional<std::string> value = ZoltPresentKey(keys, key))
                settings[setting] = *value;
        // A network is listed only when no setting is missing. AdColony with just
        // "adColonyApplicationId" gives 1 setting of 2 and is left out. The count works because
        // setting names are distinct within a network; a repeated name would overwrite its entry
        // and the sizes would never match.
        if (settings.size() == network.settings.size())
            list.push_back({{"adapter", network.adapter}, {"settings", std::move(settings)}});
    }
    return list;
}

std::string LoggableFyberAdapterList(const ZoltJson& list)
{
    // Masks a copy, since the caller still needs the real keys for the file. Each setting must be
    // a string, as MakeFyberAdapterList makes them, or the conversion throws.
    ZoltJson shown = list;
    for (ZoltJson& entry : shown)
        for (auto& value : entry["settings"])
            value = ZoltLoggableKey(value.get<std::string>());
    return shown.dump(4);
}

std::string FyberNetworksCacheFolder()
{
    const std::string caches = GetUserCachesPath();
    return caches.empty() ? std::string() : caches + "/VideoMediation/Networks";
}

bool MakeFyberNetworksCacheFolder(const std::string& folder)
{
    // A reference into the process-wide state. It records that a folder was made, not which one,
    // so after a success later calls return true without looking at the path.
    bool& made = GetZoltRewardedAdsGlobals().fyberCacheFolderMade;
    if (made || folder.empty())
        return made;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!error)
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
    // Covers both steps. An existing folder is not an error, and after a failure the flag stays
    // false, so the next call tries again.
    if (error)
    {
        ZoltLogf("Error while trying to create directory at path %s: %s", folder.c_str(), error.message().c_str());
        return false;
    }
    made = true;
    return true;
}

bool SaveFyberAdapterList(const ZoltJson& list, const std::string& folder)
{
    if (folder.empty())
    {
        ZoltLog("Error writing JSON file: destination path is invalid");
        return false;
    }
    const std::string path = folder + "/" + kFyberAdaptersFileName;
    ZoltLogf("Saving JSON file at path: %s", path.c_str());
    const std::string text = list.dump(4);
    if (!WriteFileAtomically(path, text.data(), text.size()))
        ZoltLogf("Error writing JSON file: %s", std::strerror(errno));
    // True means that the write was attempted: a failed write is logged and the caller still goes
    // on.
    return true;
}
