/*
 * Runs the player's move as a chain of tweens, each stage started by the completion callback of
 * the one before. Awake finds the camera and the controller, and Prepare records the resting zoom
 * before any tween alters it. MovePlayerToNextPosition starts the chain, which passes through
 * OnZoomInComplete and OnMoveComplete and ends in OnZoomOutComplete, about 2.2 seconds later. The
 * static isAnimating flag is raised at the start and lowered at the end, where the controller is
 * notified.
 */
#include "Game/Map/MapPlayerViewZoomAnim.h"

#include "Game/Map/MapController.h"
#include "Game/Map/MapUtils.h"
#include "Game/Tween/Tween.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Input/Screen.h"

using BrenvikRuvov::Map::MapUtils;
using DivivUvozev::Vector3;

void MapPlayerViewZoomAnim::Awake()
{
    Ref<GameObject> cameraObject = GameObject::FindWithTag(System::String::New("MainCamera"));
    _mainCamera = cameraObject.Get() ? cameraObject->GetComponent<DivivUvozev::Camera>() : nullptr;
    _controller = mapObject.Get() ? mapObject->GetComponent<MapController>() : nullptr;
}

void MapPlayerViewZoomAnim::Start()
{
    // A move the map controller began before this Start keeps running.
    if (_prepared)
        return;
    // The flag is static and outlives any one instance, so a value left by an earlier one is
    // cleared here. The early return above skips this, because a move already under way needs the
    // flag to stay set.
    isAnimating = false;
    Prepare();
}

// Must run before the first zoom: the camera's current size is taken as the zoomed-out size to
// return to. A resting size of 5 gives a zoomed-in size of 3.5. Running it again during a move
// would record a half-zoomed size as the resting one.
void MapPlayerViewZoomAnim::Prepare()
{
    _prepared = true;
    Ref<GameObject> overlay = GameObject::New(System::String::New(kOverlayName));
    _overlay = overlay->AddComponent<DivivUvozev::BoxCollider2D>();
    _overlay->set_size(DivivUvozev::Vector2{float(DivivUvozev::Screen::width()), float(DivivUvozev::Screen::height())});
    _overlay->set_enabled(false);
    if (_mainCamera.Get())
    {
        _cameraTargetZoomOutOrthographicSize = _mainCamera->orthographicSize();
        _cameraTargetZoomInOrthographicSize = kZoomInFactor * _cameraTargetZoomOutOrthographicSize;
    }
}

// While the overlay is enabled, it is placed each frame at the main camera's position and then
// shifted one unit along z.
void MapPlayerViewZoomAnim::Update()
{
    if (!_overlay.Get() || !_overlay->enabled())
        return;
    Ref<DivivUvozev::Camera> main = DivivUvozev::Camera::main();
    if (!main.Get())
        return;
    Ref<DivivUvozev::Transform> overlay = _overlay->transform();
    overlay->set_position(main->transform()->position());
    overlay->Translate(Vector3{0, 0, 1});
}

// With the reference dropped, a zoom-out that completes later finds no controller to notify.
void MapPlayerViewZoomAnim::OnDestroy() { _controller = nullptr; }

// Puts the mark at the starting spot's local position with z lowered by 2. A null spot leaves the
// mark where it is, so a move can also begin from its present position.
void MapPlayerViewZoomAnim::SetInitialPosition(Ref<GameObject> from)
{
    if (!from.Get())
        return;
    _lastPlayerPosition = from->transform()->localPosition();
    transform()->set_localPosition(Vector3{_lastPlayerPosition.x, _lastPlayerPosition.y, _lastPlayerPosition.z - 2});
}

void MapPlayerViewZoomAnim::MovePlayerToNextPosition(Ref<GameObject> from, Ref<GameObject> to)
{
    // A move needs a camera and a target; without them the mark stays where it is.
    if (!_mainCamera.Get() || !to.Get())
        return;
    // Has to come before the tweens below, which need the zoomed-in size and change the camera
    // size that Prepare records.
    if (!_prepared)
        Prepare();
    isAnimating = true;
    SetInitialPosition(from);
    _targetObj = to;
    Ref<GameObject> camera = _mainCamera->gameObject();
    const Vector3 target = to->transform()->position();
    // Pan and zoom run side by side for the same time. The camera keeps its own z, and only the
    // zoom tween carries the callback that starts the next stage.
    Tween::Move(camera, Vector3{target.x, target.y, camera->transform()->position().z}, ZOOM_ANIM_TIME);
    Tween::Value(gameObject(), _mainCamera->orthographicSize(), _cameraTargetZoomInOrthographicSize, ZOOM_ANIM_TIME,
                 TweenRecord::UpdateCall::New<&MapPlayerViewZoomAnim::SetZoomSize>(Ref(this)))
        ->SetOnComplete(TweenRecord::CompleteCall::New<&MapPlayerViewZoomAnim::OnZoomInComplete>(Ref(this)), nullptr);
}

// Called for each step of both zoom tweens. The visible area changes with the size, so the camera
// position is clamped again after each change.
void MapPlayerViewZoomAnim::SetZoomSize(float size)
{
    if (!_mainCamera.Get())
        return;
    _mainCamera->set_orthographicSize(size);
    ClampCamera();
}

void MapPlayerViewZoomAnim::OnZoomInComplete(Ref<System::Object>)
{
    if (!_targetObj.Get())
        return;
    const Vector3 target = _targetObj->transform()->localPosition();
    // The mark ends with z one below the target's, where SetInitialPosition starts it two below
    // the starting spot's.
    Tween::Move(gameObject(), Vector3{target.x, target.y, target.z - 1}, MOVE_ANIM_TIME)
        ->SetOnComplete(TweenRecord::CompleteCall::New<&MapPlayerViewZoomAnim::OnMoveComplete>(Ref(this)), nullptr);
}

void MapPlayerViewZoomAnim::OnMoveComplete(Ref<System::Object>)
{
    if (!_mainCamera.Get() || !_targetObj.Get())
        return;
    Ref<GameObject> camera = _mainCamera->gameObject();
    const Vector3 target = _targetObj->transform()->position();
    // The camera heads back to x = 0 at the target's height, and each zoom step clamps it on the
    // way.
    Tween::Move(camera, Vector3{0, target.y, camera->transform()->position().z}, ZOOM_ANIM_TIME)
        ->SetOnComplete(TweenRecord::CompleteCall::New<&MapPlayerViewZoomAnim::OnZoomOutMoveComplete>(Ref(this)),
                        nullptr);
    // Starts from the camera's current size and ends at the resting size. This tween's completion
    // ends the whole move; the pan's completion only clamps.
    Tween::Value(gameObject(), _mainCamera->orthographicSize(), _cameraTargetZoomOutOrthographicSize, ZOOM_ANIM_TIME,
                 TweenRecord::UpdateCall::New<&MapPlayerViewZoomAnim::SetZoomSize>(Ref(this)))
        ->SetOnComplete(TweenRecord::CompleteCall::New<&MapPlayerViewZoomAnim::OnZoomOutComplete>(Ref(this)), nullptr);
}

void MapPlayerViewZoomAnim::OnZoomOutComplete(Ref<System::Object>)
{
    ClampCamera();
    // Lowered before the controller is told, so its handler already sees the move as over and may
    // start another one without the flag being cleared afterwards.
    isAnimating = false;
    if (Ref<MapController> controller = DivivUvozev::As<MapController>(_controller); controller)
        controller->OnPlayerAnimComplete();
}

// Limits x and y through MapUtils with mapObject as the bounds and keeps z, so the camera's depth
// does not change.
void MapPlayerViewZoomAnim::ClampCamera()
{
    if (!_mainCamera.Get())
        return;
    Ref<DivivUvozev::Transform> camera = _mainCamera->transform();
    const Vector3 at = camera->position();
    const DivivUvozev::Vector2 clamped = MapUtils::AdjustCenterToBounds(mapObject, at.x, at.y);
    camera->set_position(Vector3{clamped.x, clamped.y, at.z});
}

// The two zoom sizes, _lastPlayerPosition and _prepared are not registered as fields here; they
// are plain C++ state of the instance.
void MapPlayerViewZoomAnim::DescribeScriptClass(ScriptRuntime::ClassBuilder<MapPlayerViewZoomAnim>& b)
{
    using C = MapPlayerViewZoomAnim;
    b.Name("", "MapPlayerViewZoomAnim")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("_mainCamera", &C::_mainCamera, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Field("_overlay", &C::_overlay, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Field("_targetObj", &C::_targetObj, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Field("_controller", &C::_controller, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .StaticField("isAnimating", &C::isAnimating)
        .Field("GetIntoLevelOnAnimation", &C::GetIntoLevelOnAnimation)
        .Field("mapObject", &C::mapObject)
        .Method<&C::Awake>("Awake")
        .Method<&C::Start>("Start")
        .Method<&C::Update>("Update")
        .Method<&C::OnDestroy>("OnDestroy")
        .Method<&C::SetInitialPosition>("SetInitialPosition")
        .Method<&C::MovePlayerToNextPosition>("MovePlayerToNextPosition")
        .Method<&C::SetZoomSize>("SetZoomSize")
        .Method<&C::OnZoomInComplete>("OnZoomInComplete")
        .Method<&C::OnMoveComplete>("OnMoveComplete")
        .Method<&C::OnZoomOutMoveComplete>("OnZoomOutMoveComplete")
        .Method<&C::OnZoomOutComplete>("OnZoomOutComplete");
}
