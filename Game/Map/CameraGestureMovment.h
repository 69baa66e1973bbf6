#pragma once
// CameraGestureMovment: one-finger drag of the map camera, vertical always
// and horizontal only while zoomed, with vertical inertia after release
// (release speed x 1.5, x 0.85 a frame, stopping at 0.5), the view kept
// inside the map's collider. Touches over the interface canvas, and touches
// on "ForeGround" objects, do not move the map. In the editor the mouse
// drags instead of touches.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Input/Touch.h"
#include "ScriptAPI/Math/Vector3.h"

class CameraGestureMovment : public DivivUvozev::MonoBehaviour
{
public:
    using Vector3 = DivivUvozev::Vector3;
    static constexpr float SWIPE_FORCE = 1.5f;
    static constexpr float SWIPE_DRAG_FACTOR = 0.85f;
    static constexpr float MIN_SWIPE_SPEED = 0.5f;

    Ref<DivivUvozev::GameObject> mapObject;

    bool InDragState() const { return _inDragState; }
    float swipeSpeed() const { return _swipeSpeed; }
    static bool DidTouchForegroundObject();
    void FixCameraToBoundries();

    void Start() { ResetMotion(); }
    void Update();
    void OnApplicationPause(bool) { ResetMotion(); }
    void OnMouseDown();
    void OnMouseUp();
    void OnMouseDrag();
    void TouchBegan(DivivUvozev::Touch touch);
    void TouchMoved(DivivUvozev::Touch touch);
    void TouchEnded(DivivUvozev::Touch touch);
    void CheckSwipe(Vector3 end);

    // The inertia speed of a gesture: the world drop from press to release
    // over its duration, x SWIPE_FORCE. A gesture of no duration gets none.
    static float SwipeSpeed(float pressWorldY, float releaseWorldY, float seconds);
    // One frame of inertia: the camera's move this frame; `speed` decays, or
    // stops at or below MIN_SWIPE_SPEED (and in a frame of no time).
    static float InertiaStep(float& speed, float deltaTime);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<CameraGestureMovment>& b);

private:
    void ResetMotion();
    void FollowMouse();
    void FollowTouches();
    void DragTo(Vector3 screenPosition);

    bool _inDragState = false;
    Vector3 _lastTouchPosition;
    float _dragSpeedX = 1.0f;
    float _dragSpeedY = 1.0f;
    Vector3 _firstPressPos;
    float _firstPressTime = 0;
    float _swipeSpeed = 0;
};
