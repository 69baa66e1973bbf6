/*
 * Drives two audio sources, where _audioMain holds the current track and _audioSub holds either a
 * jingle or the track being faded out. Play, PlayOver, PlayCrossFade, BackToMainPlayBack and Stop
 * each go through StopAllRoutines first, so a pending delay, fade or jingle return from an earlier
 * call cannot act on the new state. _isPlaying records what was asked for, not what the sources
 * report. Awake has to run before the other calls that touch the sources, since it creates them.
 */
#include "Game/Kit/ZQUBgMusicMng.h"

#include "Game/Kit/ZQUPlayerPrefsWrapperSc.h"
#include "ScriptAPI/Core/Assets.h"
#include "ScriptAPI/Core/YieldInstructions.h"

namespace
{
using DivivUvozev::AudioClip;
using DivivUvozev::AudioSource;
using System::String;

// Used for both Invoke and CancelInvoke, and it has to equal the method name registered in
// DescribeScriptClass.
constexpr const char* kBackToMainPlayBack = "BackToMainPlayBack";

void LogMusic(const std::string& text) { DivivUvozev::Debug::Log(String::New(text)); }
} // namespace

void ZQUBgMusicMng::Awake()
{
    ZQUSingleton<ZQUBgMusicMng>::Awake();
    // The sources are added only when missing, so a second Awake does not pile up components.
    if (_audioMain == nullptr)
    {
        _audioMain = gameObject()->AddComponent<AudioSource>();
        _audioSub = gameObject()->AddComponent<AudioSource>();
    }
    _mute = ZQUPlayerPrefsWrapperSc::GetValue(String::New(kMuteKey), 0) == 1;
    // Goes through the setter to bring both sources in line with the stored value, so it must
    // follow their creation.
    set_Mute(_mute);
    IgnoreListenerVolume(true);
}

void ZQUBgMusicMng::set_Mute(bool value)
{
    _mute = value;
    ZQUPlayerPrefsWrapperSc::SetValue(String::New(kMuteKey), _mute ? 1 : 0);
    _audioMain->set_mute(_mute);
    _audioSub->set_mute(_mute);
}

void ZQUBgMusicMng::IgnoreListenerVolume(bool val)
{
    _audioMain->set_ignoreListenerVolume(val);
    _audioSub->set_ignoreListenerVolume(val);
}

void ZQUBgMusicMng::Stop()
{
    LogMusic("ZQUBgMusicMng.Stop");
    _isPlaying = false;
    StopAllRoutines();
    _audioMain->Stop();
    _audioSub->Stop();
}

void ZQUBgMusicMng::Play(Ref<AudioClip> clip, bool loop)
{
    Stop();
    LogMusic("ZQUBgMusicMng.Play " + clip->name()->ToUTF8());
    _audioMain->set_volume(1);
    _audioMain->set_loop(loop);
    // Compared first so that replaying the same track does not assign its clip again.
    if (!(_audioMain->clip() == clip))
        _audioMain->set_clip(clip);
    _audioMain->Play();
    _isPlaying = true;
}

void ZQUBgMusicMng::PlayOver(Ref<AudioClip> clip, bool loop)
{
    // Naming the clip before anything else makes a null one fail while the main track is still
    // audible.
    LogMusic("ZQUBgMusicMng.PlayOver " + clip->name()->ToUTF8());
    _isPlaying = true;
    StopAllRoutines();
    _audioMain->set_volume(0);  // the track runs on silently
    _audioSub->set_volume(1);
    _audioSub->set_clip(clip);
    _audioSub->Play();
    _audioSub->set_loop(loop);
    // A looping jingle has no end to wait for, so it schedules no return and plays until another
    // call such as BackToMainPlayBack ends it.
    if (!loop)
        Invoke(String::New(kBackToMainPlayBack), clip->length());
}

void ZQUBgMusicMng::BackToMainPlayBack()
{
    // No main music yet (a level without music) names no clip rather than failing.
    Ref<AudioClip> mainClip = _audioMain->clip();
    LogMusic("ZQUBgMusicMng.BackToMainPlayBack " + (mainClip != nullptr ? mainClip->name()->ToUTF8() : std::string()));
    StopAllRoutines();
    _audioSub->Stop();
    _audioMain->set_volume(1);
}

void ZQUBgMusicMng::PlayDelay(Ref<AudioClip> clip, float delaySec, bool loop)
{
    clip->name();  // a null clip fails here, before anything is scheduled
    // What is playing now carries on until the delay is over. Of two pending delays of 1 and 3
    // seconds, the first to end calls Play, whose Stop cancels the other.
    StartCoroutine(PlayDelayCoro(std::move(clip), delaySec, loop));
}

Ref<System::Collections::IEnumerator> ZQUBgMusicMng::PlayDelayCoro(Ref<AudioClip> clip, float delaySec, bool loop)
{
    co_yield DivivUvozev::WaitForSeconds::New(delaySec);
    Play(clip, loop);
}

void ZQUBgMusicMng::PlayCrossFade(Ref<AudioClip> clip, float crossFadeSec, bool loop)
{
    // Asking again for the track that is already on the main source leaves it, and a fade towards
    // it, undisturbed.
    if (_audioMain->clip() == clip && _audioMain->isPlaying())
        return;
    _isPlaying = true;
    DivivUvozev::Debug::LogError(
        String::New("+++ ZQUBgMusicMng PlayOver StopAllRoutines" + gameObject()->name()->ToUTF8()));
    StopAllRoutines();
    _crossFadeSec = crossFadeSec;
    const bool wasPlaying = _audioMain->isPlaying();
    if (wasPlaying)
    {
        // Ends a jingle or an older fade-out, because the second source is about to become the
        // main one and take the new clip.
        _audioSub->Stop();
        std::swap(_audioMain, _audioSub);  // the outgoing track keeps playing on the second source
        // After the swap this is the incoming source; it starts silent and CrossFadeCoro raises
        // it.
        _audioMain->set_volume(0);
    }
    _audioMain->set_loop(loop);
    _audioMain->set_clip(clip);
    _audioMain->Play();
    if (wasPlaying)
        StartCoroutine(String::New("CrossFadeCoro"));
}

Ref<System::Collections::IEnumerator> ZQUBgMusicMng::CrossFadeCoro()
{
    // A fade of 2 seconds gives a step of 0.2: the volumes go to 0.1 and 0.9 at once, then change
    // after each wait, and the old track stops after the tenth wait.
    const float step = _crossFadeSec / 10;
    float volume = 0;
    do
    {
        volume += 0.1f;  // single precision: ten steps, the last at 1.0000001
        if (!_mute)
        {
            _audioMain->set_volume(volume);
            _audioSub->set_volume(1 - volume);
        }
        co_yield DivivUvozev::WaitForSeconds::New(step);
    } while (volume < 1);
    _audioSub->Stop();
}

void ZQUBgMusicMng::Pause(bool pause)
{
    LogMusic(std::string("ZQUBgMusicMng.Pause ") + (pause ? "True" : "False"));
    // Pausing leaves _isPlaying true, which is what lets the later Pause(false) get past this
    // check; after Stop both are ignored.
    if (!_isPlaying)
        return;
    if (pause)
    {
        _audioMain->Pause();
        if (_audioSub->isPlaying())
            _audioSub->Pause();
    }
    else
    {
        _audioMain->Play();
        if (_audioSub->isPlaying())
            _audioSub->Play();
    }
}

bool ZQUBgMusicMng::IsPlayingClip(Ref<AudioClip> clip)
{
    // The main source keeps its clip after Stop, so comparing clips alone would report a stopped
    // track as playing.
    return _isPlaying && _audioMain->clip() == clip;
}

void ZQUBgMusicMng::StopAllRoutines()
{
    // Coroutines and the jingle's return are separate mechanisms: without CancelInvoke, the return
    // left by an old jingle would cut off a newer one.
    StopAllCoroutines();
    CancelInvoke(String::New(kBackToMainPlayBack));
    _audioMain->set_mute(_mute);
}

void ZQUBgMusicMng::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUBgMusicMng>& b)
{
    using C = ZQUBgMusicMng;
    b.Name("", "ZQUBgMusicMng")
        .Base<ZQUSingleton<ZQUBgMusicMng>>()
        .Field("_audioMain", &C::_audioMain, ScriptRuntime::kFieldPrivate)
        .Field("_audioSub", &C::_audioSub, ScriptRuntime::kFieldPrivate)
        .Field("_crossFadeSec", &C::_crossFadeSec, ScriptRuntime::kFieldPrivate)
        .Field("_mute", &C::_mute, ScriptRuntime::kFieldPrivate)
        .Field("_isPlaying", &C::_isPlaying, ScriptRuntime::kFieldPrivate)
        .Method<&C::Init>("Init")
        .Method<&C::Awake>("Awake")
        .Method<&C::Mute>("get_Mute")
        .Method<&C::set_Mute>("set_Mute")
        .Method<&C::ToggleMute>("ToggleMute")
        .Method<&C::IgnoreListenerVolume>("IgnoreListenerVolume")
        .Method<&C::Play>("Play")
        .Method<&C::PlayOver>("PlayOver")
        .Method<&C::PlayDelay>("PlayDelay")
        .Method<&C::PlayCrossFade>("PlayCrossFade")
        .Method<&C::BackToMainPlayBack>("BackToMainPlayBack")
        .Method<&C::Stop>("Stop")
        .Method<&C::Pause>("Pause")
        .Method<&C::IsPlaying>("get_IsPlaying")
        .Method<&C::IsPlayingClip>("IsPlayingClip")
        .Method<&C::StopAllRoutines>("StopAllRoutines")
        .Method<&C::PlayDelayCoro>("PlayDelayCoro")
        .Method<&C::CrossFadeCoro>("CrossFadeCoro");
}
