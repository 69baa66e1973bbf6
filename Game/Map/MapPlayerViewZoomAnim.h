#pragma once
// MapPlayerViewZoomAnim: the player's mark moving from one map spot to the
// next. The camera zooms in on the target (0.7 s), the mark moves there
// (0.8 s), the camera zooms back out (0.7 s), keeping its view inside the
// map all the while; then the map controller is told. While it runs,
// `isAnimating` is set (level buttons ignore taps) and a screen-sized
// collider in front of the camera catches taps.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Physics2D/Physics2D.h"

class MapController;

class MapPlayerViewZoomAnim : public DivivUvozev::MonoBehaviour
{
public:
    using GameObject = DivivUvozev::GameObject;
    static constexpr float ZOOM_ANIM_TIME = 0.7f;
    static constexpr float MOVE_ANIM_TIME = 0.8f;
    static constexpr float kZoomInFactor = 0.7f;
    static constexpr const char* kOverlayName = "CameraOverlayForNotGettingClicks";

    static inline bool isAnimating = false;

    bool GetIntoLevelOnAnimation = true;
    Ref<GameObject> mapObject;

    void Awake();
    void Start();
    void Update();
    void OnDestroy();
    void SetInitialPosition(Ref<GameObject> from);
    void MovePlayerToNextPosition(Ref<GameObject> from, Ref<GameObject> to);

    // Tween steps of the move, in order.
    void SetZoomSize(float size);
    void OnZoomInComplete(Ref<System::Object>);
    void OnMoveComplete(Ref<System::Object>);
    void OnZoomOutMoveComplete(Ref<System::Object>) { ClampCamera(); }
    void OnZoomOutComplete(Ref<System::Object>);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MapPlayerViewZoomAnim>& b);

private:
    // The overlay and the zoom sizes, once: at Start, or at a move that
    // comes before Start (the map controller may start first).
    void Prepare();
    void ClampCamera();

    DivivUvozev::Vector3 _lastPlayerPosition;
    float _cameraTargetZoomInOrthographicSize = 0;
    float _cameraTargetZoomOutOrthographicSize = 0;
    Ref<DivivUvozev::Camera> _mainCamera;
    Ref<DivivUvozev::BoxCollider2D> _overlay;
    Ref<GameObject> _targetObj;
    Ref<DivivUvozev::MonoBehaviour> _controller;  // the MapController of mapObject
    bool _prepared = false;
};
