/*
 * Holds the names and numbers of tags and layers in one heap object, with a separate table for
 * each direction. Registration creates that object on demand, while lookups accept its absence and
 * report nothing found. RegisterDefaultTagsAndLayers empties the tables before refilling them, and
 * CleanupTagLayerTables frees them. Nothing here takes a lock.
 */
#include "Runtime/Core/SceneLoad/TagLayerTables.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Base/RuntimeInitializeAndCleanup.h"
#include "Runtime/Core/Memory/StlAllocator.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/SceneLoad/TagManager.h"

#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>

namespace
{
// std::less<> finds names by string_view without making a string.
template<class Key, class Value>
using ResourceMap = std::map<Key, Value, std::less<>, StlAllocator<std::pair<const Key, Value>, kMemResource>>;

// Names to numbers are only looked up (by string_view, without making a
// string), so they hash.
struct NameHash
{
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};
using NameToTag = std::unordered_map<std::string, unsigned, NameHash, std::equal_to<>,
                                     StlAllocator<std::pair<const std::string, unsigned>, kMemResource>>;

// The directions are filled independently and may differ after a repeat: registering tag 20000 and
// then 20001 as "A" leaves "A" meaning 20000, yet both numbers give "A". Tag numbers use an
// ordered map because CollectUserTagNames walks a range of them.
struct Tables
{
    NameToTag tagNames;
    ResourceMap<unsigned, std::string> tagNumbers;
    ResourceMap<std::string, int> layerNames;
    std::string layerNumbers[kLayerCount]; // by layer index
};

std::unique_ptr<Tables> gTables;
// Failed lookups return a reference, so the empty string needs to outlive the call.
const std::string kEmpty;

RegisterRuntimeInitializeAndCleanup sRegisterTables(&InitializeTagLayerTables, &CleanupTagLayerTables,
                                                     kRuntimeOrderTagLayerTables);

// Registration creates the tables if start-up has not.
Tables& EnsureTables()
{
    if (!gTables)
        gTables = std::make_unique<Tables>();
    return *gTables;
}

int TagManagerInstanceID()
{
    Object* manager = GetManagerPtrFromContext(ManagerContext::kTagManager);
    // Without a manager the message is logged with ID 0.
    return manager ? manager->GetInstanceID() : 0;
}

void LogDuplicate(const std::string& message)
{
    LogString(message, TagManagerInstanceID());
}
} // namespace

void InitializeTagLayerTables()
{
    EnsureTables();
}

void CleanupTagLayerTables()
{
    gTables.reset();
}

int StringToTag(std::string_view name)
{
    if (!gTables)
        return -1;
    auto found = gTables->tagNames.find(name);
    return found == gTables->tagNames.end() ? -1 : int(found->second);
}

// The reference points into the table and holds until the tables are reset or freed, so a caller
// that keeps the name longer needs a copy.
const std::string& TagToString(unsigned tag)
{
    if (!gTables)
        return kEmpty;
    auto found = gTables->tagNumbers.find(tag);
    return found == gTables->tagNumbers.end() ? kEmpty : found->second;
}

int StringToLayer(const std::string& name)
{
    if (!gTables)
        return -1;
    auto found = gTables->layerNames.find(name);
    return found == gTables->layerNames.end() ? -1 : found->second;
}

const std::string& LayerToString(int layer)
{
    // The cast lets one comparison cover both ends: -1 becomes 4294967295, far above 31.
    if (unsigned(layer) >= unsigned(kLayerCount))
    {
        ErrorString("Layer index out of bounds");
        return kEmpty;
    }
    return gTables ? gTables->layerNumbers[layer] : kEmpty;
}

void RegisterTag(unsigned tag, const std::string& name)
{
    Tables& tables = EnsureTables();
    // A failed emplace leaves the earlier entry in place, so the first number stays with the name.
    // Repeated empty names are not logged, since several numbers may be unnamed.
    if (!tables.tagNames.emplace(name, tag).second && !name.empty())
        LogDuplicate("Default GameObject Tag: " + name + " already registered");
    if (!tables.tagNumbers.emplace(tag, name).second)
        LogDuplicate("Default GameObject Tag for name: " + name + " already registered");
}

void RegisterLayer(int layer, const std::string& name)
{
    if (unsigned(layer) >= unsigned(kLayerCount))
    {
        ErrorString("Layer index out of bounds");
        return;
    }
    Tables& tables = EnsureTables();
    if (!tables.layerNames.emplace(name, layer).second && !name.empty())
        LogDuplicate("Default GameObject BitMask: " + name + " already registered");
    // An empty slot counts as free. Registering a layer with an empty name therefore leaves it
    // open for a later name, while giving a named layer the same name again is logged.
    if (!tables.layerNumbers[layer].empty())
        LogDuplicate("Default GameObject BitMask for name: " + name + " already registered");
    else
        tables.layerNumbers[layer] = name;
}

void RegisterDefaultTagsAndLayers()
{
    Tables& tables = EnsureTables();
    // Emptied first because registration never overwrites: leftover entries would win over the
    // built-in names and be logged as duplicates.
    tables.tagNames.clear();
    tables.tagNumbers.clear();
    tables.layerNames.clear();
    for (std::string& name : tables.layerNumbers)
        name.clear();

    // The sorting layers live in the manager, so without one of the right class only the tables
    // here are reset.
    if (Object* manager = GetManagerPtrFromContext(ManagerContext::kTagManager))
        if (manager->IsDerivedFrom(TagManager::kClassID))
            static_cast<TagManager*>(manager)->ResetSortingLayers();

    // The numbers have gaps: tag 4 and layer 3 get no name here.
    static const std::pair<unsigned, const char*> kTags[] = {{0, "Untagged"}, {1, "Respawn"},      {2, "Finish"},
                                                             {3, "EditorOnly"}, {5, "MainCamera"}, {7, "GameController"},
                                                             {6, "Player"}};
    for (const auto& [tag, name] : kTags)
        RegisterTag(tag, name);
    static const std::pair<int, const char*> kLayers[] = {{0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"},
                                                          {4, "Water"},   {5, "UI"}};
    for (const auto& [layer, name] : kLayers)
        RegisterLayer(layer, name);
}

std::vector<std::string> CollectUserTagNames()
{
    std::vector<std::string> names;
    if (!gTables)
        return names;
    // Jumps past the built-in tags to the first number from 20000 on; the loop includes 30000
    // itself. Tags 7, 20000 and 20002 yield two names, so an index in the result is not the tag
    // number less 20000.
    auto it = gTables->tagNumbers.lower_bound(kFirstUserTag);
    for (; it != gTables->tagNumbers.end() && it->first <= kLastWrittenUserTag; ++it)
        names.push_back(it->second);
    return names;
}
