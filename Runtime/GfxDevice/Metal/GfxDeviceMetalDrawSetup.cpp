// The Metal device between selecting programs and issuing a draw: a pass's
// programs and constant block, the built-in matrices of each draw, property
// blocks, vertex streams, fog and the transforms behind the built-ins.
#include "Platform/Metal/MetalBuffer.h"
#include "Platform/Metal/MetalRenderCommandEncoder.h"
#include "Runtime/Base/Log.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/Metal/GpuProgramMetal.h"
#include "Runtime/GfxDevice/Metal/MetalFogPatch.h"
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"
#include "Runtime/GfxDevice/Metal/MetalRenderPass.h"
#include "Runtime/GfxDevice/Metal/MetalShaderConstants.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// Stage loops that bind programs or write constants start here, so entry 0 of the per-stage arrays
// is never filled by a pass; only InvalidateState walks it too.
constexpr int kFirstStage = 1;
// One slot is two four-component values: fog parameters at byte 0 and fog colour at byte 16. The
// ring below therefore holds 32768 / 32 = 1024 slots.
constexpr int kFogSlotBytes = 32;
constexpr int kFogRingBytes = 32768;
// Must match the lengths of m_StreamBuffers and m_StreamOffsets.
constexpr int kStreamCount = 4;

// Positions in the matrices array of BuiltinShaderParamIndices. Texture matrices take one slot per
// unit from 6 on, which leaves room for eight (6 to 13) before the normal matrix at 14.
enum StateMatrixSlot
{
    kSlotMVP = 0,
    kSlotModelView = 1,
    kSlotObject2World = 2,
    kSlotWorld2Object = 3,
    kSlotTransposeModelView = 4,
    kSlotInvTransModelView = 5,
    kSlotTexture0 = 6,
    kSlotNormalMatrix = 14,
};

MTLRenderCommandEncoder* CurrentMetalEncoder() { return GetMetalFrameState().renderEncoder; }

// Leaves out elements 12 to 14, the translation, and the fourth row at 3, 7, 11 and 15, so an
// affine matrix stays affine.
void ScaleUpper3x3(Matrix4x4f& matrix, float scale)
{
    for (int index : {0, 1, 2, 4, 5, 6, 8, 9, 10})
        matrix[index] *= scale;
}

Matrix4x4f TransposedMatrix(const Matrix4x4f& matrix)
{
    Matrix4x4f transposed = matrix;
    transposed.Transpose();
    return transposed;
}

// The index is a byte offset into the stage's block; a negative one means the program doesn't use
// the matrix, and nothing is written. The 64 bytes are copied in the order they are held.
void StoreBuiltinMatrix(uint8_t* block, const BuiltinShaderParamIndices::MatrixEntry& entry, const Matrix4x4f& value)
{
    if (entry.index >= 0)
        std::memcpy(block + entry.index, value.GetPtr(), sizeof(float) * 16);
}
} // namespace

// Forgets all that is remembered as bound, so that the comparisons which skip repeated binds fail
// and the next draw sends its state again.
void GfxDeviceMetal::InvalidateState()
{
    for (MetalStageConstants& held : m_StageConstants)
        held = MetalStageConstants{};
    m_Blend = nullptr;
    m_Raster = nullptr;
    m_Depth = nullptr;
    m_Stencil = nullptr;
    m_RasterDirty = true;
    m_DepthStencilDirty = true;
    for (int stage = 0; stage < kShaderTypeCount; ++stage)
    {
        m_Programs[stage] = nullptr;
        m_Params[stage] = nullptr;
        m_ShaderActive[stage] = nullptr;
    }
    for (int stream = 0; stream < kStreamCount; ++stream)
    {
        m_StreamBuffers[stream] = nullptr;
        // An offset no real bind uses. With 0 here, binding a null buffer at offset 0 would look
        // like a repeat and be skipped.
        m_StreamOffsets[stream] = std::numeric_limits<size_t>::max();
    }
    m_LastPipeline = nullptr;
    m_StencilRef = -1;
    for (auto& stage : m_BoundTextures)
        std::fill(std::begin(stage), std::end(stage), TextureID(0));
    ResetFixedFunctionUnits();
    m_FixedFunctionPass = false;
}

// Works in two passes over the stages: the sizes of all blocks have to be reserved between
// BeginLayout and EndLayout before any program can write its values into its place.
void GfxDeviceMetal::SetShadersPrepared(const ChannelAssigns* channels, GpuProgram* const programs[kShaderTypeCount],
                                        const GpuProgramParameters* const params[kShaderTypeCount],
                                        const uint8_t* const values[kShaderTypeCount])
{
    m_Channels = channels ? *channels : ChannelAssigns();
    EnsureMetalRenderPass();
    m_FixedFunctionPass = false;
    m_ConstantRing.BeginLayout();
    for (int stage = kFirstStage; stage < kShaderTypeCount; ++stage)
    {
        // The cast is unchecked, so every program passed in must have been made by this device.
        // The parameter pointers below are kept, not copied, and are read again at each draw; they
        // have to outlive the pass.
        m_Programs[stage] = static_cast<GpuProgramMetal*>(programs[stage]);
        m_ShaderActive[stage] = programs[stage];
        m_Params[stage] = params[stage];
        // Only the first constant buffer of a stage gets room in the ring.
        // ApplyMetalMaterialPropertyBlock relies on this and ignores values that live in other
        // buffers.
        if (m_Programs[stage] && m_Params[stage] && !m_Params[stage]->GetConstantBuffers().empty())
            m_ConstantRing.Reserve(stage, m_Params[stage]->GetConstantBuffers()[0].size);
    }
    m_ConstantRing.EndLayout();
    for (int stage = kFirstStage; stage < kShaderTypeCount; ++stage)
        if (m_Programs[stage] && m_Params[stage])
            m_Programs[stage]->ApplyGpuProgram(*m_Params[stage], values[stage]);
}

bool GfxDeviceMetal::IsShaderActive(int stage) const
{
    return stage >= 0 && stage < kShaderTypeCount && m_ShaderActive[stage] != nullptr;
}

void GfxDeviceMetal::SetMetalVertexStream(MTLBuffer* buffer, size_t offset, int stream)
{
    RUVOV_ASSERT(stream >= 0 && stream < kStreamCount);
    if (buffer == m_StreamBuffers[stream] && offset == m_StreamOffsets[stream])
        return;
    m_StreamBuffers[stream] = buffer;
    m_StreamOffsets[stream] = offset;
    // Stream n goes to buffer index n + 1, so streams 0 to 3 take indices 1 to 4.
    if (MTLRenderCommandEncoder* encoder = CurrentMetalEncoder())
        encoder->setVertexBuffer(buffer, offset, NSUInteger(stream + 1));
}

void GfxDeviceMetal::SetMetalDefaultVertexStream()
{
    if (MTLRenderCommandEncoder* encoder = CurrentMetalEncoder())
        encoder->setVertexBuffer(m_DefaultVertexStream, 0, kMetalDefaultAttributeBufferIndex);
}

// Picks programs, then the pipeline, then writes constants, and sends state last. The order
// matters: the pipeline key depends on the programs, and fixed-function programs are chosen per
// draw.
int GfxDeviceMetal::PrepareMetalDraw(const MetalVertexDescriptorEntry* entry, const ChannelAssigns& channels)
{
    if (!entry)
        return 0;
    m_DrawHasVertexColors = channels.GetSourceForTarget(kColorInput) == kColorChannel;
    // Without an active vertex program, or with mode -1, the draw is keyed as having no fog.
    const int fogMode = IsShaderActive(kShaderVertex) && m_FogParams.mode != -1 ? m_FogParams.mode : 0;
    // A pass without both programs draws with the generated fixed-function
    // programs of the draw's key.
    if (m_FixedFunctionPass || !m_Programs[kShaderVertex] || !m_Programs[kShaderFragment])
    {
        // Stays set until the next SetShadersPrepared or InvalidateState. Preparing the generated
        // programs binds them, so without the flag a later draw of this pass could take them for
        // the pass's own and keep them under a different key.
        m_FixedFunctionPass = true;
        if (!PrepareFixedFunctionPrograms(channels))
            return 0;
    }
    const MetalPipelineKey key = MakePipelineKey(*entry, fogMode);
    MTLRenderPipelineState* pipeline =
        m_States.GetPipelineState(GetMetalFrameState().device, key, GetMetalFrameState().targets.colorCount);
    // Runs even when there is no pipeline, because it also uses up the pending property block,
    // which would otherwise leak into the next draw.
    BeforeDrawCall(false);
    // A pipeline Metal rejected cannot draw; the failure was logged once.
    if (!pipeline)
        return 0;
    ApplyMetalRenderState(pipeline);
    MTLRenderCommandEncoder* encoder = CurrentMetalEncoder();
    if (fogMode > 0 && encoder)
    {
        // Both stages read the same slot: with a write offset of 64 the vertex stage gets the
        // parameters at 64 and the fragment stage the colour at 80.
        encoder->setVertexBuffer(m_FogConstants, NSUInteger(m_FogWriteOffset), kMetalFogParamsVertexBuffer);
        encoder->setFragmentBuffer(m_FogConstants, NSUInteger(m_FogWriteOffset + 16), kMetalFogColorFragmentBuffer);
    }
    return 1;
}

void GfxDeviceMetal::BeforeDrawCall(bool)
{
    // WriteBuiltinConstants reads m_WorldView directly, so it has to be current first. The encoder
    // is likewise fetched only after the pass is ensured, since passes open lazily.
    UpdateWorldView();
    EnsureMetalRenderPass();
    MTLRenderCommandEncoder* encoder = CurrentMetalEncoder();
    // A block kept from the last draw holds its matrices: written again only
    // when what they come from changed.
    const bool sameInputs = KeepMatrixInputs();
    const bool kept = m_ConstantRing.HoldsLastDrawsBlock();
    bool rewrite[kShaderTypeCount] = {};
    bool writes = !m_MaterialProperties.empty();
    for (int stage = kFirstStage; stage < kShaderTypeCount; ++stage)
    {
        const MetalStageConstants& held = m_StageConstants[stage];
        // Matrices may be skipped only when all three hold: the block is the last draw's, this
        // stage's matrices in it are valid, and their inputs haven't moved.
        rewrite[stage] = m_Programs[stage] && m_Params[stage] && !(kept && held.matricesValid && sameInputs);
        writes = writes || rewrite[stage];
    }
    // Before any stage is bound: a block the last draw reads in place moves on first.
    if (writes)
        m_ConstantRing.MakeWritable();
    for (int stage = kFirstStage; stage < kShaderTypeCount; ++stage)
    {
        if (!m_Programs[stage])
            continue;
        if (uint8_t* block = m_ConstantRing.GetSlotContents(stage); block && m_Params[stage])
        {
            if (rewrite[stage])
                WriteBuiltinConstants(stage, block);
            // True on both paths: the matrices were either just written or found still valid.
            m_StageConstants[stage].matricesValid = true;
        }
        m_ConstantRing.Bind(stage, encoder);
    }
    // The kept inputs are shared by all stages, but a stage without a program or parameters wrote
    // nothing for the new ones. Left valid, its old matrices would pass as current at the next
    // draw, when the inputs compare equal again.
    if (!sameInputs)
        for (int stage = kFirstStage; stage < kShaderTypeCount; ++stage)
            if (!m_Programs[stage] || !m_Params[stage])
                m_StageConstants[stage].matricesValid = false;
    // Overrides go in after the built-ins so that they win where both name the same constant. They
    // apply to this draw alone and are cleared below.
    if (!m_MaterialProperties.empty())
    {
        for (int stage = kFirstStage; stage < kShaderTypeCount; ++stage)
            if (m_Programs[stage] && m_Params[stage])
                if (uint8_t* block = m_ConstantRing.GetSlotContents(stage))
                {
                    ApplyMetalMaterialPropertyBlock(stage, block);
                    // The block now holds overrides, so a later draw that keeps it must write both
                    // values and matrices afresh.
                    m_StageConstants[stage].valuesValid = m_StageConstants[stage].matricesValid = false;
                }
        m_MaterialProperties.clear();
        m_MaterialPropertyValues.clear();
    }
    // Nothing written into the kept block: the next draw may bind it too.
    if (kept && !m_ConstantRing.WroteSinceCommit())
        m_ConstantRing.CommitUnchanged();
    else
        m_ConstantRing.CommitAndCarry();
}

void GfxDeviceMetal::NoteStageValuesWritten(int stage, const GpuProgramMetal& program,
                                            const GpuProgramParameters& params, std::uint64_t valueWrites,
                                            bool fromBuiltins)
{
    RUVOV_ASSERT(stage >= 0 && stage < kShaderTypeCount);
    MetalStageConstants& held = m_StageConstants[stage];
    held.program = &program;
    held.params = &params;
    held.valueWrites = valueWrites;
    // Values from elsewhere can't be worked out again from the built-ins, so they never count as
    // held.
    held.valuesValid = fromBuiltins;
    held.matricesValid = false; // the values hold the built-in matrices, not the device's
}

// Compares a change count instead of the matrices themselves. Any code that alters a matrix the
// built-ins read must therefore move m_MatrixChanges, or draws go on with old constants.
bool GfxDeviceMetal::KeepMatrixInputs()
{
    MetalBuiltinMatrixInputs& kept = m_MatrixInputs;
    const Vector4f& scale = m_BuiltinParamValues.GetScaleParam();
    if (kept.matrixChanges == m_MatrixChanges && std::memcmp(&kept.scale, &scale, sizeof(Vector4f)) == 0 &&
        kept.normalizationMode == m_NormalizationMode && kept.unitCount == m_FF.unitCount)
        return true;
    kept.matrixChanges = m_MatrixChanges;
    kept.scale = scale;
    kept.normalizationMode = m_NormalizationMode;
    // The unit count matters because texture matrices past it are written as identity.
    kept.unitCount = m_FF.unitCount;
    return false;
}

// Needs non-null parameters for the stage and an up-to-date m_WorldView; BeforeDrawCall sees to
// both.
void GfxDeviceMetal::WriteBuiltinConstants(int stage, uint8_t* block)
{
    const BuiltinShaderParamIndices& builtins = m_Params[stage]->GetBuiltinParams();
    const auto& slots = builtins.matrices;
    const bool normalize = m_NormalizationMode == 1;
    const float scale = m_BuiltinParamValues.GetScaleParam().w;
    if (slots[kSlotMVP].index >= 0)
    {
        Matrix4x4f mvp;
        // Uses the device projection, whose depth runs 0 to 1, not the matrix the caller set.
        MultiplyMatrices4x4(&m_DeviceProjection, &m_WorldView, &mvp);
        StoreBuiltinMatrix(block, slots[kSlotMVP], mvp);
    }
    StoreBuiltinMatrix(block, slots[kSlotModelView], m_WorldView);
    if (slots[kSlotTransposeModelView].index >= 0)
        StoreBuiltinMatrix(block, slots[kSlotTransposeModelView], TransposedMatrix(m_WorldView));
    if (slots[kSlotInvTransModelView].index >= 0)
    {
        // Scaling before the inversion takes a uniform scale out of the result: with a world-view
        // scale of 2 and w = 0.5, the 3x3 part is a pure rotation when it is inverted.
        Matrix4x4f modelView = m_WorldView, inverse;
        if (normalize)
            ScaleUpper3x3(modelView, scale);
        InvertAffineMatrix(modelView, inverse);
        StoreBuiltinMatrix(block, slots[kSlotInvTransModelView], TransposedMatrix(inverse));
    }
    StoreBuiltinMatrix(block, slots[kSlotObject2World], m_World);
    if (slots[kSlotWorld2Object].index >= 0)
    {
        Matrix4x4f world = m_World, inverse;
        if (normalize)
            ScaleUpper3x3(world, scale);
        InvertAffineMatrix(world, inverse);
        StoreBuiltinMatrix(block, slots[kSlotWorld2Object], inverse);
    }
    if (slots[kSlotNormalMatrix].index >= 0)
    {
        Matrix4x4f normalMatrix = m_WorldView;
        // Normals are directions, so the translation is dropped.
        normalMatrix[12] = normalMatrix[13] = normalMatrix[14] = 0.0f;
        if (normalize)
            ScaleUpper3x3(normalMatrix, scale);
        StoreBuiltinMatrix(block, slots[kSlotNormalMatrix], normalMatrix);
    }
    // Copies as many floats as the program declares; the source has four, so the dimension can't
    // exceed that.
    if (builtins.scale.index >= 0)
        std::memcpy(block + builtins.scale.index, &m_BuiltinParamValues.GetScaleParam().x,
                    sizeof(float) * builtins.scale.dimension);
    // Units past the fixed-function unit count have identity matrices.
    static constexpr Matrix4x4f identity; // a matrix starts as the identity
    for (int unit = 0; unit < kMetalFixedFunctionUnits; ++unit)
        StoreBuiltinMatrix(block, slots[kSlotTexture0 + unit], unit < m_FF.unitCount ? m_FF.units[unit].matrix : identity);
}

void GfxDeviceMetal::ApplyMetalMaterialPropertyBlock(int stage, uint8_t* block)
{
    const GpuProgramParameters& params = *m_Params[stage];
    for (const MaterialPropertyRecord& record : m_MaterialProperties)
    {
        FastPropertyName name;
        name.index = record.name;
        // The record's offset counts floats, not bytes.
        const float* values = m_MaterialPropertyValues.data() + record.offset;
        if (record.textureDimension != 0)
        {
            if (const auto* texture = params.FindTextureParam(name, record.textureDimension))
            {
                TextureID id;
                // The texture ID sits in the float array as raw bits, so it is copied out and not
                // converted.
                std::memcpy(&id, values, sizeof(id));
                SetTexture(stage, texture->index, texture->samplerIndex, id, texture->dimension,
                           std::numeric_limits<float>::infinity());
            }
            // A texture record ends here even if the program has no such texture; its bits must
            // not be written as a number.
            continue;
        }
        int constantBuffer = -1;
        const GpuProgramParameters::ValueParameter* param = params.FindParam(name, &constantBuffer);
        // The block is constant buffer 0, so an index into another buffer would land on unrelated
        // data.
        if (!param || constantBuffer != 0)
            continue;
        if (record.rows == 1)
        {
            // Only a four-column record supplies four floats. For any other, just the first is
            // read and the rest are zero, which keeps the read from running into the next record's
            // values.
            const float vector[4] = {values[0], record.columns == 4 ? values[1] : 0.0f,
                                     record.columns == 4 ? values[2] : 0.0f, record.columns == 4 ? values[3] : 0.0f};
            WriteMetalVectorValue(block + param->index, param->type, vector, param->colCount);
        }
        else if (record.rows == 4)
            WriteMetalMatrixValue(block + param->index, param->type == 3, values);
    }
}

void GfxDeviceMetal::EnableFog(const GfxFogParams& fog)
{
    m_FogParams = fog;
    const float range = fog.end - fog.start;
    // Linear fog from 10 to 60 gives s = 0.02, so the last two parameters are -0.02 and 1.2: depth
    // * -0.02 + 1.2 is 1 at depth 10, 0.5 at 35 and 0 at 60. A range near zero yields s = 0
    // instead of a division by it.
    const float s = fog.mode == 1 && std::fabs(range) > 1e-4f ? 1.0f / range : 0.0f;
    const float params[4] = {fog.density * 1.2011224f, fog.density * 1.442695f, fog.mode == 1 ? -s : 0.0f,
                             fog.mode == 1 ? fog.end * s : 0.0f};
    if (m_FogColorIndex >= 0)
        m_BuiltinParamValues.SetVectorParam(m_FogColorIndex,
                                            Vector4f{fog.color.r, fog.color.g, fog.color.b, fog.color.a});
    if (m_FogParamsIndex >= 0)
        m_BuiltinParamValues.SetVectorParam(m_FogParamsIndex, Vector4f{params[0], params[1], params[2], params[3]});
    const float values[8] = {params[0], params[1], params[2], params[3],
                             fog.color.r, fog.color.g, fog.color.b, fog.color.a};
    // Unchanged fog keeps using the slot already written.
    if (std::memcmp(values, m_FogCache, sizeof(values)) == 0)
        return;
    std::memcpy(m_FogCache, values, sizeof(values));
    // Draws already encoded still point at the old slot, so new values go into the next one. After
    // the slot at 32736 the offset returns to 0.
    m_FogWriteOffset += kFogSlotBytes;
    if (m_FogWriteOffset >= kFogRingBytes)
        m_FogWriteOffset = 0;
    uint8_t* slot = m_FogConstants ? static_cast<uint8_t*>(m_FogConstants->contents()) + m_FogWriteOffset : nullptr;
    if (!slot)
        return;
    StoreShaderConstant(slot, 0, values, 4);
    StoreShaderConstant(slot + 16, 3, values + 4, 4);
}

// The cached values and their slot stay, so enabling the same fog again writes nothing. Mode 0
// alone keeps PrepareMetalDraw from binding fog buffers.
void GfxDeviceMetal::DisableFog()
{
    m_FogParams.mode = 0;
    m_FogParams.density = 0.0f;
}

// The comparison is bytewise: 0.0 against -0.0 counts as a change, which costs only a rewrite.
bool GfxDeviceMetal::StoreMatrix(Matrix4x4f& kept, const Matrix4x4f& matrix)
{
    if (std::memcmp(&kept, &matrix, sizeof(Matrix4x4f)) == 0)
        return false;
    kept = matrix;
    ++m_MatrixChanges;
    return true;
}

void GfxDeviceMetal::SetWorldMatrix(const Matrix4x4f& matrix)
{
    if (StoreMatrix(m_World, matrix))
        m_WorldViewStale = true;
}

// Also resets the world matrix to identity, so a world matrix has to be set after the view. The
// change count moves even for an equal view.
void GfxDeviceMetal::SetViewMatrix(const Matrix4x4f& matrix)
{
    m_View = matrix;
    MultiplyMatrices4x4(&m_DeviceProjection, &m_View, &m_ViewProjection);
    m_World.SetIdentity();
    m_WorldViewStale = true;
    ++m_MatrixChanges;
}

void GfxDeviceMetal::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_Projection = matrix;
    Matrix4x4f deviceProjection = matrix;
    CalculateDeviceProjectionMatrix(deviceProjection, false, GetInvertProjectionMatrix());
    // The converted matrix is compared, not the caller's, because the invert setting can change
    // the result for the same input. World-view doesn't depend on the projection and stays valid.
    StoreMatrix(m_DeviceProjection, deviceProjection);
    m_ProjectionChanged = true;
}

// Worked out on demand, so several world or view changes between draws cost one multiplication.
// Const, with mutable fields, so that GetWorldViewMatrix can use it.
void GfxDeviceMetal::UpdateWorldView() const
{
    if (!m_WorldViewStale)
        return;
    MultiplyMatrices4x4(&m_View, &m_World, &m_WorldView);
    m_WorldViewStale = false;
}

void GfxDeviceMetal::GetWorldViewMatrix(Matrix4x4f& out) const
{
    UpdateWorldView();
    out = m_WorldView;
}
