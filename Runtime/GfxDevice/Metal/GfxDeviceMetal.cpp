/*
 * Carries out the device calls on top of one shared MetalFrameState, which holds the targets, the
 * pass state, the encoder and the frame numbers that the draw code also reads. Setting different
 * targets begins a new pass, and a clear then either goes into the opening of the encoder or is
 * drawn inside the open pass. SetMetalFrameNumber moves the constant ring, the transient indices
 * and the dynamic VBO to the same frame together. Platform work goes through shell hooks, each
 * tested before it is called.
 */
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"

#include "Platform/Metal/MetalBuffer.h"
#include "Platform/Metal/MetalDevice.h"
#include "Platform/Metal/MetalTexture.h"
#include "Runtime/GfxDevice/Metal/DynamicMetalVBO.h"
#include "Runtime/GfxDevice/Metal/GpuProgramMetal.h"
#include "Runtime/GfxDevice/Metal/MetalBufferUtilities.h"
#include "Runtime/GfxDevice/Metal/MetalClassTable.h"
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"
#include "Runtime/GfxDevice/Metal/MetalRenderPass.h"
#include "Runtime/GfxDevice/Metal/MetalShellHooks.h"
#include "Runtime/GfxDevice/Metal/MetalTransientIndexSpace.h"
#include "Runtime/GfxDevice/Metal/MetalVBO.h"

#include "Runtime/Shaders/BuiltinShaderParamNames.h"

#include <algorithm>

namespace
{
constexpr size_t kFogConstantBytes = 32768;

// The flags are set after the clear, which would otherwise wipe them. The record lives in the
// shared frame state and is marked as owned elsewhere.
void ResetBackBufferRecord(MetalRenderSurface& record, bool color)
{
    ClearMetalRenderSurface(record);
    record.samples = 1;
    record.ownedElsewhere = 1;
    record.isBackBuffer = 1;
    record.isColor = color ? 1 : 0;
}
} // namespace

GfxDeviceMetal::GfxDeviceMetal(MTLDevice* device)
{
    m_ConstantRing.Reset();
    std::fill(std::begin(m_FogCache), std::end(m_FogCache), -1.0f);
    const MetalShellHooks& shell = GetMetalShellHooks();
    LookupMetalClasses(shell.getMetalBundle ? shell.getMetalBundle() : nullptr);
    MetalFrameState& state = GetMetalFrameState();
    // The device goes into the shared state before the buffers below are made, as
    // CreateMetalBuffer is given no device of its own.
    MetalAssign(state.device, device);
    ResetBackBufferRecord(state.backBufferColor, true);
    ResetBackBufferRecord(state.backBufferDepth, false);
    m_BackBufferColor = &state.backBufferColor;
    m_BackBufferDepth = &state.backBufferDepth;
    m_ConstantRing.BeginFrame(0);
    ResetFrameState();
    // The frame reset clears it; this device takes programs the threadable way.
    m_IsThreadable = true;
    m_Renderer = kGfxRendererMetal;
    m_UsesOpenGLTextureCoords = false;
    m_ReservedValue = -1;
    FindBuiltinVectorParamIndex("_glesAlphaTestReference", &m_AlphaTestReferenceIndex);
    FindBuiltinVectorParamIndex("_glesFogColor", &m_FogColorIndex);
    FindBuiltinVectorParamIndex("_glesFogParams", &m_FogParamsIndex);
    InvalidateState();
    BeginFrameStats();
    // One vector of four ones, 16 bytes, used as the default vertex stream.
    const float ones[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    m_DefaultVertexStream = CreateMetalBuffer(ones, sizeof(ones));
    m_FogConstants = CreateMetalBuffer(nullptr, kFogConstantBytes);
    // Buffer creation can fail, so the label is set only on a real buffer.
    if (m_FogConstants)
        m_FogConstants->setLabel("FogConstantBuffer");
}

GfxDeviceMetal::~GfxDeviceMetal()
{
    MetalRelease(m_DefaultVertexStream);
    MetalRelease(m_FogConstants);
    // The dynamic VBO keeps a reference to this device, so it is destroyed here, while the
    // device's members still exist.
    m_DynamicVBO.reset();
    m_States.Clear();
    ClearMetalSamplerCache(m_Samplers);
    m_VertexDescriptors.Clear();
    m_ConstantRing.Reset();
    ReleaseTransientIndexBuffers();
}

GpuProgram* GfxDeviceMetal::CreateGpuProgram(const std::string& source, CreateGpuProgramOutput& output)
{
    return CreateGpuProgramFromSource(source, output, GetRenderer(), &CreateGpuProgramMetal);
}

void GfxDeviceMetal::Clear(unsigned clearFlags, const ColorRGBAf& color, float depth, int stencil)
{
    switch (GetMetalFrameState().passState)
    {
    // No encoder is open yet, so the clear values are handed to the call that opens it and no draw
    // is needed.
    case kMetalPassPending: {
        const float clearColor[4] = {color.r, color.g, color.b, color.a};
        OpenMetalRenderEncoder(clearFlags, clearColor, stencil, depth);
        break;
    }
    case kMetalPassOpen:
        // Inside a pass the clear is drawn.
        if (const auto quad = GetMetalShellHooks().clearWithShaderQuad)
            quad(clearFlags, color);
        break;
    case kMetalPassEnded:
        break; // no targets until the next pass begins
    }
}

void GfxDeviceMetal::SetViewport(int x, int y, int width, int height)
{
    const int rect[4] = {x, y, width, height};
    // The copy is what GetViewport returns; the shared state gets the rectangle separately.
    std::copy(rect, rect + 4, m_Viewport);
    SetMetalViewport(rect);
}

void GfxDeviceMetal::GetViewport(int* values) const { std::copy(m_Viewport, m_Viewport + 4, values); }

void GfxDeviceMetal::SetScissorRect(int x, int y, int width, int height)
{
    const int rect[4] = {x, y, width, height};
    std::copy(rect, rect + 4, m_Scissor);
    SetMetalScissor(rect);
}

void GfxDeviceMetal::DisableScissor()
{
    // Metal has no switch for the scissor test, so a rectangle over the whole target stands for it
    // being off. m_Scissor is left alone, and GetScissorRect goes on returning the last rectangle
    // that was set.
    int rect[4];
    GetMetalWholeTargetRect(rect);
    SetMetalScissor(rect);
}

void GfxDeviceMetal::GetScissorRect(int* values) const { std::copy(m_Scissor, m_Scissor + 4, values); }

void GfxDeviceMetal::SetRenderTargets(int count, RenderSurfaceBase** colors, RenderSurfaceBase* depth, int mipLevel,
                                      int face)
{
    // Entries start null, so a null colors array gives a set without color surfaces. The casts are
    // unchecked: each surface must be a MetalRenderSurface.
    MetalRenderSurface* metalColors[MetalRenderTargetSet::kMaxColors] = {};
    for (int i = 0; i < std::min(count, MetalRenderTargetSet::kMaxColors); ++i)
        metalColors[i] = colors ? static_cast<MetalRenderSurface*>(colors[i]) : nullptr;
    const MetalRenderTargetSet targets =
        MakeMetalRenderTargetSet(count, metalColors, static_cast<MetalRenderSurface*>(depth), mipLevel, face);
    // Setting the same targets again keeps the current pass and does not count as a change.
    if (targets == GetMetalFrameState().targets)
        return;
    ++m_Stats.counters.renderTargetChanges;
    // A new Metal encoder inherits no state from the previous one, so cached state must not
    // suppress the calls that set it again.
    InvalidateState();
    BeginMetalRenderPass(targets);
}

void GfxDeviceMetal::ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination)
{
    if (!source || !destination)
        return;
    auto& to = static_cast<MetalRenderSurface&>(*destination);
    // No pixels are copied here: the destination's texture becomes the source's second texture.
    MetalAssign(to.texture, static_cast<MetalRenderSurface&>(*source).secondTexture);
}

void GfxDeviceMetal::DiscardContents(RenderSurfaceBase*& surface)
{
    // Only a hint is stored on the surface; the caller's pointer is not changed.
    if (surface)
        static_cast<MetalRenderSurface*>(surface)->loadHint = MetalRenderSurface::kLoadHintDiscard;
}

RenderSurfaceBase* GfxDeviceMetal::GetActiveRenderColorSurface(int index)
{
    if (index < 0 || index >= MetalRenderTargetSet::kMaxColors)
        return nullptr;
    return GetMetalFrameState().targets.colors[index];
}

RenderSurfaceBase* GfxDeviceMetal::GetActiveRenderDepthSurface() { return GetMetalFrameState().targets.depth; }

void GfxDeviceMetal::BeginFrame()
{
    // The start hook runs once per frame number: a second BeginFrame with the same number skips it
    // but still ensures a command buffer.
    if (m_FrameNumber != m_BeginFrameNumber)
    {
        if (const auto start = GetMetalShellHooks().startFrameRendering)
            start();
        m_BeginFrameNumber = m_FrameNumber;
    }
    SetInsideFrame(true);
    EnsureMetalCommandBuffer();
}

void GfxDeviceMetal::EndFrame() { SetInsideFrame(false); }

void GfxDeviceMetal::PresentFrame()
{
    // Metal requires an encoder to be ended before its command buffer is committed, so the pass
    // ends ahead of the present hook.
    EndCurrentMetalRenderPass();
    if (const auto present = GetMetalShellHooks().presentFrame)
        present();
    InvalidateState();
}

int GfxDeviceMetal::GetCurrentTargetWidth() const
{
    const MetalRenderSurface* color = GetMetalFrameState().targets.colors[0];
    // The size comes from color target 0 alone, so a depth-only pass reports 0.
    return color ? color->width : 0;
}

int GfxDeviceMetal::GetCurrentTargetHeight() const
{
    const MetalRenderSurface* color = GetMetalFrameState().targets.colors[0];
    return color ? color->height : 0;
}

void GfxDeviceMetal::SetMetalFrameNumber(int frame)
{
    m_FrameNumber = frame;
    GetMetalFrameState().currentFrame = frame;
    m_ConstantRing.BeginFrame(frame);
    BeginTransientIndexFrame(frame);
    // A dynamic VBO that does not exist yet misses nothing, as its constructor reads the frame
    // numbers from the shared state.
    if (m_DynamicVBO)
        m_DynamicVBO->BeginFrame(frame, GetMetalFrameState().completedFrame);
}

VBO* GfxDeviceMetal::CreateVBO()
{
    auto* vbo = new MetalVBO(*this);
    // The VBO is registered with the device until DeleteVBO, which is how the caller gives it
    // back.
    RegisterVBO(*vbo);
    return vbo;
}

void GfxDeviceMetal::DeleteVBO(VBO* vbo)
{
    if (!vbo)
        return;
    // Unregistering comes first, so the device does not keep a pointer to a deleted VBO.
    UnregisterVBO(*vbo);
    delete vbo;
}

DynamicVBO& GfxDeviceMetal::GetDynamicVBO()
{
    // Made on first use, so a device that draws no dynamic geometry does not create the rings.
    if (!m_DynamicVBO)
        m_DynamicVBO = std::make_unique<DynamicMetalVBO>(*this);
    return *m_DynamicVBO;
}
