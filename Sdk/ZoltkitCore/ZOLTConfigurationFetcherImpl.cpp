/*
 * Downloads a JSON object of settings from a server, keeps it in memory for readers on other
 * threads and mirrors it to a file, so that the next launch has values before the network answers.
 * A session start or a returning network spawns a thread that runs fetch, which downloads,
 * publishes the new object and then tells the listeners. Two locks split the work: m_Lock is held
 * for a whole fetch, while m_Fields is held briefly around shared fields and, inside a fetch, is
 * taken second. A published object is replaced whole and not edited, so readers need the lock only
 * to copy the pointer.
 */
#include "Sdk/ZoltkitCore/ZOLTConfigurationFetcherImpl.h"
#include "Sdk/ZoltkitCore/ZoltJsonMembers.h"

#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/DeviceInfo.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/NotificationCenter.h"
#include "Platform/Application/PlatformUtilities.h"
#include "Platform/Application/RunLoop.h"
#include "Platform/Application/SystemInfo.h"
#include "Platform/Application/WriteFileAtomically.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Runtime/Base/StringFormat.h"
#include "Sdk/ZoltkitCore/ZOLTAnalytics.h"
#include "Sdk/ZoltkitCore/ZOLTAppLifeCycleMgr.h"
#include "Sdk/ZoltkitCore/ZOLTHttpConnector.h"
#include "Sdk/ZoltkitCore/ZOLTServiceManager.h"
#include "Sdk/ZoltkitCore/ZOLTUtilities.h"
#include "Sdk/ZoltkitCore/ZoltClock.h"
#include "Sdk/ZoltkitCore/ZoltLog.h"
#include "Sdk/ZoltkitCore/ZoltTaskRunner.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>

#ifndef RUVOV_ZOLT_CONFIGURATION_HOST
// Used when the fetcher's own config has no "serverDomain" or an empty one; the #ifndef lets a
// build define another host.
#define RUVOV_ZOLT_CONFIGURATION_HOST "configuration.zolt.invalid"
#endif

namespace
{
constexpr double kSaveDelaySeconds = 5.0;

// Bytes from 0x7f up include each byte of a multi-byte UTF-8 character, so such text is encoded
// byte by byte. Commas and slashes pass unchanged, which keeps the comma-joined type list readable
// in the URL.
bool ChangesQueryStructure(unsigned char c)
{
    return c == '&' || c == '#' || c == '?' || c == '%' || c == '+' || c == '=' || c == ' ' || c < 0x20 || c >= 0x7f;
}

// "zoltLogLevel" as an integer: a number, or a text read as one; 0 otherwise.
int LogLevelOf(const ZoltJson& configuration)
{
    auto found = configuration.find("zoltLogLevel");
    if (found == configuration.end())
        return 0;
    if (found->is_number())
        return found->get<int>();
    // strtol stops at the first character that is no digit and gives 0 when there is none: "3x"
    // reads as 3, "high" as 0.
    if (found->is_string())
        return int(std::strtol(found->get<std::string>().c_str(), nullptr, 10));
    return 0;
}

// The device's memory in bytes, as an unsigned 32-bit decimal: the device
// file's, else the host's physical memory, so a run on a fixed device file
// asks with the same figure every time. At most 4294967295, never wrapped.
std::string DeviceMemoryText()
{
    const int profileMB = GetDeviceProfile().physicalMemoryMB;
    const int megabytes = profileMB > 0 ? profileMB : SystemInfo::GetPhysicalMemoryMB();
    if (megabytes <= 0)
    {
        ZoltLog("Failed to fetch vm statistics");
        return "0";
    }
    // Widened to 64 bits before the shift so that large sizes don't overflow: 2048 MB gives
    // 2147483648, while 4096 MB would be 4294967296 and is cut to 4294967295.
    const uint64_t bytes = std::min<uint64_t>(uint64_t(megabytes) << 20, UINT32_MAX);
    return Format("%u", unsigned(bytes));
}

// The model name of the device: the machine identifier's leading letters ("iPhone").
std::string DeviceModelName()
{
    std::string model = RuvovDeviceModel();
    size_t letters = 0;
    // The cast keeps isalpha defined for bytes above 0x7f. "iPhone12,1" stops at the 1 and yields
    // "iPhone"; a name that starts with a digit yields an empty text.
    while (letters < model.size() && std::isalpha(static_cast<unsigned char>(model[letters])))
        ++letters;
    return model.substr(0, letters);
}

// "cccc : HH" of a local time: the weekday's English name and the two-digit hour.
std::string LocalTimeText(const System::DateTime& local)
{
    static constexpr const char* kWeekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                "Thursday", "Friday", "Saturday"};
    constexpr int64_t kTicksPerDay = 86400 * System::DateTime::kTicksPerSecond;
    // Day 0, 0001-01-01, was a Monday.
    const int64_t weekday = (local.Ticks() / kTicksPerDay + 1) % 7;
    return Format("%s : %02d", kWeekdays[weekday], local.Hour());
}

// The event is dropped silently when there is no service manager or it has no analytics. The
// shared pointer keeps the analytics object alive during the call.
void SendEvent(const char* name, ZoltJson params)
{
    ZOLTServiceManager* manager = ZOLTServiceManager::instance();
    if (std::shared_ptr<ZOLTAnalytics> analytics = manager ? manager->analytics() : nullptr)
        analytics->logEvent(name, std::move(params), false);
}
} // namespace

// For example, "en US" becomes "en%20US" and "a&b" becomes "a%26b". Since '%' is encoded too, a
// value that is already encoded comes out encoded twice, so callers pass plain text.
std::string EncodeZoltQueryValue(const std::string& value)
{
    std::string encoded;
    for (unsigned char c : value)
    {
        if (ChangesQueryStructure(c))
            encoded += Format("%%%02X", unsigned(c));
        else
            encoded += char(c);
    }
    return encoded;
}

// The arguments must stay in the order of the placeholders, as Format matches them by position.
// The host goes in unencoded, so it must already be in URL form.
std::string BuildConfigurationURL(const ZoltConfigurationQuery& query)
{
    const auto e = EncodeZoltQueryValue;
    std::string url = Format("http://%s/configuration/?store=apple&bundleId=%s&language=%s&type=%s&zoltVersion=%s&"
                             "sdkVersion=%s&manufacturer=apple&deviceModel=%s&os=iOS&osVersion=%s&orientation=%s&"
                             "availMem=%s&gameEngine=%s&connectionType=%s",
                             query.host.c_str(), e(query.bundleId).c_str(), e(query.language).c_str(),
                             e(query.type).c_str(), kZoltSdkVersion, e(query.sdkVersion).c_str(),
                             e(query.deviceModel).c_str(), e(query.osVersion).c_str(), e(query.orientation).c_str(),
                             e(query.availMem).c_str(), e(query.gameEngine).c_str(), e(query.connectionType).c_str());
    // The optional parameters are left out when unset, but one that is set to an empty text is
    // still sent, as "&configPath=".
    if (query.configPath)
        url += "&configPath=" + e(*query.configPath);
    if (query.bucket)
        url += "&bucket=" + e(*query.bucket);
    return url;
}

// The bounds are exclusive and the first match wins: 0.4 gives "1", 4.9 gives "5", exactly 5 gives
// "5-10" and exactly 15 gives "15+".
const char* ConfigurationTimeBucket(double seconds)
{
    static constexpr struct
    {
        double below;
        const char* name;
    } kBuckets[] = {{1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {10, "5-10"}, {15, "10-15"}};
    for (const auto& bucket : kBuckets)
        if (seconds < bucket.below)
            return bucket.name;
    return "15+";
}

const char* ZoltConnectionType(NetworkStatus status)
{
    switch (status)
    {
    case ReachableViaWiFi: return "wifi";
    case ReachableViaWWAN: return "mobile";
    case NotReachable: return "none";
    }
    // Reached only by a value outside the three cases above.
    return "unknown";
}

std::shared_ptr<const ZoltJson> ParseServerConfiguration(const std::string& answer, std::string& reason)
{
    // With exceptions turned off, malformed text comes back as a discarded value instead of
    // throwing. Valid JSON of another kind, such as [1], is refused as well, because lookups by
    // key need an object. The reason is left untouched on success.
    ZoltJson parsed = ZoltJson::parse(answer, nullptr, false);
    if (parsed.is_discarded())
        reason = "the answer is not JSON";
    else if (!parsed.is_object())
        reason = "the answer is not a JSON object";
    else
        return std::make_shared<const ZoltJson>(std::move(parsed));
    return nullptr;
}

std::string ZoltConfigurationCachePath() { return GetUserCachesPath() + "/zqzolt/configuration.json"; }

// Only stores the values; shared_from_this and weak_from_this don't work until a shared_ptr owns
// the object, so registration waits for initWithParams. The runner is kept by reference and must
// outlive the fetcher.
ZOLTConfigurationFetcherImpl::ZOLTConfigurationFetcherImpl(std::string language, std::string store,
                                                           std::string sdkVersion, std::string gameEngine,
                                                           std::string orientation, ZoltJson config,
                                                           ZoltTaskRunner& runner)
    : m_Store(std::move(store)),
      m_Language(std::move(language)),
      m_SdkVersion(std::move(sdkVersion)),
      m_GameEngine(std::move(gameEngine)),
      m_Orientation(std::move(orientation)),
      m_ConfigurationFetcherConfig(std::move(config)),
      m_Runner(runner)
{
}

ZOLTConfigurationFetcherImpl::~ZOLTConfigurationFetcherImpl()
{
    // The observer was added under this address, so it is removed before the address can be
    // reused.
    GetDefaultNotificationCenter().RemoveObserver(this);
}

// Must be called on an object already owned by a shared_ptr, otherwise shared_from_this throws.
void ZOLTConfigurationFetcherImpl::initWithParams(ZOLTAppLifeCycleMgr& lifeCycle)
{
    lifeCycle.registerModule(shared_from_this());
    // The callback holds a weak pointer so that the notification center doesn't keep the fetcher
    // alive.
    std::weak_ptr<ZOLTConfigurationFetcherImpl> weak = weak_from_this();
    GetDefaultNotificationCenter().AddObserver(this, kReachabilityChangedNotification, [weak](const Notification& note) {
        std::shared_ptr<ZOLTConfigurationFetcherImpl> self = weak.lock();
        const auto* notifier = static_cast<const Reachability*>(note.object);
        // Notifications from other Reachability objects are ignored. Starting a thread on each
        // reconnect is cheap, since fetch returns at once when no download is due.
        if (self && notifier == &self->m_Reachability && notifier->currentReachabilityStatus() != NotReachable)
            self->startFetchThread();
    });
    // Started after the observer is in place, so that a change it reports finds a listener.
    m_Reachability.startNotifier();
    loadPreviousConfiguration();
}

void ZOLTConfigurationFetcherImpl::setLanguage(const std::string& language)
{
    std::lock_guard<std::mutex> lock(m_Fields);
    m_Language = language;
}

// Listeners are held weakly, so the caller must keep them alive. Expired entries are swept out on
// each addition, and a listener added twice is told twice.
void ZOLTConfigurationFetcherImpl::addConfigurationFetcherDelegate(
    std::shared_ptr<ZOLTConfigurationFetcherDelegate> delegate)
{
    std::lock_guard<std::mutex> lock(m_Fields);
    std::erase_if(m_ConfigurationFetcherDelegates, [](const auto& listener) { return listener.expired(); });
    m_ConfigurationFetcherDelegates.push_back(std::move(delegate));
}

// Builds the comma-separated list sent as the request's type: "a" and then "b" give "a,b".
// Duplicates are kept, and a type added after the URL has been built waits for the next request.
void ZOLTConfigurationFetcherImpl::addConfigurationType(const std::string& type)
{
    std::lock_guard<std::mutex> lock(m_Fields);
    m_ConfigurationType += m_ConfigurationType.empty() ? type : "," + type;
}

std::string ZOLTConfigurationFetcherImpl::configurationType() const
{
    std::lock_guard<std::mutex> lock(m_Fields);
    return m_ConfigurationType;
}

// Copies the whole object while holding the lock; getString is cheaper for a single key.
ZoltJson ZOLTConfigurationFetcherImpl::configuration() const
{
    std::lock_guard<std::mutex> lock(m_Fields);
    return m_Configuration ? *m_Configuration : ZoltJson();
}

// Returns the value of whatever kind, despite the name, and null for a missing key, so a key
// stored as null looks the same as an absent one.
ZoltJson ZOLTConfigurationFetcherImpl::getString(const std::string& key) const
{
    std::shared_ptr<const ZoltJson> configuration;
    {
        std::lock_guard<std::mutex> lock(m_Fields);
        // Copying the pointer keeps this object alive even if a fetch publishes a newer one, so
        // the lookup can run without the lock.
        configuration = m_Configuration;
    }
    if (!configuration || !configuration->is_object())
        return nullptr;
    auto found = configuration->find(key);
    return found == configuration->end() ? ZoltJson() : *found;
}

// The kind isn't checked: a caller that needs an object must test for it.
ZoltJson ZOLTConfigurationFetcherImpl::getDictionary(const std::string& key) const { return getString(key); }

ZoltJson ZOLTConfigurationFetcherImpl::getArray(const std::string& key) const
{
    ZoltJson value = getString(key);
    return value.is_array() ? value : ZoltJson();
}

void ZOLTConfigurationFetcherImpl::onResume(long state)
{
    // Other resume states continue the running session and keep the configuration it has.
    if (state != ALCRS_NEW_SESSION && state != ALCRS_RESTART_APP)
        return;
    // Both fields are set before the thread starts: fetch gives up when the flag is clear, and
    // reportTime measures from m_Start.
    m_LoadConfigurationFromServer = true;
    m_Start = ZoltNow();
    startFetchThread();
    SendEvent("ZOLT On Session Start",
              {{"Online Connection Status", ZoltConnectionType(Reachability().currentReachabilityStatus())},
               {"Local Time", LocalTimeText(System::DateTime::Now())}});
}

void ZOLTConfigurationFetcherImpl::startFetchThread()
{
    // The captured shared pointer keeps the fetcher alive until the thread's work is done.
    m_Runner.StartThread([self = shared_from_this()] { self->fetch(); });
}

void ZOLTConfigurationFetcherImpl::fetch()
{
    std::lock_guard<std::mutex> fetching(m_Lock);
    try
    {
        // Read after taking m_Lock, so a thread that waited for another's fetch sees the flag
        // already cleared. If a resume and a reconnect start two threads together, the second
        // normally returns here without a second download or a second call to the listeners.
        if (!m_LoadConfigurationFromServer)
            return;
        // Without a network the flag stays set, so the reconnect notification can start the fetch
        // later. The listeners are still told below, and a cached configuration counts as
        // available.
        if (m_Reachability.currentReachabilityStatus() != NotReachable)
        {
            std::shared_ptr<const ZoltJson> fetched = loadServerConfiguration();
            reportTime();
            // A failed download or parse leaves the previous configuration in place.
            if (fetched)
            {
                {
                    std::lock_guard<std::mutex> lock(m_Fields);
                    m_Configuration = fetched;
                }
                if (ZOLTServiceManager* manager = ZOLTServiceManager::instance())
                    manager->setLogLevel(LogLevelOf(*fetched));
            }
        }
        // The live listeners are collected under m_Fields and called after it is released, because
        // a listener that reads a value through getString takes that same non-recursive mutex. The
        // strong pointers keep them alive until they have been called.
        std::vector<std::shared_ptr<ZOLTConfigurationFetcherDelegate>> delegates;
        bool available;
        {
            std::lock_guard<std::mutex> lock(m_Fields);
            for (const std::weak_ptr<ZOLTConfigurationFetcherDelegate>& listener : m_ConfigurationFetcherDelegates)
                if (std::shared_ptr<ZOLTConfigurationFetcherDelegate> delegate = listener.lock())
                    delegates.push_back(std::move(delegate));
            available = m_Configuration != nullptr;
        }
        for (const std::shared_ptr<ZOLTConfigurationFetcherDelegate>& delegate : delegates)
            delegate->onConfigurationFetched(available);
    }
    catch (const std::exception& exception)
    {
        ZoltLogf("Failed to loadConfiguration exception: %s", exception.what());
    }
}

std::string ZOLTConfigurationFetcherImpl::currentURL()
{
    ZoltConfigurationQuery query;
    std::optional<std::string> domain = ZoltJsonText(m_ConfigurationFetcherConfig, "serverDomain");
    query.host = domain && !domain->empty() ? *domain : RUVOV_ZOLT_CONFIGURATION_HOST;
    query.bundleId = ReadInfoPlistString("CFBundleIdentifier").value_or("");
    {
        // Only the language and the type list can change after construction; the other members
        // read here are set once and need no lock.
        std::lock_guard<std::mutex> lock(m_Fields);
        query.language = m_Language;
        query.type = m_ConfigurationType;
    }
    query.sdkVersion = m_SdkVersion;
    query.deviceModel = RuvovDeviceModel();
    query.osVersion = RuvovDeviceSystemVersion();
    query.orientation = m_Orientation;
    query.availMem = DeviceMemoryText();
    query.gameEngine = m_GameEngine;
    query.connectionType = ZoltConnectionType(Reachability().currentReachabilityStatus());
    query.configPath = ZoltJsonText(m_ConfigurationFetcherConfig, "configPath");
    query.bucket = ZoltJsonText(m_ConfigurationFetcherConfig, "bucket");
    return BuildConfigurationURL(query);
}

std::shared_ptr<const ZoltJson> ZOLTConfigurationFetcherImpl::loadServerConfiguration()
{
    // Checked again because the network may have gone since fetch looked; returning before the
    // flag is cleared keeps the request due.
    if (m_Reachability.currentReachabilityStatus() == NotReachable)
    {
        ZoltLog("ZOLTConfigurationFetcherImpl loadServerConfiguration no connection to internet - waiting");
        return nullptr;
    }
    // Cleared before the download, so that a session start arriving during the transfer sets it
    // again and isn't lost. A failed transfer doesn't set it back: the next attempt comes with the
    // next session start.
    m_LoadConfigurationFromServer = false;
    const std::string url = currentURL();
    ZOLTHttpConnector connector;
    // Blocks this thread until the transfer ends, and gives a body only for status 200.
    std::optional<std::string> data = connector.startSyncDownload(url);
    if (!data)
    {
        ZoltLogf("ZOLTConfigurationFetcherImpl loadServerConfiguration failed to download configuration from server, "
                 "url: %s",
                 url.c_str());
        return nullptr;
    }
    std::string reason;
    std::shared_ptr<const ZoltJson> parsed = ParseServerConfiguration(*data, reason);
    if (!parsed)
    {
        ZoltLogf("ZOLTConfigurationFetcherImpl loadServerConfiguration failed to parse configuration from server, "
                 "error: %s",
                 reason.c_str());
        return nullptr;
    }
    ZoltLog("ZOLTConfigurationFetcherImpl loadServerConfiguration Success");
    // The pending save shares the parsed object but holds the fetcher weakly; if the fetcher is
    // destroyed within the delay, nothing is written.
    std::weak_ptr<ZOLTConfigurationFetcherImpl> weak = weak_from_this();
    GetMainRunLoop().PostAfter(kSaveDelaySeconds, [weak, parsed] {
        if (std::shared_ptr<ZOLTConfigurationFetcherImpl> self = weak.lock())
            self->saveConfiguration(*parsed);
    });
    return parsed;
}

// Called after failed downloads too, so the figure covers the time to any outcome. It counts from
// the session start, so a fetch delayed until the network returned includes the wait.
void ZOLTConfigurationFetcherImpl::reportTime()
{
    SendEvent("ConfigurationFetcher time to report",
              {{"Time", ConfigurationTimeBucket(ZoltNow() - m_Start.load())},
               {"Connection", ZoltConnectionType(Reachability().currentReachabilityStatus())},
               {"Device model", DeviceModelName()},
               {"OS", RuvovDeviceSystemVersion()}});
}

// Runs on the main run loop, not on the fetch thread.
void ZOLTConfigurationFetcherImpl::saveConfiguration(const ZoltJson& configuration)
{
    try
    {
        ZoltLog("ZOLTConfigurationFetcherImpl saveConfiguration to file");
        ZOLTUtilities::createDir(GetUserCachesPath() + "/zqzolt", true);
        const std::string path = ZoltConfigurationCachePath();
        ZOLTUtilities::deleteFile(path);
        // The strict handler throws on text that isn't valid UTF-8; the catch below turns that
        // into a log line.
        const std::string text = configuration.dump(-1, ' ', false, ZoltJson::error_handler_t::strict);
        if (!WriteFileAtomically(path, text.data(), text.size()))
            ZoltLogf("ZOLTConfigurationFetcherImpl saveConfiguration failed to save configuration to file, error: %s",
                     "the file could not be written");
    }
    catch (const std::exception& exception)
    {
        ZoltLogf("Exception:%s", exception.what());
    }
}

// On every failure path m_Configuration is left as it was, so at startup readers get null until a
// download succeeds. A missing file is normal on a first run.
void ZOLTConfigurationFetcherImpl::loadPreviousConfiguration()
{
    const std::string path = ZoltConfigurationCachePath();
    if (!ZOLTUtilities::isFileExist(path))
    {
        ZoltLogf("ZOLTConfigurationFetcherImpl loadPreviousConfiguration previous config file not exist %s",
                 path.c_str());
        return;
    }
    const std::optional<std::string> text = ZOLTUtilities::readFile(path);
    if (!text)
    {
        ZoltLogf("ZOLTConfigurationFetcherImpl loadPreviousConfiguration failed to read previous configuration file "
                 "%s, error: %s",
                 path.c_str(), "the file cannot be read");
        return;
    }
    // Held to the same rule as a server answer: a damaged file or one whose top level isn't an
    // object is ignored.
    ZoltJson parsed = ZoltJson::parse(*text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
    {
        ZoltLogf("ZOLTConfigurationFetcherImpl loadPreviousConfiguration failed to parse previous configuration file "
                 "%s, error: %s",
                 path.c_str(), "the file is not a JSON object");
        return;
    }
    // The file is read and parsed before the lock is taken, so readers wait only for the pointer
    // to be replaced.
    std::lock_guard<std::mutex> lock(m_Fields);
    m_Configuration = std::make_shared<const ZoltJson>(std::move(parsed));
}
