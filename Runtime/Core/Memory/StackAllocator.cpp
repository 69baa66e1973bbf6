/*
 * Holds the slower paths of the stack: setting up its block, resizing, releasing below the top and
 * telling whose a pointer is. An address inside the block is settled by walking the headers down
 * from the top, or by reading its own header for a size. Other addresses go to the overflow
 * allocator, and releases and resizes go there only once it confirms that it owns them.
 */
#include "Runtime/Core/Memory/StackAllocator.h"

#include "Runtime/Core/Memory/LowLevelAllocator.h"
#include "Runtime/Core/Memory/MemoryManager.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

StackAllocator::StackAllocator(size_t blockSize, const char* name, BaseAllocator* overflow)
    : BaseAllocator(name), m_BlockSize(blockSize), m_Overflow(overflow)
{
    m_Block = blockSize < kMaxBlockSize ? static_cast<char*>(LowLevelAllocator::Malloc(blockSize)) : nullptr;
    // Without a block both bounds are null, so InBlock matches nothing and AllocateInBlock never
    // fits; every request then goes to the overflow allocator.
    if (m_Block == nullptr)
        m_BlockSize = 0;
    m_End = m_Block + m_BlockSize;
    m_Reserved.Set(int64_t(m_BlockSize));
}

StackAllocator::~StackAllocator() { LowLevelAllocator::Free(m_Block); }

BaseAllocator* StackAllocator::GetOverflowAllocator() const
{
    return m_Overflow ? m_Overflow : GetMemoryManager().GetAllocator(kMemTempOverflow);
}

void* StackAllocator::AllocateOverflow(size_t size, int alignment)
{
    BaseAllocator* overflow = GetOverflowAllocator();
    return overflow ? overflow->Allocate(size, MemoryManager::RoundAlignment(alignment)) : nullptr;
}

char* StackAllocator::FindBlock(const void* p) const
{
    // Blocks lie above their previous tops: walk down until p is passed.
    char* block = m_Top;
    // With blocks at offsets 16, 64 and 128, a search for 70 steps from 128 to 64, stops there and
    // fails the equality test, so an interior address yields null.
    while (block != nullptr && uintptr_t(block) > uintptr_t(p))
        block = PreviousTop(block);
    return block != nullptr && uintptr_t(block) == uintptr_t(p) ? block : nullptr;
}

bool StackAllocator::HoldsBlock(const void* p) const
{
    if (p == nullptr || !InBlock(p))
        return false;
    char* block = FindBlock(p);
    return block != nullptr && !IsReleased(block);
}

void StackAllocator::DeallocateBelowTop(void* p)
{
    if (p == nullptr)
        return;
    if (InBlock(p))
    {
        // Released twice, or no block of this stack: nothing to count down.
        char* block = FindBlock(p);
        if (block == nullptr || IsReleased(block))
            return;
        uint64_t& header = HeaderOf(block);
        // Count before marking: FiguresOfLive takes the header's whole low half, so a set flag
        // would upset the byte total.
        CountReleased(FiguresOfLive(header));
        header |= 1;
    }
    else if (BaseAllocator* overflow = GetOverflowAllocator(); overflow && overflow->Contains(p))
    {
        overflow->Deallocate(p); // only what it owns: a stray pointer is left alone
    }
}

void* StackAllocator::Reallocate(void* p, size_t size, int alignment)
{
    if (p == nullptr)
        return Allocate(size, alignment);
    char* block = static_cast<char*>(p);
    if (!InBlock(block))
    {
        BaseAllocator* overflow = GetOverflowAllocator();
        if (overflow == nullptr || !overflow->Contains(p))
            return nullptr;
        return overflow->Reallocate(p, size, MemoryManager::RoundAlignment(alignment));
    }
    // SizeOf trusts the word before the block, so released blocks and interior addresses must be
    // turned away first.
    if (!HoldsBlock(block))
        return nullptr;

    size_t oldSize = SizeOf(block);
    char* end = m_End;
    char* freeAligned = AlignUp(FreePosition(), alignment);
    size_t spaceLeft = freeAligned < end ? size_t(end - freeAligned) : 0;
    bool aligned = (uintptr_t(block) & (uintptr_t(alignment) - 1)) == 0;
    // Growth needs the top block, since anything lower has a neighbour above it. A shrink may
    // happen anywhere, but below the top the bytes given up stay unusable until the blocks above
    // are gone.
    bool growsOnTop = block == m_Top || size <= oldSize;
    if (growsOnTop && aligned && size < oldSize + spaceLeft)
    {
        uint64_t& header = HeaderOf(block);
        // The mask keeps the distance to the previous top and the released flag, and replaces only
        // bits 1 to 31.
        header = (header & ~uint64_t(0xfffffffe)) | uint64_t(size) << 1;
        // The block count is unchanged, hence zero blocks. Going from 100 bytes to 40 adds 80 -
        // 200 = -120 modulo 2^64, which lowers the stored bytes by 60.
        CountAllocated(Figures(size, 0) - Figures(oldSize, 0)); // a shrink wraps the total back
        return block;
    }
    void* moved = Allocate(size, alignment);
    if (moved == nullptr)
        return nullptr;
    std::memcpy(moved, block, std::min(oldSize, size));
    // Release only after the copy. If the new block was stacked above the old one, this merely
    // marks the old one, and its space returns when the top drops past it.
    Deallocate(block);
    return moved;
}

bool StackAllocator::Contains(const void* p)
{
    if (InBlock(p))
        return HoldsBlock(p);
    BaseAllocator* overflow = GetOverflowAllocator();
    return overflow != nullptr && overflow->Contains(p);
}

size_t StackAllocator::GetPtrSize(const void* p) const
{
    if (InBlock(p))
        return SizeOf(p);
    BaseAllocator* overflow = GetOverflowAllocator();
    return overflow ? overflow->GetPtrSize(p) : 0;
}

bool StackAllocator::SetBlockSize(size_t size)
{
    // Live blocks are raw pointers into the memory that may move here, so the stack must be empty.
    // On failure the members still describe the old block.
    if (!IsEmpty() || size >= kMaxBlockSize)
        return false;
    char* block = static_cast<char*>(LowLevelAllocator::Realloc(m_Block, size));
    if (block == nullptr)
        return false;
    m_Block = block;
    m_BlockSize = size;
    m_End = block + size;
    m_Reserved.Set(int64_t(size));
    return true;
}
