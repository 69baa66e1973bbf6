/*
 * Checks the store of built-in shader vectors and matrices, and how a fixed-function light is
 * turned into entries of that store. The light tests first put a view matrix into the recording
 * device's store, then set up a light in a numbered slot and read the vectors back at that slot's
 * offset. The view has to come first, because positions and directions are stored in view space as
 * of the call. The last test takes the same path through the device's own SetViewMatrix and
 * SetLight.
 */
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>

namespace
{
TEST(BuiltinShaderParamValuesTest, InitialValues)
{
    BuiltinShaderParamValues values;
    for (int i = 0; i < kShaderVecBuiltinCount; ++i)
    {
        // The eight light positions start with x at 1; the other vectors start at zero.
        const bool lightPosition = i >= kShaderVecLightPosition0 && i < kShaderVecLightPosition0 + 8;
        EXPECT_EQ(values.GetVectorParam(i), (Vector4f{lightPosition ? 1.0f : 0.0f, 0, 0, 0})) << i;
    }
    for (int i = 0; i < kShaderMatBuiltinCount; ++i)
        for (int e = 0; e < 16; ++e)
            EXPECT_EQ(values.GetMatrixParam(i)[e], 0.0f) << "matrices start zero, not identity";
    EXPECT_EQ(values.GetScaleParam(), Vector4f{});
}

TEST(BuiltinShaderParamValuesTest, MatricesFollowTheVectorsInTheStore)
{
    BuiltinShaderParamValues values;
    const auto* base = reinterpret_cast<const char*>(&values);
    EXPECT_EQ(reinterpret_cast<const char*>(&values.GetVectorParam(0)) - base, 0);
    // 1888 bytes is room for 118 vectors of 16 bytes. A matrix takes 64 bytes, so matrix 2 lies
    // 128 bytes further on. Adding a vector to the store moves both offsets.
    EXPECT_EQ(reinterpret_cast<const char*>(&values.GetMatrixParam(0)) - base, 1888);
    EXPECT_EQ(reinterpret_cast<const char*>(&values.GetMatrixParam(2)) - base, 1888 + 128);
}

// The spot angle and direction keep their defaults; the directional and spot tests start from this
// light and change what they need.
FixedFunctionLight PointLight(float x, float y, float z)
{
    FixedFunctionLight light;
    light.position[0] = x;
    light.position[1] = y;
    light.position[2] = z;
    light.color = {0.5f, 0.25f, 1, 1};
    light.range = 3;
    light.quadAtten = 0.75f;
    light.type = 2;
    return light;
}

class VertexLightTest : public testing::Test
{
protected:
    const Vector4f& Vec(int index) const { return device.GetBuiltinParamValues().GetVectorParam(index); }
    void SetView(const Matrix4x4f& view) { device.GetBuiltinParamValues().SetMatrixParam(kShaderMatView, view); }
    RecordingGfxDevice device;
};

TEST_F(VertexLightTest, PointLightTakesTheFullViewTransform)
{
    Matrix4x4f identity;
    SetView(identity);
    SetupVertexLightParams(device, 3, PointLight(1, 2, 3));
    EXPECT_EQ(Vec(kShaderVecLightPosition0 + 3), (Vector4f{1, 2, 3, 1}));
    EXPECT_EQ(Vec(kShaderVecLightColor0 + 3), (Vector4f{0.5f, 0.25f, 1, 1}));
    EXPECT_EQ(Vec(kShaderVecSpotDirection0 + 3), (Vector4f{0, 0, 1, 0}));
    // x and y are the cone terms, -1 and 1 for a light without a cone. z is the quadratic
    // attenuation and w is the squared range, 3 * 3 = 9.
    EXPECT_EQ(Vec(kShaderVecLightAtten0 + 3), (Vector4f{-1, 1, 0.75f, 9}));

    Matrix4x4f view;
    view.SetTranslate({10, 0, 0});
    SetView(view);
    SetupVertexLightParams(device, 0, PointLight(1, 2, 3));
    EXPECT_EQ(Vec(kShaderVecLightPosition0), (Vector4f{11, 2, 3, 1}));
}

TEST_F(VertexLightTest, DirectionalLightIsNegatedAndIgnoresTranslation)
{
    Matrix4x4f view;
    view.SetTranslate({10, 20, 30});
    view.Scale({2, 2, 2});
    SetView(view);
    FixedFunctionLight light = PointLight(0, 0, 1);
    light.type = kFixedFunctionLightDirectional;
    SetupVertexLightParams(device, 7, light);
    // The direction (0, 0, 1) is scaled to 2 and negated, with no normalising. A w of 0 marks a
    // direction, so the translation leaves no trace.
    EXPECT_EQ(Vec(kShaderVecLightPosition0 + 7), (Vector4f{0, 0, -2, 0}));
}

TEST_F(VertexLightTest, SpotLightCone)
{
    SetView(Matrix4x4f());
    FixedFunctionLight light = PointLight(0, 0, 0);
    // The angle is that of the full cone, so x is the cosine of 30 degrees, and y is 1 / (cos 15 -
    // cos 30), about 10. The type is still the point light's.
    light.spotAngle = 60;
    light.spotDirection[1] = 1;
    SetupVertexLightParams(device, 1, light);
    const Vector4f& atten = Vec(kShaderVecLightAtten0 + 1);
    EXPECT_FLOAT_EQ(atten.x, 0.8660254f);
    EXPECT_NEAR(atten.y, 1.0 / (std::cos(15.0 * M_PI / 180) - std::cos(30.0 * M_PI / 180)), 1e-3);
    EXPECT_EQ(atten.z, 0.75f);
    EXPECT_EQ(atten.w, 9.0f);
    EXPECT_EQ(Vec(kShaderVecSpotDirection0 + 1), (Vector4f{0, -1, 0, 0}));
}

TEST_F(VertexLightTest, ThroughSetLightOnTheRecordingDevice)
{
    device.SetViewMatrix(Matrix4x4f());
    device.SetLight(2, PointLight(4, 5, 6));
    EXPECT_EQ(Vec(kShaderVecLightPosition0 + 2), (Vector4f{4, 5, 6, 1}));
}
} // namespace
