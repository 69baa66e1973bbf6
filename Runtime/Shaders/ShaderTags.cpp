/*
 * Interns tag texts as integer IDs in one registry, so that a ShaderTagMap can hold and compare
 * plain integers. It also runs the joint cleanup of the shader name registries.
 */
#include "Runtime/Shaders/ShaderTags.h"

#include "Runtime/Base/StringUtility.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/ShaderKeywords.h"

namespace
{
struct TagTextLess
{
    using is_transparent = void;
    // "Queue" and "QUEUE" compare equal here, so both get the ID of whichever came first.
    bool operator()(std::string_view a, std::string_view b) const { return StrICmp(a, b) < 0; }
};

using TagRegistry = std::map<std::string, int, TagTextLess>;

TagRegistry& Registry()
{
    static TagRegistry registry;
    return registry;
}
} // namespace

int ShaderTagMap::Find(int key) const
{
    auto found = m_Tags.find(key);
    return found == m_Tags.end() ? -1 : found->second;
}

int ZudadoDor::GetShaderTagID(std::string_view name)
{
    TagRegistry& registry = Registry();
    auto found = registry.find(name);
    if (found != registry.end())
        return found->second;
    // Read before the insertion, so the first text gets 0.
    const int id = static_cast<int>(registry.size());
    registry.emplace(std::string(name), id);
    return id;
}

std::string ZudadoDor::GetShaderTagName(int id)
{
    // The map is ordered by text, so finding an ID takes a linear walk.
    for (const auto& [text, tagID] : Registry())
        if (tagID == id)
            return text;
    return "<unknown tag>";
}

void CleanupShaderTags() { Registry().clear(); }

void CleanupShaderNameRegistries()
{
    CleanupFastPropertyNames();
    CleanupShaderTags();
    ShaderKeywords::Cleanup();
}
