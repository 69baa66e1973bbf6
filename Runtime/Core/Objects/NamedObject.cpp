#include "Runtime/Core/Objects/NamedObject.h"

#include "Runtime/Core/Objects/ClassRegistry.h"

void NamedObject::SetName(const char* name)
{
    if (name == nullptr)
        name = "";
    if (std::strcmp(name, m_Name.c_str()) == 0)
        return;
    m_Name.Assign(name, GetMemoryLabel());
}

void NamedObject::RegisterClass() { RegisterObjectClass<NamedObject>("NamedObject", true); }
