#pragma once
// Small records and codes that cross the graphics device interface.
#include "Runtime/Core/Math/ColorRGBAf.h"

#include <cstdint>

// The back end of a device.
enum GfxDeviceRenderer
{
    kGfxRendererOpenGL = 0,
    kGfxRendererNull = 4, // no graphics API; accepts every GPU program
    kGfxRendererOpenGLES20 = 8,
    kGfxRendererOpenGLES20Alt = 10, // a second OpenGL ES 2.0 variant; never created
    kGfxRendererOpenGLES30 = 11,
    kGfxRendererMetal = 16,
};

// Program stages; a device keeps one of each.
enum ShaderType
{
    kShaderVertex = 1,
    kShaderFragment = 2,
    kShaderTypeCount = 6,
};

// Topology of every draw path; quads are drawn as two triangles.
enum GfxPrimitiveType
{
    kPrimitiveTriangles = 0,
    kPrimitiveTriangleStrip = 1,
    kPrimitiveQuads = 2,
    kPrimitiveLines = 3,
    kPrimitiveLineStrip = 4,
    kPrimitivePoints = 5,
};

// Primitives drawn from `count` indices or vertices; 0 for an unknown topology.
int GetPrimitiveCount(int count, int topology);

enum GfxClearFlags
{
    kGfxClearColor = 1,
    kGfxClearDepth = 2,
    kGfxClearStencil = 4,
};

// Fog last given to EnableFog; copied whole.
struct GfxFogParams
{
    int mode = 0; // 0 off, 1 linear, 2 exponential, 3 exponential squared
    ColorRGBAf color{0, 0, 0, 0};
    float start = 0;
    float end = 0;
    float density = 0;
};

// What a present may tell the back end about the frame (ten words, each
// back end's own meaning); copied whole.
struct PresentFrameInfo
{
    uint32_t words[10] = {};
};
static_assert(sizeof(PresentFrameInfo) == 40);

// One fixed-function light as SetLight takes it.
struct FixedFunctionLight
{
    float position[3] = {}; // the direction for a directional light
    float spotDirection[3] = {};
    ColorRGBAf color{0, 0, 0, 0};
    float range = 0;
    float quadAtten = 0;
    float spotAngle = 0; // degrees; 0 or less: no spot cone
    int type = 0;        // kFixedFunctionLightDirectional or another kind
};

constexpr int kFixedFunctionLightDirectional = 1;
