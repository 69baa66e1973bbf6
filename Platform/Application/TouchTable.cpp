#include "Platform/Application/TouchTable.h"

void TouchTable::ListCurrent() const
{
    m_CurrentCount = 0;
    for (int i = 0; i < kMaxTouches; ++i)
        if (IsCurrent(m_Entries[i]))
            m_Current[m_CurrentCount++] = static_cast<uint8_t>(i);
    m_CurrentListed = true;
}

bool TouchTable::RecordTouch(const TouchRecord& touch)
{
    TouchTableEntry* target = nullptr;
    for (TouchTableEntry& entry : m_Entries)
    {
        if (entry.inUse && entry.touch.fingerId == touch.fingerId)
        {
            target = &entry;
            break;
        }
        if (!entry.inUse && !target)
            target = &entry;
    }
    if (!target)
        return false;
    target->touch = touch;
    target->inUse = true;
    target->frame = m_FrameCounter;
    m_CurrentListed = false;
    return true;
}

void TouchTable::ReleaseTouch(int32_t fingerId)
{
    for (TouchTableEntry& entry : m_Entries)
        if (entry.inUse && entry.touch.fingerId == fingerId)
            entry.inUse = false;
    m_CurrentListed = false;
}

void TouchTable::Clear()
{
    m_Entries = {};
    m_FrameCounter = 0;
    m_CurrentListed = false;
}

TouchTable& GetTouchTable()
{
    static TouchTable table;
    return table;
}
