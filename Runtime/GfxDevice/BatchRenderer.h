#pragma once
// Collects renderer subsets in draw order. Consecutive subsets with the same
// channel assignments and renderer kind are drawn together through the
// kind's batched path; a subset that cannot be batched is drawn at once.
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Interfaces/EngineHooks.h"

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

// What it needs of the renderers, which live above the device, is
// EngineHooks' batchRenderer.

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
