#pragma once
// MapCameraGestureMovment: camera control for a perspective map camera:
// one finger pans vertically by the finger's speed (down when the finger
// moves up) within +-4290, two fingers zoom the view angle within 15-90.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Input/Touch.h"

class MapCameraGestureMovment : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr float kPanLimit = 4290.0f;
    static constexpr float kPanDivisor = -15.0f;
    static constexpr float kMinFieldOfView = 15.0f;
    static constexpr float kMaxFieldOfView = 90.0f;

    float zoomGestureSpeed = 4.0f;
    float minPinchSpeed = 5.0f;
    float zoomVarianceInDistances = 5.0f;

    void Awake() { _camera = GetComponent<DivivUvozev::Camera>(); }
    void Start() {}
    void Update();
    void OnMouseDown() {}
    void OnMouseDrag() {}
    void CheckTouches();
    void ZoomGesture();

    // The camera's y after a moved touch; a touch of no duration leaves it.
    static float PannedY(float y, const DivivUvozev::Touch& touch);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MapCameraGestureMovment>& b);

private:
    Ref<DivivUvozev::Camera> _camera;
};
