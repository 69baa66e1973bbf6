/*
 * Moves the camera over the map by drag and flick and keeps its view inside the map's collider.
 * Each Update first turns mouse or touch input into drag moves or, on release, a swipe speed; it
 * then clamps the camera, applies one step of inertia and clamps again. Press and last positions
 * are held in screen coordinates and converted to world points only when a difference is needed,
 * because the camera moves in between.
 */
#include "Game/Map/CameraGestureMovment.h"

#include <cmath>

#include "Game/Map/MapUtils.h"
#include "Game/Map/PinchZoom.h"
#include "Game/Screens/TouchUtils.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/LayerMask.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Input/Input.h"
#include "ScriptAPI/Physics2D/Physics2D.h"

using DivivUvozev::Input;
using DivivUvozev::Touch;
using DivivUvozev::TouchPhase;

namespace
{
DivivUvozev::Vector3 ScreenPoint(DivivUvozev::Vector2 p) { return DivivUvozev::Vector3{p.x, p.y, 0}; }

// What keeping the view inside the map reads: looked up once for the clamps of a frame.
struct MapClamp
{
    Ref<DivivUvozev::Transform> cameraTransform;
    Ref<DivivUvozev::Collider> collider;
    Ref<DivivUvozev::Camera> camera;
};

// The result holds references for the current frame; Update looks them up after input handling,
// which may have changed the scene.
MapClamp LookUpMapClamp(DivivUvozev::Component& self, DivivUvozev::GameObject& map)
{
    using BrenvikRuvov::Map::MapUtils;
    Ref<DivivUvozev::Collider> collider = MapUtils::ColliderOf(map);
    Ref<DivivUvozev::Camera> camera = MapUtils::MainCamera();
    return {self.transform(), std::move(collider), std::move(camera)};
}

// Corrects x and y and keeps the camera's own z. The collider and the camera are dereferenced, so
// both must exist.
void KeepInsideMap(const MapClamp& clamp)
{
    const DivivUvozev::Vector3 at = clamp.cameraTransform->position();
    const DivivUvozev::Vector2 clamped =
        BrenvikRuvov::Map::MapUtils::AdjustCenterToCollider(*clamp.collider, *clamp.camera, at.x, at.y);
    // A view already inside the map is left untouched: no transform change
    // reaches the camera (and its cached matrices) on a still frame.
    if (clamped.x != at.x || clamped.y != at.y)
        clamp.cameraTransform->set_position(DivivUvozev::Vector3{clamped.x, clamped.y, at.z});
}
} // namespace

void CameraGestureMovment::ResetMotion()
{
    _swipeSpeed = 0;
    _dragSpeedX = _dragSpeedY = 1.0f;
    FixCameraToBoundries();
}

void CameraGestureMovment::Update()
{
    // Leaves before the inertia step without clearing the speed, so a glide pauses while the UI is
    // touched and can go on afterwards.
    if (Brenvik::TouchUtils::IsTouchingUGUI())
        return;
    if (!mapObject)
        return;
    // A hit on a foreground object stops the glide and keeps this frame's input from the drag
    // handling.
    if (DidTouchForegroundObject())
        _swipeSpeed = 0;
    else if (DivivUvozev::Application::isEditor())
        FollowMouse();
    else
        FollowTouches();
    // The gesture's handling can log, and a log callback can destroy the map.
    if (!mapObject)
        return;
    const MapClamp clamp = LookUpMapClamp(*this, *mapObject);
    KeepInsideMap(clamp);
    const float move = InertiaStep(_swipeSpeed, DivivUvozev::Time::deltaTime());
    if (move == 0)
        return;
    // Clamped again after the move, so no frame shows the view past the map's edge.
    clamp.cameraTransform->Translate(0, move, 0);
    KeepInsideMap(clamp);
}

// Returns this frame's move at the speed before damping, then damps the speed for the next one:
// speed 6 at 0.02 s moves 0.12, if 6 is above the minimum. The damping is applied per call and not
// per second, so the frame rate affects how far a glide runs.
float CameraGestureMovment::InertiaStep(float& speed, float deltaTime)
{
    // A frame with no elapsed time ends the glide as well; it does not just skip a step.
    if (std::fabs(speed) <= MIN_SWIPE_SPEED || deltaTime == 0)
    {
        speed = 0;
        return 0;
    }
    const float move = speed * deltaTime;
    speed *= SWIPE_DRAG_FACTOR;
    return move;
}

bool CameraGestureMovment::DidTouchForegroundObject()
{
    Vector3 screen;
    // A mouse press or release takes precedence over a touch; a mouse button merely held down is
    // not tested.
    if (Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0))
        screen = Input::mousePosition();
    else if (Input::touchCount() > 0)
        screen = ScreenPoint(Input::GetTouch(0).position());
    else
        return false;
    // The point is read through the second enabled camera; with fewer there is nothing to test against.
    System::ArrayOf<Ref<DivivUvozev::Camera>> cameras = DivivUvozev::Camera::allCameras();
    if (cameras.IsNull() || cameras.Length() < 2 || !cameras[1])
        return false;
    const Vector3 world = cameras[1]->ScreenToWorldPoint(screen);
    const int32_t layer = DivivUvozev::LayerMask::NameToLayer(System::String::New("ForeGround"));
    // An unknown layer name gives a negative number, which must not reach the shift below.
    if (layer < 0)
        return false;
    // With distance 0 the ray tests just the one point. The mask selects a single layer: layer 8
    // would give 256.
    const DivivUvozev::RaycastHit2D hit = DivivUvozev::Physics2D::Raycast(
        DivivUvozev::Vector2{world.x, world.y}, DivivUvozev::Vector2{0, 1}, 0.0f, 1 << layer);
    if (!hit.collider())
        return false;
    DivivUvozev::Debug::Log(hit.collider()->gameObject()->name());
    return true;
}

void CameraGestureMovment::FixCameraToBoundries()
{
    if (!mapObject)
        return;
    KeepInsideMap(LookUpMapClamp(*this, *mapObject));
}

void CameraGestureMovment::FollowMouse()
{
    // The order matters: a press sets the last position to the pointer, so the drag below moves
    // nothing in that frame, and a release clears the state, so no drag follows it.
    if (Input::GetMouseButtonDown(0) && !_inDragState)
        OnMouseDown();
    if (Input::GetMouseButtonUp(0))
        OnMouseUp();
    if (_inDragState)
        OnMouseDrag();
}

void CameraGestureMovment::FollowTouches()
{
    // With no finger or several fingers nothing is handled, and the drag state stays as it was.
    if (Input::touchCount() != 1)
        return;
    const Touch touch = Input::GetTouch(0);
    switch (touch.phase())
    {
    case TouchPhase::Began: TouchBegan(touch); break;
    case TouchPhase::Moved: TouchMoved(touch); break;
    case TouchPhase::Ended: TouchEnded(touch); break;
    default: break;
    }
}

void CameraGestureMovment::OnMouseDown()
{
    _inDragState = true;
    _lastTouchPosition = _firstPressPos = Input::mousePosition();
    _firstPressTime = DivivUvozev::Time::time();
}

void CameraGestureMovment::OnMouseUp()
{
    // Makes a release without a press, or a second one, do nothing; it would otherwise work out a
    // swipe from an old press.
    if (!_inDragState)
        return;
    _inDragState = false;
    _dragSpeedX = _dragSpeedY = 1.0f;
    FixCameraToBoundries();
    CheckSwipe(Input::mousePosition());
}

void CameraGestureMovment::OnMouseDrag() { DragTo(Input::mousePosition()); }

void CameraGestureMovment::TouchBegan(Touch touch)
{
    _firstPressPos = _lastTouchPosition = ScreenPoint(touch.position());
    _firstPressTime = DivivUvozev::Time::time();
    _inDragState = true;
}

void CameraGestureMovment::TouchMoved(Touch touch)
{
    if (_inDragState)
        DragTo(ScreenPoint(touch.position()));
}

void CameraGestureMovment::TouchEnded(Touch touch)
{
    if (!_inDragState)
        return;
    _lastTouchPosition = ScreenPoint(touch.position());
    _inDragState = false;
    // The swipe is measured before the clamp moves the camera, with the drag state already
    // cleared.
    CheckSwipe(_lastTouchPosition);
    FixCameraToBoundries();
}

// Moves the camera against the finger, so the map seems to follow it: a finger going from world y
// 2 to 3 moves the camera by -1 at drag speed 1.
void CameraGestureMovment::DragTo(Vector3 screenPosition)
{
    Ref<DivivUvozev::Camera> own = camera();
    if (!own)
        return;
    const Vector3 now = own->ScreenToWorldPoint(screenPosition);
    // Both points are converted with the camera where it is now, so the earlier drag steps do not
    // enter the difference.
    const Vector3 before = own->ScreenToWorldPoint(_lastTouchPosition);
    const Vector3 d{now.x - before.x, now.y - before.y, now.z - before.z};
    // Sideways dragging is off while the zoom level is exactly 1.
    const float dx = PinchZoom::zoomLevel != 1.0f ? -d.x * _dragSpeedX : 0.0f;
    transform()->Translate(dx, -d.y * _dragSpeedY, -d.z);
    _lastTouchPosition = screenPosition;
}

float CameraGestureMovment::SwipeSpeed(float pressWorldY, float releaseWorldY, float seconds)
{
    // A press and release within one frame read the same time; this avoids dividing by zero and
    // gives no flick.
    if (seconds <= 0)
        return 0;
    // An upward flick gives a negative speed, so the camera glides down: from y 2 to 5 in 0.5 s is
    // -6 times the force.
    return (pressWorldY - releaseWorldY) / seconds * SWIPE_FORCE;
}

void CameraGestureMovment::CheckSwipe(Vector3 end)
{
    Ref<DivivUvozev::Camera> own = camera();
    if (!own)
        return;
    // Works on a copy, since the conversion overwrites its arguments; _firstPressPos stays in
    // screen coordinates, and the same press can be measured again.
    Vector3 press = _firstPressPos;
    own->ScreenToWorldPoints(press, end);
    _swipeSpeed = SwipeSpeed(press.y, end.y, DivivUvozev::Time::time() - _firstPressTime);
}

void CameraGestureMovment::DescribeScriptClass(ScriptRuntime::ClassBuilder<CameraGestureMovment>& b)
{
    using C = CameraGestureMovment;
    // The touch handlers are not registered; FollowTouches calls them directly.
    b.Name("", "CameraGestureMovment")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("mapObject", &C::mapObject)
        .Method<&C::Start>("Start")
        .Method<&C::Update>("Update")
        .Method<&C::OnApplicationPause>("OnApplicationPause")
        .Method<&C::OnMouseDown>("OnMouseDown")
        .Method<&C::OnMouseUp>("OnMouseUp")
        .Method<&C::OnMouseDrag>("OnMouseDrag")
        .Method<&C::FixCameraToBoundries>("FixCameraToBoundries");
}
