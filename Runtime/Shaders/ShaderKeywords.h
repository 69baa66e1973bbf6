#pragma once
// Shader keywords ("SPOT", "LIGHTMAP_ON", ...) as indices 0-63: the 19
// built-ins first, in fixed order, then names in order of first use. A set
// of keywords is 64 bits held as two words. Main thread only.
#include <cstdint>
#include <string_view>

enum BuiltinShaderKeyword
{
    kShaderKeywordSpot = 0,
    kShaderKeywordDirectional,
    kShaderKeywordDirectionalCookie,
    kShaderKeywordPoint,
    kShaderKeywordPointCookie,
    kShaderKeywordShadowsOff,
    kShaderKeywordShadowsDepth,
    kShaderKeywordShadowsScreen,
    kShaderKeywordShadowsCube,
    kShaderKeywordShadowsSoft,
    kShaderKeywordShadowsSplitSpheres,
    kShaderKeywordShadowsNative,
    kShaderKeywordLightmapOff,
    kShaderKeywordLightmapOn,
    kShaderKeywordDirLightmapOff,
    kShaderKeywordDirLightmapOn,
    kShaderKeywordVertexLightOn,
    kShaderKeywordSoftParticlesOn,
    kShaderKeywordHDRLightPrepassOn,
    kShaderKeywordBuiltinCount
};

constexpr int kMaxShaderKeywords = 64;

// Keywords the engine's own code switches on every draw. Each registry
// creates their indices on first ask and forgets them with its names, so a
// restarted engine never switches an index of the previous run.
enum class EngineShaderKeyword
{
    kLODFade, // "ENABLE_LOD_FADE"
    kCount
};

namespace ShaderKeywords
{
// The index of the name, registered when new; with 64 names registered a new
// name answers the count (64 or more) without being registered.
int Create(std::string_view name);
// The index of an engine keyword, created in the registry on first ask.
int Get(EngineShaderKeyword keyword);
// Makes the registry with the built-ins (run by the first Create).
void InitializeBuiltinKeywords();
// Forgets every name, and the enabled set whose bits are their indices; the
// next Create starts again from the built-ins.
void Cleanup();
// Registered names, 0 without a registry.
int GetRegisteredCount();
} // namespace ShaderKeywords

// Bit k for keyword k; indices 64 and above set nothing.
struct ShaderKeywordSet
{
    uint32_t words[2] = {0, 0};

    void Enable(int index)
    {
        if (IsIndexInRange(index))
            words[index >> 5] |= 1u << (index & 31);
    }
    void Disable(int index)
    {
        if (IsIndexInRange(index))
            words[index >> 5] &= ~(1u << (index & 31));
    }
    bool IsEnabled(int index) const { return IsIndexInRange(index) && (words[index >> 5] >> (index & 31)) & 1u; }
    void Reset() { words[0] = words[1] = 0; }
    uint64_t GetMask() const { return words[0] | static_cast<uint64_t>(words[1]) << 32; }
    void SetMask(uint64_t mask)
    {
        words[0] = static_cast<uint32_t>(mask);
        words[1] = static_cast<uint32_t>(mask >> 32);
    }
    friend bool operator==(const ShaderKeywordSet&, const ShaderKeywordSet&) = default;

private:
    static bool IsIndexInRange(int index) { return index >= 0 && index < kMaxShaderKeywords; }
};

// The keywords enabled at the moment; variant selection reads it.
ShaderKeywordSet& GetGlobalShaderKeywordSet();
