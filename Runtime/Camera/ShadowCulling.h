#pragma once
// Which renderers can throw a shadow into what the camera sees: the camera's
// shadow record, the stable-fit fade sphere, the convex volume between the
// camera's shadow range and a light, and the caster selection per light type.
#include "Runtime/Camera/CameraShadowInfo.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Quaternion.h"

class Camera;
class Shader;

// What the shadow code needs of a light, filled by the light module.
struct ShadowCasterLight
{
    int type = 1; // 0 spot, 1 directional, 2 point
    int shadowType = 0; // 0 none, 1 hard, 2 soft
    int resolution = 0; // 0 (lowest) to 3 (highest), the quality level's when the light has none
    float range = 10.0f;
    float spotCotangent = 1.0f;
    float bias = 0.05f;
    float strength = 1.0f;
    float softness = 4.0f;
    float softnessFade = 1.0f;
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    Vector3f position{0, 0, 0};
    Quaternionf rotation = Quaternionf::identity();
    Vector3f right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1}; // the transform's axes
    Matrix4x4f worldToLocalNoScale;
};

constexpr int kMaxShadowCasterPlanes = CullInput::kMaxPlanes;
struct ShadowCasterVolume
{
    Plane planes[kMaxShadowCasterPlanes];
    int count = 0;
};

// t = 0.4 x clamp(1 - field of view / 180, 0, 1).
float GetShadowSphereOffset(const Camera& camera);
// With stable fit: the sphere moved forward by t x R with radius (1 - t) x R;
// false (outputs unchanged) with close fit.
bool CalculateShadowFadeSphere(Camera& camera, Vector3f& centre, float& radius);
void SetupCameraShadowInfo(Camera& camera, const Vector3f& eyePosition, Shader* replacementShader,
                           int replacementTag, bool replacementTagSet, CullInput& cullInput, CameraShadowInfo& out);
bool IsInShadowCullVolume(const CameraShadowInfo& info, const AABB& bounds);

// The planes facing away from the light (lightVector: a directional light's
// +z axis, else its position) and the silhouette edges extruded towards it.
void BuildShadowCasterPlanes(const Plane planes[6], const Matrix4x4f& clipToWorld, const Vector3f& eye,
                             float nearFactor, float farFactor, int lightType, const Vector3f& lightVector,
                             ShadowCasterVolume& out, const bool skip[6]);
bool BuildSilhouetteEdgePlane(const Plane planes[6], const Matrix4x4f& clipToWorld, const Vector3f& eye, int p, int q,
                              int r, int lightType, const Vector3f& lightVector, Plane& out, float nearFactor,
                              float farFactor);
void BuildShadowCasterVolume(const CameraShadowInfo& info, float nearFactor, float farFactor,
                             const ShadowCasterLight& light, ShadowCasterVolume& out);

struct ShadowCasterFilter
{
    const CameraShadowInfo* info = nullptr;
    bool excludeLightmapped = false;
    std::uint32_t layerMask = 0;
};
bool IsShadowCasterCandidate(const ShadowCasterFilter& filter, const SceneNode& node, const AABB& bounds);
// Directional casters through the occlusion kit: the static and dynamic
// objects whose shadows fall on what the camera's occlusion cull found
// visible (the input's result), then the node filters.
void CullShadowCastersWithOcclusion(CullInput& input, VisibleIndices out[kCullNodeListCount]);
// The casters of the light per node list of the camera's cull input.
void CullShadowCasters(const ShadowCasterLight& light, const CameraShadowInfo& info, bool excludeLightmapped,
                       VisibleIndices out[kCullNodeListCount]);
