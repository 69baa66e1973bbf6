#pragma once
// A door of the baked occlusion data that opens and closes at run time. The
// renderer scene gives it its gate in the loaded data; a portal without a
// gate never reports its state.
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Scene/Component.h"

class OcclusionPortal : public Ruvov::Component
{
public:
    using Super = Ruvov::Component;
    static constexpr int kClassID = 41;

    OcclusionPortal(MemoryLabel label, ObjectCreationMode mode) : Ruvov::Component(label, mode) {}
    static const char* GetTypeString() { return "OcclusionPortal"; }
    static void RegisterClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    // Open without a game object, on an inactive one, or with m_Open set.
    bool IsOpenForCulling() const;
    bool GetOpen() const { return m_Open; }
    int GetGateIndex() const { return m_GateIndex; }
    void SetGateIndex(int gateIndex) { m_GateIndex = gateIndex; }

    Vector3f m_Center{0, 0, 0};
    Vector3f m_Size{1, 1, 1};

private:
    int m_GateIndex = -1;
    bool m_Open = true;
};
