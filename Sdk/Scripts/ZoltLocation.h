#pragma once
// Brenvik.Plugins.ZOLT.ZoltLocation: the named places of the game's flow
// where the SDK may show an interstitial or the shelf. The value's name is
// the text that goes to the native side.
#include <cstdint>
#include <span>

namespace Brenvik::Plugins::ZOLT
{
enum class ZoltLocation : int32_t
{
    sessionStart = 0,
    moreApps = 1,
    moreAppsInThisSeries = 2,
    preLevel = 3,
    sceneTransition = 4,
    xmlMarketingHook1 = 5,
    xmlMarketingHook2 = 6,
    xmlMarketingHook3 = 7,
    xmlMarketingHook4 = 8,
    xmlMarketingHook5 = 9,
    postLevel = 10,
    replayLevel = 11,
    interstitial = 12,
};

// The value's name ("postLevel"); the number as text for any other value.
const char* ZoltLocationName(ZoltLocation location);
// Every value in order, for the script registration.
std::span<const ZoltLocation> ZoltLocationValues();
} // namespace Brenvik::Plugins::ZOLT
