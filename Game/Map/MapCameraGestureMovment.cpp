/*
 * Pans and zooms the map camera by touch. Update runs both gestures each frame, and the touch
 * count keeps them apart: CheckTouches wants exactly one finger and ZoomGesture exactly two. Awake
 * must have found the camera for the zoom to work, while the pan moves this object's own transform
 * and does without it.
 */
#include "Game/Map/MapCameraGestureMovment.h"

#include <algorithm>

#include "Game/Map/CameraPinchZoom.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Input/Input.h"

using DivivUvozev::Input;
using DivivUvozev::Touch;
using DivivUvozev::TouchPhase;

namespace
{
void LogWithObjectName(DivivUvozev::MonoBehaviour& owner, const char* what)
{
    DivivUvozev::Debug::Log(System::String::New(owner.gameObject()->name()->ToUTF8() + what));
}
} // namespace

void MapCameraGestureMovment::Update()
{
    CheckTouches();
    ZoomGesture();
}

// The divisor is negative, which turns the pan against the finger: from y 100, a stroke of (0, 30)
// in 0.02 s gives 30 / 0.02 / -15 = -100 and the camera goes to 0.
float MapCameraGestureMovment::PannedY(float y, const Touch& touch)
{
    if (touch.deltaTime() <= 0)
        return y;
    const float sign = touch.deltaPosition().y < 0 ? -1.0f : 1.0f;
    const float step = touch.deltaPosition().magnitude() / touch.deltaTime() / kPanDivisor;
    return std::clamp(y + sign * step, -kPanLimit, kPanLimit);
}

void MapCameraGestureMovment::CheckTouches()
{
    if (Input::touchCount() != 1)
        return;
    LogWithObjectName(*this, " Mouse Drag ");
    const Touch touch = Input::GetTouch(0);
    if (touch.phase() != TouchPhase::Moved)
        return;
    DivivUvozev::Vector3 at = transform()->position();
    at.y = PannedY(at.y, touch);
    transform()->set_position(at);
}

void MapCameraGestureMovment::ZoomGesture()
{
    if (Input::touchCount() != 2 || !_camera)
        return;
    const Touch t0 = Input::GetTouch(0);
    const Touch t1 = Input::GetTouch(1);
    // Both fingers must have moved in this frame; a pinch with one finger at rest changes nothing.
    if (t0.phase() != TouchPhase::Moved || t1.phase() != TouchPhase::Moved)
        return;
    LogWithObjectName(*this, " zoom");
    const int32_t direction = CameraPinchZoom::PinchDirection(t0, t1, minPinchSpeed, zoomVarianceInDistances);
    // The direction's sign picks a wider or narrower angle, and 0 leaves it alone. With the
    // default speed of 4, direction 1 takes 60 to 64, and 88 stops at the limit of 90.
    if (direction != 0)
        _camera->set_fieldOfView(
            std::clamp(_camera->fieldOfView() + direction * zoomGestureSpeed, kMinFieldOfView, kMaxFieldOfView));
}

// The three tuning values are open to the scene, while _camera stays hidden because Awake fills
// it. CheckTouches and ZoomGesture are reached through Update and need no script name.
void MapCameraGestureMovment::DescribeScriptClass(ScriptRuntime::ClassBuilder<MapCameraGestureMovment>& b)
{
    using C = MapCameraGestureMovment;
    b.Name("", "MapCameraGestureMovment")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("zoomGestureSpeed", &C::zoomGestureSpeed)
        .Field("minPinchSpeed", &C::minPinchSpeed)
        .Field("zoomVarianceInDistances", &C::zoomVarianceInDistances)
        .Field("_camera", &C::_camera, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&C::Awake>("Awake")
        .Method<&C::Start>("Start")
        .Method<&C::Update>("Update")
        .Method<&C::OnMouseDown>("OnMouseDown")
        .Method<&C::OnMouseDrag>("OnMouseDrag");
}
