#pragma once
// What a canvas batches: one element per attached canvas-renderer slot and
// one placeholder per directly nested canvas, in hierarchy order. Renderers
// fill their elements; the canvas orders and draws them.
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/MinMaxAABB.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/UI/UIVertex.h"

namespace UI
{
class CanvasBatch;

// A renderer's link to its element; {null, -1, -1, -1} while detached.
struct BatchSlot
{
    CanvasBatch* batch = nullptr;
    int elementIndex = -1;
    int slotIndex = -1;
    int absoluteDepth = -1;
};

enum BatchMaskKind : int
{
    kBatchPlain = 0,
    kBatchMask = 1,      // writes the stencil
    kBatchMaskClose = 2, // clears it
};

struct BatchElement
{
    int material = 0;   // instance ID; 0 = none
    int texture = 0;    // instance ID bound as "_MainTex"; 0 = none
    int ownerIndex = 0; // the owning renderer's primary element
    Matrix4x4f matrix;  // renderer space to canvas space
    MinMaxAABB localBounds;
    Rectf rect; // in canvas space
    ColorRGBAf color{1, 1, 1, 1};
    float groupAlpha = 1.0f;
    const UIVertex* vertices = nullptr; // the renderer's, not owned
    int vertexCount = 0;
    int maskKind = kBatchPlain;
    bool isNestedCanvas = false;
};

class CanvasBatch
{
public:
    CanvasBatch() = default;
    ~CanvasBatch() { Free(); }
    CanvasBatch(const CanvasBatch&) = delete;
    CanvasBatch& operator=(const CanvasBatch&) = delete;

    // Links the slot to a new element with the appended values.
    void AddRenderer(BatchSlot& slot);
    // Detaches the slot; its element stays until the next list rebuild.
    void RemoveRenderer(BatchSlot& slot);
    // Detaches every slot still linked here and empties both lists.
    void Clear();
    // Clear, then releases the storage.
    void Free();

    Matrix4x4f canvasWorldToLocal;
    DynamicArray<BatchSlot*> slots;
    DynamicArray<BatchElement> elements;
    bool batchDirty = false;
    bool listDirty = false;

private:
    void DetachAll();
};
} // namespace UI
