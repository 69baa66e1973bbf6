// One location's shelf content onto the disk: the full download into the
// staging folder then moved into place, the update download in place, the
// skin, the additional resources and the thumbnails, and the installed
// marks. Everything runs on the shelf's refresh thread.
#include "Platform/Application/WriteFileAtomically.h"
#include "Platform/Application/WriteFileInPlace.h"
#include "Runtime/Base/StringFormat.h"
#include "Sdk/AppShelf/AppShelfContent.h"
#include "Sdk/ZoltkitCore/ZoltJsonMembers.h"
#include "Sdk/AppShelf/ZOLTAppShelfServiceImpl.h"
#include "Sdk/ZoltkitCore/ZOLTAnalytics.h"
#include "Sdk/ZoltkitCore/ZOLTAppLauncher.h"
#include "Sdk/ZoltkitCore/ZOLTHttpConnector.h"
#include "Sdk/ZoltkitCore/ZOLTServiceManager.h"
#include "Sdk/ZoltkitCore/ZOLTUtilities.h"
#include "Sdk/ZoltkitCore/ZoltClock.h"
#include "Sdk/ZoltkitCore/ZoltLog.h"
#include "Sdk/ZoltkitCore/ZoltUnzip.h"
#include "Sdk/ZoltkitCore/ZoltkitErrors.h"

#include <exception>
#include <string_view>

namespace
{
// Fetches a location's description, then the skin archive, extra resources and thumbnails it
// names, and writes content.json last, so that its presence marks an installed location.
// downloadAppShelfResources takes the full path when no content.json is installed and the update
// path otherwise; both stop at the first required file that fails. On the way the description
// itself is changed: apps gain "installed" and "existOnDisk", and image URLs become disk paths,
// and this changed form is what gets saved. updateInstallationStatus later reads it back to renew
// the marks without asking the server. Saved descriptions are queued in m_DescriptionFlushes, and
// flushDescriptions waits for them before the refresh is declared over.
constexpr int kDownloadPriorityError = 1;
constexpr int kDownloadPriorityInfo = 3;

std::optional<std::string> DownloadShelfFile(const std::string& url)
{
    // The connector serves one request. Callers take no value as a failed download, whereas an
    // empty body counts as data and is written as an empty file.
    ZOLTHttpConnector connector;
    return connector.startSyncDownload(url);
}

// Downloaded files are a cache: whole or absent, not flushed one by one.
// Inside the staging folder, which moves into place only whole, a file is
// written under its own name; elsewhere through a temporary file and a rename.
bool WriteShelfFile(const std::string& path, const std::string& bytes, const std::string& staging)
{
    // A plain text prefix test. It works because staging paths are built by appending to the same
    // m_TmpAppShelfDir that callers pass here. Files of the update download lie in the installed
    // folder, where they may be in use, and take the rename instead.
    if (path.starts_with(staging))
        return WriteFileInPlace(path, bytes.data(), bytes.size());
    return WriteFileAtomically(path, bytes.data(), bytes.size(), WriteDurability::kCache);
}

// Where a URL's file goes in a location folder; none for a name that is unsafe.
std::optional<std::string> ThumbnailPath(const std::string& dir, const std::string& url)
{
    std::optional<std::string> name = ShelfFileNameOfURL(url);
    if (!name)
    {
        ZoltLogf("refused the file name of %s", url.c_str());
        return std::nullopt;
    }
    return dir + "/apps/thumbnails/" + *name;
}

const ZoltJson* Member(const ZoltJson& object, const char* key)
{
    // A value that is not an object is treated like a missing key, so callers can walk a badly
    // shaped description without a throw. The pointer leads into the object and lives no longer
    // than it does.
    if (!object.is_object())
        return nullptr;
    auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// The cast gives back the write access the caller already had, since the object came in as a
// non-const reference.
ZoltJson* MutableMember(ZoltJson& object, const char* key) { return const_cast<ZoltJson*>(Member(object, key)); }

const ZoltJson kNoJson; // null: walks as empty

void SendShelfEvent(const std::string& name, const ZoltJson& params)
{
    // Without a manager or its analytics the event is dropped, and the download goes on.
    ZOLTServiceManager* manager = ZOLTServiceManager::instance();
    if (std::shared_ptr<ZOLTAnalytics> analytics = manager ? manager->analytics() : nullptr)
        analytics->logEvent(name, params, false);
}

// Asked anew on each call. The stored "installed" mark is merely compared with this answer or
// overwritten by it.
bool IsInstalled(const ZoltJson& app) { return ZOLTAppLauncher::isLocalApp(ShelfText(app, "bundleId")); }
} // namespace

bool ZOLTAppShelfServiceImpl::downloadAppShelfResources(ZOLTAppShelfLocationData& record)
{
    const std::string identifier = record.locationName();
    const std::string& url = record.configurationUrl();
    const std::optional<std::string> data = m_AppShelfServer.getAppShelfConfiguration(url);
    // Runs when the configuration can't be fetched or parsed and when a full download fails. A
    // failed update does not call it, because that location already has installed content.
    auto fallBack = [&] {
        if (checkIfToDownloadDefaultAppShelf(record.mylocation()))
            downloadDefaultAppShelf();
    };
    if (!data || data->empty())
    {
        fallBack();
        ZoltLogf("downloadFullAppShelfResources failed to get AppShelf configuration for location: %s, "
                 "configurationUrl: %s",
                 identifier.c_str(), url.c_str());
        setError(ZoltkitErrors::ZOLT_APPSHELF_FAILED_TO_GET_CONFIG_FOR_CONFIGURATION_URLS_ERROR(), kDownloadPriorityError);
        return false;
    }
    // With exceptions turned off a bad text gives a discarded value instead of a throw. Valid JSON
    // that is not an object, such as a list, is refused in the same check.
    ZoltJson content = ZoltJson::parse(*data, nullptr, false);
    if (content.is_discarded() || !content.is_object())
    {
        fallBack();
        ZoltLogf("downloadFullAppShelfResources failed to parse the file content.json: %s, configurationUrl: %s",
                 identifier.c_str(), url.c_str());
        setError(ZoltkitErrors::ZOLT_APPSHELF_FAILED_PARSE_CONFIGURATION_ERROR(), kDownloadPriorityError);
        return false;
    }
    // A folder without content.json is treated as not installed, even if other files are in it,
    // and is fetched in full.
    if (ZOLTUtilities::isFileExist(m_AppShelfDir + identifier + "/content.json"))
        return downloadDiffAppShelfResources(record, content);
    if (!downloadFullAppShelfResources(record, content))
    {
        fallBack();
        return false;
    }
    // Reached after a full download alone; the update path has already returned.
    calculateAndSendNumberOfInstalledApplications(content, identifier);
    return true;
}

bool ZOLTAppShelfServiceImpl::downloadFullAppShelfResources(ZOLTAppShelfLocationData& record, ZoltJson& content)
{
    const double start = ZoltNow();
    const std::string identifier = record.locationName();
    const std::string staging = m_TmpAppShelfDir + identifier;
    // An earlier run may have stopped halfway and left files here, which would otherwise move into
    // place with the new ones.
    ZOLTUtilities::deleteFolder(staging);
    // The image writers don't create folders, so this one must exist before the first of them
    // runs.
    ZOLTUtilities::createDir(staging + "/apps/thumbnails", true);
    const std::string skinUrl = ShelfText(content, "skinUrl");
    if (skinUrl.empty())
    {
        ZoltLogf("downloadFullAppShelfResources the parameter '%s' is missing in configuration file for location: %s, "
                 "configurationUrl: %s",
                 "skinUrl", identifier.c_str(), record.configurationUrl().c_str());
        setError(ZoltkitErrors::ZOLT_APPSHELF_MANDATORY_CONFIGURATION_MISSING_ERROR(), kDownloadPriorityError);
        return false;
    }
    // Both set their own error before they return false, so nothing is added here.
    if (!downloadSkin(record, staging, skinUrl) || !downloadAdditionalResources(content, staging))
        return false;
    // The staging folder starts out empty, so there is no point in looking for images that are
    // already there.
    if (!downloadAppImages(content, staging, false))
    {
        ZoltLogf("downloadFullAppShelfResources failed to download all images, location: %s, configurationUrl: %s",
                 identifier.c_str(), record.configurationUrl().c_str());
        return false;
    }
    // The staging folder replaces the installed one whole.
    const std::string installed = m_AppShelfDir + identifier;
    // The old folder goes first so that the rename finds its target free. The new one has no
    // content.json until the save below, so if the run stops in between, or the save fails, the
    // next refresh does a full download again.
    ZOLTUtilities::deleteFolder(installed);
    ZOLTUtilities::renameFile(staging, installed);
    if (!saveJsonObjectToFile(record, installed, content))
    {
        setError(ZoltkitErrors::ZOLT_APPSHELF_FAILED_TO_SAVE_CONFIG_FILE_ERROR(), kDownloadPriorityError);
        return false;
    }
    logToSdk(kDownloadPriorityInfo, Format("Download time %f for location %s", ZoltNow() - start, identifier.c_str()));
    return true;
}

bool ZOLTAppShelfServiceImpl::downloadDiffAppShelfResources(ZOLTAppShelfLocationData& record, ZoltJson& content)
{
    const std::string identifier = record.locationName();
    const std::string installed = m_AppShelfDir + identifier;
    const std::string staging = m_TmpAppShelfDir + identifier;
    ZoltJson local;
    // The installed description is needed for its skinUrl. A file that is missing and one that
    // does not parse give different errors, and both end the update before anything is touched.
    switch (ReadShelfContentFile(installed + "/content.json", local))
    {
    case ShelfFileRead::kMissing:
        setError(ZoltkitErrors::ZOLT_APPSHELF_FAILED_TO_READ_LOCAL_CONFIG_FILE_ERROR(), kDownloadPriorityError);
        return false;
    case ShelfFileRead::kNotJson:
        setError(ZoltkitErrors::ZOLT_APPSHELF_FAILED_PARSE_LOCAL_CONFIGURATION_FILE_ERROR(), kDownloadPriorityError);
        return false;
    case ShelfFileRead::kRead: break;
    }
    const std::string skinUrl = ShelfText(content, "skinUrl");
    // The skin is judged by its URL text alone: the same URL means it is not fetched again.
    const bool newSkin = skinUrl != ShelfText(local, "skinUrl");
    if (newSkin)
    {
        // A new skin is prepared in staging while the installed one stays in use. downloadSkin
        // creates the folder again.
        ZOLTUtilities::deleteFolder(staging);
        if (skinUrl.empty() || !downloadSkin(record, staging, skinUrl))
        {
            if (skinUrl.empty())
                setError(ZoltkitErrors::ZOLT_APPSHELF_MANDATORY_CONFIGURATION_MISSING_ERROR(), kDownloadPriorityError);
            return false;
        }
    }
    ZOLTUtilities::createDir(installed + "/apps/thumbnails", true);
    if (!downloadAdditionalResources(content, installed))
        return false;
    // Passing true keeps images already on the disk, so an update fetches those whose file name is
    // new.
    if (!downloadAppImages(content, installed, true))
    {
        ZoltLogf("downloadFullAppShelfResources failed to download all images, location: %s , configurationUrl: %s",
                 identifier.c_str(), record.configurationUrl().c_str());
        return false;
    }
    // The swap waits until the images are there, so a failure further up leaves the old skin
    // together with the old description.
    if (newSkin)
    {
        ZOLTUtilities::deleteFolder(installed + "/skin");
        ZOLTUtilities::renameFile(staging + "/skin", installed + "/skin");
        ZOLTUtilities::deleteFolder(staging);
    }
    // Saved after the swap, because the stored skinUrl tells the next update which skin is
    // installed. If the run ends before this point, the old URL still differs from the server's
    // and the skin is fetched again.
    if (!saveJsonObjectToFile(record, installed, content))
    {
        setError(ZoltkitErrors::ZOLT_APPSHELF_FAILED_TO_SAVE_CONFIG_FILE_ERROR(), kDownloadPriorityError);
        return false;
    }
    return true;
}

// Both callers pass the staging folder, so unpacking never writes over the installed skin.
bool ZOLTAppShelfServiceImpl::downloadSkin(ZOLTAppShelfLocationData& record, const std::string& dir,
                                           const std::string& skinUrl)
{
    const std::string identifier = record.locationName();
    const std::optional<std::string> data = DownloadShelfFile(skinUrl);
    if (!data)
    {
        ZoltLogf("downloadSkin failed to download skinUrl: %s, location %s, configurationUrl: %s", skinUrl.c_str(),
                 identifier.c_str(), record.configurationUrl().c_str());
        setError(ZoltkitErrors::ZOLT_APPSHELF_FAILED_TO_DOWNLOAD_SKIN_URL_ERROR(), kDownloadPriorityError);
        return false;
    }
    const std::string skinDir = dir + "/skin";
    ZOLTUtilities::createDir(skinDir, true);
    // The name is needed for the log and for the clean-up below, not for the download, so a URL
    // without a usable name can fall back to "skin.zip".
    const std::string fileName = ShelfFileNameOfURL(skinUrl).value_or("skin.zip");
    // Unpacked from the download itself: the archive never needs a file of
    // its own. An entry of the archive's name goes, as the archive would.
    const std::string archive = skinDir + "/" + fileName;
    const bool unpacked = ZoltUnzipBytes(*data, skinDir) == ZoltUnzipResult::kDone;
    if (!unpacked)
    {
        ZoltLogf("downloadSkin failed to unzip layout file: %s, location %s, configurationUrl: %s", fileName.c_str(),
                 identifier.c_str(), record.configurationUrl().c_str());
        setError(ZoltkitErrors::ZOLT_APPSHELF_FAILED_TO_UNZIP_LAYOUT_FILE_ERROR(), kDownloadPriorityError);
    }
    // Done after a failure too. Whatever else a failed unpacking leaves stays in staging, which
    // both callers empty before they fetch a skin again.
    ZOLTUtilities::deleteFile(archive);
    return unpacked;
}

// Serves the whole description as well as a single app, and puts the files among the thumbnails. A
// missing member, or one that is not an object, means there is nothing to fetch and counts as
// success.
bool ZOLTAppShelfServiceImpl::downloadAdditionalResources(const ZoltJson& object, const std::string& dir)
{
    if (!object.is_object() || !object.contains("additionalResources"))
        return true;
    const ZoltJson& resources = object.at("additionalResources");
    if (!resources.is_object())
        return true;
    for (const ZoltJson& resource : resources)
    {
        const std::string url = ShelfText(resource, "url");
        const std::optional<std::string> path = ThumbnailPath(dir, url);
        const std::optional<std::string> data = path ? DownloadShelfFile(url) : std::nullopt;
        // Data can exist only where there was a path, so testing data first also guards the use of
        // *path. Files are fetched again even if they exist, and the first failure ends the walk
        // with the earlier files left in place.
        if (!data || !WriteShelfFile(*path, *data, m_TmpAppShelfDir))
        {
            ZoltLogf("downloadAdditionalResources failed to download file: %s", url.c_str());
            setError(ZoltkitErrors::ZOLT_APPSHELF_FAILED_TO_DOWNLOAD_ADDITIONAL_RESOURCES_ERROR(), kDownloadPriorityError);
            return false;
        }
    }
    return true;
}

bool ZOLTAppShelfServiceImpl::downloadAppImages(ZoltJson& content, const std::string& dir, bool checkIfExist)
{
    ZoltJson* boxes = MutableMember(content, "promotionBoxes");
    // A description without promotion boxes is accepted, but a box without apps, further down,
    // fails the whole download.
    if (!boxes || !boxes->is_object())
        return true;
    for (ZoltJson& box : *boxes)
    {
        const long numOfApps = ZoltJsonInteger(box, "numOfApps").value_or(0);
        ZoltJson* apps = MutableMember(box, "apps");
        if (!apps || !apps->is_array() || apps->empty())
        {
            ZoltLog("downloadAppImages invalid configuration, contain zero applications");
            setError(ZoltkitErrors::ZOLT_APPSHELF_CONFIGURATION_NUM_OF_APPS_ERROR(), kDownloadPriorityError);
            return false;
        }
        const int notInstalled = downloadAppsImage(*apps, false, dir, numOfApps, checkIfExist);
        // Apps already on the device just fill up a box. With numOfApps 4 and three others found,
        // the second pass runs; with four found it is skipped and counts as 0. A failed first pass
        // (-1) skips it too and is caught below.
        const int installed =
            notInstalled >= 0 && notInstalled < numOfApps ? downloadAppsImage(*apps, true, dir, numOfApps, checkIfExist) : 0;
        if (notInstalled < 0 || installed < 0)
        {
            ZoltLog("downloadAppImages failed to download some resources");
            return false;
        }
    }
    return true;
}

// Fetches the files of one kind of app, installed or not, and returns how many it handled, or -1
// as soon as a required file fails. A limit below 1 gives 0, which is not an error.
int ZOLTAppShelfServiceImpl::downloadAppsImage(ZoltJson& apps, bool installedPass, const std::string& dir,
                                               long numOfApps, bool checkIfExist)
{
    if (!apps.is_array() || apps.empty() || numOfApps < 1)
        return 0;
    int count = 0;
    for (ZoltJson& app : apps)
    {
        // Apps past the limit are not reached, so this pass neither marks them nor fetches their
        // files.
        if (count >= numOfApps)
            break;
        if (!app.is_object())
            continue;
        const bool installed = IsInstalled(app);
        // Set before the filter, so an app gets its mark even when this pass then leaves it out.
        // An app without an applicationId is marked but never counted.
        app["installed"] = installed;
        if (ShelfText(app, "applicationId").empty() || installed != installedPass)
            continue;
        const std::string thumbnail = ShelfText(app, "thumbnail");
        const std::optional<std::string> existing = ThumbnailPath(dir, thumbnail);
        // An image that exists is recognised by name, not by content. Its path must still go into
        // the description, which has come fresh from the server with a URL there.
        if (checkIfExist && existing && ZOLTUtilities::isFileExist(*existing))
            addInHouseAdImageToJson(app, *existing, "thumbnail");
        else if (!downloadThumbnail(thumbnail, dir, app))
            return -1;
        if (!downloadAdditionalResources(app, dir))
            return -1;
        // The in-house picture is optional: its result is not looked at, and the app counts
        // without it.
        if (app.contains("inHouseThumbnail"))
            downloadInHouseThumbnail(ShelfText(app, "inHouseThumbnail"), dir, app);
        // Set once the required files are there. downloadMissingThumbnails relies on this mark,
        // and on "thumbnail" still holding a URL in apps that don't have it.
        app["existOnDisk"] = true;
        ++count;
    }
    return count;
}

bool ZOLTAppShelfServiceImpl::downloadThumbnail(const std::string& url, const std::string& dir, ZoltJson& app)
{
    const std::optional<std::string> path = ThumbnailPath(dir, url);
    std::optional<std::string> data = path ? DownloadShelfFile(url) : std::nullopt;
    // One more try, for a failed download but not for a refused name, which would be refused
    // again.
    if (path && !data)
    {
        ZoltLogf("downloadThumbnail failed to download thumbnail file: %s, will try again", url.c_str());
        data = DownloadShelfFile(url);
    }
    // A refused name leaves data empty, so *path is not reached without a path.
    if (!data || !WriteShelfFile(*path, *data, m_TmpAppShelfDir))
    {
        ZoltLogf("downloadThumbnail failed to download thumbnail file: %s", url.c_str());
        setError(ZoltkitErrors::ZOLT_APPSHELF_FAILED_TO_DOWNLOAD_THUMBNAIL(), kDownloadPriorityError);
        return false;
    }
    addInHouseAdImageToJson(app, *path, "thumbnail");
    return true;
}

// A failure is silent and leaves the member as the server sent it, a URL instead of a disk path.
// An existing file is used whatever the kind of download, so apps that share a picture fetch it
// once.
void ZOLTAppShelfServiceImpl::downloadInHouseThumbnail(const std::string& url, const std::string& dir, ZoltJson& app)
{
    const std::optional<std::string> path = ThumbnailPath(dir, url);
    if (!path)
        return;
    if (ZOLTUtilities::isFileExist(*path))
        return addInHouseAdImageToJson(app, *path, "inHouseThumbnail");
    const std::optional<std::string> data = DownloadShelfFile(url);
    if (data && WriteShelfFile(*path, *data, m_TmpAppShelfDir))
        addInHouseAdImageToJson(app, *path, "inHouseThumbnail");
}

void ZOLTAppShelfServiceImpl::addInHouseAdImageToJson(ZoltJson& app, const std::string& path, const char* key)
{
    // Images are recorded while they still lie in staging, but the description is read after the
    // move. So ".../appshelf_tmp/more/apps/thumbnails/a.png" is stored as
    // ".../appshelf/more/apps/thumbnails/a.png", while a path already in the installed folder
    // stays as it is. This word must match the folder name in m_TmpAppShelfDir, or the stored
    // paths would lead to a folder that has moved away.
    constexpr std::string_view kStaging = "appshelf_tmp";
    std::string final = path;
    if (const size_t staging = final.find(kStaging); staging != std::string::npos)
        final.replace(staging, kStaging.size(), "appshelf");
    app[key] = std::move(final);
}

bool ZOLTAppShelfServiceImpl::saveJsonObjectToFile(const ZOLTAppShelfLocationData& record, const std::string& dir,
                                                   const ZoltJson& content)
{
    const std::string failure =
        Format("saveJsonObjectToFile failed to save content.json file, location: %s , configurationUrl: %s",
               record.locationName().c_str(), record.configurationUrl().c_str());
    // An empty description would still make the location look installed, so it is refused before a
    // file is written.
    if (content.is_null() || content.empty())
    {
        ZoltLog(failure);
        return false;
    }
    std::string text;
    try
    {
        // dump throws on text that is not valid UTF-8. Caught here, that becomes an ordinary
        // failed save instead of an exception that leaves the refresh.
        text = content.dump(2);
    }
    catch (const std::exception&)
    {
        return false;
    }
    // The installed description marks the location's content: its flush
    // starts now, on the flush thread, while the refresh goes on, and the
    // refresh ends only once it is on the disk (flushDescriptions).
    const std::string path = dir + "/content.json";
    if (!WriteFileAtomically(path, text.data(), text.size(), WriteDurability::kCache))
    {
        ZoltLog(failure);
        return false;
    }
    // Queued only after the write has succeeded, so the flush finds the file under its final name.
    m_DescriptionFlushes.Add(path);
    return true;
}

void ZOLTAppShelfServiceImpl::flushDescriptions()
{
    // Wait returns the paths that could not be flushed. They are logged and nothing is undone,
    // since the files are already in place.
    for (const std::string& path : m_DescriptionFlushes.Wait())
        ZoltLogf("flushDescriptions could not flush %s", path.c_str());
}

void ZOLTAppShelfServiceImpl::calculateAndSendNumberOfInstalledApplications(const ZoltJson& content,
                                                                            const std::string& location)
{
    int count = 0;
    // Read in place: the description holds every app of every box.
    const ZoltJson* boxes = Member(content, "promotionBoxes");
    // Without usable boxes the loop walks the null value and runs zero times. Both sides of the
    // choice are const objects that already exist, so it yields a reference and copies nothing. An
    // app listed in two boxes counts twice.
    for (const ZoltJson& box : boxes && boxes->is_object() ? *boxes : kNoJson)
        if (const ZoltJson* apps = Member(box, "apps"); apps && apps->is_array())
            for (const ZoltJson& app : *apps)
                count += IsInstalled(app);
    logApplicationNumber(count, location);
}

void ZOLTAppShelfServiceImpl::logApplicationNumber(int count, const std::string& location)
{
    SendShelfEvent("Number Of Installed Apps", ZoltJson{{"Location", location}, {"Apps Num", Format("%d", count)}});
}

void ZOLTAppShelfServiceImpl::updateInstallationStatus()
{
    // One try around the whole loop: an exception in one location ends the walk, and the locations
    // after it are not refreshed this time.
    try
    {
        ZoltLog("updateInstllationStauts -->");
        for (const ZOLTAppShelfLocationData& record : m_AppShelfLocationsData)
        {
            // A location without stored content has no marks to renew, and it is neither counted
            // nor reported as loaded.
            if (!record.exists())
                continue;
            const int count = updateInstallationStatus(record);
            if (count != -1)
                logToSdk(kDownloadPriorityInfo, "updateInstllationStauts success");
            logApplicationNumber(count, record.locationName());
            reportLoaded(record.locationName());
        }
        ZoltLog("updateInstllationStauts <--");
    }
    catch (const std::exception& exception)
    {
        setError(ZoltkitErrors::ZOLT_APPSHELF_UKNOWN_ERROR(), kDownloadPriorityError);
        ZoltLogf("updateInstallationStatus: exception: %s", exception.what());
    }
    // Placed after the catch so that both steps run on either way out. The flush comes first: once
    // m_Processing is false the refresh counts as over, and by then the descriptions must be on
    // the disk.
    flushDescriptions();
    m_Processing = false;
}

// Compares the stored marks with what is on the device now, and saves and fetches only if one
// differs. Returns the number of installed apps, or -1 if the description can't be read.
int ZOLTAppShelfServiceImpl::updateInstallationStatus(const ZOLTAppShelfLocationData& record)
{
    const std::string dir = m_AppShelfDir + record.locationName();
    ZoltJson content;
    switch (ReadShelfContentFile(dir + "/content.json", content))
    {
    case ShelfFileRead::kMissing:
        setError(ZoltkitErrors::ZOLT_APPSHELF_FAILED_TO_READ_LOCAL_CONFIG_FILE_ERROR(), kDownloadPriorityError);
        return -1;
    case ShelfFileRead::kNotJson:
        setError(ZoltkitErrors::ZOLT_APPSHELF_FAILED_PARSE_LOCAL_CONFIGURATION_FILE_ERROR(), kDownloadPriorityError);
        return -1;
    case ShelfFileRead::kRead: break;
    }
    bool changed = false;
    int installedCount = 0;
    long numOfApps = 0;
    // These point into content, so its app lists must not grow or shrink while they are in use.
    // Setting a member of an app, as the thumbnail download does, leaves the apps where they are.
    std::vector<ZoltJson*> installedApps, notInstalledApps;
    if (ZoltJson* boxes = MutableMember(content, "promotionBoxes"); boxes && boxes->is_object())
        for (ZoltJson& box : *boxes)
        {
            numOfApps = ZoltJsonInteger(box, "numOfApps").value_or(0);
            ZoltJson* apps = MutableMember(box, "apps");
            if (!apps || !apps->is_array())
                continue;
            for (ZoltJson& app : *apps)
            {
                if (!app.is_object())
                    continue;
                const bool installed = IsInstalled(app);
                if (installed != ShelfFlag(app, "installed"))
                {
                    app["installed"] = installed;
                    changed = true;
                }
                (installed ? installedApps : notInstalledApps).push_back(&app);
                installedCount += installed;
            }
        }
    // With the same apps installed as before, the choice of thumbnails can't have changed either,
    // so the file is not rewritten.
    if (!changed)
    {
        ZoltLog("updateInstllationStatus no app in the list was installed/unistalled no need to download nothing");
        return installedCount;
    }
    // The new marks go to the disk before any image is fetched, so a slow or failed download does
    // not lose them. If the save fails, no image is fetched.
    if (saveJsonObjectToFile(record, dir, content))
    {
        // The same preference as in the download: apps not yet on the device come first. With
        // numOfApps 4 and two of them walked, the installed ones get their turn; with four walked,
        // or after a failure, they don't. Failures here are logged and don't change the returned
        // count.
        const int filled = downloadMissingThumbnails(dir, numOfApps, notInstalledApps);
        if (filled < 0)
            ZoltLog("updateInstllationStatus failed to download thumbnails for uninstalled applications");
        else if (filled < numOfApps && downloadMissingThumbnails(dir, numOfApps, installedApps) < 0)
            ZoltLog("updateInstllationStatus failed to download thumbnails for installed applications");
    }
    return installedCount;
}

int ZOLTAppShelfServiceImpl::downloadMissingThumbnails(const std::string& dir, long numOfApps,
                                                       const std::vector<ZoltJson*>& apps)
{
    int walked = 0;
    for (ZoltJson* app : apps)
    {
        // Apps that already have their files use up the limit as well. With numOfApps 3 and the
        // first two on the disk, just the third is fetched, and the result is 3.
        if (walked >= numOfApps)
            break;
        if (!ShelfFlag(*app, "existOnDisk"))
        {
            // An app without the mark still holds its thumbnail as a URL; once fetched, the member
            // holds a disk path, which could not be downloaded again.
            if (!downloadThumbnail(ShelfText(*app, "thumbnail"), dir, *app))
            {
                ZoltLog("downloadMissingThumbnails downloadThumbnail() failed");
                return -1;
            }
            (*app)["existOnDisk"] = true;
            if (!downloadAdditionalResources(*app, dir))
                return -1;
            if (app->contains("inHouseThumbnail"))
                downloadInHouseThumbnail(ShelfText(*app, "inHouseThumbnail"), dir, *app);
        }
        ++walked;
    }
    return walked;
}
