#pragma once
// Hands out small integer identifiers from 1 up and reuses freed ones first.
// Free entries chain through the array: entry[id] holds the next free id.
#include <vector>

class IDFreeList
{
public:
    IDFreeList() : m_Entries{2}, m_FreeHead(1) {}

    int Allocate();
    // Only identifiers that were handed out and are not yet freed.
    void Free(int id);

private:
    // Becomes a DynamicArray (label 57) once the memory module provides it.
    std::vector<int> m_Entries;
    int m_FreeHead;
};
