#include "Runtime/Core/Objects/NamedObject.h"

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"

void NamedObject::SetName(const char* name)
{
    if (name == nullptr)
        name = "";
    if (std::strcmp(name, m_Name.c_str()) == 0)
        return;
    m_Name.Assign(name, GetMemoryLabel());
}

void NamedObject::RegisterClass() { RegisterObjectClass<NamedObject>("NamedObject", true); }

void NamedObject::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void NamedObject::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void NamedObject::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void NamedObject::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }
