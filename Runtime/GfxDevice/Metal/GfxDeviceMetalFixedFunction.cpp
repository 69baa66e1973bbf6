// The Metal device's fixed-function operations and the fixed-function
// branch of its draw set-up.
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/GLES/DrawCallPreparationGLES.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/Metal/GpuProgramMetal.h"
#include "Runtime/GfxDevice/Metal/MetalFixedFunctionShaderGenerator.h"
#include "Runtime/Shaders/BuiltinShaderParamNames.h"
#include "Runtime/Shaders/PreparedTexture.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TextureBinding.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
// Indices of the built-in vectors the generated programs read besides the
// lights; the texture environment colours follow each other by unit.
struct FFBuiltinVectorIndices
{
    // SetColor and SetAmbient write the first two as soon as they are called, while the
    // environment colours wait in m_FF.units until PrepareFixedFunctionPrograms copies them over.
    int ffColor, ambient, textureEnvColor0;
    // The material vectors are written only while lighting is on, again by
    // PrepareFixedFunctionPrograms.
    int emission, materialAmbient, diffuse, specular, shininess;
};

constexpr FFBuiltinVectorIndices kFFVectors = {
    BuiltinVectorParamIndex("_glesFFColor"),
    BuiltinVectorParamIndex("glstate_lightmodel_ambient"),
    BuiltinVectorParamIndex("_glesTextureEnvColor0"),
    BuiltinVectorParamIndex("_glesFrontMaterial.emission"),
    BuiltinVectorParamIndex("_glesFrontMaterial.ambient"),
    BuiltinVectorParamIndex("_glesFrontMaterial.diffuse"),
    BuiltinVectorParamIndex("_glesFrontMaterial.specular"),
    BuiltinVectorParamIndex("_glesFrontMaterial.shininess"),
};
// Unit u's colour is written at textureEnvColor0 + u, so the eight indices have to form one run; a
// gap or reordering that moves the last name stops the build here.
static_assert(BuiltinVectorParamIndex("_glesTextureEnvColor7") == kFFVectors.textureEnvColor0 + 7);
// More units than this would write their colours past the end of that run.
static_assert(kMetalFixedFunctionUnits <= 8);

void SetFFVector(BuiltinShaderParamValues& values, int index, const float v[4])
{
    // A negative index means the vector has no slot, and the write is dropped.
    if (index >= 0)
        values.SetVectorParam(index, Vector4f{v[0], v[1], v[2], v[3]});
}

Vector4f FFColor(const ColorRGBAf& c) { return Vector4f{c.r, c.g, c.b, c.a}; }


// SetTextureCombiners and SetTextureCombinersPrepared share this limit, so the arrays prepared by
// the first cover the units that the second reads.
int FFUnitLimit() { return std::min(GetGraphicsCaps().maxTexUnits, kMetalFixedFunctionUnits); }
} // namespace

// Nothing is sent from here. The values wait in m_FF until a draw builds its fixed-function key
// and vectors from them.
void GfxDeviceMetal::SetFFLighting(bool on, bool separateSpecular, int colorMaterial)
{
    m_FF.lightingOn = on ? 1 : 0;
    m_FF.separateSpecular = separateSpecular ? 1 : 0;
    m_FF.colorMaterial = colorMaterial;
}

// Keeps the material in m_FF until the next fixed-function draw. Only the diffuse colour keeps its
// own alpha; the other three are stored with an alpha of 1.
void GfxDeviceMetal::SetMaterial(const ColorRGBAf& ambient, const ColorRGBAf& diffuse, const ColorRGBAf& specular,
                                 const ColorRGBAf& emissive, float shininess)
{
    m_FF.ambient = {ambient.r, ambient.g, ambient.b, 1.0f};
    m_FF.diffuse = diffuse;
    m_FF.specular = {specular.r, specular.g, specular.b, 1.0f};
    m_FF.emission = {emissive.r, emissive.g, emissive.b, 1.0f};
    // The 0 to 1 input becomes an exponent from 0 to 128: 0.5 gives 64, 1.5 is cut to 1 and gives
    // 128, and -0.2 gives 0.
    const float limited = std::min(shininess, 1.0f);
    m_FF.shininess = limited < 0.0f ? 0.0f : limited * 128.0f;
}

void GfxDeviceMetal::SetColor(const ColorRGBAf& color)
{
    if (const int index = kFFVectors.ffColor; index >= 0)
        m_BuiltinParamValues.SetVectorParam(index, FFColor(color));
}

// Sets the number of lights in use as well as blanking the rest: a start of 2 with a limit of 8
// leaves lightCount at 2 and clears lights 2 to 7. A negative start counts as 0 and one above the
// limit as the limit.
void GfxDeviceMetal::DisableLights(int startLight)
{
    const int limit = std::min(GetGraphicsCaps().maxLights, kMetalFixedFunctionLights);
    m_FF.lightCount = std::clamp(startLight, 0, limit);
    for (int light = m_FF.lightCount; light < limit; ++light)
    {
        // Black colour and a plain direction along z (w is 0) leave no values of an earlier light
        // behind in these slots.
        m_BuiltinParamValues.SetVectorParam(kShaderVecLightColor0 + light, Vector4f{0, 0, 0, 0});
        m_BuiltinParamValues.SetVectorParam(kShaderVecLightPosition0 + light, Vector4f{0, 0, 1, 0});
    }
}

// Records the light's type for the program key and passes its values on as shader parameters. It
// does not raise lightCount, which DisableLights sets; an index outside the limit is ignored.
void GfxDeviceMetal::SetLight(int light, const FixedFunctionLight& data)
{
    if (light < 0 || light >= std::min(GetGraphicsCaps().maxLights, kMetalFixedFunctionLights))
        return;
    m_FF.lightTypes[light] = data.type;
    SetupVertexLightParams(*this, light, data);
}

void GfxDeviceMetal::SetAmbient(const ColorRGBAf& ambient)
{
    if (const int index = kFFVectors.ambient; index >= 0)
        m_BuiltinParamValues.SetVectorParam(index, FFColor(ambient));
}

namespace
{
// The largest value four bits can hold, so real modes in the packed word run from 0 to 14.
constexpr uint32_t kNoTexGenOverride = 15;
// Eight stages of 4 bits fill the 32-bit word exactly; a ninth would shift past its end.
constexpr int kTexGenBitsStages = 8; // 4 bits each in one word

// The tex-gen mode of each stage's texture environment, 15 where it has none.
uint32_t StageTexGenBits(const TextureCombinersHandle& handle, const ZudadoDor::PropertySheet* sheet)
{
    if (!sheet)
        return 0;
    uint32_t bits = 0;
    for (int i = 0; i < std::min(handle.stageCount, kTexGenBitsStages); ++i)
    {
        FastPropertyName texture;
        texture.index = handle.stages[std::size_t(i)].textureProperty;
        ZudadoDor::PropertySource source;
        const ZudadoDor::TexEnv* env = ZudadoDor::LookupTexEnv(sheet, texture, kTexDimAny, source);
        const int mode = env ? env->GetTexGenMode() : 0;
        // Modes 1 to 14 are stored as they are, and anything else becomes 15. With mode 2 on stage
        // 0 and no texture environment on stage 1, two stages give 0xF2.
        bits |= (mode > 0 && mode < int(kNoTexGenOverride) ? uint32_t(mode) : kNoTexGenOverride) << (4 * i);
    }
    return bits;
}

// A stage's bits other than 15 replace the tex-gen mode its texture was prepared with.
void ApplyTexGenBits(const TextureCombinersHandle& handle, std::vector<PreparedTexture>& textures)
{
    for (std::size_t i = 0; i < textures.size() && i < std::size_t(kTexGenBitsStages); ++i)
    {
        const uint32_t mode = handle.texGenBits >> (4 * i) & 15u;
        if (mode == kNoTexGenOverride)
            continue;
        PreparedTexture& texture = textures[i];
        // Only the tex-gen field is replaced; the dimension and the other flags share the same 16
        // bits and have to survive.
        texture.flags = uint16_t((texture.flags & ~PreparedTexture::kTexGenMask) | mode << PreparedTexture::kTexGenShift);
    }
}
} // namespace

// Converts the bindings once, when the combiners are created, so that later draws work from the
// handle. The handle also keeps the caller's stages pointer in bindings. It is freed through
// DeleteTextureCombiners, which uses the same memory label.
TextureCombinersHandle* GfxDeviceMetal::CreateTextureCombiners(int count, const ZudadoDor::TextureBinding* stages,
                                                               const ZudadoDor::PropertySheet* sheet, bool, bool)
{
    auto* handle = new (kMemGfxDevice, true, 16, __FILE__, __LINE__) TextureCombinersHandle;
    if (!handle)
        return nullptr;
    handle->stageCount = std::max(count, 0);
    handle->bindings = stages;
    for (int i = 0; i < handle->stageCount && stages; ++i)
        handle->stages.push_back(TextureBindingToStageGLES(stages[i]));
    // The count is taken again from what was converted, so a null stages pointer yields a handle
    // with no stages, whatever count was asked for.
    handle->stageCount = int(handle->stages.size());
    handle->texGenBits = StageTexGenBits(*handle, sheet);
    return handle;
}

// Takes the pointer by reference and clears it, so the caller is not left holding a freed handle.
void GfxDeviceMetal::DeleteTextureCombiners(TextureCombinersHandle*& handle)
{
    DeleteWithLabel(handle, kMemGfxDevice);
    handle = nullptr;
}

// Resolves the textures and colours from the sheet, applies the tex-gen overrides, then goes on as
// if the caller had prepared them. The overrides have to come before the last call, which reads
// the mode from the texture flags.
void GfxDeviceMetal::SetTextureCombiners(TextureCombinersHandle* handle, const ZudadoDor::PropertySheet* sheet)
{
    if (!handle)
        return;
    std::vector<PreparedTexture> textures;
    std::vector<Vector4f> colors;
    PrepareTextureCombinersGLES(*handle, sheet, FFUnitLimit(), textures, colors);
    ApplyTexGenBits(*handle, textures);
    SetTextureCombinersPrepared(handle, textures.data(), colors.data());
}

// Both arrays must hold an entry for each stage up to the unit limit, since they are indexed
// without a size check. Stages beyond the limit are dropped.
void GfxDeviceMetal::SetTextureCombinersPrepared(TextureCombinersHandle* handle, const PreparedTexture* textures,
                                                 const Vector4f* constantColors)
{
    if (!handle)
        return;
    const int count = std::min(handle->stageCount, FFUnitLimit());
    for (int u = 0; u < count; ++u)
    {
        const PreparedTexture& texture = textures[u];
        SetTexture(kShaderFragment, u, u, texture.textureID, texture.GetDimension(), texture.mipBias);
        // Also updates the unit's bits in m_TexGenMasks, through RefreshTexGenMask.
        SetTextureTransform(u, texture.GetDimension(), texture.GetTexGenMode(), texture.IsIdentityMatrix(),
                            texture.matrix.GetPtr());
        MetalTextureUnitState& unit = m_FF.units[u];
        std::memcpy(unit.constantColor, &constantColors[u].x, sizeof(unit.constantColor));
        unit.colorCombiner = int32_t(handle->stages[u].colorCombiner);
        unit.alphaCombiner = int32_t(handle->stages[u].alphaCombiner);
        unit.dimension = uint8_t(texture.flags & PreparedTexture::kDimensionMask);
    }
    m_FF.unitCount = count;
    // AnyTexGenUsesPosition and AnyTexGenUsesNormal look at the masks alone, so bits of units no
    // longer in use must go. With a count of 2 the kept mask is binary 11, and a bit left by unit
    // 2 is cleared.
    const uint32_t kept = (1u << count) - 1u;
    m_TexGenMasks.position &= kept;
    m_TexGenMasks.normal &= kept;
}

// Stores the matrix and tex-gen mode of one unit and works out whether its coordinates need a
// projective divide. A null matrix is stored as the identity, though the identity flag still
// follows the argument.
void GfxDeviceMetal::SetTextureTransform(int unit, int dimension, int texGenMode, bool identity, const float matrix[16])
{
    if (unit < 0 || unit >= kMetalFixedFunctionUnits)
        return;
    MetalTextureUnitState& state = m_FF.units[unit];
    SetMetalTexGenMode(state, texGenMode);
    Matrix4x4f unitMatrix;
    if (identity || !matrix)
        unitMatrix.SetIdentity();
    else
        std::memcpy(unitMatrix.GetPtr(), matrix, 16 * sizeof(float));
    StoreMatrix(state.matrix, unitMatrix);
    state.identity = identity ? 1 : 0;
    const float* m = state.matrix.GetPtr();
    // Elements 3, 7, 11 and 15 are 0, 0, 0 and 1 in a matrix without a projective part. Any other
    // values there, on a dimension of 2, mark the unit as projected.
    state.projected = dimension == 2 && !identity && (m[3] != 0 || m[7] != 0 || m[11] != 0 || m[15] != 1);
    RefreshTexGenMask(unit);
}

// Mirrors the unit's two needs flags into the device-wide masks, setting or clearing one bit in
// each. It has to run after SetMetalTexGenMode; unit 3 owns bit 8.
void GfxDeviceMetal::RefreshTexGenMask(int unit)
{
    const uint32_t bit = 1u << unit;
    const MetalTextureUnitState& state = m_FF.units[unit];
    m_TexGenMasks.position = state.needsPosition ? (m_TexGenMasks.position | bit) : (m_TexGenMasks.position & ~bit);
    m_TexGenMasks.normal = state.needsNormal ? (m_TexGenMasks.normal | bit) : (m_TexGenMasks.normal & ~bit);
}

void GfxDeviceMetal::ResetFixedFunctionUnits()
{
    m_FF.unitCount = 0;
    for (MetalTextureUnitState& unit : m_FF.units)
        ResetMetalTextureUnit(unit);
    ++m_MatrixChanges;
    // The masks repeat what the units hold, so they are cleared together with them.
    m_TexGenMasks = MetalTexGenMasks();
}

// With a vertex shader active the answer is false whatever the unit holds, because tex-gen belongs
// to the fixed-function vertex program. Units at or above unitCount may still hold old settings
// and count as unused.
bool GfxDeviceMetal::UnitTexGenUsesPosition(int unit) const
{
    return unit >= 0 && unit < m_FF.unitCount && !IsShaderActive(kShaderVertex) && m_FF.units[unit].needsPosition;
}

bool GfxDeviceMetal::UnitTexGenUsesNormal(int unit) const
{
    return unit >= 0 && unit < m_FF.unitCount && !IsShaderActive(kShaderVertex) && m_FF.units[unit].needsNormal;
}

bool GfxDeviceMetal::AnyTexGenUsesPosition() const
{
    return m_TexGenMasks.position != 0 && !IsShaderActive(kShaderVertex);
}

bool GfxDeviceMetal::AnyTexGenUsesNormal() const { return m_TexGenMasks.normal != 0 && !IsShaderActive(kShaderVertex); }

// Gathers everything that selects a program pair: m_FF, the channels, the fog mode and the alpha
// test. Without a blend state the alpha test function is 0.
void GfxDeviceMetal::FillFixedFunctionKey(const ChannelAssigns& channels, FixedFunctionState& out) const
{
    // True only if the colour input is really fed by the mesh's colour channel.
    const bool vertexColors = channels.GetSourceForTarget(kColorInput) == kColorChannel;
    FillMetalFixedFunctionState(m_FF, vertexColors, channels, m_FogParams.mode, m_Blend ? m_Blend->desc.alphaTestFunc : 0,
                                out);
}

// Finds the program pair for the current state, makes it the device's current one, lays out the
// constant blocks and then fills them. The vectors are set before ApplyStageValues so that the
// programs are applied with this draw's values.
bool GfxDeviceMetal::PrepareFixedFunctionPrograms(const ChannelAssigns& channels)
{
    FixedFunctionState key;
    FillFixedFunctionKey(channels, key);
    GpuProgramMetal* vertex = nullptr;
    GpuProgramMetal* fragment = nullptr;
    GetMetalFixedFunctionProgramPair(key, vertex, fragment);
    // Leaves before any device state has changed, so the earlier programs and parameters stay in
    // place on failure.
    if (!vertex || !fragment)
        return false;
    const MetalFixedFunctionPrograms& programs = GetMetalFixedFunctionPrograms();
    m_Programs[kShaderVertex] = vertex;
    m_Programs[kShaderFragment] = fragment;
    m_Params[kShaderVertex] = &programs.vertexParams;
    m_Params[kShaderFragment] = &programs.fragmentParams;
    // Both stages are reserved within one layout, and it is closed before any values are applied.
    m_ConstantRing.BeginLayout();
    m_ConstantRing.Reserve(kShaderVertex, kFixedFunctionMetalVertexBlockBytes);
    m_ConstantRing.Reserve(kShaderFragment, kFixedFunctionMetalFragmentBlockBytes);
    m_ConstantRing.EndLayout();
    const FFBuiltinVectorIndices& indices = kFFVectors;
    for (int u = 0; u < m_FF.unitCount; ++u)
        SetFFVector(m_BuiltinParamValues, indices.textureEnvColor0 + u, m_FF.units[u].constantColor);
    if (m_FF.lightingOn)
    {
        SetFFVector(m_BuiltinParamValues, indices.emission, &m_FF.emission.r);
        SetFFVector(m_BuiltinParamValues, indices.materialAmbient, &m_FF.ambient.r);
        SetFFVector(m_BuiltinParamValues, indices.diffuse, &m_FF.diffuse.r);
        SetFFVector(m_BuiltinParamValues, indices.specular, &m_FF.specular.r);
        // The single exponent is repeated in all four components, so it does not matter which one
        // a program reads.
        const float shininess[4] = {m_FF.shininess, m_FF.shininess, m_FF.shininess, m_FF.shininess};
        SetFFVector(m_BuiltinParamValues, indices.shininess, shininess);
    }
    ApplyStageValues(kShaderVertex, *vertex, programs.vertexParams);
    ApplyStageValues(kShaderFragment, *fragment, programs.fragmentParams);
    return true;
}

// Skips the upload when the block of the last draw can serve again. That takes the same program,
// the same parameters, valid held values and an unchanged count of built-in value writes; if one
// of them differs, the program is applied in full.
void GfxDeviceMetal::ApplyStageValues(int stage, GpuProgramMetal& program, const GpuProgramParameters& params)
{
    const MetalStageConstants& held = m_StageConstants[stage];
    if (m_ConstantRing.HoldsLastDrawsBlock() && held.valuesValid && held.program == &program &&
        held.params == &params && held.valueWrites == GetBuiltinShaderValueWriteCount())
        return;
    program.ApplyGpuProgram(params, nullptr);
}
