#include "Runtime/Base/RuntimeInitializeAndCleanup.h"

#include "Runtime/Base/BaseServices.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"

#include <algorithm>

bool RuntimeInitializeAndCleanupTable::Register(RuntimeCallback initialize, RuntimeCallback cleanup, int order)
{
    if (m_Count >= kCapacity)
    {
        ErrorString(Format("RegisterRuntimeInitializeAndCleanup: the table is full (%d entries); registration refused",
                           kCapacity));
        return false;
    }
    m_Entries[m_Count++] = {order, initialize, cleanup};
    return true;
}

void RuntimeInitializeAndCleanupTable::ExecuteInitializations()
{
    if (m_Initialized)
        return;
    m_Initialized = true;
    std::stable_sort(m_Entries, m_Entries + m_Count, [](const Entry& a, const Entry& b) { return a.order < b.order; });
    for (int i = 0; i < m_Count; ++i)
        if (m_Entries[i].initialize)
            m_Entries[i].initialize();
}

void RuntimeInitializeAndCleanupTable::ExecuteCleanups()
{
    m_Initialized = false;
    for (int i = m_Count - 1; i >= 0; --i)
        if (m_Entries[i].cleanup)
            m_Entries[i].cleanup();
}

RuntimeInitializeAndCleanupTable& GetRuntimeInitializeAndCleanupTable() { return GetBaseServices().runtimeTable; }

RegisterRuntimeInitializeAndCleanup::RegisterRuntimeInitializeAndCleanup(RuntimeCallback initialize,
                                                                         RuntimeCallback cleanup, int order)
{
    GetRuntimeInitializeAndCleanupTable().Register(initialize, cleanup, order);
}

void ExecuteRuntimeInitializations() { GetRuntimeInitializeAndCleanupTable().ExecuteInitializations(); }
void ExecuteRuntimeCleanups() { GetRuntimeInitializeAndCleanupTable().ExecuteCleanups(); }
