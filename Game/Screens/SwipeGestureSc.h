#pragma once
// SwipeGestureSc: moves its object along its own up axis when a finger
// swipes more than `swipeLength` pixels up or down, drifting at most
// `swipeVariance` pixels sideways (more restarts the attempt), within
// `timeToSwipe` seconds (0: no limit). One swipe at a time; it ends when
// the finger that made it lifts. Finger ids outside 0 to 4 are ignored,
// and a touch with no time since its last frame moves nothing.
#include <vector>

#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Input/Touch.h"

class SwipeGestureSc : public DivivUvozev::MonoBehaviour
{
public:
    struct TouchInfo
    {
        DivivUvozev::Vector2 touchPosition;
        bool swipeComplete = false;
        float timeSwipeStarted = 0;
    };
    static constexpr int32_t kFingers = 5;

    int32_t swipeLength = 0;
    int32_t swipeVariance = 0;
    float timeToSwipe = 0;

    void Update();
    // One frame's touches, at game time `now`.
    void HandleTouches(const std::vector<DivivUvozev::Touch>& touches, float now);
    int32_t get_activeTouch() const { return activeTouch; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<SwipeGestureSc>& b);

private:
    void SwipeComplete(int32_t direction, const DivivUvozev::Touch& touch, float now);

    TouchInfo touchInfoArray[kFingers];
    int32_t activeTouch = -1;
};
