// The C entry points as the scripts call them: set-up and its failures,
// calls before set-up, the resume and its messages, analytics, the
// delegates' messages and the internal-call table.
#include "Classes/Ruvov/PluginMessageQueue.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "Sdk/Bridge/Testing/ZoltBridgeFixture.h"
#include "Sdk/Bridge/ZoltBridgeDelegates.h"
#include "Sdk/Bridge/ZoltBridgeEntryPoints.h"
#include "Sdk/Bridge/ZoltBridgeInternalCalls.h"
#include "Sdk/Scripts/ZoltNativeCall.h"
#include "Sdk/Vendors/AnalyticsClient.h"
#include "Sdk/Vendors/Testing/RecordedCallsMark.h"
#include "Sdk/ZoltkitCore/ZOLTAppLifeCycleMgr.h"
#include "Sdk/ZoltkitCore/ZOLTServiceManager.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"
#include "Sdk/ZoltkitCore/ZoltkitErrors.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

namespace
{
using EntryPointTest = ZoltBridgeTest;

// Names no locations, rewarded ads or app shelf section. The tests of services that were not built
// rely on that, so adding such a section here would change what they check.
constexpr const char* kConfig = R"({"global": {"language": "en", "orientation": "landscape", "appId": "app-7"},
                                    "analytics": {"enabled": "yes", "flurryKey": "fk"}})";

// Takes ownership of a text returned by an entry point: copies it, then frees it. Null becomes
// "(null)", and freeing null does nothing, so callers need no check of their own.
std::string Take(char* text)
{
    std::string copy = text ? text : "(null)";
    std::free(text);
    return copy;
}

TEST_F(EntryPointTest, SetupAnswersOneForAGoodConfigurationAndZeroWithItsReasons)
{
    struct Case
    {
        const char* json;
        const char* language;
        int32_t expected;
        const char* reason; // null: none
    };
    // The log is searched for these exact texts, odd spellings included, so they must match the
    // messages letter for letter.
    const char* noGlobal = "failed to get global paramters from zolt.json, can't create ServiceManager";
    // Text that does not parse, no text, empty text and a "global" that is an array all end in the
    // same reason. Analytics enabled with "true" instead of "yes" is only disabled: the reason is
    // logged, yet set-up still answers 1, and the unknown "global2" does not stop it either.
    const Case cases[] = {
        {kConfig, nullptr, 1, nullptr},
        {kConfig, "de", 1, nullptr},
        {"not json {", nullptr, 0, noGlobal},
        {nullptr, nullptr, 0, noGlobal},
        {"", "en", 0, noGlobal},
        {R"({"global": []})", nullptr, 0, noGlobal},
        {R"({"global": {"language": "en", "orientation": "landscape", "appId": "a"},
             "global2": 1, "analytics": {"enabled": "true"}})", nullptr, 1, "Analytics Config is disabled"},
        {R"({"global": {"orientation": "landscape", "appId": "a"}})", nullptr, 0,
         "'language' is missing from the gloabl data at the file zolt.json, can't create ServiceManager"},
    };
    for (const Case& c : cases)
    {
        // Cleared for each case, so the counts below belong to this case alone.
        m_Log->Clear();
        EXPECT_EQ(zoltSetup(c.json, c.language), c.expected) << (c.json ? c.json : "(null)");
        EXPECT_EQ(m_Log->CountContaining("Failure in ZOLT setup !!!"), c.expected ? 0u : 1u);
        if (c.reason)
        {
            EXPECT_EQ(m_Log->CountContaining(c.reason), 1u) << c.reason;
        }
    }
}

TEST_F(EntryPointTest, EntriesBeforeSetupAnswerTheirDisabledValueWithOneLine)
{
    struct Case
    {
        const char* entry;
        int32_t (*call)();
    };
    // Lambdas without captures fit one function pointer type, so entries with different results
    // share a table. A void entry yields 0 through the comma operator. An entry that returns text
    // yields 0 when it returned null, because Take then gives "(null)" and the comparison is
    // false.
    const Case cases[] = {
        {"zoltAlmOnResume", [] { return zoltAlmOnResume(); }},
        {"zoltServiceManager_getAppID", [] { return int32_t(Take(zoltServiceManager_getAppID()) != "(null)"); }},
        {"zoltLocationMgrShow", [] { return zoltLocationMgrShow("sessionStart"); }},
        {"zoltRewardedAds_ShowAd", [] { return zoltRewardedAds_ShowAd(); }},
        {"zoltRewardedAds_IsAdReady", [] { return zoltRewardedAds_IsAdReady(); }},
        {"zoltRewardedAds_IsAdPlaying", [] { return zoltRewardedAds_IsAdPlaying(); }},
        {"asIsLocationReady", [] { return asIsLocationReady(nullptr); }},
        {"getFileContent", [] { return int32_t(Take(getFileContent("levels")) != "(null)"); }},
        {"zoltAlmOnPaused", [] { return zoltAlmOnPaused(), 0; }},
        {"zoltAlmAppIsReady", [] { return zoltAlmAppIsReady(), 0; }},
        {"zoltSetConfigParams", [] { return zoltSetConfigParams(10, 20), 0; }},
        {"zoltAnalyticsLogEvent", [] { return zoltAnalyticsLogEvent("e", nullptr, 1), 0; }},
        {"zoltSetLanguage", [] { return zoltSetLanguage(nullptr), 0; }},
    };
    for (const Case& c : cases)
    {
        m_Log->Clear();
        EXPECT_EQ(c.call(), 0) << c.entry;
        // The line must name the entry that was called, so a message copied from another entry
        // would fail here.
        EXPECT_EQ(m_Log->CountContaining(std::string(c.entry) + " called before zoltSetup"), 1u) << c.entry;
    }
}

// Set-up has succeeded here, but these services were not configured. The answers match those given
// before set-up; what differs is that the line about a missing set-up must not appear.
TEST_F(EntryPointTest, EntriesOfServicesNotBuiltAnswerTheirDisabledValue)
{
    ASSERT_EQ(zoltSetup(kConfig, nullptr), 1);
    m_Log->Clear();
    EXPECT_EQ(zoltLocationMgrShow("sessionStart"), 0);
    EXPECT_EQ(zoltRewardedAds_IsAdReady(), 0);
    EXPECT_EQ(Take(getFileContent("levels")), "(null)");
    asShow("moreApps");
    asClose();
    EXPECT_EQ(asIsLocationReady("moreApps"), 0);
    zoltAppsFlyerReportPurchase("1.99", "USD");
    EXPECT_EQ(m_Log->CountContaining("called before zoltSetup"), 0u);
    EXPECT_EQ(m_Log->CountContaining("AppShelfRuvovBridge::asShow moreApps "), 1u);
    EXPECT_EQ(m_Log->CountContaining("AppShelfRuvovBridge::asClose"), 1u);
    EXPECT_EQ(m_Log->CountContaining("AppShelfRuvovBridge::asIsLocationReady moreApps"), 1u);
    // This entry answers 1 for any name and even for null, unlike asIsLocationReady above, and
    // each of the two calls logs its notice.
    EXPECT_EQ(zoltLocationMgrIsLocationReady("anything"), 1);
    EXPECT_EQ(zoltLocationMgrIsLocationReady(nullptr), 1);
    EXPECT_EQ(m_Log->CountContaining("This method isLocationReady is depreacted and always return true !!!"), 2u);
}

TEST_F(EntryPointTest, TheAppIdIsAFreshCopyEachCall)
{
    ASSERT_EQ(zoltSetup(kConfig, nullptr), 1);
    char* first = zoltServiceManager_getAppID();
    char* second = zoltServiceManager_getAppID();
    ASSERT_NE(first, nullptr);
    // Both copies are still held at this point. Had the first been freed before the second call,
    // the allocator could have handed out the same address again.
    EXPECT_NE(first, second);
    EXPECT_STREQ(first, "app-7");
    EXPECT_STREQ(second, "app-7");
    std::free(first);
    std::free(second);
}

TEST_F(EntryPointTest, SetupTwiceReplacesTheManager)
{
    ASSERT_EQ(zoltSetup(kConfig, nullptr), 1);
    // Kept only to compare addresses; it must not be dereferenced once the second set-up has
    // replaced the manager.
    ZOLTServiceManager* first = ZOLTServiceManager::instance();
    EXPECT_EQ(zoltAlmOnResume(), 3);
    ASSERT_EQ(zoltSetup(R"({"global": {"language": "en", "orientation": "p", "appId": "second"}})", nullptr), 1);
    EXPECT_NE(ZOLTServiceManager::instance(), first);
    EXPECT_EQ(Take(zoltServiceManager_getAppID()), "second");
    EXPECT_EQ(zoltAlmOnResume(), 3) << "a new life-cycle manager starts from its first run";
}

TEST_F(EntryPointTest, TheFirstResumeReportsConfigurationReadyAndReadyAsMessages)
{
    ASSERT_EQ(zoltSetup(kConfig, nullptr), 1);
    // The queue is shared with other tests, so only the growth from here on is counted.
    const size_t before = GetPluginMessageQueue().GetCount();
    // 1 shifted left by 40 is 1099511627776, which does not fit in 32 bits, so a parameter cut to
    // 32 bits on its way to the manager would fail the check below.
    zoltSetConfigParams(int64_t(1) << 40, 5);
    EXPECT_EQ(ZOLTServiceManager::instance()->appLifeCycleMgr()->sessionTime(), long(int64_t(1) << 40));
    EXPECT_EQ(zoltAlmOnResume(), 3);
    // The second resume falls in the same session and answers 0. The two messages counted after
    // the drain therefore stand for the whole start, one for the configuration and one for
    // readiness.
    EXPECT_EQ(zoltAlmOnResume(), 0);
    Drain();
    EXPECT_EQ(GetPluginMessageQueue().GetCount() - before, 2u);
    const std::string log = m_Log->Text();
    const size_t configuration = log.find("ZQUZoltStartupDelegate::onConfigurationReady\n");
    const size_t ready = log.find("ZQUZoltStartupDelegate::onZOLTReady\n");
    // Checking the later line is enough: if the configuration line were missing, its position
    // would be npos and the comparison would fail.
    ASSERT_NE(ready, std::string::npos);
    EXPECT_LT(configuration, ready);
    EXPECT_NE(log.find("ZOLTAnalyticsImpl logEvent: Application Launch Time, ZOLT launch - first: 1-5, timed: NO"),
              std::string::npos);
}

TEST_F(EntryPointTest, AnalyticsParametersComeFromTheJsonText)
{
    ASSERT_EQ(zoltSetup(kConfig, nullptr), 1);
    // Only calls made after Mark are looked at, so whatever set-up itself sent to the client stays
    // out of the indexes below.
    RecordedCallsMark<AnalyticsClient> analytics(&GetZoltAnalyticsClient);
    analytics.Mark();
    zoltAnalyticsLogEvent("Empty", "{}", 0);
    zoltAnalyticsLogEvent("Invalid", "{not json", 1);
    zoltAnalyticsLogEvent("None", nullptr, 0);
    zoltAnalyticsLogEvent("Given", R"({"score": "10", "quote": "a\"b"})", 0);
    zoltAnalyticsEndLogEvent("Given", R"({"score": "11"})");
    Drain();
    const std::vector<AnalyticsClientCall> calls = analytics.Calls();
    // Four logged events and one end give five calls, in the order they were made; the drain above
    // lets the queued ones reach the client first.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_TRUE(calls[0].hasParams) << "{} passes an empty dictionary";
    EXPECT_TRUE(calls[0].params.empty());
    EXPECT_FALSE(calls[1].hasParams) << "invalid JSON passes nothing";
    EXPECT_TRUE(calls[1].flag);
    EXPECT_FALSE(calls[2].hasParams);
    // The pairs keep the order of the JSON text, and the escaped quote arrives as a plain one:
    // a\"b in the text becomes a"b in the value.
    EXPECT_EQ(calls[3].params, (std::vector<std::pair<std::string, std::string>>{{"score", "10"}, {"quote", "a\"b"}}));
    EXPECT_EQ(calls[4].kind, AnalyticsClientCall::kEndTimedEvent);
    EXPECT_FALSE(zoltAnalyticsDictionaryFromJsonStr(nullptr).has_value());
}

TEST_F(EntryPointTest, TheLocationFailurePayloadStaysValidJson)
{
    struct Case
    {
        std::optional<std::string> location;
        std::optional<ZoltkitError> error;
        const char* expected;
    };
    // A missing location becomes an empty string and a missing error the text (null). The second
    // expected text uses the delimiter x because it contains a closing parenthesis followed by a
    // quote, which would end a plain raw string early. The third checks that quotes and a line
    // break in a description are escaped.
    const Case cases[] = {
        {"sessionStart", ZoltkitError{1, "timeout"}, R"({ "location" : "sessionStart", "zoltError" : "timeout" })"},
        {std::nullopt, std::nullopt, R"x({ "location" : "", "zoltError" : "(null)" })x"},
        {"moreApps", ZoltkitError{2, "said \"no\"\n"}, R"({ "location" : "moreApps", "zoltError" : "said \"no\"\n" })"},
        {"x", ZoltkitErrors::ZOLT_APPSHELF_SERVICE_IS_DISABLE_ERROR(),
         R"({ "location" : "x", "zoltError" : "AppShelf service is disabled" })"},
    };
    for (const Case& c : cases)
    {
        const std::string payload = MakeLocationFailedPayload(c.location, c.error);
        EXPECT_EQ(payload, c.expected);
        // With exceptions turned off, a bad payload comes back as a discarded value, so the test
        // fails with the payload printed instead of throwing.
        nlohmann::json parsed = nlohmann::json::parse(payload, nullptr, false);
        ASSERT_FALSE(parsed.is_discarded()) << payload;
        EXPECT_EQ(parsed["zoltError"], c.error ? c.error->description : "(null)");
    }
}

TEST_F(EntryPointTest, TheRewardedVideoPausesTheShellBeforeItsDirectCall)
{
    RegisterSendDirectMessageToRuvovCallback(
        [](const char* method, const char* param) {
            RecordDirectCall(method, param);
            // Notes the pause state at the moment of the call, which a check made after the drain
            // could not tell. 2 is the state that adWillShow sets.
            DirectCalls().push_back(StandInPauseState() == 2 ? "paused" : "running");
        });
    ZQUZoltRewardeAdsDelegate rewarded;
    // The pause takes effect inside this call, while the direct call is only posted. That order
    // lets the script find the shell already paused when it hears of the ad.
    rewarded.adWillShow();
    EXPECT_EQ(StandInPauseState(), 2);
    EXPECT_TRUE(DirectCalls().empty()) << "the direct call waits for the main queue";
    Drain();
    EXPECT_EQ(DirectCalls(), (std::vector<std::string>{"OnRewardedAdWillShow()", "paused"}));
    rewarded.adDidClose();
    EXPECT_EQ(StandInPauseState(), 0);
    EXPECT_EQ(m_Log->CountContaining("ZQUZoltRewardeAdsDelegate:: Notification received : Ad did close"), 1u);

    ZQUZoltLocationMgrDelegate locations;
    // The close above resumed the shell, so this shows the ad again to pause it. The rewarded
    // delegate is not closed this time, which leaves the location's close as the only cause of the
    // resume.
    rewarded.adWillShow();
    Drain();
    locations.onClosed(std::string("preLevel"));
    EXPECT_EQ(StandInPauseState(), 0) << "closing a location resumes a paused shell";
}

TEST_F(EntryPointTest, DelegateSetupsRegisterWithTheManagerAndAnswerTrue)
{
    // No set-up has run yet. The delegates are held by static members of the manager's class, so
    // they can be registered before a manager exists.
    EXPECT_EQ(zoltSetupLocationsManager(), 1);
    EXPECT_EQ(zoltSetupRewardedAds(), 1);
    EXPECT_EQ(zoltSetupAppShelf(), 1);
    EXPECT_NE(dynamic_cast<ZQUZoltLocationMgrDelegate*>(ZOLTServiceManager::locationsMgrDelegate().get()), nullptr);
    EXPECT_NE(dynamic_cast<ZQUZoltRewardeAdsDelegate*>(ZOLTServiceManager::rewardedAdsDelegate().get()), nullptr);
    EXPECT_NE(dynamic_cast<ZQUZoltAppShelfDelegate*>(ZOLTServiceManager::appshelfDelegate().get()), nullptr);
    EXPECT_EQ(m_Log->CountContaining("Setuped location manager delegate !"), 1u);
    EXPECT_EQ(m_Log->CountContaining("Setuped RewardedAds delegate !"), 1u);
    // With its delegate the locations section is read; it still needs the fetcher.
    EXPECT_EQ(zoltSetup(R"({"global": {"language": "en", "orientation": "l", "appId": "a"},
                            "locationMgr": {"enabled": "yes"}})", nullptr), 0);
    EXPECT_EQ(m_Log->CountContaining("ConfigurationFetcher is disabled and LocationMgr is depended on it"), 1u);
}

TEST_F(EntryPointTest, EveryEntryResolvesByNameWithItsSignature)
{
    RegisterZoltBridgeInternalCalls();
    // Both checks return a list of problems, so an empty list means that every entry matched;
    // comparing with an empty vector prints the offenders on failure.
    EXPECT_EQ(CheckZoltBridgeInternalCalls(), std::vector<std::string>{});
    // The script side calls them under the same names and signatures.
    EXPECT_EQ(Brenvik::Plugins::ZOLT::CheckZoltNativeCalls(), std::vector<std::string>{});
    ScriptRuntime::AnyFunction found = nullptr;
    // Asks for a bool result where the entry returns int32_t. The mismatch must leave the pointer
    // null and give a reason that names the entry.
    std::string why = ScriptRuntime::ResolveInternalCall("zoltSetup", typeid(bool (*)(const char*, const char*)), found);
    EXPECT_EQ(found, nullptr);
    EXPECT_NE(why.find("zoltSetup"), std::string::npos) << why;
    ScriptRuntime::ResolveInternalCall("zoltSetup", typeid(int32_t (*)(const char*, const char*)), found);
    ASSERT_NE(found, nullptr);
    // The pointer is cast back to the exact type it was resolved with before the call, as calling
    // through any other type would be undefined. The answer 1 shows that the name leads to the
    // real set-up.
    EXPECT_EQ(reinterpret_cast<int32_t (*)(const char*, const char*)>(found)(kConfig, nullptr), 1);
    ScriptRuntime::ResolveInternalCall("RegisterSendDirectMessageToRuvovCallback",
                                       typeid(void (*)(void (*)(const char*, const char*))), found);
    EXPECT_NE(found, nullptr);
    // The two parameters must be 64 bits wide on both sides, since the type is part of the match.
    ScriptRuntime::ResolveInternalCall("zoltSetConfigParams", typeid(void (*)(int64_t, int64_t)), found);
    EXPECT_NE(found, nullptr);
}
} // namespace
