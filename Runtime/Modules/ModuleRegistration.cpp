#include "Runtime/Modules/ModuleRegistration.h"

#include "Runtime/Base/Log.h"

bool ModuleTable::Register(const ModuleCallbacks& callbacks)
{
    if (m_Count == kCapacity)
    {
        ErrorString("The module table is full; the module's callbacks are not registered.");
        return false;
    }
    m_Entries[m_Count++] = callbacks;
    return true;
}

void ModuleTable::FillWhenEmpty()
{
    if (m_Count == 0 && m_Fill != nullptr)
        m_Fill(*this);
}

void ModuleTable::InitializeModules()
{
    FillWhenEmpty();
    for (int i = 0; i < m_Count; ++i)
        if (m_Entries[i].registerClasses != nullptr)
            m_Entries[i].registerClasses();
}

void ModuleTable::RegisterModuleInternalCalls()
{
    FillWhenEmpty();
    for (int i = 0; i < m_Count; ++i)
        if (m_Entries[i].registerInternalCalls != nullptr)
            m_Entries[i].registerInternalCalls();
}

ModuleTable& GetModuleTable()
{
    static ModuleTable table(&RegisterStaticallyLinkedModules);
    return table;
}

bool RegisterModuleCallbacks(const ModuleCallbacks& callbacks) { return GetModuleTable().Register(callbacks); }
void InitializeModules() { GetModuleTable().InitializeModules(); }
void RegisterModuleInternalCalls() { GetModuleTable().RegisterModuleInternalCalls(); }
