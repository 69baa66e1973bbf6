#pragma once
// The fixed-function state the Metal device keeps from the device
// operations (lighting, material, lights, texture units), its condensed key
// per draw, and the generated programs cached per key.
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/GfxDevice/GLES/FixedFunctionStateGLES.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"

#include <cstdint>
#include <map>

class ChannelAssigns;
class GpuProgramMetal;

constexpr int kMetalFixedFunctionUnits = 8;
constexpr int kMetalFixedFunctionLights = 8;

struct MetalTextureUnitState
{
    Matrix4x4f matrix;
    float constantColor[4];
    int32_t colorCombiner;
    int32_t alphaCombiner;
    uint8_t dimension;
    uint8_t texGen; // 255: none
    uint8_t identity;
    uint8_t projected;
    uint8_t needsPosition;
    uint8_t needsNormal;
};

// Identity matrix, constant colour -1, combiners -1, tex-gen 255 (none).
void ResetMetalTextureUnit(MetalTextureUnitState& unit);
// The mode and what it needs: positions for 2 and 3, normals for 1, 4, 5.
void SetMetalTexGenMode(MetalTextureUnitState& unit, int mode);

struct MetalFixedFunctionDeviceState
{
    uint8_t lightingOn = 0;
    uint8_t separateSpecular = 0;
    int32_t colorMaterial = 0; // 0 none, 1 emission, 2 ambient and diffuse
    int32_t lightCount = 0;
    int32_t lightTypes[kMetalFixedFunctionLights] = {};
    ColorRGBAf ambient, diffuse, specular, emission;
    float shininess = 0.0f;
    int32_t unitCount = 0;
    MetalTextureUnitState units[kMetalFixedFunctionUnits];
};

// The key of one draw: the unit, light and flag fields of the state, the
// channels the mesh feeds, the fog mode (-1 none) and the alpha-test
// function of the blend state. Logs an unsupported colour-material mode.
void FillMetalFixedFunctionState(const MetalFixedFunctionDeviceState& state, bool vertexColors,
                                 const ChannelAssigns& channels, int fogMode, int alphaTest, FixedFunctionState& out);

// The generated programs per vertex and per fragment part of the key, and
// the two parameter sets all of them share. Programs live until the
// module's state is shut down.
struct MetalFixedFunctionPrograms
{
    std::map<FixedFunctionState, GpuProgramMetal*, FixedFunctionStateCompareVertex> vertex;
    std::map<FixedFunctionState, GpuProgramMetal*, FixedFunctionStateCompareFragment> fragment;
    GpuProgramParameters vertexParams;
    GpuProgramParameters fragmentParams;
    bool paramsReady = false;
    int generatedLibraries = 0; // compiles so far, for tests
    // The last pair answered and its key: a draw repeating the key's bytes
    // skips both map walks. Entries are never replaced, only cleared.
    bool lastValid = false;
    FixedFunctionState lastKey{};
    GpuProgramMetal* lastVertex = nullptr;
    GpuProgramMetal* lastFragment = nullptr;
};
MetalFixedFunctionPrograms& GetMetalFixedFunctionPrograms();
void ClearMetalFixedFunctionPrograms();
// The key's two programs, generated and compiled when missing: one library
// for both when neither is cached. Null for a program that failed.
void GetMetalFixedFunctionProgramPair(const FixedFunctionState& key, GpuProgramMetal*& vertex,
                                      GpuProgramMetal*& fragment);
