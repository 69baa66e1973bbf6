#pragma once
// The component that plays a clip at its game object's position (class 82).
// It owns one main kit channel, the channels its one-shots started, and two
// groups of its own ("Dry Group" for its channels, "Wet Group" for the
// object's filters) hung under one of the manager's four groups. It pushes
// its settings to its channels, starts, schedules, pauses and stops them,
// and each update places its channels in 3D and drives their distance
// curves. The kit asks it for the distance gain of its 3D channels.
//
// Velocity of a source on a rigid body: the 3D physics module answers it
// through IPhysics; while no such module registers, the position change
// over the step is used, as for every other source.
#include "Platform/AudioKit/Channel.h"
#include "Runtime/Audio/AudioBehaviour.h"
#include "Runtime/Audio/AudioPlayback.h"
#include "Runtime/Core/Math/AnimationCurve.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Objects/PPtr.h"

#include <cstdint>
#include <memory>
#include <vector>

class AudioClip;
namespace AudioKit
{
class DSP;
}

class AudioSource : public AudioBehaviour, public AudioPlayback
{
public:
    using Super = AudioBehaviour;
    static constexpr int kClassID = 82;
    enum RolloffMode
    {
        kRolloffLogarithmic = 0,
        kRolloffLinear = 1,
        kRolloffCustom = 2,
    };
    // A one-shot's channel and what it plays; owned by its source.
    struct OneShot
    {
        AudioKit::Channel channel;
        PPtr<AudioClip> clip;
        float volumeScale = 1.0f;
        AudioSource* source = nullptr;
    };

    AudioSource(MemoryLabel label, ObjectCreationMode mode);
    ~AudioSource() override;
    int GetClassIDVirtual() const override { return kClassID; }
    static const char* GetTypeString() { return "AudioSource"; }
    static void RegisterClass();
    static void InitializeClass();
    static void CleanupClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void Deactivate(DeactivateOperation operation) override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    // time 0: now; > 0: at that audio-clock time in seconds; < 0: after -time seconds.
    void Play(double time) override;
    AudioKit::Channel PlayOneShot(AudioClip& clip, float volumeScale);
    void Stop(bool stopOneShots);
    void Pause() override;
    bool IsPlaying() const override;
    bool IsPaused() const override { return m_Paused; }
    AudioKit::Channel GetChannel() const override { return m_Channel; }
    void PauseOneShots(bool paused) override;
    void ShiftScheduledStart(std::uint64_t samples);
    void ReleaseChannel(const AudioKit::Channel& channel) override;
    // At sound-system close: stops, releases the object's filter units and the groups.
    void Cleanup();
    // The units of the object's filters in component order (see CollectFilterDSPs).
    bool GetFilterDSPs(std::vector<AudioKit::DSP*>& dsps, bool create);
    // The source a channel belongs to (one-shot channels answer their source).
    static AudioSource* FromChannel(const AudioKit::Channel& channel);

    // Per-update 3D work; in the frame or the fixed step by the velocity update mode.
    void Update() override;
    void FixedUpdate() override;
    int UpdateChannels();
    int Update3DAttributes(AudioKit::Channel channel, OneShot* oneShot);
    float EvaluateRolloff(float distance) const;

    // Non-finite values are refused and the old value kept.
    void SetVolume(float volume);
    void SetPitch(float pitch);
    void SetPan(float pan);
    void SetPriority(int priority);
    void SetMinDistance(float distance);
    void SetMaxDistance(float distance);
    void SetDopplerLevel(float level);
    void SetLoop(bool loop);
    void SetMute(bool mute);
    void SetIgnoreListenerVolume(bool ignore);
    void SetAudioClip(AudioClip* clip);
    void SetRolloffMode(int mode) { m_RolloffMode = mode; }

    AudioClip* GetAudioClip() const;
    float GetVolume() const { return m_Volume; }
    float GetPitch() const { return m_Pitch; }
    float GetPan() const { return m_Pan; }
    int GetPriority() const { return m_Priority; }
    float GetMinDistance() const { return m_MinDistance; }
    float GetMaxDistance() const { return m_MaxDistance; }
    float GetDopplerLevel() const { return m_DopplerLevel; }
    bool GetLoop() const { return m_Loop; }
    bool GetMute() const { return m_Mute; }
    bool GetIgnoreListenerVolume() const { return m_IgnoreListenerVolume; }
    int GetRolloffMode() const { return m_RolloffMode; }
    const std::vector<std::unique_ptr<OneShot>>& GetOneShots() const { return m_OneShots; }
    AudioKit::ChannelGroup* GetDryGroup() const { return m_DryGroup; }
    AudioKit::ChannelGroup* GetWetGroup() const { return m_WetGroup; }
    int GetVelocityUpdateMode() const { return m_VelocityUpdateMode; }

    // Stored fields, in stored order.
    PPtr<AudioClip> m_AudioClip;
    bool m_PlayOnAwake = true;
    float m_Volume = 1.0f;
    float m_Pitch = 1.0f;
    bool m_Loop = false;
    bool m_Mute = false;
    int m_Priority = 128;
    float m_DopplerLevel = 1.0f;
    float m_MinDistance = 1.0f;
    float m_MaxDistance = 500.0f;
    float m_Pan = 0.0f;
    int m_RolloffMode = kRolloffLogarithmic;
    bool m_BypassEffects = false;
    bool m_BypassListenerEffects = false;
    bool m_BypassReverbZones = false;
    AnimationCurve m_RolloffCustomCurve;
    AnimationCurve m_PanLevelCustomCurve;
    AnimationCurve m_SpreadCustomCurve;

protected:
    void AddToManager() override;
    void RemoveFromManager() override;

private:
    void SetupGroups();
    void ReleaseGroups();
    void AttachFilters();
    void ApplyChannelParameters();
    void ApplyPitch(AudioKit::Channel channel);
    // Every channel: the main one (when there is one) and the one-shots'.
    template<class Apply> void ForEachChannel(Apply apply);
    // Stops the main channel (and the one-shots) and drops the played unit.
    void StopChannels(bool stopOneShots);
    void UnlinkWhenSilent();
    void UnlinkFromManager();
    void ApplyReverbSend();
    bool PlayScriptFilter();
    void DropPlayedDSP();
    Vector3f GetWorldPosition();

    AudioKit::Channel m_Channel;
    std::vector<std::unique_ptr<OneShot>> m_OneShots;
    AudioKit::ChannelGroup* m_DryGroup = nullptr;
    AudioKit::ChannelGroup* m_WetGroup = nullptr;
    AudioKit::DSP* m_PlayedDSP = nullptr; // a script filter's unit played as the main channel's sound
    bool m_IgnoreListenerVolume = false;
    bool m_Paused = true;
    int m_VelocityUpdateMode = kVelocityUpdateAutomatic;
    Vector3f m_LastPosition;
    float m_ConeInsideAngle = 360.0f;
    float m_ConeOutsideAngle = 360.0f;
    float m_ConeOutsideVolume = 1.0f;
};

// The kit's distance gain of a source's 3D channel; 0 for a channel of no source.
float AudioSourceRolloffCallback(AudioKit::Channel channel, float distance);
