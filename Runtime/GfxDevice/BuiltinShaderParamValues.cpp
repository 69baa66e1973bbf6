#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"

#include "Runtime/GfxDevice/GfxDevice.h"

#include <cmath>
#include <numbers>

BuiltinShaderParamValues::BuiltinShaderParamValues()
    : m_Tables{m_Vectors, m_Matrices, m_TexEnvs}
{
    for (Matrix4x4f& matrix : m_Matrices)
        matrix.SetZero();
    for (int i = 0; i < kMaxSupportedVertexLights; ++i)
        m_Vectors[kShaderVecLightPosition0 + i].x = 1.0f;
}

void SetupVertexLightParams(GfxDevice& device, int light, const FixedFunctionLight& source)
{
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    const Matrix4x4f& view = values.GetMatrixParam(kShaderMatView);

    const ColorRGBAf& color = source.color;
    values.SetVectorParam(kShaderVecLightColor0 + light, {color.r, color.g, color.b, color.a});

    const Vector3f p(source.position[0], source.position[1], source.position[2]);
    Vector4f position;
    if (source.type == kFixedFunctionLightDirectional)
    {
        Vector3f d = view.MultiplyVector3(p);
        position = {-d.x, -d.y, -d.z, 0};
    }
    else
    {
        Vector3f v = view.MultiplyPoint3(p);
        position = {v.x, v.y, v.z, 1};
    }
    values.SetVectorParam(kShaderVecLightPosition0 + light, position);

    const float rangeSquared = source.range * source.range;
    if (source.spotAngle <= 0.0f)
    {
        values.SetVectorParam(kShaderVecSpotDirection0 + light, {0, 0, 1, 0});
        values.SetVectorParam(kShaderVecLightAtten0 + light, {-1, 1, source.quadAtten, rangeSquared});
        return;
    }

    const Vector3f s(source.spotDirection[0], source.spotDirection[1], source.spotDirection[2]);
    Vector3f spot = view.MultiplyVector3(s);
    values.SetVectorParam(kShaderVecSpotDirection0 + light, {-spot.x, -spot.y, -spot.z, 0});

    const float angle = source.spotAngle / 360.0f * 2.0f * std::numbers::pi_v<float>;
    const float cosHalf = std::cos(angle / 2.0f);
    const float cosQuarter = std::cos(angle / 4.0f);
    const float difference = cosQuarter - cosHalf;
    const float falloff = difference == 0.0f ? 1.0f : 1.0f / difference;
    values.SetVectorParam(kShaderVecLightAtten0 + light, {cosHalf, falloff, source.quadAtten, rangeSquared});
}
