#pragma once
// Scales the alpha of the UI at and below its game object and carries the
// interactable and blocks-raycasts flags the UI scripts read.
#include "Runtime/Core/Lifecycle/Behaviour.h"

namespace UI
{
class CanvasGroup : public Behaviour
{
public:
    static constexpr int kClassID = 225;
    using Super = Behaviour;

    CanvasGroup(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    static void RegisterClass();
    static void InitializeClass();
    int GetClassIDVirtual() const override { return kClassID; }
    static const char* GetTypeString() { return "CanvasGroup"; }
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;

    float GetAlpha() const { return m_Alpha; }
    void SetAlpha(float alpha);
    bool GetInteractable() const { return m_Interactable; }
    void SetInteractable(bool value);
    bool GetBlocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool value) { m_BlocksRaycasts = value; }
    bool GetIgnoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetIgnoreParentGroups(bool value);

    // "OnCanvasGroupChanged" to the game object and its descendants, while active.
    void NotifyCanvasGroupChanged();

protected:
    void AddToManager() override { NotifyCanvasGroupChanged(); }
    void RemoveFromManager() override { NotifyCanvasGroupChanged(); }

private:
    float m_Alpha = 1.0f;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
};
} // namespace UI
