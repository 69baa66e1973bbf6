// The AppLovin banner wrapper: the load report reaches the delegate from
// the main queue, a failure at once, a click as a tap.
#include "Platform/Application/RunLoop.h"
#include "Sdk/ApplovinAdsProviders/ApplovinAdsProviders.h"
#include "Sdk/Interstitials/Testing/InterstitialsTestSupport.h"
#include "Sdk/ZoltkitCore/Testing/BannerTestSupport.h"
#include "Sdk/ZoltkitCore/ZoltTaskRunner.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

namespace
{
class ApplovinBannerTest : public BannerTest
{
protected:
    std::shared_ptr<ApplovinAdsProviders> m_Wrapper = std::make_shared<ApplovinAdsProviders>();
};

TEST_F(ApplovinBannerTest, TheLoadReportComesThroughTheMainQueue)
{
    EXPECT_EQ(m_Wrapper->createAdView(m_Reports, {0, 0, 320, 50}, m_Controller), nullptr) << "no key";
    m_Wrapper->setAdKey("sdk-key");
    ASSERT_NE(m_Wrapper->createAdView(m_Reports, {0, 0, 320, 50}, m_Controller), nullptr);
    m_Wrapper->requestAd();
    GetMainRunLoop().RunOneTurn();
    EXPECT_TRUE(m_Reports->Take().empty()) << "handed to the main queue first";
    GetZoltTaskRunner().Drain();
    m_Wrapper->AdReport("clicked", "sdk-key");
    m_Wrapper->AdLoadFailed("sdk-key", 204);
    EXPECT_EQ(m_Reports->Take(), (std::vector<std::string>{"completed - - 0,0,0,0", "tapped", "failed"}));
}
} // namespace
