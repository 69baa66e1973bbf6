// The StartApp wrapper: the key's two parts configure the library inside
// mediation; a click closes at once with the marker and the later close
// closes again without it.
#include "Sdk/Interstitials/Testing/WrapperTest.h"
#include "Sdk/StartAppAdsProviders/StartAppInterstitialsAdsProviders.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

namespace
{
class StartAppWrapperTest : public WrapperTest
{
protected:
    AdNetworkClient& Client() { return GetZoltAdNetworkClient("startapp"); }
    std::shared_ptr<StartAppInterstitialsAdsProviders> m_Wrapper = std::make_shared<StartAppInterstitialsAdsProviders>();
};

TEST_F(StartAppWrapperTest, TurnsClientReportsIntoLocationReports)
{
    // In the clicked case "closed wrapper interstitial" comes from the click and "closed -
    // interstitial" from the later close. A failed show expects nothing, as the wrapper only logs
    // it.
    const WrapperDisplayCase cases[] = {
        {"plain display", {"didShowAd", "didCloseAd"}, {"shown - interstitial", "closed - interstitial"}},
        {"clicked", {"didShowAd", "didClickAd", "didCloseAd"},
         {"shown - interstitial", "closed wrapper interstitial", "closed - interstitial"}},
        {"show failed", {"failedShowAd"}, {}},
    };
    // Set up once: the three cases reuse one wrapper, so each also checks that it can load again
    // after the display before it.
    Init(*m_Wrapper, "app;dev");
    for (const WrapperDisplayCase& c : cases)
    {
        // Every case loads before it shows, so the loaded line always comes first.
        std::vector<std::string> expected{"loaded wrapper interstitial"};
        expected.insert(expected.end(), c.locationReports.begin(), c.locationReports.end());
        EXPECT_EQ(LoadAndShow(*m_Wrapper, Client(), c.clientReports), expected) << c.what;
    }
}

TEST_F(StartAppWrapperTest, TheKeyConfiguresTheLibrary)
{
    Init(*m_Wrapper, "app-7;dev-9");
    std::vector<std::string> sets;
    for (const AdNetworkCall& call : Client().Calls())
        if (call.operation == "set")
            sets.push_back(call.target + "=" + call.value);
    // The comparison covers the order too: the mediation setting precedes the identifiers. The key
    // is split at the semicolon, and the hyphens stay in the parts.
    EXPECT_EQ(sets, (std::vector<std::string>{"mediation=admob", "appID=app-7", "devID=dev-9"}));
}
} // namespace
