/*
 * Supplies the listener and fixture shared by the rewarded video tests. SetUp clears what an
 * earlier test could leave on disk and makes the globals; a test then calls Make, and Configure
 * delivers a configuration to the service it made. The remaining helpers read the bridges and the
 * captured log.
 */
#include "Sdk/RewardedAds/Testing/RewardedAdsTestSupport.h"

#include "Platform/Application/Reachability.h"
#include "Sdk/RewardedAds/ZOLTFyberAdapterList.h"
#include "Sdk/RewardedAds/ZoltRewardedAdsGlobals.h"
#include "Sdk/ZoltkitCore/ZoltTaskRunner.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

#include <filesystem>

std::vector<std::string> RecordingRewardedAdsListener::Take()
{
    std::vector<std::string> events;
    events.swap(m_Events);
    return events;
}

void RewardedAdsTest::SetUp()
{
    ZoltkitCoreTest::SetUp();
    ClearReachabilityOverride();
    std::error_code error;
    // The error_code overload reports a failure in error instead of throwing.
    std::filesystem::remove_all(FyberNetworksCacheFolder(), error);
    CreateZoltRewardedAdsGlobals();
}

void RewardedAdsTest::TearDown()
{
    // The service goes first, while the globals it was made under still exist.
    m_Service.reset();
    DestroyZoltRewardedAdsGlobals();
    ClearReachabilityOverride();
    ZoltkitCoreTest::TearDown();
}

void RewardedAdsTest::Make(const ZoltJson& keys)
{
    m_Service = ZOLTRewardedAdsServiceImpl::make({m_Listener, keys, {}, m_Fetcher, m_Analytics});
}

void RewardedAdsTest::Configure(int turns)
{
    m_Service->onConfigurationFetched(true);
    // Runs the work that the configuration posted to the main queue before any turns are counted.
    GetZoltTaskRunner().Drain();
    RunTurns(turns);
}

std::vector<std::string> RewardedAdsTest::Providers() const
{
    std::vector<std::string> names;
    for (const std::shared_ptr<ZOLTAdsProviderBridge>& bridge : m_Service->providers())
        names.push_back(static_cast<const ZOLTAdsProviderBridgeImpl&>(*bridge).providerDelgate()->name());
    return names;
}

std::vector<std::string> RewardedAdsTest::LogLines(const std::string& prefix) const
{
    std::vector<std::string> lines;
    // rfind with position 0 tests the start of the text alone. The line is then cut at its first
    // newline, or kept whole when it has none.
    for (const CapturedPrint& print : m_Log->Prints())
        if (print.text.rfind(prefix, 0) == 0)
            lines.push_back(print.text.substr(0, print.text.find('\n')));
    return lines;
}

std::string RewardedAdsTest::LastLogLine(const std::string& prefix) const
{
    const std::vector<std::string> lines = LogLines(prefix);
    return lines.empty() ? std::string() : lines.back();
}
