/*
 * Finds assets in a bundle by name and loads the objects they depend on. Each name lookup goes
 * through GetContainerRange, which lowers the case first, and both LoadAsset and PreloadAsset hand
 * the chosen entry to PreloadAssetRange.
 */
#include "Runtime/AssetBundles/AssetBundleLookup.h"

#include "Runtime/Core/Objects/InstanceIDTable.h"

namespace
{
constexpr int kGameObjectClassID = 1;

std::string ToLowerASCII(const std::string& text)
{
    std::string lower = text;
    for (char& c : lower)
    {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

bool IsLoaded(int instanceID)
{
    InstanceIDToObjectMap* table = GetInstanceIDToObjectMap();
    if (table == nullptr)
        return false;
    // Asking the table avoids converting the PPtr, which could itself load the object.
    auto it = table->find(instanceID);
    return it != table->end() && it->second.object != nullptr;
}
} // namespace

std::pair<AssetBundle::AssetMap::const_iterator, AssetBundle::AssetMap::const_iterator> GetContainerRange(
    const AssetBundle& bundle, const std::string& name)
{
    return bundle.m_Container.equal_range(ToLowerASCII(name));
}

Object* LoadAsset(AssetBundle& bundle, const std::string& name, const AssetTypeQuery& type)
{
    const auto [first, last] = GetContainerRange(bundle, name);
    for (auto it = first; it != last; ++it)
    {
        const AssetInfo info = it->second;
        Object* object = info.asset;
        // Several entries may share a name, so an unresolved one only moves the search on.
        if (object == nullptr)
            continue;
        // The object itself is tried before its components, so a query that fits a game object
        // gets the object.
        if (type.IsOfType(*object))
        {
            PreloadAssetRange(bundle, info);
            return object;
        }
        if (object->IsDerivedFrom(kGameObjectClassID))
        {
            if (Object* component = type.FindComponentOfType(*object))
            {
                PreloadAssetRange(bundle, info);
                return component;
            }
        }
    }
    return nullptr;
}

Object* GetMainAsset(AssetBundle& bundle)
{
    bundle.PreloadAsset(std::string());
    return bundle.m_MainAsset.asset;
}

void AssetBundle::PreloadAsset(const std::string& path)
{
    AssetInfo info = m_MainAsset;
    if (!path.empty())
    {
        const auto [first, last] = GetContainerRange(*this, path);
        if (first == last)
            return;
        // With equal names the entry inserted first is taken, whatever its type.
        info = first->second;
    }
    if (!IsLoaded(info.asset.GetInstanceID()))
        PreloadAssetRange(*this, info);
}

void PreloadAssetRange(AssetBundle& bundle, const AssetInfo& info)
{
    // Indices come from the bundle's data: entries outside the table are
    // skipped rather than read past its end.
    const int64_t tableSize = static_cast<int64_t>(bundle.m_PreloadTable.size());
    for (int64_t i = 0; i < info.preloadSize; ++i)
    {
        // Widened before adding so the sum cannot overflow. With index 5, size 3 and a table of 7,
        // entries 5 and 6 load and 7 is skipped.
        const int64_t index = int64_t(info.preloadIndex) + i;
        if (index < 0 || index >= tableSize)
            continue;
        Object* loaded = bundle.m_PreloadTable[static_cast<size_t>(index)];
        (void)loaded;
    }
}
