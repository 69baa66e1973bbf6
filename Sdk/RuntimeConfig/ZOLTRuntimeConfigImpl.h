#pragma once
// The runtime configuration: at each restart it fetches the descriptor
// "gld.json" for this application version from the content domain, and
// when the announced level-data version differs from the installed one it
// downloads the zipped bundle, unpacks it into the staging folder beside
// the installed folder and swaps it in. A time-out releases the start-up
// gate early; a bundle that arrives after it is parked ("abort.txt") and
// swapped in at the next restart. Main thread, except the installing
// thread, which also makes the final status change.
#include "Sdk/ZoltkitCore/ZOLTAppLifeCycleDelegate.h"
#include "Sdk/ZoltkitCore/ZOLTConnector.h"
#include "Sdk/ZoltkitCore/ZOLTServices.h"
#include "Sdk/ZoltkitCore/ZoltkitError.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

class ZOLTAppLifeCycleMgr;
class ZoltTaskRunner;

enum ZOLTRuntimeConfigStatus : int
{
    kRTCNotInitialized = 0,
    kRTCInitialized = 1,
    kRTCDetecting = 2,
    kRTCDetectingFixLocation = 3,
    kRTCDownloading = 4,
    kRTCInstalling = 5,
    kRTCDone = 6,
    kRTCError = 7,
};

const char* RuntimeConfigStatusName(int status);

// What "gld.json" announces: the members that are non-empty texts.
struct ZoltGldDescriptor
{
    std::optional<std::string> gldVersion;
    std::optional<std::string> gldBundleLocation;
};
// False when the text is not JSON; a JSON value that is no object announces nothing.
bool ReadGldDescriptor(const std::string& text, ZoltGldDescriptor& descriptor);
// The installed-bundle folder of this application version (no trailing
// "/"); empty until a runtime configuration was initialised.
std::string ZoltInstalledBundleFolder();

class ZOLTRuntimeConfigImpl : public ZOLTRuntimeConfig,
                              public IZOLTConnectorDelegate,
                              public ZOLTAppLifeCycleDelegate,
                              public std::enable_shared_from_this<ZOLTRuntimeConfigImpl>
{
public:
    explicit ZOLTRuntimeConfigImpl(ZoltTaskRunner& runner);
    ~ZOLTRuntimeConfigImpl() override;

    // Registers with the life-cycle manager; status 0.
    void initAndRegister(const std::shared_ptr<ZOLTAppLifeCycleMgr>& lifeCycle);
    // True when initialised: status 0, a connector and a store are needed.
    bool initialize(std::shared_ptr<ZOLTConnector> connector, const std::string& store, long miliTimeout);

    ZoltkitError runConfig();
    bool isReady() override;
    int getStatus() const { return m_Status; }
    std::string getStatusString() const { return RuntimeConfigStatusName(m_Status); }
    ZoltkitError getZOLTLastError() const;
    int getDownloadPercentage() const;
    std::optional<std::string> relativeToAbsolute(const std::string& relativePath) override;

    void onResume(long state) override;
    void onPaused() override {}
    int getPrecentage() override { return 1; }

    void downloadFailed() override;
    void downloadComplete(const std::optional<std::string>& data) override;

    bool abort() const { return m_Abort; }
    bool noUpdate() const { return m_NoUpdate; }

private:
    void handleDescriptor(const std::optional<std::string>& data);
    void install(const std::string& data);
    void finalise();
    // A parked bundle's version (read and deleted); none when there is none.
    std::optional<std::string> takeParkedVersion();
    void startTimer();
    void abortRunConfig();
    void setStatus(int status, int priority);
    void fail(const ZoltkitError& error, int priority);
    void sendAnalytics(const char* outcome);
    std::optional<std::string> gldVersion() const;
    std::string stagingFolder() const;

    std::atomic<bool> m_Abort{false};
    std::atomic<bool> m_NoUpdate{false};
    std::atomic<int> m_Status{kRTCNotInitialized};
    std::string m_AppId;
    std::string m_AppVer;
    std::string m_Store;
    std::optional<std::string> m_GldVersion;
    std::shared_ptr<ZOLTConnector> m_Connector;
    ZoltkitError m_Error;
    int m_Timer = 0;
    double m_Date = 0;
    long m_Timeout = -1;
    std::string m_Folder;
    std::weak_ptr<ZOLTAppLifeCycleMgr> m_LifeCycle;
    ZoltTaskRunner& m_Runner;
    mutable std::mutex m_Mutex; // the version and the error, shared with the installing thread
};

// The classes of this module for the service manager ("ZOLTRuntimeConfigImpl", "ZOLTGameLevelDataImpl").
void RegisterRuntimeConfigServiceClasses();
