#pragma once
// The shell's table of current touches. The shell records each system touch
// before the player loop runs, stamped with the frame counter, and advances
// the counter when it starts a frame; a touch belongs to the current frame
// when its entry is in use and its stamp plus one equals the counter. Main
// thread. Headless players and tests fill it directly.
#include <array>
#include <cstdint>

// Laid out as the script Touch, field for field.
struct TouchRecord
{
    int32_t fingerId = 0;
    float positionX = 0, positionY = 0;
    float rawPositionX = 0, rawPositionY = 0;
    float positionDeltaX = 0, positionDeltaY = 0;
    float timeDelta = 0;
    int32_t tapCount = 0;
    int32_t phase = 0;  // Began 0, Moved 1, Stationary 2, Ended 3, Canceled 4
};

struct TouchTableEntry
{
    TouchRecord touch;
    bool inUse = false;
    uint32_t frame = 0;
};

class TouchTable
{
public:
    static constexpr int kMaxTouches = 32;

    // The number of entries of the current frame.
    int GetActiveTouchCount() const
    {
        if (!m_CurrentListed)
            ListCurrent();
        return m_CurrentCount;
    }
    // Copies the index-th entry of the current frame, in table order; false
    // when there is none.
    bool GetActiveTouch(int index, TouchRecord& touch) const
    {
        if (index < 0 || index >= GetActiveTouchCount())
            return false;
        touch = m_Entries[m_Current[index]].touch;
        return true;
    }

    // Records a touch in this frame: the entry of its finger, else the first
    // free one; false when the table is full.
    bool RecordTouch(const TouchRecord& touch);
    // Frees the entry of a finger (after its Ended or Canceled frame).
    void ReleaseTouch(int32_t fingerId);
    // Starts the next frame: touches recorded so far become current.
    void AdvanceFrame()
    {
        ++m_FrameCounter;
        m_CurrentListed = false;
    }
    uint32_t GetFrameCounter() const { return m_FrameCounter; }
    void Clear();

    const std::array<TouchTableEntry, kMaxTouches>& GetEntries() const { return m_Entries; }

private:
    bool IsCurrent(const TouchTableEntry& entry) const { return entry.inUse && entry.frame + 1 == m_FrameCounter; }
    // The entries of the current frame, listed again after any change, so
    // the per-frame queries are one array read.
    void ListCurrent() const;

    std::array<TouchTableEntry, kMaxTouches> m_Entries{};
    uint32_t m_FrameCounter = 0;
    mutable std::array<uint8_t, kMaxTouches> m_Current{};
    mutable int m_CurrentCount = 0;
    mutable bool m_CurrentListed = true;
};

TouchTable& GetTouchTable();
