#pragma once
// A component without data or behaviour of its own: it is created,
// attached, serialized (its game object only) and destroyed like any other,
// and nothing in the engine reads it.
#include "Runtime/Core/Scene/Component.h"

class Pipeline : public Ruvov::Component
{
public:
    using Super = Ruvov::Component;
    static constexpr int kClassID = 17;

    Pipeline(MemoryLabel label, ObjectCreationMode mode) : Ruvov::Component(label, mode) {}
    static const char* GetTypeString() { return "Pipeline"; }
    static void RegisterClass();
    int GetClassIDVirtual() const override { return kClassID; }
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }
};
