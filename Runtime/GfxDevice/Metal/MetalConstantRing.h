#pragma once
// The ring of shader-constant buffers: four 524288-byte buffers cut into
// 64-byte-aligned blocks, one block per draw. Each program kind has its slot
// in the block; after a draw the block is copied forward, so the next draw
// starts from the last one's constants and rewrites only what changed.
#include <cstdint>

class MTLBuffer;
class MTLRenderCommandEncoder;

class MetalConstantRing
{
public:
    static constexpr int kBufferCount = 4;
    static constexpr int32_t kBufferBytes = 524288;
    static constexpr int kKindCount = 6; // 1 vertex, 2 fragment; 3..5 reserved
    static constexpr int kVertexKind = 1;
    static constexpr int kFragmentKind = 2;

    MetalConstantRing() = default;
    ~MetalConstantRing() { Reset(); }
    MetalConstantRing(const MetalConstantRing&) = delete;
    MetalConstantRing& operator=(const MetalConstantRing&) = delete;

    void BeginFrame(int32_t frame);
    void SetCompletedFrame(int32_t frame) { m_CompletedFrame = frame; }
    // A layout equal to the last drawn block's, laid out right after its
    // commit, keeps the carried copy of that block as the current one.
    void BeginLayout();
    void Reserve(int kind, int32_t bytes);
    void EndLayout();
    // Whether the current block holds the last drawn block with the same
    // layout: kept by the last EndLayout, or, with no layout since, the
    // commit's copy or the block itself.
    bool HoldsLastDrawsBlock() const { return m_KeptCarried; }
    // Kind 1 at the vertex buffer index 0, any other at the fragment one.
    void Bind(int kind, MTLRenderCommandEncoder* encoder) const;
    void CommitAndCarry();
    // After a draw that wrote nothing into the block kept from the last
    // draw: that block serves the next draw too, uncopied, until a write.
    void CommitUnchanged();
    // Before writing into the current block: a block a draw still reads in
    // place is first carried on to a copy.
    void MakeWritable();
    bool WroteSinceCommit() const { return m_Written; }
    // Releases the four buffers; every field 0.
    void Reset();

    // Where a program of this kind finds its constants (null without a buffer).
    uint8_t* GetSlotContents(int kind) const;
    // The same, made writable first.
    uint8_t* GetWritableSlotContents(int kind)
    {
        MakeWritable();
        return GetSlotContents(kind);
    }
    int32_t GetBlockOffset() const { return m_BlockOffset; }
    int32_t GetBlockSize() const { return m_BlockSize; }
    int32_t GetSlotOffset(int kind) const { return m_SlotOffsets[kind]; }
    int GetCurrentIndex() const { return m_CurrentIndex; }
    MTLBuffer* GetBuffer(int index) const { return m_Buffers[index]; }
    MTLBuffer* GetCurrentBuffer() const { return m_Buffers[m_CurrentIndex]; }

private:
    void Advance();
    void ClearSlots();
    void Carry();

    int32_t m_BlockOffset = 0;
    int32_t m_SlotOffsets[kKindCount] = {};
    int32_t m_BlockSize = 0;
    MTLBuffer* m_Buffers[kBufferCount] = {};
    uint8_t* m_Contents = nullptr;
    int m_CurrentIndex = 0;
    int32_t m_Frame = 0;
    int32_t m_CompletedFrame = 0;
    int32_t m_LastUsed[kBufferCount] = {};
    bool m_Carried = false;     // the current block is a copy of the last drawn one
    bool m_KeptCarried = false; // and EndLayout kept it
    bool m_InUse = false;       // a committed draw reads the current block in place
    bool m_CarriedInUse = false;
    bool m_Written = false;     // MakeWritable ran since the last commit
    int32_t m_CarriedOffset = 0;
    int32_t m_CarriedSlots[kKindCount] = {};
    int32_t m_CarriedSize = 0;
};
