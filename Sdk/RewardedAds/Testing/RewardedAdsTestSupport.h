#pragma once
// Test support for the rewarded videos: a game listener that writes every
// event as a word ("ready", "not ready", "will show", "did close", "reward",
// "no reward"), and a fixture with the SDK's globals, a settable server
// configuration, recorded analytics and the service made from given keys.
#include "Sdk/Interstitials/Testing/InterstitialsTestSupport.h"
#include "Sdk/RewardedAds/ZOLTRewardedAdsServiceImpl.h"
#include "Sdk/ZoltkitCore/Testing/ZoltkitCoreFixture.h"

#include <string>
#include <vector>

class RecordingRewardedAdsListener : public ZOLTRewardedAdsDelegate
{
public:
    void adIsReady() override { m_Events.push_back("ready"); }
    void adIsNotReady() override { m_Events.push_back("not ready"); }
    void adWillShow() override { m_Events.push_back("will show"); }
    void adDidClose() override { m_Events.push_back("did close"); }
    void adShouldReward() override { m_Events.push_back("reward"); }
    void adShouldNotReward() override { m_Events.push_back("no reward"); }

    // The events since the last call.
    std::vector<std::string> Take();

private:
    std::vector<std::string> m_Events;
};

class RewardedAdsTest : public ZoltkitCoreTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The service over the local keys; the server's values are m_Fetcher's.
    void Make(const ZoltJson& keys);
    // A configuration arrives, and the main thread runs the set-up and `turns` turns.
    void Configure(int turns = 2);
    // The bridges' network names in list order.
    std::vector<std::string> Providers() const;
    // The log lines that begin with the text.
    std::vector<std::string> LogLines(const std::string& prefix) const;
    // The last of them; empty when there is none.
    std::string LastLogLine(const std::string& prefix) const;

    std::shared_ptr<RecordingRewardedAdsListener> m_Listener = std::make_shared<RecordingRewardedAdsListener>();
    std::shared_ptr<RecordingAnalytics> m_Analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<SettableConfigurationFetcher> m_Fetcher = std::make_shared<SettableConfigurationFetcher>();
    std::shared_ptr<ZOLTRewardedAdsServiceImpl> m_Service;
};
