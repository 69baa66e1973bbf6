/*
 * Checks how render settings are stored, clamped and handed to the graphics device. The fixture
 * makes a recording device the main one, so what ApplyFog sets can be read back by parameter name
 * and the ambient call can be read from the device's log. The colour space is answered by an
 * engine hook that reads a variable a test sets before the call. The hook, the player settings
 * pointer and the scene fog mode are shared by the whole process, so TearDown puts them back.
 */
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Serialize/FieldRenames.h"
#include "Runtime/GfxDevice/Testing/GraphicsServicesScope.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Interfaces/ColorSpace.h"
#include "Runtime/Interfaces/EngineHooks.h"
#include "Runtime/SerializedFile/Testing/ObjectBytes.h"
#include "Runtime/Shaders/BuiltinShaderParamNames.h"
#include "Runtime/Assets/TextAsset.h"
#include "Runtime/ZudadoDor/PassContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
int gSettingsColorSpace = 0;
// The answer does not depend on the object passed in, so a test chooses the colour space through
// the variable alone.
int SettingsColorSpaceQuery(const Object&) { return gSettingsColorSpace; }

class RenderSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings = static_cast<RenderSettings*>(
            Object::Produce(RenderSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // The tests start from these defaults; fog off and fog mode 3 are relied on below without
        // being set again.
        settings->Reset();
        // A text asset can fill the player settings slot because the hook above ignores the object
        // it is given.
        player = Object::Produce(TextAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
        SetManagerPtrInContext(ManagerContext::kPlayerSettings, player);
        GetEngineHooks().desiredColorSpace = &SettingsColorSpaceQuery;
    }
    void TearDown() override
    {
        // The hook and the context pointer are cleared before the objects are destroyed, so
        // neither can lead to a dead object.
        GetEngineHooks().desiredColorSpace = nullptr;
        SetManagerPtrInContext(ManagerContext::kPlayerSettings, nullptr);
        DestroySingleObject(player);
        DestroySingleObject(settings);
        gSettingsColorSpace = 0;
        // ApplyFog leaves its mode in global state, which would otherwise reach the next test.
        ZudadoDor::SetSceneFogMode(0);
    }
    Vector4f Builtin(const char* name) const
    {
        // The helper returns a value, so it cannot use ASSERT; an unknown name is reported and the
        // read goes on with whatever index is left.
        int index = 0;
        EXPECT_TRUE(FindBuiltinVectorParamIndex(name, &index)) << name;
        return device.GetBuiltinParamValues().GetVectorParam(index);
    }

    // Declared before the scope that refers to it. Members are destroyed in reverse order, so the
    // scope ends while the device still exists.
    RecordingGfxDevice device;
    // The device is the main device for the test; what was there comes back after it.
    GraphicsServicesScope services{device};
    RenderSettings* settings = nullptr;
    Object* player = nullptr;
};

// Reset's defaults, written outside a file.
const Bytes kDefaultRenderSettingsBytes = {
    0x00, 0x00, 0x00, 0x00,                         // m_Fog, padding
    0x00, 0x00, 0x00, 0x3f, 0x00, 0x00, 0x00, 0x3f, // m_FogColor r, g 0.5
    0x00, 0x00, 0x00, 0x3f, 0x00, 0x00, 0x80, 0x3f, //            b 0.5, a 1
    0x03, 0x00, 0x00, 0x00,                         // m_FogMode 3
    0x0a, 0xd7, 0x23, 0x3c,                         // m_FogDensity 0.01
    0x00, 0x00, 0x00, 0x00,                         // m_LinearFogStart 0
    0x00, 0x00, 0x96, 0x43,                         // m_LinearFogEnd 300
    0xcd, 0xcc, 0x4c, 0x3e, 0xcd, 0xcc, 0x4c, 0x3e, // m_AmbientLight r, g 0.2
    0xcd, 0xcc, 0x4c, 0x3e, 0x00, 0x00, 0x80, 0x3f, //                b 0.2, a 1
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // m_SkyboxMaterial
    0x00, 0x00, 0x00, 0x3f,                         // m_HaloStrength 0.5
    0x00, 0x00, 0x80, 0x3f,                         // m_FlareStrength 1
    0x00, 0x00, 0x40, 0x40,                         // m_FlareFadeSpeed 3
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // m_HaloTexture
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // m_SpotCookie
};
} // namespace

TEST_F(RenderSettingsTest, StoredFormAfterResetMatchesTheFixture)
{
    EXPECT_EQ(kDefaultRenderSettingsBytes, WriteObject(*settings));
    // Both values differ from Reset's (mode 3, fog off), so finding them again after the second
    // Reset proves they came from the bytes.
    settings->m_FogMode = 1;
    settings->m_Fog = true;
    const Bytes changed = WriteObject(*settings);
    settings->Reset();
    ASSERT_FALSE(ReadObject(*settings, changed).outOfBounds);
    EXPECT_TRUE(settings->m_Fog);
    EXPECT_EQ(settings->m_FogMode, 1);
    // Data saved under the former name m_Ambient is matched to m_AmbientLight through this table;
    // dropping the entry would lose that match.
    const FieldRenameSet* old = FindOldFieldNames("RenderSettings", "m_AmbientLight");
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->count("m_Ambient"), 1u);
}

TEST_F(RenderSettingsTest, FogValuesWithAndWithoutFog)
{
    // Fog that is off still writes its parameters. With 10000 and 20000 a linear factor (end - z)
    // / (end - start) is 1.99 at z = 100, which clamps to no fog.
    settings->ApplyFog();
    EXPECT_EQ(ZudadoDor::GetSceneFogMode(), 0);
    EXPECT_EQ(Builtin("ruvov_FogStart"), (Vector4f{10000, 10000, 10000, 10000}));
    EXPECT_EQ(Builtin("ruvov_FogEnd"), (Vector4f{20000, 20000, 20000, 20000}));
    EXPECT_EQ(Builtin("ruvov_FogDensity"), (Vector4f{0, 0, 0, 0}));

    settings->m_Fog = true;
    settings->m_FogMode = 1;
    settings->m_LinearFogStart = 5;
    settings->m_LinearFogEnd = 50;
    settings->m_FogColor = ColorRGBAf{0.25f, 0.5f, 0.75f, 0.5f};
    // A scalar is repeated in the four components of its vector, while the colour passes through
    // unchanged, as the hook answers 0 here.
    settings->ApplyFog();
    EXPECT_EQ(ZudadoDor::GetSceneFogMode(), 1);
    EXPECT_EQ(Builtin("ruvov_FogStart"), (Vector4f{5, 5, 5, 5}));
    EXPECT_EQ(Builtin("ruvov_FogEnd"), (Vector4f{50, 50, 50, 50}));
    EXPECT_EQ(Builtin("ruvov_FogColor"), (Vector4f{0.25f, 0.5f, 0.75f, 0.5f}));
}

TEST_F(RenderSettingsTest, LinearAmbientIsConvertedThenHalved)
{
    gSettingsColorSpace = 1;
    // 0.5 in sRGB is about 0.214 in linear space, and half of that is 0.107. Halving first would
    // convert 0.25 and give about 0.051. Alpha is not converted, just halved from 1 to 0.5.
    settings->m_AmbientLight = ColorRGBAf{0.5f, 0.5f, 0.5f, 1.0f};
    // Emptied so that the count below covers SetupAmbient alone.
    device.log.Clear();
    settings->SetupAmbient();
    ASSERT_EQ(device.log.calls.size(), 1u);
    float r = 0, g = 0, b = 0, a = 0;
    ASSERT_EQ(std::sscanf(device.log.calls[0].c_str(), "SetAmbient %f %f %f %f", &r, &g, &b, &a), 4);
    EXPECT_NEAR(r, 0.107f, 0.001f);
    EXPECT_NEAR(b, 0.107f, 0.001f);
    EXPECT_FLOAT_EQ(a, 0.5f);
}

TEST_F(RenderSettingsTest, FogFactorAndClamps)
{
    EXPECT_EQ(settings->GetFogFactor(100), 0.0f); // no fog
    settings->m_Fog = true;
    // Density 0.1 at distance 10 gives a product of 1, so the factor is 1 - exp(-1), about 0.632.
    settings->m_FogDensity = 0.1f;
    EXPECT_EQ(settings->GetFogFactor(0), 0.0f);
    EXPECT_NEAR(settings->GetFogFactor(10), 1.0f - std::exp(-1.0f), 1e-6f);

    struct Case
    {
        float density, halo, expectedDensity, expectedHalo;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Density 2 comes down to 1 and halo -1 goes up to 0, while values in range stay. NaN compares
    // false with everything, so it needs its own path to end at 0.
    for (const Case& c : {Case{2, -1, 1, 0}, Case{0.5f, 0.25f, 0.5f, 0.25f}, Case{nan, nan, 0, 0}})
    {
        settings->m_FogDensity = c.density;
        settings->m_HaloStrength = c.halo;
        settings->CheckConsistency();
        EXPECT_EQ(settings->m_FogDensity, c.expectedDensity);
        EXPECT_EQ(settings->m_HaloStrength, c.expectedHalo);
    }
}
