#pragma once
// The GL vertex attributes of one OpenGL ES 3.0 draw, described on the
// stack and applied at once: enabled arrays change only where the last
// set-up differs, buffer bindings only where the name changes.
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/VBO.h"

#include <algorithm>
#include <cstdint>

struct EnabledVertexAttributesGLES;

constexpr int kVertexAttributeCountGLES30 = 11;

struct VertexAttributeSetupGLES30
{
    struct Attribute
    {
        uintptr_t offset = 0; // byte offset in the buffer, or a client address with buffer 0
        uint8_t format = 0;   // channel format: 0 float, 1 half, 2 colour bytes, 3 signed byte
        uint8_t components = 0;
        uint16_t stride = 0;
    };
    uint32_t enabledMask = 0;
    uint32_t buffers[kVertexAttributeCountGLES30] = {};
    Attribute attributes[kVertexAttributeCountGLES30];
};

// The vertex input GL attribute a reads: 0-2 inputs 1-3, 3-10 inputs 5-12.
int VertexInputOfAttributeGLES30(int attribute);

// Adds, for every attribute whose input the channels feed from an available
// channel, that channel as `describe` gives it (false: skip), then the
// tex-gen feeds: units generating from positions (normals) read channel 0
// (1) through attributes 3 + unit.
template <typename Describe>
void BuildVertexAttributeSetupGLES30(VertexAttributeSetupGLES30& setup, const ChannelAssigns& channels,
                                     uint32_t availableChannels, const GfxDevice& device, Describe describe);

void SetupVertexAttributesGLES30(EnabledVertexAttributesGLES& enabled, const VertexAttributeSetupGLES30& setup);
// Disables every attribute below the capability's count and clears the mask.
void ResetVertexAttributeCacheGLES30(EnabledVertexAttributesGLES& enabled);

template <typename Describe>
void BuildVertexAttributeSetupGLES30(VertexAttributeSetupGLES30& setup, const ChannelAssigns& channels,
                                     uint32_t availableChannels, const GfxDevice& device, Describe describe)
{
    for (int attribute = 0; attribute < kVertexAttributeCountGLES30; ++attribute)
    {
        const int input = VertexInputOfAttributeGLES30(attribute);
        if (!(channels.GetTargetMap() & (1u << input)))
            continue;
        const int channel = channels.GetSourceForTarget(input);
        if (channel == kNoChannel || channel >= kShaderChannelCount || !(availableChannels & (1u << channel)))
            continue;
        if (describe(channel, setup.attributes[attribute], setup.buffers[attribute]))
            setup.enabledMask |= 1u << attribute;
    }
    const int units = std::min(GetGraphicsCaps().maxTexUnits, 8);
    for (int channel = 0; channel < 2; ++channel)
    {
        const bool any = channel == 0 ? device.AnyTexGenUsesPosition() : device.AnyTexGenUsesNormal();
        if (!any || !(availableChannels & (1u << channel)))
            continue;
        for (int unit = 0; unit < units && 3 + unit < kVertexAttributeCountGLES30; ++unit)
        {
            const bool uses = channel == 0 ? device.UnitTexGenUsesPosition(unit) : device.UnitTexGenUsesNormal(unit);
            if (uses && describe(channel, setup.attributes[3 + unit], setup.buffers[3 + unit]))
                setup.enabledMask |= 1u << (3 + unit);
        }
    }
}
