#pragma once
// Bump allocation over a chain of memory-manager blocks (label
// "Animation"), released only as a whole by Reset. The assets keep their
// constant blobs here: the first block is reserved at the blob's declared
// size, so a loaded constant normally lies in one block.
#include "Runtime/Animation/dozivar/memory/Allocator.h"

#include <cstddef>
#include <cstdint>

namespace dozivar::memory
{
class ChainedAllocator : public Allocator
{
public:
    static constexpr std::size_t kDefaultBlockSize = 4096;

    explicit ChainedAllocator(std::size_t defaultBlockSize = kDefaultBlockSize) : m_DefaultBlockSize(defaultBlockSize) {}
    ~ChainedAllocator() { Reset(); }
    ChainedAllocator(const ChainedAllocator&) = delete;
    ChainedAllocator& operator=(const ChainedAllocator&) = delete;

    // Null when the memory manager has no block to give; the chain is then
    // as it was.
    void* Allocate(std::size_t size, std::size_t alignment) override;
    void Deallocate(void*) override {}
    using Allocator::Allocate;

    // Reserves a block of at least minimumSize bytes ahead of allocations
    // (exactly that size on an empty chain); 0 reserves nothing. False when
    // the block could not be had.
    bool AddBlock(std::size_t minimumSize);
    // Takes BlockAllocationSize(capacity) bytes of the caller's memory (at
    // its alignment for blocks), which must outlive the chain's use of it,
    // as the next block; Reset lets go of it without freeing it.
    void AddExternalBlock(void* memory, std::size_t capacity);
    // Frees every block of its own and lets go of the others; the default
    // block size stays.
    void Reset();
    bool HasExternalBlocks() const;
    // Bytes left in the latest block.
    std::size_t Room() const { return m_Tail ? std::size_t(m_Tail->dataStart + m_Tail->capacity - m_Position) : 0; }

    struct Block
    {
        Block* next;
        std::uint8_t* dataStart;
        std::uint32_t capacity;
        bool external;
    };

    const Block* GetHead() const { return m_Head; }
    const Block* GetTail() const { return m_Tail; }
    std::uint8_t* GetPosition() const { return m_Position; }
    std::size_t GetDefaultBlockSize() const { return m_DefaultBlockSize; }
    // What the memory manager is asked for to hold a block of capacity bytes.
    static constexpr std::size_t BlockAllocationSize(std::size_t capacity) { return sizeof(Block) + capacity + 15; }

private:
    Block* NewBlock(std::size_t capacity);
    // Writes a block's header at the start of memory.
    static Block* PlaceBlock(void* memory, std::size_t capacity, bool external);
    void Append(Block* block);

    Block* m_Head = nullptr;
    Block* m_Tail = nullptr;
    std::uint8_t* m_Position = nullptr;
    std::size_t m_DefaultBlockSize;
};
} // namespace dozivar::memory
