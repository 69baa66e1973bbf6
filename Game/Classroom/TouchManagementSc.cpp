/*
 * Each Update takes one of two ways: Released when no finger is down, Touched otherwise. Touched
 * settles on one screen position, and TouchObjectAt looks up what lies there and keeps a reference
 * to it. These references and _screenTouched last from frame to frame, until Released passes the
 * release on and clears them. Start has to fetch the level controller first, or neither the hero's
 * return nor the back key has a receiver.
 */
#include "Game/Classroom/TouchManagementSc.h"

#include "Game/Classroom/ChairSc.h"
#include "Game/Classroom/GameController.h"
#include "Game/Classroom/Mate.h"
#include "Game/Classroom/Table.h"
#include "Game/Kit/KitText.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Input/Input.h"
#include "ScriptAPI/Physics2D/Physics2D.h"

namespace
{
using DivivUvozev::TouchPhase;

// A moving finger does not count, so a single finger sliding over the room touches nothing new
// until it halts.
bool Resting(TouchPhase phase) { return phase == TouchPhase::Began || phase == TouchPhase::Stationary; }

} // namespace

void TouchManagementSc::Start() { _gameController = GameController::GetInstance(); }

void TouchManagementSc::CheckTouches_RayHit2()
{
    if (DivivUvozev::Input::touchCount() == 0)
        Released();
    else
        Touched();
}

void TouchManagementSc::Released()
{
    // A pause puts the release off: _screenTouched and the references stay as they are, and the
    // objects hear it in the first untouched frame after time runs again.
    if (DivivUvozev::Time::timeScale() == 0)
        return;
    // Assumed anew in each untouched frame and withdrawn below once an object takes the release.
    // In non-sticky play a finger lifted from a table leaves the hero alone for that frame, while
    // one lifted with nothing remembered sends him home at once.
    returnToChairNeedToBeCalled = true;
    if (_screenTouched)
    {
        _screenTouched = false;
        // A remembered object destroyed since compares equal to null and hears nothing.
        if (_mateSc != nullptr)
        {
            _mateSc->TouchedUp();
            _mateSc = nullptr;
            returnToChairNeedToBeCalled = false;
        }
        if (_tableSc != nullptr)
        {
            _tableSc->TouchedUp();
            _tableSc = nullptr;
            returnToChairNeedToBeCalled = false;
        }
        if (_chairSc != nullptr)
        {
            _chairSc->TouchedUp();
            _chairSc = nullptr;
            returnToChairNeedToBeCalled = false;
        }
    }
    if (_gameController != nullptr && _gameController->nonStickyCheating && returnToChairNeedToBeCalled &&
        !DivivUvozev::Application::isEditor())
        _gameController->ReturnPlayerToChair();
}

void TouchManagementSc::Touched()
{
    _screenTouched = true;
    const int32_t count = DivivUvozev::Input::touchCount();
    // A lone finger may also set the position by halting after a slide, not just by landing.
    if (count == 1)
    {
        const DivivUvozev::Touch touch = DivivUvozev::Input::GetTouch(0);
        if (Resting(touch.phase()))
            _lastTouchStatPosition = touch.position();
    }
    else
        for (int32_t i = 0; i < count; ++i)
        {
            const DivivUvozev::Touch touch = DivivUvozev::Input::GetTouch(i);
            // Among several fingers only a newly landed one counts, so those already resting
            // cannot pull the position back. If two land in the same frame, the one with the
            // higher index wins.
            if (touch.phase() == TouchPhase::Began)
                _lastTouchStatPosition = touch.position();
        }
    // When no finger qualified, this is still the earlier position, and the comparison below ends
    // the frame without a new cast.
    _lastTouchPosition = _lastTouchStatPosition;
    if (_lastTouchPosition == _lastRecordedPosition)
        return;
    _lastRecordedPosition = _lastTouchPosition;
    TouchObjectAt(_lastTouchPosition);
}

void TouchManagementSc::TouchObjectAt(Vector2 screen)
{
    Ref<DivivUvozev::Camera> camera = DivivUvozev::Camera::main();
    if (camera == nullptr)
        return;
    const DivivUvozev::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    // The zero direction reduces the ray to a test of this one point.
    _hitInfo2D = DivivUvozev::Physics2D::Raycast({world.x, world.y}, {0, 0});
    // A miss keeps the objects remembered so far, so they still hear the release.
    if (!_hitInfo2D)
        return;
    Ref<DivivUvozev::GameObject> hit = _hitInfo2D.transform()->gameObject();
    const std::string tag = KitText::Of(hit->tag());
    if (tag == "Mate")
    {
        // The tag chooses the branch, the component takes the call. A tagged object without the
        // component leaves null here, which Released passes over.
        _mateSc = hit->GetComponent<Mate>();
        if (_mateSc != nullptr)
            _mateSc->TouchedDown();
    }
    if (tag == "Table")
    {
        // A classmate remembered earlier in the same touch is kept, so both hear the release, the
        // classmate first.
        _tableSc = hit->GetComponent<Table>();
        if (_tableSc != nullptr)
            _tableSc->TouchedDown();
    }
    // A chair hears only the release, which it hands to its table.
    if (tag == "Chair")
        _chairSc = hit->GetComponent<ChairSc>();
}

void TouchManagementSc::CheckBackButton()
{
    constexpr auto kEscape = static_cast<DivivUvozev::KeyCode>(27);
    // GetKeyDown is true only in the frame of the press, so holding the key calls the controller
    // once.
    if (DivivUvozev::Input::GetKeyDown(kEscape) && _gameController != nullptr)
        _gameController->OnBackButtonPressed();
}

void TouchManagementSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<TouchManagementSc>& b)
{
    using C = TouchManagementSc;
    const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("", "TouchManagementSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("_gameController", &C::_gameController, kept)
        .Field("_mateSc", &C::_mateSc, kept)
        .Field("_tableSc", &C::_tableSc, kept)
        .Field("_chairSc", &C::_chairSc, kept)
        .Field("_lastTouchStatPosition", &C::_lastTouchStatPosition, kept)
        .Field("_lastRecordedPosition", &C::_lastRecordedPosition, kept)
        .Field("_screenTouched", &C::_screenTouched, kept)
        .Field("_lastTouchPosition", &C::_lastTouchPosition, kept)
        .Field("returnToChairNeedToBeCalled", &C::returnToChairNeedToBeCalled)
        .Method<&C::Start>("Start")
        .Method<&C::Update>("Update")
        .Method<&C::CheckTouches_RayHit2>("CheckTouches_RayHit2")
        .Method<&C::CheckBackButton>("CheckBackButton");
}
