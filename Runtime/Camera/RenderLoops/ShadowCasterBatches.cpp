/*
 * Turns the culled casters of a light into sorted, batched shadow draws. Collection appends one
 * record per caster and one item per drawable material slot, cascade assignment then narrows each
 * record's mask, and rendering is called with a cascade index to draw the records whose bit is
 * set. The calls must come in that order and share the same two vectors, because records refer to
 * items by index. Records also point into the cull input's node and bounds lists, which must stay
 * unchanged until the last cascade is drawn.
 */
#include "Runtime/Camera/RenderLoops/ShadowCasterBatches.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/ShadowCulling.h"
#include "Runtime/GfxDevice/BatchRenderer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/Shader.h"
#include "Runtime/Renderers/BaseRenderer.h"
#include "Runtime/ZudadoDor/ParsedShader.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kDirectionalCaster = 1;
constexpr int kCasterNearPlane = 4, kCasterFarPlane = 5;

// Caster hash in the high half, sort key in the low: one integer compare sorts by both.
struct CasterSortRecord
{
    std::uint64_t order;
    std::int32_t caster;
    std::int32_t item;

    std::uint32_t Key() const { return std::uint32_t(order); }
    std::uint32_t CasterHash() const { return std::uint32_t(order >> 32); }
};

// The sub-shader a slot draws its caster with, -1 for none.
int CasterSubShader(const CameraShadowInfo& info, Shader*& shader)
{
    if (info.replacementShader == nullptr)
        return shader != nullptr ? shader->GetActiveSubShaderIndex() : -1;
    if (!info.replacementTagSet)
    {
        shader = info.replacementShader;
        return 0;
    }
    // The tag is read from the material's own shader, so this must happen before the pointer is
    // overwritten with the replacement.
    const ZudadoDor::ParsedShader* parsed = shader != nullptr ? shader->GetParsedShader() : nullptr;
    const int value = parsed != nullptr ? parsed->GetTag(info.replacementTag, true) : -1;
    shader = info.replacementShader;
    return value >= 0 ? info.replacementShader->GetSubShaderWithTagValue(info.replacementTag, value) : -1;
}

// Each rendered cascade's caster planes, between its split distances.
void BuildCascadeVolume(const CameraShadowInfo& info, const ShadowCascadeBounds& cascade, bool first, bool last,
                        const Vector3f& forward, ShadowCasterVolume& out)
{
    Plane planes[6];
    std::copy(std::begin(info.shadowPlanes), std::end(info.shadowPlanes), planes);
    const float cameraNear = info.camera != nullptr ? info.camera->GetNear() : info.projectionNear;
    // Slides the near and far planes from the whole shadow range to this cascade. With a camera
    // near of 0.3, a range of 100 and a split from 10 to 25, the near distance drops by 9.7 and
    // the far distance changes by -75.
    planes[kCasterNearPlane].distance -= cascade.splitNear - cameraNear;
    planes[kCasterFarPlane].distance += cascade.splitFar - info.shadowRange;
    // The four side planes are flagged in every cascade, the near plane only in the first and the
    // far plane only in the last.
    const bool skip[6] = {true, true, true, true, first, last};
    BuildShadowCasterPlanes(planes, info.clipToWorld, info.eyePosition, cascade.splitNear / info.projectionNear,
                            cascade.splitFar / info.projectionFar, kDirectionalCaster, forward, out, skip);
}

// Depth of a point under the shadow world-to-clip matrix (z / w).
float ClipDepth(const Matrix4x4f& m, const Vector3f& p)
{
    const float z = m.Get(2, 0) * p.x + m.Get(2, 1) * p.y + m.Get(2, 2) * p.z + m.Get(2, 3);
    const float w = m.Get(3, 0) * p.x + m.Get(3, 1) * p.y + m.Get(3, 2) * p.z + m.Get(3, 3);
    // A zero w yields depth 0 instead of a division by zero.
    return w != 0.0f ? z / w : 0.0f;
}
} // namespace

std::uint32_t ShadowCasterSortKey(int meshKey, std::uint32_t transformType, float depth)
{
    // The comparison is negated so that NaN takes the inner branch, where std::max returns 0;
    // converting NaN to an integer would be undefined.
    std::uint32_t q = 0x3FFF;
    if (!(depth > 1.0f))
        q = std::uint32_t(std::max(0.0f, depth) * 16383.0f);
    // Mesh key 3, transform type 1 and depth 0.5 give 0x30000 | 0x4000 | 0x1FFF = 0x35FFF. The
    // mask stops larger transform types from spilling into the mesh bits: type 5 becomes 0x4000,
    // the same as type 1.
    return (std::uint32_t(meshKey) << 16) | ((transformType << 14) & 0xFFFFu) | q;
}

// Appends to both vectors and grows casterBounds without resetting any of them, so the caller
// decides what they start with.
void CollectShadowCasters(const ShadowCasterLight& light, const CameraShadowInfo& info,
                          const VisibleIndices casters[kCullNodeListCount], MinMaxAABB& casterBounds,
                          std::vector<ShadowCasterRecord>& records, std::vector<ShadowCasterDrawItem>& items)
{
    for (int k = 0; k < kCullNodeListCount; ++k)
    {
        const SceneNodeList& list = info.cullInput->nodeLists[k];
        for (int v = 0; v < casters[k].count; ++v)
        {
            const int index = casters[k].indices[std::size_t(v)];
            const SceneNode& node = list.nodes[index];
            const AABB& bounds = list.bounds[index];
            if (node.renderer == nullptr)
                continue;
            // Only directional lights grow the caster bounds, and only by casters that meet the
            // camera's planes. Casters outside still get a record, since their shadows can fall
            // into view.
            const bool inFrustum = light.type == kDirectionalCaster && IntersectAABBFrustumFull(bounds, info.cameraPlanes);
            const std::size_t first = items.size();
            BaseRenderer& renderer = *node.renderer;
            for (int slot = 0; slot < renderer.GetMaterialCount(); ++slot)
            {
                Ruvov::Material* material = renderer.GetMaterial(slot);
                if (material == nullptr)
                    continue;
                Shader* shader = material->GetShader();
                const int subShader = CasterSubShader(info, shader);
                // The pass is looked up on the shader CasterSubShader left behind, which may be
                // the replacement.
                if (subShader < 0 || shader == nullptr || shader->GetShadowCasterPass(subShader) == nullptr)
                    continue;
                items.push_back({renderer.GetSubsetIndex(slot), subShader, shader, material});
            }
            // A caster with no usable slot gets no record. Otherwise its items are the half-open
            // range from first: three slots with one lacking a caster pass give a range of two.
            if (items.size() == first)
                continue;
            records.push_back({&node, &bounds, std::int32_t(first), std::int32_t(items.size()), 1u});
            if (inFrustum)
            {
                casterBounds.Encapsulate(bounds.m_Center - bounds.m_Extent);
                casterBounds.Encapsulate(bounds.m_Center + bounds.m_Extent);
            }
        }
    }
}

void AssignCasterCascades(std::vector<ShadowCasterRecord>& records, const ShadowCascadeBounds cascades[4],
                          int cascadeCount, int shadowProjection, const Quaternionf& lightRotation,
                          const Vector3f& lightForward, const CameraShadowInfo& info)
{
    const bool stable = shadowProjection == 1;
    // With nothing to narrow, the masks keep the value 1 set at collection, which is the bit of
    // cascade 0.
    if (!stable && cascadeCount == 1)
        return;
    Matrix4x4f rotation;
    QuaternionToMatrix(lightRotation, rotation);
    const Vector3f right = rotation.GetAxisX(), up = rotation.GetAxisY();
    float circles[4][3] = {};
    ShadowCasterVolume volumes[4];
    for (int i = 0; i < cascadeCount; ++i)
    {
        if (!cascades[i].rendered)
            continue;
        if (stable)
        {
            // Sphere centres are projected onto the light's right and up axes. Position along the
            // light is left out on purpose, as a caster far up the light can still shadow the
            // cascade.
            circles[i][0] = Dot(right, cascades[i].sphereCentre);
            circles[i][1] = Dot(up, cascades[i].sphereCentre);
            circles[i][2] = cascades[i].sphereRadius;
        }
        if (cascadeCount >= 2)
            BuildCascadeVolume(info, cascades[i], i == 0, i == cascadeCount - 1, lightForward, volumes[i]);
    }
    // One bit per cascade, so four cascades give 0xF. Cascades that are not rendered are skipped
    // by both tests and keep their bit.
    const std::uint32_t all = (1u << cascadeCount) - 1u;
    for (ShadowCasterRecord& record : records)
    {
        record.cascadeMask = all;
        const AABB& bounds = *record.bounds;
        if (stable)
        {
            // The length of the extent is the radius of a sphere around the box. Extent (1, 2, 2)
            // gives 3; with a cascade radius of 10 the reach is 13, so a caster 14 away in the
            // plane is dropped because 196 > 169.
            const float e = Magnitude(bounds.m_Extent);
            const float x = Dot(right, bounds.m_Center), y = Dot(up, bounds.m_Center);
            for (int i = 0; i < cascadeCount; ++i)
            {
                if (!cascades[i].rendered)
                    continue;
                const float dx = x - circles[i][0], dy = y - circles[i][1], reach = e + circles[i][2];
                if (dx * dx + dy * dy > reach * reach)
                    record.cascadeMask &= ~(1u << i);
            }
        }
        // The plane test can only remove more bits; it skips cascades the circle test already
        // cleared.
        if (cascadeCount >= 2)
            for (int i = 0; i < cascadeCount; ++i)
                if (cascades[i].rendered && (record.cascadeMask & (1u << i)) != 0 &&
                    !IntersectAABBPlaneBounds(bounds, volumes[i].planes, volumes[i].count))
                    record.cascadeMask &= ~(1u << i);
    }
}

int RenderShadowCasters(int cascade, const std::vector<ShadowCasterRecord>& records,
                        const std::vector<ShadowCasterDrawItem>& items, const CameraShadowInfo& info)
{
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr)
        return 0;
    std::vector<CasterSortRecord> sorted;
    sorted.reserve(items.size());
    for (std::size_t c = 0; c < records.size(); ++c)
    {
        const ShadowCasterRecord& record = records[c];
        if ((record.cascadeMask & (1u << cascade)) == 0)
            continue;
        BaseRenderer& renderer = *record.node->renderer;
        const TransformInfo& transform = renderer.GetTransformInfo(); // refreshed when dirty
        const float depth = ClipDepth(info.shadowWorldToClip, record.bounds->m_Center);
        const std::uint32_t key = ShadowCasterSortKey(renderer.GetMeshSortKey(), transform.transformType, depth);
        for (std::int32_t i = record.firstItem; i < record.endItem; ++i)
        {
            Ruvov::Material& material = *items[std::size_t(i)].material;
            // Called before the caster hash is read below; keep this order.
            material.GetOrBuildProperties();
            sorted.push_back({(std::uint64_t(material.GetShadowCasterHash()) << 32) | key, std::int32_t(c), i});
        }
    }
    // Returning here leaves the device state untouched.
    if (sorted.empty())
        return 0;
    std::sort(sorted.begin(), sorted.end(), [](const CasterSortRecord& a, const CasterSortRecord& b) {
        return a.order < b.order;
    });

    const Matrix4x4f savedView = device->GetViewMatrix();
    const Matrix4x4f savedWorld = device->GetWorldMatrix();
    device->SetRuvovScale(1.0f); // the inverse scale
    BatchRenderer batch;
    int setups = 0;
    const ChannelAssigns* channels = nullptr;
    const CasterSortRecord* previous = nullptr;
    std::uint32_t previousProperties = 0;
    for (const CasterSortRecord& entry : sorted)
    {
        const ShadowCasterDrawItem& item = items[std::size_t(entry.item)];
        BaseRenderer& renderer = *records[std::size_t(entry.caster)].node->renderer;
        const TransformInfo& transform = renderer.GetTransformInfo();
        renderer.ApplyCustomProperties(*item.material, item.shader, item.subShader);
        const std::uint32_t properties = renderer.GetCustomPropertiesHash();
        // Shifting by 14 drops the depth bits, so depth orders draws but does not split a batch:
        // keys 0x35FFF and 0x34001 both become 0xD. A change of mesh key, transform kind, caster
        // hash or custom properties starts a new set-up.
        if (previous == nullptr || (entry.Key() >> 14) != (previous->Key() >> 14) || entry.CasterHash() != previous->CasterHash() ||
            properties != previousProperties)
        {
            // Queued geometry belongs to the previous pass and has to be drawn before the pass
            // changes.
            batch.Flush();
            channels = item.material->SetShadowCasterPassWithShader(item.shader, item.subShader);
            ++setups;
        }
        previous = &entry;
        previousProperties = properties;
        // After a failed set-up channels stays null, so entries sharing that state are skipped
        // until the next set-up. The failed attempt still counts in the result.
        if (channels != nullptr)
            batch.Add(&renderer, item.subsetIndex, channels, transform.worldMatrix, int(transform.transformType));
    }
    // Draws the last batch, which no state change has flushed, before the saved matrices return.
    batch.Flush();
    device->SetViewMatrix(savedView);
    device->SetWorldMatrix(savedWorld);
    return setups;
}
