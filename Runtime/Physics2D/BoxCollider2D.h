/*
 * Declares a box collider whose serialized state is a size and a centre, with a polygon kept
 * beside them for reuse between builds.
 */
#pragma once
// A box in the collider's space: size and centre, four corners taken into
// the body's frame.
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/KeptBoxShape2D.h"

class BoxCollider2D : public Collider2D
{
public:
    using Super = Collider2D;
    static constexpr int kClassID = 61;
    // Lower limit for each side, applied by CheckConsistency and SetSize.
    static constexpr float kMinSize = 0.0001f;

    BoxCollider2D(MemoryLabel label, ObjectCreationMode mode) : Collider2D(label, mode) {}
    static const char* GetTypeString() { return "BoxCollider2D"; }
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
    void SetSize(Vector2f size);

    // Zero until Reset, a transfer or the default set-up fills it. Writing it directly does not
    // rebuild the fixtures; SetSize does.
    Vector2f m_Size{0.0f, 0.0f};
    Vector2f m_Center{0.0f, 0.0f};

private:
    // Not transferred: Create obtains its polygon from the corners.
    KeptBoxShape2D m_KeptShape;
};
