/*
 * Three triggers, the countdown coroutine, a tap and the static skip event, all end in
 * SlidesIntroSkiped, which picks the next scene and reports the story's end. Start arms the
 * countdown and the event; OnDestroy takes the event subscription back.
 */
#include "Game/Screens/NewSceneOnClick.h"

#include "Game/Data/EventManager.h"
#include "Game/Screens/PlayerModel.h"
#include "Game/Services/DeltaDNAHelper.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/YieldInstructions.h"

Ref<DivivUvozev::Events::RuvovAction> NewSceneOnClick::SkipHandler()
{
    // Builds a new delegate at each call, so the removal in OnDestroy relies on delegates matching
    // by target and method.
    return DivivUvozev::Events::RuvovAction::New<&NewSceneOnClick::OnSlidesIntroSkiped>(Ref<NewSceneOnClick>(this));
}

void NewSceneOnClick::Start()
{
    // Started by name, so the string must match the name registered in DescribeScriptClass.
    StartCoroutine(System::String::New("TimeoutCountdown"));
    DeltaDNA::DeltaDNAHelper::StoryStarted();
    EventManager::skipSlidesIntro += SkipHandler();
}

// The event is static and outlives this component; a subscription left in place would still call
// it.
void NewSceneOnClick::OnDestroy() { EventManager::skipSlidesIntro -= SkipHandler(); }

Ref<System::Collections::IEnumerator> NewSceneOnClick::TimeoutCountdown()
{
    co_yield DivivUvozev::WaitForSeconds::New(timeout);
    SlidesIntroSkiped();
}

void NewSceneOnClick::SlidesIntroSkiped()
{
    const bool chosen = PlayerModel::Instance()->get_CharacterTypeSelected();
    DivivUvozev::Application::LoadLevel(chosen ? SceneName : System::String::New("CharacterSelect"));
    DeltaDNA::DeltaDNAHelper::StoryEnded();
}

void NewSceneOnClick::DescribeScriptClass(ScriptRuntime::ClassBuilder<NewSceneOnClick>& b)
{
    using C = NewSceneOnClick;
    b.Name("", "NewSceneOnClick")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("timeout", &C::timeout, ScriptRuntime::kFieldPublic)
        .Field("SceneName", &C::SceneName, ScriptRuntime::kFieldPublic)
        .Method<&C::Start>("Start")
        .Method<&C::OnDestroy>("OnDestroy")
        .Method<&C::TimeoutCountdown>("TimeoutCountdown")
        .Method<&C::OnMouseUpAsButton>("OnMouseUpAsButton")
        .Method<&C::OnSlidesIntroSkiped>("OnSlidesIntroSkiped")
        .Method<&C::SlidesIntroSkiped>("SlidesIntroSkiped");
}
