/*
 * Brings GL in line with the cached device state right before a draw. BeforeDrawCallGLES refreshes
 * the world-view matrix and the built-in values, applies either the active GLSL program or a
 * generated fixed-function one, then uploads matrices, property overrides and uniform blocks in
 * that order. Both kinds of program describe their inputs through the same parameter tables, so
 * the upload code does not care which one is in use. The texture-combiner functions feed the
 * fixed-function path: a pass's bindings become stages, the stages are resolved against a property
 * sheet, and the result is stored in the state cache with no active program.
 */
#include "Runtime/GfxDevice/GLES/DrawCallPreparationGLES.h"

#include "Platform/GLES/GLESDispatch.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/GLES/FixedFunctionProgramGLES.h"
#include "Runtime/GfxDevice/GLES/FixedFunctionShaderGLES.h"
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GLES/StateCacheGLES20.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TextureBinding.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/Shaders/PreparedTexture.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Shaders/BuiltinShaderParamNames.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
// The per-draw state matrices, in the built-in name table's order.
enum StateMatrix
{
    kMatrixMVP = 0,
    kMatrixModelView = 1,
    kMatrixObject2World = 2,
    kMatrixWorld2Object = 3,
    kMatrixTransposeModelView = 4,
    kMatrixInvTransModelView = 5,
    // The eight texture units take the consecutive entries 6 to 13, addressed as kMatrixTexture0 +
    // unit, which is why the next name has the value 14.
    kMatrixTexture0 = 6,
    kMatrixNormal = 14,
};

struct BuiltinVectorIndices
{
    int emission, ambient, diffuse, specular, shininess;
    int fogColor, fogParams, alphaReference, ffColor, textureEnvColor0;
};

// The initialisers are positional, so their order must follow the members of BuiltinVectorIndices;
// a swapped pair would send one value to the other's slot. Being constexpr, the name lookups cost
// nothing per draw.
constexpr BuiltinVectorIndices kVectors = {
    BuiltinVectorParamIndex("_glesFrontMaterial.emission"), BuiltinVectorParamIndex("_glesFrontMaterial.ambient"),
    BuiltinVectorParamIndex("_glesFrontMaterial.diffuse"),  BuiltinVectorParamIndex("_glesFrontMaterial.specular"),
    BuiltinVectorParamIndex("_glesFrontMaterial.shininess"), BuiltinVectorParamIndex("_glesFogColor"),
    BuiltinVectorParamIndex("_glesFogParams"),               BuiltinVectorParamIndex("_glesAlphaTestReference"),
    BuiltinVectorParamIndex("_glesFFColor"),                 BuiltinVectorParamIndex("_glesTextureEnvColor0"),
};

Vector4f ToVector(const ColorRGBAf& c)
{
    return {c.r, c.g, c.b, c.a};
}

Vector4f Splat(float value)
{
    return {value, value, value, value};
}

// Leaves the translation column and the bottom row alone, so only the axes change length.
void ScaleUpper3x3(Matrix4x4f& matrix, float scale)
{
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            matrix.Get(row, column) *= scale;
}

Matrix4x4f Product(const Matrix4x4f& a, const Matrix4x4f& b)
{
    Matrix4x4f out;
    MultiplyMatrices4x4(&a, &b, &out);
    return out;
}

// Writes built-in matrices where the program reads them: a plain uniform
// (index = location), or on OpenGL ES 3.0 a uniform block (index = byte
// offset in the block's buffer).
class BuiltinMatrixWriter
{
public:
    // Where one matrix goes: a uniform location (buffer -1) or a block offset.
    struct Target
    {
        int index = -1;
        int buffer = -1;
    };

    // Both pointers are borrowed and may be null. Without them Find still accepts plain uniforms
    // but rejects entries that live in a block.
    BuiltinMatrixWriter(const GpuProgramParameters* params, UniformBufferStoreGLES* store)
        : m_Params(params), m_Store(store)
    {
    }

    // False when the program does not read the entry; the block is looked up once here.
    bool Find(const BuiltinShaderParamIndices::MatrixEntry& entry, Target& target) const
    {
        if (entry.index == -1)
            return false;
        target.index = entry.index;
        target.buffer = entry.constantBuffer == -1 ? -1 : BufferOf(entry);
        // A buffer of -1 has two causes here: the entry is a plain uniform, or its block was not
        // found. Looking at the entry again tells them apart; otherwise a block's byte offset
        // would be passed to GL as a uniform location.
        return entry.constantBuffer == -1 || target.buffer >= 0;
    }
    void Write4x4(const Target& target, const Matrix4x4f& matrix) const
    {
        if (target.buffer < 0)
            gGL->UniformMatrix4fv(target.index, 1, GL_FALSE, matrix.GetPtr());
        else
            WriteUniformBufferGLES(*m_Store, target.buffer, target.index, matrix.GetPtr(), 64);
    }
    // The upper 3x3; in a block each column takes 16 bytes (std140).
    void Write3x3(const Target& target, const Matrix4x4f& m) const
    {
        if (target.buffer < 0)
        {
            // Elements are stored column by column, four to a column, so indices 3, 7 and 11, the
            // bottom row, are skipped.
            const float upper[9] = {m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]};
            gGL->UniformMatrix3fv(target.index, 1, GL_FALSE, upper);
            return;
        }
        // Eleven floats, 44 bytes: the padding after the first two columns is written as zero and
        // the write ends with the third column's last used element.
        const float columns[11] = {m[0], m[1], m[2], 0, m[4], m[5], m[6], 0, m[8], m[9], m[10]};
        WriteUniformBufferGLES(*m_Store, target.buffer, target.index, columns, sizeof(columns));
    }

private:
    int BufferOf(const BuiltinShaderParamIndices::MatrixEntry& entry) const
    {
        if (!m_Params || !m_Store || entry.constantBuffer < 0)
            return -1;
        const auto& buffers = m_Params->GetConstantBuffers();
        // The entry's index refers to the parameters' own buffer list, so one outside that list
        // counts as not found.
        if (entry.constantBuffer >= static_cast<int>(buffers.size()))
            return -1;
        const GpuProgramParameters::ConstantBufferInfo& info = buffers[entry.constantBuffer];
        return FindUniformBufferGLES(*m_Store, info.name.index, info.bindIndex, info.size);
    }

    const GpuProgramParameters* m_Params;
    UniformBufferStoreGLES* m_Store;
};

// Only what the current program uses is computed.
void UploadBuiltinMatrices(const BuiltinShaderParamIndices& slots, const StateCacheGLES20& state,
                           const BuiltinShaderParamValues& values, const BuiltinMatrixWriter& writer)
{
    const Matrix4x4f& worldView = state.worldViewMatrix;
    // Only normalization mode 1 rescales; in other modes the matrices go up with the scale they
    // have.
    const float scale = state.normalizationMode == 1 ? values.GetScaleParam().w : 1.0f;
    BuiltinMatrixWriter::Target target;
    // Fills the one `target` that `upload` and the normal matrix write read afterwards. Each
    // upload must therefore directly follow its own successful `used` call, or it would write to
    // another matrix's place.
    auto used = [&](int matrix) { return writer.Find(slots.matrices[matrix], target); };
    auto upload = [&](const Matrix4x4f& value) { writer.Write4x4(target, value); };
    // Takes the matrix by value, so the rescaling never reaches the matrices kept in the state
    // cache.
    auto scaled = [&](Matrix4x4f matrix) {
        if (state.normalizationMode == 1)
            ScaleUpper3x3(matrix, scale);
        return matrix;
    };

    if (used(kMatrixMVP))
        upload(Product(values.GetMatrixParam(kShaderMatProjection), worldView));
    if (used(kMatrixModelView))
        upload(worldView);
    if (used(kMatrixTransposeModelView))
    {
        Matrix4x4f transposed = worldView;
        upload(transposed.Transpose());
    }
    if (used(kMatrixInvTransModelView))
    {
        Matrix4x4f inverse;
        // The scale goes in before the inversion, so the inverse comes out rescaled too. With an
        // object scaled by 2 and a scale parameter of 0.5, the axes have length 1 before and after
        // inverting.
        InvertAffineMatrix(scaled(worldView), inverse);
        upload(inverse.Transpose());
    }
    if (used(kMatrixObject2World))
        upload(state.worldMatrix);
    if (used(kMatrixWorld2Object))
    {
        Matrix4x4f inverse;
        InvertAffineMatrix(scaled(state.worldMatrix), inverse);
        upload(inverse);
    }
    // Uses the upper 3x3 of the world-view matrix itself, rescaled in mode 1, with no inversion.
    if (used(kMatrixNormal))
        writer.Write3x3(target, scaled(worldView));
}

// Picks the matrix one texture unit's coordinates are multiplied by, depending on how they are
// generated. Units at or beyond the active count get the default-constructed matrix, so their
// leftover state is not read.
Matrix4x4f TextureMatrixFor(int unit, const StateCacheGLES20& state)
{
    Matrix4x4f identity;
    if (unit >= state.activeTextureUnitCount)
        return identity;
    const TextureUnitStateGLES& source = state.textureUnits[unit];
    switch (source.texGen)
    {
    // The world-view matrix is applied first and the unit's own matrix second, so the latter works
    // on eye-space positions.
    case kTexGenEyeLinear: return Product(source.matrix, state.worldViewMatrix);
    case kTexGenCubeReflect:
    case kTexGenCubeNormal:
    {
        Matrix4x4f matrix = state.worldViewMatrix;
        // The length of the world matrix's X axis stands for the object's scale on all three axes.
        // An object scaled by 2 gives a length of 2 and a factor of 0.5, which brings the axes
        // back to unit length. A zero-length axis uses the factor 1 to avoid dividing by zero.
        const Vector3f axis = state.worldMatrix.GetAxisX();
        const float length = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
        const float inverse = length > 0.0f ? 1.0f / length : 1.0f;
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 4; ++row)
                matrix.Get(row, column) *= inverse;
        // The cube modes work on directions, which must not move with the object, so the
        // translation is removed. The unit's own matrix plays no part in these modes.
        matrix.Get(0, 3) = matrix.Get(1, 3) = matrix.Get(2, 3) = 0.0f;
        return matrix;
    }
    case kTexGenNone:
    case kTexGenSphereMap:
    case kTexGenObject: return source.identityMatrix ? identity : source.matrix;
    default:
    {
        char message[64];
        std::snprintf(message, sizeof(message), "Unknown TexGen mode %d", source.texGen);
        ErrorString(message);
        return identity;
    }
    }
}

void UploadTextureMatrices(const BuiltinShaderParamIndices& slots, const StateCacheGLES20& state,
                           const BuiltinMatrixWriter& writer)
{
    for (int unit = 0; unit < 8; ++unit)
    {
        const BuiltinShaderParamIndices::MatrixEntry& entry = slots.matrices[kMatrixTexture0 + unit];
        BuiltinMatrixWriter::Target target;
        // Asking the writer first means the matrix is worked out only for units the program reads.
        if (writer.Find(entry, target))
            writer.Write4x4(target, TextureMatrixFor(unit, state));
    }
}

// Copies material, fog and alpha-test state into the device's built-in values. The material
// vectors are written only with lighting on and the fog vectors only with a fog mode of 1 or more;
// otherwise the values keep what an earlier draw left there.
void SetBuiltinValues(GfxDevice& device, const StateCacheGLES20& state)
{
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    const BuiltinVectorIndices& index = kVectors;
    if (state.lightingOn)
    {
        values.SetVectorParam(index.emission, ToVector(state.materialEmission));
        values.SetVectorParam(index.ambient, ToVector(state.materialAmbient));
        values.SetVectorParam(index.diffuse, ToVector(state.materialDiffuse));
        values.SetVectorParam(index.specular, ToVector(state.materialSpecular));
        values.SetVectorParam(index.shininess, Splat(state.shininess));
    }
    const GfxFogParams& fog = device.GetFogParams();
    if (fog.mode >= 1)
    {
        values.SetVectorParam(index.fogColor, ToVector(fog.color));
        float params[4];
        ComputeFogParamsGLES(fog.mode, fog.start, fog.end, fog.density, params);
        values.SetVectorParam(index.fogParams, {params[0], params[1], params[2], params[3]});
    }
    // All four components carry the reference, so it does not matter which one a shader reads.
    values.SetVectorParam(index.alphaReference, Splat(state.alphaReference));
}

// Applies the pending per-draw material properties on top of the active GLSL program's own values,
// then clears them. Properties the program does not declare are skipped without an error.
void ApplyPropertyOverrides(GfxDevice& device, StateCacheGLES20& state, UniformCacheGLES* cache)
{
    const auto& records = device.GetMaterialProperties();
    if (records.empty())
        return;
    const float* values = device.GetMaterialPropertyValues().data();
    // Stays null for fixed function. The loop then stops at its first record, but the clearing at
    // the end still runs, so the overrides do not leak into a later draw.
    const GpuProgramParameters* params = state.activeProgram ? state.activeProgramParams : nullptr;
    for (const MaterialPropertyRecord& record : records)
    {
        if (!params)
            break;
        FastPropertyName name;
        name.index = record.name;
        // The offset counts floats, not bytes, because it is added to a float pointer.
        const float* value = values + record.offset;
        if (record.textureDimension != 0)
        {
            const GpuProgramParameters::TextureParameter* texture = params->FindTextureParam(name, record.textureDimension);
            if (texture)
            {
                TextureID id;
                // A texture's ID travels in the float array as raw bits. Copying the bytes keeps
                // them exact, where a float-to-integer conversion would change them.
                std::memcpy(&id, value, sizeof(id));
                device.SetTexture(kShaderFragment, texture->index, texture->samplerIndex, id, record.textureDimension, 0.0f);
            }
            continue;
        }
        int constantBuffer = -1;
        const GpuProgramParameters::ValueParameter* param = params->FindParam(name, &constantBuffer);
        // Only plain uniforms whose shape matches the record exactly are set. A three-component
        // value for a four-component uniform is skipped, and so is a parameter inside a constant
        // buffer.
        if (!param || constantBuffer != -1 || param->rowCount != record.rows || param->colCount != record.columns)
            continue;
        // Four-row values go straight to GL as a matrix, while single-row values pass through the
        // program's uniform cache. Two- and three-row values are ignored.
        if (param->rowCount == 4)
            gGL->UniformMatrix4fv(param->index, 1, GL_FALSE, value);
        else if (param->rowCount == 1 && cache)
            SetUniformGLES(*cache, param->type != 0, param->index, param->colCount, value);
    }
    // The overrides last for one draw. This comes after the loop because `records` and `values`
    // look into the device's lists.
    device.SetMaterialProperties(nullptr, 0, nullptr, 0);
}
} // namespace

void ClearFixedFunctionCachesGLES(FixedFunctionCachesGLES& caches)
{
    for (auto& [key, shader] : caches.vertexShaders)
        gGL->DeleteShader(shader);
    for (auto& [key, shader] : caches.fragmentShaders)
        gGL->DeleteShader(shader);
    // The map owns its programs through raw pointers, so each is deleted before the map is
    // cleared. References handed out by FindOrCreateFixedFunctionProgramGLES are dangling
    // afterwards.
    for (auto& [key, program] : caches.programs)
        delete program;
    caches.vertexShaders.clear();
    caches.fragmentShaders.clear();
    caches.programs.clear();
}

FixedFunctionProgramGLES& FindOrCreateFixedFunctionProgramGLES(FixedFunctionCachesGLES& caches,
                                                               const FixedFunctionState& key, int glslVersion,
                                                               uint32_t& currentProgram)
{
    auto found = caches.programs.find(key);
    if (found != caches.programs.end())
        return *found->second;

    // The shader maps compare only the part of the key that matters to their stage. Two keys that
    // differ only in fragment settings miss in `programs` but find the same vertex shader here, so
    // just the fragment shader is compiled.
    auto vertex = caches.vertexShaders.find(key);
    if (vertex == caches.vertexShaders.end())
    {
        const GLuint shader = gGL->CreateShader(GL_VERTEX_SHADER);
        CompileShaderGLES(shader, 0, GenerateFixedFunctionVertexProgramGLES(key, glslVersion));
        vertex = caches.vertexShaders.emplace(key, shader).first;
    }
    auto fragment = caches.fragmentShaders.find(key);
    if (fragment == caches.fragmentShaders.end())
    {
        const GLuint shader = gGL->CreateShader(GL_FRAGMENT_SHADER);
        CompileShaderGLES(shader, 1, GenerateFixedFunctionFragmentProgramGLES(key, glslVersion));
        fragment = caches.fragmentShaders.emplace(key, shader).first;
    }
    auto* program = new FixedFunctionProgramGLES(vertex->second, fragment->second, currentProgram);
    caches.programs.emplace(key, program);
    return *program;
}

// Its steps depend on each other: the world-view matrix feeds the matrix uploads, the built-in
// values must be set before a program is applied, and the program must be applied before its
// uniforms are written.
bool BeforeDrawCallGLES(GfxDevice& device, StateCacheGLES20& state, FixedFunctionCachesGLES& caches, int glslVersion)
{
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    // The low two bits mark the world-view product as stale. Only they are cleared: a mask of 7
    // becomes 4, so whatever the remaining bit tracks stays pending.
    if (state.matrixDirty & 3)
    {
        MultiplyMatrices4x4(&values.GetMatrixParam(kShaderMatView), &state.worldMatrix, &state.worldViewMatrix);
        state.matrixDirty &= ~3u;
    }
    SetBuiltinValues(device, state);

    const BuiltinShaderParamIndices* slots = nullptr;
    const GpuProgramParameters* params = nullptr;
    UniformCacheGLES* cache = nullptr;
    bool linked = true;
    if (state.activeProgram)
    {
        auto& program = static_cast<GlslGpuProgramGLES&>(*state.activeProgram);
        // The returned fog mode selects which of the program's uniform caches the later uniform
        // writes must go through.
        const int fogMode = ApplyGLSLProgramGLES(program, *state.activeProgramParams, state.activeProgramValues.data(),
                                                 device, state.currentGLProgram);
        params = state.activeProgramParams;
        slots = &params->GetBuiltinParams();
        cache = &program.GetUniformCache(fogMode);
        linked = program.GetGLProgram(0) != 0;
    }
    else
    {
        const BuiltinVectorIndices& index = kVectors;
        values.SetVectorParam(index.ffColor, ToVector(state.color));
        // The environment colours fill consecutive vector entries starting at textureEnvColor0,
        // and the loop stops at eight units whatever the active count is.
        for (int unit = 0; unit < state.activeTextureUnitCount && unit < 8; ++unit)
            values.SetVectorParam(index.textureEnvColor0 + unit, ToVector(state.textureUnits[unit].environmentColor));
        FixedFunctionState key;
        // The key captures the current state and fog mode, so an unchanged state finds its program
        // in the cache instead of generating it again.
        BuildFixedFunctionStateGLES(state, device.GetFogParams().mode, key);
        FixedFunctionProgramGLES& program =
            FindOrCreateFixedFunctionProgramGLES(caches, key, glslVersion, state.currentGLProgram);
        ApplyFixedFunctionProgramGLES(program, values, state.uniformBuffers, state.currentGLProgram);
        params = &program.GetParams();
        slots = &params->GetBuiltinParams();
        cache = &program.GetUniformCache();
        linked = program.GetProgram() != 0;
    }

    // Blocks need both an ES 3.0 shader version and the capability. Otherwise the writer gets no
    // store and handles plain uniforms only.
    const bool blocks = glslVersion >= 300 && GetGraphicsCaps().gles.hasUniformBuffers;
    const BuiltinMatrixWriter writer(params, blocks ? &state.uniformBuffers : nullptr);
    UploadBuiltinMatrices(*slots, state, values, writer);
    const BuiltinShaderParamIndices::ScaleEntry& scale = slots->scale;
    if (scale.index != -1 && scale.constantBuffer == -1)
        SetUniformGLES(*cache, false, scale.index, scale.dimension, &values.GetScaleParam().x);
    UploadTextureMatrices(*slots, state, writer);
    // Comes after the built-in uploads, so an override that targets the same uniform wins.
    ApplyPropertyOverrides(device, state, cache);
    // The matrix writes above went into the store, so the upload waits until the last of them is
    // done.
    if (blocks)
        UploadUniformBuffersGLES(state.uniformBuffers);
    return linked;
}

void SetTextureCombinersPreparedGLES(GfxDevice& device, StateCacheGLES20& state, int stageCount,
                                     const TextureCombinerStageGLES* stages, const PreparedTexture* textures,
                                     const Vector4f* constantColors)
{
    const int unitCount = GetGraphicsCaps().maxTexUnits;
    // Stages beyond the hardware's units are dropped: six stages on four units bind four.
    const int count = std::min(stageCount, unitCount);
    state.activeTextureUnitCount = count;
    for (int stage = 0; stage < count; ++stage)
    {
        ApplyPreparedTexture(device, stage, stage, textures[stage]);
        TextureUnitStateGLES& unit = state.textureUnits[stage];
        const Vector4f& color = constantColors[stage];
        unit.environmentColor = {color.x, color.y, color.z, color.w};
        unit.colorCombiner = stages[stage].colorCombiner;
        unit.alphaCombiner = stages[stage].alphaCombiner;
    }
    // Switches off texture generation for the units this pass leaves unused; with two stages on
    // four units, bits 2 and 3 are cleared. The limit of 32 keeps the shift within the mask's
    // width.
    for (int unit = count; unit < unitCount && unit < 32; ++unit)
    {
        state.positionTexGenMask &= ~(1u << unit);
        state.normalTexGenMask &= ~(1u << unit);
    }
    // A null program is what sends BeforeDrawCallGLES down its fixed-function branch.
    state.activeProgram = nullptr;
    state.activeProgramParams = nullptr;
    // Binding the stages can leave another unit active. GL and the cached unit number must change
    // together, or later binds would go to the wrong unit.
    if (state.activeTextureUnit != 0)
    {
        gGL->ActiveTexture(GL_TEXTURE0);
        state.activeTextureUnit = 0;
    }
}

TextureCombinerStageGLES TextureBindingToStageGLES(const ZudadoDor::TextureBinding& binding)
{
    TextureCombinerStageGLES stage;
    stage.textureProperty = binding.texture.index;
    stage.matrixProperty = binding.matrix.index;
    stage.colorCombiner = binding.colorCombiner;
    stage.alphaCombiner = binding.alphaCombiner;
    // The array order fixes that index 0 to 3 means x to w. For each component both the literal
    // and the property name are kept, and PrepareTextureCombinersGLES chooses between them once a
    // sheet is known.
    const ZudadoDor::ParserValue* components[4] = {&binding.constantColor.x, &binding.constantColor.y,
                                                   &binding.constantColor.z, &binding.constantColor.w};
    for (int i = 0; i < 4; ++i)
    {
        stage.constantColor[i] = components[i]->value;
        stage.constantColorProperties[i] = components[i]->name.index;
    }
    stage.constantVectorProperty = binding.constantColor.name.index;
    return stage;
}

void PrepareTextureCombinersGLES(const TextureCombinersHandle& handle, const ZudadoDor::PropertySheet* sheet,
                                 int unitCount, std::vector<PreparedTexture>& textures, std::vector<Vector4f>& colors)
{
    using namespace ZudadoDor;
    const int count = std::min(handle.stageCount, unitCount);
    // A negative count would turn into a huge size when passed to assign, hence the lower bound of
    // zero.
    textures.assign(std::max(count, 0), PreparedTexture());
    for (int i = 0; i < count; ++i)
    {
        const TextureCombinerStageGLES& stage = handle.stages[i];
        FastPropertyName texture, matrix;
        texture.index = stage.textureProperty;
        matrix.index = stage.matrixProperty;
        PropertySource source;
        TexEnv* texEnv = LookupTexEnv(sheet, texture, kTexDimAny, source);
        texEnv->PrepareData(texture.index, matrix, sheet, textures[i]);
    }
    // Sized by all stages, not by the clamped count, so the two outputs can differ in length: six
    // stages with a unit count of 4 give four textures and six colours.
    colors.assign(handle.stages.size(), Vector4f());
    for (size_t i = 0; i < handle.stages.size(); ++i)
    {
        const TextureCombinerStageGLES& stage = handle.stages[i];
        PropertySource source;
        // A property for the whole vector takes precedence over the components' own names and
        // literals.
        if (stage.constantVectorProperty != -1)
        {
            FastPropertyName name;
            name.index = stage.constantVectorProperty;
            colors[i] = *LookupVector(sheet, name, source);
            continue;
        }
        float values[4];
        for (int c = 0; c < 4; ++c)
        {
            FastPropertyName name;
            name.index = stage.constantColorProperties[c];
            // Decided per component, so one colour can mix sources, such as literal red, green and
            // blue with an alpha read from the sheet.
            values[c] = name.IsValid() ? *LookupFloat(sheet, name, source) : stage.constantColor[c];
        }
        colors[i] = {values[0], values[1], values[2], values[3]};
    }
}
