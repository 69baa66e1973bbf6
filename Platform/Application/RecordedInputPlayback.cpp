#include "Platform/Application/RecordedInputPlayback.h"

#include "Platform/Application/ContentOrientation.h"
#include "Platform/Application/MotionSensors.h"
#include "Platform/Application/OnScreenKeyboard.h"

#include <algorithm>

namespace
{
constexpr int32_t kBegan = 0, kMoved = 1, kStationary = 2;
bool IsEnd(int32_t phase) { return phase == 3 || phase == 4; }
} // namespace

void TouchLocationToScreen(const RecordedInputView& view, float x, float y, float& screenX, float& screenY)
{
    screenX = x / view.widthPoints * view.screenWidth;
    screenY = (1.0f - y / view.heightPoints) * view.screenHeight;
}

RecordedInputPlayback::RecordedInputPlayback(std::vector<RecordedInputEvent> events, const RecordedInputView& view)
    : m_Events(std::move(events)), m_View(view)
{
    int32_t highest = -1;
    for (const RecordedInputEvent& event : m_Events)
        if (event.kind == RecordedInputKind::Touch)
            highest = std::max(highest, event.finger);
    m_Fingers.resize(static_cast<size_t>(highest + 1));
    for (size_t i = 0; i < m_Fingers.size(); ++i)
        m_Fingers[i].touch.fingerId = static_cast<int32_t>(i);
}

void RecordedInputPlayback::PlayFrame(uint32_t frame, TouchTable& table)
{
    ReleaseLifted(table);
    const double time = frame * m_View.frameSeconds;
    m_FrameTouches.clear();
    for (; m_Next < m_Events.size() && m_Events[m_Next].frame <= frame; ++m_Next)
    {
        const RecordedInputEvent& event = m_Events[m_Next];
        if (event.kind == RecordedInputKind::Touch)
            m_FrameTouches.push_back(m_Next);
        else if (event.kind == RecordedInputKind::Accel || event.kind == RecordedInputKind::Rotate)
            ApplySensor(event, time);
        else
            ApplyKey(event);
    }
    std::stable_sort(m_FrameTouches.begin(), m_FrameTouches.end(),
                     [this](size_t a, size_t b) { return m_Events[a].phase < m_Events[b].phase; });
    for (size_t index : m_FrameTouches)
        ApplyTouch(m_Events[index], time);
    RuvovUpdateMotionInput();
    SettleUnmoved();
    Record(table);
    table.AdvanceFrame();
}

void RecordedInputPlayback::ReleaseLifted(TouchTable& table)
{
    for (Finger& finger : m_Fingers)
    {
        if (finger.down && IsEnd(finger.touch.phase) && finger.pendingPhase == 0)
        {
            finger.down = false;
            table.ReleaseTouch(finger.touch.fingerId);
        }
        finger.updated = false;
    }
}

void RecordedInputPlayback::ApplyTouch(const RecordedInputEvent& event, double time)
{
    Finger& finger = m_Fingers[static_cast<size_t>(event.finger)];
    TouchRecord& touch = finger.touch;
    float x = 0, y = 0;
    TouchLocationToScreen(m_View, event.x, event.y, x, y);
    if (event.phase == kBegan || !finger.updated)
    {
        if (event.phase == kBegan)
        {
            finger.down = true;
            finger.lastTime = time;
            touch.positionX = x;
            touch.positionY = y;
        }
        touch.positionDeltaX = touch.positionDeltaY = 0;
        touch.timeDelta = 0;
        touch.phase = event.phase;
        finger.pendingPhase = 0;
    }
    else if (IsEnd(event.phase))
    {
        if (touch.phase == kBegan)
            finger.pendingPhase = event.phase;
        else
            touch.phase = event.phase;
    }
    else if (event.phase == kMoved && touch.phase == kStationary)
        touch.phase = kMoved;

    touch.positionDeltaX += x - touch.positionX;
    touch.positionDeltaY += y - touch.positionY;
    touch.positionX = x;
    touch.positionY = y;
    touch.rawPositionX = event.x;
    touch.rawPositionY = event.y;
    touch.tapCount = event.taps;
    touch.timeDelta = std::max(0.0f, touch.timeDelta + static_cast<float>(std::max(0.0, time - finger.lastTime)));
    finger.lastTime = time;
    finger.updated = true;
}

void RecordedInputPlayback::ApplyKey(const RecordedInputEvent& event)
{
    if (event.kind == RecordedInputKind::KeyText)
        RuvovKeyboardSetText(event.text.c_str());
    else if (GetOnScreenKeyboard().active)
        FinishOnScreenKeyboard(event.kind == RecordedInputKind::KeyCancel);
}

void RecordedInputPlayback::ApplySensor(const RecordedInputEvent& event, double time)
{
    if (event.kind == RecordedInputKind::Rotate)
    {
        if (event.orientation <= 4)  // 5 asks for rotation; the shown orientation stays
            SetRuvovCurrentOrientation(event.orientation);
    }
    else
        RuvovAccelerometerHandler(event.x, event.y, event.z, time);
}

void RecordedInputPlayback::SettleUnmoved()
{
    for (Finger& finger : m_Fingers)
    {
        if (!finger.down || finger.updated)
            continue;
        if (finger.pendingPhase != 0)
        {
            finger.touch.phase = finger.pendingPhase;
            finger.pendingPhase = 0;
        }
        else
            finger.touch.phase = kStationary;
        finger.touch.positionDeltaX = finger.touch.positionDeltaY = 0;
    }
}

void RecordedInputPlayback::Record(TouchTable& table)
{
    for (Finger& finger : m_Fingers)
        if (finger.down && !table.RecordTouch(finger.touch))
            finger.down = false;  // no free slot: the finger is dropped
}
