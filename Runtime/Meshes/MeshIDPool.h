#pragma once
// Small dense integer IDs: the ID freed last is handed out first. Main
// thread only, no lock.
#include "Runtime/Core/Memory/DynamicArray.h"

class IDPool
{
public:
    IDPool() { m_Next.push_back(0); }
    int Allocate()
    {
        if (m_Head == int(m_Next.size()))
            m_Next.push_back(m_Head + 1);
        const int id = m_Head;
        m_Head = m_Next[std::size_t(id)];
        return id;
    }
    void Free(int id)
    {
        m_Next[std::size_t(id)] = m_Head;
        m_Head = id;
    }

private:
    // Element i: the head after handing out i; i free means it links to the next free ID.
    DynamicArray<int> m_Next = DynamicArray<int>(kMemDynamicArray);
    int m_Head = 1;
};

// The process-wide pool of mesh IDs, the sorting and batching key of renderers.
IDPool& GetMeshIDPool();
