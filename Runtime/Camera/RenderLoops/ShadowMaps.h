#pragma once
// One shadowed light's shadow map for one camera: directional lights in one
// to four cascades laid out in one texture, each fitted to a slice of the
// shadow range; spot lights one perspective map; point lights a cube of
// distances. Returns a pool buffer the caller releases, or null.
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/MinMaxAABB.h"
#include "Runtime/Core/Math/Vector4.h"

#include <cstdint>

struct ActiveLight;
struct CameraShadowInfo;
struct ShadowCasterLight;
class RenderTexture;

// The cascade fields the render loops keep beside their copy of the camera's shadow record.
struct ShadowCascadeSet
{
    int cascadeCount = 1;
    float splitDistances[5] = {};
    float splitFractions[5] = {};
    Vector4f splitSpheres[4]; // centre and radius squared
    int resolutionShift = 0;
};

RenderTexture* RenderShadowMap(const CameraShadowInfo& info, ShadowCascadeSet& cascades, const ActiveLight& record,
                               const ShadowCasterLight& light, const MinMaxAABB& receiverBounds,
                               Matrix4x4f outMatrices[4]);
// The colour format of a light's map: native shadow map, depth, or ARGB distances for point lights.
int ShadowMapFormat(int lightType);
// Identity with scale and translation 0.5: clip space to texture space.
Matrix4x4f ShadowTextureBiasMatrix();
