/*
 * Records copies of an animator's memory with their times and finds them again by time.
 * AllocateFrames must succeed before RecordFrame stores anything; Clear undoes it. Start and last
 * index bound the recorded span, while the cursor marks the frame last written or looked up.
 */
#include "Runtime/Animation/AvatarPlayback.h"

#include "Runtime/Animation/dozivar/memory/CopyBlob.h"
#include "Runtime/Base/Log.h"

AvatarPlayback::AvatarPlayback(MemoryLabel label) : m_Frames(label), m_SnapshotAllocator(label) {}

AvatarPlayback::~AvatarPlayback()
{
    Clear();
    m_Frames.clear_dealloc();
}

bool AvatarPlayback::AllocateFrames(std::int32_t capacity)
{
    RUVOV_ASSERT(capacity >= 0);
    Clear();
    m_FrameCapacity = capacity;
    for (std::int32_t i = 0; i < capacity; ++i)
        if (!m_Frames.push_back(Frame()))
        {
            // Back to -1, so RecordFrame keeps refusing although some slots may already exist.
            m_FrameCapacity = -1;
            return false;
        }
    return true;
}

// In a ring of 3, index 2 wraps to 0. An unset index of -1 becomes 0 with either kind of storage.
std::int32_t AvatarPlayback::Advance(std::int32_t index) const
{
    return m_FrameCapacity > 0 ? (index + 1) % m_FrameCapacity : index + 1;
}

void AvatarPlayback::RecordFrame(float timeStep, dozivar::AvatarMemory& source)
{
    if (m_FrameCapacity == -1)
    {
        WarningString("Could not record Animator. Frame allocation has failed.");
        return;
    }
    // Taken before the cursor moves, because the new time builds on the frame it still points at.
    const float time = m_StartIndex == -1 ? 0.0f : timeStep + m_Frames[std::size_t(m_Cursor)].time;
    std::size_t size = 0;
    dozivar::AvatarMemory* snapshot = dozivar::CopyBlob(source, m_SnapshotAllocator, size);
    m_Cursor = Advance(m_Cursor);
    // With 3 slots, the fourth frame moves the cursor from 2 to 0, where the start lies, so the
    // start moves on to 1.
    if (m_Cursor == m_StartIndex || m_StartIndex == -1)
        m_StartIndex = Advance(m_StartIndex);
    m_LastIndex = m_Cursor;
    if (m_FrameCapacity == 0)
    {
        m_Frames.push_back(Frame{snapshot, time});
        return;
    }
    Frame& slot = m_Frames[std::size_t(m_Cursor)];
    if (slot.snapshot != nullptr)
        m_SnapshotAllocator.Deallocate(slot.snapshot);
    slot = Frame{snapshot, time};
}

const dozivar::AvatarMemory* AvatarPlayback::FindFrame(float time, float& frameTime)
{
    if (m_StartIndex == -1)
        return nullptr;
    const std::int32_t end = Advance(m_LastIndex);
    // Stays the last frame when no recorded time is later than the one asked for. With frames at
    // 0, 0.5 and 1.0, asking for 0.7 stops at 1.0 and takes the one before it, 0.5.
    std::int32_t chosen = m_LastIndex;
    std::int32_t previous = m_StartIndex;
    // A full ring ends where it starts: every frame is visited once.
    std::int32_t i = m_StartIndex;
    do
    {
        if (m_Frames[std::size_t(i)].time > time)
        {
            chosen = i == m_StartIndex ? m_StartIndex : previous;
            break;
        }
        previous = i;
        i = Advance(i);
    } while (i != end);
    m_Cursor = chosen;
    frameTime = m_Frames[std::size_t(chosen)].time;
    return m_Frames[std::size_t(chosen)].snapshot;
}

float AvatarPlayback::GetCursorTime() const
{
    return m_Cursor == -1 ? -1.0f : m_Frames[std::size_t(m_Cursor)].time;
}

float AvatarPlayback::GetLastTime() const
{
    // Testing the cursor is enough: RecordFrame sets both indices and Clear resets both.
    return m_Cursor == -1 ? -1.0f : m_Frames[std::size_t(m_LastIndex)].time;
}

// With the frames gone their indices would point nowhere: the recorder goes
// back to having no frame storage.
void AvatarPlayback::Clear()
{
    for (Frame& frame : m_Frames)
        if (frame.snapshot != nullptr)
            m_SnapshotAllocator.Deallocate(frame.snapshot);
    m_Frames.clear();
    m_FrameCapacity = m_StartIndex = m_LastIndex = m_Cursor = -1;
}
