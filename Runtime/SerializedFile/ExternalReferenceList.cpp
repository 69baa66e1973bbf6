#include "Runtime/SerializedFile/ExternalReferenceList.h"

#include "Runtime/Core/Memory/MemoryFunctions.h"

#include <new>

bool ExternalReferenceList::resize(std::size_t count)
{
    while (m_Size < count)
    {
        if (m_Size % kBlockSize == 0 && m_Size / kBlockSize == m_Blocks.size())
        {
            void* memory = MallocInternal(sizeof(ExternalReference) * kBlockSize, 16,
                                          m_Label, kAllocateOptionReturnNullIfOutOfMemory, "", __LINE__);
            if (!memory)
                return false;
            m_Blocks.push_back(static_cast<ExternalReference*>(memory));
        }
        new (&(*this)[m_Size]) ExternalReference();
        ++m_Size;
    }
    while (m_Size > count)
    {
        --m_Size;
        (*this)[m_Size].~ExternalReference();
        // The block this entry opened is no longer needed.
        if (m_Size % kBlockSize == 0)
        {
            FreeInternal(m_Blocks.back(), m_Label);
            m_Blocks.pop_back();
        }
    }
    return true;
}

bool ExternalReferenceList::push_back(const ExternalReference& reference)
{
    if (!resize(m_Size + 1))
        return false;
    (*this)[m_Size - 1] = reference;
    return true;
}
