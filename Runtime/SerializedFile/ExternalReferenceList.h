#pragma once
// The external references of one serialized file, in blocks of 1024 entries
// so that an entry never moves once added (the persistent manager keeps
// pointers to them). Grown entries start empty.
#include "Runtime/Core/Memory/MemoryLabels.h"
#include "Runtime/SerializedFile/SerializedFileFormat.h"

#include <cstddef>
#include <vector>

class ExternalReferenceList
{
public:
    static constexpr std::size_t kBlockSize = 1024;

    explicit ExternalReferenceList(MemoryLabel label = kMemSerialization) : m_Label(label) {}
    ~ExternalReferenceList() { resize(0); }
    ExternalReferenceList(const ExternalReferenceList&) = delete;
    ExternalReferenceList& operator=(const ExternalReferenceList&) = delete;

    std::size_t size() const { return m_Size; }
    bool empty() const { return m_Size == 0; }
    ExternalReference& operator[](std::size_t index) { return m_Blocks[index / kBlockSize][index % kBlockSize]; }
    const ExternalReference& operator[](std::size_t index) const { return m_Blocks[index / kBlockSize][index % kBlockSize]; }

    // False when memory for a new block could not be had; the list then
    // keeps the entries it could make.
    bool resize(std::size_t count);
    bool push_back(const ExternalReference& reference);

private:
    std::vector<ExternalReference*> m_Blocks;
    std::size_t m_Size = 0;
    MemoryLabel m_Label;
};
