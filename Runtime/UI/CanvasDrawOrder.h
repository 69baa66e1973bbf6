#pragma once
// The first half of batching: a depth key per element from its overlaps with
// groups of earlier elements, the elements in (depth, index) order, and that
// order cut into runs of one material and texture.
#include <vector>

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/UI/CanvasBatch.h"

namespace UI
{
struct DrawRun
{
    int vertexCount = 0;
    int material = 0; // the elements' kind, as `first` has it
    const BatchElement* first = nullptr; // in the ordered copy
    int texture = 0;
    int elementCount = 0;
    bool batchable = true; // false for a nested-canvas placeholder
};

// Writes the drawable elements in draw order into `ordered` (room for
// `count`) and returns how many it wrote. Elements without vertices or
// material are left out; placeholders always stay.
int ComputeDrawOrder(const BatchElement* elements, int count, BatchElement* ordered);

// The same order as a list: the elements themselves when it is their own
// order with none left out, else `scratch` (grown as needed) holding the
// drawable ones in order. `n` receives how many.
const BatchElement* DrawOrdered(const BatchElement* elements, int count, std::vector<BatchElement>& scratch, int& n);

// The drawable elements' indices in draw order; true when that is every
// element in its own order.
bool ComputeDrawOrderIndices(const BatchElement* elements, int count, std::vector<int>& order);
// Those indices as a list: the elements themselves when `own`, else copied
// into `scratch` (grown as needed).
const BatchElement* ListInOrder(const BatchElement* elements, const std::vector<int>& order, bool own,
                                std::vector<BatchElement>& scratch);

// The depth key of each element (-1 = left out), by element index; the draw
// order sorts by it, ties by index.
void ComputeDrawDepths(const BatchElement* elements, int count, int* depths);

// Appends the runs of `n` ordered elements.
void BuildRuns(const BatchElement* ordered, int n, DynamicArray<DrawRun>& runs);

// Whether two rectangles overlap; touching edges do.
inline bool RectsOverlap(const Rectf& a, const Rectf& b)
{
    const bool apart = a.x + a.width < b.x || b.x + b.width < a.x || a.y + a.height < b.y || b.y + b.height < a.y;
    return !apart;
}
} // namespace UI
