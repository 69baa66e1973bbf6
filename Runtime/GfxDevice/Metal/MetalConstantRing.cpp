/*
 * Hands each draw a block of constant memory and keeps blocks that a draw may still read from
 * being overwritten. BeginFrame moves to the next buffer; a layout is then BeginLayout, Reserve
 * for each kind and EndLayout. Programs write through GetWritableSlotContents, Bind passes the
 * offsets to the encoder, and CommitAndCarry or CommitUnchanged closes the draw. Carry does the
 * copying that lets the next draw start from the last one's constants.
 */
#include "Runtime/GfxDevice/Metal/MetalConstantRing.h"

#include "Platform/Metal/MetalBuffer.h"
#include "Platform/Metal/MetalRenderCommandEncoder.h"
#include "Runtime/Base/Assert.h"
#include "Runtime/GfxDevice/Metal/MetalBufferUtilities.h"
#include "Runtime/GfxDevice/Metal/MetalFrameBufferRing.h"

#include <cstdio>
#include <cstring>

void MetalConstantRing::ClearSlots()
{
    for (int32_t& offset : m_SlotOffsets)
        offset = 0;
    m_BlockSize = 0;
}

void MetalConstantRing::BeginFrame(int32_t frame)
{
    m_Carried = m_KeptCarried = m_InUse = m_Written = false;
    // Must be set before Advance, which stamps the buffer and its label with this frame.
    m_Frame = frame;
    Advance();
    ClearSlots();
}

void MetalConstantRing::BeginLayout()
{
    m_KeptCarried = false;
    m_CarriedInUse = m_InUse;
    m_InUse = false;
    // Remembers where the last commit's copy lies and how it was laid out, before both are reset,
    // so that EndLayout can return to it if the new layout turns out equal.
    if (m_Carried)
    {
        m_CarriedOffset = m_BlockOffset;
        std::memcpy(m_CarriedSlots, m_SlotOffsets, sizeof(m_SlotOffsets));
        m_CarriedSize = m_BlockSize;
    }
    m_BlockOffset += m_BlockSize;
    ClearSlots();
}

void MetalConstantRing::Reserve(int kind, int32_t bytes)
{
    RUVOV_ASSERT(kind >= 0 && kind < kKindCount);
    // Slots are packed without padding between them: 100 bytes for kind 1 and then 60 for kind 2
    // give offsets 0 and 100 and a size of 160, which EndLayout rounds up to 192.
    m_SlotOffsets[kind] = m_BlockSize;
    m_BlockSize += bytes;
}

void MetalConstantRing::EndLayout()
{
    // Rounded before the comparison, because the carried size was stored already rounded.
    m_BlockSize = AlignMetalBytes(m_BlockSize);
    const bool sameLayout = m_Carried && m_BlockSize == m_CarriedSize &&
                            std::memcmp(m_SlotOffsets, m_CarriedSlots, sizeof(m_SlotOffsets)) == 0;
    m_Carried = false;
    if (sameLayout)
    {
        m_BlockOffset = m_CarriedOffset;
        m_KeptCarried = true;
        m_InUse = m_CarriedInUse;
        return;
    }
    // A block may end exactly at the buffer's end: 64 bytes at offset 524224 still fit, while 128
    // bytes there go to offset 0 of the next buffer.
    if (m_BlockOffset + m_BlockSize > kBufferBytes)
        Advance();
}

void MetalConstantRing::Bind(int kind, MTLRenderCommandEncoder* encoder) const
{
    if (!encoder)
        return;
    MTLBuffer* buffer = m_Buffers[m_CurrentIndex];
    if (kind == kVertexKind)
        encoder->setVertexBuffer(buffer, NSUInteger(m_BlockOffset + m_SlotOffsets[kVertexKind]), 0);
    else
        encoder->setFragmentBuffer(buffer, NSUInteger(m_BlockOffset + m_SlotOffsets[kFragmentKind]), 0);
}

void MetalConstantRing::CommitAndCarry()
{
    m_Written = false;
    if (m_BlockSize <= 0)
        return;
    Carry();
    // The copy holds the drawn block: a next draw that changes nothing keeps it.
    m_KeptCarried = m_Carried;
}

void MetalConstantRing::CommitUnchanged()
{
    RUVOV_ASSERT(m_KeptCarried && !m_Written);
    m_InUse = true;
    m_Carried = true;
}

void MetalConstantRing::MakeWritable()
{
    m_Written = true;
    // True only for a block kept by CommitUnchanged; after CommitAndCarry the current block is
    // already a copy that no draw reads.
    if (m_InUse && m_BlockSize > 0)
        Carry();
    m_InUse = false;
}

void MetalConstantRing::Carry()
{
    const int32_t old = m_BlockOffset;
    // The previous buffer stays alive for the copy even when Advance
    // replaces the next one.
    MTLBuffer* previous = MetalRetain(m_Buffers[m_CurrentIndex]);
    // Saved because Advance may point m_Contents at another buffer before the copy is made.
    const uint8_t* previousContents = m_Contents;
    m_BlockOffset = old + m_BlockSize;
    if (m_BlockOffset + m_BlockSize > kBufferBytes)
        Advance();
    m_KeptCarried = m_KeptCarried && m_InUse; // a copy made for writing still holds the last draw's block
    m_InUse = false;
    m_Carried = m_Contents && previousContents;
    if (m_Carried)
        std::memmove(m_Contents + m_BlockOffset, previousContents + old, size_t(m_BlockSize));
    MetalRelease(previous);
}

void MetalConstantRing::Advance()
{
    m_CurrentIndex = (m_CurrentIndex + 1) % kBufferCount;
    MTLBuffer*& buffer = m_Buffers[m_CurrentIndex];
    // A buffer is reused only once the frame that last used it has completed: last used in 7 with
    // 5 completed gives 2, so a new one is made; with 7 completed it gives 0 and the buffer stays.
    if (!buffer || m_LastUsed[m_CurrentIndex] - m_CompletedFrame > 0)
    {
        MetalRelease(buffer);
        buffer = CreateMetalBuffer(nullptr, size_t(kBufferBytes));
        if (buffer)
        {
            char label[32];
            std::snprintf(label, sizeof(label), "ConstBuffer_%i", m_Frame);
            buffer->setLabel(label);
        }
    }
    m_LastUsed[m_CurrentIndex] = m_Frame;
    m_Contents = GetMetalBufferContents(buffer, 0);
    m_BlockOffset = 0;
}

void MetalConstantRing::Reset()
{
    for (MTLBuffer*& buffer : m_Buffers)
    {
        MetalRelease(buffer);
        buffer = nullptr;
    }
    m_BlockOffset = 0;
    ClearSlots();
    m_Carried = m_KeptCarried = m_InUse = m_Written = false;
    m_Contents = nullptr;
    m_CurrentIndex = 0;
    m_Frame = 0;
    m_CompletedFrame = 0;
    for (int32_t& frame : m_LastUsed)
        frame = 0;
}

uint8_t* MetalConstantRing::GetSlotContents(int kind) const
{
    RUVOV_ASSERT(kind >= 0 && kind < kKindCount);
    return m_Contents ? m_Contents + m_BlockOffset + m_SlotOffsets[kind] : nullptr;
}
