/*
 * Brings the story's two ways forward, a delayed call and the skip button, together in
 * MoveToNextScene, which picks the next scene from the player's hero choice.
 */
#include "Game/Screens/StartStory.h"

#include "Game/Classroom/GameController.h"
#include "Game/Kit/ZQUBgMusicMng.h"
#include "Game/Screens/PlayerModel.h"
#include "Game/Tween/Tween.h"
#include "ScriptAPI/Core/Application.h"

// Start adds and OnDestroy removes the handler through this helper. Each call makes a new handler
// object, so the removal depends on handlers matching by object and method.
Ref<ClickEventBtn::ClickEventHandler> StartStory::SkipHandler()
{
    return ClickEventBtn::ClickEventHandler::New<&StartStory::OnSkipClick>(Ref<StartStory>(this));
}

void StartStory::Start()
{
    Tween::DelayedCall(gameObject(), kStorySeconds,
                       TweenRecord::CompleteCall::New<&StartStory::MoveToNextScene>(Ref<StartStory>(this)), nullptr);
    ZQUBgMusicMng::Instance()->Stop();
    skipBtn->add_ClickEvent(SkipHandler());
}

void StartStory::OnDestroy()
{
    // Without a skip button there is nothing to remove.
    if (skipBtn)
        skipBtn->remove_ClickEvent(SkipHandler());
}

void StartStory::OnBackButtonPressed() { DivivUvozev::Application::LoadLevel(System::String::New("FirstLoadingScene")); }

void StartStory::MoveToNextScene(Ref<System::Object>)
{
    // Start has already stopped the music once; this call covers music that began during the
    // story.
    ZQUBgMusicMng::Instance()->Stop();
    if (PlayerModel::Instance()->get_CharacterTypeSelected())
        GameController::ShowMap();
    else
        DivivUvozev::Application::LoadLevel(System::String::New("CharacterSelect"));
}

void StartStory::DescribeScriptClass(ScriptRuntime::ClassBuilder<StartStory>& b)
{
    using S = StartStory;
    b.Name("", "StartStory")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("skipBtn", &S::skipBtn, ScriptRuntime::kFieldPublic)
        .Method<&S::Start>("Start")
        .Method<&S::OnDestroy>("OnDestroy")
        .Method<&S::OnSkipClick>("OnSkipClick")
        .Method<&S::OnBackButtonPressed>("OnBackButtonPressed")
        .Method<&S::MoveToNextScene>("MoveToNextScene");
}
