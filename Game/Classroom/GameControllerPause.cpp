// The level controller's pause: the pause popup over the cover, its
// closing, the time scale, and the way back to the map.
#include "Game/Classroom/GameController.h"

#include "Game/Screens/PopUpFadeInOutSc.h"
#include "Game/Screens/PopUpInOutSc.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Time.h"

void GameController::ShowPausePopup()
{
    _currentPopUp = CreatePopup(System::String::New("PausePopup"));
    if (!_currentPopUp.Get())
        ScriptRuntime::ThrowNullReference();
    _currentPopUp->SetActive(true);
    if (!_coverPopUp.Get())
        return;
    _coverPopUp->SetActive(true);
    if (Ref<PopUpFadeInOutSc> fade = _coverPopUp->GetComponent<PopUpFadeInOutSc>(); fade.Get())
        fade->Expand();
}

void GameController::CollapsePopup()
{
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

void GameController::TogglePauseGame(bool pause)
{
    DivivUvozev::Debug::Log(System::String::New(pause ? "Game paused !" : "Game paused released!"));
    DivivUvozev::Time::set_timeScale(pause ? 0.0f : 1.0f);
}
