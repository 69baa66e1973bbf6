#pragma once
// An animator's recorder: time-stamped snapshots of its runtime memory,
// each an independent blob copy, kept in a ring of fixed capacity or, with
// capacity 0, an unbounded list, and looked up again by time. Nothing in
// the player turns recording on, so an animator's recorder stays empty.
#include "Runtime/Animation/dozivar/animation/AvatarMemory.h"
#include "Runtime/Animation/dozivar/memory/Allocator.h"
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>

class AvatarPlayback
{
public:
    struct Frame
    {
        dozivar::AvatarMemory* snapshot = nullptr;
        float time = 0;
    };

    explicit AvatarPlayback(MemoryLabel label);
    virtual ~AvatarPlayback();
    AvatarPlayback(const AvatarPlayback&) = delete;
    AvatarPlayback& operator=(const AvatarPlayback&) = delete;

    // Sets up the frame storage: 0 an unbounded list, N > 0 a ring of N
    // slots. Until then recording is refused with a warning.
    bool AllocateFrames(std::int32_t capacity);

    // The first frame lies at time 0, each later one timeStep after the
    // frame at the cursor; a full ring replaces its oldest frame.
    void RecordFrame(float timeStep, dozivar::AvatarMemory& source);
    // The latest frame not after time (the first one for an earlier time);
    // null while nothing is recorded. Moves the cursor there.
    const dozivar::AvatarMemory* FindFrame(float time, float& frameTime);
    // -1.0 while nothing is recorded.
    float GetCursorTime() const;
    float GetLastTime() const;
    // Every snapshot released and the list emptied; recording then waits
    // for new frame storage.
    void Clear();

    const DynamicArray<Frame>& GetFrames() const { return m_Frames; }
    std::int32_t GetStartIndex() const { return m_StartIndex; }
    std::int32_t GetLastIndex() const { return m_LastIndex; }
    std::int32_t GetCursor() const { return m_Cursor; }

private:
    std::int32_t Advance(std::int32_t index) const;

    DynamicArray<Frame> m_Frames;
    std::int32_t m_FrameCapacity = -1;
    std::int32_t m_StartIndex = -1;
    std::int32_t m_LastIndex = -1;
    std::int32_t m_Cursor = -1;
    dozivar::memory::DozivarAllocator m_SnapshotAllocator;
};
