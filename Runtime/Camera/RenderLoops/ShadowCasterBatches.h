#pragma once
// The casters of one shadowed light as drawable work: per caster node its
// materials that have a shadow-caster pass, the cascades it reaches, and the
// draw order of one cascade (caster hash, then mesh, transform kind and
// depth), drawn through the dynamic batcher with a pass set-up per state.
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Core/Math/MinMaxAABB.h"
#include "Runtime/Core/Math/Quaternion.h"

#include <cstdint>
#include <vector>

struct CameraShadowInfo;
struct ShadowCasterLight;
class Shader;
namespace Ruvov
{
class Material;
}

struct ShadowCasterRecord
{
    const SceneNode* node = nullptr;
    const AABB* bounds = nullptr;
    std::int32_t firstItem = 0;
    std::int32_t endItem = 0; // exclusive
    std::uint32_t cascadeMask = 1;
};

struct ShadowCasterDrawItem
{
    std::int32_t subsetIndex = 0;
    std::int32_t subShader = 0;
    Shader* shader = nullptr;
    Ruvov::Material* material = nullptr;
};

// What the cascade fitting leaves for the caster masks.
struct ShadowCascadeBounds
{
    bool rendered = false;
    Vector3f sphereCentre{0, 0, 0};
    float sphereRadius = -1e9f;
    float splitNear = 0, splitFar = 0;
};

// Bits 0-13 depth (0 behind the camera, 0x3FFF beyond the far plane), 14-15
// the transform kind's low bits, 16-31 the mesh key's low bits.
std::uint32_t ShadowCasterSortKey(int meshKey, std::uint32_t transformType, float depth);

void CollectShadowCasters(const ShadowCasterLight& light, const CameraShadowInfo& info,
                          const VisibleIndices casters[kCullNodeListCount], MinMaxAABB& casterBounds,
                          std::vector<ShadowCasterRecord>& records, std::vector<ShadowCasterDrawItem>& items);
// Clears the bit of every cascade a caster cannot reach: the stable fit's
// circles in the light's plane, and each cascade's caster planes with two
// or more cascades. With close fit and one cascade every mask stays 1.
void AssignCasterCascades(std::vector<ShadowCasterRecord>& records, const ShadowCascadeBounds cascades[4],
                          int cascadeCount, int shadowProjection, const Quaternionf& lightRotation,
                          const Vector3f& lightForward, const CameraShadowInfo& info);
// Draws the casters whose mask has the cascade's bit; returns the number of pass set-ups.
int RenderShadowCasters(int cascade, const std::vector<ShadowCasterRecord>& records,
                        const std::vector<ShadowCasterDrawItem>& items, const CameraShadowInfo& info);
