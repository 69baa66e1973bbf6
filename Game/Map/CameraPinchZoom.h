#pragma once
// CameraPinchZoom: two-finger zoom of an orthographic camera in fixed
// steps once both fingers move fast enough: size 500-1024 by touch, the
// scroll wheel in the editor 400-1024.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Input/Touch.h"

class CameraPinchZoom : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr float kTouchMinSize = 500.0f;
    static constexpr float kTouchMaxSize = 1024.0f;

    float zoomGestureSpeed = 40.0f;
    float minPinchSpeed = 5.0f;
    float zoomVarianceInDistances = 5.0f;
    float OrthographicMinScale = 400.0f;
    float OrthographicMaxScale = 1024.0f;

    void Awake() { _camera = GetComponent<DivivUvozev::Camera>(); }
    void Update() { OrthographicCameraZoomGesture(); }
    void OrthographicCameraZoomGesture();

    // +1 zoom out, -1 zoom in, 0 nothing, for two touches; a touch of no
    // duration gives no speed and no step.
    static int32_t PinchDirection(const DivivUvozev::Touch& t0, const DivivUvozev::Touch& t1, float minSpeed,
                                  float variance);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<CameraPinchZoom>& b);

private:
    Ref<DivivUvozev::Camera> _camera;
};
