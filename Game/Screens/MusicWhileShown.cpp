#include "Game/Screens/MusicWhileShown.h"

#include "Game/Kit/ZQUBgMusicMng.h"

void MusicWhileShown::OnEnable()
{
    if (!music)
        return;
    Ref<ZQUBgMusicMng> manager = ZQUBgMusicMng::Instance();
    // A store opened from another store: the first one's track goes on, and
    // it alone hands back when it goes.
    if (manager->IsPlaying() && manager->_audioSub->isPlaying() && manager->_audioSub->clip() == music)
        return;
    _resumeRunning = manager->IsPlaying();
    manager->PlayOver(music, true);
    _playing = true;
}

void MusicWhileShown::OnDisable()
{
    if (!_playing)
        return;
    _playing = false;
    Ref<ZQUBgMusicMng> manager = ZQUBgMusicMng::Instance();
    // Only a track that ran before has a clip to go back to.
    if (_resumeRunning)
        manager->BackToMainPlayBack();
    else
        manager->Stop();
}

void MusicWhileShown::DescribeScriptClass(ScriptRuntime::ClassBuilder<MusicWhileShown>& b)
{
    using M = MusicWhileShown;
    b.Name("", "MusicWhileShown")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("music", &M::music, ScriptRuntime::kFieldPublic)
        .Method<&M::OnEnable>("OnEnable")
        .Method<&M::OnDisable>("OnDisable");
}
