/*
 * Turns platform touch events into a per-frame list of touches. UpdateTouches writes events into
 * the slots of m_Entries, stamping them with m_FrameCounter, and may run several times in a frame.
 * ProcessTouchesForFrame then settles the fingers that had no event, and AdvanceFrame copies the
 * slots to m_Published, moves the counter on and rebuilds m_Active. Readers see only the published
 * side, so a change stays hidden until the frame advances. RecordTouch and ReleaseTouch work on
 * the same slots by finger id, without the platform's identities.
 */
#include "Platform/Application/TouchTable.h"

#include "Platform/Application/GameControllers.h"
#include "Platform/Console/PlatformConsole.h"

#include <algorithm>
#include <cstdio>

namespace
{
// Phase 3 is the ordinary end of a touch. Since 0 is not an end phase, a pendingPhase of 0 doubles
// as "no end waiting".
constexpr int32_t kTouchBegan = 0, kMoved = 1, kStationary = 2, kCanceled = 4;
bool IsTouchEnd(int32_t phase) { return phase == 3 || phase == 4; }
} // namespace

// Scales a view position to the screen and flips y, so the view's top edge lands at screenHeight.
// The view sizes are divisors and must not be zero.
void TouchLocationToScreen(float x, float y, float viewWidth, float viewHeight, float screenWidth,
                           float screenHeight, float& screenX, float& screenY)
{
    screenX = x / viewWidth * screenWidth;
    screenY = (1.0f - y / viewHeight) * screenHeight;
}

// Packs the current touches together in slot order: if only slots 0 and 2 are current, they become
// list items 0 and 1. It writes into m_Active itself, because readers hold references to it.
void TouchTable::ListCurrent()
{
    m_Active.count = 0;
    for (int i = 0; i < m_PublishedCount; ++i)
        if (IsCurrent(m_Published[i]))
            m_Active.touches[m_Active.count++] = m_Published[i].touch;
}

// Counts the fingers still down at the last publish, so a touch listed with an end phase is left
// out.
int TouchTable::CountActiveTouches() const
{
    int count = 0;
    for (int i = 0; i < m_PublishedCount; ++i)
        if (m_Published[i].inUse && !IsTouchEnd(m_Published[i].touch.phase))
            ++count;
    return count;
}

void TouchTable::FreeFinishedSlots()
{
    const uint32_t frame = m_FrameCounter;
    int used = 0;
    for (int i = 0; i < m_UsedCount; ++i)
    {
        TouchTableEntry& slot = m_Entries[i];
        // An end stamped in the running frame has not been published yet, so its slot is kept
        // until a later frame.
        if (slot.frame < frame && (!slot.inUse || IsTouchEnd(slot.touch.phase)))
        {
            slot.inUse = false;
            slot.identity = nullptr;
        }
        if (slot.inUse)
            used = i + 1;
    }
    // The count only shrinks past free slots at the tail: with 0 and 2 in use it is 3, and slot 1
    // stays as a gap.
    m_UsedCount = used;
}

// Returns the slot following this identity or claims the lowest free one; null means the table is
// full. A slot whose touch has ended, or has an end waiting, is not matched, so a second tap with
// the same identity in one frame gets its own slot and leaves the first tap's end intact.
TouchTableEntry* TouchTable::FindSlot(const void* identity)
{
    const uint32_t frame = m_FrameCounter;
    for (int i = 0; i < m_UsedCount; ++i)
    {
        TouchTableEntry& slot = m_Entries[i];
        if (!slot.inUse || slot.identity != identity)
            continue;
        const bool live = slot.frame >= frame ? !IsTouchEnd(slot.touch.phase) && !IsTouchEnd(slot.pendingPhase)
                                              : !IsTouchEnd(slot.pendingPhase);
        if (live)
            return &slot;
    }
    for (int i = 0; i < kMaxTouches; ++i)
    {
        TouchTableEntry& slot = m_Entries[i];
        if (slot.inUse)
            continue;
        slot.inUse = true;
        slot.identity = identity;
        m_UsedCount = std::max(m_UsedCount, i + 1);
        return &slot;
    }
    return nullptr;
}

// Merges one event into its slot. The first event of a frame restarts the deltas and later ones
// add to them, so moves from 10 to 20 and from 20 to 30 points give the full 20 points, scaled to
// the screen.
void TouchTable::UpdateSlot(TouchTableEntry& slot, const PlatformTouch& touch)
{
    TouchRecord& record = slot.touch;
    const uint32_t frame = m_FrameCounter;
    const int32_t phase = touch.phase;
    bool reset = false;
    if (phase == kTouchBegan)
    {
        slot.lastTime = static_cast<float>(touch.timestamp);
        reset = true;
    }
    else if (slot.frame < frame)
        reset = true;
    else if (IsTouchEnd(phase))
    {
        // Overwriting the phase here would hide the beginning of a quick tap. The end waits in
        // pendingPhase, and ProcessTouchesForFrame applies it one frame later.
        if (record.phase == kTouchBegan)
            slot.pendingPhase = phase;
        else
            record.phase = phase;
    }
    else if (phase == kMoved && record.phase == kStationary)
        record.phase = kMoved;
    if (reset)
    {
        record.positionDeltaX = record.positionDeltaY = 0;
        record.timeDelta = 0;
        record.tapCount = 0;
        record.phase = phase;
        slot.pendingPhase = 0;
    }

    const bool inEngineView = m_EngineViews.count(touch.view) != 0;
    const float width = inEngineView ? m_EngineViewWidth : touch.viewWidth;
    const float height = inEngineView ? m_EngineViewHeight : touch.viewHeight;
    const float x = inEngineView ? touch.engineX : touch.x, y = inEngineView ? touch.engineY : touch.y;
    const float px = inEngineView ? touch.enginePreviousX : touch.previousX;
    const float py = inEngineView ? touch.enginePreviousY : touch.previousY;
    float previousX = 0, previousY = 0;
    TouchLocationToScreen(x, y, width, height, m_ScreenWidth, m_ScreenHeight, record.positionX, record.positionY);
    // The previous position goes through the same conversion, so the deltas are in screen units,
    // with y positive upwards.
    TouchLocationToScreen(px, py, width, height, m_ScreenWidth, m_ScreenHeight, previousX, previousY);
    record.rawPositionX = x;
    record.rawPositionY = y;
    record.positionDeltaX += record.positionX - previousX;
    record.positionDeltaY += record.positionY - previousY;
    record.tapCount = touch.tapCount;

    // A timestamp earlier than the last one adds 0 rather than a negative time.
    record.timeDelta += static_cast<float>(std::max(0.0, touch.timestamp - static_cast<double>(slot.lastTime)));
    slot.frame = frame;
    record.timeDelta = std::max(0.0f, record.timeDelta);
    slot.lastTime = std::max(0.0f, static_cast<float>(touch.timestamp));
}

// Cancels slots whose finger is absent from allTouches, which must therefore list unchanged
// fingers too. Slots already ended or waiting to end are passed over, as the platform may rightly
// have dropped them.
void TouchTable::CancelStale(std::span<const void* const> allTouches)
{
    for (int i = 0; i < m_UsedCount; ++i)
    {
        TouchTableEntry& slot = m_Entries[i];
        if (!slot.inUse || IsTouchEnd(slot.touch.phase) || IsTouchEnd(slot.pendingPhase))
            continue;
        if (std::find(allTouches.begin(), allTouches.end(), slot.identity) != allTouches.end())
            continue;
        // Stamped with this frame so scripts see the cancel, not a finger
        // that vanished while down.
        slot.touch.phase = kCanceled;
        slot.touch.positionDeltaX = slot.touch.positionDeltaY = 0;
        slot.frame = m_FrameCounter;
        if (logError)
            logError("Stale touch detected!");
        else
            PlatformConsolePrintf(PlatformConsoleStream::kError, "Stale touch detected!\n");
    }
}

void TouchTable::UpdateTouches(std::span<const PlatformTouch> touches, std::span<const void* const> allTouches)
{
    // Done first so that slots of touches published as ended are free for the new ones below.
    FreeFinishedSlots();
    for (const PlatformTouch& touch : touches)
    {
        if (m_IgnoredViews.count(touch.view))
            continue;
        // With no slot left the touch is dropped without a message.
        if (TouchTableEntry* slot = FindSlot(touch.identity))
            UpdateSlot(*slot, touch);
    }
    CancelStale(allTouches);
}

void TouchTable::ProcessTouchesForFrame()
{
    const uint32_t frame = m_FrameCounter;
    // Delayed ends must go before the stationary pass. They take the current stamp here, which
    // makes the second pass skip them; the other way round, the slot would be stamped stationary
    // first and its end would keep waiting.
    for (int i = 0; i < m_UsedCount; ++i)
    {
        TouchTableEntry& slot = m_Entries[i];
        if (slot.frame < frame && slot.inUse && !IsTouchEnd(slot.touch.phase) && IsTouchEnd(slot.pendingPhase))
        {
            slot.touch.phase = slot.pendingPhase;
            slot.pendingPhase = 0;
            slot.touch.positionDeltaX = slot.touch.positionDeltaY = 0;
            slot.frame = frame;
        }
    }
    for (int i = 0; i < m_UsedCount; ++i)
    {
        TouchTableEntry& slot = m_Entries[i];
        // An old stamp means no event came this frame. Stamping the slot keeps a finger that is
        // held still in the published list.
        if (slot.frame < frame && slot.inUse && !IsTouchEnd(slot.touch.phase))
        {
            slot.touch.phase = kStationary;
            slot.touch.positionDeltaX = slot.touch.positionDeltaY = 0;
            slot.frame = frame;
        }
    }
    AdvanceFrame();
    RuvovUpdateGameControllers();
}

void TouchTable::SetTouchFilterView(const void* view, int mode)
{
    // Clears the old mode first so that a view is in at most one of the two sets; a mode other
    // than 0 or 1 just removes the filter.
    RemoveTouchFilterView(view);
    if (mode == 1)
        m_EngineViews.insert(view);
    else if (mode == 0)
        m_IgnoredViews.insert(view);
}

void TouchTable::RemoveTouchFilterView(const void* view)
{
    m_IgnoredViews.erase(view);
    m_EngineViews.erase(view);
}

bool TouchTable::RecordTouch(const TouchRecord& touch)
{
    int target = -1;
    for (int i = 0; i < kMaxTouches; ++i)
    {
        const TouchTableEntry& entry = m_Entries[i];
        if (entry.inUse && entry.touch.fingerId == touch.fingerId)
        {
            target = i;
            break;
        }
        // Remembers the first free slot but keeps searching, since the finger may already sit
        // beyond a gap and must not get two entries.
        if (!entry.inUse && target < 0)
            target = i;
    }
    if (target < 0)
        return false;
    TouchTableEntry& entry = m_Entries[target];
    entry.touch = touch;
    entry.inUse = true;
    entry.frame = m_FrameCounter;
    m_UsedCount = std::max(m_UsedCount, target + 1);
    return true;
}

// Only the working slot is freed; the published copy keeps the finger until the next AdvanceFrame.
void TouchTable::ReleaseTouch(int32_t fingerId)
{
    for (TouchTableEntry& entry : m_Entries)
        if (entry.inUse && entry.touch.fingerId == fingerId)
            entry.inUse = false;
}

void TouchTable::AdvanceFrame()
{
    std::copy(m_Entries.begin(), m_Entries.begin() + m_UsedCount, m_Published.begin());
    m_PublishedCount = m_UsedCount;
    // Moved on after the copy, so touches recorded from here on carry a new stamp and wait for the
    // next publish.
    ++m_FrameCounter;
    ListCurrent();
}

void TouchTable::ResetTouches()
{
    for (int i = 0; i < kMaxTouches; ++i)
    {
        TouchTableEntry& slot = m_Entries[i];
        slot = TouchTableEntry{};
        // UpdateSlot never writes fingerId, so the index set here is the id that touches from the
        // platform report.
        slot.touch.fingerId = i;
        slot.touch.phase = kCanceled;
    }
    m_UsedCount = m_PublishedCount = 0;
    ListCurrent();
}

// Also restarts the frame counter, which ResetTouches leaves alone. Screen size and view filters
// are kept.
void TouchTable::InitInput()
{
    m_FrameCounter = 1;
    ResetTouches();
}
