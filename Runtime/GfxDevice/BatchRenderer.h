#pragma once
// Collects renderer subsets in draw order. Consecutive subsets with the same
// channel assignments and renderer kind are drawn together through the
// kind's batched path; a subset that cannot be batched is drawn at once.
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>

class BaseRenderer;
class ChannelAssigns;

enum BatchRendererKind : uint8_t
{
    kRendererKindMesh = 1,
    kRendererKindSprite = 4,
    kRendererKindParticleSystem = 8,
};

struct BatchItem
{
    Matrix4x4f worldMatrix;
    BaseRenderer* renderer;
    int subsetIndex;
    int transformType;
};

// What the batch renderer needs of the renderers, which live above the
// device; the renderer module installs them. A null batch drawer draws nothing.
struct BatchRendererCallbacks
{
    uint8_t (*getRendererKind)(const BaseRenderer& renderer) = nullptr;
    // Particle systems in render mode 4 are never batched.
    int (*getParticleRenderMode)(const BaseRenderer& renderer) = nullptr;
    void (*renderSubset)(BaseRenderer& renderer, int subsetIndex, const ChannelAssigns& channels) = nullptr;
    using BatchDrawer = void (*)(const BatchItem* items, int count, const ChannelAssigns& channels);
    BatchDrawer drawMeshBatch = nullptr;
    BatchDrawer drawSpriteBatch = nullptr;
    BatchDrawer drawParticleBatch = nullptr;
};

void SetBatchRendererCallbacks(const BatchRendererCallbacks& callbacks);

class BatchRenderer
{
public:
    BatchRenderer();

    void Add(BaseRenderer* renderer, int subsetIndex, const ChannelAssigns* channels, const Matrix4x4f& worldMatrix,
             int transformType);
    void Flush();

    size_t GetQueuedCount() const { return m_Items.size(); }

private:
    bool CanBatch(const BaseRenderer& renderer, uint8_t kind) const;

    DynamicArray<BatchItem> m_Items{kMemTempAlloc};
    const ChannelAssigns* m_Channels = nullptr;
    uint8_t m_Kind = 0;
};
