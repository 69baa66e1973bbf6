/*
 * Declares a component whose public fields are its whole state, with one VirtualTransfer overload
 * for each kind of transfer.
 */
#pragma once
// A volume the occlusion data was baked for; at run time plain data that is
// loaded and saved.
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Scene/Component.h"

class OcclusionArea : public Ruvov::Component
{
public:
    using Super = Ruvov::Component;
    static constexpr int kClassID = 192;

    OcclusionArea(MemoryLabel label, ObjectCreationMode mode) : Ruvov::Component(label, mode) {}
    static const char* GetTypeString() { return "OcclusionArea"; }
    static void RegisterClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void Reset() override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    // Defined in the source file, so it can be instantiated only there; other code goes through
    // the VirtualTransfer overloads.
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    // These values last only until Reset or a read replaces them.
    Vector3f m_Size{0, 0, 0};
    Vector3f m_Center{0, 0, 0};
    bool m_IsViewVolume = false;
};
