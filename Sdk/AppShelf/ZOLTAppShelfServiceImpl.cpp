#include "Sdk/AppShelf/ZOLTAppShelfServiceImpl.h"

#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/NotificationCenter.h"
#include "Platform/Application/PlatformUtilities.h"
#include "Platform/Application/UserDefaults.h"
#include "Runtime/Base/StringFormat.h"
#include "Sdk/AppShelf/AppShelfContent.h"
#include "Sdk/AppShelf/ZOLTAppShelfWebview.h"
#include "Sdk/ZoltkitCore/ZOLTAppLauncher.h"
#include "Sdk/ZoltkitCore/ZOLTAppLifeCycleMgr.h"
#include "Sdk/ZoltkitCore/ZOLTHttpConnector.h"
#include "Sdk/ZoltkitCore/ZOLTLogger.h"
#include "Sdk/ZoltkitCore/ZOLTServiceManager.h"
#include "Sdk/ZoltkitCore/ZOLTUtilities.h"
#include "Sdk/ZoltkitCore/ZoltLog.h"
#include "Sdk/ZoltkitCore/ZoltServiceClasses.h"
#include "Sdk/ZoltkitCore/ZoltTaskRunner.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"
#include "Sdk/ZoltkitCore/ZoltkitErrors.h"

#include <exception>

namespace
{
constexpr int kShelfPriorityError = 1;
constexpr int kShelfPriorityInfo = 3;
constexpr const char* kSessionStart = "sessionStart";

std::shared_ptr<ZOLTService> MakeAppShelfServiceImpl(ZOLTServiceManager& manager)
{
    const AppShelfServiceParams& params = *manager.appShelfServiceParams();
    auto shelf = std::make_shared<ZOLTAppShelfServiceImpl>(ZOLTAppShelfServiceImpl::Settings{
        manager.store(), params.fallbackDomain, params.serverDomain, manager.language(), manager.orientation()});
    std::shared_ptr<ZOLTLocationsMgr> locations = manager.locationsMgr();
    shelf->initAndRegister(manager.appLifeCycleMgr(),
                           std::dynamic_pointer_cast<ZOLTLocationsInternalDelegate>(locations),
                           manager.rootViewControllerProvider(),
                           ZOLTServiceManager::appshelfDelegate());
    if (locations)
    {
        locations->setAppshelf(shelf);
        locations->initLocations(params.locations);
    }
    return shelf;
}

bool HasDefaultsKey(const std::string& key) { return UserDefaults::Standard().HasKey(key); }
} // namespace

const char* ZoltDefaultAppShelfContentHost() { return RUVOV_ZOLT_APPSHELF_CONTENT_HOST; }

void RegisterAppShelfServiceClasses() { RegisterZoltServiceClass("ZOLTAppShelfServiceImpl", &MakeAppShelfServiceImpl); }

ZOLTAppShelfServiceImpl::ZOLTAppShelfServiceImpl(const Settings& settings)
    : m_Store(settings.store),
      m_Orientation(settings.orientation),
      m_Domain(settings.domain && !settings.domain->empty() ? *settings.domain : ZoltDefaultAppShelfContentHost()),
      m_Language(settings.language),
      m_Error(ZoltkitErrors::ZOLT_NO_ERROR()),
      m_AppShelfServer(settings.serverDomain)
{
    m_AppShelfDir = GetUserCachesPath() + "/zqzolt/appshelf/";
    m_TmpAppShelfDir = GetUserCachesPath() + "/zqzolt/appshelf_tmp/";
    m_DefaultAppShelfExist = ZOLTUtilities::isFileExist(Format("%s%s/content.json", m_AppShelfDir.c_str(),
                                                               kZoltDefaultShelfFolder));
}

ZOLTAppShelfServiceImpl::~ZOLTAppShelfServiceImpl() { GetDefaultNotificationCenter().RemoveObserver(this); }

void ZOLTAppShelfServiceImpl::initAndRegister(const std::shared_ptr<ZOLTAppLifeCycleMgr>& lifeCycle,
                                              std::weak_ptr<ZOLTLocationsInternalDelegate> delegate,
                                              std::weak_ptr<ZOLTRootViewController> rootViewController,
                                              std::shared_ptr<ZOLTAppshelfDelegate> appshelfDelegate)
{
    if (lifeCycle)
        lifeCycle->registerModule(shared_from_this());
    m_AppLifeCycleMgr = lifeCycle;
    m_Delegate = std::move(delegate);
    m_RootViewController = std::move(rootViewController);
    m_AppshelfDelegate = std::move(appshelfDelegate);
    m_ConfigurationFetcherHelper = std::make_unique<ZOLTConfigurationFetcherHelper>(
        ZoltJson(), "appshelf", nullptr, CurrentZoltConfigurationFetcher());
    m_EnableAppShelf = m_ConfigurationFetcherHelper->getBool("enableAppShelf", true);
    std::weak_ptr<ZOLTAppShelfServiceImpl> weak = weak_from_this();
    GetDefaultNotificationCenter().AddObserver(this, kReachabilityChangedNotification, [weak](const Notification&) {
        if (std::shared_ptr<ZOLTAppShelfServiceImpl> self = weak.lock())
            self->reachabilityChanged();
    });
    m_Reachability.startNotifier();
}

void ZOLTAppShelfServiceImpl::setError(const ZoltkitError& error, int priority)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Error = error;
    }
    logToSdk(priority, error.description);
}

void ZOLTAppShelfServiceImpl::logToSdk(int priority, const std::string& message)
{
    ZOLTServiceManager* manager = ZOLTServiceManager::instance();
    if (std::shared_ptr<ZOLTLogger> logger = manager ? manager->logger() : nullptr)
        logger->log(std::string(kZoltShelfLogComponent), priority, message);
}

ZoltkitError ZOLTAppShelfServiceImpl::getZOLTLastError()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Error;
}

std::set<std::string> ZOLTAppShelfServiceImpl::readyLocations() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_ReadyLocations;
}

void ZOLTAppShelfServiceImpl::addReady(const std::string& identifier)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_ReadyLocations.insert(identifier);
}

std::string ZOLTAppShelfServiceImpl::getAppName(const std::string& text) { return ZOLTAppLauncher::getAppName(text); }

void ZOLTAppShelfServiceImpl::setLanguage(const std::string& language)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (language == m_Language)
            return;
        m_Language = language;
    }
    onResume(ALCRS_NEW_SESSION);
}

void ZOLTAppShelfServiceImpl::initLocations(const ZoltJson& locations)
{
    m_Locations = locations.is_object() ? locations : ZoltJson();
    if (m_Locations.empty())
    {
        if (HasDefaultsKey(kZoltNullLocation))
            addReady(kZoltNullLocation);
        return;
    }
    for (auto it = m_Locations.begin(); it != m_Locations.end(); ++it)
        if (it->is_string() && HasDefaultsKey(it->get<std::string>()))
            addReady(it->get<std::string>());
}

bool ZOLTAppShelfServiceImpl::isLocationConfigured(const std::string& location)
{
    return m_Locations.is_object() && m_Locations.contains(location);
}

std::string ZOLTAppShelfServiceImpl::identifierOf(const std::string& name) const
{
    const std::string identifier = ShelfText(m_Locations, name.c_str());
    return identifier.empty() ? kZoltNullLocation : identifier;
}

bool ZOLTAppShelfServiceImpl::isLocationReady(const std::string& location)
{
    if (m_Locations.empty() || !m_EnableAppShelf)
        return false;
    const std::string identifier = identifierOf(location);
    return m_DefaultAppShelfExist || readyLocations().count(identifier) || HasDefaultsKey(identifier);
}

void ZOLTAppShelfServiceImpl::onResume(long state)
{
    if (m_Processing)
    {
        setError(ZoltkitErrors::ZOLT_APPSHELF_PROCESSING_ERROR(), kShelfPriorityInfo);
        ZoltLogf("onResume: %s", getZOLTLastError().description.c_str());
        return;
    }
    m_Connected = m_Reachability.currentReachabilityStatus() != NotReachable;
    if (m_Connected && m_PendingState == 0)
    {
        m_Processing = true;
        if (state == ALCRS_NEW_SESSION || state == ALCRS_RESTART_APP)
            startThread(&ZOLTAppShelfServiceImpl::reloadAppShelf);
        else
            startThread(&ZOLTAppShelfServiceImpl::updateInstallationStatus);
        return;
    }
    // No network (or a state already parked): the gate does not wait, and
    // the locations are reported from what is on disk.
    if (std::shared_ptr<ZOLTAppLifeCycleMgr> lifeCycle = m_AppLifeCycleMgr.lock())
        lifeCycle->onSessionStartLocationDone();
    if (m_PendingState == 0)
        m_PendingState = state;
    reportFromDisk();
}

void ZOLTAppShelfServiceImpl::reportFromDisk()
{
    std::shared_ptr<ZOLTLocationsInternalDelegate> delegate = m_Delegate.lock();
    if (!delegate || !m_Locations.is_object())
        return;
    for (auto it = m_Locations.begin(); it != m_Locations.end(); ++it)
    {
        if (isLocationReady(it.key()))
            delegate->onLocationLoaded(this, it.key());
        else
            delegate->onLocationFailed(this, it.key(), std::nullopt);
    }
}

void ZOLTAppShelfServiceImpl::reachabilityChanged()
{
    if (m_Reachability.currentReachabilityStatus() == NotReachable || m_PendingState == 0)
        return;
    m_Connected = true;
    const long state = m_PendingState;
    m_PendingState = 0;
    onResume(state);
}

void ZOLTAppShelfServiceImpl::startThread(void (ZOLTAppShelfServiceImpl::*body)())
{
    if (!ZoltkitCoreGlobalsExist())
    {
        m_Processing = false;
        return;
    }
    GetZoltTaskRunner().StartThread([self = shared_from_this(), body] { ((*self).*body)(); });
}

void ZOLTAppShelfServiceImpl::reloadAppShelf()
{
    try
    {
        ZoltLog("reloadAppShelf -->");
        ZOLTUtilities::createDir(m_AppShelfDir, true);
        const std::vector<std::string> failed = getConfigurationUrls();
        m_LocationsWithoutURL = failed.size();
        if (failed.empty())
            downloadAppShelfsResources();
        else
        {
            if (m_ShouldDownloadDefaultAppShelf)
            {
                const bool downloaded = downloadDefaultAppShelf();
                for (const std::string& identifier : failed)
                {
                    if (downloaded)
                        reportLoaded(identifier);
                    else
                        reportFailed(identifier,
                                     ZoltkitErrors::ZOLT_APPSHELF_FAILED_TO_GET_CONFIGURATION_URLS_FROM_SERVER_ERROR());
                }
            }
            if (!m_AppShelfLocationsData.empty())
                downloadAppShelfsResources();
            else
            {
                setError(ZoltkitErrors::ZOLT_APPSHELF_FAILED_TO_GET_CONFIGURATION_URLS_FROM_SERVER_ERROR(),
                         kShelfPriorityError);
                ZoltLogf("initializeAppShelf: %s", getZOLTLastError().description.c_str());
            }
        }
    }
    catch (const std::exception& exception)
    {
        setError(ZoltkitErrors::ZOLT_APPSHELF_UKNOWN_ERROR(), kShelfPriorityError);
        ZoltLogf("reloadAppShelf: exception: %s", exception.what());
    }
    ZoltLog("reloadAppShelf <--");
    flushDescriptions();
    m_Processing = false;
}

std::vector<std::string> ZOLTAppShelfServiceImpl::getConfigurationUrls()
{
    m_ShouldDownloadDefaultAppShelf = false;
    m_AppShelfLocationsData.clear();
    const std::string bundleId = ReadInfoPlistString("CFBundleIdentifier").value_or("");
    std::vector<std::string> failed;
    if (m_Locations.empty())
    {
        if (!getConfigurationUrlFronServer(bundleId, std::nullopt))
            failed.push_back(kZoltNullLocation);
        return failed;
    }
    std::set<std::string> asked;
    for (auto it = m_Locations.begin(); it != m_Locations.end(); ++it)
    {
        const std::string identifier = identifierOf(it.key());
        if (!asked.insert(identifier).second)
            continue;
        if (!getConfigurationUrlFronServer(bundleId, identifier))
            failed.push_back(identifier);
    }
    return failed;
}

bool ZOLTAppShelfServiceImpl::getConfigurationUrlFronServer(const std::string& bundleId,
                                                             const std::optional<std::string>& location)
{
    const std::string name = location.value_or(kZoltNullLocation);
    ZoltLogf("getHashKey appId: %s store: %s location %s", bundleId.c_str(), m_Store.c_str(), name.c_str());
    std::string language;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        language = m_Language;
    }
    const std::optional<std::string> url = m_AppShelfServer.getAppShelfConfigurationUrl(
        location, bundleId, m_Store, language.empty() ? std::nullopt : std::optional<std::string>(language),
        m_Orientation);
    if (url && !url->empty())
    {
        const bool exists = UserDefaults::Standard().GetString(name) == *url;
        m_AppShelfLocationsData.emplace_back(location, *url, exists);
        return true;
    }
    ZoltLogf("getHashKey failed to get haskkey from the server, application won't be download for location %s",
             name.c_str());
    checkIfToDownloadDefaultAppShelf(location);
    return false;
}

bool ZOLTAppShelfServiceImpl::checkIfToDownloadDefaultAppShelf(const std::optional<std::string>& location)
{
    const std::string name = location.value_or(kZoltNullLocation);
    if (!m_DefaultAppShelfExist && !m_ShouldDownloadDefaultAppShelf &&
        !ZOLTUtilities::isFileExist(m_AppShelfDir + name + "/content.json") &&
        !ZOLTUtilities::isFileExist(m_AppShelfDir + kZoltDefaultShelfFolder + "/content.json"))
        m_ShouldDownloadDefaultAppShelf = true;
    if (!m_ShouldDownloadDefaultAppShelf)
        reportLoaded(name);
    return m_ShouldDownloadDefaultAppShelf;
}

bool ZOLTAppShelfServiceImpl::downloadDefaultAppShelf()
{
    const char* scheme = m_Domain.rfind("http://", 0) == 0 ? "" : "http://";
    const std::string url = Format("%s%s/appshelf/%s/content.json", scheme, m_Domain.c_str(), m_Store.c_str());
    ZOLTHttpConnector connector;
    const std::optional<std::string> data = connector.startSyncDownload(url);
    if (!data)
    {
        ZoltLogf("downloadDefaultAppShelf failed to donwload content.json file for default appShelf: %s", url.c_str());
        return false;
    }
    ZoltJson content = ZoltJson::parse(*data, nullptr, false);
    if (content.is_discarded() || !content.is_object())
    {
        ZoltLog("downloadDefaultAppShelf failed to parse the file content.json of default appShelf");
        return false;
    }
    ZOLTAppShelfLocationData record(std::string(kZoltDefaultShelfFolder), url, false);
    m_DefaultAppShelfExist = downloadFullAppShelfResources(record, content);
    return m_DefaultAppShelfExist;
}

void ZOLTAppShelfServiceImpl::downloadAppShelfsResources()
{
    bool anyFailed = false;
    for (ZOLTAppShelfLocationData& record : m_AppShelfLocationsData)
    {
        const std::string identifier = record.locationName();
        if (record.exists())
        {
            addReady(identifier);
            const int count = updateInstallationStatus(record);
            if (count != -1)
                logToSdk(kShelfPriorityInfo, "downloadAppShelfsResources success");
            logApplicationNumber(count, identifier);
            reportLoaded(identifier);
            continue;
        }
        if (downloadAppShelfResources(record))
        {
            addReady(identifier);
            logToSdk(kShelfPriorityInfo, "downloadAppShelfsResources success");
            reportLoaded(identifier);
            record.setExists(true);
            UserDefaults::Standard().SetString(identifier, record.configurationUrl());
        }
        else
        {
            reportFailed(identifier, getZOLTLastError());
            anyFailed = true;
        }
    }
    // The default shelf goes once every location has its own content; a
    // location the server gave no URL may still be showing it.
    if (!anyFailed && m_LocationsWithoutURL == 0)
    {
        ZOLTUtilities::deleteFolder(m_AppShelfDir + kZoltDefaultShelfFolder);
        m_DefaultAppShelfExist = false;
    }
}

void ZOLTAppShelfServiceImpl::reportLoaded(const std::string& identifier)
{
    std::shared_ptr<ZOLTLocationsInternalDelegate> delegate = m_Delegate.lock();
    std::shared_ptr<ZOLTAppLifeCycleMgr> lifeCycle = m_AppLifeCycleMgr.lock();
    for (auto it = m_Locations.begin(); m_Locations.is_object() && it != m_Locations.end(); ++it)
    {
        if (!it->is_string() || it->get<std::string>() != identifier)
            continue;
        if (delegate && m_EnableAppShelf)
            delegate->onLocationLoaded(this, it.key());
        else if (delegate)
            delegate->onLocationFailed(this, it.key(), ZoltkitErrors::ZOLT_APPSHELF_SERVICE_IS_DISABLE_ERROR());
        if (it.key() == kSessionStart && lifeCycle)
            lifeCycle->onSessionStartLocationDone();
    }
}

void ZOLTAppShelfServiceImpl::reportFailed(const std::string& identifier, const std::optional<ZoltkitError>& error)
{
    std::shared_ptr<ZOLTLocationsInternalDelegate> delegate = m_Delegate.lock();
    std::shared_ptr<ZOLTAppLifeCycleMgr> lifeCycle = m_AppLifeCycleMgr.lock();
    for (auto it = m_Locations.begin(); m_Locations.is_object() && it != m_Locations.end(); ++it)
    {
        if (!it->is_string() || it->get<std::string>() != identifier)
            continue;
        if (delegate)
            delegate->onLocationFailed(this, it.key(), error);
        if (it.key() == kSessionStart && lifeCycle)
            lifeCycle->onSessionStartLocationDone();
    }
}

void ZOLTAppShelfServiceImpl::onConfigurationFetched(bool)
{
    const bool enabled = m_ConfigurationFetcherHelper ? m_ConfigurationFetcherHelper->getBool("enableAppShelf", true) : true;
    if (enabled == m_EnableAppShelf)
        return;
    m_EnableAppShelf = enabled;
    reportFromDisk();
}

void ZOLTAppShelfServiceImpl::show(const std::string& location)
{
    if (!m_EnableAppShelf)
    {
        ZoltLog("Appshelf is disabled.");
        return;
    }
    if (m_AppShelfWebview.lock())
    {
        ZoltLog("Appshelf is already open - ignoring request to open.");
        return;
    }
    if (!isLocationConfigured(location))
    {
        ZoltLogf("Unknown location: location '%s' is unknown", location.c_str());
        return;
    }
    if (!isLocationReady(location))
    {
        setError(ZoltkitErrors::ZOLT_APPSHELF_LOCATION_IS_NOT_READ_ERROR(), kShelfPriorityError);
        return;
    }
    const std::string identifier = identifierOf(location);
    const std::string folder = readyLocations().count(identifier) ? identifier : kZoltDefaultShelfFolder;
    const std::string url =
        Format("%s%s/skin/index.html?%s=%s", m_AppShelfDir.c_str(), folder.c_str(), "zolt_version", kZoltSdkVersion);
    std::shared_ptr<ZOLTAppShelfWebview> webview =
        ZOLTAppShelfWebview::create(std::dynamic_pointer_cast<ZOLTLocationsInternalDelegate>(m_Delegate.lock()),
                                    m_RootViewController, m_AppshelfDelegate);
    m_AppShelfWebview = webview;
    if (!ZoltkitCoreGlobalsExist())
        return;
    GetZoltTaskRunner().PostToMain([webview, url, location] { webview->loadWebview(url, location); });
}

void ZOLTAppShelfServiceImpl::close()
{
    if (std::shared_ptr<ZOLTAppShelfWebview> webview = m_AppShelfWebview.lock())
        webview->closeWebView(std::nullopt, std::nullopt);
}

std::optional<std::string> ZOLTAppShelfServiceImpl::getHouseAdsConfiguration()
{
    std::string identifier = ShelfText(m_Locations, "moreApps");
    if (identifier.empty())
        identifier = kZoltDefaultShelfFolder;
    std::string path = Format("%s/%s/content.json", m_AppShelfDir.c_str(), identifier.c_str());
    if (!ZOLTUtilities::isFileExist(path))
    {
        if (identifier == kZoltDefaultShelfFolder)
            return std::nullopt;
        path = Format("%s/%s/content.json", m_AppShelfDir.c_str(), kZoltDefaultShelfFolder);
        if (!ZOLTUtilities::isFileExist(path))
            return std::nullopt;
    }
    ZoltJson content;
    if (ReadShelfContentFile(path, content) != ShelfFileRead::kRead)
        return std::nullopt;
    return MakeShelfHouseAds(content);
}
