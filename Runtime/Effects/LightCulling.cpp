/*
 * Turns the listed lights into one camera's ordered set of light records, then picks for each
 * visible renderer the records that can touch it. CullLightsForCamera gathers the camera's data
 * and calls CullLights, which copies a kept result when the camera key repeats and otherwise runs
 * CullLightsNow. That pass sorts lights into directional, visible and fading ones, and builds
 * their records in a fixed order. Screen rectangles and spot pyramids live in the light's own
 * cache, tied to a camera number from the light manager. CullLightsForRenderer then works from the
 * finished records, so it has to run after the cull.
 */
#include "Runtime/Base/Assert.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtilities.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Graphics/Lightmaps/LightmapSettings.h"
#include "Runtime/Renderers/BaseRenderer.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Core/Math/MinMaxAABB.h"
#include "Runtime/Effects/Light.h"
#include "Runtime/Effects/LightCullResultCache.h"
#include "Runtime/Effects/LightManager.h"
#include "Runtime/Geometry/FrustumGeometry.h"
#include "Runtime/Geometry/Intersection.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Bounding sphere around the light's position, used for the plane, depth and shadow tests. For a
// spot the radius is larger than the range, because it is scaled by the inverse cosine.
struct LightSphere
{
    Vector3f center;
    float radius = 0;
};

// A spot or point light kept by the plane test, with its fade when it lies just outside.
struct LocalLight
{
    Light* light;
    LightSphere sphere;
    float fade;
};

// Measures depth along the view direction starting at the camera's position, not at its near
// plane, so depths compare directly with nearClip, farClip and shadowDistance.
struct ViewPlane
{
    Vector3f normal;
    float distance = 0;
    float Depth(const Vector3f& p) const { return Dot(normal, p) + distance; }
};

// Both conditions count: a light set to baked only that has not actually been lightmapped is still
// culled as a live light.
bool IsBakedOnly(const Light& light)
{
    return light.GetActuallyLightmapped() && light.GetLightmapping() == kLightmappingBakedOnly;
}

float MainLightImportance(const Light& light)
{
    if (light.GetRenderMode() == kLightRenderModeNotImportant || light.GetType() == kLightArea || IsBakedOnly(light))
        return 0.0f;
    const ColorRGBAf& c = light.GetColor();
    const float importance = light.GetIntensity() * (0.3f * c.r + 0.59f * c.g + 0.11f * c.b);
    return light.GetShadows().m_Type != 0 ? importance * 16.0f : importance;
}

// Copies what does not depend on the camera. Bounds, screen rectangle, fade and the range flags
// are left for the directional and local builders to fill in.
ActiveLight CommonRecord(Light& light)
{
    ActiveLight record;
    record.light = &light;
    record.lightmappingMode = light.GetLightmappingModeForRender();
    record.cullingMask = light.GetCullingMask();
    record.hasCookie = light.HasCookie();
    record.renderMode = light.GetRenderMode();
    record.lightType = light.GetType();
    record.shadowType = light.GetShadows().m_Type;
    return record;
}

// A directional light reaches everywhere, so its box has infinite extents, it covers the whole
// viewport and it skips the depth and shadow distance tests that local lights go through.
ActiveLight DirectionalRecord(Light& light)
{
    ActiveLight record = CommonRecord(light);
    const float inf = std::numeric_limits<float>::infinity();
    record.inShadowRange = true;
    record.visible = true;
    record.bounds = AABB{Vector3f(0, 0, 0), Vector3f(inf, inf, inf)};
    record.screenRect = Rectf{0, 0, 1, 1};
    record.offScreen = false;
    record.fade = 1.0f;
    return record;
}

Matrix4x4f LightWorldMatrix(const Light& light)
{
    Matrix4x4f world;
    InvertAffineMatrix(light.GetWorldToLightMatrix(), world);
    return world;
}

// The light's cache with its pyramid brought up to date; a changed light
// also loses its rectangle.
LightCullCache& CurrentGeometry(Light& light)
{
    LightCullCache& cache = light.GetCullCache();
    // These four values are what the pyramid is built from, together with the light's matrix,
    // which the transform version stands for. A new input to the pyramid has to join both this
    // test and the copies below, or a stale shape would be kept.
    if (cache.transformVersion == light.GetTransformVersion() && cache.type == light.GetType() &&
        cache.range == light.GetRange() && cache.spotCotangent == light.GetSpotCotangent())
        return cache;
    cache.transformVersion = light.GetTransformVersion();
    cache.type = light.GetType();
    cache.range = light.GetRange();
    cache.spotCotangent = light.GetSpotCotangent();
    // Camera numbers are never 0, so this forces the next rectangle request to work it out again.
    cache.cameraGeneration = 0;
    if (light.GetType() == kLightSpot)
        CalculatePyramidPoints(light.GetRange(), light.GetSpotCotangent(), LightWorldMatrix(light), cache.pyramid);
    return cache;
}

// The plane just in front of the camera's near plane that light volumes are clipped by.
Plane NearClipPlane(const LightCullCamera& camera)
{
    const Vector3f n = camera.viewDirection;
    // With a unit view direction, q is the near plane's position along it. The plane moves forward
    // by a ten-thousandth of |q|: a camera at z = 10 looking along +z with near 0.3 gives q = 10.3
    // and a plane at about 10.301. The shift grows with distance from the origin, as float
    // rounding does.
    const float q = Dot(n, camera.position + camera.nearClip * n);
    return Plane{n, -q - 0.0001f * std::fabs(q)};
}

// The light volume's faces: a spot's pyramid (base quad, then the four side
// triangles) or a point light's cube, as polygons for the clipper.
std::uint8_t LightVolumeFaces(const Vector3f* corners, bool spot, Vector3f points[24], std::uint8_t counts[6])
{
    // The arrays are sized for the cube, 6 faces of 4 points. A spot uses 5 faces and 4 + 4 * 3 =
    // 16 points. Points are stored face after face without gaps, so counts is what tells the
    // clipper where one ends.
    std::uint8_t faces = 0;
    int n = 0;
    if (spot)
    {
        const Vector3f* p = corners;
        for (int k = 1; k <= 4; ++k)
            points[n++] = p[k];
        counts[faces++] = 4;
        // p[0] is the tip shared by the four sides and p[1] to p[4] go round the base; the last
        // triangle closes the ring from p[4] back to p[1].
        const Vector3f triangles[4][3] = {{p[0], p[2], p[1]}, {p[0], p[3], p[2]}, {p[0], p[4], p[3]}, {p[0], p[1], p[4]}};
        for (const auto& t : triangles)
        {
            points[n++] = t[0];
            points[n++] = t[1];
            points[n++] = t[2];
            counts[faces++] = 3;
        }
        return faces;
    }
    // The indices rely on the corner order of MinMaxAABB::GetVertices: 0 to 3 go round one face
    // and k + 4 lies across from k. A change of that order would give twisted faces here.
    static constexpr int kCubeFaces[6][4] = {{0, 1, 2, 3}, {4, 7, 6, 5}, {0, 4, 5, 1},
                                             {3, 2, 6, 7}, {0, 3, 7, 4}, {1, 5, 6, 2}};
    for (const auto& face : kCubeFaces)
    {
        for (int corner : face)
            points[n++] = corners[corner];
        counts[faces++] = 4;
    }
    return faces;
}

// The volume's projected bounds in normalised viewport units; false when
// nothing of it lies in front of the clip plane.
bool CalculateLightScreenRect(const Light& light, const Vector3f pyramid[5], const Plane& clip,
                              const LightCullCamera& camera, Rectf& rect)
{
    Vector3f corners[8];
    int cornerCount = 0;
    const bool spot = light.GetType() == kLightSpot;
    if (spot)
    {
        std::copy(pyramid, pyramid + 5, corners);
        cornerCount = 5;
    }
    else if (light.GetType() == kLightPoint)
    {
        const float r = light.GetRange();
        MinMaxAABB cube;
        cube.Encapsulate(light.GetWorldPosition() - Vector3f(r, r, r));
        cube.Encapsulate(light.GetWorldPosition() + Vector3f(r, r, r));
        cube.GetVertices(corners);
        cornerCount = 8;
    }
    else
        return false;

    MinMaxAABB bounds;
    // Most lights lie wholly in front of the camera: their corners alone bound them.
    if (!CalculateProjectedCornerBounds(corners, cornerCount, clip, camera.worldToClip, bounds))
    {
        Vector3f points[24];
        std::uint8_t counts[6];
        const std::uint8_t faces = LightVolumeFaces(corners, spot, points, counts);
        CalculateProjectedBounds(points, counts, faces, clip, camera.worldToClip, bounds);
    }
    // Maps clip coordinates from -1..1 to 0..1. Bounds of -0.5 to 0.5 in x become x = 0.25 and
    // width 0.5. When the function returns false the rectangle has no meaning, and the cull passes
    // on an empty one instead.
    rect = Rectf{(bounds.m_Min.x + 1) / 2, (bounds.m_Min.y + 1) / 2, (bounds.m_Max.x - bounds.m_Min.x) / 2,
                 (bounds.m_Max.y - bounds.m_Min.y) / 2};
    return bounds.m_Max.x > bounds.m_Min.x || bounds.m_Max.y > bounds.m_Min.y;
}

// The rectangle from the light's cache while neither the light nor the
// camera changed since it was worked out.
bool CachedLightScreenRect(Light& light, const Plane& clip, const LightCullCamera& camera,
                           std::uint64_t cameraGeneration, Rectf& rect)
{
    // This has to come before the number is compared, since it clears the number when the light
    // has changed. The cache holds one rectangle per light, so two cameras culling in turn replace
    // each other's.
    LightCullCache& cache = CurrentGeometry(light);
    if (cache.cameraGeneration != cameraGeneration)
    {
        cache.screenRect = Rectf{};
        cache.onScreen = CalculateLightScreenRect(light, cache.pyramid, clip, camera, cache.screenRect);
        cache.cameraGeneration = cameraGeneration;
    }
    rect = cache.screenRect;
    return cache.onScreen;
}

// Values shared by the local records of one cull. It holds references to the caller's view plane
// and camera, so it must not outlive that call.
struct LocalLightInputs
{
    const ViewPlane& view;
    const LightCullCamera& camera;
    bool shadowsPossible;
};

// Builds a spot or point record and may still hide it: a light wholly past the far plane, or an
// auto lightmapped one outside shadow range, keeps its place in the list with visible false and an
// empty rectangle. offScreen keeps telling which group it was listed in.
ActiveLight LocalRecord(const LocalLightInputs& in, Light& light, const LightSphere& sphere, const Rectf& rect,
                        bool onScreen, float fade)
{
    ActiveLight record = CommonRecord(light);
    record.visible = onScreen;
    record.screenRect = rect;
    record.fade = fade;
    record.offScreen = !onScreen;
    const float centerDepth = in.view.Depth(sphere.center);
    // The limits sit slightly inside the clip range, so a volume that just touches a plane counts
    // as crossing it: near 0.3 becomes 0.3003 and far 1000 becomes 999.
    const float nearLimit = in.camera.nearClip * 1.001f, farLimit = in.camera.farClip * 0.999f;
    float nearest = 0;
    if (light.GetType() == kLightPoint)
    {
        record.bounds = AABB{sphere.center, Vector3f(sphere.radius, sphere.radius, sphere.radius)};
        // The near and far tests use a widened radius, while nearest below uses the plain one. At
        // depth 10 with radius 5 the volume is taken to reach 16.35 here, so a far plane at 16
        // counts as crossed.
        record.intersectsNear = centerDepth - 1.27f * sphere.radius <= nearLimit;
        record.intersectsFar = centerDepth + 1.27f * sphere.radius >= farLimit;
        nearest = centerDepth - sphere.radius;
    }
    else
    {
        const Vector3f* p = CurrentGeometry(light).pyramid;
        MinMaxAABB box;
        // maxDepth starts at minus infinity, read from minDepth, which is declared and initialised
        // just before it; swapping the two would break this.
        float minDepth = std::numeric_limits<float>::infinity(), maxDepth = -minDepth;
        for (int k = 0; k < 5; ++k)
        {
            const Vector3f& point = p[k];
            box.Encapsulate(point);
            minDepth = std::min(minDepth, in.view.Depth(point));
            maxDepth = std::max(maxDepth, in.view.Depth(point));
        }
        record.intersectsNear = minDepth <= nearLimit;
        record.intersectsFar = maxDepth >= farLimit;
        // Neither the pyramid nor the sphere lets the light begin nearer than its own lower bound,
        // so the larger one is the tighter. With minDepth 4 and centerDepth - radius at 6, the
        // light starts no nearer than 6.
        nearest = std::max(minDepth, centerDepth - sphere.radius);
        if (nearest > in.camera.farClip)
        {
            record.visible = false;
            record.screenRect = Rectf{0, 0, 0, 0};
        }
        record.bounds = ToAABB(box);
    }
    if (nearest >= in.camera.shadowDistance)
        record.inShadowRange = false;
    else
    {
        record.inShadowRange = in.shadowsPossible;
        if (record.inShadowRange && in.camera.useShadowSphere)
        {
            // Two spheres overlap when their centres are no farther apart than the sum of the
            // radii; squares avoid a root. Radii 5 and 20 with centres 24 apart give 576 <= 625,
            // which is in range.
            const Vector3f d = sphere.center - in.camera.shadowSphereCenter;
            const float reach = sphere.radius + in.camera.shadowSphereRadius;
            record.inShadowRange = Dot(d, d) <= reach * reach;
        }
    }
    if (record.lightmappingMode == kLightmappingAuto && !record.inShadowRange)
    {
        record.visible = false;
        record.screenRect = Rectf{0, 0, 0, 0};
    }
    return record;
}

// False when the camera has more planes than a key holds.
bool MakeCullKey(const LightCullCamera& camera, LightCullKey& key)
{
    // The planes go into a fixed array, so a larger count would write past its end. The camera is
    // then culled without the result cache.
    if (camera.planeCount < 0 || camera.planeCount > LightCullKey::kMaxPlanes)
        return false;
    // Writes just the planes in use. The caller must pass a zeroed key, or leftover bytes in the
    // rest would stop equal cameras from matching.
    std::copy(camera.planes, camera.planes + camera.planeCount, key.planes);
    key.worldToClip = camera.worldToClip;
    key.position = camera.position;
    key.viewDirection = camera.viewDirection;
    key.nearClip = camera.nearClip;
    key.farClip = camera.farClip;
    key.cullingMask = camera.cullingMask;
    key.shadowDistance = camera.shadowDistance;
    key.planeCount = camera.planeCount;
    key.useShadowSphere = camera.useShadowSphere ? 1u : 0u;
    key.shadowSphereCenter = camera.shadowSphereCenter;
    key.shadowSphereRadius = camera.shadowSphereRadius;
    // Makes a kept result miss once a light has changed, been added or been removed. The light
    // pointers inside kept records rely on this.
    key.lightChanges = GetLightChangeCount();
    return true;
}

// A cookie is an object of its own and may go away while its light stays
// the same, so a kept record asks again.
void RefreshCookies(ActiveLights& lights)
{
    for (ActiveLight& record : lights.lights)
        if (record.light->GetCookie().GetInstanceID() != 0)
            record.hasCookie = record.light->HasCookie();
}

// The cull itself; false when it logged an error, which a kept result
// would not repeat.
bool CullLightsNow(const LightCullCamera& camera, ActiveLights& out)
{
    bool logged = false;
    const ViewPlane view{camera.viewDirection, -Dot(camera.viewDirection, camera.position)};
    // When the shadow distance ends at or before the near plane, nothing in view can be in shadow
    // range, so local records get false without the sphere test.
    const LocalLightInputs inputs{view, camera, camera.shadowDistance > camera.nearClip};
    const Plane clip = NearClipPlane(camera);
    const std::uint64_t cameraGeneration = GetLightManager().GetCullCameraGeneration(camera.worldToClip, clip);

    // Spot and point lights are tested against the planes as they are
    // listed: only those in or near the view are kept.
    const std::size_t count = std::size_t(GetLightManager().CountLights());
    // The three lists are disjoint, so the number of listed lights bounds their sizes. A light
    // moved later from visible to fading still fits into what was reserved.
    std::vector<LocalLight> visible, fading;
    std::vector<Light*> directionals;
    visible.reserve(count);
    fading.reserve(count);
    GetLightManager().ForEachLight([&](Light& light) {
        if (light.GetType() == kLightArea || IsBakedOnly(light) || (light.GetCullingMask() & camera.cullingMask) == 0 ||
            light.GetIntensity() < 0.01f || !light.IsUsable())
            return;
        if (light.GetType() == kLightDirectional)
            directionals.push_back(&light);
        else if (light.GetType() == kLightSpot || light.GetType() == kLightPoint)
        {
            const float scale = light.GetType() == kLightSpot ? light.GetSpotInverseCosine() : 1.0f;
            const LightSphere sphere{light.GetWorldPosition(), light.GetRange() * scale};
            // Lights closer than one radius behind the planes may reach into view. Between one and
            // two radii they are kept with a fade from 1 down to 0: radius 10 and distance 15 give
            // 0.5. With radius 0 the second test cannot pass, so the division never sees a zero.
            const float distance = DistanceBehindPlanes(sphere.center, camera.planes, camera.planeCount);
            const float r = sphere.radius;
            if (distance < r)
                visible.push_back({&light, sphere, 1.0f});
            else if (distance < 2 * r)
                fading.push_back({&light, sphere, 1.0f - (distance - r) / r});
        }
        else
        {
            ErrorString("Unsupported light type", light.GetInstanceID());
            logged = true;
        }
    });

    out.lights.reserve(visible.size() + fading.size() + directionals.size());
    int main = -1;
    float best = 0.0f;
    for (std::size_t i = 0; i < directionals.size(); ++i)
    {
        const float importance = MainLightImportance(*directionals[i]);
        // The strict comparison lets the first listed light win a tie, and lights of importance 0
        // leave the set without a main light. They are still listed as ordinary directional
        // lights.
        if (importance > best)
        {
            best = importance;
            main = int(i);
        }
    }
    out.hasMainLight = main >= 0;
    // The main light goes first, so hasMainLight means that record 0 is it. The others follow in
    // list order.
    if (main >= 0)
        out.lights.push_back(DirectionalRecord(*directionals[std::size_t(main)]));
    for (std::size_t i = 0; i < directionals.size(); ++i)
        if (int(i) != main)
            out.lights.push_back(DirectionalRecord(*directionals[i]));
    // Equals the number of directional records because the output was empty on entry. The other
    // counters are only incremented below, so they must arrive as zero.
    out.numDirectional = int(out.lights.size());

    const std::size_t visibleCount = visible.size();
    // Records come out as directional, on-screen spots, on-screen points, off-screen spots,
    // off-screen points. With the counters, a reader can find each run by adding the sizes before
    // it, so the order of these loops matters.
    for (int type : {int(kLightSpot), int(kLightPoint)})
        for (std::size_t v = 0; v < visibleCount; ++v)
        {
            const LocalLight& local = visible[v];
            Light& light = *local.light;
            if (light.GetType() != type)
                continue;
            Rectf rect;
            if (!CachedLightScreenRect(light, clip, camera, cameraGeneration, rect))
            {
                // The sphere reached the view but nothing of the volume lies in front of the clip
                // plane. The light joins the off-screen group at full strength, which is why that
                // group is written after this loop.
                fading.push_back({&light, local.sphere, 1.0f});
                continue;
            }
            // A rectangle too thin in either direction drops the light altogether, not even
            // listing it as off-screen. Written as a negation so that NaN sizes are dropped too.
            if (!(rect.width > 1e-5f && rect.height > 1e-5f))
                continue;
            out.lights.push_back(LocalRecord(inputs, light, local.sphere, rect, true, 1.0f));
            ++(type == kLightSpot ? out.numSpotOnScreen : out.numPointOnScreen);
        }
    for (int type : {int(kLightSpot), int(kLightPoint)})
        for (const LocalLight& local : fading)
        {
            if (local.light->GetType() != type)
                continue;
            out.lights.push_back(LocalRecord(inputs, *local.light, local.sphere, Rectf{}, false, local.fade));
            ++(type == kLightSpot ? out.numSpotOffScreen : out.numPointOffScreen);
        }
    return !logged;
}
} // namespace

void CullLights(const LightCullCamera& camera, ActiveLights& out)
{
    RUVOV_ASSERT(out.lights.empty());
    LightCullKey key{};
    const bool keyed = MakeCullKey(camera, key);
    LightCullResultCache& results = GetLightManager().GetCullResults();
    // A hit is copied out before cookies are refreshed, so the kept entry itself stays as it was
    // stored.
    if (const ActiveLights* kept = keyed ? results.Find(key) : nullptr)
    {
        out = *kept;
        RefreshCookies(out);
        return;
    }
    // The cull has to be the left operand: it must run even when there is no key, and just the
    // storing depends on one.
    if (CullLightsNow(camera, out) && keyed)
        results.Store(key, out);
}

// Tests run from cheap to costly: flags and layer bits, then world boxes, then a test in the
// renderer's own space. Indices come out ascending, and earlier content of the output is kept.
void CullLightsForRenderer(const ActiveLights& lights, const LightCullRenderer& renderer, std::vector<int>& out)
{
    const int count = int(lights.lights.size());
    for (int i = 0; i < count; ++i)
    {
        const ActiveLight& record = lights.lights[std::size_t(i)];
        if (renderer.baked && record.lightmappingMode == kLightmappingAuto && !renderer.dualLightmaps)
            continue;
        if ((record.cullingMask & renderer.layerMask) == 0)
            continue;
        if (record.lightType == kLightDirectional)
        {
            out.push_back(i);
            continue;
        }
        if (!IntersectAABBAABB(record.bounds, renderer.worldAABB))
            continue;
        const Light& light = *record.light;
        if (record.lightType == kLightSpot)
        {
            Matrix4x4f projection, flip, m, lightToRenderer;
            // The near distance has a floor: range 5 gives 0.00005 and is raised to 0.0001, while
            // range 100 gives 0.001.
            projection.SetPerspectiveCotan(light.GetSpotCotangent(), std::max(0.00001f * light.GetRange(), 0.0001f),
                                           light.GetRange());
            // The projection looks down -z while the light shines along +z, so z is mirrored
            // between the two.
            flip.SetScale(Vector3f(1, 1, -1));
            MultiplyMatrices4x4(&light.GetWorldToLightMatrix(), &renderer.worldMatrix, &lightToRenderer);
            MultiplyMatrices4x4(&flip, &lightToRenderer, &m);
            Matrix4x4f clip;
            // The product takes renderer space straight to the light's clip space. Planes
            // extracted from it are therefore in renderer space and can be tested against the
            // local box, which fits a rotated renderer more tightly than the world box.
            MultiplyMatrices4x4(&projection, &m, &clip);
            Plane planes[6];
            ExtractProjectionPlanes(clip, planes);
            if (IntersectAABBFrustumFull(renderer.localAABB, planes))
                out.push_back(i);
        }
        else if (record.lightType == kLightPoint)
        {
            if (renderer.rendererType == 4)
            {
                out.push_back(i);
                continue;
            }
            const Matrix4x4f& r = renderer.worldMatrix;
            const Vector3f d = light.GetWorldPosition() - r.GetPosition();
            const float s = renderer.invScale;
            // Moves the light into renderer space without inverting the matrix. The axes carry the
            // scale, so the dot product holds it twice and is divided by it twice. At scale 2, a
            // light 6 units along x gives 12 * 0.5 * 0.5 = 3, and range 4 becomes 2. One invScale
            // for three axes assumes a uniform scale.
            const float sphere[4] = {Dot(d, r.GetAxisX()) * s * s, Dot(d, r.GetAxisY()) * s * s,
                                     Dot(d, r.GetAxisZ()) * s * s, light.GetRange() * s};
            if (IntersectAABBSphere(renderer.localAABB, sphere))
                out.push_back(i);
        }
    }
}

void CullLightsForCamera(Camera& camera, VisibleSet& out)
{
    LightCullCamera data;
    const CullInput& input = out.cullInput;
    data.planes = input.planes;
    data.planeCount = input.planeCount;
    data.worldToClip = camera.GetWorldToClipMatrix();
    data.position = camera.GetPosition();
    Ruvov::GameObject* gameObject = camera.GetGameObjectPtr();
    // Without a transform the view direction keeps its default of +z.
    if (Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr)
        data.viewDirection = transform->TransformDirection(Vector3f(0, 0, 1));
    data.nearClip = camera.GetNear();
    data.farClip = camera.GetFar();
    data.cullingMask = camera.GetCullingMask();
    const QualitySettings* quality = TryGetQualitySettings();
    data.shadowDistance = quality != nullptr ? quality->GetCurrentShadowDistance() : 0.0f;
    CullLights(data, out.activeLights);
    if (!input.needsLightLists)
        return;

    const LightmapSettings* lightmaps = TryGetLightmapSettings();
    const bool dual = lightmaps != nullptr && lightmaps->GetLightmapsMode() == 1;
    out.lightIndices.reserve(out.visibleRenderers.size() * 3);
    out.lightOffsets.resize(out.visibleRenderers.size() + 1);
    for (std::size_t r = 0; r < out.visibleRenderers.size(); ++r)
    {
        out.lightOffsets[r] = int(out.lightIndices.size());
        const VisibleRendererRecord& record = out.visibleRenderers[r];
        const TransformInfo& info = record.transformInfo;
        const int layer = record.renderer->GetLayer();
        LightCullRenderer renderer;
        renderer.worldAABB = info.worldAABB;
        renderer.localAABB = info.localAABB;
        renderer.worldMatrix = info.worldMatrix;
        renderer.invScale = info.invScale;
        renderer.rendererType = record.renderer->GetRendererType();
        // Shifting by 32 or more is undefined, so such a layer gets an empty mask and its renderer
        // receives no lights, not even directional ones.
        renderer.layerMask = layer >= 0 && layer < 32 ? 1u << layer : 0u;
        renderer.baked = record.renderer->IsLightmapped();
        renderer.dualLightmaps = dual;
        CullLightsForRenderer(out.activeLights, renderer, out.lightIndices);
    }
    // The extra last offset closes the final run, so renderer r owns the indices from
    // lightOffsets[r] up to lightOffsets[r + 1]. Three renderers with 2, 0 and 1 lights, starting
    // from an empty list, give 0, 2, 2, 3.
    out.lightOffsets.back() = int(out.lightIndices.size());
}
