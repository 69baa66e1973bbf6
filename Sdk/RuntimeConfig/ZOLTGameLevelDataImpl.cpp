/*
 * Turns a level-data name into a file path and hands back the file's text once a reader has
 * accepted it. read tries the language's file and then the plain one, getPath locates each, and
 * the reader decides whether the content counts. Nothing is cached, so each call searches the disk
 * again. init and setLanguage write process-wide values under levelDataMutex, so the globals must
 * exist before any of this runs.
 */
#include "Sdk/RuntimeConfig/ZOLTGameLevelDataImpl.h"

#include "Platform/Application/ApplicationFolders.h"
#include "Sdk/RuntimeConfig/ZoltRuntimeConfigGlobals.h"
#include "Sdk/ZoltkitCore/ZOLTServiceManager.h"
#include "Sdk/ZoltkitCore/ZOLTUtilities.h"

#include <plist/plist.h>

#include <filesystem>
#include <mutex>

namespace
{
// A name that stays one file name inside its folder.
bool IsPlainName(const std::string& name)
{
    // Two dots are refused anywhere in the name, so "a..b" fails just as ".." does.
    return !name.empty() && name.find('/') == std::string::npos && name.find("..") == std::string::npos;
}

std::optional<std::string> ExistingFile(const std::string& path)
{
    std::error_code error;
    // With an error code the check does not throw; a path that cannot be examined counts as no
    // file.
    return std::filesystem::is_regular_file(path, error) ? std::optional<std::string>(path) : std::nullopt;
}

std::optional<std::string> ReadAsDictionary(const std::string& path)
{
    std::optional<std::string> text = ZOLTUtilities::readUTF8File(path);
    if (!text)
        return std::nullopt;
    plist_t root = nullptr;
    plist_from_memory(text->data(), uint32_t(text->size()), &root);
    const bool dictionary = root && plist_get_node_type(root) == PLIST_DICT;
    if (root)
        plist_free(root);
    // The parsed tree serves only as a check and is already freed; the caller gets the original
    // text.
    return dictionary ? text : std::nullopt;
}
} // namespace

std::shared_ptr<ZOLTService> MakeGameLevelDataImpl(ZOLTServiceManager& manager)
{
    auto service = std::make_shared<ZOLTGameLevelDataImpl>();
    service->init(manager.language(), manager.gameLevelDataParams()->localBaseDir);
    return service;
}

void ZOLTGameLevelDataImpl::init(const std::optional<std::string>& language, const std::optional<std::string>& baseDir)
{
    ZoltRuntimeConfigGlobals& shared = GetZoltRuntimeConfigGlobals();
    std::lock_guard<std::mutex> lock(shared.levelDataMutex);
    shared.language = language;
    shared.baseDir = baseDir;
}

void ZOLTGameLevelDataImpl::setLanguage(const std::string& language)
{
    ZoltRuntimeConfigGlobals& shared = GetZoltRuntimeConfigGlobals();
    std::lock_guard<std::mutex> lock(shared.levelDataMutex);
    shared.language = language;
}

std::optional<std::string> ZOLTGameLevelDataImpl::getPath(bool useLanguage, const std::string& dataName) const
{
    std::optional<std::string> language, baseDir;
    {
        ZoltRuntimeConfigGlobals& shared = GetZoltRuntimeConfigGlobals();
        std::lock_guard<std::mutex> lock(shared.levelDataMutex);
        // Copied so that the lock is released before the runtime configuration and the disk are
        // asked.
        language = shared.language;
        baseDir = shared.baseDir;
    }
    if (!IsPlainName(dataName) || (useLanguage && (!language || !IsPlainName(*language))))
        return std::nullopt;
    const std::string file = dataName + ".plist";
    // Language "de" and name "Info" give "de/Info.plist"; without the language it is "Info.plist".
    const std::string relative = useLanguage ? *language + "/" + file : file;
    ZOLTServiceManager* manager = ZOLTServiceManager::instance();
    if (std::shared_ptr<ZOLTRuntimeConfig> runtimeConfig = manager ? manager->runtimeConfig() : nullptr)
        if (std::optional<std::string> installed = runtimeConfig->relativeToAbsolute(relative))
            return installed;
    // The base folder applies to the application bundle alone: with "Data" the file sought here is
    // "Data/de/Info.plist", while the installed bundle was asked for "de/Info.plist".
    const std::string folder = baseDir ? *baseDir + "/" : std::string();
    return ExistingFile(GetApplicationBundlePath() + "/" + folder + relative);
}

// Falls through to the plain file when the language's file is missing and also when the reader
// refuses its content.
template <class Reader>
std::optional<std::string> ZOLTGameLevelDataImpl::read(const std::string& dataName, Reader reader) const
{
    // This only spares a search: getPath copies the language again and finds nothing if it was
    // cleared meanwhile.
    bool hasLanguage;
    {
        ZoltRuntimeConfigGlobals& shared = GetZoltRuntimeConfigGlobals();
        std::lock_guard<std::mutex> lock(shared.levelDataMutex);
        hasLanguage = shared.language.has_value();
    }
    if (hasLanguage)
        if (std::optional<std::string> path = getPath(true, dataName))
            if (std::optional<std::string> content = reader(*path))
                return content;
    std::optional<std::string> path = getPath(false, dataName);
    return path ? reader(*path) : std::nullopt;
}

std::optional<std::string> ZOLTGameLevelDataImpl::getData(const std::string& dataName) const
{
    return read(dataName, &ReadAsDictionary);
}

std::optional<std::string> ZOLTGameLevelDataImpl::getRawData(const std::string& dataName)
{
    return read(dataName, &ZOLTUtilities::readUTF8File);
}
