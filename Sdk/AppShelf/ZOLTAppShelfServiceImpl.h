#pragma once
// The cross-promotion shelf: for every configured location a local copy of
// its content ("content.json", the unpacked skin, the thumbnails) under the
// caches' "zqzolt/appshelf/<identifier>". A new session or restart starts
// a full refresh from the shelf server on a worker thread, a plain resume
// refreshes the installed marks; a location with nothing to show falls back
// to the default shelf. Each location is reported loaded or failed to the
// locations manager, and "sessionStart" releases the start-up gate. show
// opens the page in the shelf's web view. Main thread, except the refresh
// thread (at most one, guarded by `processing`).
#include "Platform/Application/FileFlushQueue.h"
#include "Platform/Application/Reachability.h"
#include "Sdk/AppShelf/ZOLTAppShelfLocationData.h"
#include "Sdk/AppShelf/ZOLTAppShelfServer.h"
#include "Sdk/ZoltkitCore/ZOLTAppLifeCycleDelegate.h"
#include "Sdk/ZoltkitCore/ZOLTConfigurationFetcherHelper.h"
#include "Sdk/ZoltkitCore/ZOLTLocationsInternalDelegate.h"
#include "Sdk/ZoltkitCore/ZOLTServiceDelegates.h"
#include "Sdk/ZoltkitCore/ZOLTServices.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

class ZOLTAppLifeCycleMgr;
class ZOLTAppShelfWebview;

inline constexpr const char* kZoltDefaultShelfFolder = "default";
inline constexpr const char* kZoltShelfLogComponent = "Appshelf";

// The content host of the default shelf when the configuration names none.
const char* ZoltDefaultAppShelfContentHost();

class ZOLTAppShelfServiceImpl : public ZOLTAppShelfService,
                                public ZOLTAppLifeCycleDelegate,
                                public std::enable_shared_from_this<ZOLTAppShelfServiceImpl>
{
public:
    struct Settings
    {
        std::string store;
        std::optional<std::string> domain;       // the default shelf's content host
        std::optional<std::string> serverDomain; // the shelf server's host
        std::string language;
        std::string orientation;
    };

    explicit ZOLTAppShelfServiceImpl(const Settings& settings);
    ~ZOLTAppShelfServiceImpl() override;

    // Registers with the life-cycle manager and starts listening to the
    // reachability notifier. The delegate (the locations manager) and the
    // provider are held weakly: both outlive the shelf's use of them.
    void initAndRegister(const std::shared_ptr<ZOLTAppLifeCycleMgr>& lifeCycle,
                         std::weak_ptr<ZOLTLocationsInternalDelegate> delegate,
                         std::weak_ptr<ZOLTRootViewController> rootViewController,
                         std::shared_ptr<ZOLTAppshelfDelegate> appshelfDelegate);

    // The service protocol.
    void setLanguage(const std::string& language) override;
    void initLocations(const ZoltJson& locations) override;
    void show(const std::string& location) override;
    void close() override;
    bool isLocationReady(const std::string& location) override;
    bool isLocationConfigured(const std::string& location) override;
    ZoltkitError getZOLTLastError() override;
    std::optional<std::string> getHouseAdsConfiguration() override;
    void onConfigurationFetched(bool fetched) override;

    void onResume(long state) override;
    void onPaused() override {}
    int getPrecentage() override { return 0; }
    void reachabilityChanged();

    // The full refresh and its steps (refresh thread).
    void reloadAppShelf();
    std::vector<std::string> getConfigurationUrls();
    bool getConfigurationUrlFronServer(const std::string& bundleId, const std::optional<std::string>& location);
    bool checkIfToDownloadDefaultAppShelf(const std::optional<std::string>& location);
    bool downloadDefaultAppShelf();
    void downloadAppShelfsResources();

    // One location's content (ZOLTAppShelfContentDownload.cpp).
    bool downloadAppShelfResources(ZOLTAppShelfLocationData& record);
    bool downloadFullAppShelfResources(ZOLTAppShelfLocationData& record, ZoltJson& content);
    bool downloadDiffAppShelfResources(ZOLTAppShelfLocationData& record, ZoltJson& content);
    bool downloadSkin(ZOLTAppShelfLocationData& record, const std::string& dir, const std::string& skinUrl);
    bool downloadAdditionalResources(const ZoltJson& object, const std::string& dir);
    bool downloadAppImages(ZoltJson& content, const std::string& dir, bool checkIfExist);
    int downloadAppsImage(ZoltJson& apps, bool installedPass, const std::string& dir, long numOfApps,
                          bool checkIfExist);
    bool downloadThumbnail(const std::string& url, const std::string& dir, ZoltJson& app);
    void downloadInHouseThumbnail(const std::string& url, const std::string& dir, ZoltJson& app);
    static void addInHouseAdImageToJson(ZoltJson& app, const std::string& path, const char* key);
    bool saveJsonObjectToFile(const ZOLTAppShelfLocationData& record, const std::string& dir, const ZoltJson& content);
    // Flushes the descriptions saved since the last call (the refresh thread's end).
    void flushDescriptions();
    void calculateAndSendNumberOfInstalledApplications(const ZoltJson& content, const std::string& location);
    void logApplicationNumber(int count, const std::string& location);
    void updateInstallationStatus();
    int updateInstallationStatus(const ZOLTAppShelfLocationData& record);
    int downloadMissingThumbnails(const std::string& dir, long numOfApps, const std::vector<ZoltJson*>& apps);

    // The identifier reports, turned into reports per location name.
    void reportLoaded(const std::string& identifier);
    void reportFailed(const std::string& identifier, const std::optional<ZoltkitError>& error);

    bool processing() const { return m_Processing; }
    bool enableAppShelf() const { return m_EnableAppShelf; }
    bool defaultAppShelfExist() const { return m_DefaultAppShelfExist; }
    const std::string& appShelfDir() const { return m_AppShelfDir; }
    const std::string& tmpAppShelfDir() const { return m_TmpAppShelfDir; }
    const std::string& domain() const { return m_Domain; }
    const ZOLTAppShelfServer& appShelfServer() const { return m_AppShelfServer; }
    long pendingState() const { return m_PendingState; }
    std::set<std::string> readyLocations() const;
    std::shared_ptr<ZOLTAppShelfWebview> appShelfWebview() const { return m_AppShelfWebview.lock(); }
    static std::string getAppName(const std::string& text);

private:
    void setError(const ZoltkitError& error, int priority);
    void logToSdk(int priority, const std::string& message);
    void startThread(void (ZOLTAppShelfServiceImpl::*body)());
    void reportFromDisk();
    std::string identifierOf(const std::string& name) const;
    void addReady(const std::string& identifier);

    std::atomic<bool> m_Processing{false};
    std::atomic<bool> m_Connected{false};
    std::atomic<bool> m_DefaultAppShelfExist{false};
    bool m_ShouldDownloadDefaultAppShelf = false;
    size_t m_LocationsWithoutURL = 0; // of the running refresh
    FileFlushQueue m_DescriptionFlushes; // the installed descriptions, flushed before a refresh ends
    std::atomic<bool> m_EnableAppShelf{true};
    std::weak_ptr<ZOLTLocationsInternalDelegate> m_Delegate;
    std::string m_AppShelfDir;
    std::string m_TmpAppShelfDir;
    std::string m_Store;
    std::string m_Orientation;
    std::string m_Domain;
    std::string m_Language;
    ZoltkitError m_Error;
    std::vector<ZOLTAppShelfLocationData> m_AppShelfLocationsData;
    ZOLTAppShelfServer m_AppShelfServer;
    std::weak_ptr<ZOLTAppLifeCycleMgr> m_AppLifeCycleMgr;
    std::set<std::string> m_ReadyLocations;
    std::weak_ptr<ZOLTAppShelfWebview> m_AppShelfWebview;
    Reachability m_Reachability;
    long m_PendingState = 0;
    ZoltJson m_Locations;
    std::weak_ptr<ZOLTRootViewController> m_RootViewController;
    std::shared_ptr<ZOLTAppshelfDelegate> m_AppshelfDelegate;
    std::unique_ptr<ZOLTConfigurationFetcherHelper> m_ConfigurationFetcherHelper;
    mutable std::mutex m_Mutex; // the error, the ready set and the language, shared with the refresh thread
};

// This module's class for the service manager ("ZOLTAppShelfServiceImpl").
void RegisterAppShelfServiceClasses();
