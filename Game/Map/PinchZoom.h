#pragma once
// PinchZoom: two-finger zoom of an orthographic camera between its start
// size and half of it (keys Z and A step it too). `zoomLevel`, the start
// size over the current size, tells the drag whether the map is zoomed.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Math/Vector2.h"

class PinchZoom : public DivivUvozev::MonoBehaviour
{
public:
    using Vector2 = DivivUvozev::Vector2;
    static constexpr float kStartZoomSpeed = 3.0f;
    static constexpr float kMinSizeFactor = 0.5f;

    float orthoZoomSpeed = 1.0f;
    float orgCameraSize = 0;
    static inline float zoomLevel = 1.0f;

    void Start();
    void Update();
    // Fingers at p0, p1 now and q0, q1 a frame ago: apart zooms in.
    void Zoom(Vector2 p0, Vector2 p1, Vector2 q0, Vector2 q1);

    // A size kept within [half, full] of the start size.
    static float ClampedSize(float size, float startSize);
    // The size after a pinch step.
    static float PinchedSize(float size, float startSize, float speed, Vector2 p0, Vector2 p1, Vector2 q0, Vector2 q1);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PinchZoom>& b);

private:
    void SetSize(float size);
};
