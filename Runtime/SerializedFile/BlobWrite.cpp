#include "Runtime/SerializedFile/BlobWrite.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"

#include <algorithm>

namespace
{
bool IsSixtyFourBitTarget(int buildTarget)
{
    return buildTarget == 19 || buildTarget == 22 || buildTarget == 24 || buildTarget == 25;
}
} // namespace

BlobWrite::BlobWrite(DynamicArray<std::uint8_t>& buffer, TransferInstructionFlags flags, int buildTarget)
    : m_Flags(flags), m_Buffer(&buffer), m_BuildTarget(buildTarget), m_Is64BitTarget(IsSixtyFourBitTarget(buildTarget)),
      m_ByteSwap((flags & kSwapEndianess) != 0)
{
}

std::size_t BlobWrite::AlignedBufferEnd(std::size_t alignment) const
{
    const std::size_t mask = alignment ? alignment - 1 : 0;
    return (m_Buffer->size() + mask) & ~mask;
}

void BlobWrite::Push(std::size_t size, const void* source, std::size_t alignment)
{
    const std::size_t start = AlignedBufferEnd(alignment);
    if (!m_Buffer->resize(start + size, 0))
    {
        // Out of memory (already reported): an empty block takes no field.
        m_Failed = true;
        m_Blocks.push_back(Block{start, 0, source, 0});
        m_StartNewBlock = false;
        return;
    }
    m_Blocks.push_back(Block{start, 0, source, size});
    m_StartNewBlock = false;
}

void BlobWrite::SwapBytes(void* data, std::size_t size)
{
    std::uint8_t* bytes = static_cast<std::uint8_t*>(data);
    std::reverse(bytes, bytes + size);
}

void BlobWrite::WriteBytes(const void* data, std::size_t size)
{
    if (m_Blocks.empty() || m_Blocks.back().used + size > m_Blocks.back().size)
    {
        ErrorString(Format("BlobWrite: a %zu-byte field does not fit the block reserved for it", size));
        m_Failed = true;
        return;
    }
    Block& block = m_Blocks.back();
    std::memcpy(m_Buffer->data() + block.start + block.used, data, size);
    block.used += size;
}

void BlobWrite::WriteOffsetPtrTarget(bool hasTarget, std::size_t alignment)
{
    m_StartNewBlock = hasTarget;
    if (m_Blocks.empty())
    {
        ErrorString("BlobWrite: an offset pointer outside any block");
        m_Failed = true;
        return;
    }
    const std::size_t targetStart = AlignedBufferEnd(alignment);
    const Block& block = m_Blocks.back();
    const std::size_t pointerPosition = block.start + block.used;
    const std::uint32_t value = hasTarget ? std::uint32_t(targetStart - pointerPosition) : 0;

    std::uint8_t bytes[12] = {};
    std::uint32_t stored = m_ByteSwap ? __builtin_bswap32(value) : value;
    // The 64-bit form swapped is the low word's bytes reversed, placed last.
    const std::size_t valueAt = (m_Is64BitTarget && m_ByteSwap) ? 4 : 0;
    std::memcpy(bytes + valueAt, &stored, sizeof(stored));
    WriteBytes(bytes, GetOffsetPtrSize());
}
