#pragma once
// The global manager (slot 12) indexing the assets of the resource folders:
// path (lower case, "/" between folders) to asset, one path possibly many
// times, and for assets that need others the objects to load with them.
// Being in the index keeps no asset alive. Main thread only.
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/PPtr.h"

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct ResourceManager_Dependency
{
    PPtr<Object> m_Object;
    std::vector<PPtr<Object>> m_Dependencies;

    static const char* GetTypeString() { return "ResourceManager_Dependency"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Object, "m_Object");
        transfer.Transfer(m_Dependencies, "m_Dependencies");
    }
};

class ResourceManager : public GlobalGameManager
{
public:
    using Super = GlobalGameManager;
    static constexpr int kClassID = 147;
    // The index in key order; equal keys keep the order they were stored in.
    using Entry = std::pair<std::string, PPtr<Object>>;
    using Range = std::span<const Entry>;

    ResourceManager(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    bool IgnoreInGarbageDependencyTracking() const override { return true; }
    static void RegisterClass();

    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    // The entries whose key equals the path with A-Z lowered (the stored
    // keys are not lowered), in index order.
    Range FindPath(std::string_view path) const;
    Range GetAllEntries() const { return m_Container; }
    // Loads the object's dependencies depth first, each once.
    void LoadDependencies(int instanceID) const;

    // Adds an entry after those with an equal key (building an index from code).
    void AddEntry(std::string key, PPtr<Object> asset);
    void SetDependentAssets(std::vector<ResourceManager_Dependency> records);
    const std::vector<ResourceManager_Dependency>& GetDependentAssets() const { return m_DependentAssets; }

private:
    const ResourceManager_Dependency* FindDependencies(int instanceID) const;

    std::vector<Entry> m_Container;                       // sorted by key, byte order
    std::vector<ResourceManager_Dependency> m_DependentAssets; // sorted by m_Object's instance ID
};

ResourceManager& GetResourceManager();

// The folder test of loading everything under a path: key lies in the
// folder path (already lowered) when path is a prefix of key ignoring ASCII
// case and ends at a "/" of key, at key's end, or is empty or ends in "/".
bool IsResourcePathInFolder(std::string_view key, std::string_view path);
