// The client's render state, transforms, lighting, textures and shaders.
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"

#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/GfxDevice/GfxThreadableDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Shaders/PreparedTexture.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/Shaders/TextureBinding.h"

#include <algorithm>
#include <cstring>

namespace
{
// Keys hold the description's fields with zero padding, so that equal
// descriptions always find the same record.
std::array<uint8_t, sizeof(BlendStateDesc)> ClientStateKey(const BlendStateDesc& desc)
{
    std::array<uint8_t, sizeof(BlendStateDesc)> key{};
    std::memcpy(key.data(), &desc, sizeof desc); // nine ints, no padding
    return key;
}

std::array<uint8_t, sizeof(DepthStateDesc)> ClientStateKey(const DepthStateDesc& desc)
{
    std::array<uint8_t, sizeof(DepthStateDesc)> key{};
    key[0] = desc.zWrite;
    std::memcpy(key.data() + offsetof(DepthStateDesc, zTest), &desc.zTest, sizeof desc.zTest);
    return key;
}

std::array<uint8_t, sizeof(StencilStateDesc)> ClientStateKey(const StencilStateDesc& desc)
{
    std::array<uint8_t, sizeof(StencilStateDesc)> key{};
    key[0] = desc.enabled;
    key[1] = desc.readMask;
    key[2] = desc.writeMask;
    std::memcpy(key.data() + offsetof(StencilStateDesc, frontComp), &desc.frontComp,
                sizeof(StencilStateDesc) - offsetof(StencilStateDesc, frontComp));
    return key;
}

std::array<uint8_t, sizeof(RasterStateDesc)> ClientStateKey(const RasterStateDesc& desc)
{
    std::array<uint8_t, sizeof(RasterStateDesc)> key{};
    std::memcpy(key.data(), &desc, sizeof desc); // three 4-byte fields
    return key;
}

// The record for a description: the map's, or a new one (second = true).
template <class Map, class Desc>
std::pair<typename Map::mapped_type*, bool> FindOrAddClientState(Map& map, const Desc& desc)
{
    auto [it, inserted] = map.try_emplace(ClientStateKey(desc));
    if (inserted)
        it->second.desc = desc;
    return {&it->second, inserted};
}

void CopyColor(float out[4], const ColorRGBAf& color)
{
    out[0] = color.r;
    out[1] = color.g;
    out[2] = color.b;
    out[3] = color.a;
}

// Fills a matrix record in the stream straight from the caller's matrix.
auto MatrixFill(const Matrix4x4f& matrix)
{
    return [&matrix](GfxCmd::Matrix& record) { std::memcpy(record.m, matrix.GetPtr(), sizeof record.m); };
}
} // namespace

void GfxDeviceClient::InvalidateState()
{
    m_WorldMatrix.SetIdentity();
    m_ProjectionMatrix.SetIdentity();
    m_WorldViewMatrix.SetIdentity();
    m_DeviceProjectionMatrix.SetIdentity();
    m_BuiltinParamValues.GetWritableMatrixParam(kShaderMatView).SetIdentity();
    m_BuiltinParamValues.GetWritableMatrixParam(kShaderMatProjection).SetIdentity();
    m_MatrixDirty = 7;
    m_FogParams.mode = -1;
    m_FogParams.color = ColorRGBAf(-1, -1, -1, -1);
    m_FogParams.start = m_FogParams.end = m_FogParams.density = -1.0f;
    if (!m_Serialize)
        return Real().InvalidateState();
    WriteCommand(GfxCommandId::InvalidateState);
}

void GfxDeviceClient::SetReservedValue(int value)
{
    GfxDevice::SetReservedValue(value);
    if (!m_Serialize)
        return Real().SetReservedValue(value);
    WriteCommand(GfxCommandId::SetDeviceSetting, int32_t(value));
}

void GfxDeviceClient::Clear(unsigned clearFlags, const ColorRGBAf& color, float depth, int stencil)
{
    if (clearFlags & kGfxClearColor)
        for (int i = 0; i < m_ActiveColorCount; ++i)
            if (ClientDeviceRenderSurface* surface = m_ActiveColorSurfaces[i])
                surface->contents = kSurfaceContentsCleared;
    if ((clearFlags & (kGfxClearDepth | kGfxClearStencil)) && m_ActiveDepthSurface)
        m_ActiveDepthSurface->contents = kSurfaceContentsCleared;
    if (!m_Serialize)
        return Real().Clear(clearFlags, color, depth, stencil);
    GfxCmd::Clear record{clearFlags, {}, depth, stencil};
    CopyColor(record.color, color);
    WriteCommand(GfxCommandId::Clear, record);
    Submit();
}

void GfxDeviceClient::SetInvertProjectionMatrix(bool invert)
{
    if (GetInvertProjectionMatrix() == invert)
        return;
    GfxDevice::SetInvertProjectionMatrix(invert);
    if (!m_Serialize)
        return Real().SetInvertProjectionMatrix(invert);
    WriteCommand(GfxCommandId::SetInvertProjectionMatrix, uint32_t(invert));
}

DeviceBlendState* GfxDeviceClient::CreateBlendState(const BlendStateDesc& desc)
{
    auto [record, isNew] = FindOrAddClientState(m_BlendStates, desc);
    if (!isNew)
        return record;
    if (!m_Serialize)
        record->real = Real().CreateBlendState(desc);
    else
    {
        WriteCommand(GfxCommandId::CreateBlendState, record);
        Submit();
    }
    return record;
}

DeviceDepthState* GfxDeviceClient::CreateDepthState(const DepthStateDesc& desc)
{
    auto [record, isNew] = FindOrAddClientState(m_DepthStates, desc);
    if (!isNew)
        return record;
    if (!m_Serialize)
        record->real = Real().CreateDepthState(desc);
    else
    {
        WriteCommand(GfxCommandId::CreateDepthState, record);
        Submit();
    }
    return record;
}

DeviceStencilState* GfxDeviceClient::CreateStencilState(const StencilStateDesc& desc)
{
    auto [record, isNew] = FindOrAddClientState(m_StencilStates, desc);
    if (!isNew)
        return record;
    if (!m_Serialize)
        record->real = Real().CreateStencilState(desc);
    else
    {
        WriteCommand(GfxCommandId::CreateStencilState, record);
        Submit();
    }
    return record;
}

DeviceRasterState* GfxDeviceClient::CreateRasterState(const RasterStateDesc& desc)
{
    auto [record, isNew] = FindOrAddClientState(m_RasterStates, desc);
    if (!isNew)
        return record;
    if (!m_Serialize)
        record->real = Real().CreateRasterState(desc);
    else
    {
        WriteCommand(GfxCommandId::CreateRasterState, record);
        Submit();
    }
    return record;
}

void GfxDeviceClient::SetBlendState(const DeviceBlendState* state, float alphaRef)
{
    auto* record = static_cast<const ClientDeviceBlendState*>(state);
    if (!m_Serialize)
        return Real().SetBlendState(record ? record->real : nullptr, alphaRef);
    m_CurrentQueue->WriteWordAndTwoValues(static_cast<uint32_t>(GfxCommandId::SetBlendState), record, alphaRef);
}

void GfxDeviceClient::SetRasterState(const DeviceRasterState* state)
{
    auto* record = static_cast<const ClientDeviceRasterState*>(state);
    if (!m_Serialize)
        return Real().SetRasterState(record ? record->real : nullptr);
    WriteCommand(GfxCommandId::SetRasterState, record);
}

void GfxDeviceClient::SetDepthState(const DeviceDepthState* state)
{
    auto* record = static_cast<const ClientDeviceDepthState*>(state);
    if (!m_Serialize)
        return Real().SetDepthState(record ? record->real : nullptr);
    WriteCommand(GfxCommandId::SetDepthState, record);
}

void GfxDeviceClient::SetStencilState(const DeviceStencilState* state, int stencilRef)
{
    auto* record = static_cast<const ClientDeviceStencilState*>(state);
    if (!m_Serialize)
        return Real().SetStencilState(record ? record->real : nullptr, stencilRef);
    m_CurrentQueue->WriteWordAndTwoValues(static_cast<uint32_t>(GfxCommandId::SetStencilState), record,
                                          int32_t(stencilRef));
}

void GfxDeviceClient::SetSRGBWrite(bool enable)
{
    m_SRGBWrite = enable;
    if (!m_Serialize)
        return Real().SetSRGBWrite(enable);
    WriteCommand(GfxCommandId::SetSRGBWrite, uint32_t(enable));
}

void GfxDeviceClient::SetUserBackfaceMode(bool enable)
{
    if (!m_Serialize)
        return Real().SetUserBackfaceMode(enable);
    WriteCommand(GfxCommandId::SetUserBackfaceMode, uint32_t(enable));
}

void GfxDeviceClient::SetWireframe(bool wire)
{
    m_Wireframe = wire;
    if (!m_Serialize)
        return Real().SetWireframe(wire);
    WriteCommand(GfxCommandId::SetWireframe, uint32_t(wire));
}

void GfxDeviceClient::SetWorldMatrix(const Matrix4x4f& matrix)
{
    m_WorldMatrix = matrix;
    m_MatrixDirty |= 1;
    if (!m_Serialize)
        return Real().SetWorldMatrix(matrix);
    WriteCommandFilled<GfxCmd::Matrix>(GfxCommandId::SetWorldMatrix, MatrixFill(matrix));
}

void GfxDeviceClient::SetViewMatrix(const Matrix4x4f& matrix)
{
    m_BuiltinParamValues.SetMatrixParam(kShaderMatView, matrix);
    int viewProjection = -1;
    if (GetBuiltinMatrixParamIndex("ruvov_MatrixVP", &viewProjection))
        MultiplyMatrices4x4(
            &m_DeviceProjectionMatrix, &matrix,
            &m_BuiltinParamValues.GetWritableMatrixParam(viewProjection & FastPropertyName::kIndexMask));
    m_WorldMatrix.SetIdentity();
    m_MatrixDirty |= 3;
    if (!m_Serialize)
        return Real().SetViewMatrix(matrix);
    WriteCommandFilled<GfxCmd::Matrix>(GfxCommandId::SetViewMatrix, MatrixFill(matrix));
}

void GfxDeviceClient::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_ProjectionMatrix = matrix;
    m_DeviceProjectionMatrix = matrix;
    CalculateDeviceProjectionMatrix(m_DeviceProjectionMatrix, m_UsesOpenGLTextureCoords, GetInvertProjectionMatrix());
    m_BuiltinParamValues.SetMatrixParam(kShaderMatProjection, m_DeviceProjectionMatrix);
    m_MatrixDirty |= 4;
    if (!m_Serialize)
        return Real().SetProjectionMatrix(matrix);
    WriteCommandFilled<GfxCmd::Matrix>(GfxCommandId::SetProjectionMatrix, MatrixFill(matrix));
}

void GfxDeviceClient::GetWorldViewMatrix(Matrix4x4f& out) const
{
    if (m_MatrixDirty & 3)
    {
        MultiplyMatrices4x4(&GetViewMatrix(), &m_WorldMatrix, &m_WorldViewMatrix);
        m_MatrixDirty &= ~3u;
    }
    out = m_WorldViewMatrix;
}

void GfxDeviceClient::SetRuvovScale(float scale)
{
    GfxDevice::SetRuvovScale(scale);
    if (!m_Serialize)
        return Real().SetRuvovScale(scale);
    WriteCommand(GfxCommandId::SetScaleValue, scale);
}

void GfxDeviceClient::SetNormalizationBackface(int normalizationMode, bool backface)
{
    if (!m_Serialize)
        return Real().SetNormalizationBackface(normalizationMode, backface);
    WriteCommand(
        GfxCommandId::SetNormalizationBackface,
        GfxCmd::NormalizationBackface{.mode = normalizationMode, .backface = uint8_t(backface), .padding = {}});
}

void GfxDeviceClient::SetFFLighting(bool on, bool separateSpecular, int colorMaterial)
{
    if (!m_Serialize)
        return Real().SetFFLighting(on, separateSpecular, colorMaterial);
    WriteCommand(GfxCommandId::SetFFLighting, GfxCmd::FFLighting{.on = uint8_t(on),
                                                                 .separateSpecular = uint8_t(separateSpecular),
                                                                 .padding = {},
                                                                 .colorMaterial = colorMaterial});
}

void GfxDeviceClient::SetMaterial(const ColorRGBAf& ambient, const ColorRGBAf& diffuse, const ColorRGBAf& specular,
                                  const ColorRGBAf& emissive, float shininess)
{
    if (!m_Serialize)
        return Real().SetMaterial(ambient, diffuse, specular, emissive, shininess);
    GfxCmd::Material record{};
    CopyColor(record.ambient, ambient);
    CopyColor(record.diffuse, diffuse);
    CopyColor(record.specular, specular);
    CopyColor(record.emissive, emissive);
    record.shininess = shininess;
    WriteCommand(GfxCommandId::SetMaterial, record);
}

void GfxDeviceClient::SetColor(const ColorRGBAf& color)
{
    if (!m_Serialize)
        return Real().SetColor(color);
    WriteCommandFilled<GfxCmd::Vector4>(GfxCommandId::SetColor,
                                        [&](GfxCmd::Vector4& record) { CopyColor(record.v, color); });
}

void GfxDeviceClient::SetViewport(int x, int y, int width, int height)
{
    m_Viewport[0] = x;
    m_Viewport[1] = y;
    m_Viewport[2] = width;
    m_Viewport[3] = height;
    if (!m_Serialize)
        return Real().SetViewport(x, y, width, height);
    WriteCommandOf<GfxCmd::Rect>(GfxCommandId::SetViewport, int32_t(x), int32_t(y), int32_t(width), int32_t(height));
}

void GfxDeviceClient::GetViewport(int* values) const { std::copy(m_Viewport, m_Viewport + 4, values); }

void GfxDeviceClient::SetScissorRect(int x, int y, int width, int height)
{
    m_ScissorRect[0] = x;
    m_ScissorRect[1] = y;
    m_ScissorRect[2] = width;
    m_ScissorRect[3] = height;
    m_ScissorEnabled = 1;
    if (!m_Serialize)
        return Real().SetScissorRect(x, y, width, height);
    WriteCommandOf<GfxCmd::Rect>(GfxCommandId::SetScissorRect, int32_t(x), int32_t(y), int32_t(width), int32_t(height));
}

void GfxDeviceClient::DisableScissor()
{
    m_ScissorEnabled = 0;
    if (!m_Serialize)
        return Real().DisableScissor();
    WriteCommand(GfxCommandId::DisableScissor);
}

void GfxDeviceClient::GetScissorRect(int* values) const { std::copy(m_ScissorRect, m_ScissorRect + 4, values); }

// Texture combiners.

TextureCombinersHandle* GfxDeviceClient::CreateTextureCombiners(int count, const ZudadoDor::TextureBinding* stages,
                                                                const ZudadoDor::PropertySheet* sheet,
                                                                bool hasVertexColor, bool separateSpecular)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (count > caps.maxTexUnits || count < 0)
        return nullptr;
    for (int i = 0; i < count; ++i)
    {
        int dimension = -1, texGen = -1;
        ZudadoDor::GetTexEnvDimensionAndTexGen(sheet, stages[i].texture, dimension, texGen);
        if (dimension == 3 && !caps.has3DTexture)
            return nullptr;
    }
    auto* record = new ClientDeviceTextureCombiners;
    record->count = count;
    record->stages = count > 0 ? new ZudadoDor::TextureBinding[count] : nullptr;
    std::copy(stages, stages + count, record->stages);
    if (!m_Serialize)
        record->real = Real().CreateTextureCombiners(count, stages, sheet, hasVertexColor, separateSpecular);
    else
    {
        SetRecordFailed();
        WriteCommand(GfxCommandId::CreateTextureCombiners, record);
        Write(GfxCmd::TextureCombinersInfo{count, uint8_t(hasVertexColor), uint8_t(separateSpecular), {}});
    }
    return reinterpret_cast<TextureCombinersHandle*>(record);
}

void GfxDeviceClient::DeleteTextureCombiners(TextureCombinersHandle*& handle)
{
    auto* record = reinterpret_cast<ClientDeviceTextureCombiners*>(handle);
    handle = nullptr;
    if (!record)
        return;
    if (m_Serialize && !HasRenderSideFailed())
    {
        WriteCommand(GfxCommandId::DeleteTextureCombiners, record);
        return;
    }
    // A stopped render side keeps its real combiners until its device goes.
    if (!m_Serialize)
        Real().DeleteTextureCombiners(record->real);
    DestroyClientTextureCombiners(record);
}

void DestroyClientTextureCombiners(ClientDeviceTextureCombiners* record)
{
    delete[] record->stages;
    delete record;
}

void GfxDeviceClient::SetTextureCombiners(TextureCombinersHandle* handle, const ZudadoDor::PropertySheet* sheet)
{
    auto* record = reinterpret_cast<ClientDeviceTextureCombiners*>(handle);
    if (!record)
        return;
    for (int i = 0; i < record->count; ++i)
    {
        int dimension = -1, texGen = 0;
        ZudadoDor::GetTexEnvDimensionAndTexGen(sheet, record->stages[i].texture, dimension, texGen);
        UpdateTexGenMasks(i, std::max(texGen, 0));
    }
    const uint32_t keep = record->count >= 32 ? ~0u : (1u << record->count) - 1u;
    m_TexGenPositionMask &= keep;
    m_TexGenNormalMask &= keep;
    if (!m_Serialize)
        return Real().SetTextureCombiners(record->real, sheet);
    const int count = std::max(record->count, 0);
    std::vector<PreparedTexture> textures(static_cast<size_t>(count));
    std::vector<Vector4f> colors(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        const ZudadoDor::TextureBinding& stage = record->stages[i];
        ZudadoDor::PropertySource source;
        ZudadoDor::TexEnv* texEnv = ZudadoDor::LookupTexEnv(sheet, stage.texture, kTexDimAny, source);
        texEnv->PrepareData(stage.texture.index, stage.matrix, sheet, textures[size_t(i)]);
        const ZudadoDor::ParserVector& constant = stage.constantColor;
        if (constant.name.IsValid())
        {
            colors[size_t(i)] = *ZudadoDor::LookupVector(sheet, constant.name, source);
            continue;
        }
        const ZudadoDor::ParserValue* parts[4] = {&constant.x, &constant.y, &constant.z, &constant.w};
        float values[4];
        for (int c = 0; c < 4; ++c)
            values[c] =
                parts[c]->name.IsValid() ? *ZudadoDor::LookupFloat(sheet, parts[c]->name, source) : parts[c]->value;
        colors[size_t(i)] = Vector4f(values[0], values[1], values[2], values[3]);
    }
    WriteTextureCombiners(record, textures.data(), colors.data());
}

void GfxDeviceClient::SetTextureCombinersPrepared(TextureCombinersHandle* handle, const PreparedTexture* textures,
                                                  const Vector4f* constantColors)
{
    auto* record = reinterpret_cast<ClientDeviceTextureCombiners*>(handle);
    if (!record)
        return;
    if (!m_Serialize)
    {
        if (GfxThreadableDevice* real = RealThreadable())
            real->SetTextureCombinersPrepared(record->real, textures, constantColors);
        return;
    }
    WriteTextureCombiners(record, textures, constantColors);
}

void GfxDeviceClient::WriteTextureCombiners(ClientDeviceTextureCombiners* record, const PreparedTexture* textures,
                                            const Vector4f* colors)
{
    const uint32_t count = static_cast<uint32_t>(std::max(record->count, 0));
    if (!CanWriteBlock(count * uint32_t(sizeof(PreparedTexture) + sizeof(Vector4f)), "SetTextureCombiners"))
        return;
    WriteCommand(GfxCommandId::SetTextureCombiners, record);
    WriteBytes(textures, count * uint32_t(sizeof(PreparedTexture)), 4);
    WriteBytes(colors, count * uint32_t(sizeof(Vector4f)), 4);
    Submit();
}

// Textures.

void GfxDeviceClient::SetTexture(int shaderType, int unit, int sampler, TextureID texture, int dimension, float mipBias)
{
    if (!m_Serialize)
        return Real().SetTexture(shaderType, unit, sampler, texture, dimension, mipBias);
    WriteCommandOf<GfxCmd::SetTexture>(GfxCommandId::SetTexture, int32_t(shaderType), int32_t(unit), int32_t(sampler),
                                       int32_t(texture), int32_t(dimension), mipBias);
}

void GfxDeviceClient::SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int anisoLevel,
                                       bool hasMipMaps, int colorSpace)
{
    if (!m_Serialize)
        return Real().SetTextureParams(texture, dimension, filter, wrap, anisoLevel, hasMipMaps, colorSpace);
    WriteCommand(GfxCommandId::SetTextureParams,
                 GfxCmd::TextureParams{
                     int32_t(texture), dimension, filter, wrap, anisoLevel, uint8_t(hasMipMaps), {}, colorSpace});
    Submit();
}

void GfxDeviceClient::UpdateTexGenMasks(int unit, int mode)
{
    if (unit < 0 || unit >= 32)
        return;
    const uint32_t bit = 1u << unit;
    const bool position = mode == 2 || mode == 3;
    const bool normal = mode == 1 || mode == 4 || mode == 5;
    m_TexGenPositionMask = position ? (m_TexGenPositionMask | bit) : (m_TexGenPositionMask & ~bit);
    m_TexGenNormalMask = normal ? (m_TexGenNormalMask | bit) : (m_TexGenNormalMask & ~bit);
}

void GfxDeviceClient::SetTextureTransform(int unit, int dimension, int texGenMode, bool identity,
                                          const float matrix[16])
{
    UpdateTexGenMasks(unit, texGenMode);
    if (!m_Serialize)
        return Real().SetTextureTransform(unit, dimension, texGenMode, identity, matrix);
    GfxCmd::TextureTransform record{unit, dimension, texGenMode, uint8_t(identity), {}, {}};
    std::memcpy(record.matrix, matrix, sizeof record.matrix);
    WriteCommand(GfxCommandId::SetTextureTransform, record);
}

void GfxDeviceClient::SetTextureName(TextureID texture, const char* name)
{
    if (!m_Serialize)
        return Real().SetTextureName(texture, name);
    const char* text = name ? name : "";
    const uint32_t length = static_cast<uint32_t>(std::strlen(text)) + 1;
    if (!CanWriteBlock(length, "SetTextureName"))
        return;
    WriteCommand(GfxCommandId::SetTextureName, GfxCmd::TextureName{int32_t(texture), int32_t(length)});
    WriteBytes(text, length, 1);
}

void GfxDeviceClient::SetMaterialProperties(const MaterialPropertyRecord* records, size_t recordCount,
                                            const float* values, size_t valueCount)
{
    GfxDevice::SetMaterialProperties(records, recordCount, values, valueCount);
    if (!m_Serialize)
        return Real().SetMaterialProperties(records, recordCount, values, valueCount);
    const uint64_t bytes = recordCount * sizeof(MaterialPropertyRecord) + valueCount * 4;
    if (!CanWriteBlock(static_cast<uint32_t>(std::min<uint64_t>(bytes, UINT32_MAX)), "SetMaterialProperties"))
        return;
    WriteCommand(GfxCommandId::SetMaterialProperties,
                 GfxCmd::MaterialProperties{int32_t(recordCount & 0x0FFFFFFF), int32_t(valueCount)});
    WriteBytes(records, static_cast<uint32_t>(recordCount * sizeof(MaterialPropertyRecord)), 4);
    WriteBytes(values, static_cast<uint32_t>(valueCount * 4), 4);
}

// Programs and shaders.

GpuProgram* GfxDeviceClient::CreateGpuProgram(const std::string& source, CreateGpuProgramOutput& output)
{
    // While this thread owns the device the render side must not touch it.
    if (!m_Threaded || m_OwnershipDepth > 0)
        return Real().CreateGpuProgram(source, output);
    GpuProgram* result = nullptr;
    ThreadedStreamBuffer* queue = m_CurrentQueue;
    m_CurrentQueue = &m_Contexts[0].queue;
    WriteCommand(GfxCommandId::CreateGpuProgram, GfxCmd::CreateGpuProgram{source.c_str(), &output, &result});
    SubmitAndWait();
    m_CurrentQueue = queue;
    return result;
}

int GfxDeviceClient::PrepareFogVariant(GpuProgram* program, GpuProgramParameters& params, ChannelAssigns& channels,
                                       int fogMode)
{
    if (!m_Threaded || m_OwnershipDepth > 0)
    {
        GfxThreadableDevice* real = RealThreadable();
        return real ? real->PrepareFogVariant(program, params, channels, fogMode) : 0;
    }
    int32_t result = 0;
    ThreadedStreamBuffer* queue = m_CurrentQueue;
    m_CurrentQueue = &m_Contexts[0].queue;
    WriteCommand(GfxCommandId::CreateShaderParameters,
                 GfxCmd::CreateShaderParameters{program, &params, &channels, fogMode, &result});
    SubmitAndWait();
    m_CurrentQueue = queue;
    params.MakeReady();
    return result;
}

void GfxDeviceClient::SetShadersPrepared(const ChannelAssigns* channels, GpuProgram* const programs[kShaderTypeCount],
                                         const GpuProgramParameters* const params[kShaderTypeCount],
                                         const uint8_t* const values[kShaderTypeCount])
{
    DisplayListContext& context = *m_CurrentContext;
    context.shadersSet = true;
    if (!m_Serialize)
    {
        for (int type = 0; type < kShaderTypeCount; ++type)
            context.shaderTypeActive[type] = programs[type] != nullptr;
        if (GfxThreadableDevice* real = RealThreadable())
            real->SetShadersPrepared(channels, programs, params, values);
        return;
    }
    // The sizes stay in registers and are stored one by one: an array of them
    // copied as one wide block would be read back before its narrow stores
    // could be forwarded.
    uint32_t sizes[kShaderTypeCount];
    uint32_t total = 0;
#pragma GCC unroll 6
    for (int type = 0; type < kShaderTypeCount; ++type)
    {
        context.shaderTypeActive[type] = programs[type] != nullptr;
        sizes[type] = values[type] && params[type] ? uint32_t(std::max(params[type]->GetValuesSize(), 0)) : 0;
        total += sizes[type];
    }
    if (!CanWriteBlock(total, "SetShaders"))
        return;
    const auto fill = [&](GfxCmd::SetShaders& record) {
        std::memcpy(record.programs, programs, sizeof(record.programs));
        std::memcpy(record.params, params, sizeof(record.params));
#pragma GCC unroll 6
        for (int type = 0; type < kShaderTypeCount; ++type)
            record.sizes[type] = int32_t(sizes[type]);
    };
    // The value blocks follow the record one after another, byte-aligned: in
    // the record's reservation when all fit as they are, else one by one.
    const uint32_t id = static_cast<uint32_t>(GfxCommandId::SetShaders);
    if (uint8_t* destination = m_CurrentQueue->TryWriteWordFillAndTail<GfxCmd::SetShaders>(id, total, fill))
    {
#pragma GCC unroll 6
        for (int type = 0; type < kShaderTypeCount; ++type)
            if (sizes[type] > 0)
            {
                std::memcpy(destination, values[type], sizes[type]);
                destination += sizes[type];
            }
        return;
    }
    m_CurrentQueue->WriteWordAndFill<GfxCmd::SetShaders>(id, fill);
    for (int type = 0; type < kShaderTypeCount; ++type)
        WriteBytes(values[type], sizes[type], 1);
}

bool GfxDeviceClient::IsShaderActive(int shaderType) const
{
    return shaderType >= 0 && shaderType < kShaderTypeCount && m_CurrentContext->shaderTypeActive[shaderType] != 0;
}

void GfxDeviceClient::DestroySubProgram(ZudadoDor::SubProgram* subProgram)
{
    if (!m_Serialize)
        return Real().DestroySubProgram(subProgram);
    WriteCommand(GfxCommandId::DestroySubProgram, subProgram);
}

void GfxDeviceClient::EnsureConstantBuffer(FastPropertyName name, int byteSize)
{
    if (!m_Serialize)
        return Real().EnsureConstantBuffer(name, byteSize);
    WriteCommand(GfxCommandId::DeclareConstantBuffer, GfxCmd::ConstantBuffer{name.index, byteSize});
}

// Lights and fog.

void GfxDeviceClient::DisableLights(int startLight)
{
    for (int light = std::max(startLight, 0); light < kMaxSupportedVertexLights; ++light)
    {
        m_BuiltinParamValues.SetVectorParam(kShaderVecLightPosition0 + light, {0, 0, 1, 0});
        m_BuiltinParamValues.SetVectorParam(kShaderVecLightColor0 + light, {0, 0, 0, 0});
    }
    if (!m_Serialize)
        return Real().DisableLights(startLight);
    WriteCommand(GfxCommandId::DisableLights, int32_t(startLight));
}

void GfxDeviceClient::SetLight(int light, const FixedFunctionLight& data)
{
    if (light < 0 || light >= kMaxSupportedVertexLights)
        return;
    SetupVertexLightParams(*this, light, data);
    if (!m_Serialize)
        return Real().SetLight(light, data);
    WriteCommand(GfxCommandId::SetLight, int32_t(light));
    Write(data);
}

void GfxDeviceClient::SetAmbient(const ColorRGBAf& ambient)
{
    int index = -1;
    if (FindBuiltinVectorParamIndex("glstate_lightmodel_ambient", &index))
        m_BuiltinParamValues.SetVectorParam(index, {ambient.r, ambient.g, ambient.b, ambient.a});
    if (!m_Serialize)
        return Real().SetAmbient(ambient);
    GfxCmd::Vector4 record;
    CopyColor(record.v, ambient);
    WriteCommand(GfxCommandId::SetAmbient, record);
}

void GfxDeviceClient::EnableFog(const GfxFogParams& fog)
{
    m_FogParams = fog;
    if (!m_Serialize)
        return Real().EnableFog(fog);
    WriteCommand(GfxCommandId::EnableFog);
    if (m_IsRecording)
        m_CurrentContext->fogOffset = static_cast<int32_t>(m_CurrentQueue->GetCurrentSize());
    Write(fog);
}

void GfxDeviceClient::DisableFog()
{
    m_FogParams.mode = 0;
    if (m_IsRecording)
        m_CurrentContext->fogOffset = -2;
    if (!m_Serialize)
        return Real().DisableFog();
    WriteCommand(GfxCommandId::DisableFog);
}

// Tex-gen queries: none while a vertex program is active; the per-unit
// queries answer unit 0's bit.

bool GfxDeviceClient::UnitTexGenUsesPosition(int) const
{
    return !IsShaderActive(kShaderVertex) && (m_TexGenPositionMask & 1u) != 0;
}

bool GfxDeviceClient::UnitTexGenUsesNormal(int) const
{
    return !IsShaderActive(kShaderVertex) && (m_TexGenNormalMask & 1u) != 0;
}

bool GfxDeviceClient::AnyTexGenUsesPosition() const
{
    return !IsShaderActive(kShaderVertex) && m_TexGenPositionMask != 0;
}
bool GfxDeviceClient::AnyTexGenUsesNormal() const { return !IsShaderActive(kShaderVertex) && m_TexGenNormalMask != 0; }
