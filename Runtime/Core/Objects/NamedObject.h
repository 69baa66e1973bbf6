#pragma once
// The base of every asset class: a stored, serialized name.
#include <cstring>
#include <string>

#include "Runtime/Core/Objects/ConstantString.h"
#include "Runtime/Core/Objects/EditorExtension.h"

class NamedObject : public EditorExtension
{
public:
    using Super = EditorExtension;
    static constexpr int kClassID = 130;

    NamedObject(MemoryLabel label, ObjectCreationMode mode) : EditorExtension(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }

    const char* GetName() const override { return m_Name.c_str(); }
    // Setting the current name again keeps the stored string untouched.
    void SetName(const char* name) override;
    const ConstantString& GetNameString() const { return m_Name; }

    template<class TransferFunction> void Transfer(TransferFunction& transfer);
    static const char* GetTypeString() { return "NamedObject"; }
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;

    static void RegisterClass();

private:
    ConstantString m_Name;
};

template<class TransferFunction> void NamedObject::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return; // a name holds no references
    std::string name(m_Name.c_str());
    transfer.Transfer(name, "m_Name");
    // A read name is assigned without comparing it with the old one.
    if constexpr (TransferFunction::IsReading())
        m_Name.Assign(name.c_str(), GetMemoryLabel());
}
