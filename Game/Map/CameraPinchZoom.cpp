/*
 * Runs once a frame from Update and changes the size of an orthographic camera by one fixed step
 * at a time. In the editor the scroll wheel drives the main camera; two touches drive the camera
 * that Awake found on this object. PinchDirection turns the touches into a sign, which the caller
 * scales by zoomGestureSpeed and clamps.
 */
#include "Game/Map/CameraPinchZoom.h"

#include <algorithm>

#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Input/Input.h"

using DivivUvozev::Input;
using DivivUvozev::Touch;

int32_t CameraPinchZoom::PinchDirection(const Touch& t0, const Touch& t1, float minSpeed, float variance)
{
    if (t0.deltaTime() <= 0 || t1.deltaTime() <= 0)
        return 0;
    const DivivUvozev::Vector2 curDist = t0.position() - t1.position();
    // Taking off each finger's own delta restores where both were before the move, so touchDelta
    // is negative when the fingers close in.
    const DivivUvozev::Vector2 prevDist = (t0.position() - t0.deltaPosition()) - (t1.position() - t1.deltaPosition());
    const float touchDelta = curDist.magnitude() - prevDist.magnitude();
    const float speed0 = t0.deltaPosition().magnitude() / t0.deltaTime();
    const float speed1 = t1.deltaPosition().magnitude() / t1.deltaTime();
    if (speed0 <= minSpeed || speed1 <= minSpeed)
        return 0;
    // With the default variance of 5 the gap must shrink by at least 4 to give +1: a change of -10
    // gives -5 and the size grows, while -2 gives 3 and the size shrinks.
    return touchDelta + variance <= 1 ? 1 : -1;
}

void CameraPinchZoom::OrthographicCameraZoomGesture()
{
    if (DivivUvozev::Application::isEditor())
    {
        Ref<DivivUvozev::Camera> main = DivivUvozev::Camera::main();
        const float wheel = Input::GetAxis(System::String::New("Mouse ScrollWheel"));
        if (main)
        {
            float size = main->orthographicSize();
            size += wheel > 0 ? zoomGestureSpeed : wheel < 0 ? -zoomGestureSpeed : 0;
            // At size 1000 a step of 40 gives 1040, held at 1024. std::clamp needs the minimum
            // field not to exceed the maximum.
            main->set_orthographicSize(std::clamp(size, OrthographicMinScale, OrthographicMaxScale));
        }
    }
    if (Input::touchCount() != 2 || !_camera)
        return;
    const Touch t0 = Input::GetTouch(0);
    const Touch t1 = Input::GetTouch(1);
    // One moving finger is enough to pass here, but PinchDirection still wants both above
    // minPinchSpeed.
    if (t0.phase() != DivivUvozev::TouchPhase::Moved && t1.phase() != DivivUvozev::TouchPhase::Moved)
        return;
    DivivUvozev::Debug::Log(System::String::New(gameObject()->name()->ToUTF8() + " zoom"));
    const int32_t direction = PinchDirection(t0, t1, minPinchSpeed, zoomVarianceInDistances);
    if (direction != 0)
        _camera->set_orthographicSize(std::clamp(_camera->orthographicSize() + direction * zoomGestureSpeed,
                                                 kTouchMinSize, kTouchMaxSize));
}

void CameraPinchZoom::DescribeScriptClass(ScriptRuntime::ClassBuilder<CameraPinchZoom>& b)
{
    using C = CameraPinchZoom;
    b.Name("", "CameraPinchZoom")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("zoomGestureSpeed", &C::zoomGestureSpeed)
        .Field("minPinchSpeed", &C::minPinchSpeed)
        .Field("zoomVarianceInDistances", &C::zoomVarianceInDistances)
        .Field("OrthographicMinScale", &C::OrthographicMinScale)
        .Field("OrthographicMaxScale", &C::OrthographicMaxScale)
        .Field("_camera", &C::_camera, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&C::Awake>("Awake")
        .Method<&C::Update>("Update");
}
