#pragma once
// The table of statically linked engine modules. Each module appends one
// pair of callbacks: its class registration (run once all core classes are
// registered) and its internal-call registration (run when the script
// runtime starts). Whichever of the two runs first fills the table.
#include "Runtime/Base/Assert.h"

using ModuleCallback = void (*)();

struct ModuleCallbacks
{
    ModuleCallback registerClasses = nullptr;
    ModuleCallback registerInternalCalls = nullptr;
};

class ModuleTable
{
public:
    // One entry per statically linked module; an eighth is refused.
    static constexpr int kCapacity = 7;

    // `fill` registers every module into this table; it runs on first use.
    explicit ModuleTable(void (*fill)(ModuleTable&)) : m_Fill(fill) {}

    // False, with an error, when the table is full.
    bool Register(const ModuleCallbacks& callbacks);
    void InitializeModules();
    void RegisterModuleInternalCalls();
    int GetCount() const { return m_Count; }
    const ModuleCallbacks& Get(int index) const
    {
        RUVOV_ASSERT(index >= 0 && index < m_Count);
        return m_Entries[index];
    }

private:
    void FillWhenEmpty();

    void (*m_Fill)(ModuleTable&);
    ModuleCallbacks m_Entries[kCapacity];
    int m_Count = 0;
};

// The program's table, filled by RegisterStaticallyLinkedModules.
ModuleTable& GetModuleTable();
// Registers, in order, the navigation, animation, 3D physics, terrain, 2D
// physics, audio and UI modules.
void RegisterStaticallyLinkedModules(ModuleTable& table);

bool RegisterModuleCallbacks(const ModuleCallbacks& callbacks);
void InitializeModules();
void RegisterModuleInternalCalls();
