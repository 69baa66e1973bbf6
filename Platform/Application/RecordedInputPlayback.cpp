/*
 * Replays recorded events against a touch table and the platform's input handlers, one frame per
 * call. PlayFrame and PlayDeviceEvents walk the same event vector with separate cursors, m_Next
 * and m_NextDevice, and each stops at the first event of a later frame, so the vector has to be in
 * frame order. Touches are gathered by index, grouped by phase and handed on by SendTouches, which
 * keeps the down state and last location of the fingers between calls.
 */
#include "Platform/Application/RecordedInputPlayback.h"

#include "Platform/Application/MotionSensors.h"
#include "Platform/Application/KeyboardDelegate.h"
#include "Platform/Application/Reachability.h"
#include "Platform/Application/Views/HostWindow.h"

#include <algorithm>

namespace
{
constexpr int32_t kBegan = 0;
bool IsEnd(int32_t phase) { return phase == 3 || phase == 4; }

// A finger's touch identity: never null.
const void* IdentityOf(size_t finger) { return reinterpret_cast<const void*>(finger + 1); }
} // namespace

RecordedInputPlayback::RecordedInputPlayback(std::vector<RecordedInputEvent> events, const RecordedInputView& view)
    : m_Events(std::move(events)), m_View(view)
{
    // Starting at -1 leaves m_Fingers empty when no event is a touch; a highest finger of 2 gives
    // three entries.
    int32_t highest = -1;
    for (const RecordedInputEvent& event : m_Events)
    {
        if (event.kind == RecordedInputKind::Touch)
            highest = std::max(highest, int32_t(event.finger));
        // Counted up front because PlayFrame steps past rotations without playing them; Finished
        // waits for this count to reach zero as well.
        m_RotationsLeft += event.kind == RecordedInputKind::Rotate;
    }
    m_Fingers.resize(static_cast<size_t>(highest + 1));
    m_EventTouches.reserve(m_Fingers.size());
    m_DownTouches.reserve(m_Fingers.size());
}

void RecordedInputPlayback::AddTouch(const RecordedInputEvent& touch)
{
    // Played with the next frame at the latest: the events not yet played stay in frame order.
    const auto later = std::upper_bound(m_Events.begin() + static_cast<std::ptrdiff_t>(m_Next), m_Events.end(), touch,
                                        [](const RecordedInputEvent& a, const RecordedInputEvent& b) { return a.frame < b.frame; });
    // The touch goes behind the waiting events of its own frame: with frames 5, 5 and 7 left, one
    // for frame 5 lands before the 7. The insertion may move the whole vector, so this must not be
    // called from displayChanged, which holds a reference into it.
    m_Events.insert(later, touch);
    const size_t finger = static_cast<size_t>(std::max<int16_t>(touch.finger, 0));
    // SendTouches indexes m_Fingers without a range check, so a new finger needs its entry before
    // it is played.
    if (finger >= m_Fingers.size())
        m_Fingers.resize(finger + 1);
}

void RecordedInputPlayback::PlayFrame(uint32_t frame, TouchTable& table)
{
    const double time = frame * m_View.frameSeconds;
    table.SetScreenSize(m_View.screenWidth, m_View.screenHeight);
    table.SetEngineViewSize(m_View.widthPoints, m_View.heightPoints);
    m_FrameTouches.clear();
    // Events of frames the caller skipped are caught up here too, stamped with the time of this
    // frame.
    for (; m_Next < m_Events.size() && m_Events[m_Next].frame <= frame; ++m_Next)
    {
        const RecordedInputEvent& event = m_Events[m_Next];
        if (event.kind == RecordedInputKind::Touch)
            m_FrameTouches.push_back(m_Next);
        else if (event.kind == RecordedInputKind::Accel)
            RuvovAccelerometerHandler(event.x, event.y, event.z, time);
        else if (event.kind == RecordedInputKind::Network)
            SetReachabilityFlags(ReachabilityFlagsFor(NetworkStatus(event.network)));
        else if (event.kind == RecordedInputKind::DisplayConnect || event.kind == RecordedInputKind::DisplayDisconnect)
        {
            if (m_View.displayChanged)
                m_View.displayChanged(event);
        }
        else if (event.kind != RecordedInputKind::Rotate)
            ApplyKey(event);
    }
    // Phases 3, 0, 0 become 0, 0, 3 and go out as two SendTouches calls, so a finger that begins
    // and ends within one frame is down before it is released.
    std::stable_sort(m_FrameTouches.begin(), m_FrameTouches.end(),
                     [this](size_t a, size_t b) { return m_Events[a].phase < m_Events[b].phase; });
    for (size_t begin = 0; begin < m_FrameTouches.size();)
    {
        size_t end = begin + 1;
        while (end < m_FrameTouches.size() && m_Events[m_FrameTouches[end]].phase == m_Events[m_FrameTouches[begin]].phase)
            ++end;
        SendTouches(begin, end, time, table);
        begin = end;
    }
    RuvovUpdateMotionInput();
    table.ProcessTouchesForFrame();
}

void RecordedInputPlayback::SendTouches(size_t begin, size_t end, double time, TouchTable& table)
{
    m_EventTouches.clear();
    for (size_t i = begin; i < end; ++i)
    {
        const RecordedInputEvent& event = m_Events[m_FrameTouches[i]];
        const size_t id = static_cast<size_t>(event.finger);
        Finger& finger = m_Fingers[id];
        // A new touch starts from its own location; otherwise its previous location would be where
        // the finger last lifted.
        if (event.phase == kBegan)
        {
            finger.down = true;
            finger.x = event.x;
            finger.y = event.y;
        }
        PlatformTouch touch;
        touch.identity = IdentityOf(id);
        touch.view = m_View.engineView;
        touch.phase = event.phase;
        touch.tapCount = event.taps;
        touch.timestamp = time;
        touch.viewWidth = m_View.widthPoints;
        touch.viewHeight = m_View.heightPoints;
        touch.x = touch.engineX = event.x;
        touch.y = touch.engineY = event.y;
        // Read before the finger takes the new location below: a move from 10 to 14 reports 14
        // with a previous x of 10.
        touch.previousX = touch.enginePreviousX = finger.x;
        touch.previousY = touch.enginePreviousY = finger.y;
        m_EventTouches.push_back(touch);
        finger.x = event.x;
        finger.y = event.y;
    }
    // Lists the fingers that are down whether or not they have a touch in this phase.
    m_DownTouches.clear();
    for (size_t id = 0; id < m_Fingers.size(); ++id)
        if (m_Fingers[id].down)
            m_DownTouches.push_back(IdentityOf(id));
    table.UpdateTouches(m_EventTouches, m_DownTouches);
    // Released only after the table's update, so an ending touch still counts as down in its own
    // event and is gone from the next one.
    for (size_t i = begin; i < end; ++i)
    {
        const RecordedInputEvent& event = m_Events[m_FrameTouches[i]];
        if (IsEnd(event.phase))
            m_Fingers[static_cast<size_t>(event.finger)].down = false;
    }
}

// Text is set whether or not the keyboard is active; the other key kinds finish it, and do nothing
// when it is not active.
void RecordedInputPlayback::ApplyKey(const RecordedInputEvent& event)
{
    if (event.kind == RecordedInputKind::KeyText)
        RuvovKeyboardSetText(event.text.c_str());
    else if (RuvovKeyboardIsActive())
        FinishOnScreenKeyboard(event.kind == RecordedInputKind::KeyCancel);
}

void RecordedInputPlayback::PlayDeviceEvents(uint32_t frame)
{
    for (; m_NextDevice < m_Events.size() && m_Events[m_NextDevice].frame <= frame; ++m_NextDevice)
        if (m_Events[m_NextDevice].kind == RecordedInputKind::Rotate)
        {
            --m_RotationsLeft;
            GetHostWindow().SetDeviceOrientation(m_Events[m_NextDevice].orientation);
        }
}
