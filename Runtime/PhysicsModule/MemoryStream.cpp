/*
 * Reads and writes keep separate positions: writes append at m_Length, while reads advance
 * m_ReadPosition and are bounded by the capacity. Wrapped data can therefore be read at once,
 * although its length starts at 0.
 */
#include "Runtime/PhysicsModule/MemoryStream.h"

#include <cstring>

#include "Runtime/Core/Memory/MemoryFunctions.h"

namespace
{
// A size of 0 still asks for one byte, so an empty stream has a real buffer.
uint8_t* AllocateStreamBuffer(int size)
{
    return static_cast<uint8_t*>(MallocInternal(size_t(size > 0 ? size : 1), 16, kMemPhysics, 0, __FILE__, __LINE__));
}
} // namespace

MemoryStream::MemoryStream(uint8_t* data, int size) : m_Capacity(size < 0 ? 0 : size)
{
    if (data != nullptr)
        m_Buffer = data;
    else
    {
        m_Buffer = AllocateStreamBuffer(m_Capacity);
        m_OwnsBuffer = true;
    }
}

MemoryStream::~MemoryStream()
{
    if (m_OwnsBuffer)
        FreeInternal(m_Buffer, kMemPhysics);
}

bool MemoryStream::ReadBuffer(void* destination, size_t length)
{
    if (size_t(m_ReadPosition) + length > size_t(m_Capacity))
        return false;
    std::memcpy(destination, m_Buffer + m_ReadPosition, length);
    m_ReadPosition += int(length);
    return true;
}

void MemoryStream::StoreBuffer(const void* source, size_t length)
{
    // A write that would exactly fill the buffer also grows it: with capacity 16 and length 12,
    // storing 4 bytes gives capacity 4112.
    if (size_t(m_Length) + length >= size_t(m_Capacity))
    {
        const int growth = length <= size_t(kGrowth) ? kGrowth : int(2 * length);
        const int capacity = m_Capacity + growth;
        uint8_t* grown = AllocateStreamBuffer(capacity);
        // Only bytes written through the stream move over. Wrapped memory is left to its owner.
        std::memcpy(grown, m_Buffer, size_t(m_Length));
        if (m_OwnsBuffer)
            FreeInternal(m_Buffer, kMemPhysics);
        m_Buffer = grown;
        m_Capacity = capacity;
        m_OwnsBuffer = true;
    }
    std::memcpy(m_Buffer + m_Length, source, length);
    m_Length += int(length);
}
