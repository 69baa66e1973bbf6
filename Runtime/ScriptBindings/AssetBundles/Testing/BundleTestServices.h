#pragma once
// Test support: a bundle to serve. The persistent manager as bundle loading
// sees it (the files a stream registers, and the bundle object stored in the
// bundle's first file), installed for the life of the object, with a bundle
// whose container lists one game object, "hero", also its main asset.
#include <set>
#include <string>
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleServices.h"
#include "Runtime/Core/Scene/GameObject.h"

class BundleTestServices : public AssetBundleServices
{
public:
    static constexpr const char* kFile = "CAB-hero";

    BundleTestServices();
    ~BundleTestServices() override;
    BundleTestServices(const BundleTestServices&) = delete;
    BundleTestServices& operator=(const BundleTestServices&) = delete;

    void LockPersistentManager() override {}
    void UnlockPersistentManager() override {}
    bool IsFileLoaded(const std::string& path) override { return files.count(path) != 0; }
    bool AddMemoryFile(const std::string& path, uint8_t** blocks, uint32_t start, uint32_t end) override;
    int GetClassIDOfFileObject(const std::string& path, int localIdentifier) override;
    int GetInstanceIDOfFileObject(const std::string& path, int localIdentifier) override;
    bool FindScriptHash(const std::string&, const std::string&, const std::string&, uint32_t&) override { return false; }
    uint32_t GetRuntimeClassHash(int) override { return 0; }
    void UnloadAssetBundle(AssetBundle& bundle, bool unloadAllObjects) override;

    std::set<std::string> files;
    Ruvov::GameObject* hero = nullptr;
    AssetBundle* bundle = nullptr;
    int bundleID = 0;
};

// The bytes of a stored container of one file, the given first file name.
std::string BundleBytes(const std::string& firstFile = BundleTestServices::kFile);
