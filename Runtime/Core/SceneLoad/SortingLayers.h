#pragma once
// Sorting-layer queries over the TagManager in manager slot 2. A "value" is
// a position relative to the default layer: negative before it, 0 for it,
// positive after it. Names, IDs and values no entry has answer 0, which
// callers treat as the default layer.
#include <cstdint>
#include <string>

int GetSortingLayerValueFromUniqueID(std::uint32_t uniqueID);
int GetSortingLayerValueFromName(const std::string& name);
std::uint32_t GetSortingLayerUniqueIDFromName(const std::string& name);
std::uint32_t GetSortingLayerUserIDFromValue(int value);
std::uint32_t GetSortingLayerUniqueIDFromUserID(std::uint32_t userID);
bool IsValidSortingLayerID(std::uint32_t uniqueID);
