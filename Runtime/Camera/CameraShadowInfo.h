#pragma once
// What all shadow work of one camera's frame shares: the camera's and the
// shadow range's planes and matrices, the stable-fit fade sphere, the layer
// cull distances and the cull input the caster culling copies. Filled by the
// camera's cull when it culls lights and shadows.
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Geometry/Plane.h"

#include <cstdint>

class Camera;
class Shader;
class VisibleSet;
struct CullInput;

struct CameraShadowInfo
{
    Camera* camera = nullptr;
    Matrix4x4f clipToWorld;
    Matrix4x4f shadowWorldToClip;
    Matrix4x4f cameraWorldToClip;
    Vector3f eyePosition{0, 0, 0};
    Vector3f viewDirection{0, 0, 0};
    float viewportWidth = 0, viewportHeight = 0;
    float layerCullDistances[32] = {};
    bool layerCullSpherical = false;
    float farPlaneBase = 0;
    Plane cameraPlanes[6]; // far plane at the camera's far clip plane
    Plane shadowPlanes[6]; // far plane at the shadow range
    Vector3f fadeSphereCentre{0, 0, 0};
    float fadeSphereRadius = 1e15f;
    float fadeSphereRadiusSquared = 1e30f;
    bool useFadeSphere = false;
    float shadowRange = 0; // min(far clip plane, shadow distance)
    float projectionNear = 0, projectionFar = 0;
    float rangeRatio = 0; // shadow range / projection far
    VisibleSet* occlusionVisibleSet = nullptr;
    CullInput* cullInput = nullptr;
    Shader* replacementShader = nullptr;
    std::int32_t replacementTag = 0;
    bool replacementTagSet = false;
};
