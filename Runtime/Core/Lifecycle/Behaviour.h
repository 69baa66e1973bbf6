#pragma once
// A component that can be switched on and off. It sits in its behaviour
// managers exactly while it is enabled and its game object is active in the
// hierarchy; concrete classes say which managers those are.
#include <cstdint>

#include "Runtime/Core/Scene/Component.h"

class Behaviour : public Ruvov::Component
{
public:
    static constexpr int kClassID = 8;
    using Super = Ruvov::Component;

    Behaviour(MemoryLabel label, ObjectCreationMode mode) : Ruvov::Component(label, mode) {}
    static void RegisterClass();
    // Class callbacks: create and destroy the four behaviour managers.
    static void InitializeClass();
    static void CleanupClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;
    int GetClassIDVirtual() const override { return kClassID; }
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    // Called by the managers once per pass.
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}

    virtual void SetEnabled(bool enabled);
    bool GetEnabled() const { return m_Enabled != 0; }
    bool IsAddedToManager() const { return m_InManagers; }
    // Joins or leaves the managers so that membership matches
    // enabled && active.
    void ApplyEnabledState(bool active);
    // Whether the game object exists and is active in the hierarchy.
    bool IsGameObjectActive() const;

protected:
    // Join and leave the concrete class's managers; they alternate strictly.
    virtual void AddToManager() = 0;
    virtual void RemoveFromManager() = 0;

private:
    uint8_t m_Enabled = 1;
    bool m_InManagers = false;
};
