#pragma once
// What the OpenGL ES devices do before every draw: the built-in values, the
// GLSL program or a fixed-function program generated for the current state,
// the per-draw matrices and the pending property overrides.
#include "Runtime/GfxDevice/GLES/FixedFunctionStateGLES.h"

#include <cstdint>
#include <map>
#include <vector>

namespace ZudadoDor
{
class PropertySheet;
struct TextureBinding;
}

class FixedFunctionProgramGLES;
class GfxDevice;
struct PreparedTexture;
struct StateCacheGLES20;
struct Vector4f;

// The three caches of a device's generated fixed-function programs (of its
// GLSL version): programs by the whole key, shaders by what their stage
// depends on, so programs share stages. Their GL names belong to the
// device's context.
struct FixedFunctionCachesGLES
{
    std::map<FixedFunctionState, FixedFunctionProgramGLES*, FixedFunctionStateCompareFull> programs;
    std::map<FixedFunctionState, uint32_t, FixedFunctionStateCompareVertex> vertexShaders;
    std::map<FixedFunctionState, uint32_t, FixedFunctionStateCompareFragment> fragmentShaders;
};

// Deletes every cached shader and program and empties the maps.
void ClearFixedFunctionCachesGLES(FixedFunctionCachesGLES& caches);

// The program for the key, generated, compiled and linked on a miss (a
// program whose link failed is cached with program name 0).
FixedFunctionProgramGLES& FindOrCreateFixedFunctionProgramGLES(FixedFunctionCachesGLES& caches,
                                                               const FixedFunctionState& key, int glslVersion,
                                                               uint32_t& currentProgram);

// GfxDevice::BeforeDrawCall after the device has committed a pending render
// target change. False when the program to draw with did not link.
bool BeforeDrawCallGLES(GfxDevice& device, StateCacheGLES20& state, FixedFunctionCachesGLES& caches, int glslVersion);

// A texture-combiner handle: the stages of a fixed-function pass.
struct TextureCombinerStageGLES
{
    int textureProperty = -1;
    int matrixProperty = -1;
    uint32_t colorCombiner = 0;
    uint32_t alphaCombiner = 0;
    float constantColor[4] = {};
    int constantColorProperties[4] = {-1, -1, -1, -1};
    int constantVectorProperty = -1;
};

// What GfxDevice::CreateTextureCombiners answers: the stages of a pass, one
// per texture binding of the pass.
struct TextureCombinersHandle
{
    int stageCount = 0;
    const ZudadoDor::TextureBinding* bindings = nullptr;
    std::vector<TextureCombinerStageGLES> stages;
    // Metal: 4 bits per stage, the tex-gen mode its texture environment had
    // when the handle was made (15: none, the environment's mode at set time holds).
    uint32_t texGenBits = 0;
};

// The stage a pass's texture binding describes: property names, combiner
// words and the constant colour (literals, float or vector properties).
TextureCombinerStageGLES TextureBindingToStageGLES(const ZudadoDor::TextureBinding& binding);

// GfxDevice::SetTextureCombiners before the prepared form: the first
// `unitCount` stages' textures from the sheet (any dimension), and the
// constant colour of every stage.
void PrepareTextureCombinersGLES(const TextureCombinersHandle& handle, const ZudadoDor::PropertySheet* sheet,
                                 int unitCount, std::vector<PreparedTexture>& textures, std::vector<Vector4f>& colors);

// GfxThreadableDevice::SetTextureCombinersPrepared: binds the stages'
// textures, stores their combiners and colours and falls back to fixed
// function.
void SetTextureCombinersPreparedGLES(GfxDevice& device, StateCacheGLES20& state, int stageCount,
                                     const TextureCombinerStageGLES* stages, const PreparedTexture* textures,
                                     const Vector4f* constantColors);
