#pragma once
// What bundle loading needs from the rest of the engine: the persistent
// manager (files loaded, files opened from a stream's memory blocks, objects
// in a file), the script table, the build settings' class hashes and the
// unloading of a bundle. The owners install one implementation at start-up.
#include <cstdint>
#include <string>

class AssetBundle;

class AssetBundleServices
{
public:
    virtual ~AssetBundleServices() = default;

    // The persistent manager's lock, held while a stream's files are tested
    // and registered.
    virtual void LockPersistentManager() = 0;
    virtual void UnlockPersistentManager() = 0;
    virtual bool IsFileLoaded(const std::string& path) = 0;
    // Opens a serialized file over [start, end) of a stream's memory blocks.
    virtual bool AddMemoryFile(const std::string& path, uint8_t** blocks, uint32_t start, uint32_t end) = 0;
    // The class ID of an object in a file; -1 when the file has none there.
    virtual int GetClassIDOfFileObject(const std::string& path, int localIdentifier) = 0;
    virtual int GetInstanceIDOfFileObject(const std::string& path, int localIdentifier) = 0;

    // A loaded script's serialization hash; false when no such script is loaded.
    virtual bool FindScriptHash(const std::string& className, const std::string& nameSpace, const std::string& assemblyName,
                                uint32_t& hash) = 0;
    // The build's hash of an engine class; 0 when it is not listed.
    virtual uint32_t GetRuntimeClassHash(int classID) = 0;

    // Unloads the bundle and, with the flag, every object loaded from it.
    virtual void UnloadAssetBundle(AssetBundle& bundle, bool unloadAllObjects) = 0;
};

void SetAssetBundleServices(AssetBundleServices* services);
AssetBundleServices* GetAssetBundleServices();
