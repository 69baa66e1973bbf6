/*
 * Finds a key by linear search, so the earliest of duplicate keys wins.
 */
#include "Platform/Application/PlatformValue.h"

const PlatformValue* PlatformValue::Find(const std::string& key) const
{
    for (const auto& [name, value] : entries)
        if (name == key)
            return &value;
    return nullptr;
}
