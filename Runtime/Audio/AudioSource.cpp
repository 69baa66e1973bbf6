/*
 * Turns a source's stored settings into kit channels and keeps the two in step. Play and
 * PlayOneShot follow one path: build the groups, create a channel, attach the object's filters,
 * tag the channel with its owner, push the settings, and only then unpause and register with the
 * AudioManager. The member fields hold the truth; setters such as SetVolume store a value and copy
 * it to live channels through ForEachChannel, while ApplyChannelParameters pushes the whole set at
 * once. Stopping runs the other way: StopChannels drops the handles, and UnlinkWhenSilent takes
 * the source off the manager once neither a main channel nor a one-shot is left.
 */
#include "Runtime/Audio/AudioSource.h"

#include "Platform/AudioKit/AudioKitResult.h"
#include "Platform/AudioKit/AudioSystem.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Lifecycle/BehaviourTransfer.h"
#include "Runtime/Core/Math/AnimationCurveTransfer.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Mono/MonoBehaviour.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace
{
constexpr TransferMetaFlags kPlayOnAwakeMetaFlags = 0x800;
constexpr const char* kDisabledSourceWarning = "Can not play a disabled audio source";

// Logs the kit's text of a failed call as an error; true on success.
bool SourceKitCall(int result)
{
    if (result == AudioKit::kOK)
        return true;
    ErrorString(AudioKit::ErrorString(result));
    return false;
}

// Fills a curve only when it has no keys, so authored curves pass through untouched. Both slopes
// are set to zero, which makes the curve leave and reach each default key flat.
void SetCurveDefault(AnimationCurve& curve, std::initializer_list<std::pair<float, float>> keys)
{
    if (curve.GetKeyCount() != 0)
        return;
    for (const auto& [time, value] : keys)
    {
        Keyframe key(time, value);
        key.inSlope = key.outSlope = 0.0f;
        curve.AddKey(key);
    }
}

void ClampSingleKey(AnimationCurve& curve)
{
    if (curve.GetKeyCount() == 1)
    {
        curve.GetKey(0).value = std::clamp(curve.GetKey(0).value, 0.0f, 1.0f);
        curve.InvalidateCache();
    }
}

// A channel's user data for a one-shot record: its address with bit 0 set.
void* OneShotUserData(AudioSource::OneShot* record)
{
    // Bit 0 is free because a OneShot holds pointers and floats and so starts at an even address.
    // A record at 0x1000 is stored as 0x1001; FromChannel tests the bit to tell it from a plain
    // AudioSource pointer and masks it off again.
    return reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(record) | 1u);
}

// With no manager there is no listener pause to honour, so the answer is false.
bool IsListenerPaused()
{
    const AudioManager* manager = GetAudioManagerPtr();
    return manager != nullptr && manager->GetPause();
}
} // namespace

AudioSource::AudioSource(MemoryLabel label, ObjectCreationMode mode) : AudioBehaviour(label, mode) {}

AudioSource::~AudioSource()
{
    // A hierarchy is freed component by component, so the other components of
    // the game object may be gone: only what the source holds is stopped here
    // (its deactivation already took the filters' units out).
    if (GetAudioManagerPtr() != nullptr && GetAudioManager().GetSoundSystem() != nullptr)
    {
        // StopChannels and not Stop, because Stop ends in UnlinkWhenSilent, which walks the game
        // object's components to find filter units.
        StopChannels(true);
        UnlinkFromManager();
        ReleaseGroups();
    }
    // Needed when the block above was skipped for want of a manager or sound system: the nodes
    // must not stay linked in a list after the source is freed.
    m_PlayingNode.Unlink();
    m_ScheduledNode.Unlink();
}

void AudioSource::RegisterClass() { RegisterObjectClass<AudioSource>("AudioSource", false); }

void AudioSource::InitializeClass()
{
    CreateLivePlaybacks();
    // A component added to an object that already has a source reaches AttachFilters, so a new
    // filter joins the wet group without waiting for the next Play. Before the groups exist the
    // handler does nothing.
    Ruvov::GameObject::RegisterMessageHandler(
        kClassID, kOnDidAddComponent,
        [](Object* receiver, int, MessageData&) { static_cast<AudioSource*>(receiver)->AttachFilters(); },
        Ruvov::Component::kClassID);
}

void AudioSource::CleanupClass() { DestroyLivePlaybacks(); }

// One template serves reading, writing, remapping and type description, so the order of the calls,
// the name strings and the Align calls together define the stored layout. Changing one of them
// changes the format. The cone settings, the ignore-listener-volume flag and the velocity update
// mode are not transferred.
template<class TransferFunction> void AudioSource::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_AudioClip, "m_audioClip");
    transfer.Transfer(m_PlayOnAwake, "m_PlayOnAwake", kPlayOnAwakeMetaFlags);
    transfer.Align();
    transfer.Transfer(m_Volume, "m_Volume");
    transfer.Transfer(m_Pitch, "m_Pitch");
    transfer.Transfer(m_Loop, "Loop");
    transfer.Transfer(m_Mute, "Mute");
    transfer.Align();
    transfer.Transfer(m_Priority, "Priority");
    transfer.Transfer(m_DopplerLevel, "DopplerLevel");
    transfer.Transfer(m_MinDistance, "MinDistance");
    transfer.Transfer(m_MaxDistance, "MaxDistance");
    transfer.Transfer(m_Pan, "Pan2D");
    transfer.Transfer(m_RolloffMode, "rolloffMode");
    transfer.Transfer(m_BypassEffects, "BypassEffects");
    transfer.Transfer(m_BypassListenerEffects, "BypassListenerEffects");
    transfer.Transfer(m_BypassReverbZones, "BypassReverbZones");
    transfer.Align();
    transfer.Transfer(m_RolloffCustomCurve, "rolloffCustomCurve");
    transfer.Transfer(m_PanLevelCustomCurve, "panLevelCustomCurve");
    transfer.Transfer(m_SpreadCustomCurve, "spreadCustomCurve");
}

void AudioSource::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void AudioSource::VirtualTransfer(BinaryReadTransfer& transfer) { Transfer(transfer); }
void AudioSource::VirtualTransfer(PPtrRemapTransfer& transfer) { Transfer(transfer); }
void AudioSource::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void AudioSource::Reset()
{
    Super::Reset();
    m_PlayOnAwake = true;
    m_Volume = 1.0f;
    m_Pitch = 1.0f;
    m_Loop = m_Mute = false;
    m_Priority = 128;
    m_DopplerLevel = 1.0f;
    m_MinDistance = 1.0f;
    m_MaxDistance = 500.0f;
    m_Pan = 0.0f;
    m_RolloffMode = kRolloffLogarithmic;
    m_BypassEffects = m_BypassListenerEffects = m_BypassReverbZones = false;
    m_ConeInsideAngle = m_ConeOutsideAngle = 360.0f;
    m_ConeOutsideVolume = 1.0f;
    // The curves are emptied here because SetCurveDefault fills empty curves only;
    // CheckConsistency at the end then supplies their default keys.
    m_RolloffCustomCurve = AnimationCurve();
    m_PanLevelCustomCurve = AnimationCurve();
    m_SpreadCustomCurve = AnimationCurve();
    CheckConsistency();
}

// Brings loaded or reset values into range without touching live channels; ApplyChannelParameters
// pushes them later.
void AudioSource::CheckConsistency()
{
    Super::CheckConsistency();
    m_Volume = std::clamp(m_Volume, 0.0f, 1.0f);
    m_Priority = std::clamp(m_Priority, 0, 255);
    m_Pitch = std::clamp(m_Pitch, -3.0f, 3.0f);
    m_DopplerLevel = std::clamp(m_DopplerLevel, 0.0f, 5.0f);
    m_MinDistance = std::max(m_MinDistance, 0.0f);
    // Keeps the maximum from falling below the minimum. With both at 0 the maximum becomes
    // 0.000001, so the distance ratio in Update3DAttributes has a nonzero divisor.
    if (m_MaxDistance < m_MinDistance + 0.000001f)
        m_MaxDistance = m_MinDistance + 0.000001f;
    // The defaults are full gain falling to silence at the maximum distance, full 3D panning at
    // any distance, and no spread. They come before ClampSingleKey, which reads the keys.
    SetCurveDefault(m_RolloffCustomCurve, {{0.0f, 1.0f}, {1.0f, 0.0f}});
    SetCurveDefault(m_PanLevelCustomCurve, {{0.0f, 1.0f}});
    SetCurveDefault(m_SpreadCustomCurve, {{0.0f, 0.0f}});
    ClampSingleKey(m_RolloffCustomCurve);
    ClampSingleKey(m_PanLevelCustomCurve);
    ClampSingleKey(m_SpreadCustomCurve);
}

void AudioSource::AwakeFromLoad(AwakeFromLoadMode mode)
{
    const bool active = IsGameObjectActive();
    if (active)
        SetupGroups();
    ApplyChannelParameters();
    // Takes the current place as the starting point for velocity. Without it the first update
    // would measure a jump from an old position and give the channel a false Doppler shift.
    if (active && (mode & (kDidLoadFromDisk | kInstantiateOrCreateFromCodeAwakeFromLoad | kActivateAwakeFromLoad)) != 0)
        m_LastPosition = GetWorldPosition();
    Super::AwakeFromLoad(mode);
}

// Operation 1 leaves channels and groups as they are. Otherwise the groups go after the base class
// has done its part, and the next SetupGroups creates them again.
void AudioSource::Deactivate(DeactivateOperation operation)
{
    if (operation == 1)
        return;
    Super::Deactivate(operation);
    ReleaseGroups();
}

void AudioSource::AddToManager()
{
    // IsPlaying is tested so that a source already sounding is not restarted from the beginning by
    // being added again.
    if (m_PlayOnAwake && IsWorldPlaying() && !IsPlaying() && IsGameObjectActive() && GetEnabled())
        Play(0.0);
}

void AudioSource::RemoveFromManager() { Stop(true); }

AudioClip* AudioSource::GetAudioClip() const { return m_AudioClip; }

// Falls back to the origin when the source has no game object or the object has no transform.
Vector3f AudioSource::GetWorldPosition()
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    return transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
}

// Hands the main channel over with a null record and each one-shot with its own, which is how
// callbacks tell them apart. The callback runs inside a loop over m_OneShots, so it must not add
// or remove one-shots.
template<class Apply> void AudioSource::ForEachChannel(Apply apply)
{
    if (m_Channel)
        apply(m_Channel, static_cast<OneShot*>(nullptr));
    for (const std::unique_ptr<OneShot>& oneShot : m_OneShots)
        apply(oneShot->channel, oneShot.get());
}

// Safe to repeat: groups that exist are kept and merely hung in place again, so callers run it
// whenever a routing flag may have changed or a channel is about to start. It needs both groups
// before it wires anything; if one could not be created, it returns and a later call tries again.
void AudioSource::SetupGroups()
{
    AudioManager* manager = GetAudioManagerPtr();
    AudioKit::System* system = manager != nullptr ? manager->GetSoundSystem() : nullptr;
    // One of the manager's groups is checked as the sign that they have been set up.
    if (system == nullptr || manager->GetChannelGroup(AudioManager::kGroupFXUseVolume) == nullptr)
        return;
    if (m_DryGroup == nullptr && !SourceKitCall(system->CreateChannelGroup("Dry Group", &m_DryGroup)))
        m_DryGroup = nullptr;
    if (m_WetGroup == nullptr && !SourceKitCall(system->CreateChannelGroup("Wet Group", &m_WetGroup)))
        m_WetGroup = nullptr;
    if (m_DryGroup == nullptr || m_WetGroup == nullptr)
        return;
    // The first flag picks the branch with or without listener effects, the second picks whether
    // listener volume applies. With m_BypassListenerEffects false and m_IgnoreListenerVolume true
    // the target is kGroupFXIgnoreVolume.
    const AudioManager::Group target =
        m_BypassListenerEffects ? (m_IgnoreListenerVolume ? AudioManager::kGroupNoFXIgnoreVolume : AudioManager::kGroupNoFXUseVolume)
                                : (m_IgnoreListenerVolume ? AudioManager::kGroupFXIgnoreVolume : AudioManager::kGroupFXUseVolume);
    AudioKit::ChannelGroup* out = manager->GetChannelGroup(target);
    // AttachFilters puts the filter units on the wet group. Normally the dry group feeds the wet
    // one and so passes through them; with effects bypassed it goes straight to the output group.
    if (m_BypassEffects)
        SourceKitCall(out->AddGroup(m_DryGroup));
    else
    {
        SourceKitCall(m_WetGroup->AddGroup(m_DryGroup));
        SourceKitCall(out->AddGroup(m_WetGroup));
    }
    // The built-in filter units are also switched on or off to match the bypass flag. Filters that
    // have no unit yet are skipped.
    if (Ruvov::GameObject* gameObject = GetGameObjectPtr())
        for (int i = 0; i < gameObject->GetComponentCount(); ++i)
        {
            Ruvov::Component* component = gameObject->GetComponentAt(i);
            if (component != nullptr && component->Is<AudioFilter>())
                if (AudioKit::DSP* dsp = static_cast<AudioFilter*>(component)->GetDSP())
                    dsp->SetActive(!m_BypassEffects);
        }
    ApplyReverbSend();
}

// Reaches the channels that exist at the time of the call. A channel made during Play gets its
// send when ApplyChannelParameters runs SetupGroups a second time.
void AudioSource::ApplyReverbSend()
{
    AudioKit::ReverbChannelProperties send;
    send.room = m_BypassReverbZones ? -10000 : 0;
    ForEachChannel([&](AudioKit::Channel& channel, OneShot*) { channel.SetReverbProperties(&send); });
}

// The list is cleared when there is no game object, so a caller that ignores the result still
// loops over nothing. PlayScriptFilter takes front() after a true result, so true has to mean at
// least one unit.
bool AudioSource::GetFilterDSPs(std::vector<AudioKit::DSP*>& dsps, bool create)
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr)
    {
        dsps.clear();
        return false;
    }
    return CollectFilterDSPs(*gameObject, create, dsps);
}

// Each pointer is nulled even if the release fails, since SetupGroups reads null as the order to
// create a new group.
void AudioSource::ReleaseGroups()
{
    for (AudioKit::ChannelGroup** group : {&m_DryGroup, &m_WetGroup})
    {
        if (*group != nullptr)
            SourceKitCall((*group)->Release());
        *group = nullptr;
    }
}

// Asks for units with create set, so filters that have none yet get one. Does nothing until
// SetupGroups has made the wet group.
void AudioSource::AttachFilters()
{
    if (m_WetGroup == nullptr)
        return;
    std::vector<AudioKit::DSP*> dsps;
    GetFilterDSPs(dsps, true);
    for (AudioKit::DSP* dsp : dsps)
    {
        // This unit is already playing as the main channel's sound; adding it to the wet group too
        // would put it in the graph in a second role.
        if (dsp == m_PlayedDSP)
            continue;
        // Removing before adding keeps repeated calls from stacking a unit twice, and rebuilds the
        // chain from the component order.
        SourceKitCall(dsp->Remove());
        SourceKitCall(m_WetGroup->AddDSP(dsp, nullptr));
    }
}

// Without a clip: a script filter first on the object plays as the main channel's sound.
bool AudioSource::PlayScriptFilter()
{
    std::vector<AudioKit::DSP*> dsps;
    if (!GetFilterDSPs(dsps, true))
        return false;
    // A unit's user data is taken as its AudioCustomFilter. Null marks a filter that cannot
    // produce sound by itself, so it is refused with a warning.
    void* userData = nullptr;
    dsps.front()->GetUserData(&userData);
    if (userData == nullptr)
    {
        Ruvov::GameObject* gameObject = GetGameObjectPtr();
        WarningString(Format("Only custom filters can be played. Please add a custom filter or an audioclip to the "
                             "audiosource (%s).",
                             gameObject != nullptr ? gameObject->GetName() : ""));
        return false;
    }
    AudioKit::System* system = GetAudioManager().GetSoundSystem();
    // The filter learns its source and m_PlayedDSP is set before playback starts, so DropPlayedDSP
    // can undo both if PlayDSP fails. AttachFilters, which Play calls next, also relies on
    // m_PlayedDSP to skip this unit.
    static_cast<AudioCustomFilter*>(userData)->SetPlayingSource(this);
    m_PlayedDSP = dsps.front();
    SourceKitCall(m_PlayedDSP->Remove());
    if (!SourceKitCall(system->PlayDSP(AudioKit::kChannelFree, m_PlayedDSP, true, &m_Channel)))
    {
        DropPlayedDSP();
        return false;
    }
    // ApplyChannelParameters picks 2D or 3D from the clip, and here there is none, so the mode is
    // set on the spot.
    SourceKitCall(m_Channel.SetMode(AudioKit::kMode3D));
    return true;
}

// Harmless when nothing is played. The filter's link back to the source is cleared, so it does not
// keep a pointer to a source that no longer plays it.
void AudioSource::DropPlayedDSP()
{
    if (m_PlayedDSP == nullptr)
        return;
    void* userData = nullptr;
    m_PlayedDSP->GetUserData(&userData);
    m_PlayedDSP->Remove();
    if (userData != nullptr)
        static_cast<AudioCustomFilter*>(userData)->SetPlayingSource(nullptr);
    m_PlayedDSP = nullptr;
}

// Scales the sound's default frequency, not the channel's current one, so repeated calls do not
// compound: at 44100 and pitch 0.5 the result is 22050 each time. If the sound or its defaults
// cannot be read, the frequency stays as it is.
void AudioSource::ApplyPitch(AudioKit::Channel channel)
{
    AudioKit::Sound* sound = nullptr;
    float frequency = 0.0f;
    if (channel.GetCurrentSound(&sound) != AudioKit::kOK || sound == nullptr ||
        sound->GetDefaults(&frequency, nullptr, nullptr, nullptr) != AudioKit::kOK)
        return;
    channel.SetFrequency(frequency * m_Pitch);
}

// Pushes the whole set of settings to all channels. Play and PlayOneShot call it once the new
// channel is stored in the source, since ForEachChannel finds it nowhere else.
void AudioSource::ApplyChannelParameters()
{
    ForEachChannel([&](AudioKit::Channel& channel, OneShot*) {
        channel.Set3DConeSettings(m_ConeInsideAngle, m_ConeOutsideAngle, m_ConeOutsideVolume);
    });
    SetupGroups();
    const bool hasClip = GetAudioClip() != nullptr;
    ForEachChannel([&](AudioKit::Channel& channel, OneShot* oneShot) {
        channel.Set3DDopplerLevel(m_DopplerLevel);
        // Without a clip the main channel plays a script filter's unit, which has no sound to take
        // a default frequency from.
        if (oneShot != nullptr || hasClip)
            ApplyPitch(channel);
        channel.SetPriority(m_Priority);
        channel.Set3DMinMaxDistance(m_MinDistance, m_MaxDistance);
        channel.SetPan(m_Pan);
        // A one-shot's own scale multiplies the source volume: 0.8 with a scale of 0.5 gives 0.4.
        // One-shots also never loop, whatever m_Loop says, so that they come to an end and
        // UpdateChannels can collect them.
        channel.SetVolume(oneShot != nullptr ? m_Volume * oneShot->volumeScale : m_Volume);
        channel.SetMode(oneShot == nullptr && m_Loop ? AudioKit::kModeLoopNormal : AudioKit::kModeLoopOff);
        channel.SetMute(m_Mute);
    });
    if (AudioClip* clip = m_AudioClip; clip != nullptr && m_Channel)
        m_Channel.SetMode(clip->m_3D ? AudioKit::kMode3D : AudioKit::kMode2D);
}

void AudioSource::SetVolume(float volume)
{
    // The clamp alone would not do: NaN compares false with both bounds, so std::clamp would hand
    // it through.
    if (!std::isfinite(volume))
        return;
    m_Volume = std::clamp(volume, 0.0f, 1.0f);
    ForEachChannel([&](AudioKit::Channel& channel, OneShot* oneShot) {
        channel.SetVolume(oneShot != nullptr ? m_Volume * oneShot->volumeScale : m_Volume);
    });
}

// Unlike its neighbours it logs the refusal, with a separate message for infinity and for NaN, and
// keeps the old pitch.
void AudioSource::SetPitch(float pitch)
{
    if (std::isinf(pitch))
    {
        ErrorString("Attempt to set pitch to infinite value in AudioSource::SetPitch ignored!", GetInstanceID());
        return;
    }
    if (std::isnan(pitch))
    {
        ErrorString("Attempt to set pitch to NaN value in AudioSource::SetPitch ignored!", GetInstanceID());
        return;
    }
    m_Pitch = pitch;
    const bool hasClip = GetAudioClip() != nullptr;
    ForEachChannel([&](AudioKit::Channel& channel, OneShot* oneShot) {
        if (oneShot != nullptr || hasClip)
            ApplyPitch(channel);
    });
}

void AudioSource::SetPan(float pan)
{
    if (!std::isfinite(pan))
        return;
    m_Pan = std::clamp(pan, -1.0f, 1.0f);
    ForEachChannel([&](AudioKit::Channel& channel, OneShot*) { channel.SetPan(m_Pan); });
}

void AudioSource::SetPriority(int priority)
{
    m_Priority = std::clamp(priority, 0, 255);
    ForEachChannel([&](AudioKit::Channel& channel, OneShot*) { channel.SetPriority(m_Priority); });
}

void AudioSource::SetMinDistance(float distance)
{
    if (std::isnan(distance) || std::isinf(distance))
        return;
    m_MinDistance = std::max(distance, 0.0f);
    ForEachChannel([&](AudioKit::Channel& channel, OneShot*) { channel.Set3DMinMaxDistance(m_MinDistance, m_MaxDistance); });
}

void AudioSource::SetMaxDistance(float distance)
{
    if (std::isnan(distance) || std::isinf(distance))
        return;
    // Never goes below the minimum: with a minimum of 10, asking for 4 stores 10. EvaluateRolloff
    // copes with equal distances.
    m_MaxDistance = std::max(distance, m_MinDistance);
    ForEachChannel([&](AudioKit::Channel& channel, OneShot*) { channel.Set3DMinMaxDistance(m_MinDistance, m_MaxDistance); });
}

void AudioSource::SetDopplerLevel(float level)
{
    if (!std::isfinite(level))
        return;
    m_DopplerLevel = std::clamp(level, 0.0f, 5.0f);
    ForEachChannel([&](AudioKit::Channel& channel, OneShot*) { channel.Set3DDopplerLevel(m_DopplerLevel); });
}

void AudioSource::SetLoop(bool loop)
{
    m_Loop = loop;
    ForEachChannel([&](AudioKit::Channel& channel, OneShot* oneShot) {
        channel.SetMode(oneShot == nullptr && m_Loop ? AudioKit::kModeLoopNormal : AudioKit::kModeLoopOff);
    });
}

void AudioSource::SetMute(bool mute)
{
    m_Mute = mute;
    ForEachChannel([&](AudioKit::Channel& channel, OneShot*) { channel.SetMute(m_Mute); });
}

// The flag decides which manager group the source hangs under, so a change means rewiring and not
// a channel setting.
void AudioSource::SetIgnoreListenerVolume(bool ignore)
{
    if (ignore == m_IgnoreListenerVolume)
        return;
    m_IgnoreListenerVolume = ignore;
    SetupGroups();
}

void AudioSource::SetAudioClip(AudioClip* clip)
{
    // Setting the same clip again is a no-op that leaves playback running. A different clip stops
    // the main channel and the one-shots first.
    if (PPtr<AudioClip>(clip).GetInstanceID() == m_AudioClip.GetInstanceID())
        return;
    Stop(true);
    m_AudioClip = clip;
}

// A paused main channel resumes where it was; one that is not paused is stopped and started afresh
// from the first sample, while one-shots carry on. A clip that cannot be reloaded ends the call
// before the current channel is touched.
void AudioSource::Play(double time)
{
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr || manager->m_DisableAudio)
        return;
    if (!GetEnabled() || !IsGameObjectActive())
    {
        WarningString(kDisabledSourceWarning, GetInstanceID());
        return;
    }
    SetupGroups();
    AudioClip* clip = m_AudioClip;
    if (clip != nullptr && !clip->ReloadIfNeeded())
        return;
    const bool listenerPaused = manager->GetPause();
    if (m_Channel)
    {
        // SetupGroups may just have created a new dry group, so the existing channel is assigned
        // to it again.
        m_Channel.SetChannelGroup(m_DryGroup);
        bool paused = false;
        if (m_Channel.GetPaused(&paused) == AudioKit::kOK && paused)
        {
            ApplyChannelParameters();
            // While the listener is paused the channel stays paused, and the manager is told so
            // when the source is added.
            if (!listenerPaused)
                m_Channel.SetPaused(false);
            if (clip != nullptr)
                m_Channel.SetMode(clip->m_3D ? AudioKit::kMode3D : AudioKit::kMode2D);
            manager->AddAudioSource(*this, listenerPaused);
            return;
        }
        Stop(false);
    }
    if (clip != nullptr)
        m_Channel = clip->CreateChannel(this);
    else if (!PlayScriptFilter())
        return;
    if (!m_Channel)
        return;
    m_Channel.SetChannelGroup(m_DryGroup);
    AttachFilters();
    // Stored as exactly an AudioSource pointer. The class has two bases, and FromChannel casts the
    // raw pointer straight back, so a base pointer here could give a wrong address.
    m_Channel.SetUserData(static_cast<AudioSource*>(this));
    ApplyChannelParameters();
    // Placing, rewinding and scheduling all come before the unpause, so the first samples heard
    // have the right position and start time.
    Update3DAttributes(m_Channel, nullptr);
    m_Channel.SetPosition(0, AudioKit::kTimeUnitPCM);
    manager->ScheduleSource(*this, time);
    // Cleared even if the listener is paused: the source counts as playing, and IsPlaying returns
    // true on this flag while the channel itself is still held.
    m_Paused = false;
    if (!listenerPaused)
        m_Channel.SetPaused(false);
    manager->AddAudioSource(*this, listenerPaused);
}

// Returns an empty channel when audio is disabled, the source is inactive or no channel can be
// made. The main channel and m_Paused are left out of it, so several one-shots can overlap with it
// and each other.
AudioKit::Channel AudioSource::PlayOneShot(AudioClip& clip, float volumeScale)
{
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr || manager->m_DisableAudio)
        return {};
    if (!GetEnabled() || !IsGameObjectActive())
    {
        WarningString(kDisabledSourceWarning, GetInstanceID());
        return {};
    }
    SetupGroups();
    auto record = std::make_unique<OneShot>();
    record->channel = clip.CreateChannel(this);
    if (!record->channel)
        return {};
    AttachFilters();
    // The kit keeps the record's address, which stays valid because m_OneShots holds pointers:
    // growing the vector moves the pointers, not the records.
    record->channel.SetUserData(OneShotUserData(record.get()));
    record->clip = &clip;
    record->volumeScale = volumeScale;
    record->source = this;
    if (m_DryGroup != nullptr)
        record->channel.SetChannelGroup(m_DryGroup);
    const Vector3f p = GetWorldPosition();
    const AudioKit::Vector position{p.x, p.y, p.z};
    record->channel.Set3DAttributes(&position, nullptr);
    // The handle is copied out first, since record is null once it has been moved into the list.
    const AudioKit::Channel channel = record->channel;
    m_OneShots.push_back(std::move(record));
    ApplyChannelParameters();
    const bool listenerPaused = manager->GetPause();
    if (!listenerPaused)
        AudioKit::Channel(channel).SetPaused(false);
    manager->AddAudioSource(*this, listenerPaused);
    return channel;
}

void AudioSource::Stop(bool stopOneShots)
{
    StopChannels(stopOneShots);
    UnlinkWhenSilent();
}

// One-shots are stopped before their records are freed, because FromChannel reads a record through
// the channel's user data. The played unit is dropped after the channel that plays it has stopped.
void AudioSource::StopChannels(bool stopOneShots)
{
    SetHasScheduledStart(false);
    if (m_Channel)
        m_Channel.Stop();
    m_Channel = AudioKit::Channel();
    if (stopOneShots)
    {
        for (const std::unique_ptr<OneShot>& oneShot : m_OneShots)
            oneShot->channel.Stop();
        m_OneShots.clear();
    }
    DropPlayedDSP();
}

// Does nothing while a channel is left, so callers may run it after each stop. Units are collected
// with create off: making one just to remove it would be pointless.
void AudioSource::UnlinkWhenSilent()
{
    if (!m_OneShots.empty() || m_Channel)
        return;
    if (GetAudioManagerPtr() != nullptr && GetAudioManager().GetSoundSystem() != nullptr)
    {
        std::vector<AudioKit::DSP*> dsps;
        GetFilterDSPs(dsps, false);
        for (AudioKit::DSP* dsp : dsps)
            SourceKitCall(dsp->Remove());
    }
    UnlinkFromManager();
}

void AudioSource::UnlinkFromManager()
{
    // With the manager gone, the source takes its nodes out of the lists itself.
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveAudioSource(*this);
    else
    {
        m_PlayingNode.Unlink();
        m_ScheduledNode.Unlink();
    }
}

// Pauses the main channel alone; one-shots have PauseOneShots. The flag is set even when there is
// no channel.
void AudioSource::Pause()
{
    m_Paused = true;
    if (m_Channel)
        m_Channel.SetPaused(true);
}

// A dead handle counts as not playing. With m_Paused clear, a live channel is enough, so a source
// held back by the listener still reports true. With it set, the kit must say that the channel
// plays and is not paused.
bool AudioSource::IsPlaying() const
{
    bool paused = false;
    if (!m_Channel || m_Channel.GetPaused(&paused) != AudioKit::kOK)
        return false;
    if (!m_Paused)
        return true;
    bool playing = false;
    return m_Channel.IsPlaying(&playing) == AudioKit::kOK && playing && !paused;
}

void AudioSource::PauseOneShots(bool paused)
{
    // A request to resume cannot override the listener: with paused false and the listener paused,
    // the one-shots stay paused.
    const bool state = paused || IsListenerPaused();
    for (const std::unique_ptr<OneShot>& oneShot : m_OneShots)
        oneShot->channel.SetPaused(state);
}

void AudioSource::ShiftScheduledStart(std::uint64_t samples)
{
    if (!m_Channel || !HasScheduledStart())
        return;
    unsigned high = 0, low = 0;
    if (m_Channel.GetDelay(AudioKit::kDelayDSPClockStart, &high, &low) != AudioKit::kOK)
        return;
    // The kit splits the 64-bit clock into two 32-bit halves. Joining them first lets the carry
    // through: high 0, low 0xFFFFFF00 plus 0x200 samples gives high 1, low 0x100.
    const std::uint64_t start = ((std::uint64_t(high) << 32) | low) + samples;
    m_Channel.SetDelay(AudioKit::kDelayDSPClockStart, unsigned(start >> 32), unsigned(start));
}

// A channel that is neither the main one nor a one-shot changes nothing in the lists. Erasing a
// one-shot frees its record, so it is stopped first.
void AudioSource::ReleaseChannel(const AudioKit::Channel& channel)
{
    if (channel == m_Channel)
    {
        SetHasScheduledStart(false);
        m_Channel.Stop();
        m_Channel = AudioKit::Channel();
        DropPlayedDSP();
    }
    else
    {
        auto it = std::find_if(m_OneShots.begin(), m_OneShots.end(),
                               [&](const std::unique_ptr<OneShot>& oneShot) { return oneShot->channel == channel; });
        if (it != m_OneShots.end())
        {
            (*it)->channel.Stop();
            m_OneShots.erase(it);
        }
    }
    UnlinkWhenSilent();
}

// The order matters: channels stop first, then built-in and script filters give up their units,
// and the groups that carried those units go last.
void AudioSource::Cleanup()
{
    Stop(true);
    if (Ruvov::GameObject* gameObject = GetGameObjectPtr())
        for (int i = 0; i < gameObject->GetComponentCount(); ++i)
        {
            Ruvov::Component* component = gameObject->GetComponentAt(i);
            if (component != nullptr && component->Is<AudioFilter>())
                static_cast<AudioFilter*>(component)->ReleaseDSP();
            else if (component != nullptr && component->Is<MonoBehaviour>())
                if (void* filter = static_cast<MonoBehaviour*>(component)->GetAudioCustomFilter())
                    static_cast<AudioCustomFilter*>(filter)->Cleanup();
        }
    ReleaseGroups();
}

