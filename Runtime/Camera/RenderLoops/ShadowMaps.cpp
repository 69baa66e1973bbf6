/*
 * Renders the shadow map of one light, from choosing its size to drawing its casters.
 * RenderShadowMap settles the cascades and the texture first, then culls and collects casters, and
 * hands them to the directional, spot or point routine. The directional path fits every cascade
 * before it assigns casters to them, and only then draws tile by tile. Results leave through the
 * returned texture, the cascade set and the world-to-shadow matrices, while the drawing itself
 * works through the device's current matrices, viewport and shader parameters, so these are set
 * before each batch of casters.
 */
#include "Runtime/Camera/RenderLoops/ShadowMaps.h"

#include "Runtime/Camera/ActiveLights.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtilities.h"
#include "Runtime/Camera/GraphicsHelperClear.h"
#include "Runtime/Camera/RenderLoops/ShadowCasterBatches.h"
#include "Runtime/Camera/RenderLoops/ShadowMapSize.h"
#include "Runtime/Camera/ShadowCulling.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Geometry/FrustumGeometry.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Renderers/RendererScene.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Shaders/BuiltinShaderParamNames.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/PropertySheet.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
constexpr int kSpotLight = 0, kDirectionalLight = 1, kPointLight = 2;
constexpr int kShadowDepthBuffer = 1; // 16 bit
constexpr int kPointFilterMode = 0, kBilinearFilterMode = 1;
constexpr std::uint32_t kShadowTargetFlags = 12;
constexpr unsigned kClearAll = 7;

// A name that is not a built-in vector parameter is skipped silently.
void SetShadowVector(GfxDevice& device, const char* name, const Vector4f& value)
{
    int index = 0;
    if (FindBuiltinVectorParamIndex(name, &index))
        device.GetBuiltinParamValues().SetVectorParam(index, value);
}

void SetProjectionParams(float zNear, float zFar)
{
    if (ZudadoDor::PropertySheet* sheet = ZudadoDor::GetGlobalPropertySheet())
        sheet->SetVector(FastPropertyName("_ShadowProjectionParams"), Vector4f(0, zNear, zFar, 0));
}

// Null without quality settings; callers then fall back to one cascade and the stable projection.
const QualitySetting* CurrentQualityLevel()
{
    const QualitySettings* quality = TryGetQualitySettings();
    return quality != nullptr ? &quality->GetCurrent() : nullptr;
}

// One corner still at its inverted infinity is enough to count as empty, since arithmetic on such
// a box would spread infinities into the fit.
bool IsEmptyBox(const MinMaxAABB& box)
{
    const float inf = std::numeric_limits<float>::infinity();
    return box.m_Min == Vector3f(inf, inf, inf) || box.m_Max == Vector3f(-inf, -inf, -inf);
}

void SetupShadowView(GfxDevice& device, const Matrix4x4f& projection, const Matrix4x4f& view)
{
    device.SetProjectionMatrix(projection);
    device.SetViewMatrix(view);
    // Comes after both matrices are set, because the planes depend on the pair.
    UpdateDeviceClipPlanes(device);
}

// Light axes as a camera: the view is the inverse of light-to-world with its forward column negated.
Matrix4x4f ShadowViewFromLightToWorld(const Matrix4x4f& lightToWorld)
{
    // A light looks along its positive z axis while the view looks down negative z, so the forward
    // column is turned round before inverting.
    Matrix4x4f flipped = lightToWorld;
    flipped.Get(0, 2) = -flipped.Get(0, 2);
    flipped.Get(1, 2) = -flipped.Get(1, 2);
    flipped.Get(2, 2) = -flipped.Get(2, 2);
    Matrix4x4f view;
    InvertMatrix4x4Full(flipped.GetPtr(), view.GetPtr());
    return view;
}

// The fit of one cascade. The matrices and depths count only when bounds.rendered is true, which
// FitDirectionalCascade sets as its last step; an early return leaves the cascade out of drawing.
struct ShadowCascade
{
    ShadowCascadeBounds bounds;
    Matrix4x4f projection, view, worldToShadow;
    float zNear = 0, zFar = 0;
};

// Fits cascade i to its slice of the shadow range (stable: a sphere; close: the receivers' part of the slice).
void FitDirectionalCascade(const CameraShadowInfo& info, const ShadowCascadeSet& set, int i, int shadowProjection,
                           const ShadowCasterLight& light, const MinMaxAABB& casterBounds,
                           const MinMaxAABB& receiverBounds, float tileWidth, float tileHeight, ShadowCascade& out)
{
    Camera& camera = *info.camera;
    const float range = info.shadowRange, n = info.projectionNear, f = info.projectionFar;
    const bool stable = shadowProjection == 1;
    Vector3f corners[8];
    Matrix4x4f cameraClipToView;
    float fit = 1.0f;
    if (stable)
    {
        // The stable fit works on corners in view space, so the slice's sphere does not depend on
        // where the camera stands or turns. The close fit below takes world-space corners instead.
        const Matrix4x4f projection = camera.GetProjectionWithNearFar(n, f);
        InvertMatrix4x4Full(projection.GetPtr(), cameraClipToView.GetPtr());
        Vector3f c(0, 0, 0);
        // MultiplyPoint3 leaves out the perspective divide, so w is worked out by hand for the
        // clip corner (1, 1, 1). The result c is the far corner of the frustum in view space.
        const float w = cameraClipToView.Get(3, 0) + cameraClipToView.Get(3, 1) + cameraClipToView.Get(3, 2) +
                        cameraClipToView.Get(3, 3);
        if (std::fabs(w) > 1e-7f)
            c = cameraClipToView.MultiplyPoint3(Vector3f(1, 1, 1)) * (1.0f / w);
        // Length of the frustum's corner edge per unit of depth, at least 1 for a perspective
        // camera.
        const float k = Magnitude(c) / f;
        const float t = GetShadowSphereOffset(camera);
        // Finds the depth, as a share of the range, where the frustum's corner edge meets a sphere
        // centred at t x range with radius (1 - t) x range. It is the larger root of k²x² - 2tx +
        // t² - (1 - t)² = 0. With t = 0 and k = 1.25 it is 0.8, so a range of 100 is fitted to a
        // depth of 80.
        fit = (t + std::sqrt(t * t + k * k * (1 - t) * (1 - t) - k * k * t * t)) / (k * k);
        GetFrustumPoints(cameraClipToView, corners);
    }
    else
        GetFrustumPoints(info.clipToWorld, corners);
    // Share of the near-to-far span that shadows cover. Near 1, far 101, range 51 and fit 1 give
    // 0.5.
    const float s = (range * fit - n) / (f - n);
    // Written as a negation so that a NaN share also leaves the cascade unrendered.
    if (!(s > 1e-5f))
        return;
    // The split fractions are relative to the shadow range, while the corners span the whole
    // frustum, hence the scaling. With s = 0.5 and four cascades, cascade 1 runs from 0.033 to
    // 0.1, which is depth 4.33 to 11 in the example above.
    const float a = set.splitFractions[i] * s, b = set.splitFractions[i + 1] * s;
    Vector3f slice[8];
    GetFrustumSlicePoints(corners, a, b, slice);
    out.bounds.splitNear = n + (f - n) * a;
    out.bounds.splitFar = n + (f - n) * b;
    std::vector<Vector3f> clipped;
    if (!stable)
    {
        CalculateFocusedFrustumHull(slice, light.forward, receiverBounds, clipped);
        // No receiver reaches into this slice, so nothing there could show a shadow.
        if (clipped.empty())
            return;
    }
    MinMaxAABB casters = casterBounds;
    const Vector3f casterCentre = (casters.m_Min + casters.m_Max) * 0.5f;
    const float diagonal = Magnitude(casters.m_Max - casters.m_Min);
    // Origin for all measurements along the light's axes. A box reaches at most half its diagonal
    // from its centre, so stepping back 0.6 of it puts p0 in front of every caster.
    const Vector3f p0 = casterCentre - light.forward * (0.6f * diagonal);
    // Depth comes from casters and receivers together and not from the slice, so casters outside
    // the slice still land in the map and all cascades share one depth range.
    MinMaxAABB all;
    for (const MinMaxAABB* box : {&casterBounds, &receiverBounds})
    {
        all.Encapsulate(box->m_Min);
        all.Encapsulate(box->m_Max);
    }
    Vector3f allCorners[8];
    all.GetVertices(allCorners);
    float minZ = std::numeric_limits<float>::infinity(), maxZ = -minZ;
    for (const Vector3f& corner : allCorners)
    {
        const float z = Dot(light.forward, corner - p0);
        minZ = std::min(minZ, z);
        maxZ = std::max(maxZ, z);
    }
    const float halfDepth = (maxZ - minZ) * 0.5f, midZ = (minZ + maxZ) * 0.5f;
    float width = 0, height = 0, x = 0, y = 0;
    if (stable)
    {
        Vector3f centre;
        float radius = 0;
        CalculateBoundingSphereFromFrustumPoints(slice, centre, radius);
        // The sphere reaches deeper than the slice it encloses, so the cascade's far limit grows
        // with it, but not past the shadow range. The centre is in view space, where depth is
        // negative, hence the absolute value.
        out.bounds.splitFar = std::min(range, std::fabs(centre.z) + radius);
        const Vector3f world = camera.GetCameraToWorldMatrix().MultiplyPoint3(centre);
        out.bounds.sphereCentre = world;
        out.bounds.sphereRadius = radius;
        // A square as wide as the sphere keeps its size whichever way the camera turns, which the
        // texel snapping relies on for a steady map.
        width = height = 2.0f * radius;
        x = Dot(light.right, world - p0);
        y = Dot(light.up, world - p0);
    }
    else
    {
        // The close fit takes the tightest rectangle around the clipped hull in the light's right
        // and up axes, so its size changes with the view.
        float minX = std::numeric_limits<float>::infinity(), maxX = -minX, minY = minX, maxY = -minX;
        for (const Vector3f& q : clipped)
        {
            minX = std::min(minX, Dot(light.right, q - p0));
            maxX = std::max(maxX, Dot(light.right, q - p0));
            minY = std::min(minY, Dot(light.up, q - p0));
            maxY = std::max(maxY, Dot(light.up, q - p0));
        }
        width = maxX - minX;
        height = maxY - minY;
        x = (minX + maxX) * 0.5f;
        y = (minY + maxY) * 0.5f;
    }
    if (!(width > 0.0f) || !(height > 0.0f) || !(halfDepth > 0.0f))
        return; // nothing to fit: no NaN matrix reaches the device
    // Centre of the fitted box in world space.
    Vector3f g = p0 + light.right * x + light.up * y + light.forward * midZ;
    // Snap to whole texels so that the map does not shimmer as the camera moves.
    const double snapX = std::fmod(double(Dot(g, light.right)), double(width / tileWidth));
    const double snapY = std::fmod(double(Dot(g, light.up)), double(height / tileHeight));
    // Removing the remainder moves the centre onto the texel grid. A width of 64 over 1024 texels
    // gives steps of 0.0625, so 10.1 along the right axis becomes 10.0625.
    g = g - light.right * float(snapX) - light.up * float(snapY);
    // The eye sits 1.1 half depths before the centre, so the scene spans 0.1 to 2.1 half depths
    // from it. The near plane touches the front and the far plane at 2.2 leaves some room: a half
    // depth of 50 gives planes at 5 and 110 around a scene from 5 to 105.
    const Vector3f position = g - light.forward * (1.1f * halfDepth);
    Matrix4x4f lightToWorld;
    lightToWorld.SetPositionAndOrthoNormalBasis(position, light.right, light.up, light.forward);
    out.zNear = 0.1f * halfDepth;
    out.zFar = 2.2f * halfDepth;
    out.projection.SetOrtho(-width * 0.5f, width * 0.5f, -height * 0.5f, height * 0.5f, out.zNear, out.zFar);
    out.view = ShadowViewFromLightToWorld(lightToWorld);
    Matrix4x4f viewProjection;
    MultiplyMatrices4x4(&out.projection, &out.view, &viewProjection);
    const Matrix4x4f bias = ShadowTextureBiasMatrix();
    // Applied right to left: world to view, to clip, then to the 0 to 1 range of a texture.
    MultiplyMatrices4x4(&bias, &viewProjection, &out.worldToShadow);
    out.bounds.rendered = true;
}

void RenderDirectionalMap(RenderTexture& map, const CameraShadowInfo& info, ShadowCascadeSet& set,
                          const ShadowCasterLight& light, const Quaternionf& rotation, const MinMaxAABB& casterBounds,
                          const MinMaxAABB& receiverBounds, std::vector<ShadowCasterRecord>& records,
                          const std::vector<ShadowCasterDrawItem>& items, Matrix4x4f out[4])
{
    GfxDevice& device = *GetGfxDevice();
    RenderTexture::SetActive(&map, 0, -1, kShadowTargetFlags);
    GraphicsHelper::Clear(kClearAll, ColorRGBAf{1, 1, 1, 1}, 1.0f, 0);
    // One cascade fills the map, two share a row and four form a 2 x 2 grid.
    // CalculateShadowMapSize halves the height for two to match.
    const int columns = set.cascadeCount == 1 ? 1 : 2, rows = set.cascadeCount == 4 ? 2 : 1;
    const int tileWidth = map.GetDataWidth() / columns, tileHeight = map.GetDataHeight() / rows;
    const QualitySetting* quality = CurrentQualityLevel();
    const int projection = quality != nullptr ? quality->shadowProjection : 1;
    ShadowCascade cascades[4];
    for (int i = 0; i < set.cascadeCount; ++i)
    {
        FitDirectionalCascade(info, set, i, projection, light, casterBounds, receiverBounds, float(tileWidth),
                              float(tileHeight), cascades[i]);
        const ShadowCascadeBounds& b = cascades[i].bounds;
        const bool sphere = b.rendered && projection == 1;
        // Without a fitted sphere the entry gets a squared radius so large that practically the
        // whole scene lies inside it.
        set.splitSpheres[i] = sphere ? Vector4f(b.sphereCentre.x, b.sphereCentre.y, b.sphereCentre.z,
                                                b.sphereRadius * b.sphereRadius)
                                     : Vector4f(0, 0, 0, 1e18f);
    }
    ShadowCascadeBounds bounds[4];
    for (int i = 0; i < 4; ++i)
        bounds[i] = cascades[i].bounds;
    // Needs the bounds of all cascades at once, so it cannot move into the fitting loop.
    // RenderShadowCasters below then draws by cascade index.
    AssignCasterCascades(records, bounds, set.cascadeCount, projection, rotation, light.forward, info);
    for (int i = 0; i < set.cascadeCount; ++i)
    {
        const int c = i % columns, r = i / columns;
        if (!cascades[i].bounds.rendered)
        {
            // The tile keeps its cleared value of 1, and the identity gives the caller a defined
            // matrix.
            out[i].SetIdentity();
            continue;
        }
        SetupShadowView(device, cascades[i].projection, cascades[i].view);
        // The bias is scaled by the depth term of the projection, which differs with each fit, so
        // SetupShadowView has to run first.
        SetShadowVector(device, "ruvov_LightShadowBias",
                        {-light.bias * device.GetDeviceProjectionMatrix()[10], 1, 0, 0});
        SetProjectionParams(cascades[i].zNear, cascades[i].zFar);
        // Shrinks the 0 to 1 texture range into the cascade's tile. Cascade 3 of 4 sits in column
        // 1, row 1, so it is scaled by 0.5 and moved by 0.5 in both directions.
        Matrix4x4f tile;
        tile[0] = 1.0f / float(columns);
        tile[5] = 1.0f / float(rows);
        tile[12] = float(c) / float(columns);
        tile[13] = float(r) / float(rows);
        MultiplyMatrices4x4(&tile, &cascades[i].worldToShadow, &out[i]);
        // A lone cascade leaves a border of one texel at the cleared farthest depth, so the map's
        // edge holds no caster.
        if (set.cascadeCount == 1)
            device.SetViewport(1, 1, tileWidth - 2, tileHeight - 2);
        else
            device.SetViewport(c * tileWidth, r * tileHeight, tileWidth, tileHeight);
        RenderShadowCasters(i, records, items, info);
    }
}

void RenderSpotMap(RenderTexture& map, const CameraShadowInfo& info, const ShadowCasterLight& light,
                   const std::vector<ShadowCasterRecord>& records, const std::vector<ShadowCasterDrawItem>& items,
                   Matrix4x4f out[4])
{
    GfxDevice& device = *GetGfxDevice();
    RenderTexture::SetActive(&map, 0, -1, kShadowTargetFlags);
    GraphicsHelper::Clear(kClearAll, ColorRGBAf{1, 1, 1, 1}, 1.0f, 0);
    Matrix4x4f flip, view, projection;
    // Same turn of the z axis as in ShadowViewFromLightToWorld, applied here to the ready-made
    // inverse.
    flip.SetScale(Vector3f(1, 1, -1));
    MultiplyMatrices4x4(&flip, &light.worldToLocalNoScale, &view);
    // A near plane tied to the range keeps the far-to-near ratio at 25 for every spot light: a
    // range of 25 starts at 1.
    const float zNear = 0.04f * light.range, zFar = light.range;
    projection.SetPerspectiveCotan(light.spotCotangent, zNear, zFar);
    SetupShadowView(device, projection, view);
    // Unlike the directional case, the bias goes in unscaled.
    SetShadowVector(device, "ruvov_LightShadowBias", {light.bias, 0, 0, 0});
    Matrix4x4f viewProjection;
    MultiplyMatrices4x4(&projection, &view, &viewProjection);
    const Matrix4x4f bias = ShadowTextureBiasMatrix();
    MultiplyMatrices4x4(&bias, &viewProjection, &out[0]);
    SetProjectionParams(zNear, zFar);
    RenderShadowCasters(0, records, items, info);
}

void RenderPointMap(RenderTexture& map, const CameraShadowInfo& info, const ShadowCasterLight& light,
                    std::vector<ShadowCasterRecord>& records, const std::vector<ShadowCasterDrawItem>& items)
{
    // Right, up and back axes of each face. The third points away from the viewing direction
    // because the view looks down negative z: face 0 looks along +x and stores (-1, 0, 0).
    static const Vector3f kFaces[6][3] = {
        {{0, 0, -1}, {0, -1, 0}, {-1, 0, 0}}, {{0, 0, 1}, {0, -1, 0}, {1, 0, 0}},  {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},   {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}, {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
    };
    GfxDevice& device = *GetGfxDevice();
    // Position and inverse range are the same for all six faces, so one call before the loop is
    // enough.
    SetShadowVector(device, "_LightPositionRange",
                    {light.position.x, light.position.y, light.position.z, 1.0f / light.range});
    // The near plane is 0.01 at most and shrinks for lights with a range below 1: a range of 0.5
    // gives 0.005. The far plane lies just past the range, so casters at its very end are not
    // clipped.
    const float zNear = std::min(0.01f, 0.01f * light.range), zFar = 1.01f * light.range;
    Matrix4x4f projection;
    projection.SetPerspective(90, 1, zNear, zFar);
    for (int face = 0; face < 6; ++face)
    {
        RenderTexture::SetActive(&map, 0, face, kShadowTargetFlags);
        GraphicsHelper::Clear(kClearAll, ColorRGBAf{1, 1, 1, 1}, 1.0f, 0);
        Matrix4x4f rotation, translation, view;
        // The inverse basis turns world directions into the face's axes; the translation must come
        // first, which is why it is the right-hand factor.
        rotation.SetOrthoNormalBasisInverse(kFaces[face][0], kFaces[face][1], kFaces[face][2]);
        translation.SetTranslate(-light.position);
        MultiplyMatrices4x4(&rotation, &translation, &view);
        SetupShadowView(device, projection, view);
        SetProjectionParams(zNear, zFar);
        Matrix4x4f viewProjection;
        MultiplyMatrices4x4(&projection, &view, &viewProjection);
        Plane planes[6];
        ExtractProjectionPlanes(viewProjection, planes);
        // Reuses the cascade mask as a visibility flag for the current face, with bit 0 matching
        // the index 0 passed below. It is rewritten for each face, so a caster that straddles two
        // faces is drawn in both. The mask 15 limits the test to the first four planes.
        for (ShadowCasterRecord& record : records)
            record.cascadeMask = IntersectAABBPlaneBoundsMasked(*record.bounds, planes, 15u) ? 1u : 0u;
        RenderShadowCasters(0, records, items, info);
    }
}

// Null means that the caller owns nothing: a buffer that cannot be created goes back to the pool
// here.
RenderTexture* MakeShadowMapTexture(int width, int height, int format, bool cube, int shadowType)
{
    RenderTexture* map = GetRenderBufferManager().GetTempBuffer(width, height, kShadowDepthBuffer, format,
                                                                cube ? kTempBufferCube : 0, kRTReadWriteLinear, 1);
    if (map == nullptr)
        return nullptr;
    const GraphicsCaps& caps = GetGraphicsCaps();
    // Only the native shadow format is ever filtered; depth and distance maps are always point
    // sampled, as blending stored distances would mix unrelated surfaces.
    const bool bilinear = format == kRTFormatShadowMap && (caps.hasShadowCollectorPass || shadowType == 2);
    map->SetFilterMode(bilinear ? kBilinearFilterMode : kPointFilterMode);
    map->ApplySettings();
    if (!map->IsCreated() && !map->Create())
    {
        GetRenderBufferManager().ReleaseTempBuffer(map);
        return nullptr;
    }
    return map;
}
} // namespace

// Maps -1 to 0, 0 to 0.5 and 1 to 1 on all three axes, depth included.
Matrix4x4f ShadowTextureBiasMatrix()
{
    Matrix4x4f bias;
    bias[0] = bias[5] = bias[10] = 0.5f;
    bias[12] = bias[13] = bias[14] = 0.5f;
    return bias;
}

int ShadowMapFormat(int lightType)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (lightType == kPointLight)
        return kRTFormatARGB32;
    // Spot lights need a capability of their own on top of native shadow maps; without it they
    // fall back to the depth format.
    const bool native = caps.hasNativeShadowMap && !(lightType == kSpotLight && !caps.hasShadowsOnSpotLights);
    return native ? kRTFormatShadowMap : kRTFormatDepth;
}

// Every check that can fail cheaply comes before the texture is taken from the pool. The cascade
// set and matrices may already have been changed when null is returned, so they mean something
// only beside a map.
RenderTexture* RenderShadowMap(const CameraShadowInfo& info, ShadowCascadeSet& set, const ActiveLight& record,
                               const ShadowCasterLight& light, const MinMaxAABB& receiverBounds, Matrix4x4f out[4])
{
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr || info.camera == nullptr || info.cullInput == nullptr || IsEmptyBox(receiverBounds))
        return nullptr;
    const GraphicsCaps& caps = GetGraphicsCaps();
    const QualitySetting* quality = CurrentQualityLevel();
    // Highest resolution 3 gives shift 0, lowest 0 gives shift 3, an eighth of the side before
    // clamping.
    set.resolutionShift = 3 - std::clamp(light.resolution, 0, 3);
    const bool directional = light.type == kDirectionalLight;
    if (directional && !info.camera->GetOrthographic())
    {
        const int wanted = caps.hasShadowCollectorPass && quality != nullptr ? quality->shadowCascades : 1;
        // Only 2 and 4 are laid out as several tiles; other settings become a single cascade.
        set.cascadeCount = wanted == 2 || wanted == 4 ? wanted : 1;
        CalculateShadowSplits(info.camera->GetNear(), info.shadowRange, set.cascadeCount, set.splitDistances,
                              set.splitFractions);
        for (int i = set.cascadeCount + 1; i <= 4; ++i)
        {
            // Entries past the last cascade keep rising instead of holding stale values: one
            // cascade with range 100 gets 110, 121 and 133.1.
            set.splitDistances[i] = set.splitDistances[i - 1] * 1.1f;
            set.splitFractions[i] = set.splitFractions[i - 1] * 1.1f;
        }
    }
    else
    {
        set.cascadeCount = 1;
        set.splitDistances[0] = info.camera->GetNear();
        set.splitDistances[1] = info.shadowRange;
        set.splitFractions[0] = 0;
        set.splitFractions[1] = 1;
    }
    for (int i = 0; i < 4; ++i)
    {
        // A squared radius of minus infinity contains no point. RenderDirectionalMap later
        // overwrites the entries of the cascades in use.
        set.splitSpheres[i] = Vector4f(0, 0, 0, -std::numeric_limits<float>::infinity());
        if (i >= set.cascadeCount)
            out[i].SetZero();
    }

    ShadowMapSizeRequest request;
    request.lightType = light.type;
    request.resolutionShift = set.resolutionShift;
    request.viewportWidth = info.viewportWidth;
    request.viewportHeight = info.viewportHeight;
    request.rectWidth = record.screenRect.width;
    request.rectHeight = record.screenRect.height;
    request.cascadeCount = set.cascadeCount;
    request.videoMemoryMB = caps.videoMemoryMB;
    request.maxRenderTextureSize = caps.maxRenderTextureSize;
    request.maxCubeMapSize = caps.maxCubeMapSize;
    request.renderToCubemap = caps.hasRenderToCubemap;
    int width = 0, height = 0;
    if (!CalculateShadowMapSize(request, width, height))
        return nullptr;
    const int format = ShadowMapFormat(light.type);
    const bool cube = light.type == kPointLight;
    // Texture bytes are not counted by the device here: render textures only.
    const int budget = ShadowMapBudgetKB(caps.videoMemoryMB, RenderTexture::GetRenderTextureMemoryTotal());
    // Shrinks width and height in place, so the texture must be made after this call.
    if (!FitShadowMapToBudget(width, height, format, cube, budget))
        return nullptr;
    RenderTexture* map = MakeShadowMapTexture(width, height, format, cube, light.shadowType);
    if (map == nullptr)
        return nullptr;

    VisibleIndices casters[kCullNodeListCount];
    for (int k = 0; k < kCullNodeListCount; ++k)
        casters[k].indices.resize(std::size_t(info.cullInput->nodeLists[k].count));
    CullShadowCasters(light, info, info.cullInput->dualLightmapsOff, casters);
    // Visibility is marked from the culled lists before the casters are collected from them.
    GetRendererScene().MarkVisible(casters[kStaticRenderers].indices.data(), casters[kStaticRenderers].count,
                                   casters[kDynamicRenderers].indices.data(), casters[kDynamicRenderers].count,
                                   info.cullInput->nodeLists[kStaticRenderers].count);
    std::vector<ShadowCasterRecord> records;
    std::vector<ShadowCasterDrawItem> items;
    records.reserve(64);
    items.reserve(64);
    MinMaxAABB casterBounds;
    CollectShadowCasters(light, info, casters, casterBounds, records, items);
    // From MakeShadowMapTexture on, the map belongs to this function, so leaving without it means
    // giving it back.
    if (records.empty())
    {
        GetRenderBufferManager().ReleaseTempBuffer(map);
        return nullptr;
    }
    // Wireframe casters would leave only their edges in the map. The old state is put back before
    // returning.
    const bool wireframe = device->GetWireframe();
    device->SetWireframe(false);
    // Records can exist without usable bounds; the receivers' box then stands in, so the
    // directional fit works with finite numbers.
    if (IsEmptyBox(casterBounds))
        casterBounds = receiverBounds;
    if (directional)
        RenderDirectionalMap(*map, info, set, light, light.rotation, casterBounds, receiverBounds, records, items, out);
    else if (light.type == kSpotLight)
        RenderSpotMap(*map, info, light, records, items, out);
    else
        RenderPointMap(*map, info, light, records, items);
    device->SetWireframe(wireframe);
    return map;
}
