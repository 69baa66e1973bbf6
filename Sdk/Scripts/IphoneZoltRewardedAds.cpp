/*
 * Runs rewarded videos through four native queries that take no arguments and answer with an
 * integer. Each method makes one call and maps nonzero to true. No ad state is kept here, so
 * readiness and playback are asked afresh every time.
 */
#include "Sdk/Scripts/IphoneZoltRewardedAds.h"

#include "Platform/ScriptRuntime/Registration.h"
#include "Sdk/Scripts/ZoltNativeCall.h"

namespace Brenvik::Plugins::ZOLT
{
namespace
{
using RewardedQuery = ZoltNativeCall<int32_t()>;
RewardedQuery s_SetupRewardedAds{"zoltSetupRewardedAds"};
RewardedQuery s_RewardedShowAd{"zoltRewardedAds_ShowAd"};
RewardedQuery s_RewardedIsAdReady{"zoltRewardedAds_IsAdReady"};
RewardedQuery s_RewardedIsAdPlaying{"zoltRewardedAds_IsAdPlaying"};
// NativeCalls hands out this list, so a new native call must be added here as well as declared
// above.
ZoltNativeSlot* const kRewardedNativeCalls[] = {&s_SetupRewardedAds, &s_RewardedShowAd, &s_RewardedIsAdReady,
                                                &s_RewardedIsAdPlaying};
} // namespace

// A missing native entry yields 0, so it reads as false here and in the three methods below.
bool IphoneZoltRewardedAds::Setup() { return s_SetupRewardedAds() != 0; }
bool IphoneZoltRewardedAds::ShowAd() { return s_RewardedShowAd() != 0; }
bool IphoneZoltRewardedAds::IsAdReady() { return s_RewardedIsAdReady() != 0; }
bool IphoneZoltRewardedAds::IsAdPlaying() { return s_RewardedIsAdPlaying() != 0; }

std::span<ZoltNativeSlot* const> IphoneZoltRewardedAds::NativeCalls() { return kRewardedNativeCalls; }

void IphoneZoltRewardedAds::DescribeScriptClass(ScriptRuntime::ClassBuilder<IphoneZoltRewardedAds>& b)
{
    using F = IphoneZoltRewardedAds;
    b.Name("Brenvik.Plugins.ZOLT", "IphoneZoltRewardedAds")
        .Implements<IZoltRewardedAds>()
        .Implements<IZoltService>()
        .Method<&F::Setup>("Setup")
        .Method<&F::ShowAd>("ShowAd")
        .Method<&F::IsAdReady>("IsAdReady")
        .Method<&F::IsAdPlaying>("IsAdPlaying");
}
} // namespace Brenvik::Plugins::ZOLT
