// Natives of AudioSource, AudioListener and AudioClip over the audio
// manager and the engine's components.
#include "Runtime/ScriptBindings/Audio/AudioBindings.h"

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Base/Log.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "ScriptAPI/Audio/AudioInternalCalls.h"
#include "ScriptAPI/Core/Components.h"

namespace
{
namespace S = DivivUvozev;

::AudioSource& SourceSelf(S::AudioSource* self) { return ScriptingObjectToChecked<::AudioSource>(self); }

// A wrapper without an engine clip raises the null-reference error here, as SourceSelf does for
// sources.
float GetClipLength(S::AudioClip* self) { return ScriptingObjectToChecked<::AudioClip>(self).GetLength(); }

// The listener natives take no self: volume and pause are global and live in the audio manager.
// Without a manager the volume reads as 1, full level.
float GetListenerVolume()
{
    const AudioManager* manager = GetAudioManagerPtr();
    return manager != nullptr ? manager->GetVolume() : 1.0f;
}

void SetListenerVolume(float value)
{
    // Without a manager the value is dropped and not remembered, so a later read still gives 1.
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->SetVolume(value);
}

void SetListenerPause(bool value)
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->SetPause(value);
}

// Like the other source natives, this resolves the source first and raises on a destroyed one
// before anything is changed.
void SetSourceVolume(S::AudioSource* self, float value) { SourceSelf(self).SetVolume(value); }

Ref<S::AudioClip> GetSourceClip(S::AudioSource* self)
{
    // A source without a clip gives the script null.
    return ScriptingWrapperFor<S::AudioClip>(SourceSelf(self).GetAudioClip());
}

void SetSourceClip(S::AudioSource* self, S::AudioClip* clip)
{
    // The source must exist, but the clip may be null: the unchecked conversion lets null through,
    // and that clears the source's clip.
    SourceSelf(self).SetAudioClip(ScriptingObjectTo<::AudioClip>(clip));
}

void PlaySource(S::AudioSource* self, uint64_t delay)
{
    ::AudioSource& source = SourceSelf(self);
    // The source is resolved above, so a destroyed one raises without logging this warning. The
    // warning does not stop playback, and it is logged again for each delayed call.
    if (delay != 0)
        WarningString("Delayed playback via the optional argument of Play is deprecated. Use PlayDelayed instead!",
                      source.GetInstanceID());
    // The delay counts samples at 44100 a second, whatever the output rate, and is passed on as
    // negative seconds, which Play takes as a wait from now. A delay of 44100 becomes -1.0, one
    // second; 0 becomes -0.0, which equals zero and starts at once.
    source.Play(-(double(delay) * (1.0 / 44100.0)));
}

void StopSource(S::AudioSource* self) { SourceSelf(self).Stop(true); }
void PauseSource(S::AudioSource* self) { SourceSelf(self).Pause(); }
bool IsSourcePlaying(S::AudioSource* self) { return SourceSelf(self).IsPlaying(); }

// The clip is examined first: a null clip does nothing, even on a destroyed source.
void PlaySourceOneShot(S::AudioSource* self, S::AudioClip* clip, float volumeScale)
{
    ::AudioClip* engineClip = ScriptingObjectTo<::AudioClip>(clip);
    if (engineClip == nullptr)
        return;
    SourceSelf(self).PlayOneShot(*engineClip, volumeScale);
}

void SetSourceLoop(S::AudioSource* self, bool value) { SourceSelf(self).SetLoop(value); }
void SetSourceIgnoreListenerVolume(S::AudioSource* self, bool value) { SourceSelf(self).SetIgnoreListenerVolume(value); }
void SetSourceMute(S::AudioSource* self, bool value) { SourceSelf(self).SetMute(value); }
} // namespace

void RegisterAudioBindings()
{
    // Natives are bound by these exact strings, so a renamed script member needs its entry changed
    // too. Pause is the odd one, bound under its INTERNAL_CALL_ name.
    const InternalCallEntry calls[] = {
        {"DivivUvozev.AudioClip::get_length", &GetClipLength},
        {"DivivUvozev.AudioListener::get_volume", &GetListenerVolume},
        {"DivivUvozev.AudioListener::set_volume", &SetListenerVolume},
        {"DivivUvozev.AudioListener::set_pause", &SetListenerPause},
        {"DivivUvozev.AudioSource::set_volume", &SetSourceVolume},
        {"DivivUvozev.AudioSource::get_clip", &GetSourceClip},
        {"DivivUvozev.AudioSource::set_clip", &SetSourceClip},
        {"DivivUvozev.AudioSource::Play", &PlaySource},
        {"DivivUvozev.AudioSource::Stop", &StopSource},
        {"DivivUvozev.AudioSource::INTERNAL_CALL_Pause", &PauseSource},
        {"DivivUvozev.AudioSource::get_isPlaying", &IsSourcePlaying},
        {"DivivUvozev.AudioSource::PlayOneShot", &PlaySourceOneShot},
        {"DivivUvozev.AudioSource::set_loop", &SetSourceLoop},
        {"DivivUvozev.AudioSource::set_ignoreListenerVolume", &SetSourceIgnoreListenerVolume},
        {"DivivUvozev.AudioSource::set_mute", &SetSourceMute},
    };
    RegisterInternalCalls(calls);
}

void InstallAudioBindings() { AddInternalCallArea({&RegisterAudioBindings, &DivivUvozev::CheckAudioInternalCalls}); }
