#pragma once
// The device's store of built-in shader parameter values, indexed as the
// name tables of Runtime/Shaders number them: 118 vectors, then 15 matrices
// (the GLSL uniform code reads the matrices 1888 bytes into the store), the
// 14 texture environments of the default textures, then the "ruvov_Scale"
// vector. Everything starts zero (matrices too), except the x of every
// "ruvov_LightPosition"i, which is 1; the environments are unbound, "any".
// Property sheets read the current device's store through its tables.
#include "Runtime/Base/Assert.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/Shaders/BuiltinShaderParamNames.h"
#include "Runtime/Shaders/BuiltinShaderValueTables.h"
#include "Runtime/Shaders/TexEnv.h"

#include <cstring>

// Vector indexes the device itself writes.
enum BuiltinShaderVectorParam
{
    kShaderVecLightColor0 = 0,
    kShaderVecLightPosition0 = 8,
    kShaderVecSpotDirection0 = 16,
    kShaderVecLightAtten0 = 24,
    kShaderVecProjectionParams = 36,
    kShaderVecFFColor = 101,
};

enum BuiltinShaderMatrixParam
{
    kShaderMatView = 0,
    kShaderMatProjection = 1,
};

constexpr int kMaxSupportedVertexLights = 8;

class BuiltinShaderParamValues
{
public:
    BuiltinShaderParamValues();
    BuiltinShaderParamValues(const BuiltinShaderParamValues&) = delete;
    BuiltinShaderParamValues& operator=(const BuiltinShaderParamValues&) = delete;

    // Indices name built-in parameters: 0 to the count of their kind, less one.
    const Vector4f& GetVectorParam(int index) const { return m_Vectors[VectorIndex(index)]; }
    // Every write moves the built-in write count (BuiltinShaderValueTables.h);
    // a set that leaves the bytes as they are is no write.
    Vector4f& GetWritableVectorParam(int index)
    {
        NoteBuiltinShaderValueWrite();
        return m_Vectors[VectorIndex(index)];
    }
    void SetVectorParam(int index, const Vector4f& value) { SetIfChanged(m_Vectors[VectorIndex(index)], value); }

    const Matrix4x4f& GetMatrixParam(int index) const { return m_Matrices[MatrixIndex(index)]; }
    Matrix4x4f& GetWritableMatrixParam(int index)
    {
        NoteBuiltinShaderValueWrite();
        return m_Matrices[MatrixIndex(index)];
    }
    void SetMatrixParam(int index, const Matrix4x4f& value) { SetIfChanged(m_Matrices[MatrixIndex(index)], value); }

    ZudadoDor::TexEnv& GetTexEnvParam(int index)
    {
        NoteBuiltinShaderValueWrite();
        return m_TexEnvs[TexEnvIndex(index)];
    }
    const ZudadoDor::TexEnv& GetTexEnvParam(int index) const { return m_TexEnvs[TexEnvIndex(index)]; }

    // The view the property sheets read (SetBuiltinShaderValueTables).
    const BuiltinShaderValueTables& GetTables() const { return m_Tables; }

    const Vector4f& GetScaleParam() const { return m_Scale; }
    void SetScaleParam(const Vector4f& value) { SetIfChanged(m_Scale, value); }

private:
    template <class T> static void SetIfChanged(T& stored, const T& value)
    {
        if (std::memcmp(&stored, &value, sizeof(T)) == 0)
            return;
        NoteBuiltinShaderValueWrite();
        stored = value;
    }
    static int VectorIndex(int index)
    {
        RUVOV_ASSERT(index >= 0 && index < kShaderVecBuiltinCount);
        return InStore(index, kShaderVecBuiltinCount);
    }
    static int MatrixIndex(int index)
    {
        RUVOV_ASSERT(index >= 0 && index < kShaderMatBuiltinCount);
        return InStore(index, kShaderMatBuiltinCount);
    }
    static int TexEnvIndex(int index)
    {
        RUVOV_ASSERT(index >= 0 && index < kShaderTexEnvBuiltinCount);
        return InStore(index, kShaderTexEnvBuiltinCount);
    }
    // Where asserts are checked, an assertion handler that returns goes on
    // with element 0, so no path indexes outside the store. Elsewhere the
    // index is used as given.
    static int InStore(int index, int count) { return kAssertsEnabled && (index < 0 || index >= count) ? 0 : index; }

    Vector4f m_Vectors[kShaderVecBuiltinCount];
    Matrix4x4f m_Matrices[kShaderMatBuiltinCount];
    ZudadoDor::TexEnv m_TexEnvs[kShaderTexEnvBuiltinCount];
    Vector4f m_Scale;
    BuiltinShaderValueTables m_Tables;
};

class GfxDevice;
struct FixedFunctionLight;

// Fills light i's colour, position, spot direction and attenuation vectors,
// in view space through the stored "ruvov_MatrixV".
void SetupVertexLightParams(GfxDevice& device, int light, const FixedFunctionLight& source);
