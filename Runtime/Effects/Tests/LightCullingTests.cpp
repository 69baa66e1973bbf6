// Camera light culling and per-renderer light lists: the group order and
// counts, the main light, fades of lights just outside the view, skip rules,
// and which records a renderer gets by layer, lightmapping, bounds and cone.
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtilities.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Effects/Light.h"
#include "Runtime/Effects/LightManager.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Renderers/Testing/TestRenderer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace
{
// Drives light culling with real lights and a real camera and checks the records that come back. A
// test places lights with AddLight, calls Cull, which rebuilds the frustum planes and fills an
// ActiveLights, then compares order, counts and fields. The renderer tests go one step further:
// they keep a cull result and ask which of its record indices a renderer gets. Objects gather in a
// shared list that TearDown destroys, so tables that loop over cases within one test disable or
// destroy their lights before the next case, or the stale ones would be counted too.
class LightCullingTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        // Set before the camera is made, so the camera starts out with a known, square window.
        GetRenderManager().SetWindowRect(Rectf{0, 0, 200, 200});
        m_CameraObject = CreateGameObject("camera", {"Transform", "Camera"});
        m_Camera = m_CameraObject->QueryComponent<Camera>();
        // The positions in these tests count on this far plane: a light centred beyond z = 100 has
        // its centre outside the view.
        m_Camera->SetFar(100);
    }
    void TearDown() override
    {
        // Lights that a test only disabled are still in this list and are destroyed here along
        // with the rest.
        for (Ruvov::GameObject* object : m_Objects)
            DestroyObjectHighLevel(object);
        DestroyObjectHighLevel(m_CameraObject);
    }
    // Makes a light and owns it through m_Objects; the returned reference is good until the object
    // is destroyed. It has to be public: the change tables call it through a LightCullingTest
    // reference, and a test class derived from the fixture could not reach a protected member that
    // way.
    Light& AddLight(int type, const Vector3f& position, float range = 2, const Vector3f& euler = {0, 0, 0})
    {
        Ruvov::GameObject* object = CreateGameObject("light", {"Transform", "Light"});
        m_Objects.push_back(object);
        object->GetTransform()->SetLocalPosition(position);
        object->GetTransform()->SetLocalEulerAngles(euler);
        Light& light = *object->QueryComponent<Light>();
        light.SetType(type);
        light.SetRange(range);
        // Both updates come after the setters, so the cached transform and the derived values are
        // worked out from the final position, angles, type and range rather than from the
        // defaults.
        light.UpdateTransformCache();
        light.UpdateDerivedValues();
        return light;
    }
    // Culls for the camera as it stands now. Planes and matrix are read again on each call, so a
    // test that moves the camera needs nothing more than another call. The shadow distance is a
    // parameter because some tests vary it on its own.
    ActiveLights Cull(float shadowDistance = 50)
    {
        ExtractProjectionPlanes(m_Camera->GetWorldToClipMatrix(), m_Planes);
        LightCullCamera camera;
        // Refers to the member array and does not copy it, so the planes have to be extracted
        // before the cull and must not change during it.
        camera.planes = m_Planes;
        camera.planeCount = 6;
        camera.worldToClip = m_Camera->GetWorldToClipMatrix();
        camera.position = Vector3f(0, 0, 0);
        camera.viewDirection = Vector3f(0, 0, 1);
        camera.nearClip = m_Camera->GetNear();
        camera.farClip = m_Camera->GetFar();
        camera.cullingMask = m_Camera->GetCullingMask();
        camera.shadowDistance = shadowDistance;
        ActiveLights out;
        CullLights(camera, out);
        return out;
    }

    Ruvov::GameObject* m_CameraObject = nullptr;
    Camera* m_Camera = nullptr;
    Plane m_Planes[6];
    // Owns its objects through raw pointers. A test that destroys them early must also clear the
    // list, or TearDown would destroy them a second time.
    std::vector<Ruvov::GameObject*> m_Objects;
};

TEST_F(LightCullingTest, NoLightsGiveNoRecords)
{
    const ActiveLights lights = Cull();
    EXPECT_TRUE(lights.lights.empty());
    EXPECT_FALSE(lights.hasMainLight);
    EXPECT_EQ(lights.numDirectional + lights.numSpotOnScreen + lights.numPointOnScreen + lights.numSpotOffScreen +
                  lights.numPointOffScreen,
              0);
}

TEST_F(LightCullingTest, RecordsStandInGroupOrderWithTheirCounts)
{
    // Added in an order unlike the groups': off-screen point, on-screen point,
    // directional, off-screen spot (beyond the far plane), on-screen spot.
    Light& pointOff = AddLight(kLightPoint, {0, 0, 103}, 2);
    Light& pointOn = AddLight(kLightPoint, {0, 0, 10}, 2);
    Light& directional = AddLight(kLightDirectional, {0, 0, 0});
    // Turned by 180 degrees about y, the spot faces back towards the camera. With range 1 it
    // reaches from z = 101.5 to 100.5, still half a unit beyond the far plane, so it is off screen
    // but near enough to keep a record.
    Light& spotOff = AddLight(kLightSpot, {0, 0, 101.5f}, 1, {0, 180, 0});
    Light& spotOn = AddLight(kLightSpot, {0, 0, 5}, 3);
    const ActiveLights lights = Cull();
    ASSERT_EQ(lights.lights.size(), 5u);
    // The groups run directional, on-screen spot, on-screen point, off-screen spot, off-screen
    // point. With one light in each, index i names the group, which the checks on records 0, 2 and
    // 4 below rely on.
    const std::vector<Light*> want = {&directional, &spotOn, &pointOn, &spotOff, &pointOff};
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(lights.lights[i].light, want[i]) << i;
    EXPECT_TRUE(lights.hasMainLight);
    EXPECT_EQ(lights.numDirectional, 1);
    EXPECT_EQ(lights.numSpotOnScreen, 1);
    EXPECT_EQ(lights.numPointOnScreen, 1);
    EXPECT_EQ(lights.numSpotOffScreen, 1);
    EXPECT_EQ(lights.numPointOffScreen, 1);
    // A directional light has no extent to project, so its rectangle is the whole viewport in
    // units of 0 to 1.
    EXPECT_EQ(lights.lights[0].screenRect, (Rectf{0, 0, 1, 1}));
    EXPECT_TRUE(lights.lights[2].visible);
    EXPECT_GT(lights.lights[2].screenRect.width, 0.0f);
    EXPECT_TRUE(lights.lights[4].offScreen);
    // An off-screen record keeps an empty rectangle; it is told apart by its flag and its place in
    // the list.
    EXPECT_EQ(lights.lights[4].screenRect, Rectf{});
}

// A light culled before keeps nothing stale: after each change its record
// matches that of a light made fresh in the changed state, culled alongside.
TEST_F(LightCullingTest, ARecullAfterAChangeMatchesAFreshLight)
{
    struct Case
    {
        const char* change;
        int type;
        // A plain function pointer, so the lambdas cannot capture; the light and the camera object
        // are handed in instead.
        void (*apply)(Light& light, Ruvov::GameObject& camera);
    };
    const Case cases[] = {
        {"light moved", kLightSpot,
         [](Light& light, Ruvov::GameObject&) {
             light.GetGameObjectPtr()->GetTransform()->SetLocalPosition({2, 1, 18});
             // Moving the transform alone is not enough here: the light's cached copy is refreshed
             // as well, as AddLight does.
             light.UpdateTransformCache();
         }},
        {"light moved", kLightPoint,
         [](Light& light, Ruvov::GameObject&) {
             light.GetGameObjectPtr()->GetTransform()->SetLocalPosition({2, 1, 18});
             light.UpdateTransformCache();
         }},
        {"range", kLightSpot, [](Light& light, Ruvov::GameObject&) { light.SetRange(3); }},
        {"range", kLightPoint, [](Light& light, Ruvov::GameObject&) { light.SetRange(3); }},
        {"cone", kLightSpot,
         [](Light& light, Ruvov::GameObject&) {
             light.SetSpotAngle(55);
             light.UpdateDerivedValues();
         }},
        {"camera moved", kLightSpot,
         [](Light&, Ruvov::GameObject& camera) { camera.GetTransform()->SetLocalPosition({0.5f, 0, -1}); }},
        {"camera moved", kLightPoint,
         [](Light&, Ruvov::GameObject& camera) { camera.GetTransform()->SetLocalPosition({0.5f, 0, -1}); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.change) + (c.type == kLightSpot ? " (spot)" : " (point)"));
        // The camera cases move the camera, so it goes back to the origin before the next light is
        // placed.
        m_CameraObject->GetTransform()->SetLocalPosition({0, 0, 0});
        Light& old = AddLight(c.type, {0, 0, 20}, 2);
        // This first cull gives the old light a history; without it there would be nothing stale
        // to find after the change.
        const ActiveLights before = Cull();
        ASSERT_EQ(before.lights.size(), 1u);
        c.apply(old, *m_CameraObject);

        const Vector3f position = old.GetGameObjectPtr()->GetTransform()->GetLocalPosition();
        // Built from the old light's present position and range, so the two differ only in that
        // one was culled before the change. The spot angle is copied too, for the cone case.
        Light& fresh = AddLight(c.type, position, old.GetRange());
        fresh.SetSpotAngle(old.GetSpotAngle());
        fresh.UpdateDerivedValues();
        const ActiveLights after = Cull();
        ASSERT_EQ(after.lights.size(), 2u);
        // The two lights fall in the same group and their order there is not what is tested, so
        // the records are picked by light pointer.
        const ActiveLight& a = after.lights[0].light == &old ? after.lights[0] : after.lights[1];
        const ActiveLight& b = after.lights[0].light == &fresh ? after.lights[0] : after.lights[1];
        EXPECT_EQ(a.screenRect, b.screenRect);
        // Guards against an empty pass: if the change left the rectangle as it was, a stale record
        // would match the fresh one.
        EXPECT_NE(a.screenRect, before.lights[0].screenRect);
        EXPECT_EQ(a.bounds.m_Center, b.bounds.m_Center);
        EXPECT_EQ(a.bounds.m_Extent, b.bounds.m_Extent);
        EXPECT_EQ(a.intersectsNear, b.intersectsNear);
        // Disabled lights give no records, so the next case's first cull again finds exactly one.
        old.SetEnabled(false);
        fresh.SetEnabled(false);
    }
}

// Every field of every record and the group counts, as text.
std::string Describe(const ActiveLights& lights)
{
    std::ostringstream out;
    // Nine significant digits are enough to tell any two different floats apart, so equal text
    // means equal values and a small drift is not rounded away.
    out.precision(9);
    out << lights.hasMainLight << ' ' << lights.numDirectional << ' ' << lights.numSpotOnScreen << ' '
        << lights.numPointOnScreen << ' ' << lights.numSpotOffScreen << ' ' << lights.numPointOffScreen << '\n';
    for (const ActiveLight& r : lights.lights)
    {
        const Vector3f c = r.bounds.m_Center, e = r.bounds.m_Extent;
        // The light is written as its address, so two records with equal values but different
        // lights still read differently. Such text can be compared only within one run.
        out << r.light << ' ' << r.shadowEntry << ' ' << r.shadowType << ' ' << r.inShadowRange << ' ' << r.visible
            << ' ' << r.lightmappingMode << ' ' << r.cullingMask << ' ' << r.intersectsNear << ' ' << r.intersectsFar
            << " bounds " << c.x << ',' << c.y << ',' << c.z << ' ' << e.x << ',' << e.y << ',' << e.z << " rect "
            << r.screenRect.x << ',' << r.screenRect.y << ',' << r.screenRect.width << ',' << r.screenRect.height
            << ' ' << r.hasCookie << ' ' << r.renderMode << ' ' << r.lightType << ' ' << r.offScreen << ' ' << r.fade
            << '\n';
    }
    return out.str();
}

// A cull repeated for the same camera answers from what it kept while no
// light changed: after each change between two culls the second gives what a
// cull from scratch gives, and not what the first gave.
TEST_F(LightCullingTest, ARepeatedCullAfterEachChangeMatchesACullFromScratch)
{
    // What a change may touch, passed by reference because the table's lambdas cannot capture. The
    // cookie pointer is cleared by the case that destroys the texture.
    struct Scene
    {
        Light* spot;
        Light* point;
        Texture2D* cookie;
        Ruvov::GameObject* camera;
    };
    struct Case
    {
        const char* change;
        void (*apply)(Scene& scene, LightCullingTest& test);
        // Used for the second and third culls; the first uses Cull's default of 50. The last case
        // changes no object and passes 7, so the cull argument is its only difference. Its point
        // light, about 10 units away with range 2, comes no nearer than about 8 and so lies beyond
        // that distance.
        float shadowDistance;
    };
    const Case cases[] = {
        {"type", [](Scene& s, LightCullingTest&) { s.spot->SetType(kLightPoint); }, 50},
        {"intensity", [](Scene& s, LightCullingTest&) { s.point->SetIntensity(0.005f); }, 50},
        {"range", [](Scene& s, LightCullingTest&) { s.point->SetRange(5); }, 50},
        {"cone",
         [](Scene& s, LightCullingTest&) {
             s.spot->SetSpotAngle(80);
             s.spot->UpdateDerivedValues();
         },
         50},
        {"culling mask", [](Scene& s, LightCullingTest&) { s.point->SetCullingMask(0); }, 50},
        {"lightmapping",
         [](Scene& s, LightCullingTest&) {
             s.point->SetActuallyLightmapped(true);
             s.point->SetLightmapping(kLightmappingBakedOnly);
         },
         50},
        {"render mode", [](Scene& s, LightCullingTest&) { s.point->SetRenderMode(kLightRenderModeImportant); }, 50},
        {"shadows",
         [](Scene& s, LightCullingTest&) {
             // The settings are a copy, so the edit reaches the light only through SetShadows.
             ShadowSettings shadows = s.point->GetShadows();
             shadows.m_Type = 2;
             s.point->SetShadows(shadows);
         },
         50},
        {"cookie set", [](Scene& s, LightCullingTest&) { s.point->SetCookie(s.cookie); }, 50},
        {"cookie destroyed",
         [](Scene& s, LightCullingTest&) {
             DestroyObjectHighLevel(s.cookie);
             // Clearing the pointer keeps the cleanup at the end of the case from being handed the
             // destroyed texture again.
             s.cookie = nullptr;
         },
         50},
        {"reset", [](Scene& s, LightCullingTest&) { s.spot->Reset(); }, 50},
        {"light moved",
         [](Scene& s, LightCullingTest&) {
             s.point->GetGameObjectPtr()->GetTransform()->SetLocalPosition({-1, 0.5f, 12});
             s.point->UpdateTransformCache();
         },
         50},
        {"light disabled", [](Scene& s, LightCullingTest&) { s.point->SetEnabled(false); }, 50},
        {"light added", [](Scene&, LightCullingTest& test) { test.AddLight(kLightPoint, {0, 1, 8}); }, 50},
        {"camera moved",
         [](Scene& s, LightCullingTest&) { s.camera->GetTransform()->SetLocalPosition({0.5f, 0, -1}); }, 50},
        {"shadow distance", [](Scene&, LightCullingTest&) {}, 7},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.change);
        m_CameraObject->GetTransform()->SetLocalPosition({0, 0, 0});
        Scene scene{&AddLight(kLightSpot, {0, 0, 5}, 3), &AddLight(kLightPoint, {1, 0, 10}, 2), nullptr,
                    m_CameraObject};
        AddLight(kLightDirectional, {0, 0, 0});
        scene.cookie =
            static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
        // The spot wears the cookie from the start, so destroying the texture changes a record
        // that the first cull had already filled.
        scene.spot->SetCookie(scene.cookie);
        // Turned into text at once, so the result stays comparable after lights or the cookie are
        // destroyed.
        const std::string first = Describe(Cull());

        c.apply(scene, *this);
        const std::string repeated = Describe(Cull(c.shadowDistance));
        // Marks the lights as changed, so the next cull cannot answer from what it kept. The
        // repeated cull has to be taken before this call, or both sides would be culls from
        // scratch and a missed change would go unseen.
        NoteLightChanged();
        EXPECT_EQ(repeated, Describe(Cull(c.shadowDistance)));
        // Shows that the change is visible in the records at all; otherwise an outdated answer
        // would pass the comparison above.
        EXPECT_NE(repeated, first);

        DestroyObjectHighLevel(scene.cookie);
        for (Ruvov::GameObject* object : m_Objects)
            DestroyObjectHighLevel(object);
        // The objects are gone by now, and both the next case and TearDown walk this list.
        m_Objects.clear();
    }
}

TEST_F(LightCullingTest, FadeOfALightJustOutsideTheView)
{
    struct Case
    {
        float outside; // multiples of the radius beyond the far plane
        bool kept;
        float fade;
    };
    // The fade is 2 minus the distance in radii, capped at 1. With radius 2, 0.5 puts the centre
    // at z = 101, where the sphere still reaches into the view, and gives 1; 1.5 puts it at z =
    // 103 and gives 0.5; 1.9 gives 0.1. At 2.0 the fade would reach 0 and the light gets no
    // record.
    const Case cases[] = {{0.5f, true, 1.0f}, {1.5f, true, 0.5f}, {1.9f, true, 0.1f}, {2.0f, false, 0}, {3, false, 0}};
    for (const Case& c : cases)
    {
        Light& light = AddLight(kLightPoint, {0, 0, 100 + c.outside * 2}, 2);
        const ActiveLights lights = Cull();
        ASSERT_EQ(lights.lights.size(), c.kept ? 1u : 0u) << c.outside;
        if (c.kept)
        {
            EXPECT_NEAR(lights.lights[0].fade, c.fade, 2e-3f) << c.outside; // planes from the matrix
        }
        light.SetEnabled(false);
    }
}

TEST_F(LightCullingTest, MainLightIsTheFirstStrictlyMostImportantDirectional)
{
    struct Case
    {
        const char* name;
        float intensityA, intensityB;
        int shadowsA, shadowsB, renderModeA;
        bool blackB;
        int mainIndex; // -1 none
    };
    // Light a is made first, so index 0 means the earlier one. In the shadow case b counts 0.5 x
    // 16 = 8 against a's 1 and wins although it is dimmer. In the last case a is marked not
    // important and b is black, so neither has any importance and there is no main light.
    const Case cases[] = {
        {"equal keeps the earlier", 1, 1, 0, 0, 0, false, 0},
        {"brighter later wins", 0.5f, 1, 0, 0, 0, false, 1},
        {"shadows count sixteen times", 1, 0.5f, 0, 1, 0, false, 1},
        {"not important never wins", 8, 0.1f, 0, 0, kLightRenderModeNotImportant, false, 1},
        {"zero importance is no main light", 1, 1, 0, 0, kLightRenderModeNotImportant, true, -1},
    };
    for (const Case& c : cases)
    {
        Light& a = AddLight(kLightDirectional, {0, 0, 0});
        Light& b = AddLight(kLightDirectional, {0, 0, 0});
        a.SetIntensity(c.intensityA);
        b.SetIntensity(c.intensityB);
        ShadowSettings aShadows = a.GetShadows();
        aShadows.m_Type = c.shadowsA;
        a.SetShadows(aShadows);
        ShadowSettings bShadows = b.GetShadows();
        bShadows.m_Type = c.shadowsB;
        b.SetShadows(bShadows);
        a.SetRenderMode(c.renderModeA);
        if (c.blackB)
            b.SetColor(ColorRGBAf{0, 0, 0, 1});
        const ActiveLights lights = Cull();
        EXPECT_EQ(lights.hasMainLight, c.mainIndex >= 0) << c.name;
        // For index -1 this names b, but it is then not used.
        const Light* main = c.mainIndex == 0 ? &a : &b;
        if (c.mainIndex >= 0)
        {
            // The main light's record comes first in the list, even when that light was made
            // second.
            EXPECT_EQ(lights.lights[0].light, main) << c.name;
        }
        // Losing the choice, or there being no main light, costs no record: both directional
        // lights are still listed.
        EXPECT_EQ(lights.numDirectional, 2) << c.name;
        EXPECT_EQ(lights.lights.size(), 2u) << c.name;
        a.SetEnabled(false);
        b.SetEnabled(false);
    }
}

TEST_F(LightCullingTest, SkippedLightsGetNoRecord)
{
    // The lights here stand at z = 10, well inside the view, so it is their settings and not their
    // position that keep them out: an empty culling mask, a very low intensity, baked-only
    // lightmapping, the area type, a zero range and a tiny spot range.
    Light& mask = AddLight(kLightPoint, {0, 0, 10});
    mask.SetCullingMask(0);
    Light& dim = AddLight(kLightPoint, {0, 0, 10});
    dim.SetIntensity(0.005f);
    Light& baked = AddLight(kLightPoint, {0, 0, 10});
    baked.SetActuallyLightmapped(true);
    baked.SetLightmapping(kLightmappingBakedOnly);
    AddLight(kLightArea, {0, 0, 10});
    AddLight(kLightPoint, {0, 0, 10}, 0);
    AddLight(kLightSpot, {0, 0, 10}, 0.0005f);
    EXPECT_TRUE(Cull().lights.empty());
}

TEST_F(LightCullingTest, AutoLightmappedLightOutsideTheShadowDistanceIsNotVisible)
{
    // Centred at 30 with range 2, the light comes no nearer than 28: outside a shadow distance of
    // 20, inside one of 50.
    Light& light = AddLight(kLightPoint, {0, 0, 30}, 2);
    light.SetActuallyLightmapped(true);
    light.SetLightmapping(kLightmappingAuto);
    const ActiveLights far = Cull(20);
    // The light keeps its record outside the distance; only its visibility, its shadow flag and
    // its rectangle show the difference.
    ASSERT_EQ(far.lights.size(), 1u);
    EXPECT_FALSE(far.lights[0].visible);
    EXPECT_FALSE(far.lights[0].inShadowRange);
    EXPECT_EQ(far.lights[0].screenRect, Rectf{});
    const ActiveLights near = Cull(50);
    ASSERT_EQ(near.lights.size(), 1u);
    EXPECT_TRUE(near.lights[0].visible);
    EXPECT_TRUE(near.lights[0].inShadowRange);
}

TEST_F(LightCullingTest, AThousandLightsAllGetRecords)
{
    // Fills a 10 x 10 x 10 grid, with even i a spot and odd i a point, so 500 of each. For example
    // i = 347 is a point light at x = 7 - 5 = 2, y = 4 - 5 = -1, z = 20 + 3 = 23.
    for (int i = 0; i < 1000; ++i)
        AddLight(i % 2 ? kLightPoint : kLightSpot, {float(i % 10) - 5, float(i / 10 % 10) - 5, 20 + float(i / 100)});
    const ActiveLights lights = Cull();
    EXPECT_EQ(lights.lights.size(), 1000u);
    // On-screen and off-screen counts are added up, as only the total per type is settled by the
    // loop above.
    EXPECT_EQ(lights.numSpotOnScreen + lights.numSpotOffScreen, 500);
    EXPECT_EQ(lights.numPointOnScreen + lights.numPointOffScreen, 500);
}

TEST_F(LightCullingTest, TheCamerasCullListsEachRenderersLights)
{
    RenderManager::UpdateAllRenderers();
    m_CameraObject->Activate();
    AddLight(kLightDirectional, {0, 0, 0});
    AddLight(kLightPoint, {3, 0, 10}, 2);
    auto addRenderer = [&](const char* name, const Vector3f& position) {
        Ruvov::GameObject* object = CreateGameObject(name, {"Transform", "TestRenderer"});
        m_Objects.push_back(object);
        // The position is set before the object is activated, and the renderers are updated only
        // after both objects are in place.
        object->GetTransform()->SetPosition(position);
        object->Activate();
    };
    addRenderer("near the point light", {3, 0, 11});
    addRenderer("away from it", {-3, 0, 10});
    RenderManager::UpdateAllRenderers();
    VisibleSet visible;
    m_Camera->CullDefault(visible);
    ASSERT_EQ(visible.activeLights.lights.size(), 2u);
    ASSERT_EQ(visible.visibleRenderers.size(), 2u);
    // One offset more than there are renderers: the lights of renderer r run from offset r up to,
    // but not including, offset r + 1, so the last renderer needs a closing entry.
    ASSERT_EQ(visible.lightOffsets.size(), 3u);
    for (std::size_t r = 0; r < 2; ++r)
    {
        // Renderers are told apart by name because their order in the visible set is not assumed.
        const std::string name = static_cast<TestRenderer*>(visible.visibleRenderers[r].renderer)->GetGameObjectPtr()->GetName();
        const int count = visible.lightOffsets[r + 1] - visible.lightOffsets[r];
        // The directional light reaches both renderers. The point light at x = 3 with range 2
        // reaches the one beside it but not the one at x = -3, six units away, which leaves counts
        // of 2 and 1.
        EXPECT_EQ(count, name == "away from it" ? 1 : 2) << name;
    }
}

// Renderer lists over hand-made records.
class RendererLightListTest : public LightCullingTest
{
protected:
    // Describes a cube without rotation or scale, where extent is half its edge. Local and world
    // boxes therefore agree apart from the translation; a test that wants scale has to change the
    // local box, matrix and inverse scale together.
    static LightCullRenderer Renderer(const Vector3f& center, float extent, int layer = 0)
    {
        LightCullRenderer r;
        r.localAABB = AABB{Vector3f(0, 0, 0), Vector3f(extent, extent, extent)};
        r.worldAABB = AABB{center, Vector3f(extent, extent, extent)};
        r.worldMatrix.SetTranslate(center);
        // Shifting a 32-bit value by 32 or more is undefined, so such a layer gets an empty mask,
        // which matches no light.
        r.layerMask = layer < 32 ? 1u << layer : 0u;
        return r;
    }
    // Returns indices into the lights of m_Lights, which the test has to fill from Cull first.
    std::vector<int> List(const LightCullRenderer& renderer)
    {
        std::vector<int> out;
        CullLightsForRenderer(m_Lights, renderer, out);
        return out;
    }
    ActiveLights m_Lights;
};

TEST_F(RendererLightListTest, LayerAndLightmappingRules)
{
    Light& directional = AddLight(kLightDirectional, {0, 0, 0});
    Light& autoLight = AddLight(kLightDirectional, {0, 0, 0});
    autoLight.SetActuallyLightmapped(true);
    autoLight.SetLightmapping(kLightmappingAuto);
    // One light takes only the topmost layer bit and the other takes every layer, so layer 31
    // finds both and layer 3 only the second.
    directional.SetCullingMask(1u << 31);
    autoLight.SetCullingMask(0xFFFFFFFFu);
    m_Lights = Cull();
    ASSERT_EQ(m_Lights.lights.size(), 2u);
    // Both lights are directional, so their indices are looked up rather than assumed; with two
    // records the other index is 1 - d.
    const int d = m_Lights.lights[0].light == &directional ? 0 : 1, a = 1 - d;
    struct Case
    {
        int layer;
        bool baked, dual;
        std::vector<int> want;
    };
    // Layer 32 has an empty mask and so misses even the light that takes every layer. A baked
    // renderer loses the auto-lightmapped light, unless it uses dual lightmaps, which brings the
    // light back.
    const Case cases[] = {
        {31, false, false, {0, 1}}, {3, false, false, {a}}, {32, false, false, {}},
        {31, true, false, {d}},     {31, true, true, {0, 1}},
    };
    for (const Case& c : cases)
    {
        LightCullRenderer r = Renderer({0, 0, 10}, 1, c.layer);
        r.baked = c.baked;
        r.dualLightmaps = c.dual;
        EXPECT_EQ(List(r), c.want) << c.layer << " " << c.baked << " " << c.dual;
    }
}

TEST_F(RendererLightListTest, PointLightInTheRenderersOwnSpace)
{
    AddLight(kLightPoint, {0, 0, 10}, 1);
    m_Lights = Cull();
    ASSERT_EQ(m_Lights.lights.size(), 1u);
    // Scaled uniformly by 2: local box extent 1, world extent 2.
    auto scaled = [](float gap) {
        // The box's near face lies at x = -gap, so the gap is its distance from the light, whose
        // range is 1. In local units the gap 0.9 becomes 0.45 against a radius of 0.5 and the
        // light is listed; 1.1 becomes 0.55 and it is not.
        LightCullRenderer r = Renderer({-2 - gap, 0, 10}, 2);
        r.localAABB.m_Extent = Vector3f(1, 1, 1);
        r.worldMatrix.SetScale(Vector3f(2, 2, 2));
        // The translation is written after SetScale, so the finished matrix holds both the scale
        // and the position.
        r.worldMatrix.Get(0, 3) = -2 - gap;
        r.worldMatrix.Get(2, 3) = 10;
        r.invScale = 0.5f;
        return r;
    };
    EXPECT_EQ(List(scaled(0.9f)), (std::vector<int>{0}));
    EXPECT_TRUE(List(scaled(1.1f)).empty());
    // A sprite is listed on box overlap alone, its own sphere test skipped.
    LightCullRenderer sprite = Renderer({1.4f, 1.4f, 11.4f}, 0.5f);
    // The box's nearest corner is 0.9 from the light on each axis, so it overlaps the light's box
    // of half-size 1. Its distance is 0.9 x sqrt(3), about 1.56, beyond the range of 1.
    EXPECT_TRUE(List(sprite).empty()) << "the sphere misses the corner box";
    // Only the type changes, so the different answer comes from the skipped sphere test and not
    // from the geometry.
    sprite.rendererType = 4;
    EXPECT_EQ(List(sprite), (std::vector<int>{0}));
}

TEST_F(RendererLightListTest, SpotLightListsOnlyRenderersInItsCone)
{
    // Unrotated, the spot shines along +z from its apex at z = 5 and reaches z = 10. The first
    // renderer below sits on that axis.
    AddLight(kLightSpot, {0, 0, 5}, 5);
    m_Lights = Cull();
    ASSERT_EQ(m_Lights.lights.size(), 1u);
    EXPECT_EQ(List(Renderer({0, 0, 8}, 0.2f)), (std::vector<int>{0}));
    // Inside the pyramid's box near its apex but outside the cone.
    EXPECT_TRUE(List(Renderer({1.2f, 1.2f, 5.5f}, 0.1f)).empty());
    // This box spans z = 1.5 to 2.5, wholly on the far side of the apex from the cone.
    EXPECT_TRUE(List(Renderer({0, 0, 2}, 0.5f)).empty()) << "behind the light";
}
} // namespace
