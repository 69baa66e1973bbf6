#pragma once
// The table of contents of an asset bundle, stored as one object in the
// bundle's first serialized file: the assets scripts may load by name, the
// main asset, the objects each asset needs loaded first, and the hashes of
// the scripts and classes the bundle was built against.
#include "Runtime/AssetBundles/AssetBundleTransfer.h"
#include "Runtime/Core/Objects/NamedObject.h"
#include "Runtime/Core/Objects/PPtr.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class WebStream;

class AssetBundle : public NamedObject
{
public:
    using Super = NamedObject;
    static constexpr int kClassID = 142;
    using AssetMap = std::multimap<std::string, AssetInfo>;

    AssetBundle(MemoryLabel label, ObjectCreationMode mode);
    // Releases the source stream, whose blocks held the bundle's files.
    ~AssetBundle() override;

    int GetClassIDVirtual() const override { return kClassID; }
    // The unused-asset collection does not follow a bundle's references.
    bool IgnoreInGarbageDependencyTracking() const override { return true; }

    template<class TransferFunction> void Transfer(TransferFunction& transfer);
    static const char* GetTypeString() { return "AssetBundle"; }
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    static void RegisterClass();

    // Retains the stream for the bundle's lifetime and releases any earlier one.
    void SetSourceStream(WebStream* stream);
    WebStream* GetSourceStream() const { return m_SourceStream; }
    // Names of the bundle's serialized files given at creation (may be null).
    void SetFileNames(std::unique_ptr<std::vector<std::string>> names) { m_FileNames = std::move(names); }
    const std::vector<std::string>* GetFileNames() const { return m_FileNames.get(); }
    // Paths of the bundle's files in the disk cache, set by the loaders.
    void SetCachedFiles(std::unique_ptr<std::vector<std::string>> paths) { m_CachedFiles = std::move(paths); }
    const std::vector<std::string>* GetCachedFiles() const { return m_CachedFiles.get(); }
    // Loads ahead the objects the asset under the path needs (the main asset
    // for an empty path), unless that asset is loaded; nothing for a path the
    // container lacks. With the other lookups, in AssetBundleLookup.cpp.
    void PreloadAsset(const std::string& path);

    uint32_t m_RuntimeCompatibility = 1;
    std::vector<AssetBundleScriptInfo> m_ScriptCompatibility;
    std::vector<std::pair<int32_t, uint32_t>> m_ClassCompatibility;
    AssetInfo m_MainAsset;
    std::vector<PPtr<Object>> m_PreloadTable;
    // Load names (lower case) to assets; equal names keep insertion order.
    AssetMap m_Container;

private:
    WebStream* m_SourceStream = nullptr;
    std::unique_ptr<std::vector<std::string>> m_CachedFiles;
    std::unique_ptr<std::vector<std::string>> m_FileNames;
};

template<class TransferFunction> void AssetBundle::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_PreloadTable, "m_PreloadTable");
    transfer.Transfer(m_Container, "m_Container");
    transfer.Transfer(m_MainAsset, "m_MainAsset");
    transfer.Transfer(m_ScriptCompatibility, "m_ScriptCompatibility");
    transfer.Transfer(m_ClassCompatibility, "m_ClassCompatibility");
    if constexpr (TransferFunction::IsReading())
        m_RuntimeCompatibility = 0;
    transfer.Transfer(m_RuntimeCompatibility, "m_RuntimeCompatibility");
}
