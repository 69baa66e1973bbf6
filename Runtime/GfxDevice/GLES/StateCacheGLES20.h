#pragma once
// The OpenGL ES devices' record of the GL and fixed-function state they have
// set. Every state operation compares against it; InvalidateState writes the
// values that force the next set through.
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/GfxDevice/GLES/UniformBufferStoreGLES.h"

#include <cstdint>

class GpuProgram;
class GpuProgramParameters;
struct DeviceBlendState;
struct DeviceDepthState;
struct DeviceRasterState;
struct DeviceStencilState;

constexpr int kMaxTextureUnitsGLES = 32;

// Tex-gen modes of a unit.
enum TexGenModeGLES
{
    kTexGenNone = 0,
    kTexGenSphereMap = 1,
    kTexGenObject = 2,
    kTexGenEyeLinear = 3,
    kTexGenCubeReflect = 4,
    kTexGenCubeNormal = 5,
};

struct TextureUnitStateGLES
{
    Matrix4x4f matrix;
    ColorRGBAf environmentColor{-1, -1, -1, -1};
    float mipBias = 1000000.0f;
    int boundTexture = -1;
    uint32_t colorCombiner = 0xFFFFFFFF;
    uint32_t alphaCombiner = 0xFFFFFFFF;
    int dimension = 0; // 2 2D, 4 cube
    int texGen = -1;
    uint8_t identityMatrix = 1;
    uint8_t projected = 0;
    uint8_t needsPositions = 0;
    uint8_t needsNormals = 0;

    void Reset() { *this = TextureUnitStateGLES(); }
    // Mode 2 or 3 needs positions, 1, 4 and 5 normals.
    void SetTexGen(int mode)
    {
        texGen = mode;
        needsPositions = mode == kTexGenObject || mode == kTexGenEyeLinear;
        needsNormals = mode == kTexGenSphereMap || mode == kTexGenCubeReflect || mode == kTexGenCubeNormal;
    }
};

// The GL attributes the last set-up of either OpenGL ES version enabled
// (bit a = attribute a); one record per device, since both versions' paths
// draw on its one context.
struct EnabledVertexAttributesGLES
{
    uint32_t mask = 0;
    bool known = false;
};

struct StateCacheGLES20
{
    Matrix4x4f worldMatrix;
    Matrix4x4f projectionMatrix;
    Matrix4x4f worldViewMatrix;
    uint32_t matrixDirty = 7; // bit 0 world, bit 1 view, bit 2 projection
    UniformBufferStoreGLES uniformBuffers;
    TextureUnitStateGLES textureUnits[kMaxTextureUnitsGLES];
    int activeTextureUnitCount = 0;
    GpuProgram* activeProgram = nullptr; // null: fixed function
    const GpuProgramParameters* activeProgramParams = nullptr;
    DynamicArray<uint8_t> activeProgramValues{kMemDynamicArray};
    uint32_t currentGLProgram = 0xFFFFFFFF; // last made current by UseProgramGLES
    int lightTypes[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    EnabledVertexAttributesGLES enabledVertexAttributes;
    int lightCount = 0;
    float alphaReference = -1.0f;
    uint8_t colorMaterial = 255;
    uint8_t lightingOn = 0;
    uint8_t separateSpecular = 0;
    uint8_t vertexColorBound = 1;
    uint8_t alphaFunction = 255;
    int normalizationMode = -1;
    ColorRGBAf materialDiffuse{-1, -1, -1, -1};
    ColorRGBAf materialAmbient{-1, -1, -1, -1};
    ColorRGBAf materialSpecular{-1, -1, -1, -1};
    ColorRGBAf materialEmission{-1, -1, -1, -1};
    ColorRGBAf ambient{-1, -1, -1, -1};
    float shininess = -1.0f; // scaled to 0..128
    ColorRGBAf color{-1, -1, -1, -1};
    int activeTextureUnit = -1;
    uint32_t positionTexGenMask = 0;
    uint32_t normalTexGenMask = 0;
    int topology = 0; // of the coming draw; 5 points

    uint32_t renderFramebuffer = 0;
    uint32_t resolveFramebuffer = 0;
    int blendEnabled = -1;
    int blendFactors[4] = {-1, -1, -1, -1}; // source, destination colour; source, destination alpha
    int blendEquations[2] = {-1, -1};
    int cullMode = -1;
    uint8_t normalizationBackface = 0;
    uint8_t userBackface = 0;
    float polygonOffset[2] = {-1000.0f, -1000.0f}; // slope factor, constant bias
    int colorMask = -1;
    int viewport[4] = {};
    int scissor[4] = {};
    uint8_t scissorEnabled = 0;
    const DeviceBlendState* blendState = nullptr;
    const DeviceDepthState* depthState = nullptr;
    const DeviceStencilState* stencilState = nullptr;
    int stencilReference = -1;
    const DeviceRasterState* rasterState = nullptr;
};

// The values GfxDevice::InvalidateState writes: every cached GL value to one
// no real setting has, so that the next set reaches GL. The matrices, the
// framebuffer names, the scissor flag and the blend, stencil and raster
// state pointers are kept.
void InvalidateStateCacheGLES20(StateCacheGLES20& state);
