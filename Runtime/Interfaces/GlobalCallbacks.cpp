/*
 * A null entry marks a free slot, so removal leaves a gap that the next registration fills ahead
 * of any later slot, and Invoke skips gaps.
 */
#include "Runtime/Interfaces/GlobalCallbacks.h"

void CallbackArray::Register(GlobalCallback callback)
{
    for (GlobalCallback& slot : m_Slots)
        if (slot == nullptr)
        {
            slot = callback;
            return;
        }
}

void CallbackArray::Unregister(GlobalCallback callback)
{
    for (GlobalCallback& slot : m_Slots)
        if (slot == callback)
            slot = nullptr;
}

void CallbackArray::Invoke()
{
    for (int i = 0; i < kSlotCount; ++i)
        if (GlobalCallback callback = m_Slots[i])
            callback();
}
