#include "Game/Screens/JingleWhenShown.h"

#include "Game/Kit/ZQUBgMusicMng.h"

void JingleWhenShown::Start()
{
    // A popup without its jingle still shows.
    if (jingle)
        StartCoroutine(PlayOverTrackCoro());
}

Ref<System::Collections::IEnumerator> JingleWhenShown::PlayOverTrackCoro()
{
    for (int frame = 0; frame < kTrackStartFrames; ++frame)
        co_yield nullptr;
    // The music switch mutes the manager's sources, the jingle's among them.
    ZQUBgMusicMng::Instance()->PlayOver(jingle, false);
}

void JingleWhenShown::DescribeScriptClass(ScriptRuntime::ClassBuilder<JingleWhenShown>& b)
{
    using J = JingleWhenShown;
    b.Name("", "JingleWhenShown")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("jingle", &J::jingle, ScriptRuntime::kFieldPublic)
        .Method<&J::Start>("Start")
        .Method<&J::PlayOverTrackCoro>("PlayOverTrackCoro");
}
