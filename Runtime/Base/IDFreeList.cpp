/*
 * Allocate pops the free chain and Free pushes onto it, so the identifier freed last returns
 * first.
 */
#include "Runtime/Base/IDFreeList.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"

int IDFreeList::Allocate()
{
    int id = m_FreeHead;
    // A head equal to the size means no freed entry remains: at first 1 == 1, so 2 is appended.
    if (id == static_cast<int>(m_Entries.size()))
        m_Entries.push_back(id + 1);
    m_FreeHead = m_Entries[id];
    return id;
}

void IDFreeList::Free(int id)
{
    // An identifier never handed out would write outside the array.
    if (id < 1 || id >= static_cast<int>(m_Entries.size()))
    {
        ErrorString(Format("IDFreeList: identifier %d was never handed out", id));
        return;
    }
    m_Entries[id] = m_FreeHead;
    m_FreeHead = id;
}
