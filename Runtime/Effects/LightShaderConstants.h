#pragma once
// The built-in light constants and keywords a forward or vertex-lit pass
// reads, written from a renderer's ForwardLightsBlock before it is drawn.
#include "Runtime/Effects/ForwardLightsBlock.h"

class GfxDevice;

// "ruvov_SHAr" ... "ruvov_SHC" from 27 coefficients.
void SetSHShaderParams(GfxDevice& device, const float sh[kSHCoefficientFloats]);
// SH, up to four vertex lights with "VERTEXLIGHT_ON", and the main light.
void SetupForwardBaseLights(GfxDevice& device, const ForwardLightsBlock& block);
// "_WorldSpaceLightPos0" and the light's own set-up, its colour scaled by fade.
void SetupForwardAddLight(GfxDevice& device, const ActiveLight& light, float fade);
// Fixed-function lights 0..n-1 (n capped by the device), the rest disabled.
void SetupVertexLights(GfxDevice& device, int count, const ActiveLight* const* lights);
