#pragma once
// The render state of one pass: its GPU programs by kind and every render
// setting of the pass text, each a literal or a property read at apply
// time. Blend, depth, raster and stencil settings become device state
// objects, one set per state key (a hash of the property values they read).
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/RenderStateDescs.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/ParserValue.h"
#include "Runtime/ZudadoDor/PassColors.h"

#include <cstdint>

class ChannelAssigns;
class GfxDevice;
class Shader;

namespace ZudadoDor
{
class Program;
class PropertySheet;
class SubProgram;

// Compare function, then the operations on pass, fail and depth fail.
struct StencilOperationSet
{
    ParserValue comp{8, {}};
    ParserValue pass;
    ParserValue fail;
    ParserValue zFail;

    // All literals with comp 8 and no operations.
    bool IsUnset() const;
};

struct DeviceStateSet
{
    uint32_t key = 0;
    DeviceBlendState* blend = nullptr;
    DeviceDepthState* depth = nullptr;
    DeviceRasterState* raster = nullptr;
    DeviceStencilState* stencil = nullptr;
};

// The four descriptions of a state resolved against one sheet.
struct ShaderStateDescs
{
    BlendStateDesc blend;
    DepthStateDesc depth;
    RasterStateDesc raster;
    StencilStateDesc stencil;
};

class ShaderState
{
public:
    ShaderState();
    ShaderState(const ShaderState&) = delete;
    ShaderState& operator=(const ShaderState&) = delete;
    // Releases the programs; the device keeps the state objects.
    ~ShaderState();

    // Takes a reference to a supported program and answers its channel
    // mask; an unsupported one marks the state unsupported (0).
    uint32_t SetProgram(int kind, Program* program);
    void ReleasePrograms();
    Program* GetProgram(int kind) const { return programs[kind]; }
    bool HasShadowVariants() const;
    // On set 0, against the device's blend capabilities.
    bool IsSupported() const;
    // The plain property names the device state settings read, added to
    // the shader's list too; notes names the defaults lack as floats.
    void CollectStatePropertyNames(const PropertySheet& defaults, DynamicArray<FastPropertyName>& shaderNames);
    // Finds or makes the device state objects of the key.
    void PrepareStateObjects(uint32_t key, const PropertySheet* sheet);
    ShaderStateDescs BuildDescs(const PropertySheet* sheet) const;
    // The variants for the global keywords; a GLSL fragment program without
    // a vertex variant falls back to the default shader's programs. Answers
    // the kinds selected, a bit each.
    uint32_t SelectSubPrograms(Shader* shader, SubProgram* out[kShaderTypeCount]) const;
    // Fog, programs with their values, fixed-function lighting and colours,
    // state objects and stencil; answers the vertex variant's channels.
    const ChannelAssigns* Apply(uint32_t key, const PropertySheet* sheet, Shader* shader);
    // The set of the key, else set 0 (null before any was prepared).
    const DeviceStateSet* FindStateSet(uint32_t key) const;

    DynamicArray<DeviceStateSet> stateObjects = DynamicArray<DeviceStateSet>(kMemDynamicArray);
    ParserValue alphaTestRef;
    PassColors colors;
    ParserValue stencilRef;
    bool lighting = false;
    bool separateSpecular = false;
    ParserValue fogStart;
    ParserValue fogEnd{1, {}};
    ParserValue fogDensity{1, {}};
    ParserVector fogColor;
    int fogMode = 0; // -1: the scene's
    int colorMaterial = 0;
    bool notSupported = false;
    DynamicArray<FastPropertyName> statePropertyNames = DynamicArray<FastPropertyName>(kMemDynamicArray);
    bool usesUndeclaredProperties = false;
    ParserValue srcBlend, dstBlend, srcBlendAlpha, dstBlendAlpha;
    ParserValue blendOp, blendOpAlpha;
    ParserValue colorMask;
    ParserValue alphaTestFunc;
    ParserValue alphaToMask;
    ParserValue zWrite;
    ParserValue zTest;
    ParserValue cull;
    ParserValue offsetUnits;
    ParserValue offsetFactor;
    ParserValue stencilReadMask{255, {}};
    ParserValue stencilWriteMask{255, {}};
    StencilOperationSet stencilOps, stencilOpsFront, stencilOpsBack;

private:
    // The selected kinds only, a bit each in kinds.
    void ApplyPrograms(GfxDevice& device, SubProgram* const subPrograms[kShaderTypeCount], uint32_t kinds,
                       const PropertySheet* sheet) const;

    Program* programs[kShaderTypeCount] = {};
    uint32_t m_ProgramKinds = 0; // the kinds that hold a program, a bit each
};
} // namespace ZudadoDor
