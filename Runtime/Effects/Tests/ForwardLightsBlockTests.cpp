// Forward light selection and the light constants of the passes: main,
// pixel, vertex and SH lights of one renderer with their fades, the
// vertex-lit cap, and what the base pass writes into the device's table.
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Effects/ForwardLightsBlock.h"
#include "Runtime/Effects/Light.h"
#include "Runtime/Effects/LightShaderConstants.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/Shaders/BuiltinShaderParamNames.h"
#include "Runtime/Shaders/ShaderKeywords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace
{
// Builds light blocks for one renderer from lights made on the spot and checks which light lands
// where, with what fade, and which constants reach the device. Add makes a light object and its
// record, Build turns the whole record list into a block inside m_Bytes, and Pointers reads the
// block's light list back as record addresses. Since results are compared by address, the record
// vector must not grow past its reserved 32 while references are held. A block lives in the shared
// byte buffer, so each test finishes with one block before it builds the next. LightConstantsTest
// adds a recording device on top, so that the vectors set by the passes can be read by name.
class ForwardLightsTest : public ::testing::Test
{
protected:
    // Records are referred to by address: no reallocation while a test runs.
    ForwardLightsTest() { m_Lights.lights.reserve(32); }
    // Leaves m_Objects filled, so a test that calls this in its middle must clear the list itself,
    // or the same objects would be destroyed a second time.
    void TearDown() override
    {
        for (Ruvov::GameObject* object : m_Objects)
            DestroyObjectHighLevel(object);
    }
    // A light at the renderer's centre, so its importance is its intensity.
    ActiveLight& Add(int type, float intensity, int renderMode = kLightRenderModeAuto, bool offScreen = false)
    {
        Ruvov::GameObject* object = CreateGameObject("light", {"Transform", "Light"});
        m_Objects.push_back(object);
        Light& light = *object->QueryComponent<Light>();
        light.SetType(type);
        light.SetIntensity(intensity);
        light.SetRenderMode(renderMode);
        // The light keeps cached values: its place is refreshed here and its derived values, such
        // as the premultiplied colour, on the next line. Both calls come after the setters.
        light.UpdateTransformCache();
        light.UpdateDerivedValues();
        ActiveLight record;
        record.light = &light;
        record.lightType = type;
        record.renderMode = renderMode;
        record.cullingMask = 0xFFFFFFFFu;
        record.offScreen = offScreen;
        m_Lights.lights.push_back(record);
        return m_Lights.lights.back();
    }
    const ForwardLightsBlock& Build(const ForwardLightsOptions& options)
    {
        // Offers every record as a candidate, in list order.
        std::vector<int> indices;
        for (int i = 0; i < int(m_Lights.lights.size()); ++i)
            indices.push_back(i);
        // The builder returns the block's position in the bytes, not a pointer, and appends unless
        // the test cleared the buffer. The reference handed back belongs to that buffer, so take
        // it as stale after a clear or another build.
        const std::size_t at = BuildForwardLightsBlock(m_Bytes, indices.data(), int(indices.size()), m_Lights, m_Renderer,
                                                       options);
        return ForwardLightsBlockAt(m_Bytes, at);
    }
    std::vector<const ActiveLight*> Pointers(const ForwardLightsBlock& block, int extra = 0)
    {
        // One array holds the pixel lights followed by the vertex lights. A non-zero extra reads
        // entries behind the counted ones, so the caller must know that they exist.
        const int n = block.numAddLights + block.numVertexLights + extra;
        return {block.GetLights(), block.GetLights() + n};
    }

    std::vector<Ruvov::GameObject*> m_Objects;
    ActiveLights m_Lights;
    LitRenderer m_Renderer;
    ForwardLightsBytes m_Bytes;
};

TEST_F(ForwardLightsTest, NoLightsLeaveTheAmbientTermOnly)
{
    ForwardLightsOptions options;
    options.ambient = ColorRGBAf{0.1f, 0.2f, 0.3f, 1};
    const ForwardLightsBlock& block = Build(options);
    // Floats 0 to 2 are coefficient 0 for red, green and blue. The factor is the inverse of the
    // 0.282095 used for that coefficient further down, so multiplying the two gives the ambient
    // colour back.
    EXPECT_FLOAT_EQ(block.sh[0], 0.1f * 3.5449077f);
    EXPECT_FLOAT_EQ(block.sh[1], 0.2f * 3.5449077f);
    EXPECT_FLOAT_EQ(block.sh[2], 0.3f * 3.5449077f);
    for (int k = 3; k < kSHCoefficientFloats; ++k)
        EXPECT_EQ(block.sh[k], 0.0f) << k;
    EXPECT_EQ(block.mainLight, nullptr);
    EXPECT_EQ(block.numAddLights, 0);
    EXPECT_EQ(block.numVertexLights, 0);
    EXPECT_EQ(block.addLightFade, 1.0f);
    EXPECT_EQ(block.vertexLightFade, 1.0f);
}

// With two pixel lights allowed, the second one (2) is also listed as the first vertex light, so b
// appears twice. Its fade is its lead over the next light (2 - 1.5 = 0.5) divided by the lead of
// the light before it (3 - 1.5 = 1.5, plus 0.001 against a zero divisor), about 0.333.
TEST_F(ForwardLightsTest, LastPixelLightFadesIntoTheFirstVertexLight)
{
    ActiveLight& a = Add(kLightPoint, 3);
    ActiveLight& b = Add(kLightPoint, 2);
    ActiveLight& c = Add(kLightPoint, 1.5f);
    ForwardLightsOptions options;
    options.pixelLightCount = 2;
    const ForwardLightsBlock& block = Build(options);
    EXPECT_EQ(block.numAddLights, 2);
    EXPECT_EQ(block.numVertexLights, 2);
    EXPECT_EQ(Pointers(block), (std::vector<const ActiveLight*>{&a, &b, &b, &c}));
    EXPECT_NEAR(block.addLightFade, (2 - 1.5f) / (3 - 1.5f + 0.001f), 1e-5f);

    // Puts the next block at the start of an empty buffer.
    m_Bytes.clear();
    options.pixelLightCount = 1;
    const ForwardLightsBlock& one = Build(options);
    EXPECT_EQ(one.addLightFade, 1.0f) << "no fade for the first light";
    EXPECT_EQ(Pointers(one), (std::vector<const ActiveLight*>{&a, &b, &c}));
}

TEST_F(ForwardLightsTest, PixelLightCountZeroKeepsOnlyImportantLights)
{
    ActiveLight& important = Add(kLightPoint, 0.1f, kLightRenderModeImportant);
    ActiveLight& bright = Add(kLightPoint, 5);
    ForwardLightsOptions options;
    options.pixelLightCount = 0;
    const ForwardLightsBlock& block = Build(options);
    EXPECT_EQ(block.numAddLights, 1);
    EXPECT_EQ(block.numVertexLights, 1);
    EXPECT_EQ(Pointers(block), (std::vector<const ActiveLight*>{&important, &bright}));
    EXPECT_EQ(block.addLightFade, 1.0f) << "a gap of 1000 leaves the fades alone";
}

TEST_F(ForwardLightsTest, EightLightsFillMainPixelVertexAndSH)
{
    // The main light goes into mainLight and is not counted among the pixel lights, so the allowed
    // two are the points of intensity 8 and 7.
    ActiveLight& directional = Add(kLightDirectional, 10);
    m_Lights.hasMainLight = true;
    std::vector<ActiveLight*> points;
    for (float intensity : {8.0f, 7.0f, 6.0f, 5.0f, 4.0f, 3.0f, 2.0f})
        points.push_back(&Add(kLightPoint, intensity));
    ForwardLightsOptions options;
    options.pixelLightCount = 2;
    const ForwardLightsBlock& block = Build(options);
    EXPECT_EQ(block.mainLight, &directional);
    EXPECT_EQ(block.numAddLights, 2);
    EXPECT_EQ(block.numVertexLights, 4) << "the faded light pushes the last vertex light out of the count";
    // The counted six are 8, 7, then 7 again, 6, 5 and 4. The one extra entry is the light of
    // intensity 3, still in the list behind the four counted vertex lights.
    EXPECT_EQ(Pointers(block, 1), (std::vector<const ActiveLight*>{points[0], points[1], points[1], points[2], points[3],
                                                                  points[4], points[5]}));
    EXPECT_NEAR(block.addLightFade, (7 - 6) / (8 - 6 + 0.001f), 1e-5f);
    EXPECT_NEAR(block.vertexLightFade, (5 - 4) / (6 - 4 + 0.001f), 1e-5f);
    // The seventh point light sits at the renderer's centre, so its direction
    // is zero: only the constant terms of coefficients 0 and 6 get it.
    EXPECT_GT(block.sh[0], 0.0f);
    for (int k = 3; k < kSHCoefficientFloats; ++k)
    {
        // Skips floats 18 to 20, the three channels of coefficient 6.
        if (k / 3 != 6)
        {
            EXPECT_EQ(block.sh[k], 0.0f) << k;
        }
    }
    // With a zero direction, coefficient 6 is 0.946175 x (0 - 1/3) and coefficient 0 is 0.282095,
    // both times the same colour and weight. Their ratio, about -1.118, therefore holds whatever
    // the light's strength.
    EXPECT_NEAR(block.sh[18], -0.946175f / 3.0f * block.sh[0] / 0.282095f, 1e-4f);
}

// The faded pixel light joins the vertex lights, so the vertex fade is taken
// one place up in the order, whether or not a main light is among the set
// (the usual block without one takes a shorter way). Places count the main
// light too.
TEST_F(ForwardLightsTest, FadedPixelLightMovesTheVertexFadeUpOne)
{
    for (const bool withMain : {false, true})
    {
        SCOPED_TRACE(withMain ? "main light" : "no main light");
        // Empties the fixture by hand for the second round. The objects go first, then the list
        // that names them, or the final TearDown would destroy them again. The new ActiveLights
        // has no reserved room, so the reserve must be repeated before record addresses are taken.
        TearDown();
        m_Objects.clear();
        m_Lights = ActiveLights();
        m_Lights.lights.reserve(32);
        m_Bytes.clear();
        if (withMain)
        {
            Add(kLightDirectional, 10);
            m_Lights.hasMainLight = true;
        }
        std::vector<ActiveLight*> points;
        for (float intensity : {8.0f, 7.0f, 6.0f, 5.0f, 4.0f, 2.0f, 1.0f})
            points.push_back(&Add(kLightPoint, intensity));
        ForwardLightsOptions options;
        options.pixelLightCount = 2;
        const ForwardLightsBlock& block = Build(options);
        EXPECT_EQ(block.numAddLights, 2);
        EXPECT_EQ(block.numVertexLights, 4);
        EXPECT_EQ(Pointers(block, 1), (std::vector<const ActiveLight*>{points[0], points[1], points[1], points[2],
                                                                      points[3], points[4], points[5]}));
        EXPECT_NEAR(block.addLightFade, (7 - 6) / (8 - 6 + 0.001f), 1e-5f);
        // Both rounds use places 3, 4 and 5 of the full order. With the main light at place 0
        // these hold 6, 5 and 4, which gives 1 / 2.001, about 0.5. Without it they hold 5, 4 and
        // 2, which gives 2 / 3.001, about 0.666.
        const float vertexFade = withMain ? (5 - 4) / (6 - 4 + 0.001f) : (4 - 2) / (5 - 2 + 0.001f);
        EXPECT_NEAR(block.vertexLightFade, vertexFade, 1e-5f);
    }
}

// More lights than a block keeps on the stack while it sorts them.
TEST_F(ForwardLightsTest, TwentyImportantLightsAreAllPixelLightsBrightestFirst)
{
    std::vector<const ActiveLight*> expected;
    // Since 7 and 20 share no factor, the intensities are 1 to 20, each once, in mixed order: 1,
    // 8, 15, 2 and so on.
    for (int k = 0; k < 20; ++k)
        Add(kLightPoint, float(1 + (k * 7) % 20), kLightRenderModeImportant);
    // Finds the expected order by searching for each intensity from 20 down. The exact float
    // comparison works because these small whole numbers have exact float values.
    for (int intensity = 20; intensity >= 1; --intensity)
        for (const ActiveLight& record : m_Lights.lights)
            if (record.light->GetIntensity() == float(intensity))
                expected.push_back(&record);
    ForwardLightsOptions options;
    options.pixelLightCount = 2;
    const ForwardLightsBlock& block = Build(options);
    // The allowed count of 2 does not cap lights marked important.
    EXPECT_EQ(block.numAddLights, 20);
    EXPECT_EQ(block.numVertexLights, 0);
    EXPECT_EQ(Pointers(block), expected);
    // The buffer holds the block and one pointer per light, with no repeated entry, since no
    // vertex light follows to fade into.
    EXPECT_EQ(m_Bytes.size(), sizeof(ForwardLightsBlock) + 20 * sizeof(const ActiveLight*));
}

// The order is what std::sort gives the (index, importance) pairs in set
// order: equal importances keep that order, in any group of four and past
// the sixteen lights sorted without moving, and a NaN importance lands where
// the sort puts it.
TEST_F(ForwardLightsTest, ImportanceOrderIsTheSortOfTheSetOrder)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* name;
        std::vector<float> intensities;
        // Positions in the list of the lights with a special mode or type; -1 stands for none.
        int importantAt = -1, notImportantAt = -1, directionalAt = -1;
    };
    const Case cases[] = {
        {"one", {2}},
        {"ties inside a group", {1, 2, 2, 1}},
        {"ties across groups", {3, 1, 3, 3, 1, 3, 1, 3}},
        {"all equal, partial group", {5, 5, 5, 5, 5, 5, 5}},
        {"sixteen with ties", {4, 2, 4, 1, 2, 4, 3, 3, 1, 2, 4, 3, 1, 1, 2, 4}},
        {"seventeen with ties", {4, 2, 4, 1, 2, 4, 3, 3, 1, 2, 4, 3, 1, 1, 2, 4, 3}},
        {"zeros", {0, 0, 1, 0, 0}},
        {"biased and directional", {1, 1, 1, 1, 1, 1}, 4, 1, 2},
        {"NaN", {2, nan, 3, 1, 2}},
    };
    for (const Case& c : cases)
    {
        // Only the records go. The light objects of earlier cases stay in m_Objects until
        // TearDown, and clearing keeps the reserved room.
        m_Lights.lights.clear();
        for (std::size_t i = 0; i < c.intensities.size(); ++i)
        {
            const int at = int(i);
            const int type = at == c.directionalAt ? kLightDirectional : kLightPoint;
            const int mode = at == c.importantAt      ? kLightRenderModeImportant
                             : at == c.notImportantAt ? kLightRenderModeNotImportant
                                                      : kLightRenderModeAuto;
            Add(type, c.intensities[i], mode);
        }
        const int n = int(m_Lights.lights.size());
        std::vector<int> indices(static_cast<std::size_t>(n));
        // The set runs backwards, so for equal importances set order and light index disagree. A
        // sort that broke ties by index would fail here.
        for (int i = 0; i < n; ++i)
            indices[static_cast<std::size_t>(i)] = n - 1 - i;
        std::vector<LightImportance> sorted(static_cast<std::size_t>(n));
        SortLightsByImportance(indices.data(), n, m_Lights, m_Renderer.worldCenter, sorted.data());

        // Puts the function's own pairs back into set order, to be sorted again below. The
        // importances are taken as given; what is tested is their order.
        std::vector<LightImportance> expected;
        for (int index : indices)
            for (const LightImportance& entry : sorted)
                if (entry.first == index)
                    expected.push_back(entry);
        // A light that was lost from the result would make the rebuilt list shorter.
        ASSERT_EQ(expected.size(), sorted.size()) << c.name << ": every light once";
        std::sort(expected.begin(), expected.end(),
                  [](const LightImportance& a, const LightImportance& b) { return a.second > b.second; });
        for (int k = 0; k < n; ++k)
        {
            const std::size_t at = static_cast<std::size_t>(k);
            // Compares the light indices alone, because a NaN importance is not equal even to
            // itself.
            EXPECT_EQ(sorted[at].first, expected[at].first) << c.name << ", place " << k;
        }
    }
}

// A block's lights are worked out from what they are at the call: a light's
// setting, its place and the light a record names may each change between
// two renderers.
TEST_F(ForwardLightsTest, LightChangesBetweenBlocksReachTheNextBlock)
{
    ActiveLight& a = Add(kLightPoint, 3);
    ActiveLight& b = Add(kLightPoint, 2);
    ActiveLight& c = Add(kLightPoint, 1);
    ForwardLightsOptions options;
    options.pixelLightCount = 1;
    // Rebuilds from an empty buffer and returns the first listed light, which is the brightest
    // one, as one pixel light is allowed.
    auto pixelLight = [&] {
        m_Bytes.clear();
        const ForwardLightsBlock& block = Build(options);
        return block.GetLights()[0];
    };
    ASSERT_EQ(pixelLight(), &a);

    // Raises c from 1 to 5, above a's 3.
    c.light->SetIntensity(5);
    EXPECT_EQ(pixelLight(), &c) << "a setting";

    Transform& far = *c.light->GetGameObjectPtr()->GetTransform();
    far.SetLocalPosition({0, 0, 30});
    // The move must be brought into the light's cache before the next block. At distance 30, with
    // the falloff noted in TwoVertexLightsFillTwoSlotsAndSwitchTheKeywordOn, c's importance sinks
    // to about 5 / (1 + 900 x 0.25) = 0.02.
    c.light->UpdateTransformCache();
    EXPECT_EQ(pixelLight(), &a) << "a move";

    // Swaps the lights, not the records: b's record now names the light of intensity 3 and a's the
    // one of intensity 2.
    std::swap(a.light, b.light);
    EXPECT_EQ(pixelLight(), &b) << "a record naming another light";

    // The set stops at the first record that is off screen. That drops b and also c behind it,
    // which leaves a.
    b.offScreen = true;
    EXPECT_EQ(pixelLight(), &a) << "a record off screen: the set ends before it";
}

TEST_F(ForwardLightsTest, OffScreenLightsAreLeftOutOfForwardButNotVertexLit)
{
    Add(kLightPoint, 1);
    // Nine lights of intensity 2 to 10, placed behind the one on screen. The order matters,
    // because a forward block ends its set at the first off-screen record.
    for (int i = 0; i < 9; ++i)
        Add(kLightPoint, 2 + float(i), kLightRenderModeAuto, true);
    ForwardLightsOptions options;
    const ForwardLightsBlock& forward = Build(options);
    EXPECT_EQ(forward.numAddLights + forward.numVertexLights, 1);
    options.vertexLit = true;
    const ForwardLightsBlock& vertexLit = Build(options);
    // Ten lights are candidates, but a vertex-lit block keeps eight. Record 9, with intensity 10,
    // comes first.
    EXPECT_EQ(vertexLit.numVertexLights, 8);
    EXPECT_EQ(vertexLit.GetLights()[0], &m_Lights.lights[9]) << "importance order";
}

TEST_F(ForwardLightsTest, LightmappedRendererGetsNoVertexOrSHLights)
{
    Add(kLightPoint, 3);
    Add(kLightPoint, 2);
    // Without the lightmap the light of intensity 2 would be a candidate for a vertex light, and
    // this one for the SH terms. Both are dropped, and only the pixel light of intensity 3 is
    // left.
    Add(kLightDirectional, 1, kLightRenderModeNotImportant);
    ForwardLightsOptions options;
    options.pixelLightCount = 1;
    options.lightmapped = true;
    const ForwardLightsBlock& block = Build(options);
    EXPECT_EQ(block.numAddLights, 1);
    EXPECT_EQ(block.numVertexLights, 0);
    for (int k = 0; k < kSHCoefficientFloats; ++k)
        EXPECT_EQ(block.sh[k], 0.0f) << k;
}

// Each of the 27 floats gets its own basis function times its own channel:
// a directional light along a slanted axis with three distinct channels,
// added over a non-zero start, matches the term worked out one float at a time.
TEST_F(ForwardLightsTest, EachSHFloatGetsItsBasisTimesItsChannel)
{
    ActiveLight& directional = Add(kLightDirectional, 1);
    Light& light = *directional.light;
    light.SetColor(ColorRGBAf{0.9f, 0.4f, 0.15f, 1});
    light.SetIntensity(0.7f);
    light.GetGameObjectPtr()->GetTransform()->SetLocalEulerAngles({30, 50, 10});
    light.UpdateTransformCache();
    // Refreshes the premultiplied colour after the colour and intensity changes; the expected
    // values below read it.
    light.UpdateDerivedValues();
    const float weight = 0.35f;
    float sh[kSHCoefficientFloats];
    // A different non-zero start in every float shows that the light is added to what is there,
    // not written over it.
    for (int k = 0; k < kSHCoefficientFloats; ++k)
        sh[k] = 0.01f * float(k + 1);
    AddLightToSH(m_Renderer, directional, weight, sh);

    // The basis is taken along the reverse of the light's local z axis, in world space.
    const Vector3f d = light.TransformDirection(Vector3f(0, 0, -1));
    const float x = d.x, y = d.y, z = d.z;
    const float basis[9] = {0.282095f,         -0.488603f * y,        0.488603f * z,
                            -0.488603f * x,    1.092548f * x * y,     -1.092548f * y * z,
                            0.946175f * (z * z - 1.0f / 3.0f), -1.092548f * x * z, 0.546274f * (x * x - y * y)};
    const ColorRGBAf& color = light.GetPremultipliedColor();
    const float channel[3] = {color.r, color.g, color.b};
    // The floats are compared exactly below, so the grouping of these products matters:
    // multiplying in another order can change the last bit.
    const float scale = 1.0f * 2.0f * weight * 2.956793f;
    for (int i = 0; i < 9; ++i)
        for (int c = 0; c < 3; ++c)
        {
            // The channels of one coefficient lie side by side. Float 13, for example, is
            // coefficient 4 in green: it starts at 0.14 and gains basis[4] x channel[1] x scale.
            const int k = 3 * i + c;
            EXPECT_EQ(sh[k], 0.01f * float(k + 1) + basis[i] * channel[c] * scale) << "float " << k;
        }
}

TEST_F(ForwardLightsTest, RendererLargerThanTheRangeDimsItsSHLight)
{
    ActiveLight& point = Add(kLightPoint, 1);
    point.light->SetRange(1);
    float small[kSHCoefficientFloats] = {}, large[kSHCoefficientFloats] = {};
    AddLightToSH(m_Renderer, point, 1, small);
    // A copy, so the fixture's own renderer keeps its size. Its half-diagonal is 2, twice the
    // light's range of 1.
    LitRenderer big = m_Renderer;
    big.localExtents = Vector3f(2, 0, 0);
    AddLightToSH(big, point, 1, large);
    // range^2 / size^2 = 1/4, and the attenuation at d^2 = 4 is 1/101.
    EXPECT_NEAR(large[0], small[0] * 0.25f / 101.0f, 1e-6f);
}

class LightConstantsTest : public ForwardLightsTest
{
protected:
    // Makes the recording device the global one and remembers the device that was there before.
    void SetUp() override
    {
        m_Previous = GetGfxDevice();
        SetGfxDevice(&m_Device);
    }
    // Gives the previous device back before the base class destroys the lights. The keywords are
    // global state, so they are reset too, or the next test would start with them switched on.
    void TearDown() override
    {
        SetGfxDevice(m_Previous);
        ForwardLightsTest::TearDown();
        GetGlobalShaderKeywordSet().Reset();
    }
    Vector4f Vector(const char* name)
    {
        int index = 0;
        // An unknown name fails the test but does not stop it; the index stays 0 and the value
        // returned is then that of parameter 0.
        EXPECT_TRUE(FindBuiltinVectorParamIndex(name, &index)) << name;
        return m_Device.GetBuiltinParamValues().GetVectorParam(index);
    }
    RecordingGfxDevice m_Device;
    GfxDevice* m_Previous = nullptr;
};

TEST_F(LightConstantsTest, ZeroCoefficientsLeaveOnlyTheLastComponentOfSHC)
{
    const float sh[kSHCoefficientFloats] = {};
    SetSHShaderParams(m_Device, sh);
    for (const char* name : {"ruvov_SHAr", "ruvov_SHAg", "ruvov_SHAb", "ruvov_SHBr", "ruvov_SHBg", "ruvov_SHBb"})
        EXPECT_EQ(Vector(name), (Vector4f{0, 0, 0, 0})) << name;
    EXPECT_EQ(Vector("ruvov_SHC"), (Vector4f{0, 0, 0, 1}));
}

TEST_F(LightConstantsTest, TwoVertexLightsFillTwoSlotsAndSwitchTheKeywordOn)
{
    // Both lights become vertex lights. At 0.89 against 0.5, a still ranks first after its move
    // below, so it takes slot 0 and b slot 1.
    ActiveLight& a = Add(kLightPoint, 4); // importance 4 / (1 + 14 x 0.25) = 0.89
    ActiveLight& b = Add(kLightPoint, 0.5f);
    a.light->GetGameObjectPtr()->GetTransform()->SetLocalPosition({1, 2, 3});
    a.light->UpdateTransformCache();
    b.light->SetRange(2);
    ForwardLightsOptions options;
    options.pixelLightCount = 0;
    const ForwardLightsBlock& block = Build(options);
    ASSERT_EQ(block.numVertexLights, 2);
    SetupForwardBaseLights(m_Device, block);
    EXPECT_TRUE(GetGlobalShaderKeywordSet().IsEnabled(kShaderKeywordVertexLightOn));
    // Each component belongs to one light slot, so a's x of 1 comes first, and b at the origin and
    // the two unused slots give 0.
    EXPECT_EQ(Vector("ruvov_4LightPosX0"), (Vector4f{1, 0, 0, 0}));
    // The second value is 25 / range^2 for b's range of 2, which is 6.25. Unused slots hold 1
    // here, not 0.
    EXPECT_EQ(Vector("ruvov_4LightAtten0"), (Vector4f{0.25f, 6.25f, 1, 1}));
    // Twice the intensity: 4 gives 8, and 0.5 gives 1 in the next slot. Unused slots are black.
    EXPECT_EQ(Vector("ruvov_LightColor0"), (Vector4f{8, 8, 8, 8}));
    EXPECT_EQ(Vector("ruvov_LightColor1"), (Vector4f{1, 1, 1, 1}));
    EXPECT_EQ(Vector("ruvov_LightColor2"), (Vector4f{0, 0, 0, 0}));
    EXPECT_EQ(Vector("_LightColor0"), (Vector4f{0, 0, 0, 0})) << "no main light";

    // A block without vertex lights switches the keyword off but leaves the old vectors in the
    // device's table, so the keyword is what tells whether they count.
    m_Lights.lights.clear();
    m_Bytes.clear();
    SetupForwardBaseLights(m_Device, Build(options));
    EXPECT_FALSE(GetGlobalShaderKeywordSet().IsEnabled(kShaderKeywordVertexLightOn));
    EXPECT_EQ(Vector("ruvov_4LightPosX0"), (Vector4f{1, 0, 0, 0})) << "kept from before";
}

TEST_F(LightConstantsTest, AddLightPassScalesTheColourByItsFade)
{
    ActiveLight& point = Add(kLightPoint, 2);
    SetupForwardAddLight(m_Device, point, 0.25f);
    // The fade scales alpha as well: 2 x 0.25 = 0.5 in all four components.
    EXPECT_EQ(Vector("_LightColor0"), (Vector4f{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(Vector("_WorldSpaceLightPos0").w, 1.0f);
    EXPECT_TRUE(GetGlobalShaderKeywordSet().IsEnabled(kShaderKeywordPoint));
}
} // namespace
