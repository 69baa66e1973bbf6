#pragma once
// What the light module installs for the render loops: each visible
// renderer's forward light block and the pass set-ups that write a block's
// constants. Without it every item is lit by ambient only and no
// additional-light pass is drawn.
#include "Runtime/Camera/ForwardLightsBlock.h"
#include "Runtime/Core/Math/Rect.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class GfxDevice;
class VisibleSet;
struct ShadowCasterLight;

struct ForwardLighting
{
    // Appends the block of visible renderer `rendererIndex`; returns its offset.
    std::size_t (*buildBlock)(ForwardLightsBytes& out, const VisibleSet& visible, int rendererIndex,
                              ForwardLightsOptions options);
    void (*setupBaseLights)(GfxDevice& device, const ForwardLightsBlock& block);
    void (*setupAddLight)(GfxDevice& device, const ActiveLight& light, float fade);
    void (*setupVertexLights)(GfxDevice& device, int count, const ActiveLight* const* lights);
    void (*setSHParams)(GfxDevice& device, const float sh[kSHCoefficientFloats]);
    // Scissor around a light's rectangle (viewport units) within the render rectangle.
    void (*applyLightScissor)(const Rectf& rect, const Rectf& viewport, GfxDevice& device);
    // What the shadow code needs of the light; false when it casts no shadow.
    bool (*describeShadowLight)(const ActiveLight& light, ShadowCasterLight& out);
};

// Null uninstalls.
void SetForwardLighting(const ForwardLighting* lighting);
const ForwardLighting* GetForwardLighting();
