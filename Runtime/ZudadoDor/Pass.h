#pragma once
// One pass of a subshader: a normal pass with its render state, texture
// stages and channel bindings, a reference to another shader's pass (never
// drawn), or a grab of the current target into a texture. Shared between
// subshaders by a plain reference count.
#include "Runtime/Core/Memory/EngineString.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Shaders/TextureBinding.h"
#include "Runtime/ZudadoDor/ShaderState.h"

#include <cstdint>
#include <vector>

class Shader;
struct TextureCombinersHandle;

namespace ZudadoDor
{
class PropertySheet;

class Pass
{
public:
    enum Kind
    {
        kNormalPass = 0,
        kUsePass = 1,
        kGrabPass = 2,
    };

    explicit Pass(int kind);
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;

    void Retain() { ++m_RefCount; }
    // The last release destroys the pass.
    void Release();
    int GetRefCount() const { return m_RefCount; }

    // Reads the "LIGHTMODE" and "REQUIREOPTIONS" tags into the light mode
    // word, and the "OPAQUETINT" tag; answers the light mode index.
    int ReadLightMode();
    // Normal passes also make their texture combiners here, once.
    bool IsSupported(const PropertySheet* sheet);
    // Completes the fixed-function bindings; answers the mesh channels read.
    uint32_t PrepareChannels(const PropertySheet* sheet);
    // The channels the mesh must supply, or null (use and grab passes).
    const ChannelAssigns* ApplyPass(uint32_t stateHash, const PropertySheet* sheet, Shader* shader);
    // Identity, material keywords and the selected variants' parameter values.
    uint32_t ComputeParameterHash(const ShaderKeywordSet& materialKeywords, const PropertySheet* sheet);
    // Empties the program slots and deletes the combiners.
    void ReleaseGpuResources();

    int GetKind() const { return m_Kind; }
    int GetLightMode() const { return static_cast<int>(m_LightModeWord >> 16); }
    bool RequiresSoftVegetation() const { return m_LightModeWord & 1u; }
    TextureCombinersHandle* GetTextureCombiners() const { return m_Combiners; }

    ShaderState state;
    ChannelAssigns channels; // the BindChannels block, completed by PrepareChannels
    uint32_t programChannels = 0;
    EngineString name;
    std::vector<TextureBinding> stages;
    ShaderTagMap tags;
    FastPropertyName grabTextureName; // -1: "_GrabTexture"
    std::vector<FastPropertyName> parameterProperties; // sorted
    unsigned parameterBytes = 0; // estimate of the value bytes behind them

private:
    ~Pass();
    void DeleteCombiners();
    bool HasVertexColor() const;
    // The tint the "OPAQUETINT" tag names is set and opaque in the sheet.
    bool HasOpaqueTint(const PropertySheet* sheet) const;

    int m_Kind;
    int m_RefCount = 1;
    TextureCombinersHandle* m_Combiners = nullptr;
    uint32_t m_LightModeWord = 0;
    // "OPAQUETINT" names the colour property whose alpha, times texture unit
    // 0's and the vertex colour's, is the alpha the pass writes; -1: none.
    FastPropertyName m_OpaqueTint;
};

// After each camera: grab textures go back to the temporary pool.
void ReleaseGrabTextures();
// After a level change emptied the pool: the records are dropped.
void ForgetGrabTextures();
} // namespace ZudadoDor
