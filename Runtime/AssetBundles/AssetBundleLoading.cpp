/*
 * Turns a finished download or web stream into an asset bundle object. Control runs from
 * ExtractAssetBundle to LoadAssetBundleFromStream, which checks the file names and registers the
 * files with the persistent manager, then to CreateAssetBundleObject, which finds or makes the
 * object and can run CheckCompatibility on it. The files must be registered before the object is
 * looked up, since the lookup asks the services about the first file by name. The instance ID
 * stored in the stream ties later calls to the same bundle.
 */
#include "Runtime/AssetBundles/AssetBundleLoading.h"

#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleServices.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/WebStream/FileStream.h"
#include "Runtime/WebStream/WebStream.h"

namespace
{
bool StartsWith(const std::string& text, const char* prefix)
{
    // Searching backwards from position 0 can match only at the start, so the rest of the text is
    // not scanned.
    return text.rfind(prefix, 0) == 0;
}

// A bundle's first file is its own table of contents ("CAB", or
// "CustomAssetBundle"), or a player build lists "BuildPlayer-" first or second.
bool IsValidBundleDirectory(const std::vector<FileStreamEntry>& entries)
{
    if (entries.empty())
        return false;
    // The size test guards entries[1] in a directory of one file.
    return StartsWith(entries[0].name, "BuildPlayer-") || (entries.size() > 1 && StartsWith(entries[1].name, "BuildPlayer-")) ||
           StartsWith(entries[0].name, "CustomAssetBundle") || StartsWith(entries[0].name, "CAB");
}

AssetBundle* FindAssetBundle(int instanceID)
{
    return PPtr<AssetBundle>(instanceID);
}

// The file's own bundle object at local identifier 1 or 2, if it has one.
AssetBundle* FindBundleObjectInFile(AssetBundleServices* services, const std::string& path)
{
    if (services == nullptr)
        return nullptr;
    for (int localIdentifier : {1, 2})
    {
        // The class is tested first, so identifier 2 is tried when 1 holds another kind of object.
        if (services->GetClassIDOfFileObject(path, localIdentifier) == AssetBundle::kClassID)
            return FindAssetBundle(services->GetInstanceIDOfFileObject(path, localIdentifier));
    }
    return nullptr;
}

AssetBundle* CreateEmptyBundle()
{
    Object* object = Object::Produce(AssetBundle::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    AssetBundle* bundle = PPtrDetail::Cast<AssetBundle>(object);
    if (bundle == nullptr)
        return nullptr;
    bundle->Reset();
    bundle->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    // Set after Reset and AwakeFromLoad, over the member's initial 1. With the check on, this 0
    // makes CheckCompatibility refuse the empty bundle.
    bundle->m_RuntimeCompatibility = 0;
    return bundle;
}

std::string FullScriptName(const AssetBundleScriptInfo& script)
{
    return script.nameSpace.empty() ? script.className : script.nameSpace + "." + script.className;
}
} // namespace

AssetBundle* ExtractAssetBundle(AssetBundleDownload& download)
{
    if (!download.IsDone())
        return nullptr;
    download.WaitForWebStream();
    // A wrapper answers for itself; its stream is not looked at here.
    if (download.GetKind() == 2)
        return download.ExtractWrappedAssetBundle();
    return LoadAssetBundleFromStream(download.GetWebStream(), download.GetURL(), true);
}

AssetBundle* LoadAssetBundleFromStream(WebStream* stream, const std::string& bundleName, bool check)
{
    if (stream == nullptr || stream->GetFileStream() == nullptr || stream->IsFailed())
        return nullptr;
    const std::vector<FileStreamEntry> entries = stream->GetFileStream()->GetEntries();
    if (!entries.empty())
    {
        // A stream that already gave a bundle returns that one again, without registering its
        // files or checking compatibility a second time.
        if (AssetBundle* existing = FindAssetBundle(stream->GetAssetBundleInstanceID()))
            return existing;
    }
    if (!IsValidBundleDirectory(entries))
    {
        ErrorString("The ruvov3d file is not a valid asset bundle.");
        return nullptr;
    }

    AssetBundleServices* services = GetAssetBundleServices();
    if (services == nullptr)
    {
        ErrorString(Format("The asset bundle '%s' can't be loaded because it was not built with the right version or build target.",
                           bundleName.c_str()));
        return nullptr;
    }
    // All names are tested before any file is added, so a clash returns with none of the files
    // registered by this call. Each return while the lock is held must unlock first.
    services->LockPersistentManager();
    for (const FileStreamEntry& entry : entries)
    {
        if (services->IsFileLoaded(entry.name))
        {
            services->UnlockPersistentManager();
            ErrorString(Format("The asset bundle '%s' can't be loaded because another asset bundle with the same files are already loaded",
                               bundleName.c_str()));
            return nullptr;
        }
    }
    for (const FileStreamEntry& entry : entries)
    {
        if (!services->AddMemoryFile(entry.name, entry.blocks, entry.start, entry.end))
        {
            services->UnlockPersistentManager();
            ErrorString(Format("The asset bundle '%s' can't be loaded because it was not built with the right version or build target.",
                               bundleName.c_str()));
            return nullptr;
        }
    }
    services->UnlockPersistentManager();
    // The directory check above refused an empty list, so entries[0] exists. The lock is released
    // by now.
    return CreateAssetBundleObject(entries[0].name, nullptr, stream, check, bundleName);
}

AssetBundle* CreateAssetBundleObject(const std::string& path, std::unique_ptr<std::vector<std::string>> fileNames,
                                     WebStream* stream, bool check, const std::string& bundleName)
{
    AssetBundle* bundle = FindBundleObjectInFile(GetAssetBundleServices(), path);
    if (bundle == nullptr)
        bundle = CreateEmptyBundle();
    if (bundle == nullptr)
        return nullptr;

    bundle->SetFileNames(std::move(fileNames));
    if (stream != nullptr)
    {
        bundle->SetSourceStream(stream);
        // LoadAssetBundleFromStream reads this ID to find the bundle on a later call.
        stream->SetAssetBundleInstanceID(bundle->GetInstanceID());
    }
    if (check)
    {
        std::string error;
        if (!CheckCompatibility(*bundle, bundleName.empty() ? path : bundleName, error))
        {
            ErrorString(error);
            // A refused bundle must not stay behind: the services unload it with the objects
            // loaded from it, and without services the lone object is destroyed.
            if (AssetBundleServices* services = GetAssetBundleServices())
                services->UnloadAssetBundle(*bundle, true);
            else
                DestroySingleObject(bundle);
            return nullptr;
        }
    }
    return bundle;
}

bool CheckCompatibility(AssetBundle& bundle, const std::string& bundleName, std::string& error)
{
    AssetBundleServices* services = GetAssetBundleServices();
    bool scriptsMatch = true;
    for (const AssetBundleScriptInfo& script : bundle.m_ScriptCompatibility)
    {
        uint32_t loadedHash = 0;
        // A script that is not loaded has nothing to compare with and does not block the bundle.
        if (services == nullptr || !services->FindScriptHash(script.className, script.nameSpace, script.assemblyName, loadedHash))
            continue;
        if (loadedHash != script.hash)
        {
            WarningString(Format("AssetBundle loading failed because the %s script serialization hash does not match. Supported: %08x, loading: %08x\n",
                                 FullScriptName(script).c_str(), loadedHash, script.hash));
            // The loop goes on, so one attempt logs each script mismatch before failing.
            scriptsMatch = false;
        }
    }
    if (!scriptsMatch)
    {
        error = Format("The asset bundle '%s' could not be loaded because it references scripts that are not compatible with the currently loaded ones. Rebuild the AssetBundle to fix this error.",
                       bundleName.c_str());
        return false;
    }

    bool classesMatch = true;
    for (const auto& [classID, hash] : bundle.m_ClassCompatibility)
    {
        const uint32_t engineHash = services != nullptr ? services->GetRuntimeClassHash(classID) : 0;
        // An engine hash of 0 means the class is not listed, or no services are installed, and
        // passes whatever hash the bundle holds.
        if (engineHash != 0 && engineHash != hash)
        {
            WarningString(Format("AssetBundle loading failed because the %s class serialization hash does not match. Supported: %08x, loading: %08x\n",
                                 Object::ClassIDToString(classID).c_str(), engineHash, hash));
            classesMatch = false;
        }
    }
    if (!classesMatch)
    {
        error = Format("The asset bundle '%s' could not be loaded because it contains run-time classes of incompatible version. Rebuild the AssetBundle to fix this error.",
                       bundleName.c_str());
        return false;
    }

    // AssetBundle::Transfer zeroes this field before reading it, so a bundle read from a file has
    // a nonzero value only when its data supplied one.
    if (bundle.m_RuntimeCompatibility == 0)
    {
        error = Format("The asset bundle '%s' could not be loaded because it is not compatible with this newer version of the Ruvov runtime. Rebuild the AssetBundle to fix this error.",
                       bundleName.c_str());
        return false;
    }
    return true;
}
