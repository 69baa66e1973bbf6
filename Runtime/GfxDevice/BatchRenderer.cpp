/*
 * Gathers consecutive batchable subsets and passes the run to a callback chosen by renderer kind.
 * Add flushes when the channels or kind change, then queues the subset or draws it at once; Flush
 * draws a lone item singly and a longer run through the batch drawer. The queue keeps pointers to
 * renderers and channels, so both must live until the flush.
 */
#include "Runtime/GfxDevice/BatchRenderer.h"

#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"

namespace
{
const BatchRendererCallbacks& Callbacks() { return GetEngineHooks().batchRenderer; }

constexpr int kParticleRenderModeNeverBatched = 4;

void DrawOne(BaseRenderer& renderer, int subsetIndex, const ChannelAssigns& channels, const Matrix4x4f& matrix,
             int transformType)
{
    // Set before the callback, which is not given the matrix itself.
    GetGfxDevice()->SetWorldMatrixAndType(matrix, transformType);
    if (Callbacks().renderSubset)
        Callbacks().renderSubset(renderer, subsetIndex, channels);
}

BatchRendererCallbacks::BatchDrawer DrawerForKind(uint8_t kind)
{
    switch (kind)
    {
    case kRendererKindMesh:
        return Callbacks().drawMeshBatch;
    case kRendererKindSprite:
        return Callbacks().drawSpriteBatch;
    case kRendererKindParticleSystem:
        return Callbacks().drawParticleBatch;
    default:
        return nullptr;
    }
}
} // namespace

BatchRenderer::BatchRenderer() { m_Items.reserve(128); }

bool BatchRenderer::CanBatch(const BaseRenderer& renderer, uint8_t kind) const
{
    if ((m_Channels->GetSourceMap() & 1) == 0)
        return false;
    const GfxDevice& device = *GetGfxDevice();
    if (device.AnyTexGenUsesPosition() || device.AnyTexGenUsesNormal())
        return false;
    if (kind == kRendererKindMesh || kind == kRendererKindSprite)
        return true;
    // Without the render mode callback, particle systems are drawn singly.
    return kind == kRendererKindParticleSystem && Callbacks().getParticleRenderMode &&
           Callbacks().getParticleRenderMode(renderer) != kParticleRenderModeNeverBatched;
}

void BatchRenderer::Add(BaseRenderer* renderer, int subsetIndex, const ChannelAssigns* channels,
                        const Matrix4x4f& worldMatrix, int transformType)
{
    const uint8_t kind = Callbacks().getRendererKind ? Callbacks().getRendererKind(*renderer) : 0;
    // Must precede the assignments below: Flush draws the queued items with the old channels and
    // kind, then resets both members.
    if (channels != m_Channels || kind != m_Kind)
        Flush();
    m_Channels = channels;
    m_Kind = kind;

    if (CanBatch(*renderer, kind))
        m_Items.push_back({worldMatrix, renderer, subsetIndex, transformType});
    else
        DrawOne(*renderer, subsetIndex, *channels, worldMatrix, transformType);
}

void BatchRenderer::Flush()
{
    if (m_Items.size() == 1)
    {
        const BatchItem& item = m_Items[0];
        DrawOne(*item.renderer, item.subsetIndex, *m_Channels, item.worldMatrix, item.transformType);
    }
    else if (m_Items.size() > 1)
    {
        if (BatchRendererCallbacks::BatchDrawer drawer = DrawerForKind(m_Kind))
            drawer(m_Items.data(), static_cast<int>(m_Items.size()), *m_Channels);
    }
    m_Items.clear();
    // The next Add sees changed channels and flushes again, which does nothing on an empty queue.
    m_Channels = nullptr;
    m_Kind = 0;
}
