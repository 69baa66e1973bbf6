#pragma once
// A joint that locks its body to the connected body (or the world) at
// their relative pose when it is created.
#include "Runtime/Physics/Joint.h"

class FixedJoint : public Joint
{
public:
    using Super = Joint;
    static constexpr int kClassID = 138;

    FixedJoint(MemoryLabel label, ObjectCreationMode mode) : Joint(label, mode) {}
    static const char* GetTypeString() { return "FixedJoint"; }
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
};
