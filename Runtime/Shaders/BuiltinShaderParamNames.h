#pragma once
// The names of the built-in shader parameters: values that no material sets
// (lights, matrices, time, fog, default textures) and that the graphics
// device keeps by index. Five sorted (name, index) tables, built once on
// first use; aliases are extra names for an existing index.
#include <string_view>

constexpr int kShaderVecBuiltinCount = 118;
constexpr int kShaderMatBuiltinCount = 15;
constexpr int kShaderTexEnvBuiltinCount = 14;
constexpr int kShaderStateMatrixBuiltinCount = 15; // computed per draw
constexpr int kShaderScaleBuiltinCount = 1;

// The matrix names in index order, as the vector names below.
inline constexpr const char* kBuiltinMatrixParamNames[kShaderMatBuiltinCount] = {
    "ruvov_MatrixV", "glstate_matrix_projection", "ruvov_MatrixVP", "_WorldToCamera", "_CameraToWorld",
    "_World2Shadow", "_World2Shadow1", "_World2Shadow2", "_World2Shadow3", "ruvov_LightmapMatrix", "_Projector",
    "_ProjectorDistance", "_ProjectorClip", "_GUIClipTextureMatrix", "_LightMatrix0",
};

// The matrix the immediate-mode GUI's clip texture is sampled through.
constexpr int kBuiltinMatrixGUIClipTexture = 13;

// The vector names in index order: a name's position is its index in the
// device's value store.
inline constexpr const char* kBuiltinVectorParamNames[kShaderVecBuiltinCount] = {
    "ruvov_LightColor0", "ruvov_LightColor1", "ruvov_LightColor2", "ruvov_LightColor3", "ruvov_LightColor4",
    "ruvov_LightColor5", "ruvov_LightColor6", "ruvov_LightColor7", "ruvov_LightPosition0", "ruvov_LightPosition1",
    "ruvov_LightPosition2", "ruvov_LightPosition3", "ruvov_LightPosition4", "ruvov_LightPosition5",
    "ruvov_LightPosition6", "ruvov_LightPosition7", "ruvov_SpotDirection0", "ruvov_SpotDirection1",
    "ruvov_SpotDirection2", "ruvov_SpotDirection3", "ruvov_SpotDirection4", "ruvov_SpotDirection5",
    "ruvov_SpotDirection6", "ruvov_SpotDirection7", "ruvov_LightAtten0", "ruvov_LightAtten1", "ruvov_LightAtten2",
    "ruvov_LightAtten3", "ruvov_LightAtten4", "ruvov_LightAtten5", "ruvov_LightAtten6", "ruvov_LightAtten7",
    "glstate_lightmodel_ambient", "_WorldSpaceLightPos0", "_LightColor0", "_WorldSpaceCameraPos",
    "_ProjectionParams", "_ScreenParams", "_ZBufferParams", "_LightPositionRange", "ruvov_Ambient",
    "ruvov_LightmapFade", "_ShadowOffsets0", "_ShadowOffsets1", "_ShadowOffsets2", "_ShadowOffsets3",
    "_LightShadowData", "ruvov_LightShadowBias", "_LightSplitsNear", "_LightSplitsFar", "ruvov_ShadowSplitSpheres0",
    "ruvov_ShadowSplitSpheres1", "ruvov_ShadowSplitSpheres2", "ruvov_ShadowSplitSpheres3",
    "ruvov_ShadowSplitSqRadii", "ruvov_ShadowFadeCenterAndType", "ruvov_SHAr", "ruvov_SHAg", "ruvov_SHAb",
    "ruvov_SHBr", "ruvov_SHBg", "ruvov_SHBb", "ruvov_SHC", "_Time", "_SinTime", "_CosTime", "_PiTime",
    "ruvov_DeltaTime", "ruvov_4LightPosX0", "ruvov_4LightPosY0", "ruvov_4LightPosZ0", "ruvov_4LightAtten0",
    "ruvov_LightmapST", "ruvov_FogStart", "ruvov_FogEnd", "ruvov_FogDensity", "ruvov_FogColor",
    "ruvov_ColorSpaceGrey", "ruvov_NPOTScale", "ruvov_CameraWorldClipPlanes0", "ruvov_CameraWorldClipPlanes1",
    "ruvov_CameraWorldClipPlanes2", "ruvov_CameraWorldClipPlanes3", "ruvov_CameraWorldClipPlanes4",
    "ruvov_CameraWorldClipPlanes5", "white_TexelSize", "black_TexelSize", "red_TexelSize", "gray_TexelSize",
    "grey_TexelSize", "grayscaleRamp_TexelSize", "greyscaleRamp_TexelSize", "bump_TexelSize", "lightmap_TexelSize",
    "ruvov_Lightmap_TexelSize", "ruvov_LightmapInd_TexelSize", "ruvov_LightmapThird_TexelSize",
    "_LightTextureB0_TexelSize", "_GUIClipTexture_TexelSize", "_DitherMaskLOD_TexelSize",
    "ruvov_RandomRotation16_TexelSize", "_glesFFColor", "_glesTextureEnvColor0", "_glesTextureEnvColor1",
    "_glesTextureEnvColor2", "_glesTextureEnvColor3", "_glesTextureEnvColor4", "_glesTextureEnvColor5",
    "_glesTextureEnvColor6", "_glesTextureEnvColor7", "_glesFrontMaterial.emission", "_glesFrontMaterial.ambient",
    "_glesFrontMaterial.diffuse", "_glesFrontMaterial.specular", "_glesFrontMaterial.shininess",
    "_glesAlphaTestReference", "_glesFogColor", "_glesFogParams",
};

// The index of a vector name (not an alias), for code that names one at
// compile time; a name not in the table does not compile.
consteval int BuiltinVectorParamIndex(std::string_view name)
{
    for (int i = 0; i < kShaderVecBuiltinCount; ++i)
        if (name == kBuiltinVectorParamNames[i])
            return i;
    throw "not a built-in vector name";
}

consteval int BuiltinMatrixParamIndex(std::string_view name)
{
    for (int i = 0; i < kShaderMatBuiltinCount; ++i)
        if (name == kBuiltinMatrixParamNames[i])
            return i;
    throw "not a built-in matrix name";
}

void InitBuiltinShaderParamTables();
void ReleaseBuiltinShaderParamTables();

// Exact, case-sensitive lookups (aliases included). On a hit the index is
// written when outIndex is not null.
bool FindBuiltinVectorParamIndex(const char* name, int* outIndex);
bool GetBuiltinMatrixParamIndex(const char* name, int* outIndex);
bool GetBuiltinTexEnvParamIndex(const char* name, int* outIndex);
bool GetBuiltinStateMatrixParamIndex(const char* name, int* outIndex);
bool GetBuiltinScaleParamIndex(const char* name, int* outIndex);

// The name of an index (never an alias); indexes are not range-checked.
const char* GetBuiltinVectorParamName(int index);
const char* GetBuiltinMatrixParamName(int index);
const char* GetBuiltinTexEnvParamName(int index);
const char* GetBuiltinStateMatrixParamName(int index);
