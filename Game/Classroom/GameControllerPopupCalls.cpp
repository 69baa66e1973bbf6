// The level controller's answers to the level's popups: the replay, the
// how-to-play screen over the current popup, and the continue after a
// failure. The least these popups need; the level's end builds the rest
// (the replay's interstitial, the teacher's return to idle).
#include "Game/Classroom/GameController.h"

#include <string>

#include "Game/Kit/GameObjectExtensions.h"
#include "Game/Map/MapUtils.h"
#include "Game/Screens/DebugModeButton.h"
#include "Game/Screens/ExcusesMng.h"
#include "Game/Screens/InternetVerifier.h"
#include "Game/Screens/PopUpInOutSc.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Debug.h"

// Replays the level: the scene loaded now, loaded again.
void GameController::ShowInterstitialAndReloadLevel()
{
    DivivUvozev::Debug::Log(System::String::New("GameController.ShowInterstitialAndReloadLevel"));
    RemoveCurrentPopup();
    DivivUvozev::Application::LoadLevel(DivivUvozev::Application::loadedLevelName());
}

// The how-to-play screen hides the current popup's content while it is up.
void GameController::OnShowHowToPlayPopup() { GameObjectExtensions::SetChildrenActive(_currentPopUp, false); }

void GameController::OnHowToPlayPopupClose() { GameObjectExtensions::SetChildrenActive(_currentPopUp, true); }

bool GameController::CanUseContinue()
{
    if (DebugModeButton::IsDebugMode())
        return true;
    if (!InternetVerifier::HasInternetConnection())
        return false;
    return BrenvikRuvov::Map::MapUtils::GetCurrLevel() >= MIN_LVL_FOR_CONTINUE;
}

// The old counter never holds an excuse, so this continue never happens.
void GameController::UseExcuse()
{
    const bool has = ExcusesMng::Instance()->HasExcuses();
    DivivUvozev::Debug::Log(System::String::New(std::string("GameController.UseExcuse:") + (has ? "True" : "False")));
    if (!has)
        return;
    ExcusesMng::Instance()->UseExcuse();
    UsedContinueButton();
}

// Shrinks and drops the failed popup, lets every classmate go on, and
// enters the bonus time that adds the continue's seconds.
void GameController::UsedContinueButton()
{
    if (_currentPopUp.Get())
    {
        if (Ref<PopUpInOutSc> popup = _currentPopUp->GetComponent<PopUpInOutSc>(); popup.Get())
            popup->Collapse();
        else
            DivivUvozev::Object::Destroy(_currentPopUp);
        _currentPopUp = nullptr;
    }
    ResetMates();
    ChangeGameState(GameStateEnum::bonusTime, true);
}

void GameController::DescribePopupCalls(ScriptRuntime::ClassBuilder<GameController>& b)
{
    using G = GameController;
    b.Field("buttonPressedAC", &G::buttonPressedAC, ScriptRuntime::kFieldPublic)
        .Field("waitingForNewDance", &G::waitingForNewDance, ScriptRuntime::kFieldPublic)
        .Field("sharingInProgress", &G::sharingInProgress, ScriptRuntime::kFieldPublic)
        .Method<&G::ShowInterstitialAndReloadLevel>("ShowInterstitialAndReloadLevel")
        .Method<&G::OnShowHowToPlayPopup>("OnShowHowToPlayPopup")
        .Method<&G::OnHowToPlayPopupClose>("OnHowToPlayPopupClose")
        .Method<&G::CanUseContinue>("CanUseContinue")
        .Method<&G::UseExcuse>("UseExcuse")
        .Method<&G::UsedContinueButton>("UsedContinueButton");
}
