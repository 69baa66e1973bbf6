/*
 * Runs the level-data update as a state machine over m_Status, driven by connector callbacks.
 * runConfig starts a run, downloadFailed and downloadComplete choose the next step from the
 * current status, handleDescriptor compares versions, and install unpacks on a runner thread
 * before finalise swaps the folders. Each run ends in setStatus with kRTCDone or kRTCError, which
 * reports the outcome and notifies the life-cycle manager. The status and flags are atomic because
 * the installing thread writes them too, while m_Mutex guards the version and the error.
 * initAndRegister must come before initialize, and both before a run.
 */
#include "Sdk/RuntimeConfig/ZOLTRuntimeConfigImpl.h"
#include "Sdk/ZoltkitCore/ZoltJsonMembers.h"

#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/PlatformUtilities.h"
#include "Platform/Application/RunLoop.h"
#include "Platform/Application/WriteFileAtomically.h"
#include "Runtime/Base/StringFormat.h"
#include "Sdk/RuntimeConfig/ZOLTGameLevelDataImpl.h"
#include "Sdk/RuntimeConfig/ZOLTRuntimeConfigServer.h"
#include "Sdk/ZoltkitCore/ZOLTAnalytics.h"
#include "Sdk/ZoltkitCore/ZOLTAppLifeCycleMgr.h"
#include "Sdk/ZoltkitCore/ZOLTHttpConnector.h"
#include "Sdk/ZoltkitCore/ZOLTLogger.h"
#include "Sdk/ZoltkitCore/ZOLTServiceManager.h"
#include "Sdk/ZoltkitCore/ZOLTUtilities.h"
#include "Sdk/ZoltkitCore/ZoltClock.h"
#include "Sdk/ZoltkitCore/ZoltLog.h"
#include "Sdk/ZoltkitCore/ZoltServiceClasses.h"
#include "Sdk/RuntimeConfig/ZoltRuntimeConfigGlobals.h"
#include "Sdk/ZoltkitCore/ZoltTaskRunner.h"
#include "Sdk/ZoltkitCore/ZoltUnzip.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"
#include "Sdk/ZoltkitCore/ZoltkitErrors.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
// These reach the logger through fail and setStatus, and count only for kRTCError; the other
// statuses pass 0.
constexpr int kPriorityError = 1;
constexpr int kPriorityWarning = 2;

// Missing and unreadable are kept apart because handleDescriptor records an error for a version
// file it cannot read, but not for one that does not exist.
enum class TextRead
{
    kMissing,
    kUnreadable,
    kRead,
};

TextRead ReadTextFile(const std::string& path, std::string& text)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found)
        return TextRead::kMissing;
    std::optional<std::string> content = ZOLTUtilities::readFile(path);
    if (!content)
        return TextRead::kUnreadable;
    text = std::move(*content);
    return TextRead::kRead;
}

bool WriteText(const std::string& path, const std::string& text)
{
    return WriteFileAtomically(path, text.data(), text.size());
}

// A relative path that stays inside its folder.
bool IsInsidePath(const std::string& relative)
{
    // Whole path parts are compared, so "de/Info.plist" and "a..b" pass while "a/../b" fails.
    if (relative.empty() || relative.front() == '/')
        return false;
    for (const auto& part : std::filesystem::path(relative))
        if (part == "..")
            return false;
    return true;
}

// A text member that is not empty.
std::optional<std::string> TextMember(const ZoltJson& object, const char* key)
{
    std::optional<std::string> text = ZoltJsonText(object, key);
    return text && !text->empty() ? text : std::nullopt;
}

std::shared_ptr<ZOLTService> MakeRuntimeConfigImpl(ZOLTServiceManager& manager)
{
    const RuntimeConfigParams params = *manager.runtimeConfigSource();
    auto service = std::make_shared<ZOLTRuntimeConfigImpl>(GetZoltTaskRunner());
    // This comes first because it sets the status to kRTCNotInitialized, the one status initialize
    // accepts.
    service->initAndRegister(manager.appLifeCycleMgr());
    service->initialize(std::make_shared<ZOLTHttpConnector>(params.domain), manager.store(),
                        params.timeout);
    return service;
}
} // namespace

const char* RuntimeConfigStatusName(int status)
{
    static constexpr const char* kNames[] = {"NotInitialized", "Initialized", "Detecting", "DetectingFixLocation",
                                             "Downloading",    "Installing",  "Done",      "Error"};
    // The names are indexed by the enum's values, so a new status needs its name at the same
    // position and a higher bound here.
    return status >= 0 && status < 8 ? kNames[status] : "Unknown";
}

bool ReadGldDescriptor(const std::string& text, ZoltGldDescriptor& descriptor)
{
    // Exceptions are switched off, so bad text yields a discarded value; the caller's descriptor
    // is then left as it was.
    const ZoltJson parsed = ZoltJson::parse(text, nullptr, false);
    if (parsed.is_discarded())
        return false;
    descriptor = {};
    if (parsed.is_object())
    {
        descriptor.gldVersion = TextMember(parsed, "gldVersion");
        descriptor.gldBundleLocation = TextMember(parsed, "gldBundleLocation");
    }
    return true;
}

std::string ZoltInstalledBundleFolder()
{
    ZoltRuntimeConfigGlobals& shared = GetZoltRuntimeConfigGlobals();
    // The lock is held until the returned copy is made, so a concurrent initialize cannot change
    // the string halfway through.
    std::lock_guard<std::mutex> lock(shared.folderMutex);
    return shared.installedFolder;
}

ZOLTRuntimeConfigImpl::ZOLTRuntimeConfigImpl(ZoltTaskRunner& runner) : m_Error(ZoltkitErrors::ZOLT_NO_ERROR()), m_Runner(runner) {}

ZOLTRuntimeConfigImpl::~ZOLTRuntimeConfigImpl()
{
    if (m_Timer)
        GetMainRunLoop().CancelDelayed(m_Timer);
}

void ZOLTRuntimeConfigImpl::initAndRegister(const std::shared_ptr<ZOLTAppLifeCycleMgr>& lifeCycle)
{
    m_LifeCycle = lifeCycle;
    // shared_from_this needs an object already owned by a shared_ptr, which is why registration is
    // not done in the constructor.
    if (lifeCycle)
        lifeCycle->registerModule(shared_from_this());
    m_Status = kRTCNotInitialized;
    m_Abort = false;
    m_NoUpdate = false;
}

bool ZOLTRuntimeConfigImpl::initialize(std::shared_ptr<ZOLTConnector> connector, const std::string& store,
                                       long miliTimeout)
{
    if (m_Status != kRTCNotInitialized || !connector || store.empty())
        return false;
    m_Timeout = miliTimeout;
    m_AppId = ReadInfoPlistString("CFBundleIdentifier").value_or("");
    m_AppVer = ReadInfoPlistString("CFBundleVersion").value_or("");
    m_Store = store;
    m_Connector = std::move(connector);
    // The application version is part of the path, so a new version starts without the bundle of
    // the old one. There is no trailing "/" because stagingFolder appends to the name: ".../1.0.0"
    // becomes ".../1.0.0_TMP/".
    m_Folder = GetUserCachesPath() + "/zqzolt/gld/" + m_AppVer;
    {
        ZoltRuntimeConfigGlobals& shared = GetZoltRuntimeConfigGlobals();
        std::lock_guard<std::mutex> lock(shared.folderMutex);
        // relativeToAbsolute looks files up through this shared value and not through m_Folder.
        shared.installedFolder = m_Folder;
    }
    if (!ZOLTUtilities::createDir(m_Folder, true))
        return false;
    m_Status = kRTCInitialized;
    return true;
}

// A sibling of the installed folder, so deleting that one leaves the staged files alone. The "/"
// is included, and callers append a file name directly.
std::string ZOLTRuntimeConfigImpl::stagingFolder() const { return m_Folder + "_TMP/"; }

std::optional<std::string> ZOLTRuntimeConfigImpl::gldVersion() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_GldVersion;
}

ZoltkitError ZOLTRuntimeConfigImpl::getZOLTLastError() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Error;
}

std::optional<std::string> ZOLTRuntimeConfigImpl::takeParkedVersion()
{
    const std::string abortFile = stagingFolder() + "abort.txt";
    std::string version;
    if (ReadTextFile(abortFile, version) != TextRead::kRead)
        return std::nullopt;
    // Reading uses the marker up: a second call finds nothing, so a caller must act on the version
    // it gets.
    ZOLTUtilities::deleteFile(abortFile);
    return version;
}

ZoltkitError ZOLTRuntimeConfigImpl::runConfig()
{
    // A bundle parked earlier goes in before anything is fetched, so handleDescriptor later finds
    // its version in version.txt and can skip the download. An empty folder name means initialize
    // has not got that far.
    if (!m_Folder.empty())
        if (std::optional<std::string> parked = takeParkedVersion())
        {
            ZOLTUtilities::deleteFolder(m_Folder);
            ZOLTUtilities::renameFile(stagingFolder(), m_Folder);
            // Written after the swap, since deleting the old folder takes its version.txt along.
            WriteText(m_Folder + "/version.txt", *parked);
        }
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Until a descriptor supplies a new version, the analytics of this run report "NONE".
        m_GldVersion.reset();
    }
    m_Date = ZoltNow();
    ZoltkitError readiness = ZoltkitErrors::ZOLT_NO_ERROR();
    // A run may start from kRTCInitialized, kRTCDone or kRTCError; the statuses listed here refuse
    // it.
    switch (m_Status)
    {
    case kRTCNotInitialized: readiness = ZoltkitErrors::ZOLT_RUNTIME_CONFIG_NOT_INITIALIZED_ERROR(); break;
    case kRTCDetecting:
    case kRTCDetectingFixLocation: readiness = ZoltkitErrors::ZOLT_RUNTIME_CONFIG_DETECTING_ERROR(); break;
    case kRTCDownloading: readiness = ZoltkitErrors::ZOLT_RUNTIME_CONFIG_DOWNLOADING_ERROR(); break;
    case kRTCInstalling: readiness = ZoltkitErrors::ZOLT_RUNTIME_CONFIG_INSTALLING_ERROR(); break;
    default: break;
    }
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Error = readiness;
    }
    if (readiness.code != ZoltkitErrors::ZOLT_NO_ERROR().code)
    {
        // A refused run notifies the manager as well, so that start-up does not wait for a result
        // of this call.
        if (std::shared_ptr<ZOLTAppLifeCycleMgr> lifeCycle = m_LifeCycle.lock())
            lifeCycle->onRuntimeConfigDone();
        return readiness;
    }
    // Both flags belong to one run and are cleared before the timer starts, because the timer is
    // what sets m_Abort.
    m_Abort = false;
    m_NoUpdate = false;
    startTimer();
    // The status has to be set before the request: the server calls downloadFailed inside the
    // call, and that method picks its step from the status.
    setStatus(kRTCDetecting, 0);
    ZOLTRuntimeConfigServer().getLatestBundleLocation(m_AppId, m_AppVer, m_Store, shared_from_this(), *m_Connector);
    return readiness;
}

// A timed-out run counts as ready although its download or installation may still be going on.
bool ZOLTRuntimeConfigImpl::isReady() { return m_Status == kRTCDone || m_Status == kRTCError || m_Abort; }

int ZOLTRuntimeConfigImpl::getDownloadPercentage() const
{
    return m_Status == kRTCDownloading && m_Connector ? m_Connector->getDownloadPercentage() : 0;
}

std::optional<std::string> ZOLTRuntimeConfigImpl::relativeToAbsolute(const std::string& relativePath)
{
    const std::string folder = ZoltInstalledBundleFolder();
    if (folder.empty() || !IsInsidePath(relativePath))
        return std::nullopt;
    const std::string path = folder + "/" + relativePath;
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) ? std::optional<std::string>(path) : std::nullopt;
}

void ZOLTRuntimeConfigImpl::onResume(long state)
{
    if (state != ALCRS_RESTART_APP)
        return;
    const ZoltkitError error = runConfig();
    // The stored error is checked because runConfig returns just its readiness; a fixed-location
    // download that fails to start inside the call shows up only in m_Error.
    const ZoltkitError last = getZOLTLastError();
    if (last.code != ZoltkitErrors::ZOLT_NO_ERROR().code)
        ZoltLogf("ZOLTRuntimeConfigImpl Failed running runtimeConfig error %s", last.description.c_str());
    (void)error;
}

void ZOLTRuntimeConfigImpl::fail(const ZoltkitError& error, int priority)
{
    {
        // The error is stored before the status changes, as setStatus reads it for the analytics
        // and the log. The lock ends first because those reads take the same non-recursive mutex.
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Error = error;
    }
    setStatus(kRTCError, priority);
}

void ZOLTRuntimeConfigImpl::downloadFailed()
{
    switch (m_Status)
    {
    case kRTCDetecting:
        // The first failure leads to the fixed location and does not end the run; a second one, in
        // the new status, does. The status changes before the download starts so that its
        // callbacks are taken as the descriptor's.
        setStatus(kRTCDetectingFixLocation, 0);
        if (!m_Connector->startDownload(Format("rtc/config/%s/%s/%s/gld.json", m_Store.c_str(), m_AppId.c_str(),
                                               m_AppVer.c_str()),
                                        shared_from_this()))
            fail(ZoltkitErrors::ZOLT_RUNTIME_CONFIG_FAILED_TO_DOWNLOAD_GLD_CONFIG_FILE_ERROR(), kPriorityWarning);
        return;
    case kRTCDetectingFixLocation:
        return fail(ZoltkitErrors::ZOLT_RUNTIME_CONFIG_FAILED_TO_DOWNLOAD_GLD_CONFIG_FILE_ERROR(), kPriorityWarning);
    case kRTCDownloading: return fail(ZoltkitErrors::ZOLT_RUNTIME_CONFIG_FAILED_TO_DOWNLOAD_BUNDLE_ERROR(), kPriorityError);
    default:
        ZoltLogf("ZOLTRuntimeConfigImpl downloadFailed:: error state %s", getStatusString().c_str());
        setStatus(kRTCError, kPriorityError);
    }
}

void ZOLTRuntimeConfigImpl::downloadComplete(const std::optional<std::string>& data)
{
    switch (m_Status)
    {
    case kRTCDetecting: return;
    case kRTCDetectingFixLocation: return handleDescriptor(data);
    case kRTCDownloading:
        if (!data)
            return fail(ZoltkitErrors::ZOLT_RUNTIME_CONFIG_FAILED_TO_DOWNLOAD_BUNDLE_ERROR(), kPriorityError);
        // Set before the thread starts; otherwise a quick installation could reach kRTCDone and
        // then be overwritten with kRTCInstalling.
        setStatus(kRTCInstalling, 0);
        // The thread owns a reference to this object and its own copy of the bytes, so neither
        // depends on the caller once this returns.
        m_Runner.StartThread([self = shared_from_this(), bytes = *data] { self->install(bytes); });
        return;
    default:
        ZoltLogf("ZOLTRuntimeConfigImpl downloadComplete:: error state %s", getStatusString().c_str());
        setStatus(kRTCError, kPriorityError);
    }
}

void ZOLTRuntimeConfigImpl::handleDescriptor(const std::optional<std::string>& data)
{
    if (!data)
        return fail(ZoltkitErrors::ZOLT_RUNTIME_CONFIG_FAILED_TO_DOWNLOAD_GLD_CONFIG_FILE_ERROR(), kPriorityError);
    ZoltGldDescriptor descriptor;
    if (!ReadGldDescriptor(*data, descriptor))
        return fail(ZoltkitErrors::ZOLT_RUNTIME_CONFIG_FAILED_TO_PARSE_GLD_CONFIG_FILE_ERROR(), kPriorityError);
    const std::optional<std::string>& version = descriptor.gldVersion;
    if (!version)
        return fail(ZoltkitErrors::ZOLT_RUNTIME_CONFIG_GLD_CONFIG_FILE_MISSING_KEY_ERROR(), kPriorityError);
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Stored before any installation, since install and finalise read the version from here
        // and not from the descriptor.
        m_GldVersion = version;
    }
    std::string installed;
    const TextRead read = ReadTextFile(m_Folder + "/version.txt", installed);
    // An unreadable version file does not stop the run: the bundle is fetched as if none were
    // installed, and a successful end clears this error again in sendAnalytics.
    if (read == TextRead::kUnreadable)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Error = ZoltkitErrors::ZOLT_RUNTIME_CONFIG_FAILED_TO_READ_LOCAL_VERSION_ERROR();
    }
    // Versions are compared as plain text with no ordering, so any difference leads to an update,
    // including a lower number such as "1.9" after "1.10".
    if (read == TextRead::kRead && installed == *version)
    {
        ZoltLog("ZOLTRuntimeConfigImpl NO need to update GLD data");
        // Set before the status so that the outcome is reported as "UpToDate".
        m_NoUpdate = true;
        setStatus(kRTCDone, 0);
        m_Abort = false;
        return;
    }
    if (std::optional<std::string> parked = takeParkedVersion(); parked && !parked->empty())
    {
        // The staged files already are the announced version, so finalise can swap them in without
        // a download.
        if (*parked == *version)
        {
            if (m_Abort)
            {
                ZoltLogf("ZOLTRuntimeConfigImpl Not Finalizing the aborted installation of version: %s since timeout "
                         "elapsed",
                         parked->c_str());
                setStatus(kRTCDone, 0);
                m_Abort = false;
            }
            else
            {
                finalise();
                ZoltLogf("ZOLTRuntimeConfigImpl Finalize the aborted installation of version: %s", parked->c_str());
            }
            return;
        }
        ZoltLogf("ZOLTRuntimeConfigImpl Delete %s_TMP/ since the aborted installation is diffrent from server "
                 "version: %s",
                 m_Folder.c_str(), parked->c_str());
        // The staged bundle is out of date; it is dropped and the run goes on to download the
        // announced one.
        ZOLTUtilities::deleteFolder(stagingFolder());
    }
    // Checked this late because a descriptor without a location is still enough when the version
    // is already installed or parked.
    const std::optional<std::string>& location = descriptor.gldBundleLocation;
    if (!location)
        return fail(ZoltkitErrors::ZOLT_RUNTIME_CONFIG_GLD_CONFIG_FILE_MISSING_KEY_ERROR(), kPriorityError);
    setStatus(kRTCDownloading, 0);
    if (!m_Connector->startDownload(*location, shared_from_this()))
        fail(ZoltkitErrors::ZOLT_RUNTIME_CONFIG_FAILED_TO_DOWNLOAD_BUNDLE_ERROR(), kPriorityError);
}

void ZOLTRuntimeConfigImpl::install(const std::string& data)
{
    // Leftovers of an earlier bundle would otherwise mix with the files unpacked now.
    ZOLTUtilities::deleteFolder(stagingFolder());
    // The archive lies in the installed folder, so finalise removes it together with that folder.
    // If unpacking fails, the level data installed before is still in place.
    const std::string archive = m_Folder + "/tmp.zip";
    WriteFileAtomically(archive, data.data(), data.size());
    if (ZoltUnzipArchive(archive, stagingFolder()) != ZoltUnzipResult::kDone)
        return fail(ZoltkitErrors::ZOLT_RUNTIME_CONFIG_FAILED_TO_UNZIP_BUNDLE_ERROR(), kPriorityError);
    // After a time-out the game may already be reading the installed folder, so the new bundle is
    // left in staging and not swapped in.
    if (!m_Abort)
        return finalise();
    const std::string version = gldVersion().value_or("");
    // Written after unpacking has succeeded, so the marker stands for a fully unpacked bundle.
    WriteText(stagingFolder() + "abort.txt", version);
    ZOLTUtilities::deleteFile(archive);
    ZoltLogf("ZOLTRuntimeConfigImpl installBundle: abort installation of version: %s", version.c_str());
    // The status changes while m_Abort is still set, so the outcome is "Abort"; clearing the flag
    // first would report "Success" and make isReady false for a moment.
    setStatus(kRTCDone, 0);
    m_Abort = false;
}

// Runs on the installing thread after a download, or on the caller's thread when handleDescriptor
// finds a matching parked bundle.
void ZOLTRuntimeConfigImpl::finalise()
{
    // The old folder goes first to free its name for the staged one.
    ZOLTUtilities::deleteFolder(m_Folder);
    ZOLTUtilities::renameFile(stagingFolder(), m_Folder);
    // A run started meanwhile cleared the version: the bundle stays unrecorded.
    if (std::optional<std::string> version = gldVersion())
        WriteText(m_Folder + "/version.txt", *version);
    setStatus(kRTCDone, 0);
    m_Abort = false;
}

void ZOLTRuntimeConfigImpl::startTimer()
{
    // A new run replaces the timer of the previous one, which could otherwise abort it too early.
    if (m_Timer)
        GetMainRunLoop().CancelDelayed(m_Timer);
    m_Timer = 0;
    // A negative time-out means no limit. Otherwise it is in milliseconds: 2500 waits 2.5 seconds.
    if (m_Timeout < 0)
        return;
    // A weak pointer lets the object be destroyed while the timer is pending.
    std::weak_ptr<ZOLTRuntimeConfigImpl> weak = weak_from_this();
    m_Timer = GetMainRunLoop().PostAfter(double(m_Timeout) / 1000.0, [weak] {
        if (std::shared_ptr<ZOLTRuntimeConfigImpl> self = weak.lock())
        {
            // The timer has fired, so its number is forgotten and not cancelled later.
            self->m_Timer = 0;
            self->abortRunConfig();
        }
    });
}

// Stops nothing by itself: it sets the flag that install consults and notifies the manager, while
// the run continues in its current status. The manager is therefore notified again when the run
// ends.
void ZOLTRuntimeConfigImpl::abortRunConfig()
{
    if (m_Status == kRTCDone || m_Status == kRTCError)
        return;
    m_Abort = true;
    if (std::shared_ptr<ZOLTAppLifeCycleMgr> lifeCycle = m_LifeCycle.lock())
        lifeCycle->onRuntimeConfigDone();
}

void ZOLTRuntimeConfigImpl::setStatus(int status, int priority)
{
    if (status != kRTCError)
        ZoltLogf("ZOLTRuntimeConfigImpl Status change to %s", RuntimeConfigStatusName(status));
    // Stored before the manager is notified, so isReady already answers true if asked from there.
    m_Status = status;
    if (status != kRTCDone && status != kRTCError)
        return;
    // The order of the tests matters: a failure wins over everything, and an up-to-date bundle is
    // reported as such even after a time-out.
    sendAnalytics(status == kRTCError ? "Failed" : m_NoUpdate ? "UpToDate" : m_Abort ? "Abort" : "Success");
    if (std::shared_ptr<ZOLTAppLifeCycleMgr> lifeCycle = m_LifeCycle.lock())
        lifeCycle->onRuntimeConfigDone();
    if (status != kRTCError)
        return;
    ZOLTServiceManager* manager = ZOLTServiceManager::instance();
    if (std::shared_ptr<ZOLTLogger> logger = manager ? manager->logger() : nullptr)
        logger->log("RunTimeConfig", priority, getZOLTLastError().description);
}

// Besides reporting, this clears m_Error for every outcome but "Failed", even when there is no
// analytics service.
void ZOLTRuntimeConfigImpl::sendAnalytics(const char* outcome)
{
    const bool failed = std::string(outcome) == "Failed";
    // Read before the block below, because gldVersion locks the same mutex.
    const std::string version = gldVersion().value_or("NONE");
    const double seconds = ZoltNow() - m_Date;
    // Whole seconds, cut off and capped: 3.7 gives "3", 10.0 gives "10" and 10.4 gives "10+".
    ZoltJson params = {{"status", outcome}, {"time", seconds > 10 ? std::string("10+") : Format("%d", int(seconds))}};
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (failed)
            params["error"] = m_Error.description;
        else
            m_Error = ZoltkitErrors::ZOLT_NO_ERROR();
    }
    ZOLTServiceManager* manager = ZOLTServiceManager::instance();
    std::shared_ptr<ZOLTAnalytics> analytics = manager ? manager->analytics() : nullptr;
    if (!analytics)
        return;
    analytics->logEvent("Gld Version", ZoltJson{{"version", version}}, false);
    analytics->logEvent("Run Time Config", params, false);
}

void RegisterRuntimeConfigServiceClasses()
{
    RegisterZoltServiceClass("ZOLTRuntimeConfigImpl", &MakeRuntimeConfigImpl);
    RegisterZoltServiceClass("ZOLTGameLevelDataImpl", &MakeGameLevelDataImpl);
}
