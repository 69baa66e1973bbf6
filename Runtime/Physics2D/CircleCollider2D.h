/*
 * Declares a circle collider whose serialized state is a radius and a centre, both in the
 * collider's own space.
 */
#pragma once
// A circle in the collider's space. Under non-uniform scale it stays a
// circle whose radius follows the larger scale.
#include "Runtime/Physics2D/Collider2D.h"

class CircleCollider2D : public Collider2D
{
public:
    using Super = Collider2D;
    static constexpr int kClassID = 58;
    // The limits apply to the stored radius in CheckConsistency and again to the scaled radius in
    // Create.
    static constexpr float kMinRadius = 0.0001f;
    static constexpr float kMaxRadius = 1e6f;

    CircleCollider2D(MemoryLabel label, ObjectCreationMode mode) : Collider2D(label, mode) {}
    static const char* GetTypeString() { return "CircleCollider2D"; }
    static void RegisterClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void Reset() override;
    void ResetToDefaultSetup() override;
    void CheckConsistency() override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    void Create(Rigidbody2D* ignore) override;

    // Zero until Reset, a transfer or the default set-up fills it. A direct write reaches the
    // fixture only at the next Create.
    float m_Radius = 0.0f;
    Vector2f m_Center{0.0f, 0.0f};
};
