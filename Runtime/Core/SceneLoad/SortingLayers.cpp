/*
 * Answers each query by a linear search through the TagManager's list of sorting layers, where the
 * first match wins. The manager is fetched anew on each call, so nothing is cached between
 * queries. Values are list positions less the default layer's position, and they shift when layers
 * are reordered.
 */
#include "Runtime/Core/SceneLoad/SortingLayers.h"

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/SceneLoad/TagManager.h"

#include <algorithm>

namespace
{
// Null when the slot is empty or holds another class. The default index is then left unwritten, so
// callers start it at 0.
const std::vector<SortingLayerEntry>* SortingLayers(int* defaultIndex)
{
    Object* manager = GetManagerPtrFromContext(ManagerContext::kTagManager);
    if (!manager || !manager->IsDerivedFrom(TagManager::kClassID))
        return nullptr;
    const TagManager& tags = *static_cast<TagManager*>(manager);
    *defaultIndex = tags.GetDefaultSortingLayerIndex();
    return &tags.GetSortingLayers();
}

// The result points into the manager's own vector and holds only until that list changes. The
// position is written only on a match.
template<class Predicate>
const SortingLayerEntry* FindEntry(Predicate predicate, int* position = nullptr, int* defaultIndex = nullptr)
{
    int unusedDefault = 0;
    const std::vector<SortingLayerEntry>* layers = SortingLayers(defaultIndex ? defaultIndex : &unusedDefault);
    if (!layers)
        return nullptr;
    auto found = std::find_if(layers->begin(), layers->end(), predicate);
    if (found == layers->end())
        return nullptr;
    if (position)
        *position = int(found - layers->begin());
    return &*found;
}

// Position relative to the default layer of the first matching entry, 0 when none matches.
template<class Predicate> int ValueOfFirst(Predicate predicate)
{
    int position = 0;
    int defaultIndex = 0;
    // With the default layer at index 2, a match at index 0 gives -2 and one at index 3 gives 1.
    return FindEntry(predicate, &position, &defaultIndex) ? position - defaultIndex : 0;
}
} // namespace

int GetSortingLayerValueFromUniqueID(std::uint32_t uniqueID)
{
    if (uniqueID == 0)
        return 0;
    return ValueOfFirst([uniqueID](const SortingLayerEntry& entry) { return entry.uniqueID == uniqueID; });
}

int GetSortingLayerValueFromName(const std::string& name)
{
    if (name.empty())
        return 0;
    return ValueOfFirst([&name](const SortingLayerEntry& entry) { return entry.name == name; });
}

std::uint32_t GetSortingLayerUniqueIDFromName(const std::string& name)
{
    if (name.empty())
        return 0;
    const SortingLayerEntry* entry = FindEntry([&name](const SortingLayerEntry& e) { return e.name == name; });
    return entry ? entry->uniqueID : 0;
}

std::uint32_t GetSortingLayerUserIDFromValue(int value)
{
    int defaultIndex = 0;
    const std::vector<SortingLayerEntry>* layers = SortingLayers(&defaultIndex);
    if (!layers)
        return 0;
    // Widened before adding, so a value near the int limit cannot overflow. With the default at
    // index 2, value -2 reads entry 0, while -3 gives -1 and is turned away.
    long long position = (long long)value + defaultIndex;
    if (position < 0 || position >= (long long)layers->size())
        return 0;
    return (*layers)[std::size_t(position)].userID;
}

std::uint32_t GetSortingLayerUniqueIDFromUserID(std::uint32_t userID)
{
    // Unlike unique ID 0, user ID 0 has no shortcut and is looked up in the list.
    const SortingLayerEntry* entry = FindEntry([userID](const SortingLayerEntry& e) { return e.userID == userID; });
    return entry ? entry->uniqueID : 0;
}

bool IsValidSortingLayerID(std::uint32_t uniqueID)
{
    // The default layer counts as valid even when there is no manager to ask.
    if (uniqueID == 0)
        return true;
    return FindEntry([uniqueID](const SortingLayerEntry& e) { return e.uniqueID == uniqueID; }) != nullptr;
}
