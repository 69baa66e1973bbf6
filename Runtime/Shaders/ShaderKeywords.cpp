#include "Runtime/Shaders/ShaderKeywords.h"

#include <map>
#include <memory>
#include <string>

namespace
{
using KeywordRegistry = std::map<std::string, int, std::less<>>;

std::unique_ptr<KeywordRegistry> gKeywords;
ShaderKeywordSet gGlobalKeywords;

constexpr const char* kBuiltinKeywords[kShaderKeywordBuiltinCount] = {
    "SPOT",
    "DIRECTIONAL",
    "DIRECTIONAL_COOKIE",
    "POINT",
    "POINT_COOKIE",
    "SHADOWS_OFF",
    "SHADOWS_DEPTH",
    "SHADOWS_SCREEN",
    "SHADOWS_CUBE",
    "SHADOWS_SOFT",
    "SHADOWS_SPLIT_SPHERES",
    "SHADOWS_NATIVE",
    "LIGHTMAP_OFF",
    "LIGHTMAP_ON",
    "DIRLIGHTMAP_OFF",
    "DIRLIGHTMAP_ON",
    "VERTEXLIGHT_ON",
    "SOFTPARTICLES_ON",
    "HDR_LIGHT_PREPASS_ON",
};
} // namespace

void ShaderKeywords::InitializeBuiltinKeywords()
{
    gKeywords = std::make_unique<KeywordRegistry>();
    for (int i = 0; i < kShaderKeywordBuiltinCount; ++i)
        gKeywords->emplace(kBuiltinKeywords[i], i);
}

int ShaderKeywords::Create(std::string_view name)
{
    if (!gKeywords)
        InitializeBuiltinKeywords();
    auto found = gKeywords->find(name);
    if (found != gKeywords->end())
        return found->second;
    const int index = static_cast<int>(gKeywords->size());
    if (index >= kMaxShaderKeywords)
        return index;
    gKeywords->emplace(std::string(name), index);
    return index;
}

void ShaderKeywords::Cleanup() { gKeywords.reset(); }

int ShaderKeywords::GetRegisteredCount() { return gKeywords ? static_cast<int>(gKeywords->size()) : 0; }

ShaderKeywordSet& GetGlobalShaderKeywordSet() { return gGlobalKeywords; }
