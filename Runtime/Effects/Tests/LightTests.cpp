// The light component: reset values, load-time clamps, derived spot values,
// keywords and light textures by type, attenuation, and its place in the
// light manager's list as it is enabled, disabled and destroyed.
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Effects/Light.h"
#include "Runtime/Effects/LightManager.h"
#include "Runtime/SerializedFile/Testing/ObjectBytes.h"
#include "Runtime/Shaders/ShaderKeywords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
// Tests make lights through MakeLight, which records the owning game objects in m_Objects, and
// TearDown destroys whatever is still recorded there. A test that destroys an object itself must
// also take it out of m_Objects, or TearDown would destroy it a second time.
class LightTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        for (Ruvov::GameObject* object : m_Objects)
            DestroyObjectHighLevel(object);
    }
    // The returned reference belongs to the game object and ends with it. UpdateDerivedValues
    // follows SetType so that the keyword and texture mode match the type.
    Light& MakeLight(int type = kLightPoint)
    {
        Ruvov::GameObject* object = CreateGameObject("light", {"Transform", "Light"});
        m_Objects.push_back(object);
        Light& light = *object->QueryComponent<Light>();
        light.SetType(type);
        light.UpdateDerivedValues();
        return light;
    }
    std::vector<Light*> Listed()
    {
        // The lights keep the order in which ForEachLight visits them, so comparing this vector
        // checks order as well as membership.
        std::vector<Light*> lights;
        GetLightManager().ForEachLight([&](Light& light) { lights.push_back(&light); });
        return lights;
    }
    std::vector<Ruvov::GameObject*> m_Objects;
};

TEST_F(LightTest, ResetGivesAWhitePointLightWithThirtyDegreeSpotFactors)
{
    Light& light = MakeLight();
    // Range, culling mask and bias are moved off their reset values first, so that Reset has
    // something to put back.
    light.SetRange(3);
    light.SetCullingMask(1);
    ShadowSettings shadows = light.GetShadows();
    shadows.m_Bias = 7;
    light.SetShadows(shadows);
    light.Reset();
    EXPECT_EQ(light.GetType(), kLightPoint);
    EXPECT_EQ(light.GetColor(), (ColorRGBAf{1, 1, 1, 1}));
    EXPECT_EQ(light.GetIntensity(), 1.0f);
    EXPECT_EQ(light.GetRange(), 10.0f);
    EXPECT_EQ(light.GetSpotAngle(), 30.0f);
    EXPECT_EQ(light.GetCookieSize(), 10.0f);
    EXPECT_EQ(light.GetCullingMask(), 0xFFFFFFFFu);
    EXPECT_EQ(light.GetLightmapping(), kLightmappingAuto);
    EXPECT_EQ(light.GetRenderMode(), kLightRenderModeAuto);
    EXPECT_FALSE(light.GetDrawHalo());
    EXPECT_EQ(light.GetShadows().m_Type, 0);
    EXPECT_EQ(light.GetShadows().m_Resolution, -1);
    EXPECT_EQ(light.GetShadows().m_Bias, 0.05f);
    EXPECT_EQ(light.GetShadows().m_Softness, 4.0f);
    EXPECT_EQ(light.GetShadows().m_SoftnessFade, 1.0f);
    // Both factors use half of the 30 degree angle: cot 15 = 3.73205 and 1 / cos 15 = 1.03528.
    EXPECT_NEAR(light.GetSpotCotangent(), 3.7320507f, 1e-6f);
    EXPECT_NEAR(light.GetSpotInverseCosine(), 1.0352762f, 1e-6f);
}

TEST_F(LightTest, StoredFormPadsTheTwoBoolsBeforeTheFlare)
{
    Light& light = MakeLight(kLightSpot);
    light.SetDrawHalo(true);
    light.SetActuallyLightmapped(true);
    light.SetRenderMode(kLightRenderModeNotImportant);
    light.SetCullingMask(0x12345678u);
    light.SetLightmapping(kLightmappingBakedOnly);
    ShadowSettings shadows = light.GetShadows();
    shadows.m_Softness = 2.5f;
    light.SetShadows(shadows);
    const Bytes bytes = WriteObject(light);
    // Behaviour 12, then 68 bytes to the bools, 2 of padding, flare 8, three ints.
    ASSERT_EQ(bytes.size(), 104u);
    auto u32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    EXPECT_EQ(u32(12), 0u) << "spot";
    float softness = 0;
    std::memcpy(&softness, bytes.data() + 48 + 16, 4);
    EXPECT_EQ(softness, 2.5f);
    // The bools take one byte each; bytes 82 and 83 are zero padding that brings the flare to 84,
    // a multiple of four.
    EXPECT_EQ(bytes[80], 1);
    EXPECT_EQ(bytes[81], 1);
    EXPECT_EQ(bytes[82], 0);
    EXPECT_EQ(bytes[83], 0);
    EXPECT_EQ(u32(92), 2u);
    EXPECT_EQ(u32(96), 0x12345678u);
    EXPECT_EQ(u32(100), 2u);

    // The target starts as a point light, so a spot type after the read must have come from the
    // bytes. An end equal to the size means that the reader consumed exactly what the writer
    // produced.
    Light& read = MakeLight();
    const ReadResult result = ReadObject(read, bytes);
    EXPECT_FALSE(result.outOfBounds);
    EXPECT_EQ(result.end, bytes.size());
    EXPECT_EQ(read.GetType(), kLightSpot);
    EXPECT_TRUE(read.GetActuallyLightmapped());
    EXPECT_EQ(read.GetCullingMask(), 0x12345678u);
    EXPECT_EQ(read.GetShadows().m_Softness, 2.5f);
}

TEST_F(LightTest, ConsistencyCheckClampsLoadedValues)
{
    struct Case
    {
        float range, angle, bias, softness, fade;
        float wantRange, wantAngle, wantBias, wantSoftness, wantFade;
    };
    // The rows give the limits: range from 0 up, angle 1 to 179, bias 0 to 10, softness 1 to 8,
    // fade 0.1 to 5. NaN must end at the lower limit; it compares false with every number, so a
    // clamp that only replaces values found too small or too large would let it through.
    const Case cases[] = {
        {-5, 0, 12, 0.5f, 9, 0, 1, 10, 1, 5},
        {4, 200, -1, 9, 0.01f, 4, 179, 0, 8, 0.1f},
        {4, NAN, NAN, NAN, NAN, 4, 1, 0, 1, 0.1f},
    };
    for (const Case& c : cases)
    {
        Light& light = MakeLight(kLightSpot);
        light.SetRange(c.range);
        light.SetSpotAngle(c.angle);
        ShadowSettings shadows = light.GetShadows();
        shadows.m_Bias = c.bias;
        shadows.m_Softness = c.softness;
        shadows.m_SoftnessFade = c.fade;
        light.SetShadows(shadows);
        light.SetIntensity(-3);
        light.CheckConsistency();
        EXPECT_EQ(light.GetRange(), c.wantRange);
        EXPECT_EQ(light.GetSpotAngle(), c.wantAngle);
        EXPECT_EQ(light.GetShadows().m_Bias, c.wantBias);
        EXPECT_EQ(light.GetShadows().m_Softness, c.wantSoftness);
        EXPECT_FLOAT_EQ(light.GetShadows().m_SoftnessFade, c.wantFade);
        EXPECT_EQ(light.GetIntensity(), -3.0f) << "intensity is never clamped";
    }
}

TEST_F(LightTest, TypeChoosesKeywordAndTextureMode)
{
    struct Case
    {
        int type, keyword, mode;
    };
    // None of these lights has a cookie, so the point light takes the plain point keyword and not
    // kShaderKeywordPointCookie.
    const Case cases[] = {{kLightSpot, kShaderKeywordSpot, kLightTextureProjected},
                          {kLightDirectional, kShaderKeywordDirectional, kLightTextureNone},
                          {kLightPoint, kShaderKeywordPoint, kLightTexturePoint}};
    for (const Case& c : cases)
    {
        Light& light = MakeLight(c.type);
        EXPECT_EQ(light.GetLightKeyword(), c.keyword) << c.type;
        EXPECT_EQ(light.GetLightTextureMode(), c.mode) << c.type;
        ShaderKeywordSet& keywords = GetGlobalShaderKeywordSet();
        // One light keyword and one unrelated keyword are on beforehand; ApplyLightKeyword must
        // switch off the first and leave the second alone.
        keywords.Enable(kShaderKeywordPointCookie);
        keywords.Enable(kShaderKeywordLightmapOn);
        light.ApplyLightKeyword();
        for (int k = kShaderKeywordSpot; k <= kShaderKeywordPointCookie; ++k)
            EXPECT_EQ(keywords.IsEnabled(k), k == c.keyword) << c.type << " keyword " << k;
        EXPECT_TRUE(keywords.IsEnabled(kShaderKeywordLightmapOn)) << "other keywords stay";
        // The set is global, so keywords left on would carry over into the next row and into other
        // tests.
        keywords.Reset();
    }
    Light& area = MakeLight(kLightSpot);
    area.SetType(kLightArea);
    area.UpdateDerivedValues();
    EXPECT_EQ(area.GetLightKeyword(), kShaderKeywordSpot) << "an area light keeps what it had";
}

TEST_F(LightTest, DirectionalWithoutCookieLeavesTheTextureMatrixAlone)
{
    Light& light = MakeLight(kLightDirectional);
    Matrix4x4f out;
    // 42 is a marker that survives only if this element is not written.
    out.Get(0, 3) = 42;
    light.ComputeLightTextureMatrix(light.GetWorldToLightMatrix(), out);
    EXPECT_EQ(out.Get(0, 3), 42.0f);
}

TEST_F(LightTest, SpotTextureMatrixSpansTheConeFromMinusHalfToHalf)
{
    Light& light = MakeLight(kLightSpot);
    light.SetRange(4);
    light.UpdateDerivedValues();
    Matrix4x4f m;
    light.ComputeLightTextureMatrix(Matrix4x4f(), m);
    // A point on the cone's edge at z = 2: x = z tan(h).
    const float z = 2, x = z / light.GetSpotCotangent();
    // y is 0, so the second column is left out. With a 30 degree cone x is 2 / 3.732 = 0.536, and
    // dividing px by pw must bring it to 0.5.
    const float px = m.Get(0, 0) * x + m.Get(0, 2) * z + m.Get(0, 3);
    const float pw = m.Get(3, 0) * x + m.Get(3, 2) * z + m.Get(3, 3);
    EXPECT_NEAR(px / pw, 0.5f, 1e-5f);
}

TEST(LightAttenuation, FalloffAndQuadraticAttenuation)
{
    struct Case
    {
        float x, want;
    };
    // The input is squared distance over squared range. At 0.5 the result is 1 / (1 + 25 * 0.5) =
    // 1 / 13.5, and from 1 on it is 0.
    const Case cases[] = {{0, 1}, {0.5f, 1 / 13.5f}, {1, 0}, {1.0001f, 0}, {7, 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(AttenuationFalloff(c.x), c.want, 1e-6f) << c.x;
    EXPECT_EQ(AttenuationFalloff(1.0f), 0.0f);
    // The factor is 25 over the squared range: 25 / 100 = 0.25.
    EXPECT_FLOAT_EQ(LightQuadraticAttenuation(10), 0.25f);
}

TEST_F(LightTest, AttenuationAtTheRangeIsOneTwentySixth)
{
    Light& light = MakeLight(kLightPoint);
    light.SetRange(3);
    // 9 / (3 * 3) = 1, so the result is 1 / (1 + 25). AttenuationFalloff is 0 at the same point;
    // this function does not fade to nothing at the range.
    EXPECT_FLOAT_EQ(light.AttenuationAtSquaredDistance(9), 1.0f / 26.0f);
}

TEST_F(LightTest, UsableNeedsRangeAndAngleForLocalLights)
{
    struct Case
    {
        int type;
        float range, angle;
        bool usable;
    };
    // A spot light's smallest usable range lies above 0.0005 and no higher than 0.001. A point
    // light passes with as little as 1e-6 but not with 0, and a directional light needs neither
    // range nor angle.
    const Case cases[] = {{kLightSpot, 0.0005f, 30, false}, {kLightSpot, 1, 0.0005f, false}, {kLightSpot, 0.001f, 30, true},
                          {kLightPoint, 1e-6f, 30, true},   {kLightPoint, 0, 30, false},     {kLightDirectional, 0, 0, true}};
    for (const Case& c : cases)
    {
        Light& light = MakeLight(c.type);
        light.SetRange(c.range);
        light.SetSpotAngle(c.angle);
        EXPECT_EQ(light.IsUsable(), c.usable) << c.type << " " << c.range << " " << c.angle;
    }
}

TEST_F(LightTest, VertexRecordOfAnUnknownTypeLogsAndKeepsItsColour)
{
    Light& light = MakeLight(kLightPoint);
    light.SetType(9);
    light.ApplyVertexLight(0, 0.5f);
    EXPECT_TRUE(light.IsVertexLightValid());
    EXPECT_EQ(light.GetVertexLightRecord().type, 9);
    // White at intensity 1, scaled by the 0.5 passed in, gives 0.5; alpha is not scaled.
    EXPECT_FLOAT_EQ(light.GetVertexLightRecord().color.r, 0.5f);
    EXPECT_FLOAT_EQ(light.GetVertexLightRecord().color.a, 1.0f);
}

TEST_F(LightTest, ManagerListsEnabledLightsInOrderAndDropsThemAtOnce)
{
    Light& a = MakeLight();
    Light& b = MakeLight();
    Light& c = MakeLight();
    EXPECT_EQ(Listed(), (std::vector<Light*>{&a, &b, &c}));
    a.SetEnabled(false);
    EXPECT_EQ(Listed(), (std::vector<Light*>{&b, &c}));
    // A light enabled again joins at the end of the list and does not return to its old place.
    a.SetEnabled(true);
    EXPECT_EQ(Listed(), (std::vector<Light*>{&b, &c, &a}));
    b.GetGameObjectPtr()->SetActive(false);
    EXPECT_EQ(Listed(), (std::vector<Light*>{&c, &a}));
    // c belongs to the third object made, index 2 in m_Objects. Its entry is removed so that
    // TearDown does not destroy it again.
    DestroyObjectHighLevel(c.GetGameObjectPtr());
    std::erase(m_Objects, m_Objects[2]);
    EXPECT_EQ(Listed(), (std::vector<Light*>{&a}));
}

TEST_F(LightTest, GetLightsFiltersByTypeAndLayer)
{
    Light& spot = MakeLight(kLightSpot);
    Light& point = MakeLight(kLightPoint);
    Light& point31 = MakeLight(kLightPoint);
    // A mask has one bit per layer: 1 admits layer 0 and 1u << 31 admits layer 31. The spot light
    // shares layer 0 with a point light, so only its type keeps it out of the first result.
    spot.SetCullingMask(1);
    point.SetCullingMask(1);
    point31.SetCullingMask(1u << 31);
    EXPECT_EQ(GetLightManager().GetLights(kLightPoint, 0), (std::vector<Light*>{&point}));
    EXPECT_EQ(GetLightManager().GetLights(kLightPoint, 31), (std::vector<Light*>{&point31}));
    // Layers outside 0 to 31 have no bit and must give an empty list; shifting a 32-bit value by
    // 40 or -1 would be undefined.
    EXPECT_TRUE(GetLightManager().GetLights(kLightPoint, 40).empty());
    EXPECT_TRUE(GetLightManager().GetLights(kLightPoint, -1).empty());
}
} // namespace
