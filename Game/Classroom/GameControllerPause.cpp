// The level controller's pause: the pause popup over the cover and its
// closing, the time scale, the device's back key by state, and the
// application going to the background.
#include "Game/Classroom/GameController.h"
#include "Game/Classroom/Player.h"
#include "Game/Data/ZQUFaceBookService.h"
#include "Game/Kit/GameObjectExtensions.h"
#include "Game/Kit/ZQUOverLayMsg.h"
#include "Game/Map/WebViewService.h"
#include "Game/Screens/CountdownPopup.h"
#include "Game/Screens/PopUpFadeInOutSc.h"
#include "Game/Screens/PopUpInOutSc.h"
#include "Game/Tween/Tween.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

namespace
{
using PauseState = GameController::GameStateEnum;

Ref<System::String> PauseText(const char* text) { return System::String::New(text); }

void LogPause(const char* text) { DivivUvozev::Debug::Log(PauseText(text)); }
} // namespace

// The popup is required and raises when missing, while the cover and its fade are optional. The
// time scale is not touched here; TogglePauseGame sets it.
void GameController::ShowPausePopup()
{
    _currentPopUp = CreatePopup(PauseText("PausePopup"));
    if (!_currentPopUp.Get())
        ScriptRuntime::ThrowNullReference();
    _currentPopUp->SetActive(true);
    if (!_coverPopUp.Get())
        return;
    _coverPopUp->SetActive(true);
    if (Ref<PopUpFadeInOutSc> fade = _coverPopUp->GetComponent<PopUpFadeInOutSc>(); fade.Get())
        fade->Expand();
}

void GameController::TogglePauseGame(bool pause)
{
    if (pause)
    {
        if (Ref<Brenvik::Player> hero = Brenvik::Player::GetInstance(); hero.Get())
            hero->StopStepsSound();
        LogPause("Game paused !");
        DivivUvozev::Time::set_timeScale(0);
        return;
    }
    // Returns to full speed whatever the scale was before the pause, so a slow time set by
    // ToggleSlowTime does not survive it.
    DivivUvozev::Time::set_timeScale(1);
    LogPause("Game paused released!");
}

// The time scale is the only record of the pause, so there is no separate flag to keep in step.
// The exact comparison works because TogglePauseGame writes a plain 0.
bool GameController::IsGamePaused() { return DivivUvozev::Time::timeScale() == 0; }

void GameController::ToggleSlowTime(bool slow)
{
    if (slow)
    {
        LogPause("Game slowed !");
        DivivUvozev::Time::set_timeScale(kSlowTimeScale);
        return;
    }
    DivivUvozev::Time::set_timeScale(1);
    LogPause("Game paused released!");
}

void GameController::CollapsePopup()
{
    // Unlike ShowPausePopup, closing needs the cover and its fade and raises without them.
    // CollapseCurrentPopup is the variant that leaves the cover alone.
    Ref<PopUpFadeInOutSc> fade = _coverPopUp.Get() ? _coverPopUp->GetComponent<PopUpFadeInOutSc>() : nullptr;
    if (!fade.Get())
        ScriptRuntime::ThrowNullReference();
    fade->Collapse();
    if (!_currentPopUp.Get())
        return;
    if (Ref<PopUpInOutSc> popup = _currentPopUp->GetComponent<PopUpInOutSc>(); popup.Get())
        popup->Collapse();
    _currentPopUp = nullptr;
}

void GameController::PopUpResumeButtonPressed()
{
    if (!_player.Get())
        ScriptRuntime::ThrowNullReference();
    Ref<DivivUvozev::SpriteRenderer> sprite = _player->GetComponent<DivivUvozev::SpriteRenderer>();
    // A fully transparent player sprite is the mark OnApplicationPause leaves after shrinking the
    // dance to zero; only then is the dance scaled back up to 100.
    if (sprite.Get() && sprite->color().a == 0 && _player->DanceAnimator.Get())
        Tween::Scale(_player->DanceAnimator->gameObject(), DivivUvozev::Vector3{100, 100, 100}, kDanceRestoreTime);
    _player->RestoreDanceOnResume();
    CollapsePopup();
}

void GameController::AbortCountDown()
{
    // Does nothing when there is no popup or when the current one is not a countdown.
    if (!_currentPopUp.Get())
        return;
    if (Ref<CountdownPopup> countdown = _currentPopUp->GetComponent<CountdownPopup>(); countdown.Get())
        countdown->AbortCounting();
}

// The state is tested before the popup: countdown and playing handle the key themselves, and only
// in other states does a visible popup lead to the map. While playing, the key toggles, closing
// the popup if time stands still and opening it otherwise.
void GameController::OnBackButtonPressed()
{
    LogPause("back button pressed");
    if (_gameState == PauseState::countdown)
        AbortCountDown();
    else if (_gameState == PauseState::playing)
        IsGamePaused() ? CollapsePopup() : ShowPausePopup();
    else if (IsPopupVisible())
    {
        WebViewService::Hide();
        ShowMap();
    }
    else if (_gameState == PauseState::failed && ZQUOverLayMsg::Instance()->IsVisible())
        ReloadLevel();
}

void GameController::OnApplicationPause(bool pauseStatus)
{
    // Coming back to the foreground changes nothing here, so the player resumes through the popup.
    // A pause during sharing is ignored altogether.
    if (!pauseStatus || sharingInProgress)
        return;
    if (!_player.Get())
        ScriptRuntime::ThrowNullReference();
    Ref<GameObject> dance = _player->DanceAnimator.Get() ? _player->DanceAnimator->gameObject() : nullptr;
    if (dance.Get() && dance->activeInHierarchy())
    {
        if (Ref<DivivUvozev::SpriteRenderer> sprite = _player->GetComponent<DivivUvozev::SpriteRenderer>(); sprite.Get())
        {
            // Only the alpha changes, so the sprite keeps its tint, and PopUpResumeButtonPressed
            // later reads the zero alpha to know the dance must be restored.
            DivivUvozev::Color clear = sprite->color();
            clear.a = 0;
            sprite->set_color(clear);
        }
        Tween::Scale(dance, DivivUvozev::Vector3{0, 0, 0}, kDanceRestoreTime);
    }
    _player->HideDanceOnPause();
    // Tested after the dance is hidden, so a login still puts the dance away but brings up no
    // pause popup.
    if (ZQUFaceBookService::IsLoginProcessActive())
        return;
    // Keeps a second popup from replacing the one in _currentPopUp, and leaves the power-up state
    // undisturbed.
    if (!IsGamePaused() && !_currentPopUp.Get() && _gameState != PauseState::powerups)
        ShowPausePopup();
}

// _currentPopUp keeps its reference meanwhile, so OnHowToPlayPopupClose can bring back the content
// of the same popup.
void GameController::OnShowHowToPlayPopup() { GameObjectExtensions::SetChildrenActive(_currentPopUp, false); }

void GameController::OnHowToPlayPopupClose() { GameObjectExtensions::SetChildrenActive(_currentPopUp, true); }
