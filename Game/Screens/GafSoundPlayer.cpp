/*
 * Steps through a list of frame-tagged sounds with one index that moves forward and never back.
 * Each update looks only at the entry under the index and waits until the animation found in Start
 * reaches its frame. The list must be sorted by frame, since an entry with a late frame holds back
 * those after it.
 */
#include "Game/Screens/GafSoundPlayer.h"

#include "Game/Kit/ZQUBgMusicMng.h"

void GafSoundPlayer::Start() { _gafPlayer = GetComponent<FrameAnimationPlayer>(); }

void GafSoundPlayer::Update()
{
    if (!_gafPlayer || _currentSoundIndex >= static_cast<int32_t>(sounds.Length()))
        return;
    // With frames 5, 5 and 9, the second sound plays one update after the first.
    const Ref<GafSound>& next = sounds[static_cast<size_t>(_currentSoundIndex)];
    // A missing entry has nothing to play and is passed over.
    if (next && _gafPlayer->currentFrame() < next->frame)
        return;
    // Muting drops the sound but not the step, so a sound passed while muted is not played later.
    if (next && next->sound && !ZQUBgMusicMng::Instance()->Mute())
        DivivUvozev::AudioSource::PlayClipAtPoint(next->sound, DivivUvozev::Vector3{0, 0, 0});
    ++_currentSoundIndex;
}

void GafSoundPlayer::GafSound::DescribeScriptClass(ScriptRuntime::ClassBuilder<GafSound>& b)
{
    b.Name("", "GafSoundPlayer/GafSound")
        .Flags(ScriptRuntime::kClassSerializable)
        .Field("sound", &GafSound::sound, ScriptRuntime::kFieldPublic)
        .Field("frame", &GafSound::frame, ScriptRuntime::kFieldPublic);
}

void GafSoundPlayer::DescribeScriptClass(ScriptRuntime::ClassBuilder<GafSoundPlayer>& b)
{
    using G = GafSoundPlayer;
    b.Name("", "GafSoundPlayer")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("sounds", &G::sounds, ScriptRuntime::kFieldPublic)
        .Field("_gafPlayer", &G::_gafPlayer, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Field("_currentSoundIndex", &G::_currentSoundIndex, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&G::Start>("Start")
        .Method<&G::Update>("Update");
}
