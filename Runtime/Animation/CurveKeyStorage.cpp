#include "Runtime/Animation/CurveKeyStorage.h"

#include "Runtime/Core/Memory/MemoryFunctions.h"

#include <algorithm>
#include <utility>

namespace
{
// Block headers take 16 bytes so that the keys after them stay 16-aligned.
constexpr std::size_t kHeaderSize = 16;
} // namespace

CurveKeyStorage::CurveKeyStorage(CurveKeyStorage&& other) noexcept
    : m_Head(std::exchange(other.m_Head, nullptr)), m_Position(std::exchange(other.m_Position, nullptr)),
      m_End(std::exchange(other.m_End, nullptr)), m_NextBlockSize(std::exchange(other.m_NextBlockSize, kFirstBlockSize))
{
}

void* CurveKeyStorage::AllocateInNewBlock(std::size_t rounded, std::size_t limit)
{
    // Blocks double, so a clip's keys take a few allocations and at most
    // about as much again in unused tails.
    const std::size_t capacity = std::max(rounded, std::min(RoundUp(limit), m_NextBlockSize));
    if (capacity > SIZE_MAX - kHeaderSize)
        return nullptr;
    void* memory = MallocInternal(kHeaderSize + capacity, 16, kMemAnimation, kAllocateOptionNone, __FILE__, __LINE__);
    if (memory == nullptr)
        return nullptr;
    static_assert(sizeof(Block) <= kHeaderSize);
    Block* block = static_cast<Block*>(memory);
    block->next = m_Head;
    m_Head = block;
    std::uint8_t* data = static_cast<std::uint8_t*>(memory) + kHeaderSize;
    m_Position = data + rounded;
    m_End = data + capacity;
    m_NextBlockSize = std::min(m_NextBlockSize * 2, SIZE_MAX / 4);
    return data;
}

void CurveKeyStorage::Release()
{
    for (Block* block = m_Head; block != nullptr;)
    {
        Block* next = block->next;
        FreeInternal(block, kMemAnimation);
        block = next;
    }
    m_Head = nullptr;
    m_Position = m_End = nullptr;
    m_NextBlockSize = kFirstBlockSize;
}
