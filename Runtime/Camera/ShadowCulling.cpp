/*
 * Picks, for one camera and one light, the scene nodes whose shadows may fall within the camera's
 * shadow distance. SetupCameraShadowInfo must run first: it records the camera's matrices, planes
 * and fade sphere, and keeps a pointer to the cull input, which has to outlive the record.
 * CullShadowCasters extends the recorded frustum towards the light as a set of planes, culls a
 * copy of that input through the occlusion data or by planes, then tests each surviving node
 * against layers, lightmap use and the light's own shape. Results are indices into the node lists.
 */
#include "Runtime/Camera/ShadowCulling.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtilities.h"
#include "Platform/Occlusion/ShadowCasterQuery.h"
#include "Runtime/Geometry/FrustumGeometry.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Renderers/BaseRenderer.h"
#include "Runtime/Settings/QualitySettings.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

namespace
{
constexpr int kDirectional = 1, kSpot = 0, kPoint = 2;
constexpr int kNearPlane = 4, kFarPlane = 5;
// Neighbours in this ring share a frustum edge, also from the last back to the first. Plain order
// 0, 1, 2, 3 would pair left with right, which have no edge in common.
constexpr int kSideRing[4] = {0, 2, 1, 3}; // left, bottom, right, top
const Vector3f kClipPlaneDirections[6] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};

float CurrentShadowDistance()
{
    const QualitySettings* quality = TryGetQualitySettings();
    return quality != nullptr ? quality->GetCurrentShadowDistance() : 0.0f;
}

int CurrentShadowProjection()
{
    const QualitySettings* quality = TryGetQualitySettings();
    return quality != nullptr ? quality->GetCurrent().shadowProjection : 1;
}

Vector3f ClipToWorldCorner(const Matrix4x4f& clipToWorld, const Vector3f& clip)
{
    const float x = clip.x, y = clip.y, z = clip.z;
    const float w = clipToWorld.Get(3, 0) * x + clipToWorld.Get(3, 1) * y + clipToWorld.Get(3, 2) * z +
                    clipToWorld.Get(3, 3);
    // The negated test also catches a NaN w. Such a corner becomes the world origin instead of a
    // division by almost zero.
    if (!(std::fabs(w) > 1e-7f))
        return {0, 0, 0};
    return clipToWorld.MultiplyPoint3(clip) * (1.0f / w);
}

// A plain perspective from the eye: the far corners continue the rays from the eye through the near ones.
bool IsPlainPerspective(const Matrix4x4f& clipToWorld, const Vector3f& eye, float projectionNear, float projectionFar)
{
    Vector3f corners[8];
    GetFrustumPoints(clipToWorld, corners);
    // Similar triangles: with near 0.5 and far 100, k is 200, so a near corner's offset from the
    // eye times 200 should land on its far corner. The test below allows a miss of a tenth of the
    // edge length.
    const float k = projectionFar / projectionNear;
    for (int i = 0; i < 4; ++i)
    {
        const Vector3f p = eye + (corners[i] - eye) * k;
        const Vector3f edge = corners[i + 4] - corners[i];
        if (SqrMagnitude(p - corners[i + 4]) > 0.01f * SqrMagnitude(edge))
            return false;
    }
    return true;
}

bool IntersectsLightSphere(const AABB& bounds, const Vector3f& centre, float radius)
{
    const float sphere[4] = {centre.x, centre.y, centre.z, radius};
    return IntersectAABBSphere(bounds, sphere);
}

// The spot light's frustum as projection x (scale (1, 1, -1) x world-to-light).
Matrix4x4f SpotLightViewProjection(const ShadowCasterLight& light)
{
    Matrix4x4f flip;
    flip.SetScale(Vector3f(1, 1, -1));
    Matrix4x4f view, projection, out;
    MultiplyMatrices4x4(&flip, &light.worldToLocalNoScale, &view);
    projection.SetPerspectiveCotan(light.spotCotangent, 0.0001f, light.range);
    MultiplyMatrices4x4(&projection, &view, &out);
    return out;
}

// Tests twice: the world box is quick but grows around a rotated object, so the local box is then
// tested against the same frustum in the renderer's own space. The node's renderer must not be
// null, which IsShadowCasterCandidate has already checked for CullShadowCasters.
bool SpotLightSees(const Matrix4x4f& viewProjection, const SceneNode& node, const AABB& bounds)
{
    Plane planes[6];
    ExtractProjectionPlanes(viewProjection, planes);
    if (!IntersectAABBFrustumFull(bounds, planes))
        return false;
    const TransformInfo& info = node.renderer->GetTransformInfo(); // refreshed when dirty
    Matrix4x4f local;
    MultiplyMatrices4x4(&viewProjection, &info.worldMatrix, &local);
    ExtractProjectionPlanes(local, planes);
    return IntersectAABBFrustumFull(info.localAABB, planes);
}
} // namespace

float GetShadowSphereOffset(const Camera& camera)
{
    return 0.4f * std::clamp(1.0f - camera.GetFieldOfView() / 180.0f, 0.0f, 1.0f);
}

bool CalculateShadowFadeSphere(Camera& camera, Vector3f& centre, float& radius)
{
    if (CurrentShadowProjection() == 0)
        return false;
    const float range = std::min(camera.GetFar(), CurrentShadowDistance());
    const float t = GetShadowSphereOffset(camera);
    const Vector3f back = camera.GetCameraToWorldMatrix().GetAxisZ();
    // The camera's z axis points backwards, hence the minus. At 60 degrees and range 150, t is
    // 0.267: the centre moves 40 forward and the radius is 110, so the sphere's front still ends
    // at 150.
    centre = camera.GetPosition() - back * (t * range);
    radius = (1.0f - t) * range;
    return true;
}

void SetupCameraShadowInfo(Camera& camera, const Vector3f& eye, Shader* replacementShader, int replacementTag,
                           bool replacementTagSet, CullInput& cullInput, CameraShadowInfo& out)
{
    out = CameraShadowInfo();
    const Rectf rect = camera.GetCameraRect(true);
    out.viewportWidth = rect.width;
    out.viewportHeight = rect.height;
    const float range = std::min(camera.GetFar(), CurrentShadowDistance());
    const Vector3f back = camera.GetCameraToWorldMatrix().GetAxisZ();
    const float length = Magnitude(back);
    out.viewDirection = length > 1e-5f ? back * (-1.0f / length) : Vector3f(0, 0, 0);
    out.camera = &camera;
    out.eyePosition = eye;
    out.shadowRange = range;
    out.projectionNear = camera.GetProjectionNear();
    out.projectionFar = camera.GetProjectionFar();
    // The far corners are later pulled towards the eye by this ratio: range 150 with a projection
    // far of 1000 gives 0.15.
    out.rangeRatio = range / out.projectionFar;
    out.cameraWorldToClip = camera.GetWorldToClipMatrix();
    InvertMatrix4x4Full(out.cameraWorldToClip.GetPtr(), out.clipToWorld.GetPtr());
    out.shadowWorldToClip = out.cameraWorldToClip;
    // When the corner rays do not meet at the eye, the shadow matrix is rebuilt from the camera's
    // own near and far, and clipToWorld is inverted again to match it. cameraWorldToClip keeps the
    // camera's matrix.
    if (!IsPlainPerspective(out.clipToWorld, eye, out.projectionNear, out.projectionFar))
    {
        const Matrix4x4f projection = camera.GetProjectionWithNearFar(camera.GetNear(), camera.GetFar());
        MultiplyMatrices4x4(&projection, &camera.GetWorldToCameraMatrix(), &out.shadowWorldToClip);
        InvertMatrix4x4Full(out.shadowWorldToClip.GetPtr(), out.clipToWorld.GetPtr());
    }
    CalculateCullingPlanes(camera, out.shadowWorldToClip, true, range, out.shadowPlanes, out.farPlaneBase);
    std::copy(std::begin(out.shadowPlanes), std::end(out.shadowPlanes), out.cameraPlanes);
    // farPlaneBase is the far plane's distance term without a range, so adding d puts the plane at
    // d. The two plane sets differ in this plane alone: shadow range in one, camera far in the
    // other.
    out.cameraPlanes[kFarPlane].distance = out.farPlaneBase + camera.GetFar();
    out.useFadeSphere = CalculateShadowFadeSphere(camera, out.fadeSphereCentre, out.fadeSphereRadius);
    out.fadeSphereRadiusSquared = out.fadeSphereRadius * out.fadeSphereRadius;
    std::copy(std::begin(camera.m_LayerCullDistances), std::end(camera.m_LayerCullDistances), out.layerCullDistances);
    out.layerCullSpherical = camera.m_LayerCullSpherical;
    out.replacementShader = replacementShader;
    out.replacementTag = replacementTag;
    out.replacementTagSet = replacementTagSet;
    out.cullInput = &cullInput;
}

bool IsInShadowCullVolume(const CameraShadowInfo& info, const AABB& bounds)
{
    if (info.useFadeSphere)
        return SqrMagnitude(bounds.m_Center - info.fadeSphereCentre) < info.fadeSphereRadiusSquared ||
               IntersectsLightSphere(bounds, info.fadeSphereCentre, info.fadeSphereRadius);
    // With close fit the far plane at the shadow range is the whole test, so a box beside or
    // behind the camera can pass.
    return IntersectAABBPlaneBounds(bounds, &info.shadowPlanes[kFarPlane], 1);
}

bool BuildSilhouetteEdgePlane(const Plane planes[6], const Matrix4x4f& clipToWorld, const Vector3f& eye, int p, int q,
                              int r, int lightType, const Vector3f& light, Plane& out, float nearFactor,
                              float farFactor)
{
    // The edge shared by faces p and q runs along the axis of r. For left, bottom and far (0, 2,
    // 5) its ends are (-1, -1, -1) and (-1, -1, 1).
    const Vector3f clipA = kClipPlaneDirections[p] + kClipPlaneDirections[q] - kClipPlaneDirections[r];
    const Vector3f clipB = kClipPlaneDirections[p] + kClipPlaneDirections[q] + kClipPlaneDirections[r];
    auto pulled = [&](const Vector3f& clip) {
        const Vector3f corner = ClipToWorldCorner(clipToWorld, clip);
        // Scaling the offset from the eye slides a corner along its ray; a factor of 1 leaves it
        // in place.
        return eye + (corner - eye) * (clip.z < 0 ? nearFactor : farFactor);
    };
    const Vector3f a = pulled(clipA), b = pulled(clipB);
    Vector3f n;
    if (lightType == kDirectional)
    {
        const Vector3f edge = b - a;
        const float length = Magnitude(edge);
        // The plane must hold both the edge and the light direction. The edge is made unit length
        // first so that the 0.001 limit below does not depend on its size; an edge parallel to the
        // light, or of no length, gives no plane.
        n = Cross(length > 0 ? edge * (1.0f / length) : Vector3f(0, 0, 0), light);
        const float nLength = Magnitude(n);
        if (nLength < 0.001f)
            return false;
        n = n * (1.0f / nLength);
    }
    else
        n = Normalize(Cross(b - a, light - a));
    // Frustum normals point inwards, so the sum of the two faces' normals tells which side of the
    // new plane is inside.
    if (Dot(n, planes[p].normal + planes[q].normal) < 0)
        n = -n;
    out = {n, -Dot(n, a)};
    return true;
}

// Frustum planes on the side nearest the light are dropped, because a caster may stand anywhere
// between the light and the frustum. Each border between a kept and a dropped face is closed by a
// plane through that edge and the light. With a light from straight above and a level camera, the
// bottom plane stays and the top one goes.
void BuildShadowCasterPlanes(const Plane planes[6], const Matrix4x4f& clipToWorld, const Vector3f& eye,
                             float nearFactor, float farFactor, int lightType, const Vector3f& light,
                             ShadowCasterVolume& out, const bool skip[6])
{
    out.count = 0;
    bool facing[6] = {}, valid[6] = {};
    // Planes beyond the limit are left out. That widens the volume and lets more casters through,
    // but loses none.
    auto full = [&] { return out.count >= kMaxShadowCasterPlanes; };
    for (int i = 0; i < 6 && !full(); ++i)
    {
        Plane plane = planes[i];
        bool keep = true;
        valid[i] = true;
        if (lightType == kDirectional)
        {
            facing[i] = Dot(plane.normal, light) < 0;
            keep = facing[i];
        }
        else
        {
            const float s = Dot(plane.normal, light) + plane.distance;
            facing[i] = false;
            if (s <= -0.01f)
                keep = false;
            else
            {
                facing[i] = true;
                // With the light this close to the plane, a plane through the light and one of its
                // edges would nearly repeat this one, so no edge planes are built from it.
                if (s < 0.01f)
                    valid[i] = false;
                // Moves the plane out until the light lies on it: s = -0.004 raises the distance
                // by 0.004.
                if (s < 0)
                    plane.distance -= s;
            }
        }
        // A skipped plane is left out of the volume, but its facing still decides where the
        // silhouette runs.
        if (keep && !skip[i])
            out.planes[out.count++] = plane;
    }
    auto edge = [&](int p, int q, int r) {
        if (full() || facing[p] == facing[q] || !valid[p] || !valid[q])
            return;
        Plane plane;
        if (BuildSilhouetteEdgePlane(planes, clipToWorld, eye, p, q, r, lightType, light, plane, nearFactor, farFactor))
            out.planes[out.count++] = plane;
    };
    for (int j = 0; j < 4; ++j)
        if (!skip[kSideRing[j]])
            edge(kSideRing[j], kSideRing[(j + 1) % 4], kFarPlane);
    for (int p : {kNearPlane, kFarPlane})
        if (!skip[p])
            for (int j = 0; j < 4; ++j)
                edge(p, kSideRing[j], kSideRing[(j + 1) % 4]);
}

void BuildShadowCasterVolume(const CameraShadowInfo& info, float nearFactor, float farFactor,
                             const ShadowCasterLight& light, ShadowCasterVolume& out)
{
    const Vector3f lightVector = light.type == kDirectional ? light.forward : light.position;
    const bool noSkips[6] = {};
    BuildShadowCasterPlanes(info.shadowPlanes, info.clipToWorld, info.eyePosition, nearFactor, farFactor, light.type,
                            lightVector, out, noSkips);
}

bool IsShadowCasterCandidate(const ShadowCasterFilter& filter, const SceneNode& node, const AABB& bounds)
{
    if (node.renderer == nullptr || !node.renderer->GetCastShadows())
        return false;
    if (filter.excludeLightmapped && node.renderer->HasLightmapIndex())
        return false;
    // The range check comes first because shifting by a negative count, or by 32 or more, is
    // undefined.
    if (node.layer < 0 || node.layer >= 32 || (filter.layerMask & (1u << node.layer)) == 0)
        return false;
    const CameraShadowInfo& info = *filter.info;
    const float d = info.layerCullDistances[node.layer];
    if (d == 0.0f)
        return true;
    // This measures to the centre of the bounds, so a large box reaching into the distance is
    // still dropped when its centre lies outside.
    if (info.layerCullSpherical)
        return SqrMagnitude(bounds.m_Center - info.eyePosition) <= d * d;
    const Plane far{info.shadowPlanes[kFarPlane].normal, info.farPlaneBase + d};
    return IntersectAABBPlaneBounds(bounds, &far, 1);
}

void CullShadowCastersWithOcclusion(CullInput& input, VisibleIndices out[kCullNodeListCount])
{
    const VisibleSet& camera = *input.result;
    for (int k = 0; k < kCullNodeListCount; ++k)
    {
        out[k].indices.assign(std::size_t(input.nodeLists[k].count), 0);
        out[k].count = 0;
    }
    // Lists 1 to 4 numbered one after the other: list k starts at base[k].
    int base[kCullNodeListCount] = {};
    int dynamicCount = 0;
    for (int k = kDynamicRenderers; k < kCullNodeListCount; ++k)
    {
        // With counts 5, 3, 2 and 4 the bases are 0, 5, 8 and 10, and dynamicCount ends at 14.
        base[k] = dynamicCount;
        dynamicCount += input.nodeLists[k].count;
    }
    std::vector<float> bounds(std::size_t(dynamicCount) * 6);
    std::vector<int> cameraVisible;
    for (int k = kDynamicRenderers; k < kCullNodeListCount; ++k)
    {
        const SceneNodeList& list = input.nodeLists[k];
        for (int i = 0; i < list.count; ++i)
        {
            const Vector3f min = list.bounds[i].m_Center - list.bounds[i].m_Extent;
            const Vector3f max = list.bounds[i].m_Center + list.bounds[i].m_Extent;
            float* box = &bounds[std::size_t(base[k] + i) * 6];
            box[0] = min.x, box[1] = min.y, box[2] = min.z, box[3] = max.x, box[4] = max.y, box[5] = max.z;
        }
        for (int v = 0; v < camera.visible[k].count; ++v)
            cameraVisible.push_back(base[k] + camera.visible[k].indices[std::size_t(v)]);
    }

    Occlusion::IndexList statics(out[kStaticRenderers].indices.data(), input.nodeLists[kStaticRenderers].count);
    // Static answers are already indices into their list and go straight to the output; dynamic
    // ones are running numbers over several lists and wait here to be translated back.
    std::vector<int> dynamicCasters(std::size_t(dynamicCount), 0);
    Occlusion::IndexList dynamics(dynamicCasters.data(), dynamicCount);
    Occlusion::IndexList visibleDynamics(cameraVisible.data(), int(cameraVisible.size()));
    visibleDynamics.SetCount(int(cameraVisible.size()));
    Occlusion::SetCallGateStates(*input.query, input.gateStates);
    // The query object lives in this memory, so it must be destroyed before the buffer goes.
    // max_align_t gives it alignment for any ordinary type.
    std::unique_ptr<std::max_align_t[]> work(
        new std::max_align_t[Occlusion::kShadowCasterQueryMemorySize / sizeof(std::max_align_t)]);
    const float towardsLight[3] = {input.lightDirection.x, input.lightDirection.y, input.lightDirection.z};
    Occlusion::ShadowCasterQuery* casters = Occlusion::CreateShadowCasterQuery(
        work.get(), Occlusion::kShadowCasterQueryMemorySize, *input.tome, *camera.occlusionVisibility, towardsLight,
        bounds.data(), dynamicCount, &visibleDynamics, 0);
    if (casters != nullptr)
    {
        // Whatever the lists hold is used, whatever the queries answer.
        Occlusion::QueryStaticShadowCasters(*input.query, *casters, statics, 0, 1);
        Occlusion::QueryDynamicShadowCasters(*input.query, *casters, dynamics, bounds.data(), dynamicCount);
        Occlusion::DestroyShadowCasterQuery(casters);
    }
    out[kStaticRenderers].count = statics.GetCount();
    for (int c = 0; c < dynamics.GetCount(); ++c)
    {
        const int number = dynamicCasters[std::size_t(c)];
        // Number 9 in the example above falls to base 8, as index 1 of list 3. The count test also
        // passes over an empty list, which shares its base with the next one.
        for (int k = kCullNodeListCount - 1; k >= kDynamicRenderers; --k)
            if (base[k] <= number && number - base[k] < input.nodeLists[k].count)
            {
                out[k].indices[std::size_t(out[k].count++)] = number - base[k];
                break;
            }
    }
    for (int k = 0; k < kCullNodeListCount; ++k)
        FilterVisibleNodes(out[k], input.nodeLists[k].nodes, input.nodeLists[k].bounds, input);
}

void CullShadowCasters(const ShadowCasterLight& light, const CameraShadowInfo& info, bool excludeLightmapped,
                       VisibleIndices out[kCullNodeListCount])
{
    ShadowCasterVolume volume;
    BuildShadowCasterVolume(info, 1.0f, info.rangeRatio, light, volume);
    // The planes, mask and light direction are set on a copy, so the camera's own cull input stays
    // as it was for the next light.
    CullInput copy = *info.cullInput;
    for (int p = 0; p < volume.count; ++p)
        copy.planes[p] = volume.planes[p];
    copy.planeCount = volume.count;
    copy.layerMode = 0;
    copy.cullingMask = info.camera->GetCullingMask();
    // The camera's occlusion query having failed clears the tome flag.
    const bool throughTome = light.type == kDirectional && copy.useOcclusionTome[0] && copy.tome != nullptr &&
                             copy.query != nullptr && copy.result != nullptr &&
                             copy.result->occlusionVisibility != nullptr;
    // The occlusion query takes the direction towards the light, the opposite of the way it
    // shines.
    if (light.type == kDirectional)
        copy.lightDirection = -light.forward;
    if (throughTome)
        CullShadowCastersWithOcclusion(copy, out);
    else
        CullNodeListsByPlanes(copy, out);

    // A node's layer must be in both the camera's and the light's mask: 0110 and 0011 leave 0010.
    ShadowCasterFilter filter{&info, excludeLightmapped, info.camera->GetCullingMask() & light.cullingMask};
    const Matrix4x4f spotFrustum = light.type == kSpot ? SpotLightViewProjection(light) : Matrix4x4f();
    for (int k = 0; k < kCullNodeListCount; ++k)
    {
        const SceneNodeList& list = copy.nodeLists[k];
        VisibleIndices& visible = out[k];
        // Compacts the list in place. kept never passes v, so an index is not overwritten before
        // it has been read.
        int kept = 0;
        for (int v = 0; v < visible.count; ++v)
        {
            const int index = visible.indices[std::size_t(v)];
            const SceneNode& node = list.nodes[index];
            const AABB& bounds = list.bounds[index];
            bool keep = IsShadowCasterCandidate(filter, node, bounds);
            if (keep && light.type == kSpot)
                keep = SpotLightSees(spotFrustum, node, bounds);
            else if (keep && light.type == kPoint)
                keep = IntersectsLightSphere(bounds, light.position, light.range);
            if (keep)
                visible.indices[std::size_t(kept++)] = index;
        }
        visible.count = kept;
    }
}
