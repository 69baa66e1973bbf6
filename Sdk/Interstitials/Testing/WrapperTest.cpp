#include "Sdk/Interstitials/Testing/WrapperTest.h"

void WrapperTest::Init(ZOLTInterstitialsAdsProviders& wrapper, const std::string& key, bool childDirected)
{
    m_Reports->Name(&wrapper, "wrapper");
    wrapper.initialize(childDirected, key, m_Reports, {});
}

std::vector<std::string> WrapperTest::LoadAndShow(ZOLTInterstitialsAdsProviders& wrapper, AdNetworkClient& client,
                                                  std::vector<std::string> display)
{
    const size_t turns = display.size() + 2;
    client.SetDisplayReports(std::move(display));
    EXPECT_TRUE(wrapper.cacheAd());
    RunTurns(2);
    wrapper.show();
    RunTurns(int(turns));
    return m_Reports->Take();
}
