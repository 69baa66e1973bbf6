#pragma once
// Test support for the network wrappers: the SDK core made fresh, a
// wrapper initialised over a recording delegate (its reports name it
// "wrapper"), and one load followed by one display whose client reports
// are scripted.
#include "Sdk/Interstitials/Testing/InterstitialsTestSupport.h"
#include "Sdk/Interstitials/ZOLTInterstitialsAdsProviders.h"
#include "Sdk/Vendors/AdNetworkClient.h"
#include "Sdk/ZoltkitCore/Testing/ZoltkitCoreFixture.h"

class WrapperTest : public ZoltkitCoreTest
{
protected:
    void Init(ZOLTInterstitialsAdsProviders& wrapper, const std::string& key, bool childDirected = false);
    // Load, then show; the client's display reports as given. Answers the
    // location reports in order, from the first load on.
    std::vector<std::string> LoadAndShow(ZOLTInterstitialsAdsProviders& wrapper, AdNetworkClient& client,
                                         std::vector<std::string> display);

    std::shared_ptr<RecordingLocationReports> m_Reports = std::make_shared<RecordingLocationReports>();
};

// The reports a display table row expects.
struct WrapperDisplayCase
{
    const char* what;
    std::vector<std::string> clientReports;
    std::vector<std::string> locationReports; // after "loaded wrapper interstitial"
};
