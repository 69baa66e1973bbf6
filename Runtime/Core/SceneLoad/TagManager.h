#pragma once
// The global manager (slot 2) that names tags, layers and sorting layers.
// Reading it resets the process-wide tag and layer tables to the built-ins
// and registers the project's tags and user layers; the sorting layers live
// in the object, in drawing order.
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/SceneLoad/SortingLayerEntry.h"

#include <vector>

class TagManager : public GlobalGameManager
{
public:
    using Super = GlobalGameManager;
    static constexpr int kClassID = 78;

    TagManager(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    bool IgnoreInGarbageDependencyTracking() const override { return true; }

    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    const std::vector<SortingLayerEntry>& GetSortingLayers() const { return m_SortingLayers; }
    int GetDefaultSortingLayerIndex() const { return m_DefaultSortingLayerIndex; }
    // Only "Default" remains.
    void ResetSortingLayers();

    static void RegisterClass();

private:
    template<class TransferFunction> void TransferLayers(TransferFunction& transfer);
    void RegisterReadTags(const std::vector<std::string>& tags);
    void FinishReadingSortingLayers();

    std::vector<SortingLayerEntry> m_SortingLayers;
    int m_DefaultSortingLayerIndex = 0;
};
