// The Millennial Media banner wrapper acts on the library's notifications
// about its own ad view only, and not at all once it is gone.
#include "Platform/Application/NotificationCenter.h"
#include "Sdk/Interstitials/Testing/InterstitialsTestSupport.h"
#include "Sdk/MillennialAdsProviders/MillennialAdsProviders.h"
#include "Sdk/Vendors/MillennialNotifications.h"
#include "Sdk/ZoltkitCore/Testing/BannerTestSupport.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

namespace
{
class MillennialBannerTest : public BannerTest
{
protected:
    static void Post(const char* name, const HostView* ad)
    {
        // The payload must be stored as const HostView*, the exact type the wrapper casts to; any
        // other pointer type would be ignored.
        GetDefaultNotificationCenter().Post(name, nullptr, std::any(ad));
    }
    std::shared_ptr<MillennialAdsProviders> m_Wrapper = std::make_shared<MillennialAdsProviders>();
};

TEST_F(MillennialBannerTest, OnlyNotificationsAboutItsOwnAdViewCount)
{
    // createAdView returns null without a key.
    m_Wrapper->setAdKey("apid-1");
    HostView* view = m_Wrapper->createAdView(m_Reports, {0, 0, 320, 50}, m_Controller);
    ASSERT_NE(view, nullptr);
    const HostView other;
    for (const char* name : {kMillennialAdWasTappedNotification, kMillennialAdModalWillAppearNotification,
                             kMillennialAdModalDidDismissNotification})
    {
        // Each name is posted three times: about another view, with no payload, and about the
        // wrapper's own view. One report per name below shows that the first two were ignored.
        Post(name, &other);
        GetDefaultNotificationCenter().Post(name, nullptr);
        Post(name, view);
    }
    m_Wrapper->requestAd();
    // The load completes on the next turn, which puts "completed" last.
    RunTurns(1);
    EXPECT_EQ(m_Reports->Take(), (std::vector<std::string>{"tapped", "show", "close", "completed - - 0,0,0,0"}));
    // The wrapper owned the view, so from here view serves as an address in the payload and must
    // not be read.
    m_Wrapper.reset();
    Post(kMillennialAdWasTappedNotification, view);
    EXPECT_TRUE(m_Reports->Take().empty()) << "unsubscribed on destruction";
}
} // namespace
