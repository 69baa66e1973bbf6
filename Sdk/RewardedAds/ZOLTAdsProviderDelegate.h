#pragma once
// The aggregator between the video networks' listeners and the game's
// listener: it keeps every network's readiness in the process-wide map and
// tells the game only when the aggregate (ready when any network is ready)
// changes, holds back "ready" while offline, marks the time from a network's
// will-show to its did-close as a view, and counts views and rewards for the
// analytics events. Main thread.
#include "Sdk/ZoltkitCore/ZOLTAnalytics.h"
#include "Sdk/ZoltkitCore/ZOLTServiceDelegates.h"

#include <memory>
#include <string>

// The networks' names: the readiness map's keys and the analytics values.
inline constexpr const char* kZoltFyberName = "Fyber";
inline constexpr const char* kZoltFlurryAdsName = "FlurryAds";
inline constexpr const char* kZoltAdColonyName = "AdColony";
inline constexpr const char* kZoltRuvovAdsName = "RuvovAds";
inline constexpr const char* kZoltVungleName = "Vungle";

class ZOLTAdsProviderDelegate
{
public:
    // The game's listener is required; the analytics service may be absent.
    ZOLTAdsProviderDelegate(std::shared_ptr<ZOLTRewardedAdsDelegate> delegate, bool reachable,
                            std::weak_ptr<ZOLTAnalytics> analytics);

    void registerProvider(const std::string& name);
    void adIsReady(const std::string& name) { notifyReady(1, name); }
    void adIsNotReady(const std::string& name) { notifyReady(0, name); }
    void updateConnectivityStatus(bool reachable);
    void adWillShow(const std::string& name);
    void adDidClose(const std::string& name);
    void adShouldReward(const std::string& name);
    void adShouldNotReward(const std::string& name);

    bool isAdPlaying() const { return m_IsAdPlaying; }
    bool reachable() const { return m_Reachable; }

private:
    void notifyReady(int value, const std::string& name);
    void tellReadiness(bool ready);
    void logAnalyticsEvent(const char* event, const std::string& name, int count);

    std::shared_ptr<ZOLTRewardedAdsDelegate> m_Delegate;
    std::weak_ptr<ZOLTAnalytics> m_Analytics;
    bool m_IsAdPlaying = false;
    bool m_Reachable = false;
};
