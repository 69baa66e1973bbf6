/*
 * Holds the settings that Create reads when it builds the joint, along with a reference angle that
 * outlives the joint itself.
 */
#pragma once
// Lets the bodies slide along an axis at m_Angle degrees in the own body's
// frame, optionally within translation limits and driven by a motor.
#include "Runtime/Physics2D/AnchoredJoint2D.h"
#include "Runtime/Physics2D/JointValues2D.h"
#include "Runtime/Physics2D/SavedReferenceAngle2D.h"

class SliderJoint2D : public AnchoredJoint2D
{
public:
    using Super = AnchoredJoint2D;
    static constexpr int kClassID = 234;

    SliderJoint2D(MemoryLabel label, ObjectCreationMode mode) : AnchoredJoint2D(label, mode) {}
    static const char* GetTypeString() { return "SliderJoint2D"; }
    static void RegisterClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void Reset() override;
    void CheckConsistency() override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    // Defined in the .cpp, where the VirtualTransfer overloads instantiate it.
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    void Create() override;
    void DestroyJoint(bool discardState) override;

    // Degrees, clamped to plus or minus 1e6; Create converts to radians.
    float m_Angle = 0.0f;
    bool m_UseMotor = false;
    JointMotor2D m_Motor;
    bool m_UseLimits = false;
    JointTranslationLimits2D m_TranslationLimits;
    // Not serialized or reset with the settings: DestroyJoint saves or clears it, and Create takes
    // the new joint's reference angle from it.
    SavedReferenceAngle2D m_ReferenceAngle;
};
