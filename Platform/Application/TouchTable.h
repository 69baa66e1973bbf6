#pragma once
// The shell's table of touches: 128 fixed slots and a copy of them
// published once per input frame, which the script queries read. The view's
// touch handlers hand every touch event to UpdateTouches; once per input
// frame ProcessTouchesForFrame settles the phases, publishes and advances
// the frame counter. A touch belongs to the current frame when its
// published slot is in use and its stamp plus one equals the counter.
// Headless players and tests may instead fill slots directly with
// RecordTouch, ReleaseTouch and AdvanceFrame (one way or the other per
// table). No allocation happens per touch. Main thread.
//
// The current frame's touches are listed once whenever the table publishes
// or resets, into one contiguous list that stays at the same address for the
// table's life, so readers may keep a view of it (ActiveTouchList).
#include <array>
#include <cstdint>
#include <set>
#include <span>

// Laid out as the script Touch, field for field.
struct TouchRecord
{
    int32_t fingerId = 0;
    float positionX = 0, positionY = 0;        // screen pixels, origin bottom-left
    float rawPositionX = 0, rawPositionY = 0;  // view points, origin top-left
    float positionDeltaX = 0, positionDeltaY = 0;
    float timeDelta = 0;
    int32_t tapCount = 0;
    int32_t phase = 0;  // Began 0, Moved 1, Stationary 2, Ended 3, Canceled 4
};

struct TouchTableEntry
{
    TouchRecord touch;
    bool inUse = false;
    uint32_t frame = 0;              // input frame of the last update
    const void* identity = nullptr;  // the platform's touch
    float lastTime = 0;              // of the last event, never below 0
    int32_t pendingPhase = 0;        // an end held from the frame of its Began
};

// One touch of a platform event. Locations are in points, origin top-left,
// in the touch's own view and in the engine's view.
struct PlatformTouch
{
    const void* identity = nullptr;
    const void* view = nullptr;
    int32_t phase = 0;
    int32_t tapCount = 0;
    double timestamp = 0;
    float viewWidth = 1, viewHeight = 1;  // the own view's bounds
    float x = 0, y = 0, previousX = 0, previousY = 0;
    float engineX = 0, engineY = 0, enginePreviousX = 0, enginePreviousY = 0;
};

// A view point in screen pixels: (x / width * screen width, (1 - y / height) * screen height).
void TouchLocationToScreen(float x, float y, float viewWidth, float viewHeight, float screenWidth,
                           float screenHeight, float& screenX, float& screenY);

class TouchTable
{
public:
    static constexpr int kMaxTouches = 128;

    // The touches of the current frame, in table order.
    struct ActiveTouchList
    {
        int32_t count = 0;
        std::array<TouchRecord, kMaxTouches> touches{};
    };

    TouchTable() { ResetTouches(); }

    // The number of entries of the current frame.
    int GetActiveTouchCount() const { return m_Active.count; }
    // Copies the index-th entry of the current frame, in table order; false
    // when there is none.
    bool GetActiveTouch(int index, TouchRecord& touch) const
    {
        if (index < 0 || index >= m_Active.count)
            return false;
        touch = m_Active.touches[index];
        return true;
    }
    // Kept current in place until the table is destroyed.
    const ActiveTouchList& GetActiveTouches() const { return m_Active; }
    // Published slots with a touch that has not ended or been canceled.
    int CountActiveTouches() const;

    // The platform's touches of one event; allTouches are the identities of
    // every touch the event still reports (the others are stale).
    void UpdateTouches(std::span<const PlatformTouch> touches, std::span<const void* const> allTouches);
    // Settles the slots not updated in this frame, publishes, advances,
    // then polls the game controllers.
    void ProcessTouchesForFrame();

    // Mode 1: the view's touches are measured in the engine view; mode 0:
    // they are ignored; any other mode: neither.
    void SetTouchFilterView(const void* view, int mode);
    void RemoveTouchFilterView(const void* view);
    void SetScreenSize(float width, float height)
    {
        m_ScreenWidth = width;
        m_ScreenHeight = height;
    }
    void SetEngineViewSize(float width, float height)
    {
        m_EngineViewWidth = width;
        m_EngineViewHeight = height;
    }
    // Called with "Stale touch detected!" for each touch the platform
    // stopped reporting; null prints it on the platform console's standard
    // error (PlatformConsolePrintf).
    void (*logError)(const char* message) = nullptr;

    // Direct filling: records a touch in this frame, in the entry of its
    // finger, else the first free one; false when the table is full.
    bool RecordTouch(const TouchRecord& touch);
    // Frees the entry of a finger (after its Ended or Canceled frame).
    void ReleaseTouch(int32_t fingerId);
    // Publishes the slots and starts the next frame.
    void AdvanceFrame();

    uint32_t GetFrameCounter() const { return m_FrameCounter; }
    // Every slot free (finger id = index, phase Canceled), nothing published.
    void ResetTouches();
    // Input start: counter 1, slots reset.
    void InitInput();
    int GetUsedCount() const { return m_UsedCount; }

    const std::array<TouchTableEntry, kMaxTouches>& GetEntries() const { return m_Entries; }

private:
    bool IsCurrent(const TouchTableEntry& entry) const { return entry.inUse && entry.frame + 1 == m_FrameCounter; }
    void ListCurrent();
    void FreeFinishedSlots();
    TouchTableEntry* FindSlot(const void* identity);
    void UpdateSlot(TouchTableEntry& slot, const PlatformTouch& touch);
    void CancelStale(std::span<const void* const> allTouches);

    std::array<TouchTableEntry, kMaxTouches> m_Entries{};
    std::array<TouchTableEntry, kMaxTouches> m_Published{};
    int m_UsedCount = 0;
    int m_PublishedCount = 0;
    uint32_t m_FrameCounter = 0;
    std::set<const void*> m_IgnoredViews, m_EngineViews;
    float m_ScreenWidth = 1, m_ScreenHeight = 1;
    float m_EngineViewWidth = 1, m_EngineViewHeight = 1;
    ActiveTouchList m_Active;
};

// Inline, so that the script queries reach the table without a call. The
// table's storage lasts for the process; its state is the platform
// services': StopPlatformServices leaves a fresh table (counter 0, no
// filters), as the next run meets it.
inline TouchTable& GetTouchTable()
{
    static TouchTable table;
    return table;
}
