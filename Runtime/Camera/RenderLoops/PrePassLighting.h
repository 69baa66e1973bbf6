#pragma once
// The rules by which the pre-pass lighting stage draws one light: the
// volume it is drawn with, the faces and depth test of that volume, whether
// the volume first marks its pixels in the stencil, and the light's texture
// matrix.
#include "Runtime/Core/Math/Matrix4x4.h"

class Texture2D;
struct PrePassLight;

enum class LightVolumeShape
{
    kQuad,        // a screen rectangle
    kIcosahedron, // point lights covering at most a quarter of the view height
    kIcosphere,
    kPyramid,
};

// Directional lights and volumes reaching both clip planes are screen quads.
bool LightDrawnAsQuad(int lightType, bool reachesNear, bool reachesFar);
LightVolumeShape ChooseLightVolume(int lightType, bool reachesNear, bool reachesFar, float screenHeight);

struct LightVolumeRaster
{
    int cull = 2;  // 0 off, 1 front faces, 2 back faces
    int zTest = 4; // less-or-equal; 5 greater
};
// A camera inside a point or spot volume (near plane, not far) sees its
// back faces behind the scene: front faces are culled, depth test greater.
LightVolumeRaster LightVolumeFaces(int lightType, bool reachesNear, bool reachesFar);
// The volume marks its pixels first when it reaches neither plane, the
// light is realtime only and a spot or point light.
bool UsesLightVolumeStencilTest(int lightType, bool reachesNear, bool reachesFar, int lightmappingMode);
// "_LightMatrix0" by light type; false for area lights (not set).
bool ComputeLightMatrix0(const PrePassLight& light, Matrix4x4f& out);

// The cookie of spot lights without their own: the render settings' spot
// cookie, asked on the first such light of an engine run and kept until the
// render loops stop.
Texture2D* GetPrePassDefaultSpotCookie();
// Forgets what the lighting stage kept for the run; the render loops' stop.
void ForgetPrePassLightingResources();
