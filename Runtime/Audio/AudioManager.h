#pragma once
// The audio subsystem's global manager (class 11, slot 3): owns the kit's
// sound system with its four top-level channel groups, the source lists,
// the listener volume and the listener pause with its DSP-clock
// bookkeeping; creates kit sounds and channels for clips and sources and
// keeps the last kit error for its callers. Main thread only.
#include "Platform/AudioKit/AudioSystem.h"
#include "Runtime/Audio/AudioPlayback.h"
#include "Runtime/Audio/AudioScriptBufferManager.h"
#include "Runtime/Core/Objects/GameManager.h"

#include <cstdint>
#include <memory>
#include <string>

class AudioListener;
class AudioReverbZone;
class WWW;
namespace Ruvov
{
class GameObject;
}

class AudioManager : public GlobalGameManager
{
public:
    using Super = GlobalGameManager;
    static constexpr int kClassID = 11;
    // Channel groups, by index.
    enum Group
    {
        kGroupFXIgnoreVolume,
        kGroupFXUseVolume,
        kGroupNoFXIgnoreVolume,
        kGroupNoFXUseVolume,
        kGroupCount
    };

    AudioManager(MemoryLabel label, ObjectCreationMode mode);
    ~AudioManager() override;
    int GetClassIDVirtual() const override { return kClassID; }
    static const char* GetTypeString() { return "AudioManager"; }
    static void RegisterClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    bool InitializeSoundSystem();
    void CloseSoundSystem();
    void ReinitializeSoundSystem();

    void SetPause(bool paused);
    bool GetPause() const { return m_Paused; }
    void SetVolume(float volume);
    float GetVolume() const { return m_ListenerVolume; }
    void Update();
    void FixedUpdate();

    // The kit's listener 0; nothing without a system.
    void UpdateListener(const AudioKit::Vector& position, const AudioKit::Vector& velocity, const AudioKit::Vector& up,
                        const AudioKit::Vector& forward);

    // The most recently added listener counts for the sources' distance curves.
    void AddAudioListener(AudioListener& listener);
    AudioListener* GetAudioListener() const;
    // The enabled reverb zones, moved every frame.
    void AddAudioReverbZone(AudioReverbZone& zone);
    void RemoveAudioReverbZone(AudioReverbZone& zone);
    const AudioList<AudioReverbZone>& GetAudioReverbZones() const { return m_ReverbZones; }
    // Fixed step (1) when the object or an ancestor has a rigid body, frame (2) otherwise.
    static int GetAutomaticUpdateMode(Ruvov::GameObject* gameObject);

    void AddAudioSource(AudioPlayback& source, bool paused);
    void RemoveAudioSource(AudioPlayback& source);
    void ScheduleSource(AudioPlayback& source, double time);

    // Kit sounds and channels; failures keep their text in the last error.
    AudioKit::Sound* CreateSound(const char* nameOrData, AudioKit::CreateSoundInfo& info, unsigned mode,
                                 bool useHardware);
    AudioKit::Sound* CreateSoundFromWWW(WWW& download, bool threeD, int type, int format, int frequency, int channels,
                                        bool stream, bool compressed);
    AudioKit::Channel PlaySound(AudioKit::Sound& sound, bool paused);

    AudioKit::System* GetSoundSystem() const { return m_System; }
    AudioKit::ChannelGroup* GetChannelGroup(Group group) const { return m_Groups[group]; }
    AudioScriptBufferManager* GetScriptBuffers();

    // Result 0 gives true; otherwise the text and code become the last
    // error, prefix + text is logged as an error, and the answer is false.
    bool CheckResult(int result, const char* prefix);
    const std::string& GetLastError() const { return m_LastErrorText; }
    int GetLastErrorCode() const { return m_LastErrorCode; }
    std::uint64_t GetDSPClock() const;
    std::uint64_t GetPausedDSPClocks() const { return m_PausedDSPClocks; }
    int GetSpeakerModeInUse() const { return m_SpeakerModeInUse; }
    int GetDriverCapabilities() const { return m_DriverCapabilities; }

    // Stored settings, in stored order.
    float m_Volume = 1.0f;
    float m_RolloffScale = 1.0f;
    float m_SpeedOfSound = 347.0f;
    float m_DopplerFactor = 1.0f;
    int m_DefaultSpeakerMode = 2;
    int m_DSPBufferSize = 0;
    bool m_DisableAudio = false;

private:
    bool SetupOutput();
    bool SetupChannelGroups();
    void ProcessScheduledSources();
    void StoreLastError(int result);

    AudioKit::System* m_System = nullptr;
    AudioKit::ChannelGroup* m_Master = nullptr;
    AudioKit::ChannelGroup* m_Groups[kGroupCount] = {};
    float m_ListenerVolume = 1.0f;
    bool m_Paused = false;
    int m_SpeakerModeInUse = 2;
    int m_InitializedSpeakerMode = 2;
    int m_DriverCapabilities = 0;
    int m_DriverSpeakerMode = 2;
    std::string m_LastErrorText;
    int m_LastErrorCode = 0;
    std::unique_ptr<AudioScriptBufferManager> m_ScriptBuffers;
    std::uint64_t m_PausedDSPClocks = 0;
    std::uint64_t m_PauseStartDSPClock = 0;
    AudioList<AudioPlayback> m_Playing;
    AudioList<AudioPlayback> m_PausedSources;
    AudioList<AudioPlayback> m_Scheduled;
    AudioList<AudioListener> m_Listeners;
    AudioList<AudioReverbZone> m_ReverbZones;
};

AudioManager& GetAudioManager();
AudioManager* GetAudioManagerPtr();
