#pragma once
// A behaviour that pushes its game object's Rigidbody on every fixed step
// with a force and a torque in world space and a force and a torque in the
// body's own space (plain force mode). Without a Rigidbody it logs an error
// every fixed step.
#include "Runtime/Core/Lifecycle/Behaviour.h"
#include "Runtime/Core/Lifecycle/BehaviourListNode.h"
#include "Runtime/Core/Math/Vector3.h"

class ConstantForce : public Behaviour
{
public:
    using Super = Behaviour;
    static constexpr int kClassID = 75;

    ConstantForce(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    ~ConstantForce() override;
    static const char* GetTypeString() { return "ConstantForce"; }
    static void RegisterClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void Reset() override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    void FixedUpdate() override;

    Vector3f m_Force{0, 0, 0};
    Vector3f m_RelativeForce{0, 0, 0};
    Vector3f m_Torque{0, 0, 0};
    Vector3f m_RelativeTorque{0, 0, 0};

protected:
    void AddToManager() override;
    void RemoveFromManager() override;

private:
    BehaviourListNode m_FixedNode{this};
};
