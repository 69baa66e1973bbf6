#pragma once
// Holds the anchors at m_Distance from each other; with m_MaxDistanceOnly
// they may come closer but never farther apart.
#include "Runtime/Physics2D/AnchoredJoint2D.h"

class DistanceJoint2D : public AnchoredJoint2D
{
public:
    using Super = AnchoredJoint2D;
    static constexpr int kClassID = 232;

    DistanceJoint2D(MemoryLabel label, ObjectCreationMode mode) : AnchoredJoint2D(label, mode) {}
    static const char* GetTypeString() { return "DistanceJoint2D"; }
    static void RegisterClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void Reset() override;
    void CheckConsistency() override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    void Create() override;

    float m_Distance = 1.0f;
    bool m_MaxDistanceOnly = false;
};

// A joint length into [0.005, 1e6]; NaN becomes the minimum.
float ClampJointDistance(float distance);
