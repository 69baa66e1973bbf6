#include "Runtime/Settings/ResourceManager.h"

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"

#include <algorithm>
#include <unordered_set>

namespace
{
char ToLowerASCII(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// std::string orders by unsigned bytes, the shorter of a common prefix first.
bool KeyLess(const ResourceManager::Entry& a, const ResourceManager::Entry& b) { return a.first < b.first; }

bool ObjectLess(const ResourceManager_Dependency& a, const ResourceManager_Dependency& b)
{
    return a.m_Object.GetInstanceID() < b.m_Object.GetInstanceID();
}
} // namespace

void ResourceManager::RegisterClass() { RegisterObjectClass<ResourceManager>("ResourceManager", false); }

template<class TransferFunction> void ResourceManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // The index is a "map" of (path, asset) pairs.
    transfer.BeginTransfer("m_Container", "map", &m_Container, kNoTransferMetaFlags);
    transfer.TransferSTLStyleArray(m_Container, kNoTransferMetaFlags);
    transfer.EndTransfer();
    if constexpr (TransferFunction::IsReading())
        std::stable_sort(m_Container.begin(), m_Container.end(), KeyLess);

    transfer.Transfer(m_DependentAssets, "m_DependentAssets");
    if constexpr (TransferFunction::IsReading())
        std::stable_sort(m_DependentAssets.begin(), m_DependentAssets.end(), ObjectLess);
}

void ResourceManager::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void ResourceManager::VirtualTransfer(BinaryReadTransfer& transfer) { Transfer(transfer); }
void ResourceManager::VirtualTransfer(PPtrRemapTransfer& transfer) { Transfer(transfer); }

void ResourceManager::VirtualTransfer(TypeTreeTransfer& transfer)
{
    transfer.BeginTransfer("Base", "ResourceManager", this, kNoTransferMetaFlags);
    Transfer(transfer);
    transfer.EndTransfer();
}

ResourceManager::Range ResourceManager::FindPath(std::string_view path) const
{
    Entry key;
    key.first.resize(path.size());
    std::transform(path.begin(), path.end(), key.first.begin(), ToLowerASCII);
    auto [first, last] = std::equal_range(m_Container.begin(), m_Container.end(), key, KeyLess);
    return Range(first, last);
}

void ResourceManager::AddEntry(std::string key, PPtr<Object> asset)
{
    Entry entry(std::move(key), asset);
    m_Container.insert(std::upper_bound(m_Container.begin(), m_Container.end(), entry, KeyLess), std::move(entry));
}

void ResourceManager::SetDependentAssets(std::vector<ResourceManager_Dependency> records)
{
    m_DependentAssets = std::move(records);
    std::stable_sort(m_DependentAssets.begin(), m_DependentAssets.end(), ObjectLess);
}

const ResourceManager_Dependency* ResourceManager::FindDependencies(int instanceID) const
{
    ResourceManager_Dependency key;
    key.m_Object.SetInstanceID(instanceID);
    auto it = std::lower_bound(m_DependentAssets.begin(), m_DependentAssets.end(), key, ObjectLess);
    return it != m_DependentAssets.end() && it->m_Object.GetInstanceID() == instanceID ? &*it : nullptr;
}

void ResourceManager::LoadDependencies(int instanceID) const
{
    // Depth first without recursion, so a long chain in the data cannot
    // exhaust the stack: each frame is a record and its next dependency.
    struct Frame
    {
        const ResourceManager_Dependency* record;
        std::size_t next;
    };
    std::unordered_set<int> visited;
    std::vector<Frame> stack;
    auto enter = [&](int id) {
        if (visited.count(id))
            return;
        const ResourceManager_Dependency* record = FindDependencies(id);
        if (record == nullptr)
            return;
        visited.insert(id);
        stack.push_back(Frame{record, 0});
    };

    enter(instanceID);
    while (!stack.empty())
    {
        Frame& top = stack.back();
        if (top.next == top.record->m_Dependencies.size())
        {
            stack.pop_back();
            continue;
        }
        PPtr<Object> dependency = top.record->m_Dependencies[top.next++];
        // Dereferencing loads the object from its file when needed.
        static_cast<void>(static_cast<Object*>(dependency));
        enter(dependency.GetInstanceID());
    }
}

ResourceManager& GetResourceManager()
{
    return static_cast<ResourceManager&>(GetManagerFromContext(ManagerContext::kResourceManager));
}

bool IsResourcePathInFolder(std::string_view key, std::string_view path)
{
    if (key.size() < path.size())
        return false;
    for (std::size_t i = 0; i < path.size(); ++i)
        if (ToLowerASCII(key[i]) != ToLowerASCII(path[i]))
            return false;
    return key.size() == path.size() || path.empty() || key[path.size()] == '/' || path.back() == '/';
}
