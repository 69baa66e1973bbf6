// Shadows: keywords per light type and device, the fade parameters, the
// caster culling of a camera's cull, map sizes, splits and the memory
// budget, caster sort keys and cascade masks.
#include "Platform/Occlusion/OcclusionTome.h"
#include "Platform/Occlusion/Testing/TomeWriter.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLoops/ShadowCasterBatches.h"
#include "Runtime/Camera/RenderLoops/ShadowMapSize.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/ShadowCulling.h"
#include "Runtime/Camera/ShadowKeywords.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Renderers/RendererScene.h"
#include "Runtime/Renderers/Testing/TestRenderer.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Shaders/ShaderKeywords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
// The code under test reads device capabilities and quality settings from globals. The fixture
// replaces both for a test and restores them, so tests may change single fields freely.
class ShadowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The whole structure is copied, so a test need not undo the capabilities it changes.
        m_SavedCaps = GetGraphicsCaps();
        m_Quality = static_cast<QualitySettings*>(
            Object::Produce(QualitySettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Quality->Reset();
        SetManagerPtrInContext(ManagerContext::kQualitySettings, m_Quality);
        // The starting point of the tests: level 2 permits soft shadows, projection 0 is the close
        // fit, and the range is 150 unless the camera's far plane is nearer.
        Current().shadows = 2;
        Current().shadowProjection = 0;
        Current().shadowDistance = 150.0f;
    }
    void TearDown() override
    {
        // Scene objects go first, while the quality settings are still registered; the context
        // pointer is then cleared before the settings are destroyed.
        for (Ruvov::GameObject* object : m_Objects)
            DestroyObjectHighLevel(object);
        RenderManager::UpdateAllRenderers();
        SetManagerPtrInContext(ManagerContext::kQualitySettings, nullptr);
        DestroySingleObject(m_Quality);
        GetGraphicsCaps() = m_SavedCaps;
    }
    // Returns a reference to the active level, so an assignment through it takes effect at the
    // next read.
    QualitySetting& Current() { return m_Quality->m_QualitySettings[std::size_t(m_Quality->m_CurrentQuality)]; }
    Ruvov::GameObject* Make(const char* name, std::initializer_list<const char*> components, const Vector3f& position)
    {
        Ruvov::GameObject* object = CreateGameObjectWithHideFlags(name, 0, 0, components);
        m_Objects.push_back(object);
        // The position is set before the object is activated, so it never becomes active at the
        // origin first.
        object->GetTransform()->SetPosition(position);
        object->Activate();
        return object;
    }
    // The camera stands at the origin looking along +z, so a z coordinate in these tests is also a
    // view depth.
    Camera& MakeCamera(float farClip)
    {
        Camera& camera = *Make("camera", {"Transform", "Camera"}, {0, 0, 0})->QueryComponent<Camera>();
        camera.SetFar(farClip);
        return camera;
    }
    static std::string EnabledShadowKeywords()
    {
        // The order must follow the keyword constants, which are consecutive from
        // kShaderKeywordShadowsOff: name k is tested as that constant plus k. It also fixes the
        // order of names in the expected strings.
        static const char* const kNames[] = {"SHADOWS_OFF",  "SHADOWS_DEPTH",         "SHADOWS_SCREEN", "SHADOWS_CUBE",
                                             "SHADOWS_SOFT", "SHADOWS_SPLIT_SPHERES", "SHADOWS_NATIVE"};
        std::string text;
        for (int k = 0; k < 7; ++k)
            if (GetGlobalShaderKeywordSet().IsEnabled(kShaderKeywordShadowsOff + k))
                text += std::string(text.empty() ? "" : " ") + kNames[k];
        return text;
    }

    GraphicsCaps m_SavedCaps;
    QualitySettings* m_Quality = nullptr;
    std::vector<Ruvov::GameObject*> m_Objects;
};

TEST_F(ShadowTest, KeywordsFollowTheLightTypeTheShadowTypeAndTheDevice)
{
    // Light type 0 is a spot light, 1 directional and 2 a point light; shadow type 2 asks for soft
    // shadows.
    struct Case
    {
        int lightType, shadowType;
        bool screenSpace, softAllowed, nativeMaps, collector, spotNative;
        int projection;
        const char* expected;
    };
    // Split spheres need a directional light and projection 1. Soft needs both shadow type 2 and
    // permission. Native maps are not used for point lights, need an extra capability for spot
    // lights, and are given up for screen-space shadows when the device has a collector pass, as
    // the last row shows.
    const Case cases[] = {
        {1, 1, false, false, true, false, true, 1, "SHADOWS_DEPTH SHADOWS_SPLIT_SPHERES SHADOWS_NATIVE"},
        {1, 1, false, false, true, false, true, 0, "SHADOWS_DEPTH SHADOWS_NATIVE"},
        {2, 2, false, true, true, false, true, 1, "SHADOWS_CUBE SHADOWS_SOFT"},
        {2, 2, false, false, false, false, true, 1, "SHADOWS_CUBE"},
        {0, 1, false, false, true, false, false, 1, "SHADOWS_DEPTH"}, // native maps unusable for spots
        {0, 2, false, true, true, false, true, 1, "SHADOWS_DEPTH SHADOWS_SOFT SHADOWS_NATIVE"},
        {1, 2, true, true, true, false, true, 1, "SHADOWS_SCREEN SHADOWS_SOFT SHADOWS_SPLIT_SPHERES SHADOWS_NATIVE"},
        {1, 1, true, false, true, true, true, 0, "SHADOWS_SCREEN"},
    };
    for (const Case& c : cases)
    {
        GetGraphicsCaps().hasNativeShadowMap = c.nativeMaps;
        GetGraphicsCaps().hasShadowCollectorPass = c.collector;
        GetGraphicsCaps().hasShadowsOnSpotLights = c.spotNative;
        Current().shadowProjection = c.projection;
        // Keywords are global, so those of the previous case must go first or they would show up
        // in this one.
        SetNoShadowKeywords();
        SetShadowKeywords(c.lightType, c.shadowType, c.screenSpace, c.softAllowed);
        EXPECT_EQ(EnabledShadowKeywords(), c.expected) << c.lightType << " " << c.shadowType;
    }
    // Clearing does not leave the set empty: the off keyword takes the place of the others.
    SetNoShadowKeywords();
    EXPECT_EQ(EnabledShadowKeywords(), "SHADOWS_OFF");
}

TEST_F(ShadowTest, ShadowsNeedEveryDeviceFeatureAndSoftShadowsTheQualityLevel)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    // A device that can just do it. From here one thing at a time is taken away, so each refusal
    // has a single cause.
    caps.hasShadows = caps.hasRenderToTexture = caps.hasRenderToDepthTexture = caps.hasRenderToCubemap = true;
    caps.shaderCaps = 20;
    caps.npotRenderTextures = kNPOTRestricted;
    EXPECT_TRUE(IsShadowingSupported());
    // A pointer to member lets one loop switch each capability off and on again; without the
    // restore, later rounds would fail for an earlier reason.
    for (bool GraphicsCaps::*feature : {&GraphicsCaps::hasShadows, &GraphicsCaps::hasRenderToTexture,
                                        &GraphicsCaps::hasRenderToDepthTexture, &GraphicsCaps::hasRenderToCubemap})
    {
        caps.*feature = false;
        EXPECT_FALSE(IsShadowingSupported());
        caps.*feature = true;
    }
    // Restricted support for textures with sides that are not powers of two was enough above; none
    // at all is not.
    caps.npotRenderTextures = kNPOTNone;
    EXPECT_FALSE(IsShadowingSupported());

    // Soft shadows need three things: quality level 2, a distance above zero and a device that
    // does not disable them. Each is broken in turn and the earlier one repaired first.
    caps.disableSoftShadows = false;
    EXPECT_TRUE(AreSoftShadowsAllowed());
    Current().shadows = 1;
    EXPECT_FALSE(AreSoftShadowsAllowed());
    Current().shadows = 2;
    Current().shadowDistance = 0;
    EXPECT_FALSE(AreSoftShadowsAllowed());
    Current().shadowDistance = 10;
    caps.disableSoftShadows = true;
    EXPECT_FALSE(AreSoftShadowsAllowed());
}

TEST_F(ShadowTest, FadeParametersReachOneAtTheShadowRange)
{
    Camera& camera = MakeCamera(100);
    Vector4f data, centre;
    // Strength 0.75 is stored as 1 - 0.75 = 0.25 in x. The fade is depth * z + w: 80 * 0.05 - 4 =
    // 0 and 100 * 0.05 - 4 = 1, so shadows fade out over the last 20 units of the range.
    EXPECT_EQ(ComputeShadowFadeParams(camera, 0.75f, data, centre), 0); // close fit, R = far = 100
    EXPECT_FLOAT_EQ(data.x, 0.25f);
    EXPECT_FLOAT_EQ(data.y, 1.0f);
    EXPECT_FLOAT_EQ(data.z, 0.05f);
    EXPECT_FLOAT_EQ(data.w, -4.0f);
    EXPECT_FLOAT_EQ(80.0f * data.z + data.w, 0.0f);
    EXPECT_FLOAT_EQ(100.0f * data.z + data.w, 1.0f);
    EXPECT_EQ(centre.w, 0.0f);

    // With no range y turns infinite, while z = 0 and w = 1 give a fade of 1 at every depth.
    // Shadows are then fully faded, and z and w stay finite.
    Current().shadowDistance = 0;
    ComputeShadowFadeParams(camera, 0.75f, data, centre);
    EXPECT_FLOAT_EQ(data.x, 0.25f);
    EXPECT_EQ(data.y, std::numeric_limits<float>::infinity());
    EXPECT_EQ(data.z, 0.0f);
    EXPECT_EQ(data.w, 1.0f);

    // Stable fit with a 60 degree view: the sphere moves forward by t x R.
    Current().shadowDistance = 150;
    Current().shadowProjection = 1;
    camera.SetFieldOfView(60);
    EXPECT_EQ(ComputeShadowFadeParams(camera, 1.0f, data, centre), 1);
    // t is 0.4 * (1 - 1/3) = 0.2667, so the sphere's centre lies 26.67 ahead and its radius is
    // 73.33. Together they reach exactly the range of 100. The fade then starts 53.33 from the
    // centre, and w is -53.33 / 20.
    const float t = 0.4f * (1.0f - 60.0f / 180.0f);
    EXPECT_NEAR(GetShadowSphereOffset(camera), 0.26666667f, 1e-6f);
    EXPECT_NEAR(centre.z, t * 100.0f, 1e-4f); // forward is +z
    // Marks the stable fit, where the fade is measured from this centre; the close fit left 0
    // here.
    EXPECT_EQ(centre.w, 1.0f);
    EXPECT_NEAR(data.w, -((1.0f - t) * 100.0f - 20.0f) / 20.0f, 1e-5f);
    // Towards 180 degrees the offset shrinks to almost nothing, here about 0.0002, so the sphere
    // ends up centred on the camera.
    camera.SetFieldOfView(179.9f);
    EXPECT_NEAR(GetShadowSphereOffset(camera), 0.4f * (1.0f - 179.9f / 180.0f), 1e-6f);
}

TEST_F(ShadowTest, TheCameraCullKeepsTheShadowRangeApartFromTheFarPlane)
{
    // The far plane is well past the shadow distance of 150, so the two limits cannot be mistaken
    // for each other.
    Camera& camera = MakeCamera(1000);
    VisibleSet visible;
    RenderManager::UpdateAllRenderers();
    camera.CullDefault(visible);
    ASSERT_TRUE(visible.hasShadowInfo);
    const CameraShadowInfo& info = visible.shadowInfo;
    EXPECT_EQ(info.shadowRange, 150.0f);
    EXPECT_FLOAT_EQ(info.rangeRatio, 150.0f / camera.GetProjectionFar());
    // Plane 5 is the far plane, and distances are positive on its inner side: 150 - 149 = 1 for
    // the shadow volume and 1000 - 999 = 1 for the camera's.
    EXPECT_NEAR(info.shadowPlanes[5].GetDistanceToPoint({0, 0, 149}), 1.0f, 1e-3f);
    EXPECT_NEAR(info.cameraPlanes[5].GetDistanceToPoint({0, 0, 999}), 1.0f, 1e-2f);
    // The two boxes lie on either side of 150. The second is still well within the camera's view,
    // so it is the shadow range that rejects it.
    EXPECT_TRUE(IsInShadowCullVolume(info, AABB{{0, 0, 140}, {1, 1, 1}}));
    EXPECT_FALSE(IsInShadowCullVolume(info, AABB{{0, 0, 160}, {1, 1, 1}}));
}

TEST_F(ShadowTest, DirectionalCastersAreTheRenderersBetweenTheLightAndTheView)
{
    Camera& camera = MakeCamera(100);
    // The object names describe the expected outcome and are compared directly at the end of the
    // test.
    auto caster = [&](const char* name, const Vector3f& position) {
        return Make(name, {"Transform", "TestRenderer"}, position)->QueryComponent<TestRenderer>();
    };
    caster("in view", {0, 0, 10});
    // Outside the view itself, but the light shines down, so its shadow passes through the view
    // and it must be kept.
    caster("above the view, towards the light", {0, 40, 10});
    // Its shadow moves further away from the view, so it cannot affect anything visible.
    caster("below the view, away from the light", {0, -40, 10});
    caster("beyond the shadow range", {0, 0, 170});
    caster("in view, casts nothing", {1, 0, 10})->SetCastShadows(false);
    TestRenderer* lightmapped = caster("in view, lightmapped", {-1, 0, 10});
    // Kept or dropped purely by the flag passed to CullShadowCasters; its position is as good as
    // that of the other visible one.
    lightmapped->SetLightmapIndex(0);
    RenderManager::UpdateAllRenderers();
    VisibleSet visible;
    camera.CullDefault(visible);
    ASSERT_TRUE(visible.hasShadowInfo);

    ShadowCasterLight light; // shining straight down
    light.type = 1;
    light.forward = {0, -1, 0};
    // Right, up and forward must be at right angles to one another, as they describe the light's
    // own axes.
    light.right = {1, 0, 0};
    light.up = {0, 0, 1};
    // One camera cull serves both rounds; the casters are found again for each value of the flag.
    for (bool excludeLightmapped : {false, true})
    {
        VisibleIndices casters[kCullNodeListCount];
        CullShadowCasters(light, visible.shadowInfo, excludeLightmapped, casters);
        std::vector<std::string> names;
        for (int k = 0; k < kCullNodeListCount; ++k)
            for (int v = 0; v < casters[k].count; ++v)
            {
                // A caster index counts within its own node list, so the list number k is needed
                // along with it to find the node. The cast holds because this test creates no
                // other kind of renderer.
                const SceneNode& node = visible.cullInput.nodeLists[k].nodes[casters[k].indices[std::size_t(v)]];
                names.push_back(static_cast<TestRenderer*>(node.renderer)->GetGameObjectPtr()->GetName());
            }
        // The order of culling is not part of the check, so both lists are sorted before they are
        // compared.
        std::sort(names.begin(), names.end());
        std::vector<std::string> expected = {"above the view, towards the light", "in view"};
        if (!excludeLightmapped)
            expected.push_back("in view, lightmapped");
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected) << excludeLightmapped;
    }
}

namespace
{
// The data source is a plain function without access to the test, so the tome and its ID tables
// are kept here.
Occlusion::Tome* gShadowTome = nullptr;
BakedOcclusionData gShadowBaked;
// Returning false reports that there is no baked data. The end of the test uses this by clearing
// the tome pointer, which makes the scene let go of it.
bool ProvideShadowBaked(BakedOcclusionData& out)
{
    out = gShadowBaked;
    out.tome = gShadowTome;
    return gShadowTome != nullptr;
}

// Gathers names across the node lists and sorts them, so the expected lists below have to be in
// alphabetical order.
std::vector<std::string> CasterNames(const VisibleSet& visible, const VisibleIndices casters[kCullNodeListCount])
{
    std::vector<std::string> names;
    for (int k = 0; k < kCullNodeListCount; ++k)
        for (int v = 0; v < casters[k].count; ++v)
        {
            const SceneNode& node = visible.cullInput.nodeLists[k].nodes[casters[k].indices[std::size_t(v)]];
            names.push_back(static_cast<TestRenderer*>(node.renderer)->GetGameObjectPtr()->GetName());
        }
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

// Two baked rooms behind a closed gate, the light straight down: through the
// tome a caster stays only when its shadow falls on something the camera
// sees; after a failed camera query the caster volume's planes decide.
TEST_F(ShadowTest, DirectionalCastersThroughATomeAreThoseShadowingWhatTheCameraSees)
{
    Camera& camera = MakeCamera(1000);
    auto renderer = [&](const char* name, const Vector3f& position) {
        return Make(name, {"Transform", "TestRenderer"}, position)->QueryComponent<TestRenderer>();
    };
    TestRenderer* visibleGround = renderer("visible ground", {0, 0, 10});
    TestRenderer* hiddenGround = renderer("hidden ground", {0, 0, 60});
    TestRenderer* overVisible = renderer("over visible ground", {0, 40, 10});
    TestRenderer* overHidden = renderer("over hidden ground", {0, 40, 60});
    // These two are not written into the tome, so they have no baked object and have to be judged
    // by their bounds.
    renderer("dynamic over visible ground", {2, 40, 10});
    renderer("dynamic over hidden ground", {2, 40, 60});
    RenderManager::UpdateAllRenderers();

    Occlusion::TomeWriter writer;
    // The rooms meet at z = 30: the near one holds the camera and the objects at z 10, the far one
    // those at z 60.
    const std::uint32_t near = std::uint32_t(writer.AddCluster(writer.Box(-50, -50, -50, 50, 50, 30)));
    const std::uint32_t far = std::uint32_t(writer.AddCluster(writer.Box(-50, -50, 30, 50, 50, 140)));
    // Object numbers 0 to 3 must follow the order of rendererIDs below, and each box is the
    // renderer's position plus and minus 1: z 10 becomes 9 to 11.
    writer.AddObject(0, near, writer.Box(-1, -1, 9, 1, 1, 11));
    writer.AddObject(1, far, writer.Box(-1, -1, 59, 1, 1, 61));
    writer.AddObject(2, near, writer.Box(-1, 39, 9, 1, 41, 11));
    writer.AddObject(3, far, writer.Box(-1, 39, 59, 1, 41, 61));
    // The gate straddles the wall at z = 30, from 29 to 31, and is the sole link between the
    // rooms. Its number carries on after the four objects.
    writer.AddGate(4, near, far, writer.Box(-2, -2, 29, 2, 2, 31));
    const std::vector<std::uint8_t> bytes = writer.Write();
    gShadowTome = Occlusion::LoadTome(bytes.data(), bytes.size());
    ASSERT_NE(gShadowTome, nullptr);
    gShadowBaked.rendererIDs = {visibleGround->GetInstanceID(), hiddenGround->GetInstanceID(),
                                overVisible->GetInstanceID(), overHidden->GetInstanceID()};
    // The single gate is tied to portal 77. The callback below reports that ID as known and
    // closed, which cuts the far room off.
    gShadowBaked.portalIDs = {77};
    RendererScene& scene = GetRendererScene();
    scene.SetOcclusionDataSource(&ProvideShadowBaked, [](int id, int, bool& open) {
        open = false;
        return id == 77;
    });
    // The source is installed first, then the change is announced and applied. All of this must
    // come before the cull, or the camera would not use the tome.
    scene.OcclusionDataChanged();
    scene.ApplyOcclusionDataIfChanged();

    VisibleSet visible;
    camera.CullDefault(visible);
    ASSERT_TRUE(visible.hasShadowInfo);
    // Makes sure the tome was really used; otherwise the result below would come from the planes
    // and say nothing about the gate.
    ASSERT_TRUE(visible.cullInput.useOcclusionTome[0]);
    ShadowCasterLight light;
    light.type = 1;
    light.forward = {0, -1, 0};
    light.right = {1, 0, 0};
    light.up = {0, 0, 1};
    VisibleIndices casters[kCullNodeListCount];
    CullShadowCasters(light, visible.shadowInfo, false, casters);
    // The caster over the hidden ground lies in the light's path into the shadow range, but its
    // shadow lands in the closed room, so it is dropped along with that ground. The dynamic ones
    // are split the same way.
    EXPECT_EQ(CasterNames(visible, casters),
              (std::vector<std::string>{"dynamic over visible ground", "over visible ground", "visible ground"}));

    // A failed camera query clears the tome flag of its cull input.
    visible.cullInput.useOcclusionTome[0] = false;
    // A separate output, so nothing left from the first cull can appear in the second.
    VisibleIndices byPlanes[kCullNodeListCount];
    CullShadowCasters(light, visible.shadowInfo, false, byPlanes);
    // By planes alone the gate plays no part: z 60 is within the range of 150, so all six
    // renderers stay. Keeping too many casters costs time but loses no shadow.
    EXPECT_EQ(CasterNames(visible, byPlanes),
              (std::vector<std::string>{"dynamic over hidden ground", "dynamic over visible ground", "hidden ground",
                                        "over hidden ground", "over visible ground", "visible ground"}));

    // The pointer is cleared and the change applied first, so the scene drops its data; then the
    // source is removed, and the tome is freed last. Freeing it earlier would leave the scene
    // pointing at released memory.
    Occlusion::Tome* loaded = gShadowTome;
    gShadowTome = nullptr;
    scene.OcclusionDataChanged();
    scene.ApplyOcclusionDataIfChanged();
    scene.SetOcclusionDataSource(nullptr, nullptr);
    Occlusion::FreeTome(loaded);
}

TEST_F(ShadowTest, MapSizesFollowTheScreenTheLightAndTheDevice)
{
    // One row is a complete request followed by the size expected for it.
    struct Case
    {
        int type, shift;
        float viewportWidth, viewportHeight, rectWidth, rectHeight;
        int cascades;
        float videoMB;
        int maxRT, maxCube;
        bool cube;
        int width, height;
    };
    // The larger screen side counts, so maps are square: a quarter of 1024 x 768 is 256 x 192,
    // which becomes 256, doubled to 512. Each step of the shift halves the result, so shift 1
    // gives 256. The minimum of 32 is applied after the device's limit, which is why a limit of 16
    // still yields 32.
    const Case cases[] = {
        {1, 0, 1136, 640, 1, 1, 1, 256, 8192, 0, false, 2048, 2048},   // 8192 capped to 2048
        {1, 0, 1136, 640, 1, 1, 1, 512, 8192, 0, false, 4096, 4096},   // 480 MB or more
        {1, 0, 1136, 640, 1, 1, 1, 512, 1024, 0, false, 1024, 1024},   // the device's limit
        {1, 0, 1136, 640, 1, 1, 2, 256, 8192, 0, false, 2048, 1024},   // two cascades: half height
        {1, 3, 4, 4, 1, 1, 1, 256, 8192, 0, false, 32, 32},            // the minimum
        {1, 0, 4, 4, 1, 1, 1, 256, 16, 0, false, 32, 32},              // the minimum over a smaller device
        {0, 0, 1024, 768, 0.25f, 0.25f, 1, 256, 8192, 0, false, 512, 512}, // a quarter of the screen, doubled
        {0, 1, 1024, 768, 0.25f, 0.25f, 1, 256, 8192, 0, false, 256, 256},
        {2, 0, 1024, 768, 0.5f, 0.5f, 1, 256, 8192, 256, true, 256, 256}, // the cube limit
        {2, 0, 1024, 768, 0.5f, 0.5f, 1, 256, 8192, 4096, true, 512, 512},
        {3, 0, 1024, 768, 1, 1, 1, 256, 8192, 4096, true, 128, 128},   // any other type
    };
    for (const Case& c : cases)
    {
        // A fresh request per case, so no field carries over from the row before.
        ShadowMapSizeRequest request;
        request.lightType = c.type;
        request.resolutionShift = c.shift;
        request.viewportWidth = c.viewportWidth;
        request.viewportHeight = c.viewportHeight;
        request.rectWidth = c.rectWidth;
        request.rectHeight = c.rectHeight;
        request.cascadeCount = c.cascades;
        request.videoMemoryMB = c.videoMB;
        request.maxRenderTextureSize = c.maxRT;
        request.maxCubeMapSize = c.maxCube;
        request.renderToCubemap = c.cube;
        int width = 0, height = 0;
        ASSERT_TRUE(CalculateShadowMapSize(request, width, height)) << c.type;
        EXPECT_EQ(width, c.width) << c.type << " " << c.viewportWidth << " " << c.videoMB;
        EXPECT_EQ(height, c.height) << c.type << " " << c.viewportWidth;
    }
    // A point light needs a cube map to render into. Without that ability the function reports
    // failure instead of a size, and the caller has to go without the shadow.
    ShadowMapSizeRequest point;
    point.lightType = 2;
    point.renderToCubemap = false;
    int width = 0, height = 0;
    EXPECT_FALSE(CalculateShadowMapSize(point, width, height));
}

TEST_F(ShadowTest, MapsHalveUntilTheyFitTheMemoryBudget)
{
    // A depth map: 4 bytes colour plus 2 bytes depth per pixel.
    const int bytesPerPixel = GetRenderTextureColorBytes(kRTFormatDepth) + 2;
    int width = 1024, height = 1024;
    // The budget is in kilobytes, and the 1 makes up for the integer division. At 6 bytes a pixel
    // 256 x 256 takes 384 KB, so the budget is 385. 1024 and 512 do not fit, as 512 x 512 needs
    // 1536 KB, and two halvings lead to 256.
    const int budget = int(std::int64_t(256) * 256 * bytesPerPixel / 1024) + 1; // a 256 x 256 map fits
    ASSERT_TRUE(FitShadowMapToBudget(width, height, kRTFormatDepth, false, budget));
    EXPECT_EQ(width, 256);
    EXPECT_EQ(height, 256);
    width = height = 64;
    // Nothing fits a budget of zero: 64 is halved to 32, 16, 8 and 4, and at 4 the search gives up
    // and returns false.
    EXPECT_FALSE(FitShadowMapToBudget(width, height, kRTFormatDepth, false, 0)); // halved below 5
    // The first argument is in megabytes and the second in bytes: 16384 KB less 1024 KB in use
    // leaves 15360, and three tenths of that is 4608 KB.
    EXPECT_EQ(ShadowMapBudgetKB(16.0f, 1024 * 1024), int(0.3f * float(16 * 1024 - 1024)));
}

TEST_F(ShadowTest, SplitsDivideTheShadowRange)
{
    float distances[5] = {}, fractions[5] = {};
    // Each cascade is twice as long as the one before, so four of them take 1, 2, 4 and 8
    // fifteenths of the range. From 1 to 151 the bounds are 11, 31, 71 and 151.
    CalculateShadowSplits(1, 151, 4, distances, fractions);
    EXPECT_FLOAT_EQ(fractions[1], 0.06666667f);
    EXPECT_FLOAT_EQ(distances[1], 1 + 150 * 0.06666667f);
    EXPECT_FLOAT_EQ(distances[2], 31);
    EXPECT_FLOAT_EQ(distances[3], 1 + 150 * 0.46666667f);
    // Compared exactly: the last bound must be the far value itself, as a rounding gap would leave
    // the end of the range without a cascade.
    EXPECT_EQ(distances[4], 151);
    // Two cascades take one and two thirds, so the bound between them is 1 + 50 = 51.
    CalculateShadowSplits(1, 151, 2, distances, fractions);
    EXPECT_FLOAT_EQ(distances[1], 1 + 150 * 0.33333334f);
    EXPECT_EQ(distances[2], 151);
    EXPECT_EQ(fractions[2], 1);
}

TEST_F(ShadowTest, CasterSortKeysPackDepthTransformAndMesh)
{
    struct Case
    {
        int mesh;
        std::uint32_t transform;
        float depth;
        std::uint32_t key;
    };
    // Bits 0 to 13 hold the depth, 14 and 15 the transform, and 16 to 31 the mesh. Depth 0.5
    // becomes 8191. Depth is clamped to 0..1 so it cannot spill into the transform bits. Transform
    // 5 is binary 101 and keeps 01; mesh 0x12345 keeps 0x2345.
    const Case cases[] = {
        {0, 0, 0.5f, std::uint32_t(0.5f * 16383)},
        {0, 0, 1.0f, 0x3FFF},
        {0, 0, 1.5f, 0x3FFF},  // beyond the far plane
        {0, 0, -0.5f, 0},      // behind the camera
        {0, 5, 0.0f, 1u << 14}, // the transform kind's low two bits
        {0x12345, 2, 0.0f, (0x2345u << 16) | (2u << 14)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShadowCasterSortKey(c.mesh, c.transform, c.depth), c.key) << c.depth << " " << c.transform;
}

TEST_F(ShadowTest, StableCascadesDropCastersOutsideTheirCircles)
{
    AABB near{{0, 0, 5}, {1, 1, 1}}, far{{30, 0, 60}, {1, 1, 1}};
    SceneNode node;
    // The records hold pointers to the node and the boxes, so those locals must outlive them. One
    // node serves both, since the boxes are what sets the casters apart.
    std::vector<ShadowCasterRecord> records = {{&node, &near, 0, 1, 1}, {&node, &far, 1, 2, 1}};
    ShadowCascadeBounds cascades[4];
    // Just the first cascade is filled in, matching the cascade count of 1 passed below.
    cascades[0].rendered = true;
    cascades[0].sphereCentre = {0, 0, 5};
    cascades[0].sphereRadius = 10;
    CameraShadowInfo info;
    // Light looking down: right x, up z in the light's plane.
    const Quaternionf down = EulerToQuaternion(Vector3f(1.5707964f, 0, 0));
    // Seen along the light, the circle has its centre at x 0, z 5 and radius 10. The near caster
    // sits at the centre. The far one, at x 30, z 60, is about 62.6 away, so its bit is cleared
    // and its mask ends at 0.
    AssignCasterCascades(records, cascades, 1, 1, down, Vector3f(0, -1, 0), info);
    EXPECT_EQ(records[0].cascadeMask, 1u);
    EXPECT_EQ(records[1].cascadeMask, 0u);
    // Close fit with one cascade: every caster stays in it.
    records[1].cascadeMask = 1;
    AssignCasterCascades(records, cascades, 1, 0, down, Vector3f(0, -1, 0), info);
    EXPECT_EQ(records[1].cascadeMask, 1u);
}
} // namespace
