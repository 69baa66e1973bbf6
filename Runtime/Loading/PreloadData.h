#pragma once
// The object at local identifier 1 of a shared-assets file: the assets its
// level wants read before the level itself. Its list keeps nothing alive.
#include "Runtime/Core/Objects/NamedObject.h"
#include "Runtime/Core/Objects/PPtr.h"

#include <vector>

class PreloadData : public NamedObject
{
public:
    using Super = NamedObject;
    static constexpr int kClassID = 150;

    PreloadData(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    bool IgnoreInGarbageDependencyTracking() const override { return true; }
    static const char* GetTypeString() { return "PreloadData"; }
    static void RegisterClass();

    template<class TransferFunction> void Transfer(TransferFunction& transfer);
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;

    std::vector<PPtr<Object>> m_Assets;
};
