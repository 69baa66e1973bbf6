/*
 * Ties renderer slots to batch elements by index; adding or removing one raises both dirty flags,
 * while emptying the lists leaves them unchanged.
 */
#include "Runtime/UI/CanvasBatch.h"

namespace UI
{
void CanvasBatch::AddRenderer(BatchSlot& slot)
{
    // Room in both lists comes first, so a failure leaves neither list longer and the slot
    // unlinked.
    if (!slots.reserve(slots.size() + 1) || !elements.reserve(elements.size() + 1))
        return; // out of memory: the slot stays detached
    slot.slotIndex = int(slots.size());
    slot.elementIndex = int(elements.size());
    slot.batch = this;
    elements.push_back(BatchElement());
    slots.push_back(&slot);
    batchDirty = true;
    listDirty = true;
}

void CanvasBatch::RemoveRenderer(BatchSlot& slot)
{
    if (slot.batch != nullptr)
    {
        // A null hole keeps later indices valid: removing slot 1 of 3 leaves slot 2 at 2.
        if (slot.slotIndex >= 0 && size_t(slot.slotIndex) < slots.size())
            slots[size_t(slot.slotIndex)] = nullptr;
        slot = BatchSlot();
    }
    batchDirty = true;
    listDirty = true;
}

void CanvasBatch::DetachAll()
{
    // Passes over holes and slots since linked to another batch.
    for (BatchSlot* slot : slots)
        if (slot != nullptr && slot->batch == this)
            *slot = BatchSlot();
}

void CanvasBatch::Clear()
{
    DetachAll();
    slots.clear();
    elements.clear();
}

void CanvasBatch::Free()
{
    DetachAll();
    slots.clear_dealloc();
    elements.clear_dealloc();
}
} // namespace UI
