/*
 * Declares the hinge's settings and the one piece of state it keeps between joints. The settings
 * are copied into the library joint only when Create runs, so a change to a field takes effect at
 * the next ReCreate.
 */
#pragma once
// Lets the bodies turn about the anchors, optionally within angle limits
// and driven by a motor (speed in degrees per second).
#include "Runtime/Physics2D/AnchoredJoint2D.h"
#include "Runtime/Physics2D/JointValues2D.h"
#include "Runtime/Physics2D/SavedReferenceAngle2D.h"

class HingeJoint2D : public AnchoredJoint2D
{
public:
    using Super = AnchoredJoint2D;
    static constexpr int kClassID = 233;

    HingeJoint2D(MemoryLabel label, ObjectCreationMode mode) : AnchoredJoint2D(label, mode) {}
    static const char* GetTypeString() { return "HingeJoint2D"; }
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
    void DestroyJoint(bool discardState) override;

    bool m_UseMotor = false;
    JointMotor2D m_Motor;
    bool m_UseLimits = false;
    JointAngleLimit2D m_AngleLimits;
    // Not part of Transfer, so it lives only in memory. DestroyJoint saves or clears it and Create
    // reads it; losing it on a rebuild would make the current pose the new zero angle.
    SavedReferenceAngle2D m_ReferenceAngle;
};
