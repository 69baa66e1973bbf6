/*
 * Turns raw touches into vertical swipes and moves the object at most once for each. Update
 * gathers the frame's touches and passes them to HandleTouches, which keeps one record per finger
 * id and measures travel from that record's origin. When the travel is long enough, SwipeComplete
 * claims activeTouch, and no further swipe is taken until that finger ends.
 */
#include "Game/Screens/SwipeGestureSc.h"

#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Input/Input.h"

namespace
{
bool KnownFinger(int32_t id) { return id >= 0 && id < SwipeGestureSc::kFingers; }
} // namespace

void SwipeGestureSc::Update()
{
    const int32_t count = DivivUvozev::Input::touchCount();
    if (count < 1 || count > kFingers)
        return;
    std::vector<DivivUvozev::Touch> touches;
    for (int32_t i = 0; i < count; ++i)
        touches.push_back(DivivUvozev::Input::GetTouch(i));
    HandleTouches(touches, DivivUvozev::Time::time());
}

void SwipeGestureSc::HandleTouches(const std::vector<DivivUvozev::Touch>& touches, float now)
{
    for (const DivivUvozev::Touch& t : touches)
    {
        if (!KnownFinger(t.fingerId()))
            continue;
        TouchInfo& r = touchInfoArray[t.fingerId()];
        const DivivUvozev::Vector2 at = t.position();
        if (t.phase() == DivivUvozev::TouchPhase::Began)
        {
            r.touchPosition = at;
            r.timeSwipeStarted = now;
        }
        // Sideways drift moves the origin to the finger, so vertical travel counts from there,
        // while the start time stays. With swipeVariance 20 and an origin at x 100, x 121 restarts
        // the measure and x 120 does not.
        if (at.x > r.touchPosition.x + swipeVariance || at.x < r.touchPosition.x - swipeVariance)
            r.touchPosition = at;
        const bool free = !r.swipeComplete && activeTouch == -1;
        if (free && at.y > r.touchPosition.y + swipeLength)
            SwipeComplete(+1, t, now);
        else if (free && at.y < r.touchPosition.y - swipeLength)
            SwipeComplete(-1, t, now);
        if (t.fingerId() == activeTouch && t.phase() == DivivUvozev::TouchPhase::Ended)
        {
            // Every known finger is measured afresh from where it is now; otherwise travel made
            // while the slot was taken could count as a swipe at once.
            for (const DivivUvozev::Touch& other : touches)
                if (KnownFinger(other.fingerId()))
                    touchInfoArray[other.fingerId()].touchPosition = other.position();
            r.swipeComplete = false;
            activeTouch = -1;
        }
    }
}

void SwipeGestureSc::SwipeComplete(int32_t direction, const DivivUvozev::Touch& touch, float now)
{
    activeTouch = touch.fingerId();
    TouchInfo& r = touchInfoArray[touch.fingerId()];
    r.swipeComplete = true;
    // The slot is already claimed, so a swipe that comes too late moves nothing yet still blocks
    // others until its finger lifts.
    if (timeToSwipe != 0 && (timeToSwipe < 0 || now - r.timeSwipeStarted > timeToSwipe))
        return;
    if (touch.deltaTime() <= 0)
        return;
    const float speed = touch.deltaPosition().magnitude() / touch.deltaTime();
    transform()->Translate(DivivUvozev::Vector3{0, float(direction) * speed, 0});
}

void SwipeGestureSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<SwipeGestureSc>& b)
{
    using S = SwipeGestureSc;
    b.Name("", "SwipeGestureSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("swipeLength", &S::swipeLength, ScriptRuntime::kFieldPublic)
        .Field("swipeVariance", &S::swipeVariance, ScriptRuntime::kFieldPublic)
        .Field("timeToSwipe", &S::timeToSwipe, ScriptRuntime::kFieldPublic)
        .Field("activeTouch", &S::activeTouch, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&S::Update>("Update");
}
