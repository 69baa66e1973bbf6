#pragma once
// The shadow keywords receivers choose their shadow code by, the device and
// quality checks that allow shadows and soft shadows at all, and the fade of
// shadows towards the edge of the shadow distance.
#include "Runtime/Core/Math/Vector4.h"

class Camera;

// "SHADOWS_OFF" on, the six other shadow keywords off.
void SetNoShadowKeywords();
// Light types 0 spot, 1 directional, 2 point; shadow types 0 none, 1 hard, 2 soft.
void SetShadowKeywords(int lightType, int shadowType, bool screenSpace, bool softAllowed);
// The device can render shadow maps.
bool IsShadowingSupported();
// The device allows soft shadows and the quality level has them within a shadow distance.
bool AreSoftShadowsAllowed();
// "_LightShadowData" = (1 - strength, far / R, fade scale, fade offset) and
// the fade centre with its type (1 for the stable-fit sphere); returns the type.
int ComputeShadowFadeParams(Camera& camera, float shadowStrength, Vector4f& lightShadowData,
                            Vector4f& fadeCenterAndType);
