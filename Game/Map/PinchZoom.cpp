/*
 * Changes a camera's orthographic size from a two-finger pinch or from keys, where a smaller size
 * means a closer view. Start records the size that serves as the upper limit and as the base of
 * zoomLevel, so it must run before any zoom. Update feeds keys to SetSize and touches to Zoom;
 * both clamp the size and then refresh the static zoomLevel.
 */
#include "Game/Map/PinchZoom.h"

#include <algorithm>
#include <string>

#include "Game/Map/CameraGestureMovment.h"
#include "Platform/ScriptRuntime/CompositeFormat.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Input/Input.h"

using DivivUvozev::Input;

namespace
{
constexpr DivivUvozev::KeyCode kZoomInKey = DivivUvozev::KeyCode(122);   // Z
constexpr DivivUvozev::KeyCode kZoomOutKey = DivivUvozev::KeyCode(97);   // A
} // namespace

void PinchZoom::Start()
{
    if (Ref<DivivUvozev::Camera> own = camera(); own)
        orgCameraSize = own->orthographicSize();
    // Replaces any speed set on the field beforehand. The static zoomLevel is reset too, as it
    // would otherwise carry over from an earlier instance.
    orthoZoomSpeed = kStartZoomSpeed;
    zoomLevel = 1.0f;
}

// A start size of 8 allows sizes from 4 to 8, which keeps zoomLevel between 1 and 2.
float PinchZoom::ClampedSize(float size, float startSize)
{
    return std::clamp(size, startSize * kMinSizeFactor, startSize);
}

// The change in finger distance drives the size. With size and start size 8 and speed 3, a
// distance growing from 100 to 101 adds -3 and gives 5.
float PinchZoom::PinchedSize(float size, float startSize, float speed, Vector2 p0, Vector2 p1, Vector2 q0, Vector2 q1)
{
    return ClampedSize(size + ((q0 - q1).magnitude() - (p0 - p1).magnitude()) * speed, startSize);
}

void PinchZoom::SetSize(float size)
{
    Ref<DivivUvozev::Camera> own = camera();
    if (!own)
        return;
    own->set_orthographicSize(ClampedSize(size, orgCameraSize));
    // The size is read back after clamping, so zoomLevel matches what the camera really shows.
    zoomLevel = orgCameraSize / own->orthographicSize();
}

void PinchZoom::Update()
{
    // A touch on a foreground object blocks the whole update, keys included.
    if (CameraGestureMovment::DidTouchForegroundObject())
        return;
    Ref<DivivUvozev::Camera> own = camera();
    if (!own)
        return;
    if (Input::GetKeyDown(kZoomInKey))
        SetSize(own->orthographicSize() * 1.2f);
    else if (Input::GetKeyDown(kZoomOutKey))
        SetSize(own->orthographicSize() * 0.8f);
    if (Input::touchCount() != 2)
        return;
    const DivivUvozev::Touch t0 = Input::GetTouch(0);
    const DivivUvozev::Touch t1 = Input::GetTouch(1);
    // Last frame's finger positions are recovered by taking each touch's delta from its current
    // position.
    Zoom(t0.position(), t1.position(), t0.position() - t0.deltaPosition(), t1.position() - t1.deltaPosition());
    // The boundary fix comes after Zoom, so it works with the final size of the pinch; an object
    // without the drag component skips it.
    if (t0.phase() == DivivUvozev::TouchPhase::Ended && t1.phase() == DivivUvozev::TouchPhase::Ended)
        if (Ref<CameraGestureMovment> drag = GetComponent<CameraGestureMovment>(); drag)
            drag->FixCameraToBoundries();
}

void PinchZoom::Zoom(Vector2 p0, Vector2 p1, Vector2 q0, Vector2 q1)
{
    Ref<DivivUvozev::Camera> own = camera();
    if (!own)
        return;
    own->set_orthographicSize(PinchedSize(own->orthographicSize(), orgCameraSize, orthoZoomSpeed, p0, p1, q0, q1));
    zoomLevel = orgCameraSize / own->orthographicSize();
    DivivUvozev::Debug::Log(System::String::New("ZOOM LEVEL: " + ScriptRuntime::FloatToText(zoomLevel, "")));
}

void PinchZoom::DescribeScriptClass(ScriptRuntime::ClassBuilder<PinchZoom>& b)
{
    b.Name("", "PinchZoom")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("orthoZoomSpeed", &PinchZoom::orthoZoomSpeed)
        .Field("orgCameraSize", &PinchZoom::orgCameraSize)
        .StaticField("zoomLevel", &PinchZoom::zoomLevel)
        .Method<&PinchZoom::Start>("Start")
        .Method<&PinchZoom::Update>("Update")
        .Method<&PinchZoom::Zoom>("Zoom");
}
