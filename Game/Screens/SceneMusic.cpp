#include "Game/Screens/SceneMusic.h"

#include "Game/Kit/ZQUBgMusicMng.h"

void SceneMusic::Start()
{
    // A scene without its track stays silent rather than failing its start.
    if (music)
        StartCoroutine(PlayAfterStartCoro());
}

Ref<System::Collections::IEnumerator> SceneMusic::PlayAfterStartCoro()
{
    // The other behaviours' Start (which may stop the music) have all run by the next frame.
    co_yield nullptr;
    Ref<ZQUBgMusicMng> manager = ZQUBgMusicMng::Instance();
    if (!manager->IsPlayingClip(music))
        manager->Play(music, true);
}

void SceneMusic::DescribeScriptClass(ScriptRuntime::ClassBuilder<SceneMusic>& b)
{
    using S = SceneMusic;
    b.Name("", "SceneMusic")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("music", &S::music, ScriptRuntime::kFieldPublic)
        .Method<&S::Start>("Start")
        .Method<&S::PlayAfterStartCoro>("PlayAfterStartCoro");
}
