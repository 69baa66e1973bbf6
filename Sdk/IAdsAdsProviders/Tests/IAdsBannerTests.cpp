// The system banner wrapper over the host's ad framework: a banner-type
// view that reports its loads and failures, and lets a tapped action begin.
#include "Sdk/IAdsAdsProviders/IAdsAdsProviders.h"
#include "Sdk/ZoltkitCore/Testing/BannerTestSupport.h"

namespace
{
class IAdsBannerTest : public BannerTest
{
protected:
    std::shared_ptr<IAdsAdsProviders> m_Wrapper = std::make_shared<IAdsAdsProviders>();
};

TEST_F(IAdsBannerTest, TheFrameworksBannerReportsAndLetsTheActionBegin)
{
    HostView* view = m_Wrapper->createAdView(m_Reports, {5, 5, 100, 10}, m_Controller);
    ASSERT_NE(view, nullptr);
    HostBannerAdView& banner = *m_Wrapper->adView();
    EXPECT_EQ(banner.AdType(), kBannerAdTypeBanner);
    m_Reports->expectedView = view;
    banner.LoadAd();
    EXPECT_TRUE(banner.TapAd(false));
    EXPECT_TRUE(banner.ActionRunning());
    banner.FinishAction();
    banner.FailToReceiveAd("no inventory");
    EXPECT_EQ(m_Reports->Take(), (std::vector<std::string>{"completed view - 0,0,0,0", "tapped", "failed"}));
}
} // namespace
