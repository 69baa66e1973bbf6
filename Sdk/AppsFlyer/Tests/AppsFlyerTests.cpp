// Install attribution in a set-up SDK: the launch report once per session
// after the configuration, purchase reports and their drop reasons, and the
// advertising-identifier switch.
#include "Platform/Application/ApplicationFolders.h"
#include "Sdk/AppsFlyer/ZOLTAppsFlyerImpl.h"
#include "Sdk/Vendors/AnalyticsClient.h"
#include "Sdk/Vendors/AttributionClient.h"
#include "Sdk/Vendors/Testing/RecordedCallsMark.h"
#include "Sdk/ZoltkitCore/Testing/ZoltTestServer.h"
#include "Sdk/ZoltkitCore/Testing/ZoltkitCoreFixture.h"
#include "Sdk/ZoltkitCore/ZOLTAppLifeCycleMgr.h"
#include "Sdk/ZoltkitCore/ZOLTConfigurationFetcherImpl.h"
#include "Sdk/ZoltkitCore/ZOLTServiceManager.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

#include <fstream>
#include <sstream>

namespace
{
class AppsFlyerTest : public ZoltkitCoreTest
{
protected:
    void SetUp() override
    {
        ZoltkitCoreTest::SetUp();
        RegisterAppsFlyerServiceClasses();
    }

    ZOLTServiceManager* Setup(const ZoltJson& appsFlyer = {{"enabled", "yes"}, {"devKey", "local-dev-key"}})
    {
        const ZoltJson configuration = MakeZoltConfiguration(
            {{"configurationFetcher", {{"enabled", "yes"}, {"config", {{"serverDomain", m_Server.Host()}}}}},
             {"analytics", {{"enabled", "yes"}, {"flurryKey", "k"}}},
             {"appsFlyer", appsFlyer}});
        return ZOLTServiceManager::setup(&configuration, nullptr, std::nullopt, nullptr);
    }

    // A new session of the running manager, with its fetch and main-thread work.
    void NewSession(ZOLTServiceManager& manager, const ZoltJson& server)
    {
        m_Server.Answer("/configuration/", 200, server.dump());
        manager.appLifeCycleMgr()->applicationWillResignActive();
        manager.appLifeCycleMgr()->onPaused();
        AdvanceSeconds(400);
        EXPECT_EQ(manager.appLifeCycleMgr()->onResume(), ALCRS_NEW_SESSION);
        Drain();
    }

    std::vector<std::string> ClientCalls() const
    {
        static const char* kNames[] = {"devKey", "appId", "launch", "currency", "event"};
        std::vector<std::string> calls;
        for (const AttributionClientCall& call : m_AttributionCalls.Calls())
            calls.push_back(std::string(kNames[call.kind]) + " " + call.value +
                            (call.eventValue.empty() ? "" : " " + call.eventValue));
        return calls;
    }

    RecordedCallsMark<AttributionClient> m_AttributionCalls{&GetZoltAttributionClient};
    RecordedCallsMark<AnalyticsClient> m_AnalyticsCalls{&GetZoltAnalyticsClient};
    ZoltTestServer m_Server;
};

TEST_F(AppsFlyerTest, OneLaunchPerSessionOnceTheConfigurationHasTheCredentials)
{
    m_Server.Answer("/configuration/", 200, R"({"appsFlyerAppID": "id-server"})");
    ZOLTServiceManager* manager = Setup();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->appsFlyer(), nullptr);
    EXPECT_EQ(manager->appLifeCycleMgr()->onResume(), ALCRS_RESTART_APP);
    Drain();
    EXPECT_EQ(ClientCalls(), (std::vector<std::string>{"devKey local-dev-key", "appId id-server", "launch "}));
    EXPECT_NE(QueryValue(m_Server.RequestsTo("/configuration/")[0].target, "type").find("appsflyer"), std::string::npos);

    auto fetcher = std::dynamic_pointer_cast<ZOLTConfigurationFetcherImpl>(manager->configurationFetcher());
    fetcher->onResume(ALCRS_RESTART_APP); // a second arrival in the same session
    Drain();
    EXPECT_EQ(ClientCalls().size(), 3u) << "one launch per session";

    NewSession(*manager, {{"appsFlyerAppID", "id-2"}});
    EXPECT_EQ(ClientCalls().size(), 6u);
    EXPECT_EQ(ClientCalls().back(), "launch ");
    EXPECT_EQ(m_Log->CountOccurrences("local-dev-key"), 0u) << "the developer key is never logged";
}

TEST_F(AppsFlyerTest, PurchasesAreSentOrDroppedWithTheirReason)
{
    m_Server.Answer("/configuration/", 200, R"({"appsFlyerAppID": "id", "zoltLogLevel": 1})");
    ZOLTServiceManager* manager = Setup();
    ASSERT_NE(manager, nullptr);
    manager->appLifeCycleMgr()->onResume();
    Drain();
    m_AttributionCalls.Mark();
    m_AnalyticsCalls.Mark();
    struct Case
    {
        const char* price;
        const char* currency;
        const char* reason; // null: sent
    };
    const Case cases[] = {
        {"0.00", "USD", "Ignoring purchase report since price is zero"},
        {"1.99", "", "Ignoring purchase report since currency is missing"},
        {"abc", "USD", "Ignoring purchase report since price is zero"},
        {"", "USD", "Ignoring purchase report since price is zero"},
        {"1.99", "USD", nullptr},
    };
    for (const Case& c : cases)
        manager->appsFlyer()->reportPurchase(c.price, c.currency);
    Drain();
    EXPECT_EQ(ClientCalls(), (std::vector<std::string>{"currency USD", "event purchase 1.99"}));
    bool reported = false;
    for (const AnalyticsClientCall& call : m_AnalyticsCalls.Calls())
        if (call.name == "Report Purchase")
            reported = call.params == std::vector<std::pair<std::string, std::string>>{{"Currency", "USD"}, {"Price", "1.99"}};
    EXPECT_TRUE(reported);
    EXPECT_EQ(m_Log->CountContaining("Appsflyer Purchase Tracking - either got null or 0 as a price"), 4u);
    std::ifstream file(GetUserDocumentsPath() + "/zqzolt/zolt.log");
    std::ostringstream text;
    text << file.rdbuf();
    for (const Case& c : cases)
    {
        if (!c.reason)
            continue;
        EXPECT_NE(text.str().find(std::string(";") + c.reason + ";Error;AppsFlyer\n"), std::string::npos) << c.reason;
    }
}

TEST_F(AppsFlyerTest, TrackingNeedsCredentialsAndOnlyLowerCaseNoSwitchesItOff)
{
    struct Case
    {
        ZoltJson server;
        bool tracking;
    };
    const Case cases[] = {
        {{{"appsFlyerAppID", "id"}, {"enablePurchaseTracking", "NO"}}, true},
        {{{"appsFlyerAppID", "id"}, {"enablePurchaseTracking", "no"}}, false},
        {{{"appsFlyerDevKey", ""}, {"enablePurchaseTracking", "yes"}}, false},
    };
    for (const Case& c : cases)
    {
        m_Server.Answer("/configuration/", 200, c.server.dump());
        ZOLTServiceManager* manager = Setup();
        ASSERT_NE(manager, nullptr);
        manager->appLifeCycleMgr()->onResume();
        Drain();
        auto service = std::dynamic_pointer_cast<ZOLTAppsFlyerImpl>(manager->appsFlyer());
        EXPECT_EQ(service->enablePurchaseTracking(), c.tracking) << c.server.dump();
    }
}

TEST_F(AppsFlyerTest, TheAdvertisingIdentifierSwitch)
{
    const std::pair<std::optional<std::string>, bool> cases[] = {
        {"Yes", true}, {"yes", true}, {std::nullopt, true}, {"no", false}, {"false", false}, {"", false}};
    for (const auto& [value, expected] : cases)
    {
        ZOLTAppsFlyerImpl service("key", "app", value, std::nullopt, nullptr, GetZoltAttributionClient(),
                                  GetZoltTaskRunner());
        EXPECT_EQ(service.sendIDFA(), expected) << value.value_or("(none)");
        EXPECT_TRUE(service.enablePurchaseTracking()) << "a missing tracking value means on";
    }
}
} // namespace
