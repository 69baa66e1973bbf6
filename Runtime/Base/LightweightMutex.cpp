/*
 * Lock waits unless the count was zero; Unlock signals once if others remain counted.
 */
#include "Runtime/Base/LightweightMutex.h"

void LightweightMutex::Lock()
{
    if (m_Count.fetch_add(1) + 1 != 1)
        m_Semaphore.WaitForSignal();
}

void LightweightMutex::Unlock()
{
    if (m_Count.fetch_sub(1) - 1 != 0)
        m_Semaphore.Signal();
}
