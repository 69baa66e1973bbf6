/*
 * Plays the music and schedules the move onward; the delayed call and the skip button both end in
 * the static MoveToNextScene.
 */
#include "Game/Screens/EndStory.h"

#include "Game/Kit/ZQUBgMusicMng.h"
#include "Game/Tween/Tween.h"
#include "ScriptAPI/Core/Application.h"

void EndStory::Start()
{
    // A scene without its music still moves on.
    if (music)
        ZQUBgMusicMng::Instance()->Play(music, false);
    // The delayed call passes an object to its handler, so it is bound to MoveToNextSceneCall,
    // which drops the argument and forwards.
    Tween::DelayedCall(gameObject(), kStorySeconds,
                       TweenRecord::CompleteCall::New<&EndStory::MoveToNextSceneCall>(Ref<EndStory>(this)), nullptr);
}

void EndStory::MoveToNextScene()
{
    // Stops the music manager before the load, also when Start had no music to play.
    ZQUBgMusicMng::Instance()->Stop();
    DivivUvozev::Application::LoadLevel(System::String::New("FirstLoadingScene"));
}

void EndStory::DescribeScriptClass(ScriptRuntime::ClassBuilder<EndStory>& b)
{
    using E = EndStory;
    b.Name("", "EndStory")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("music", &E::music, ScriptRuntime::kFieldPublic)
        .Method<&E::Start>("Start")
        .Method<&E::MoveToNextScene>("MoveToNextScene")
        .Method<&E::MoveToNextSceneCall>("MoveToNextSceneCall");
}
