#pragma once
// Transfer visitor that lays a tree of structures out as one relocatable
// block: each structure gets its own aligned block in the buffer, and
// structures refer to each other through offset pointers (the distance from
// the pointer to its target), so the finished buffer can be copied anywhere.
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Serialize/SerializeTraits.h"
#include "Runtime/Core/Serialize/TransferFlags.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

class BlobWrite
{
public:
    static constexpr TransferInstructionFlags kSwapEndianess = 0x200;
    static constexpr int kNoBuildTarget = -2;

    struct Block
    {
        std::size_t start = 0;
        std::size_t used = 0;
        const void* source = nullptr;
        std::size_t size = 0;
    };

    BlobWrite(DynamicArray<std::uint8_t>& buffer, TransferInstructionFlags flags, int buildTarget);

    static constexpr bool IsReading() { return false; }
    static constexpr bool IsWriting() { return true; }
    static constexpr bool IsRemapPPtrTransfer() { return false; }
    static constexpr bool IsTypeTreeTransfer() { return false; }

    // Opens a block of `size` bytes at the buffer end rounded up to
    // `alignment` (a power of two); the new bytes are zero.
    void Push(std::size_t size, const void* source, std::size_t alignment);
    void Pop() { m_Blocks.pop_back(); }

    template<class T> void Transfer(T& data, const char*, TransferMetaFlags = kNoTransferMetaFlags)
    {
        SerializeTraits<T>::Transfer(data, *this);
    }
    template<class T> void TransferBasicData(const T& data)
    {
        T value = data;
        if (m_ByteSwap)
            SwapBytes(&value, sizeof(value));
        WriteBytes(&value, sizeof(value));
    }

    // Writes an offset pointer at the top block's current position; with a
    // target, the next Push (the pointed-to data) lands where it points.
    void WriteOffsetPtrTarget(bool hasTarget, std::size_t alignment);
    bool HasWideOffsetPtrs() const { return m_BuildTarget == kNoBuildTarget; }
    bool Is64BitTarget() const { return m_Is64BitTarget; }
    // The bytes one offset pointer takes.
    std::size_t GetOffsetPtrSize() const { return 4 + (m_Is64BitTarget ? 4 : 0) + (HasWideOffsetPtrs() ? 4 : 0); }

    bool NeedsNewBlock() const { return m_StartNewBlock; }
    const Block* GetTopBlock() const { return m_Blocks.empty() ? nullptr : &m_Blocks.back(); }
    TransferInstructionFlags GetFlags() const { return m_Flags; }
    // Whether a block could not be had or a field did not fit its block:
    // the buffer then does not hold the whole tree.
    bool Failed() const { return m_Failed; }

private:
    static void SwapBytes(void* data, std::size_t size);
    // Copies into the top block; a write that does not fit the block it was
    // reserved for is refused with an error.
    void WriteBytes(const void* data, std::size_t size);
    std::size_t AlignedBufferEnd(std::size_t alignment) const;

    TransferInstructionFlags m_Flags;
    DynamicArray<std::uint8_t>* m_Buffer;
    int m_BuildTarget;
    bool m_StartNewBlock = true;
    bool m_Is64BitTarget;
    bool m_ByteSwap;
    bool m_Failed = false;
    std::vector<Block> m_Blocks;
};
