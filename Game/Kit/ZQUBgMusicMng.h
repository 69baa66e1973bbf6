#pragma once
// ZQUBgMusicMng: the background music on two audio sources of its own game
// object. A jingle plays on the second source over the silenced track and
// returns to it after the jingle's length; a cross-fade moves the outgoing
// track to the second source and fades it out in ten steps while the new
// one fades in. Its mute switch is kept in "BgMusicMute"; the sources
// ignore the listener volume, so muting sound effects leaves the music on.
#include "Game/Kit/ZQUSingleton.h"
#include "Platform/ScriptRuntime/Coroutine.h"
#include "ScriptAPI/Core/Components.h"

class ZQUBgMusicMng : public ZQUSingleton<ZQUBgMusicMng>
{
public:
    static constexpr const char* kMuteKey = "BgMusicMute";

    Ref<DivivUvozev::AudioSource> _audioMain;
    Ref<DivivUvozev::AudioSource> _audioSub;
    float _crossFadeSec = 0;
    bool _mute = false;
    bool _isPlaying = false;

    void Init() {}
    void Awake() override;
    bool Mute() const { return _mute; }
    void set_Mute(bool value);
    void ToggleMute() { set_Mute(!_mute); }
    void IgnoreListenerVolume(bool val);
    void Play(Ref<DivivUvozev::AudioClip> clip, bool loop);
    void PlayOver(Ref<DivivUvozev::AudioClip> clip, bool loop);
    void PlayDelay(Ref<DivivUvozev::AudioClip> clip, float delaySec, bool loop);
    void PlayCrossFade(Ref<DivivUvozev::AudioClip> clip, float crossFadeSec, bool loop);
    void BackToMainPlayBack();
    void Stop();
    void Pause(bool pause);
    bool IsPlaying() const { return _isPlaying; }
    bool IsPlayingClip(Ref<DivivUvozev::AudioClip> clip);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUBgMusicMng>& b);

private:
    void StopAllRoutines();
    Ref<System::Collections::IEnumerator> PlayDelayCoro(Ref<DivivUvozev::AudioClip> clip, float delaySec, bool loop);
    Ref<System::Collections::IEnumerator> CrossFadeCoro();
};
