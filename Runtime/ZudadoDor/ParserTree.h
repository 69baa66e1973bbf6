#pragma once
// The parse tree of one shader text: plain records holding what the text
// says (codes and names as written, property references unresolved), and the
// parser's scoped state that every pass copies when it closes.
#include "Runtime/Core/Memory/EngineString.h"
#include "Runtime/Shaders/ParserValue.h"
#include "Runtime/Shaders/ShaderPropertyDeclarations.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Shaders/TextureBinding.h"
#include "Runtime/ZudadoDor/ParserChannelBindings.h"
#include "Runtime/ZudadoDor/ParserProgram.h"

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace ZudadoDor
{
struct ParserStencilOps
{
    ParserValue pass, fail, zFail, comp;
};

// Copied as one block: no pointers, no strings. The comments give the codes.
struct ParserRenderState
{
    ParserValue zTest;         // compare function, 4 LEqual
    ParserValue zWrite;
    ParserValue alphaTestFunc; // 0 no alpha test
    ParserValue alphaTestRef;
    ParserValue shininess;
    ParserValue cull;          // 0 off, 1 front, 2 back
    ParserValue offsetFactor;
    ParserValue offsetUnits;
    bool lighting = false;
    ParserValue alphaToMask;
    ParserValue srcBlend, dstBlend, srcBlendAlpha, dstBlendAlpha;
    ParserValue blendOp, blendOpAlpha;
    ParserValue colorMask;     // red 8, green 4, blue 2, alpha 1
    ParserVector color, diffuse, ambient, specular, emission;
    bool separateSpecular = false;
    ParserStencilOps stencilOps, stencilOpsFront, stencilOpsBack;
    ParserValue stencilReadMask, stencilWriteMask, stencilRef;
    ParserValue fogStart, fogEnd, fogDensity;
    ParserVector fogColor;
    int fogMode = 0;           // -1 the global fog mode
    int gpuProgramID = 0;      // -1 none
    int colorMaterial = 0;
    ParserChannelBindings channels;
};
static_assert(std::is_trivially_copyable_v<ParserRenderState>);

struct ParserState
{
    EngineString name;
    ParserRenderState state;
    ShaderTagMap tags;
    int lod = 0;
};

// Sets the start values of a parse over a freshly constructed state, the fog
// values naming the built-in fog properties.
void InitDefaultParserState(ParserState& state);

// The parsed stage is the pass's stage record.
using ParserTextureStage = TextureBinding;

struct ParserBasePass
{
    enum Kind
    {
        kPass = 0,
        kUsePass = 1,
        kGrabPass = 2,
    };
    explicit ParserBasePass(int passKind) : kind(passKind) {}
    virtual ~ParserBasePass() = default;
    ParserBasePass(const ParserBasePass&) = delete;
    ParserBasePass& operator=(const ParserBasePass&) = delete;

    int kind;
    EngineString name;
};

struct ParserUsePass : ParserBasePass
{
    explicit ParserUsePass(const char* reference) : ParserBasePass(kUsePass) { name = reference; }
};

struct ParserGrabPass : ParserBasePass
{
    ParserGrabPass() : ParserBasePass(kGrabPass) {}
    std::string textureName;
    ShaderTagMap tags;
};

constexpr int kParserProgramSlotCount = 6; // 1 "vp", 2 "fp", 3 "gp", 4 "hp", 5 "dp"

struct ParserPass : ParserBasePass
{
    // Copies the state's name, render state, tags and LOD.
    explicit ParserPass(const ParserState& from);

    ParserRenderState state;
    ShaderTagMap tags;
    int lod;
    std::vector<ParserTextureStage> textureStages;
    std::unique_ptr<ParserProgram> programs[kParserProgramSlotCount];
};

struct ParserSubShader
{
    std::vector<std::unique_ptr<ParserBasePass>> passes;
    ShaderTagMap tags;
    int lod = 0;
};

struct ParserShader
{
    ParserPropertyList properties;
    std::vector<std::unique_ptr<ParserSubShader>> subShaders;
    std::string name;
    std::string customEditor;
    std::string fallback;
    std::vector<std::pair<std::string, std::string>> dependencies;
    bool fallbackOff = false;
};

// The root is allocated with the shader memory label; this frees it so.
struct ParserShaderDelete
{
    void operator()(ParserShader* shader) const;
};
using ParserShaderPtr = std::unique_ptr<ParserShader, ParserShaderDelete>;
// Null when the memory cannot be had.
ParserShaderPtr NewParserShader();
} // namespace ZudadoDor
