/*
 * Turns the device's fixed-function settings into a compact key and finds or builds the vertex and
 * fragment programs for it. FillMetalFixedFunctionState makes the key from texture unit, lighting,
 * channel, fog and alpha test state, and GetMetalFixedFunctionProgramPair looks it up in two maps
 * and generates source on a miss. The maps, shared parameters and last pair used live in the Metal
 * frame state. ClearMetalFixedFunctionPrograms deletes the programs, so pointers obtained earlier
 * must not be used after it.
 */
#include "Runtime/GfxDevice/Metal/MetalFixedFunctionState.h"

#include "Platform/Metal/MetalStates.h"
#include "Runtime/Base/Log.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/Metal/GpuProgramMetal.h"
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"
#include "Runtime/GfxDevice/Metal/MetalFixedFunctionShaderGenerator.h"
#include "Runtime/GfxDevice/VBO.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace
{
constexpr int kFFDirectionalLight = 1;
constexpr int kFFCubeDimension = 4;
constexpr int kFFLastNormalInput = 12;

// True when one of the inputs 1..12 is fed by the normal channel.
bool NormalChannelFeedsAnInput(const ChannelAssigns& channels)
{
    for (int input = 1; input <= kFFLastNormalInput; ++input)
        if (channels.GetSourceForTarget(input) == kChannelNormal)
            return true;
    return false;
}

// Gives the lighting part of the key's flags. An unlit state returns 0 at once, so leftover light
// or material settings do not produce extra programs.
uint16_t FFLightingFlags(const MetalFixedFunctionDeviceState& state)
{
    if (!state.lightingOn)
        return 0;
    uint16_t flags = 0x01;
    if (state.separateSpecular)
        flags |= 0x02;
    bool allDirectional = true;
    for (int light = 0; light < std::min(state.lightCount, kMetalFixedFunctionLights); ++light)
        allDirectional = allDirectional && state.lightTypes[light] == kFFDirectionalLight;
    // Also true with no lights. The generator then leaves out the eye position unless a texture
    // mode needs it.
    if (allDirectional)
        flags |= 0x04;
    switch (state.colorMaterial)
    {
    case 0: break;
    case 1: flags |= 0x40; break;
    case 2: flags |= 0x20; break;
    // Neither material flag is set after this error, so the lit colour uses the material uniforms.
    default: ErrorString("Unsupported color material mode"); break;
    }
    return flags;
}

// Byte equality of every field (the trailing padding left out): keys equal
// this way are equal under each of the maps' orderings.
constexpr size_t kKeyBytes = offsetof(FixedFunctionState, alphaTestFunction) + sizeof(uint8_t);
// Compares raw bytes, so keys should be zeroed before their fields are set, as
// FillMetalFixedFunctionState does.
bool SameKeyBytes(const FixedFunctionState& a, const FixedFunctionState& b)
{
    return std::memcmp(&a, &b, kKeyBytes) == 0;
}
} // namespace

void ResetMetalTextureUnit(MetalTextureUnitState& unit)
{
    unit.matrix.SetIdentity();
    std::fill(std::begin(unit.constantColor), std::end(unit.constantColor), -1.0f);
    unit.colorCombiner = unit.alphaCombiner = -1;
    unit.dimension = 0;
    unit.texGen = 255;
    unit.identity = 1;
    unit.projected = 0;
    unit.needsPosition = unit.needsNormal = 0;
}

// Records which vertex data the mode generates from: position for modes 2 and 3, the normal for 1,
// 4 and 5. The cast stores a mode of -1 as 255, the value a reset unit holds.
void SetMetalTexGenMode(MetalTextureUnitState& unit, int mode)
{
    unit.needsPosition = mode == 2 || mode == 3;
    unit.needsNormal = mode == 1 || mode == 4 || mode == 5;
    unit.texGen = uint8_t(mode);
}

void FillMetalFixedFunctionState(const MetalFixedFunctionDeviceState& state, bool vertexColors,
                                 const ChannelAssigns& channels, int fogMode, int alphaTest, FixedFunctionState& out)
{
    // Clears unused units and lights as well as any padding, so that equal settings give equal
    // bytes.
    std::memset(&out, 0, sizeof(out));
    const int units = std::clamp(state.unitCount, 0, kMetalFixedFunctionUnits);
    for (int u = 0; u < units; ++u)
    {
        const MetalTextureUnitState& unit = state.units[u];
        out.colorCombiners[u] = uint32_t(unit.colorCombiner);
        out.alphaCombiners[u] = uint32_t(unit.alphaCombiner);
        out.texGen[u] = unit.texGen;
        // Each unit takes two bits, the low one for a matrix and the high one for projection. A
        // projected unit 1 with a non-identity matrix adds 3 << 2 = 12. A nonzero texGen sets the
        // low bit even for an identity matrix.
        const uint32_t usesMatrix = !unit.identity || unit.texGen != 0 ? 1u : 0u;
        out.unitMatrixBits |= (usesMatrix | (unit.projected ? 2u : 0u)) << (2 * u);
        if (unit.dimension == kFFCubeDimension)
            out.cubeMask |= uint8_t(1u << u);
    }
    // Four bits for each light: type 1 in light 2 adds 1 << 8. When unlit, both the types and the
    // count stay 0.
    if (state.lightingOn)
        for (int light = 0; light < std::min(state.lightCount, kMetalFixedFunctionLights); ++light)
            out.lightTypes |= (uint32_t(state.lightTypes[light]) & 15u) << (4 * light);
    out.flags = FFLightingFlags(state);
    if (!vertexColors)
        out.flags |= 0x10;
    if (NormalChannelFeedsAnInput(channels))
        out.flags |= 0x100;
    out.unitCount = uint8_t(units);
    out.lightCount = state.lightingOn ? uint8_t(std::clamp(state.lightCount, 0, kMetalFixedFunctionLights)) : 0;
    out.fogMode = uint8_t(std::max(fogMode, 0));
    // Both -1 and 8 mean that no test is needed, so they share the key value 0 and the same
    // program.
    out.alphaTestFunction = alphaTest == -1 || alphaTest == 8 ? 0 : uint8_t(alphaTest);
}

MetalFixedFunctionPrograms& GetMetalFixedFunctionPrograms() { return GetMetalFrameState().fixedFunctionPrograms; }

// The maps own their programs, and null entries left by a failed compile are harmless to delete.
// The parameters are reset too and get laid out again on the next lookup.
void ClearMetalFixedFunctionPrograms()
{
    MetalFixedFunctionPrograms& programs = GetMetalFixedFunctionPrograms();
    for (auto& [key, program] : programs.vertex)
        delete program;
    for (auto& [key, program] : programs.fragment)
        delete program;
    programs.vertex.clear();
    programs.fragment.clear();
    programs.vertexParams = GpuProgramParameters();
    programs.fragmentParams = GpuProgramParameters();
    programs.paramsReady = false;
    programs.generatedLibraries = 0;
    // The last pair now points at deleted programs, so the shortcut in the lookup must not return
    // it.
    programs.lastValid = false;
}

// Returns the programs for a key; either may be null when compilation failed. The maps order keys
// separately, so a key can find a program in one map and miss in the other, and then only the
// missing stage is generated.
void GetMetalFixedFunctionProgramPair(const FixedFunctionState& key, GpuProgramMetal*& vertex,
                                      GpuProgramMetal*& fragment)
{
    MetalFixedFunctionPrograms& programs = GetMetalFixedFunctionPrograms();
    if (!programs.paramsReady)
    {
        SetupFixedFunctionMetalParameters(programs.vertexParams, programs.fragmentParams);
        programs.paramsReady = true;
    }
    // Consecutive draws often repeat a key, and this skips both map searches.
    if (programs.lastValid && SameKeyBytes(key, programs.lastKey))
    {
        vertex = programs.lastVertex;
        fragment = programs.lastFragment;
        return;
    }
    auto foundVertex = programs.vertex.find(key);
    auto foundFragment = programs.fragment.find(key);
    // When both stages are missing, they are compiled together as one library. If that fails, null
    // is stored for both, so the same source is not compiled again on each later lookup.
    if (foundVertex == programs.vertex.end() && foundFragment == programs.fragment.end())
    {
        std::string source;
        GenerateFixedFunctionMetalSource(source, key);
        MTLLibrary* library = CompileMetalLibrary(source);
        ++programs.generatedLibraries;
        foundVertex = programs.vertex
                          .emplace(key, library ? CreateGpuProgramMetalFromLibrary(kMetalVertexStage, library,
                                                                                   "ffpMtlVProgMain")
                                                : nullptr)
                          .first;
        foundFragment = programs.fragment
                            .emplace(key, library ? CreateGpuProgramMetalFromLibrary(kMetalFragmentStage, library,
                                                                                     "ffpMtlFShaderMain")
                                                  : nullptr)
                            .first;
        // Gives up this function's reference only after both programs have been created from the
        // library.
        MetalRelease(library);
    }
    else if (foundVertex == programs.vertex.end())
    {
        std::string source;
        GenerateFixedFunctionMetalVertexSource(source, key);
        ++programs.generatedLibraries;
        foundVertex =
            programs.vertex.emplace(key, CreateGpuProgramMetalFromText(kMetalVertexStage, source, "ffpMtlVProgMain"))
                .first;
    }
    else if (foundFragment == programs.fragment.end())
    {
        std::string source;
        GenerateFixedFunctionMetalFragmentSource(source, key);
        ++programs.generatedLibraries;
        foundFragment = programs.fragment
                            .emplace(key, CreateGpuProgramMetalFromText(kMetalFragmentStage, source,
                                                                        "ffpMtlFShaderMain"))
                            .first;
    }
    vertex = foundVertex->second;
    fragment = foundFragment->second;
    // Remembers the pair for the shortcut above, null programs included.
    programs.lastValid = true;
    programs.lastKey = key;
    programs.lastVertex = vertex;
    programs.lastFragment = fragment;
}
