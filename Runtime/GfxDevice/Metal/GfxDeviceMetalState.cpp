// The Metal device's render state: the current state objects, the dirty
// flags, the pipeline key of a draw and what reaches the encoder.
#include "Platform/Application/PlatformUtilities.h"
#include "Platform/Metal/MetalRenderCommandEncoder.h"
#include "Platform/Metal/MetalTexture.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"
#include "Runtime/GfxDevice/Metal/MetalStateTranslation.h"

namespace
{
// A missing surface or texture, or a surface without storage, gives 0, which the pipeline key uses
// for no attachment.
int32_t SurfaceTextureFormat(const MetalRenderSurface* surface, const MTLTexture* texture)
{
    if (!surface || !texture || (surface->flags & RenderSurfaceBase::kNoStorage))
        return 0;
    return int32_t(texture->pixelFormat());
}

// Front faces wind counter-clockwise unless exactly one of the flips applies.
NSUInteger MetalFrontFaceWinding(bool culling, bool userBackface, bool backfaceFlip, bool invertProjection)
{
    // With culling off the winding does not decide which faces are dropped, so the flips are
    // ignored.
    if (!culling)
        return MTLWindingClockwise;
    // With no flip set the first comparison is true and differs from invertProjection, which gives
    // clockwise. Each flip that is added reverses the result: one gives counter-clockwise, two
    // clockwise and all three counter-clockwise.
    return ((userBackface == backfaceFlip) == invertProjection) ? MTLWindingCounterClockwise : MTLWindingClockwise;
}
} // namespace

// No dirty flag is needed, because MakePipelineKey reads m_Blend whenever it builds a key. The
// reference value goes to the shaders as a built-in vector, if that vector has an index.
void GfxDeviceMetal::SetBlendState(const DeviceBlendState* state, float alphaRef)
{
    m_Blend = state;
    if (m_AlphaTestReferenceIndex >= 0)
        m_BuiltinParamValues.SetVectorParam(m_AlphaTestReferenceIndex, Vector4f{alphaRef, alphaRef, alphaRef, alphaRef});
}

void GfxDeviceMetal::SetRasterState(const DeviceRasterState* state)
{
    // States are compared by address, so a state edited in place under the same pointer would not
    // be sent again.
    if (state == m_Raster)
        return;
    m_Raster = state;
    m_RasterDirty = true;
}

void GfxDeviceMetal::SetDepthState(const DeviceDepthState* state)
{
    if (state == m_Depth)
        return;
    m_Depth = state;
    m_DepthStencilDirty = true;
}

void GfxDeviceMetal::SetStencilState(const DeviceStencilState* state, int stencilRef)
{
    // The reference value is compared too, since one state object can be used with several
    // references.
    if (state == m_Stencil && stencilRef == m_StencilRef)
        return;
    m_Stencil = state;
    m_StencilRef = stencilRef;
    m_DepthStencilDirty = true;
}

void GfxDeviceMetal::SetUserBackfaceMode(bool enable)
{
    if (enable == m_UserBackface)
        return;
    m_UserBackface = enable;
    m_RasterDirty = true;
}

void GfxDeviceMetal::SetWireframe(bool wire)
{
    if (wire == m_Wireframe)
        return;
    m_Wireframe = wire;
    m_RasterDirty = true;
}

// Recomputes the device projection and marks both state groups: the flag takes part in the
// front-face winding and in the depth-stencil key.
void GfxDeviceMetal::SetInvertProjectionMatrix(bool invert)
{
    if (invert == GetInvertProjectionMatrix())
        return;
    GfxDevice::SetInvertProjectionMatrix(invert);
    // Starts again from the unflipped projection, so repeated switches do not build on each other.
    m_DeviceProjection = m_Projection;
    CalculateDeviceProjectionMatrix(m_DeviceProjection, false, invert);
    ++m_MatrixChanges;
    m_ProjectionChanged = true;
    m_RasterDirty = true;
    m_DepthStencilDirty = true;
}

void GfxDeviceMetal::SetNormalizationBackface(int mode, bool backface)
{
    // Stored before the early return, because the mode can change while the backface flag stays
    // the same.
    m_NormalizationMode = mode;
    if (backface == m_Backface)
        return;
    m_Backface = backface;
    m_RasterDirty = true;
}

MetalPipelineKey GfxDeviceMetal::MakePipelineKey(const MetalVertexDescriptorEntry& entry, int fogMode) const
{
    const MetalRenderTargetSet& targets = GetMetalFrameState().targets;
    // Starting from zeros gives unused colour slots a fixed value, so equal states make equal
    // keys.
    auto key = MakeZeroedMetalKey<MetalPipelineKey>();
    key.vertexProgram = m_Programs[kShaderVertex];
    key.fragmentProgram = m_Programs[kShaderFragment];
    key.vertexDescriptor = entry.descriptor;
    key.blend = m_Blend;
    for (int i = 0; i < targets.colorCount && i < MetalRenderTargetSet::kMaxColors; ++i)
        key.colorFormats[i] = targets.colors[i] ? SurfaceTextureFormat(targets.colors[i], targets.colors[i]->texture) : 0;
    const MetalRenderSurface* depth = targets.depth;
    key.depthFormat = depth ? SurfaceTextureFormat(depth, depth->texture) : 0;
    // The stencil plane is the depth surface's second texture, and its format also decides
    // hasStencil.
    key.stencilFormat = depth ? SurfaceTextureFormat(depth, depth->secondTexture) : 0;
    key.hasStencil = key.stencilFormat != 0 ? 1 : 0;
    key.fogMode = fogMode;
    // Taken from the first colour target alone; without one the count is 1.
    key.sampleCount = targets.colors[0] ? targets.colors[0]->samples : 1;
    key.depthWrite = m_Depth ? m_Depth->desc.zWrite : 0;
    return key;
}

// Sends only what has changed since the last call. Without an encoder it returns with the dirty
// flags still set, so pending changes wait for the next one.
void GfxDeviceMetal::ApplyMetalRenderState(MTLRenderPipelineState* pipeline)
{
    MTLRenderCommandEncoder* encoder = GetMetalFrameState().renderEncoder;
    if (!encoder)
        return;
    if (pipeline != m_LastPipeline)
    {
        encoder->setRenderPipelineState(pipeline);
        m_LastPipeline = pipeline;
    }
    if (m_DepthStencilDirty)
    {
        m_DepthStencilDirty = false;
        auto key = MakeZeroedMetalKey<MetalDepthStencilKey>();
        key.depth = m_Depth;
        key.stencil = m_Stencil;
        key.invertProjection = GetInvertProjectionMatrix() ? 1 : 0;
        encoder->setDepthStencilState(
            m_States.GetDepthStencilState(GetMetalFrameState().device, key, IsSystemVersionAtLeast("8.1")));
        // The reference is sent along with the state object, which is why SetStencilState marks
        // the same flag for both.
        encoder->setStencilReferenceValue(uint32_t(m_StencilRef));
    }
    // While no raster state is set the flag stays up, so cull mode, winding, bias and fill mode
    // are sent once there is one.
    if (m_RasterDirty && m_Raster)
    {
        m_RasterDirty = false;
        const RasterStateDesc& raster = m_Raster->desc;
        encoder->setCullMode(GetMetalCullMode(raster.cull));
        encoder->setFrontFacingWinding(
            MetalFrontFaceWinding(raster.cull != 0, m_UserBackface, m_Backface, GetInvertProjectionMatrix()));
        encoder->setDepthBias(float(raster.depthBias), raster.slopeDepthBias, 0.0f);
        encoder->setTriangleFillMode(m_Wireframe ? 1 : 0);
    }
}
