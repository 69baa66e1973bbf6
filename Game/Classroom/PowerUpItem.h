#pragma once
// PowerUpItem: one power-up kind of the level's catalogue, read from its
// entry of the level data: the type naming its prefab and behaviour, how
// long its effect lasts (for the magnet: how many classmates), how long it
// waits on a classmate.
#include <cstdint>
#include <string>

#include "Sdk/Scripts/PropertyListReader.h"

struct PowerUpItem
{
    using Dictionary = Brenvik::Plugins::ZOLT::PropertyListDictionary;

    std::string name;
    std::string type;
    float effectiveTime = 0;
    float showTime = 0;
    // Read and kept; nothing caps a kind per level.
    int32_t maxPerLevel = 0;

    // Reads "type", "effectiveTime", "showTime" and "maxPerLevel", each
    // keeping its value when absent, and logs what it read.
    void UpdateFromXml(const Ref<Dictionary>& entry);
};
