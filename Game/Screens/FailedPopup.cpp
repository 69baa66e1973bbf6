/*
 * Matches the popup's picture and title to the failure type held by the game controller. Start and
 * OnEnable run the same method, so it can run several times on one popup; each step sets a fixed
 * state and toggles nothing, so a repeat with the same failure type changes nothing.
 */
#include "Game/Screens/FailedPopup.h"

#include "Game/Classroom/GameController.h"
#include "Game/Screens/RequiredObject.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Components.h"

void FailedPopup::PopulateVisualElementsByPopupType()
{
    // Comes before the controller is asked, since ShowPicture uses both pictures without a test of
    // its own.
    if (topPicBusted.IsNull() || topPicTimesUp.IsNull())
        return;
    switch (RequiredObject(GameController::GetInstance()).GetGameFailType())
    {
    case GameController::GameFailType::timesup: ShowPicture(true, kTimesUpTitle); break;
    case GameController::GameFailType::busted: ShowPicture(false, kBustedTitle); break;
    case GameController::GameFailType::noMatesLeft: break;
    }
    RequiredObject(rewardedVideosContinueButton).SetActive(true);
}

// One flag drives both renderers in opposite directions, so true enables the time-up picture and
// disables the busted one. The picture objects themselves stay active.
void FailedPopup::ShowPicture(bool timesUp, const char* titleText)
{
    RequiredObject(topPicTimesUp->GetComponent<DivivUvozev::Renderer>()).set_enabled(timesUp);
    RequiredObject(topPicBusted->GetComponent<DivivUvozev::Renderer>()).set_enabled(!timesUp);
    RequiredObject(title).set_text(System::String::New(titleText));
}

void FailedPopup::DescribeScriptClass(ScriptRuntime::ClassBuilder<FailedPopup>& b)
{
    using F = FailedPopup;
    b.Name("", "FailedPopup")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("topPicBusted", &F::topPicBusted)
        .Field("topPicTimesUp", &F::topPicTimesUp)
        .Field("title", &F::title)
        .Field("rewardedVideosContinueButton", &F::rewardedVideosContinueButton)
        .Method<&F::Start>("Start")
        .Method<&F::OnEnable>("OnEnable")
        .Method<&F::PopulateVisualElementsByPopupType>("PopulateVisualElementsByPopupType");
}
