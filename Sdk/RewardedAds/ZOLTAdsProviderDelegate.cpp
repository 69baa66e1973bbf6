/*
 * Merges the reports of several ad networks into one stream of calls to the game's listener.
 * Readiness passes through notifyReady, which works on process-wide globals, so the map, the last
 * aggregate and the counters outlive one instance, while the playing and reachable flags belong to
 * it. Show, close and reward reports are passed straight on, and views and rewards also go out as
 * analytics events.
 */
#include "Sdk/RewardedAds/ZOLTAdsProviderDelegate.h"

#include "Runtime/Base/Assert.h"
#include "Sdk/RewardedAds/ZoltRewardedAdsGlobals.h"
#include "Sdk/ZoltkitCore/ZoltLog.h"

#include <algorithm>

namespace
{
constexpr const char* kRewardedAdsViewEvent = "Rewarded Ads View";
constexpr const char* kRewardedAdsRewardEvent = "Rewarded Ads Reward Achieved";
constexpr const char* kAdProviderParam = "Ad Provider";
constexpr const char* kTimesPerSessionParam = "Times Per Session";
} // namespace

ZOLTAdsProviderDelegate::ZOLTAdsProviderDelegate(std::shared_ptr<ZOLTRewardedAdsDelegate> delegate, bool reachable,
                                                 std::weak_ptr<ZOLTAnalytics> analytics)
    : m_Delegate(std::move(delegate)), m_Analytics(std::move(analytics)), m_Reachable(reachable)
{
    RUVOV_ASSERT(m_Delegate);
}

void ZOLTAdsProviderDelegate::registerProvider(const std::string& name)
{
    // -1 marks a network that has not reported yet. It counts as not ready, since notifyReady
    // looks only for 1.
    GetZoltRewardedAdsGlobals().readiness[name] = -1;
    ZoltLogf("Rewarded Ads :: AdsProviderDelegate :: Register provider=%s", name.c_str());
}

void ZOLTAdsProviderDelegate::tellReadiness(bool ready)
{
    if (ready)
        m_Delegate->adIsReady();
    else
        m_Delegate->adIsNotReady();
}

void ZOLTAdsProviderDelegate::notifyReady(int value, const std::string& name)
{
    ZoltRewardedAdsGlobals& globals = GetZoltRewardedAdsGlobals();
    globals.readiness[name] = value;
    const bool anyReady = std::any_of(globals.readiness.begin(), globals.readiness.end(),
                                      [](const auto& entry) { return entry.second == 1; });
    const int aggregate = anyReady ? 1 : 0;
    if (aggregate == globals.lastReadiness)
        return;
    // The aggregate is stored even when being offline turns the message into "not ready", so
    // updateConnectivityStatus can announce the waiting ad later. With A at 1 and B at 0, B going
    // to 1 keeps the aggregate at 1 and the game hears nothing; it falls to 0 only when neither is
    // at 1.
    globals.lastReadiness = aggregate;
    tellReadiness(aggregate == 1 && m_Reachable);
    ZoltLogf("Rewarded Ads :: %s via AdsProviderDelegate Notification :: Ad is %sready", name.c_str(),
             aggregate == 1 ? "" : "not ");
}

void ZOLTAdsProviderDelegate::updateConnectivityStatus(bool reachable)
{
    m_Reachable = reachable;
    // With any other aggregate there is no ready ad to announce or withdraw.
    if (GetZoltRewardedAdsGlobals().lastReadiness == 1)
        tellReadiness(reachable);
}

void ZOLTAdsProviderDelegate::adWillShow(const std::string& name)
{
    // Set before the listener runs, so a call back into the service from there already sees a
    // playing ad. adDidClose clears it after its listener call, so showAd is still refused inside
    // that call.
    m_IsAdPlaying = true;
    m_Delegate->adWillShow();
    logAnalyticsEvent(kRewardedAdsViewEvent, name, ++GetZoltRewardedAdsGlobals().views);
    ZoltLogf("Rewarded Ads :: %s via AdsProviderDelegate Notification :: Ad will show", name.c_str());
}

void ZOLTAdsProviderDelegate::adDidClose(const std::string& name)
{
    m_Delegate->adDidClose();
    m_IsAdPlaying = false;
    ZoltLogf("Rewarded Ads :: %s via AdsProviderDelegate Notification :: Ad did close", name.c_str());
}

void ZOLTAdsProviderDelegate::adShouldReward(const std::string& name)
{
    m_Delegate->adShouldReward();
    logAnalyticsEvent(kRewardedAdsRewardEvent, name, ++GetZoltRewardedAdsGlobals().rewards);
    ZoltLogf("Rewarded Ads :: %s via AdsProviderDelegate Notification :: Ad should reward", name.c_str());
}

void ZOLTAdsProviderDelegate::adShouldNotReward(const std::string& name)
{
    m_Delegate->adShouldNotReward();
    ZoltLogf("Rewarded Ads :: %s via AdsProviderDelegate Notification :: Ad should not reward", name.c_str());
}

void ZOLTAdsProviderDelegate::logAnalyticsEvent(const char* event, const std::string& name, int count)
{
    // The count is sent as text, "1" for the first view or reward, because the callers increment
    // before passing it.
    const std::string times = std::to_string(count);
    if (std::shared_ptr<ZOLTAnalytics> analytics = m_Analytics.lock())
        analytics->logEvent(event, nlohmann::ordered_json{{kAdProviderParam, name}, {kTimesPerSessionParam, times}}, false);
    ZoltLogf("Rewarded Ads :: Log Analytics Event :: %s %s=%s %s=%s", event, kAdProviderParam, name.c_str(),
             kTimesPerSessionParam, times.c_str());
}
