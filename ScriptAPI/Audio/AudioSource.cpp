/*
 * Forwards an audio source's members to engine natives and builds one-shot sounds in the world out
 * of them. PlayClipAtPoint makes a temporary object, moves it into place, adds a source, starts it
 * and schedules the object's removal from the clip's length.
 */
#include "ScriptAPI/Audio/AudioInternalCalls.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Time.h"

namespace DivivUvozev
{
namespace
{
// Shape shared by the natives that take the source and one value and return nothing; Play fits it
// too, with its delay as the value.
template <class V> using SourceSet = InternalCall<void(AudioSource*, V)>;

SourceSet<float> s_SetVolume{"DivivUvozev.AudioSource::set_volume(System.Single)"};
InternalCall<Ref<AudioClip>(AudioSource*)> s_GetClip{"DivivUvozev.AudioSource::get_clip()"};
SourceSet<AudioClip*> s_SetClip{"DivivUvozev.AudioSource::set_clip(DivivUvozev.AudioClip)"};
SourceSet<uint64_t> s_Play{"DivivUvozev.AudioSource::Play(System.UInt64)"};
InternalCall<void(AudioSource*)> s_Stop{"DivivUvozev.AudioSource::Stop()"};
// This native's quoted name lists the source as a parameter, unlike its neighbours, where the
// receiver is left out. The C++ signature is the same as for Stop.
InternalCall<void(AudioSource*)> s_Pause{"DivivUvozev.AudioSource::INTERNAL_CALL_Pause(DivivUvozev.AudioSource)"};
InternalCall<bool(AudioSource*)> s_IsPlaying{"DivivUvozev.AudioSource::get_isPlaying()"};
InternalCall<void(AudioSource*, AudioClip*, float)> s_PlayOneShot{
    "DivivUvozev.AudioSource::PlayOneShot(DivivUvozev.AudioClip,System.Single)"};
SourceSet<bool> s_SetLoop{"DivivUvozev.AudioSource::set_loop(System.Boolean)"};
SourceSet<bool> s_SetIgnoreListenerVolume{"DivivUvozev.AudioSource::set_ignoreListenerVolume(System.Boolean)"};
SourceSet<bool> s_SetMute{"DivivUvozev.AudioSource::set_mute(System.Boolean)"};

// Slots left out of this list are not covered by CheckAudioInternalCalls.
InternalCallSlot* const kAudioSourceSlots[] = {&s_SetVolume, &s_GetClip, &s_SetClip, &s_Play,
                                               &s_Stop, &s_Pause, &s_IsPlaying, &s_PlayOneShot,
                                               &s_SetLoop, &s_SetIgnoreListenerVolume, &s_SetMute};
} // namespace

InternalCallList AudioSourceInternalCalls() { return kAudioSourceSlots; }

void AudioSource::set_volume(float value) { s_SetVolume(this, value); }
Ref<AudioClip> AudioSource::clip() { return s_GetClip(this); }
void AudioSource::set_clip(Ref<AudioClip> value) { s_SetClip(this, value.Get()); }
void AudioSource::Play(uint64_t delay) { s_Play(this, delay); }
void AudioSource::Stop() { s_Stop(this); }
void AudioSource::Pause() { s_Pause(this); }
bool AudioSource::isPlaying() { return s_IsPlaying(this); }
void AudioSource::PlayOneShot(Ref<AudioClip> clip, float volumeScale) { s_PlayOneShot(this, clip.Get(), volumeScale); }
void AudioSource::set_loop(bool value) { s_SetLoop(this, value); }
void AudioSource::set_ignoreListenerVolume(bool value) { s_SetIgnoreListenerVolume(this, value); }
void AudioSource::set_mute(bool value) { s_SetMute(this, value); }

// Plays at full volume, 1.0, through the longer overload.
void AudioSource::PlayClipAtPoint(Ref<AudioClip> clip, Vector3 position) { PlayClipAtPoint(clip, position, 1.0f); }

void AudioSource::PlayClipAtPoint(Ref<AudioClip> clip, Vector3 position, float volume)
{
    // Nothing is returned to the caller, so this object has to arrange its own removal at the end.
    Ref<GameObject> go = GameObject::New(System::String::New(u"One shot audio"));
    // Placed before the source exists, so the sound starts at the right point.
    go->transform()->set_position(position);
    // AddComponent's result is cast because the calls below need the source's own members.
    Ref<AudioSource> source = CastTo<AudioSource>(go->AddComponent(TypeOf<AudioSource>()));
    if (source == nullptr)
        ScriptRuntime::ThrowNullReference();
    // Clip and volume are set before Play, so playback starts with both in place.
    source->set_clip(clip);
    source->set_volume(volume);
    source->Play();
    // A null clip fails here, after the object was made and started; nothing is scheduled.
    if (clip == nullptr)
        ScriptRuntime::ThrowNullReference();
    // Clip length times the time scale at this moment: a 3-second clip gives 1.5 at scale 0.5 and
    // 6 at scale 2. A later change of scale does not alter the delay already computed.
    const float delay = clip->length() * Time::timeScale();
    // Destroys the whole object and not just the source, so no empty object stays behind.
    Object::Destroy(go, delay);
}
} // namespace DivivUvozev
