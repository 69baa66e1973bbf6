#pragma once
// One texture binding as a program or a fixed-function stage uses it,
// prepared from a texture environment (ZudadoDor::TexEnv::PrepareData) and
// zero-filled first: 80 bytes in every value buffer.
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Shaders/TextureID.h"

#include <cstdint>

struct PreparedTexture
{
    enum Flags : uint16_t
    {
        kDimensionMask = 0x000F,
        kTexGenMask = 0x00F0,
        kTexGenShift = 4,
        kIdentityMatrix = 0x0100,
    };

    TextureID textureID = 0;
    int name = 0; // the parameter name or index given by the caller
    float mipBias = 0;
    uint16_t flags = 0; // dimension, tex-gen mode, identity matrix
    uint16_t padding = 0;
    Matrix4x4f matrix;

    int GetDimension() const { return flags & kDimensionMask; }
    int GetTexGenMode() const { return (flags & kTexGenMask) >> kTexGenShift; }
    bool IsIdentityMatrix() const { return (flags & kIdentityMatrix) != 0; }
};
static_assert(sizeof(PreparedTexture) == 80);

class GfxDevice;

// Binds a prepared texture on the device as a fragment texture and, for
// units 0 to 7, sets its texture transform.
void ApplyPreparedTexture(GfxDevice& device, int unit, int sampler, const PreparedTexture& texture);
