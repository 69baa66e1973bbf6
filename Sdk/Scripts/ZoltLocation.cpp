#include "Sdk/Scripts/ZoltLocation.h"

#include <cstdio>

namespace Brenvik::Plugins::ZOLT
{
namespace
{
const char* const kZoltLocationNames[] = {"sessionStart",      "moreApps",          "moreAppsInThisSeries",
                                          "preLevel",          "sceneTransition",   "xmlMarketingHook1",
                                          "xmlMarketingHook2", "xmlMarketingHook3", "xmlMarketingHook4",
                                          "xmlMarketingHook5", "postLevel",         "replayLevel",
                                          "interstitial"};
constexpr ZoltLocation kZoltLocationValues[] = {
    ZoltLocation::sessionStart,      ZoltLocation::moreApps,          ZoltLocation::moreAppsInThisSeries,
    ZoltLocation::preLevel,          ZoltLocation::sceneTransition,   ZoltLocation::xmlMarketingHook1,
    ZoltLocation::xmlMarketingHook2, ZoltLocation::xmlMarketingHook3, ZoltLocation::xmlMarketingHook4,
    ZoltLocation::xmlMarketingHook5, ZoltLocation::postLevel,         ZoltLocation::replayLevel,
    ZoltLocation::interstitial};
} // namespace

const char* ZoltLocationName(ZoltLocation location)
{
    const auto index = static_cast<size_t>(location);
    if (index < std::size(kZoltLocationNames))
        return kZoltLocationNames[index];
    static thread_local char number[16];
    return std::snprintf(number, sizeof number, "%d", static_cast<int>(location)) > 0 ? number : "";
}

std::span<const ZoltLocation> ZoltLocationValues() { return kZoltLocationValues; }
} // namespace Brenvik::Plugins::ZOLT
