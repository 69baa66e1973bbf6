/*
 * Starts the SDK from a JSON configuration: it finds and parses the bundled file, checks the
 * global values, turns each enabled section into a parameter struct and then creates the services
 * those structs call for. Control runs from start() through setup(), its list of section steps and
 * finally wire(), which is reached when no step has reported a failure. The manager and the
 * delegates live in one shared class state. The steps look at the delegates while they run, so
 * these must be registered before set-up; a section whose delegate is absent is skipped, not
 * treated as an error.
 */
#include "Sdk/ZoltkitCore/ZOLTServiceManager.h"
#include "Sdk/ZoltkitCore/ZoltJsonMembers.h"

#include "Platform/Application/ApplicationFolders.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Base/StringUtility.h"
#include "Sdk/ZoltkitCore/ZOLTAnalytics.h"
#include "Sdk/ZoltkitCore/ZOLTAppLifeCycleMgr.h"
#include "Sdk/ZoltkitCore/ZOLTLogger.h"
#include "Sdk/ZoltkitCore/ZOLTUtilities.h"
#include "Sdk/ZoltkitCore/ZoltLog.h"
#include "Sdk/ZoltkitCore/ZoltServiceClasses.h"
#include "Sdk/ZoltkitCore/ZoltServiceManagerClassState.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{
// Set before set-up and kept until the SDK core's globals go.
ZoltServiceManagerClassState& ClassState() { return GetZoltServiceManagerClassState(); }

// The order matters: the first kChartboostLocationCount names are open to Chartboost as well, so a
// new shared name must go before "moreApps" and the count must grow with it.
constexpr std::array<const char*, 12> kAppShelfLocations = {
    "sessionStart",      "sceneTransitions",  "xmlMarketingHook1", "xmlMarketingHook2",
    "xmlMarketingHook3", "xmlMarketingHook4", "xmlMarketingHook5", "preLevel",
    "postLevel",         "replayLevel",       "moreApps",          "moreAppsInThisSeries"};
// Leaves out the last two names, "moreApps" and "moreAppsInThisSeries", which belong to the shelf
// alone.
constexpr size_t kChartboostLocationCount = 10;

// Returns a copy, so the result outlives the parsed file. A missing key or a value of another type
// gives a null JSON value, which readers detect with is_object().
ZoltJson ObjectAt(const ZoltJson& object, const char* key)
{
    auto found = object.find(key);
    return found != object.end() && found->is_object() ? *found : ZoltJson();
}

// The messages of one section. The two nullable ones also act as switches: TakeSection makes the
// delegate or fetcher test when the matching text is set.
struct SectionTexts
{
    const char* key;
    const char* missing;     // with %s for the key
    const char* disabled;
    const char* noDelegate;  // null: the section needs no delegate
    const char* noFetcher;   // null: the section does not need the configuration fetcher
};

// The section when it is to be set up; null when skipped (its message
// logged) or when it makes the configuration invalid (`failure` set).
const ZoltJson* TakeSection(const ZoltJson& parent, const SectionTexts& texts, bool hasDelegate, bool hasFetcher,
                            std::string& failure)
{
    // Tested before the section is even looked up, so without its delegate a section is skipped
    // whether or not the file has it.
    if (texts.noDelegate && !hasDelegate)
    {
        ZoltLog(texts.noDelegate);
        return nullptr;
    }
    auto found = parent.find(texts.key);
    if (found == parent.end())
    {
        ZoltLog(Format(texts.missing, texts.key));
        return nullptr;
    }
    if (!ZOLTServiceManager::isServiceEnabled(*found))
    {
        ZoltLog(texts.disabled);
        return nullptr;
    }
    // Comes after the enabled test on purpose: a disabled section may stand in a file without the
    // fetcher, while an enabled one makes the whole set-up fail. This is the one place that sets
    // `failure`; the other exits leave it empty, which callers read as a plain skip.
    if (texts.noFetcher && !hasFetcher)
    {
        failure = texts.noFetcher;
        return nullptr;
    }
    // Points into the caller's JSON and is valid as long as that is, so callers copy what they
    // keep.
    return &*found;
}

// The "key: %@, value: %@" lines of a section's dictionary.
void LogPairs(const ZoltJson& pairs)
{
    if (!pairs.is_object())
        return;
    for (auto it = pairs.begin(); it != pairs.end(); ++it)
    {
        // Strings are taken as they are, since dump() would put quotes around them; a number such
        // as 5 is dumped as 5.
        const std::string value = it->is_string() ? it->get<std::string>() : it->dump();
        ZoltLogf("key: %s, value: %s", it.key().c_str(), LoggableValue(it.key(), value).c_str());
    }
}

// Its null result lets setup() log, report and leave in a single return statement. `out` may be
// null when the caller wants no reason.
ZOLTServiceManager* FailSetup(std::string* out, const std::string& reason)
{
    ZoltLog(reason);
    if (out)
        *out = reason;
    return nullptr;
}

// An empty text gives no names at all, so an empty location list is valid. Otherwise empty parts
// and blanks are kept: "preLevel,,postLevel" gives three names, and the empty one in the middle
// then fails validation.
std::vector<std::string> SplitOnComma(const std::string& text)
{
    std::vector<std::string> parts;
    if (text.empty())
        return parts;
    size_t start = 0;
    for (;;)
    {
        const size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos)
            return parts;
        start = comma + 1;
    }
}
} // namespace

bool IsAppShelfLocationName(const std::string& name)
{
    // Names must match exactly, including case: "prelevel" is not "preLevel".
    return std::find(kAppShelfLocations.begin(), kAppShelfLocations.end(), name) != kAppShelfLocations.end();
}

bool IsChartboostLocationName(const std::string& name)
{
    // `last` is one past the tenth name. find() returns it when nothing matches, so it serves as
    // both the end of the search and the "not found" answer.
    auto last = kAppShelfLocations.begin() + kChartboostLocationCount;
    return std::find(kAppShelfLocations.begin(), last, name) != last;
}

// A section is off unless it says otherwise: one that is no object or lacks "enabled" counts as
// disabled. Case is ignored, so "YES" and "Yes" pass, but a text such as "true" does not.
bool ZOLTServiceManager::isServiceEnabled(const ZoltJson& section)
{
    if (!section.is_object())
        return false;
    std::optional<std::string> enabled = ZoltJsonText(section, "enabled");
    if (!enabled)
        return false;
    return ToLowerAscii(*enabled) == "yes";
}

ZOLTServiceManager* ZOLTServiceManager::instance()
{
    // Null before the first set-up and when there is no class state, so callers must test the
    // result.
    const ZoltServiceManagerClassState* state = FindZoltServiceManagerClassState();
    return state ? state->instance.get() : nullptr;
}

// Takes shared ownership and replaces any earlier delegate. setupLocationMgr() checks it during
// set-up; with null the whole "locationMgr" section is skipped, and the shelf, interstitials and
// Chartboost with it.
void ZOLTServiceManager::setLocationMgrDelegate(std::shared_ptr<ZOLTLocationsMgrDelegate> delegate)
{
    ClassState().locationsMgrDelegate = std::move(delegate);
}

void ZOLTServiceManager::setRewardedAdsDelegate(std::shared_ptr<ZOLTRewardedAdsDelegate> delegate)
{
    ClassState().rewardedAdsDelegate = std::move(delegate);
}

void ZOLTServiceManager::setupAppshelfDelegate(std::shared_ptr<ZOLTAppshelfDelegate> delegate)
{
    ClassState().appshelfDelegate = std::move(delegate);
}

// Checked once by setupBanners(), which skips its section when this is null.
void ZOLTServiceManager::setupBannersDelegate(std::shared_ptr<ZOLTBannersDelegate> delegate)
{
    ClassState().bannersDelegate = std::move(delegate);
}

void ZOLTServiceManager::setSocialGameDelegate(std::shared_ptr<ZOLTSocialGameDelegate> delegate)
{
    ClassState().socialGameDelegate = std::move(delegate);
}

std::shared_ptr<ZOLTLocationsMgrDelegate> ZOLTServiceManager::locationsMgrDelegate()
{
    return ClassState().locationsMgrDelegate;
}

std::shared_ptr<ZOLTRewardedAdsDelegate> ZOLTServiceManager::rewardedAdsDelegate()
{
    return ClassState().rewardedAdsDelegate;
}

std::shared_ptr<ZOLTAppshelfDelegate> ZOLTServiceManager::appshelfDelegate() { return ClassState().appshelfDelegate; }

// Assigning a fresh state drops the manager and the delegates together, so a pointer obtained from
// instance() must not be used afterwards.
void ZOLTServiceManager::resetClassState() { ClassState() = ZoltServiceManagerClassState(); }

// Stores the global values and nothing else: the sections are filled in by the setup steps and the
// services are created by wire().
ZOLTServiceManager::ZOLTServiceManager(std::string language, std::string orientation, std::string sdkVersion,
                                       std::string gameEngine, long sessionTime, long restartTime, std::string appID,
                                       std::shared_ptr<ZOLTRootViewController> provider)
    : m_Orientation(std::move(orientation)),
      m_SessionTime(sessionTime),
      m_RestartTime(restartTime),
      m_Language(std::move(language)),
      m_SdkVersion(std::move(sdkVersion)),
      m_GameEngine(std::move(gameEngine)),
      m_AppID(std::move(appID)),
      m_RootViewController(std::move(provider))
{
}

ZOLTServiceManager::~ZOLTServiceManager() = default;

// Returns the wired manager, or null with the reason logged and, if `failure` is given, stored
// there. The configuration is read during the call and need not outlive it.
ZOLTServiceManager* ZOLTServiceManager::setup(const ZoltJson* configuration,
                                              std::shared_ptr<ZOLTRootViewController> provider,
                                              const std::optional<std::string>& language,
                                              std::shared_ptr<ZOLTStartupDelegate> startupDelegate,
                                              std::string* failure)
{
    // One message covers three cases: no configuration, one that is not an object, and one without
    // a "global" object.
    const char* noGlobal = "failed to get global paramters from zolt.json, can't create ServiceManager";
    if (!configuration || !configuration->is_object())
        return FailSetup(failure, noGlobal);
    auto global = configuration->find("global");
    if (global == configuration->end() || !global->is_object())
        return FailSetup(failure, noGlobal);
    // The caller's language wins unless it is none or empty: with "" from the caller and "en" in
    // the file, "en" is used. Set-up fails if neither provides one.
    std::optional<std::string> chosenLanguage =
        language && !language->empty() ? language : ZoltJsonText(*global, "language");
    if (!chosenLanguage)
        return FailSetup(failure, "'language' is missing from the gloabl data at the file zolt.json, can't create "
                                  "ServiceManager");
    std::optional<std::string> orientation = ZoltJsonText(*global, "orientation");
    if (!orientation)
        return FailSetup(failure, "'orientation' is missing from the gloabl data at the file zolt.json, can't create "
                                  "ServiceManager");
    std::optional<std::string> appID = ZoltJsonText(*global, "appId");
    if (!appID)
        return FailSetup(failure,
                         "'appId' is missing from the gloabl data at the file zolt.json, can't create ServiceManager");
    // The steps below fill this object's members, so it has to exist before they run. It replaces
    // any manager from an earlier set-up, and instance() returns it from here on, even if a step
    // then fails and leaves it unwired.
    ClassState().instance = std::make_unique<ZOLTServiceManager>(
        *chosenLanguage, *orientation, ZoltJsonText(*global, "sdkVersion").value_or(""),
        ZoltJsonText(*global, "gameEngine").value_or(""), ZoltJsonInteger(*global, "sessionTime").value_or(kZoltDefaultSessionTime),
        ZoltJsonInteger(*global, "restartTime").value_or(kZoltDefaultRestartTime), *appID, std::move(provider));
    ZOLTServiceManager& manager = *ClassState().instance;
    ZoltLogf("ZOLT VERSION %s", kZoltSdkVersion);

    using Step = bool (ZOLTServiceManager::*)(const ZoltJson&, std::string&);
    // The fetcher's step must stay first: the steps for locations, rewarded ads, banners,
    // AppsFlyer and the social game test m_ConfigurationFetcherParams and would reject a valid
    // file if it were not yet filled.
    const Step steps[] = {&ZOLTServiceManager::setupConfigurationFetcher, &ZOLTServiceManager::setupAnalytics,
                          &ZOLTServiceManager::setupLocationMgr,          &ZOLTServiceManager::setupRewardedAds,
                          &ZOLTServiceManager::setupSplash,               &ZOLTServiceManager::setupRuntimeConfig,
                          &ZOLTServiceManager::setupGameLevelData,        &ZOLTServiceManager::setupBanners,
                          &ZOLTServiceManager::setupAppsFlayer,           &ZOLTServiceManager::setupSocialGame};
    for (Step step : steps)
    {
        // A fresh text for every step, because most of them report success as "the reason is still
        // empty".
        std::string reason;
        if (!(manager.*step)(*configuration, reason))
            return FailSetup(failure, "Invalid configuration: " + reason);
    }
    // Services are created only after every section has been accepted, so a rejected configuration
    // starts none of them.
    return manager.wire(std::move(startupDelegate)) ? &manager : nullptr;
}

// The view controller is wrapped as a bare pointer without taking ownership; it has to stay alive
// for as long as services may ask for it.
ZOLTServiceManager* ZOLTServiceManager::start(void* viewController, const std::optional<std::string>& language,
                                              std::shared_ptr<ZOLTStartupDelegate> startupDelegate)
{
    return startWithZOLTRootViewController(std::make_shared<ZOLTRootViewControllerImpl>(viewController), language,
                                           std::move(startupDelegate));
}

ZOLTServiceManager* ZOLTServiceManager::startWithZOLTRootViewController(
    std::shared_ptr<ZOLTRootViewController> provider, const std::optional<std::string>& language,
    std::shared_ptr<ZOLTStartupDelegate> startupDelegate)
{
    // The bundle configuration's names in the script side's order.
    std::string path;
    // The first file found wins, so "zolt_ios.json" takes precedence and "zolt.json" is used in
    // its absence. The error_code overload turns a file system error into "not found" instead of
    // an exception.
    for (const char* name : {"zolt_ios.json", "zolt.json"})
    {
        std::error_code error;
        if (path.empty() && std::filesystem::is_regular_file(GetApplicationBundlePath() + "/" + name, error))
            path = GetApplicationBundlePath() + "/" + name;
    }
    if (path.empty())
    {
        ZoltLog("start the file zolt.json is missing");
        return nullptr;
    }
    // Cleared so that the message below cannot show an error left over from some earlier call.
    errno = 0;
    const std::optional<std::string> text = ZOLTUtilities::readFile(path);
    if (!text)
    {
        ZoltLogf("start failed to read configuration file %s, error: %s", path.c_str(), std::strerror(errno));
        return nullptr;
    }
    ZoltJson configuration;
    // Malformed JSON is reported by exception; it is caught here so that a broken file ends in a
    // null result like the other failures.
    try
    {
        configuration = ZoltJson::parse(*text);
    }
    catch (const ZoltJson::parse_error& parseError)
    {
        ZoltLogf("start failed to parse configuration file %s, error: %s", path.c_str(), parseError.what());
        return nullptr;
    }
    // The parsed JSON is a local of this function, which is why the setup steps keep copies of
    // their sections and no pointers into it.
    return setup(&configuration, std::move(provider), language, std::move(startupDelegate));
}

// The two `true` arguments are placeholders, as the null texts switch both tests off. An enabled
// section without a "config" object still fills the parameters, with a null value, and so still
// gets its service.
bool ZOLTServiceManager::setupConfigurationFetcher(const ZoltJson& configuration, std::string& failure)
{
    const SectionTexts texts{"configurationFetcher", "Do not setup ConfigurationFetcher, zolt do not contain the key %s",
                             "ConfigurationFetcher Config is disabled", nullptr, nullptr};
    if (const ZoltJson* section = TakeSection(configuration, texts, true, true, failure))
        m_ConfigurationFetcherParams = ConfigurationFetcherParams{ObjectAt(*section, "config")};
    return failure.empty();
}

bool ZOLTServiceManager::setupAnalytics(const ZoltJson& configuration, std::string& failure)
{
    const SectionTexts texts{"analytics", "Do not setup Analytics, zolt do not contain the key %s",
                             "Analytics Config is disabled", nullptr, nullptr};
    // Keys that are absent stay none inside the parameters; the section being enabled is enough
    // for the service to be created.
    if (const ZoltJson* section = TakeSection(configuration, texts, true, true, failure))
        m_AnalyticsParam = ZOLTAnalyticsParam{ZoltJsonText(*section, "flurryKey"), ZoltJsonText(*section, "enableFlurryCrashReports")};
    return failure.empty();
}

bool ZOLTServiceManager::setupLocationMgr(const ZoltJson& configuration, std::string& failure)
{
    const SectionTexts texts{"locationMgr", "do not setup LocationMgr, zolt do not contain the key %s",
                             "LocationMgr is disabled", "do not setup LocationMgr, locationsMgrDelegate is nil",
                             "ConfigurationFetcher is disabled and LocationMgr is depended on it"};
    const ZoltJson* section = TakeSection(configuration, texts, locationsMgrDelegate() != nullptr,
                                          m_ConfigurationFetcherParams.has_value(), failure);
    // Two cases meet here: a skipped section returns true and set-up goes on, while a missing
    // fetcher has set `failure` and returns false.
    if (!section)
        return failure.empty();
    m_LocationMgrParams = LocationMgrParams{ObjectAt(*section, "config")};
    setupAppShelfService(*section);
    setupInterstitialService(*section);
    setupChartboostService(*section);
    // Must follow the three sub-sections, since it compares the shelf's locations with
    // Chartboost's.
    return validateConfiguration(failure);
}

void ZOLTServiceManager::setupAppShelfService(const ZoltJson& locationMgr)
{
    // TakeSection sets a failure only for a section that needs the fetcher. This one does not, so
    // the text stays empty and is not looked at.
    std::string unused;
    const SectionTexts texts{"appShelf", "do not setup appShelf, zolt do not contain the key %s", "AppShelf is disabled",
                             nullptr, nullptr};
    if (const ZoltJson* section = TakeSection(locationMgr, texts, true, true, unused))
        m_AppShelfServiceParams = AppShelfServiceParams{ZoltJsonText(*section, "fallbackDomain"),
                                                        ZoltJsonText(*section, "serverDomain"), ObjectAt(*section, "locations")};
}

void ZOLTServiceManager::setupInterstitialService(const ZoltJson& locationMgr)
{
    std::string unused;
    const SectionTexts texts{"interstitial", "do not setup interstitials, zolt do not contain the key %s",
                             "interstitials are disabled", nullptr, nullptr};
    if (const ZoltJson* section = TakeSection(locationMgr, texts, true, true, unused))
        m_InterstitialsParams = InterstitialsParams{ObjectAt(*section, "config")};
}

void ZOLTServiceManager::setupChartboostService(const ZoltJson& locationMgr)
{
    std::string unused;
    const SectionTexts texts{"chartboost", "do not setup chartboost, zolt do not contain the key %s",
                             "chartboost is disabled", nullptr, nullptr};
    // The whole section is kept, not just a "config" object inside it: validateConfiguration()
    // reads "chartboostLocations" directly from it.
    if (const ZoltJson* section = TakeSection(locationMgr, texts, true, true, unused))
        m_ChartboostParams = ChartboostParams{*section};
}

// Checks that every location name is known and that no location is claimed by both services. It
// stops at the first offender, which is named in `failure`.
bool ZOLTServiceManager::validateConfiguration(std::string& failure) const
{
    // Without a shelf this is a null value, and both is_object() tests below then pass over the
    // shelf checks. The conditional yields a temporary, which the const reference keeps alive
    // until the function ends.
    const ZoltJson& shelfLocations = m_AppShelfServiceParams ? m_AppShelfServiceParams->locations : ZoltJson();
    if (shelfLocations.is_object())
        for (auto it = shelfLocations.begin(); it != shelfLocations.end(); ++it)
            if (!IsAppShelfLocationName(it.key()))
            {
                failure = it.key() + " is invalid Appshelf location name";
                return false;
            }
    if (!m_ChartboostParams)
        return true;
    // A missing list is treated as an empty text, which splits into no names, so the loop does not
    // run and the configuration is valid.
    for (const std::string& name : SplitOnComma(ZoltJsonText(m_ChartboostParams->config, "chartboostLocations").value_or("")))
    {
        if (!IsChartboostLocationName(name))
        {
            failure = name + " is invalid Chartboost location name";
            return false;
        }
        // A location is served by one of the two: "preLevel" in the shelf's locations and also in
        // Chartboost's list is refused with "preLevel exist in both AppShelf and Chartboost".
        if (shelfLocations.is_object() && shelfLocations.contains(name))
        {
            failure = name + " exist in both AppShelf and Chartboost";
            return false;
        }
    }
    return true;
}

bool ZOLTServiceManager::setupRewardedAds(const ZoltJson& configuration, std::string& failure)
{
    const SectionTexts texts{"rewardedAds", "do not setup rewarded ads, zolt do not contain the key %s",
                             "Rewarded Ads is disabled", "do not setup rewarded ads, rewardedAdsDelegate is nil",
                             "ConfigurationFetcher is disabled and RewardedAds is depended on it"};
    if (const ZoltJson* section = TakeSection(configuration, texts, rewardedAdsDelegate() != nullptr,
                                              m_ConfigurationFetcherParams.has_value(), failure))
    {
        // The parameters are filled even if "keys" is missing; LogPairs() then receives a null
        // value and logs nothing.
        m_RewardedAdsParams = RewardedAdsParams{ObjectAt(*section, "keys")};
        LogPairs(m_RewardedAdsParams->keys);
    }
    return failure.empty();
}

bool ZOLTServiceManager::setupSplash(const ZoltJson& configuration, std::string& failure)
{
    const SectionTexts texts{"splash", "do not setup Splash, zolt do not contain the key %s", "Splash is disabled",
                             nullptr, nullptr};
    const ZoltJson* section = TakeSection(configuration, texts, true, true, failure);
    if (!section)
        return failure.empty();
    auto images = section->find("images");
    // Three outcomes: a filled array is copied, a missing or differently typed "images" falls back
    // to the single default picture, and an empty array gives no pictures, in which case wire()
    // creates no splash.
    if (images != section->end() && images->is_array())
        m_SplashData.data.assign(images->begin(), images->end());
    else
        m_SplashData.data = {ZoltJson{{"path", "Default.png"}, {"minTime", "1000"}}};
    return true;
}

bool ZOLTServiceManager::setupRuntimeConfig(const ZoltJson& configuration, std::string& failure)
{
    const SectionTexts texts{"runtimeConfig", "do not setup runtimeConfig, zolt do not contain the key %s",
                             "Runtime Config is disabled", nullptr, nullptr};
    // A timeout of -1 marks one that the file does not give.
    if (const ZoltJson* section = TakeSection(configuration, texts, true, true, failure))
        m_RuntimeConfigParams = RuntimeConfigParams{ZoltJsonInteger(*section, "timeout").value_or(-1), ZoltJsonText(*section, "domain")};
    return failure.empty();
}

bool ZOLTServiceManager::setupGameLevelData(const ZoltJson& configuration, std::string& failure)
{
    const SectionTexts texts{"gameLevelData", "do not setup gameLevelData, zolt do not contain the key %s",
                             "GameLevelData Config is disabled", nullptr, nullptr};
    if (const ZoltJson* section = TakeSection(configuration, texts, true, true, failure))
    {
        GameLevelDataParams params;
        params.timeout = ZoltJsonInteger(*section, "timeout").value_or(-1);
        params.domain = ZoltJsonText(*section, "domain");
        params.localBaseDir = ZoltJsonText(*section, "localBaseDir");
        // Filling these parameters also decides the runtime configuration: runtimeConfigSource()
        // prefers them to the section of that name.
        m_GameLevelDataParams = params;
    }
    return failure.empty();
}

bool ZOLTServiceManager::setupBanners(const ZoltJson& configuration, std::string& failure)
{
    const SectionTexts texts{"banners", "do not setup Banners, zolt do not contain the key %s", "Banners Ads is disabled",
                             "do not setup Banners, bannersDelegate is nil",
                             "ConfigurationFetcher is disabled and Banners is depended on it"};
    if (const ZoltJson* section = TakeSection(configuration, texts, ClassState().bannersDelegate != nullptr,
                                              m_ConfigurationFetcherParams.has_value(), failure))
        m_BannersParams = BannersParams{ObjectAt(*section, "config")};
    return failure.empty();
}

bool ZOLTServiceManager::setupAppsFlayer(const ZoltJson& configuration, std::string& failure)
{
    const SectionTexts texts{"appsFlyer", "Do not setup AppsFlyer, zolt do not contain the key %s",
                             "AppsFlyer Config is disabled", nullptr,
                             "ConfigurationFetcher is disabled and AppsFlyer is depended on it"};
    if (const ZoltJson* section =
            TakeSection(configuration, texts, true, m_ConfigurationFetcherParams.has_value(), failure))
    {
        AppsFlyerParams params;
        // Two spellings of the key are accepted, and "appsFlyerDevKey" wins when both are present.
        // With neither, devKey stays none and the service is still created.
        params.devKey = ZoltJsonText(*section, "appsFlyerDevKey");
        if (!params.devKey)
            params.devKey = ZoltJsonText(*section, "devKey");
        // Both switches are on unless the file gives another text.
        params.sendIDFA = ZoltJsonText(*section, "sendIDFA").value_or("yes");
        params.enablePurchaseTracking = ZoltJsonText(*section, "enablePurchaseTracking").value_or("yes");
        m_AppsFlyerParams = params;
    }
    return failure.empty();
}

bool ZOLTServiceManager::setupSocialGame(const ZoltJson& configuration, std::string& failure)
{
    const SectionTexts texts{"socialGame", "do not setup rsocial game, zolt do not contain the key %s",
                             "social game is disabled", "do not setup social game, socialGameDelegate is nil",
                             "ConfigurationFetcher is disabled and social game is depended on it"};
    if (const ZoltJson* section = TakeSection(configuration, texts, ClassState().socialGameDelegate != nullptr,
                                              m_ConfigurationFetcherParams.has_value(), failure))
    {
        // Each of the two tables may be missing by itself; it is then null and adds no lines to
        // the log.
        m_SocialGameParams = SocialGameParams{ObjectAt(*section, "leaderboardsIds"), ObjectAt(*section, "achievementsIds")};
        LogPairs(m_SocialGameParams->leaderboards);
        LogPairs(m_SocialGameParams->achievements);
    }
    return failure.empty();
}

std::optional<RuntimeConfigParams> ZOLTServiceManager::runtimeConfigSource() const
{
    // With both sections enabled the game level data decides and the "runtimeConfig" section is
    // not consulted. None means that neither was set up.
    if (m_GameLevelDataParams)
        return RuntimeConfigParams(*m_GameLevelDataParams);
    return m_RuntimeConfigParams;
}

template <class T>
std::shared_ptr<T> ZOLTServiceManager::create(const char* className)
{
    // Null when the created object is not a T, as well as when there is no object, so each service
    // member may be null even though its section is enabled, and users must test it. The service
    // receives this manager while wire() is still running and can find only the members assigned
    // so far.
    return std::dynamic_pointer_cast<T>(CreateZoltService(className, *this));
}

bool ZOLTServiceManager::wire(std::shared_ptr<ZOLTStartupDelegate> startupDelegate)
{
    m_Wired = true;
    // Created first because the logger and the splash are attached to it below.
    m_AppLifeCycleMgr = std::make_shared<ZOLTAppLifeCycleMgr>(std::move(startupDelegate), GetZoltTaskRunner());
    m_AppLifeCycleMgr->setConfigParams(m_SessionTime, m_RestartTime);
    m_Logger = std::make_shared<ZOLTLogger>(GetZoltTaskRunner());
    m_AppLifeCycleMgr->registerModule(m_Logger);
    // At this level only entries of type 0 and upload requests get through; setLogLevel() opens it
    // further.
    m_Logger->setLogLevel(0);
    // Built ahead of the services whose sections require it, so that it is already in place when
    // they are created.
    if (m_ConfigurationFetcherParams)
        m_ConfigurationFetcher = create<ZOLTConfigurationFetcher>("ZOLTConfigurationFetcherImpl");
    if (m_AnalyticsParam)
        m_Analytics = create<ZOLTAnalytics>("ZOLTAnalyticsImpl");
    if (!m_SplashData.data.empty())
    {
        m_Splash = create<ZOLTSplash>("ZOLTSplashImpl");
        if (m_Splash)
            m_AppLifeCycleMgr->setSplash(m_Splash);
    }
    // Either section is enough: enabled game level data brings this service along even without a
    // "runtimeConfig" section.
    if (runtimeConfigSource())
        m_RuntimeConfig = create<ZOLTRuntimeConfig>("ZOLTRuntimeConfigImpl");
    if (m_GameLevelDataParams)
        m_GameLevelData = create<ZOLTGameLevelData>("ZOLTGameLevelDataImpl");
    if (m_LocationMgrParams)
    {
        m_LocationsMgr = create<ZOLTLocationsMgr>("ZOLTLocationsMgrImpl");
        // The shelf wiring, interstitials and Chartboost join the locations
        // manager inside their own classes' creation.
        if (m_LocationsMgr && m_AppShelfServiceParams)
            m_AppShelfService = create<ZOLTAppShelfService>("ZOLTAppShelfServiceImpl");
        // The returned object is not stored in this manager, unlike the shelf's. Without a
        // locations manager there is nothing to join, so neither this nor Chartboost is created.
        if (m_LocationsMgr && m_InterstitialsParams)
            CreateZoltService("ZOLTInterstitialImpl", *this);
        if (m_LocationsMgr && m_ChartboostParams)
            CreateZoltService("ZOLTChartboostImpl", *this);
    }
    if (m_RewardedAdsParams)
        m_RewardedAdsService = create<ZOLTRewardedAdsService>("ZOLTRewardedAdsServiceImpl");
    if (m_BannersParams)
        m_Banners = create<ZOLTBanners>("ZOLTBannersImpl");
    if (m_AppsFlyerParams)
        m_AppsFlyer = create<ZOLTAppsFlyer>("ZOLTAppsFlyerImpl");
    if (m_SocialGameParams)
        CreateZoltService("ZOLTSocialGameServiceImpl", *this);
    // A service that could not be created does not fail the set-up; its member simply stays null.
    return true;
}

// Passes the language on to the four services that take one; those that were not set up are
// skipped, so the call is valid with any mix of sections.
void ZOLTServiceManager::setLanguage(const std::string& language)
{
    if (m_GameLevelData)
        m_GameLevelData->setLanguage(language);
    if (m_AppShelfService)
        m_AppShelfService->setLanguage(language);
    if (m_ConfigurationFetcher)
        m_ConfigurationFetcher->setLanguage(language);
    if (m_Banners)
        m_Banners->setLanguage(language);
}

void* ZOLTServiceManager::rootViewController() const
{
    // The provider is asked on every call, so it may hand out a different controller over time.
    // Null when there is no provider or it has none to give.
    return m_RootViewController ? m_RootViewController->get() : nullptr;
}

void ZOLTServiceManager::setLogLevel(int level)
{
    // Levels outside 0 to 3 fall back to 0, the quietest: 2 stays 2, while 7 and -1 both become 0.
    // Before wire() has made the logger the call has no effect.
    if (m_Logger)
        m_Logger->setLogLevel(level >= 0 && level <= 3 ? level : 0);
}

bool ZOLTServiceManager::createYouTubeWebView(int, int, int, int)
{
    ZoltLog("Failed to create YouTube webview !!");
    return false;
}
