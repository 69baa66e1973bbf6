#include "Runtime/Player/PlayerAssetBundleServices.h"

#include "Runtime/AssetBundles/AssetBundleServices.h"
#include "Runtime/Loading/LevelLoading.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/PersistentManager/PersistentManager.h"
#include "Runtime/SerializedFile/SerializedFile.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/WebStream/MemoryBlockTable.h"

#include <cstddef>

namespace
{
// A file is read in place from the stream's block table, so both must cut
// the data at the same size.
static_assert(MemoryBlockTable::kBlockSize == SerializedFile::kMemoryBlockSize);
constexpr std::size_t kBlockSize = SerializedFile::kMemoryBlockSize;

class PlayerAssetBundleServices final : public AssetBundleServices
{
public:
    void LockPersistentManager() override
    {
        if (PersistentManager* manager = GetPersistentManager())
            manager->Lock();
    }

    void UnlockPersistentManager() override
    {
        if (PersistentManager* manager = GetPersistentManager())
            manager->Unlock();
    }

    bool IsFileLoaded(const std::string& path) override
    {
        PersistentManager* manager = GetPersistentManager();
        return manager != nullptr && manager->IsFileLoaded(path);
    }

    // The file lies in [start, end) of the stream: the reader sees the blocks
    // up to its end and starts at its first byte. Streams kept in the disk
    // cache have no blocks, and so no file to open here.
    bool AddMemoryFile(const std::string& path, uint8_t** blocks, uint32_t start, uint32_t end) override
    {
        PersistentManager* manager = GetPersistentManager();
        if (manager == nullptr || blocks == nullptr || end <= start)
            return false;
        const std::size_t blockCount = (std::size_t(end) + kBlockSize - 1) / kBlockSize;
        return manager->LoadFileFromMemory(path, blocks, blockCount, start, end);
    }

    int GetClassIDOfFileObject(const std::string& path, int localIdentifier) override
    {
        PersistentManager* manager = GetPersistentManager();
        return manager != nullptr ? manager->GetClassIDFromPathAndFileID(path, localIdentifier) : -1;
    }

    int GetInstanceIDOfFileObject(const std::string& path, int localIdentifier) override
    {
        PersistentManager* manager = GetPersistentManager();
        return manager != nullptr ? manager->GetInstanceIDFromPathAndFileID(path, localIdentifier) : 0;
    }

    bool FindScriptHash(const std::string& className, const std::string& nameSpace, const std::string& assemblyName,
                        uint32_t& hash) override
    {
        const MonoScript* script = FindScriptByFullName(className, nameSpace, assemblyName);
        if (script == nullptr)
            return false;
        hash = script->GetPropertiesHash();
        return true;
    }

    uint32_t GetRuntimeClassHash(int classID) override
    {
        const BuildSettings* settings = TryGetBuildSettings();
        return settings != nullptr ? settings->GetRuntimeClassHash(classID) : 0;
    }

    void UnloadAssetBundle(AssetBundle& bundle, bool unloadAllObjects) override
    {
        ::UnloadAssetBundle(bundle, unloadAllObjects);
    }
};

PlayerAssetBundleServices s_Services;
} // namespace

void InstallPlayerAssetBundleServices() { SetAssetBundleServices(&s_Services); }

void UninstallPlayerAssetBundleServices()
{
    if (GetAssetBundleServices() == &s_Services)
        SetAssetBundleServices(nullptr);
}
