#pragma once
// The records an asset bundle stores, and the serialized form of its
// name-to-asset map (a "map" of "pair" entries, read back in order).
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Serialize/SerializeTraits.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct AssetInfo
{
    // The asset's range in the preload table: [preloadIndex, preloadIndex + preloadSize).
    int32_t preloadIndex = 0;
    int32_t preloadSize = 0;
    PPtr<Object> asset;

    static const char* GetTypeString() { return "AssetInfo"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(preloadIndex, "preloadIndex");
        transfer.Transfer(preloadSize, "preloadSize");
        transfer.Transfer(asset, "asset");
    }
};

struct AssetBundleScriptInfo
{
    std::string className;
    std::string nameSpace;
    std::string assemblyName;
    // The script's serialization hash when the bundle was built.
    uint32_t hash = 0;

    static const char* GetTypeString() { return "AssetBundleScriptInfo"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(className, "className");
        transfer.Transfer(nameSpace, "nameSpace");
        transfer.Transfer(assemblyName, "assemblyName");
        transfer.Transfer(hash, "hash");
    }
};

template<class Key, class Value>
struct SerializeTraits<std::multimap<Key, Value>>
{
    using Entry = std::pair<Key, Value>;

    static const char* GetTypeString() { return "map"; }
    // Entries travel as an array of pairs; a read clears the map and inserts
    // them in stored order.
    template<class TransferFunction> static void Transfer(std::multimap<Key, Value>& data, TransferFunction& transfer)
    {
        std::vector<Entry> entries(data.begin(), data.end());
        transfer.TransferSTLStyleArray(entries, 0);
        if constexpr (TransferFunction::IsReading() || TransferFunction::IsRemapPPtrTransfer())
        {
            data.clear();
            for (Entry& entry : entries)
                data.emplace(std::move(entry.first), std::move(entry.second));
        }
    }
    static constexpr bool kIsBasic = false;
    static constexpr bool kMayHoldReferences = true;
    static constexpr std::size_t kMinimumSize = 4;
};
