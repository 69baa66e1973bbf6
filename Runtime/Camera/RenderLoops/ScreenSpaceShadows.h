#pragma once
// The parameters a screen-space shadow collection pass reads to pick a
// directional light's cascade, and the blur that softens the collected
// shadow texture for soft shadows.
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector4.h"

class RenderTexture;

// Cascades 1..3 as "_World2Shadow1".."3" (cascade 0 is the loop's
// "_World2Shadow"), split distances as near and far per cascade, split
// spheres as (centre, radius squared).
void SetShadowSplitParams(const Matrix4x4f worldToShadow[4], const float splitDistances[5],
                          const Vector4f splitSpheres[4]);

// Blurs the collected texture into a new pool buffer of the camera's size and
// releases the collected one; the caller releases the result. shadowType is
// not read. Returns the collected texture when the plain blur shader is missing.
RenderTexture* BlurScreenSpaceShadows(RenderTexture* collected, int shadowType, float far, float softness,
                                      float softnessFade);

// How much the blur widens with the window: its area against 640 x 480,
// at least 1 and at most 2.
float ShadowBlurScreenScale(float windowWidth, float windowHeight);

// The eight blur taps before scaling.
extern const float kShadowBlurKernel[8][2];

// The blur materials are made on first use and kept for the run; this
// destroys them.
void DestroyShadowBlurMaterials();
