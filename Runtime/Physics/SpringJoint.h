#pragma once
// A joint that keeps the distance between its anchor and the connected
// anchor within a range, pulling back with a spring and a damper.
#include "Runtime/Physics/Joint.h"

class SpringJoint : public Joint
{
public:
    using Super = Joint;
    static constexpr int kClassID = 145;

    SpringJoint(MemoryLabel label, ObjectCreationMode mode) : Joint(label, mode) {}
    static const char* GetTypeString() { return "SpringJoint"; }
    static void RegisterClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void Reset() override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    void SetEnableCollision(bool enable) override;
    void Create() override;
    void ApplyJointFrames(int mask) override;

    float m_MinDistance = 0.0f;
    float m_MaxDistance = 0.5f;
    float m_Spring = 2.0f;
    float m_Damper = 0.2f;
};
