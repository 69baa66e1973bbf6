// Unzip, the caches folder, the bundle's information and the native log.
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/DeviceInfo.h"
#include "Platform/Application/PlatformUtilities.h"
#include "Platform/ScriptRuntime/EntryPointText.h"
#include "Sdk/Bridge/ZoltBridgeEntryPoints.h"
#include "Sdk/Bridge/ZoltBridgeSupport.h"
#include "Sdk/ZoltkitCore/ZoltUnzip.h"
#include "Sdk/ZoltkitCore/ZoltLog.h"

using ScriptRuntime::EntryPointText;

#include <filesystem>
#include <syslog.h>

extern "C" int32_t zoltRuvovUnzip(const char* zippedFilePath, const char* destinationPath)
{
    // Read into strings once, so the log lines below print the same texts the unzip was given.
    const std::string archive = EntryPointText(zippedFilePath), destination = EntryPointText(destinationPath);
    switch (ZoltUnzipArchive(archive, destination))
    {
    case ZoltUnzipResult::kDone: return 1;
    case ZoltUnzipResult::kCannotOpen: ZoltLogf("zoltRuvovUnzip:: Failed openning %s", archive.c_str()); return 0;
    case ZoltUnzipResult::kCannotExtract:
        ZoltLogf("zoltRuvovUnzip:: Failed unzipping %s to %s", archive.c_str(), destination.c_str());
        return 0;
    }
    // Not reached for the three results above; it gives every path a return value.
    return 0;
}

extern "C" char* zoltUtilsGetCacheDir()
{
    const std::string caches = GetUserCachesPath();
    if (caches.empty())
    {
        ZoltLog("zoltUtilsGetCacheDir: no caches folder");
        return nullptr;
    }
    std::error_code error;
    // A folder that exists already is no error. If making it fails, the line is logged and the
    // path is returned all the same, so a result does not prove that the folder exists.
    std::filesystem::create_directories(caches, error);
    if (error)
        ZoltLogf("zoltUtilsGetCacheDir: cannot make %s: %s", caches.c_str(), error.message().c_str());
    return CopyBridgeText(caches);
}

extern "C" char* zoltUtilsGetBundleVersion()
{
    std::optional<std::string> version = ReadInfoPlistString("CFBundleVersion");
    // The text "(null)" is passed because a null pointer for %s is undefined behaviour.
    ZoltLogf("native bundle version:%s", version ? version->c_str() : "(null)");
    return version ? CopyBridgeText(*version) : nullptr;
}

extern "C" char* zoltUtilsGetBundleIdentifier()
{
    std::optional<std::string> identifier = ReadInfoPlistString("CFBundleIdentifier");
    ZoltLogf("native bundle identifier:%s", identifier ? identifier->c_str() : "(null)");
    return identifier ? CopyBridgeText(*identifier) : nullptr;
}

extern "C" void zoltUtilsNativeLog(const char* text)
{
    const std::string line = EntryPointText(text);
    // LOG_PERROR also prints the line to standard error, and LOG_CONS falls back to the console
    // when the system log cannot be reached.
    openlog(RUVOV_ZOLT_LOG_IDENTITY, LOG_PERROR | LOG_CONS | LOG_PID, LOG_USER);
    // The text goes in as an argument and not as the format, so a script's "50%s" is logged as it
    // is.
    syslog(LOG_WARNING, "%s", line.c_str());
    closelog();
    ZoltLog(line);
    if (IsSystemVersionInRange("7", "8"))
        ZoltLog(line);
}
