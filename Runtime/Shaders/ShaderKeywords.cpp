/*
 * Interns keyword names as dense indices and holds the enabled set whose bits are those indices.
 * The registry is built by the first Create or Get, and Cleanup drops it together with the set,
 * since old bits would name other keywords in a new registry.
 */
#include "Runtime/Shaders/ShaderKeywords.h"

#include <array>
#include <map>
#include <memory>
#include <string>

namespace
{
constexpr int kEngineKeywordCount = static_cast<int>(EngineShaderKeyword::kCount);
constexpr const char* kEngineKeywords[kEngineKeywordCount] = {"ENABLE_LOD_FADE"};

struct KeywordRegistry
{
    std::map<std::string, int, std::less<>> names;
    // Indices of the engine keywords, -1 until asked for.
    std::array<int, kEngineKeywordCount> engine;
};

std::unique_ptr<KeywordRegistry> gKeywords;
ShaderKeywordSet gGlobalKeywords;

// The position in this table becomes the index, so the order must match BuiltinShaderKeyword.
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
    gKeywords->engine.fill(-1);
    for (int i = 0; i < kShaderKeywordBuiltinCount; ++i)
        gKeywords->names.emplace(kBuiltinKeywords[i], i);
}

int ShaderKeywords::Create(std::string_view name)
{
    if (!gKeywords)
        InitializeBuiltinKeywords();
    auto found = gKeywords->names.find(name);
    if (found != gKeywords->names.end())
        return found->second;
    // The size is the next free index because names are never removed singly: the first name after
    // the 19 built-ins gets 19.
    const int index = static_cast<int>(gKeywords->names.size());
    // With 64 names present a new one answers 64, which a keyword set ignores; known names were
    // already found above.
    if (index >= kMaxShaderKeywords)
        return index;
    gKeywords->names.emplace(std::string(name), index);
    return index;
}

int ShaderKeywords::Get(EngineShaderKeyword keyword)
{
    if (!gKeywords)
        InitializeBuiltinKeywords();
    int& index = gKeywords->engine[static_cast<int>(keyword)];
    // The answer is cached even when it is 64.
    if (index < 0)
        index = Create(kEngineKeywords[static_cast<int>(keyword)]);
    return index;
}

void ShaderKeywords::Cleanup()
{
    gKeywords.reset();
    gGlobalKeywords.Reset();
}

int ShaderKeywords::GetRegisteredCount() { return gKeywords ? static_cast<int>(gKeywords->names.size()) : 0; }

ShaderKeywordSet& GetGlobalShaderKeywordSet() { return gGlobalKeywords; }
