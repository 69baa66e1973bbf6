/*
 * Declares a named asset holding two floats, which start at 0.4 and 0, return to those values on
 * Reset and are limited by CheckConsistency.
 */
#pragma once
// The asset that gives 2D colliders their friction and bounciness.
#include "Runtime/Core/Objects/NamedObject.h"

class PhysicsMaterial2D : public NamedObject
{
public:
    using Super = NamedObject;
    static constexpr int kClassID = 62;
    static constexpr float kMaxValue = 100000.0f;

    PhysicsMaterial2D(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    static const char* GetTypeString() { return "PhysicsMaterial2D"; }
    static void RegisterClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void Reset() override;
    // Each value into [0, 100000].
    void CheckConsistency() override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    // These starting values are written a second time in Reset; change both places together or new
    // and reset materials will differ.
    float friction = 0.4f;
    float bounciness = 0.0f;
};
