/*
 * Holds the three serialized values of a spring between two anchors; Create reads them when it
 * builds the joint.
 */
#pragma once
// Pulls the anchors towards m_Distance apart like a damped spring of
// m_Frequency hertz; frequency 0 holds the distance rigidly.
#include "Runtime/Physics2D/AnchoredJoint2D.h"

class SpringJoint2D : public AnchoredJoint2D
{
public:
    using Super = AnchoredJoint2D;
    static constexpr int kClassID = 231;

    SpringJoint2D(MemoryLabel label, ObjectCreationMode mode) : AnchoredJoint2D(label, mode) {}
    static const char* GetTypeString() { return "SpringJoint2D"; }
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

    // The spring's rest length, or the rod's fixed length at frequency 0.
    float m_Distance = 1.0f;
    // From 0, which lets the spring swing on undamped, to 1, critical damping; has no effect while
    // m_Frequency is 0.
    float m_DampingRatio = 0.0f;
    float m_Frequency = 1.0f;
};
