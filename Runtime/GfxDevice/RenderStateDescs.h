#pragma once
// The render-state descriptions a pass hands to the device, and the device
// state objects made from them (a copy of the description each; a device
// keeps one object per distinct description).
#include <cstdint>

struct BlendStateDesc
{
    int32_t srcBlend = 1; // blend factors 0..10
    int32_t dstBlend = 0;
    int32_t srcBlendAlpha = 1;
    int32_t dstBlendAlpha = 0;
    int32_t blendOp = 0; // blend operations
    int32_t blendOpAlpha = 0;
    int32_t colorMask = 15; // red 8, green 4, blue 2, alpha 1
    int32_t alphaTestFunc = 0; // compare function; 0 no test
    int32_t alphaToMask = 0;
};

struct DepthStateDesc
{
    uint8_t zWrite = 1;
    int32_t zTest = 4; // compare function; 0 no test
};

struct StencilStateDesc
{
    uint8_t enabled = 0;
    uint8_t readMask = 255;
    uint8_t writeMask = 255;
    int32_t frontComp = 8, frontPass = 0, frontFail = 0, frontZFail = 0;
    int32_t backComp = 8, backPass = 0, backFail = 0, backZFail = 0;
};

struct RasterStateDesc
{
    int32_t cull = 2; // 0 off, 1 front faces, 2 back faces
    int32_t depthBias = 0;
    float slopeDepthBias = 0.0f;
};

struct DeviceBlendState
{
    BlendStateDesc desc;
};
struct DeviceDepthState
{
    DepthStateDesc desc;
};
struct DeviceStencilState
{
    StencilStateDesc desc;
};
struct DeviceRasterState
{
    RasterStateDesc desc;
};
