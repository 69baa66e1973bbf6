// Set-up from the bundle configuration: the global checks, the sections in
// their order with their texts, the location names and the wiring.
#include "Platform/Application/ApplicationFolders.h"
#include "Sdk/ZoltkitCore/Testing/ZoltkitCoreFixture.h"
#include "Sdk/ZoltkitCore/ZOLTAnalytics.h"
#include "Sdk/ZoltkitCore/ZOLTAppLifeCycleMgr.h"
#include "Sdk/ZoltkitCore/ZOLTLogger.h"
#include "Sdk/ZoltkitCore/ZOLTServiceManager.h"
#include "Sdk/ZoltkitCore/ZoltServiceClasses.h"

#include <fstream>

namespace
{
// Its callbacks do nothing: the tests need only a delegate to be set, because without one the
// location section is reported as skipped with "locationsMgrDelegate is nil".
class NoLocations : public ZOLTLocationsMgrDelegate
{
public:
    void onLocationLoaded(const std::optional<std::string>&) override {}
    void onLocationFailed(const std::optional<std::string>&, const std::optional<ZoltkitError>&) override {}
    void onShown(const std::optional<std::string>&) override {}
    void onClosed(const std::optional<std::string>&) override {}
    void onConfigurationLoaded() override {}
};

using ServiceManagerTest = ZoltkitCoreTest;

// Hands the document on by address. Callers pass temporaries, so that pointer is good only until
// the calling statement ends. A null failure means that the caller does not want the text.
ZOLTServiceManager* SetupZolt(const ZoltJson& configuration, std::string* failure = nullptr,
                          const std::optional<std::string>& language = std::nullopt)
{
    return ZOLTServiceManager::setup(&configuration, nullptr, language, nullptr, failure);
}

// The tests of dependent sections put this in their document so that set-up is not refused because
// the fetcher is disabled.
const ZoltJson kEnabledFetcher = {{"enabled", "yes"}, {"config", ZoltJson::object()}};

TEST_F(ServiceManagerTest, TheGlobalSectionDecidesWhetherThereIsAManager)
{
    struct Case
    {
        const char* json;
        std::optional<std::string> language;
        const char* failure; // null: sets up
    };
    // Shared by three cases: no "global" key, a "global" that is text, and a document that is an
    // array. In each of them there is no object to read the values from.
    const char* noGlobal = "failed to get global paramters from zolt.json, can't create ServiceManager";
    // Each later case lacks or spoils one value, so the text tells which check refused it. An
    // empty language argument counts as missing, while "de" makes up for the absent key. An
    // orientation of 3 is reported as missing because it is not text.
    const Case cases[] = {
        {R"({})", std::nullopt, noGlobal},
        {R"({"global": "x"})", std::nullopt, noGlobal},
        {R"([1, 2])", std::nullopt, noGlobal},
        {R"({"global": {"orientation": "landscape", "appId": "a"}})", std::nullopt,
         "'language' is missing from the gloabl data at the file zolt.json, can't create ServiceManager"},
        {R"({"global": {"orientation": "landscape", "appId": "a"}})", std::string(""),
         "'language' is missing from the gloabl data at the file zolt.json, can't create ServiceManager"},
        {R"({"global": {"orientation": "landscape", "appId": "a"}})", std::string("de"), nullptr},
        {R"({"global": {"language": "en", "appId": "a"}})", std::nullopt,
         "'orientation' is missing from the gloabl data at the file zolt.json, can't create ServiceManager"},
        {R"({"global": {"language": "en", "orientation": "portrait"}})", std::nullopt,
         "'appId' is missing from the gloabl data at the file zolt.json, can't create ServiceManager"},
        {R"({"global": {"language": "en", "orientation": 3, "appId": "a"}})", std::nullopt,
         "'orientation' is missing from the gloabl data at the file zolt.json, can't create ServiceManager"},
    };
    for (const Case& c : cases)
    {
        // The count below must be exactly 1 for this case alone. The first three cases share one
        // text, so without clearing the second would find 2 and the third 3.
        m_Log->Clear();
        std::string failure;
        ZOLTServiceManager* manager = SetupZolt(ZoltJson::parse(c.json), &failure, c.language);
        if (c.failure)
        {
            EXPECT_EQ(manager, nullptr) << c.json;
            EXPECT_EQ(failure, c.failure) << c.json;
            EXPECT_EQ(m_Log->CountContaining(c.failure), 1u) << c.json;
        }
        else
        {
            ASSERT_NE(manager, nullptr) << c.json;
            // Reads the optional unchecked, which holds because the one case that succeeds passes
            // "de". A new succeeding case without a language argument would need another
            // expectation here.
            EXPECT_EQ(manager->language(), *c.language);
        }
    }
    // A null document gives no manager, and the omitted failure argument shows that a refusal
    // works without a place for its text.
    EXPECT_EQ(ZOLTServiceManager::setup(nullptr, nullptr, std::nullopt, nullptr), nullptr);
}

TEST_F(ServiceManagerTest, GlobalValuesAndTheirDefaults)
{
    ZOLTServiceManager* manager = SetupZolt(MakeZoltConfiguration());
    ASSERT_NE(manager, nullptr);
    // The pointer that set-up returns is the shared instance, not a separate object.
    EXPECT_EQ(manager, ZOLTServiceManager::instance());
    EXPECT_EQ(manager->sessionTime(), 300);
    EXPECT_EQ(manager->restartTime(), 3600);
    EXPECT_EQ(manager->sdkVersion(), "");
    EXPECT_EQ(manager->gameEngine(), "");
    EXPECT_EQ(manager->store(), "apple");
    EXPECT_EQ(manager->getAppID(), "app-1");
    EXPECT_EQ(manager->orientation(), "landscape");
    EXPECT_TRUE(manager->wired());
    EXPECT_EQ(m_Log->CountContaining("ZOLT VERSION 1.9.1"), 1u);

    ZoltJson configuration = MakeZoltConfiguration();
    // One time is given as text and the other as a number. Both must come out as integers, 45 and
    // 7200.
    configuration["global"]["sessionTime"] = "45";
    configuration["global"]["restartTime"] = 7200;
    configuration["global"]["sdkVersion"] = "2.0";
    manager = SetupZolt(configuration, nullptr, std::string("fr"));
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->sessionTime(), 45);
    EXPECT_EQ(manager->restartTime(), 7200);
    EXPECT_EQ(manager->sdkVersion(), "2.0");
    EXPECT_EQ(manager->language(), "fr") << "a non-empty argument wins over the global language";
    // The times must also reach the life cycle manager, which keeps values of its own beside those
    // of the service manager.
    EXPECT_EQ(manager->appLifeCycleMgr()->sessionTime(), 45);
    EXPECT_EQ(manager->appLifeCycleMgr()->restartTime(), 7200);
    // This is the second set-up in the test, yet one delegate is expected, so registrations of the
    // first must not pile up. The assertion also guards the index in the next check.
    ASSERT_EQ(manager->appLifeCycleMgr()->delegates().size(), 1u);
    EXPECT_EQ(manager->appLifeCycleMgr()->delegates()[0], manager->logger()) << "the logger is the first module";
}

// A section that is enabled leaves its parameters in the manager and no "disabled" line; one that
// is not does the reverse. Checking both for each value catches a section that is read but also
// reported as off.
TEST_F(ServiceManagerTest, OnlyTheTextYesInAnyCaseEnablesASection)
{
    struct Case
    {
        ZoltJson enabled; // null: no "enabled" key
        bool expected;
    };
    // The boolean true, the number 1 and the text "true" all leave the section off, as does a
    // missing key. Only the letters of "yes" count, and their case does not matter.
    const Case cases[] = {{"yes", true}, {"YES", true}, {"Yes", true}, {"true", false},
                          {"no", false},  {true, false},  {1, false},    {nullptr, false}};
    for (const Case& c : cases)
    {
        // The key is present in every case, so the outcome depends on "enabled" alone.
        ZoltJson section = {{"flurryKey", "k"}};
        if (!c.enabled.is_null())
            section["enabled"] = c.enabled;
        m_Log->Clear();
        ZOLTServiceManager* manager = SetupZolt(MakeZoltConfiguration({{"analytics", section}}));
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(manager->analyticsParam().has_value(), c.expected) << c.enabled.dump();
        EXPECT_EQ(m_Log->CountContaining("Analytics Config is disabled"), c.expected ? 0u : 1u) << c.enabled.dump();
    }
    // A section that is itself the text "yes" is not enabled, since the value has to stand under
    // an "enabled" key.
    EXPECT_FALSE(ZOLTServiceManager::isServiceEnabled(ZoltJson("yes")));
}

// Comparing whole lists pins three things at once: the order in which the sections are handled,
// the exact texts with their line ends, and that nothing else is logged. A new section therefore
// needs its line at the right place here.
TEST_F(ServiceManagerTest, EachSkippedSectionLogsItsTextInOrder)
{
    ASSERT_NE(SetupZolt(MakeZoltConfiguration()), nullptr);
    // Four of the ten lines give a missing delegate as the reason, the other six a missing key.
    // The test relies on no delegate being set when it starts.
    const std::vector<std::string> expected = {
        "Do not setup ConfigurationFetcher, zolt do not contain the key configurationFetcher\n",
        "Do not setup Analytics, zolt do not contain the key analytics\n",
        "do not setup LocationMgr, locationsMgrDelegate is nil\n",
        "do not setup rewarded ads, rewardedAdsDelegate is nil\n",
        "do not setup Splash, zolt do not contain the key splash\n",
        "do not setup runtimeConfig, zolt do not contain the key runtimeConfig\n",
        "do not setup gameLevelData, zolt do not contain the key gameLevelData\n",
        "do not setup Banners, bannersDelegate is nil\n",
        "Do not setup AppsFlyer, zolt do not contain the key appsFlyer\n",
        "do not setup social game, socialGameDelegate is nil\n",
    };
    std::vector<std::string> lines = m_Log->Lines();
    // Erasing the first element of an empty vector is undefined, so the test has to stop here if
    // nothing was logged.
    ASSERT_GE(lines.size(), 1u);
    lines.erase(lines.begin()); // the version line
    EXPECT_EQ(lines, expected);
}

TEST_F(ServiceManagerTest, ServicesThatNeedTheFetcherMakeTheConfigurationInvalidWithoutIt)
{
    // The location case needs a delegate, since a section without one is reported as skipped
    // instead of making the configuration invalid.
    ZOLTServiceManager::setLocationMgrDelegate(std::make_shared<NoLocations>());
    struct Case
    {
        const char* section;
        const char* reason;
    };
    const Case cases[] = {
        {"locationMgr", "ConfigurationFetcher is disabled and LocationMgr is depended on it"},
        {"appsFlyer", "ConfigurationFetcher is disabled and AppsFlyer is depended on it"},
    };
    for (const Case& c : cases)
    {
        std::string failure;
        // The fetcher section is present but set to "no", so the refusal comes from its being
        // disabled and not from a missing key.
        ZoltJson configuration = MakeZoltConfiguration({{c.section, {{"enabled", "yes"}}},
                                                        {"configurationFetcher", {{"enabled", "no"}}},
                                                        {"runtimeConfig", {{"enabled", "yes"}}}});
        m_Log->Clear();
        EXPECT_EQ(SetupZolt(configuration, &failure), nullptr) << c.section;
        // The failure text is a fixed prefix followed by the reason of the case, so callers can
        // show it as it stands.
        EXPECT_EQ(failure, std::string("Invalid configuration: ") + c.reason);
        EXPECT_EQ(m_Log->CountContaining("Runtime Config"), 0u) << "no later section is read";
        // After a refused set-up instance() still gives an object although setup() returned null.
        // Code that goes through instance() has to ask wired() to learn whether set-up finished.
        EXPECT_FALSE(ZOLTServiceManager::instance()->wired());
    }
}

// Covers three rules: each network accepts its own set of location names, no name may be used by
// both, and the first breach makes the whole configuration invalid.
TEST_F(ServiceManagerTest, LocationNamesAreChecked)
{
    ZOLTServiceManager::setLocationMgrDelegate(std::make_shared<NoLocations>());
    struct Case
    {
        ZoltJson shelfLocations;
        const char* chartboostLocations;
        const char* reason; // null: valid
    };
    // Shelf names are the keys of an object, Chartboost names one text split at commas. Nothing is
    // trimmed: "preLevel, postLevel" gives "preLevel" and " postLevel", and the second is refused
    // with its space, hence the reason that starts with one. An empty text gives no names instead
    // of one empty name. "moreApps" suits the shelf but not Chartboost, and "sessionStart" in both
    // is refused for the clash.
    const Case cases[] = {
        {{{"moreApps", {}}, {"sessionStart", {}}}, "preLevel,postLevel", nullptr},
        {{{"bogus", {}}}, "", "bogus is invalid Appshelf location name"},
        {ZoltJson::object(), "moreApps", "moreApps is invalid Chartboost location name"},
        {{{"sessionStart", {}}}, "sessionStart", "sessionStart exist in both AppShelf and Chartboost"},
        {ZoltJson::object(), "preLevel, postLevel", " postLevel is invalid Chartboost location name"},
        {ZoltJson::object(), "", nullptr},
    };
    for (const Case& c : cases)
    {
        // Both networks are enabled in every case, so their names are checked separately and
        // against each other.
        ZoltJson locationMgr = {{"enabled", "yes"},
                                {"config", ZoltJson::object()},
                                {"appShelf", {{"enabled", "yes"}, {"locations", c.shelfLocations}}},
                                {"chartboost", {{"enabled", "yes"}, {"chartboostLocations", c.chartboostLocations}}}};
        std::string failure;
        // The fetcher has to be enabled here, or set-up would fail for that dependency and the
        // name checks would not be what is tested.
        ZOLTServiceManager* manager =
            SetupZolt(MakeZoltConfiguration({{"configurationFetcher", kEnabledFetcher}, {"locationMgr", locationMgr}}),
                  &failure);
        if (c.reason)
        {
            EXPECT_EQ(manager, nullptr) << c.chartboostLocations;
            EXPECT_EQ(failure, std::string("Invalid configuration: ") + c.reason);
        }
        else
        {
            // Prints the failure text, which names the location that was refused unexpectedly.
            ASSERT_NE(manager, nullptr) << failure;
            EXPECT_TRUE(manager->locationMgrParams().has_value());
            EXPECT_TRUE(manager->chartboostParams().has_value());
        }
    }
}

// The sections give only some of their keys, so the checks show both the values taken over and the
// defaults filled in for the rest.
TEST_F(ServiceManagerTest, SectionRecordsAndTheirDefaults)
{
    // The two timeouts differ in value and in type, the number 100 and the text "250", so it can
    // be told later which section a value came from.
    ZoltJson configuration = MakeZoltConfiguration({
        {"configurationFetcher", kEnabledFetcher},
        {"appsFlyer", {{"enabled", "Yes"}, {"devKey", "dk"}}},
        {"splash", {{"enabled", "yes"}}},
        {"runtimeConfig", {{"enabled", "yes"}, {"domain", "rc.example"}, {"timeout", 100}}},
        {"gameLevelData", {{"enabled", "yes"}, {"domain", "gld.example"}, {"localBaseDir", "gld"}, {"timeout", "250"}}},
    });
    ZOLTServiceManager* manager = SetupZolt(configuration);
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->appsFlyerParams());
    EXPECT_EQ(manager->appsFlyerParams()->devKey, "dk");
    // The section gives neither of these two settings. Both default to the text "yes", not to a
    // boolean.
    EXPECT_EQ(manager->appsFlyerParams()->sendIDFA, "yes");
    EXPECT_EQ(manager->appsFlyerParams()->enablePurchaseTracking, "yes");
    // An enabled splash section without data still yields one entry, the default picture with its
    // time kept as text. The size is asserted first because the next line indexes the list.
    ASSERT_EQ(manager->splashData().data.size(), 1u);
    EXPECT_EQ(manager->splashData().data[0], (ZoltJson{{"path", "Default.png"}, {"minTime", "1000"}}));
    EXPECT_EQ(manager->splash(), nullptr) << "the splash module is not part of this build";
    // With both sections enabled the game level data wins as the source: its domain, and its
    // timeout "250" read as 250. The runtime section's own record keeps its 100.
    ASSERT_TRUE(manager->runtimeConfigSource());
    EXPECT_EQ(manager->runtimeConfigSource()->domain, "gld.example");
    EXPECT_EQ(manager->runtimeConfigSource()->timeout, 250);
    EXPECT_EQ(manager->runtimeConfigParams()->timeout, 100);
}

// Each pair under "keys" is logged once. The value of zoneId is shown, while those of appKey and
// apiToken are replaced by a mask.
TEST_F(ServiceManagerTest, PairsOfKeyObjectsAreLoggedWithSecretsMasked)
{
    // Does nothing when called. It is set because without a delegate the rewarded ads section is
    // reported as skipped, and its keys would not be logged.
    class NoRewards : public ZOLTRewardedAdsDelegate
    {
    public:
        void adIsReady() override {}
        void adIsNotReady() override {}
        void adWillShow() override {}
        void adDidClose() override {}
        void adShouldReward() override {}
        void adShouldNotReward() override {}
    };
    ZOLTServiceManager::setRewardedAdsDelegate(std::make_shared<NoRewards>());
    ZoltJson rewarded = {{"enabled", "yes"},
                         {"keys", {{"zoneId", "zone-7"}, {"appKey", "s3cr3t"}, {"apiToken", "t0k3n"}}}};
    ASSERT_NE(SetupZolt(MakeZoltConfiguration({{"configurationFetcher", kEnabledFetcher}, {"rewardedAds", rewarded}})), nullptr);
    EXPECT_EQ(m_Log->CountContaining("key: zoneId, value: zone-7"), 1u);
    EXPECT_EQ(m_Log->CountContaining("key: appKey, value: <masked>"), 1u);
    EXPECT_EQ(m_Log->CountContaining("key: apiToken, value: <masked>"), 1u);
    // The masked lines alone would not prove that the values stay out of the log. These two checks
    // search all of it, so a dump of the whole section elsewhere would fail them.
    EXPECT_EQ(m_Log->CountOccurrences("s3cr3t"), 0u);
    EXPECT_EQ(m_Log->CountOccurrences("t0k3n"), 0u);
}

// The same document is set up twice, with the service classes registered and without them, so the
// registration is the only difference.
TEST_F(ServiceManagerTest, ServicesAreCreatedOnlyWhenTheirClassIsLinkedIn)
{
    ZoltJson configuration = MakeZoltConfiguration({{"analytics", {{"enabled", "yes"}, {"flurryKey", "k"}}}});
    ZOLTServiceManager* manager = SetupZolt(configuration);
    ASSERT_NE(manager, nullptr);
    EXPECT_NE(manager->analytics(), nullptr);

    // Set-up has to run again after this, since the service of the first set-up was already made.
    ClearZoltServiceClasses();
    manager = SetupZolt(configuration);
    ASSERT_NE(manager, nullptr);
    // The section is still read and set-up still succeeds; only the service object is missing.
    // Callers must therefore check analytics() for null even when its parameters exist.
    EXPECT_TRUE(manager->analyticsParam().has_value());
    EXPECT_EQ(manager->analytics(), nullptr);
}

TEST_F(ServiceManagerTest, TheFileBasedStartReadsZoltJsonOfTheBundle)
{
    TempFolder bundle;
    // The bundle path is shared by the whole process, so it is kept here and put back at the end
    // for the tests that follow.
    const std::string saved = GetApplicationBundlePath();
    SetApplicationBundlePath(bundle.Path());
    // Only its address matters: the test checks that rootViewController() gives the same pointer
    // back.
    int viewController = 0;
    EXPECT_EQ(ZOLTServiceManager::start(&viewController, std::nullopt, nullptr), nullptr);
    EXPECT_EQ(m_Log->CountContaining("start the file zolt.json is missing"), 1u);
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // start() reads it. Each later write to the same name replaces the content.
    std::ofstream(bundle / "zolt.json") << "{ not json";
    EXPECT_EQ(ZOLTServiceManager::start(&viewController, std::nullopt, nullptr), nullptr);
    // The line is checked only up to "error: ", because what follows is the parser's own wording.
    EXPECT_EQ(m_Log->CountContaining("start failed to parse configuration file " + (bundle / "zolt.json") + ", error: "), 1u);
    std::ofstream(bundle / "zolt.json") << MakeZoltConfiguration().dump();
    // The argument "it" must win over the language in the file, as it does in setup().
    ZOLTServiceManager* manager = ZOLTServiceManager::start(&viewController, std::string("it"), nullptr);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->language(), "it");
    EXPECT_EQ(manager->rootViewController(), &viewController);
    // Both files now lie in the folder and differ in their appId, so the id shows which one was
    // read.
    ZoltJson ios = MakeZoltConfiguration();
    ios["global"]["appId"] = "ios-app";
    std::ofstream(bundle / "zolt_ios.json") << ios.dump();
    manager = ZOLTServiceManager::start(&viewController, std::nullopt, nullptr);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->getAppID(), "ios-app") << "the script side's file comes first";
    SetApplicationBundlePath(saved);
}

TEST_F(ServiceManagerTest, LogLevelAndTheYouTubeHook)
{
    ZOLTServiceManager* manager = SetupZolt(MakeZoltConfiguration());
    ASSERT_NE(manager, nullptr);
    manager->setLogLevel(3);
    EXPECT_EQ(manager->logger()->logLevel(), 3);
    // A level of 4 is not accepted: it falls back to 0 and is neither kept nor capped at 3.
    manager->setLogLevel(4);
    EXPECT_EQ(manager->logger()->logLevel(), 0);
    // Support is reported as present, yet creating the view answers false and logs the failure.
    // Callers must go by the result of the creation.
    EXPECT_TRUE(manager->isYoutubeSupported());
    EXPECT_FALSE(manager->createYouTubeWebView(1, 2, 3, 4));
    EXPECT_EQ(m_Log->CountContaining("Failed to create YouTube webview !!"), 1u);
    // The language is settled at set-up: after this call language() still answers "en".
    manager->setLanguage("de");
    EXPECT_EQ(manager->language(), "en");
}
} // namespace
