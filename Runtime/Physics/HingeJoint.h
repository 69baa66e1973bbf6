#pragma once
// A joint that lets its body turn about one axis relative to the connected
// body (or the world), with optional limits, motor and spring (angles in
// degrees). Limits outside -360..360 are clamped with an error on Create.
#include "Runtime/Physics/Joint.h"

class HingeJoint : public Joint
{
public:
    using Super = Joint;
    static constexpr int kClassID = 59;
    static constexpr float kLimitRange = 360.0f;

    HingeJoint(MemoryLabel label, ObjectCreationMode mode) : Joint(label, mode) {}
    static const char* GetTypeString() { return "HingeJoint"; }
    static void RegisterClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    void SetEnableCollision(bool enable) override;
    void Create() override;
    void ApplyJointFrames(int mask) override;

    JointLimits m_Limits;
    JointSpring m_Spring;
    JointMotor m_Motor;
    bool m_UseLimits = false;
    bool m_UseMotor = false;
    bool m_UseSpring = false;
};
