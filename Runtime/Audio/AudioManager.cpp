/*
 * Opens, configures and closes the kit's sound system and drives everything that plays through it.
 * AwakeFromLoad opens the system on first load and applies the stored volume and 3D settings;
 * ReinitializeSoundSystem closes it, opens it again and then restores clips, sources, listener
 * filters and reverb zones in that order. A scheduled source waits until the next Update, which
 * sets its start on the DSP clock and moves it to the playing or the paused list. Pausing shifts
 * those clock times, so SetPause and ProcessScheduledSources share the paused-clock total. Kit
 * failures are kept as the last error, and most entry points do nothing while there is no system.
 */
#include "Runtime/Audio/AudioManager.h"

#include "Platform/AudioKit/AudioKitResult.h"
#include "Platform/AudioKit/KitMemory.h"
#include "Platform/Application/TimeSinceStartup.h"
#include "Runtime/Base/Assert.h"
#include "Runtime/Base/Thread.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioReverbZone.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Audio/AudioMemory.h"
#include "Runtime/Base/CommandLine.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/UnicodeConversion.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/WWW/WWW.h"
#include "Runtime/Audio/WWWStreamCallbacks.h"

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <string>
#include <vector>

namespace
{
constexpr TransferMetaFlags kVolumeMetaFlags = 0x800;
constexpr const char* kFailedToInitialize = "Audio kit failed to initialize ... ";
constexpr const char* kFailedChannelGroups = "Audio kit failed to setup channel groups ... ";
// Indexed by AudioManager::Group, so the order here must follow that enum.
constexpr const char* kGroupNames[AudioManager::kGroupCount] = {"FX_IgnoreVol", "FX_UseVol", "NoFX_IgnoreVol",
                                                                 "NoFX_UseVol"};

// What the platform audio session is told at initialization.
struct AudioSessionData
{
    int category = 1; // 1 ambient, 2 solo ambient, 4 play and record
    bool forceSpeakerOutput = false;
    bool mixWithOthers = true;
};

// Recording takes precedence for the category, while mixing depends on the music override alone.
// With both settings on, the result is category 4 without mixing; without player settings it is
// category 1 with mixing.
AudioSessionData SessionDataFromPlayerSettings()
{
    AudioSessionData data;
    const PlayerSettings* settings = TryGetPlayerSettings();
    const bool overrideMusic = settings != nullptr && settings->overrideIPodMusic;
    const bool recording = settings != nullptr && settings->prepareIOSForRecording;
    data.category = recording ? 4 : overrideMusic ? 2 : 1;
    data.mixWithOthers = !overrideMusic;
    return data;
}

// Reacts only to a changed device list, by switching to driver 0. With no driver left there is
// nothing to switch to, and the callback still answers OK.
int AudioSystemCallback(AudioKit::System* system, int type, void*, void*)
{
    if (type != AudioKit::kSystemCallbackDeviceListChanged)
        return AudioKit::kOK;
    int drivers = 0;
    if (system->GetNumDrivers(&drivers) != AudioKit::kOK || drivers == 0)
        return AudioKit::kOK;
    const int result = system->SetDriver(0);
    if (result != AudioKit::kOK)
        ErrorString(std::string("Default audio device was changed, but the audio system failed to initialize it (") +
                    AudioKit::ErrorString(result) +
                    "). This may be because the audio device that Ruvov was started on and the device switched to "
                    "have different sampling rates or speaker configurations. To get sound back you can either "
                    "adjust the sampling rate on the new device (on Windows using the control panel, on Mac via the "
                    "Audio MIDI Setup application), switch back to the old device or restart Ruvov.");
    return result;
}

std::uint64_t ReadDSPClock(AudioKit::System& system)
{
    unsigned high = 0, low = 0;
    system.GetDSPClock(&high, &low);
    // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    // High 1 and low 5 give 4294967301.
    return (std::uint64_t(high) << 32) | low;
}

// Collects the objects first and visits them afterwards, so the visitor does not run during the
// search. T must be the type that belongs to T::kClassID, because the cast is unchecked.
template<class T, class Visit> void ForEachAudioObject(Visit visit)
{
    std::vector<Object*> objects;
    Object::FindObjectsOfType(T::kClassID, &objects, false);
    for (Object* object : objects)
        visit(static_cast<T&>(*object));
}
} // namespace

AudioManager::AudioManager(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

AudioManager::~AudioManager()
{
    // Groups, clip sounds and reverbs belong to the system, so they go before the system itself is
    // released. This is the one place that releases it; closing alone keeps the object for another
    // initialization.
    CloseSoundSystem();
    if (m_System != nullptr)
        m_System->Release();
    m_System = nullptr;
}

void AudioManager::RegisterClass() { RegisterObjectClass<AudioManager>("AudioManager", false); }

AudioManager& GetAudioManager()
{
    return static_cast<AudioManager&>(GetManagerFromContext(ManagerContext::kAudioManager));
}

AudioManager* GetAudioManagerPtr()
{
    return static_cast<AudioManager*>(GetManagerPtrFromContext(ManagerContext::kAudioManager));
}

// The order of these calls is the stored order. The short form can only arise when writing, for
// target platforms 18 and 20, and leaves out the four fields inside the condition; a reading
// transfer goes through every field.
template<class TransferFunction> void AudioManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    bool shortForm = false;
    if constexpr (TransferFunction::IsWriting())
        shortForm = transfer.GetTargetPlatform() == 18 || transfer.GetTargetPlatform() == 20;
    transfer.Transfer(m_Volume, "m_Volume", kVolumeMetaFlags);
    transfer.Transfer(m_RolloffScale, "Rolloff Scale");
    if (!shortForm)
    {
        transfer.Transfer(m_SpeedOfSound, "m_SpeedOfSound");
        transfer.Transfer(m_DopplerFactor, "Doppler Factor");
        transfer.Transfer(m_DefaultSpeakerMode, "Default Speaker Mode");
        transfer.Transfer(m_DSPBufferSize, "m_DSPBufferSize");
    }
    transfer.Transfer(m_DisableAudio, "m_DisableAudio");
}

void AudioManager::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void AudioManager::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void AudioManager::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void AudioManager::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

bool AudioManager::CheckResult(int result, const char* prefix)
{
    if (result == AudioKit::kOK)
        return true;
    StoreLastError(result);
    ErrorString(std::string(prefix) + m_LastErrorText);
    return false;
}

// Records the failure without logging it. The sound and channel creators use this directly and
// leave reporting to their callers, whereas CheckResult also logs.
void AudioManager::StoreLastError(int result)
{
    m_LastErrorText = AudioKit::ErrorString(result);
    m_LastErrorCode = result;
}

// Stops at the first failing step and returns false. A failure after the system was created leaves
// m_System set, so a non-null m_System alone does not prove that initialization completed.
bool AudioManager::InitializeSoundSystem()
{
    const std::string debugLevel = GetFirstCommandLineValue("fmoddebuglevel");
    // A missing value means level 0, and so does text that does not start with a number, since
    // atoi returns 0 for it.
    AudioKit::SetDebugLevel(debugLevel.empty() ? 0 : std::atoi(debugLevel.c_str()));
    // The system object outlives CloseSoundSystem, so on reinitialization this block is skipped.
    // The memory functions are installed before the system is created, so that its creation
    // already allocates through them.
    if (m_System == nullptr)
    {
        AudioKit::InitializeMemory(nullptr, 0, &AudioMemoryAlloc, &AudioMemoryRealloc, &AudioMemoryFree,
                                   AudioKit::kMemoryAll);
        if (!CheckResult(AudioKit::CreateSystem(&m_System), kFailedToInitialize))
            return false;
        m_System->SetClock(&GetTimeSinceStartup);
    }
    if (!SetupOutput())
        return false;
    if (!CheckResult(m_System->SetStreamBufferSize(64000, AudioKit::kTimeUnitRawBytes), kFailedToInitialize))
        return false;
    if (!CheckResult(m_System->SetCallback(&AudioSystemCallback), "Audio kit failed to setup system callbacks ... "))
        return false;
    if (!CheckResult(m_System->Set3DRolloffCallback(&AudioSourceRolloffCallback),
                     "Audio kit failed to setup channel callbacks ... "))
        return false;
    if (!SetupChannelGroups())
        return false;
    // Records the requested mode, not the one in use. AwakeFromLoad compares it with the stored
    // setting, so a driver that forced a fallback does not cause a reopening on every load.
    m_InitializedSpeakerMode = m_DefaultSpeakerMode;
    return true;
}

// Chooses output, speaker mode and buffer size first and calls Init last, so that the system
// starts with these settings.
bool AudioManager::SetupOutput()
{
    int drivers = 0;
    if (!CheckResult(m_System->GetNumDrivers(&drivers), "Audio kit failed to get number of drivers ... "))
        return false;
    // Disabled audio still initializes a full system on the no-sound output, so sounds, channels
    // and groups go on existing for the callers.
    if (drivers == 0 || m_DisableAudio)
    {
        if (!CheckResult(m_System->SetOutput(AudioKit::kOutputNoSound),
                         "Audio kit failed to initialize nosound device ... "))
            return false;
    }
    int driver = 0;
    m_System->GetDriver(&driver);
    // Without a driver the no-sound output answers for stereo.
    if (drivers != 0 &&
        !CheckResult(m_System->GetDriverCaps(driver, &m_DriverCapabilities, nullptr, nullptr, &m_DriverSpeakerMode),
                     "Audio kit failed to get driver capabilities ... "))
        return false;

    // The lower of the stored mode and the driver's mode wins, except that a stored 7 is always
    // requested as it is. Stored 2 with driver 3 gives 2, and stored 6 with driver 2 gives 2.
    m_SpeakerModeInUse = m_DriverSpeakerMode >= m_DefaultSpeakerMode || m_DefaultSpeakerMode == 7
                             ? m_DefaultSpeakerMode
                             : m_DriverSpeakerMode;
    if (m_System->SetSpeakerMode(m_SpeakerModeInUse) != AudioKit::kOK)
    {
        ErrorString("Audio kit could not set speaker mode to the one specified in the project settings. Falling back "
                    "to stereo.");
        // The member must follow the fallback, because GetSpeakerModeInUse reports it.
        m_SpeakerModeInUse = AudioKit::kSpeakerStereo;
        if (!CheckResult(m_System->SetSpeakerMode(AudioKit::kSpeakerStereo), "Audio kit failed to set speaker mode ... "))
            return false;
    }
    const unsigned flags = HasCommandLineArgument("fmodprofiler") ? AudioKit::kInitEnableProfile : AudioKit::kInitNormal;
    AudioSessionData session = SessionDataFromPlayerSettings();
    // A stored length the kit refuses (negative, too large) is reported and
    // the kit's default is kept: audio still starts.
    if (m_DSPBufferSize != 0)
        CheckResult(m_System->SetDSPBufferSize(unsigned(m_DSPBufferSize), 4), "Audio kit failed to set DSP Buffer size ... ");
    return CheckResult(m_System->Init(100, flags, &session), kFailedToInitialize);
}

// Builds two chains below the master: FX_IgnoreVol contains FX_UseVol, and NoFX_IgnoreVol contains
// NoFX_UseVol. Filters on FX_IgnoreVol therefore also process the sources in FX_UseVol, while the
// listener volume, set only on the two inner groups, leaves sources placed directly in the outer
// groups unchanged.
bool AudioManager::SetupChannelGroups()
{
    if (!CheckResult(m_System->GetMasterChannelGroup(&m_Master), kFailedChannelGroups))
        return false;
    for (int i = 0; i < kGroupCount; ++i)
        if (!CheckResult(m_System->CreateChannelGroup(kGroupNames[i], &m_Groups[i]), kFailedChannelGroups))
            return false;
    return CheckResult(m_Master->AddGroup(m_Groups[kGroupFXIgnoreVolume]), kFailedChannelGroups) &&
           CheckResult(m_Groups[kGroupFXIgnoreVolume]->AddGroup(m_Groups[kGroupFXUseVolume]), kFailedChannelGroups) &&
           CheckResult(m_Master->AddGroup(m_Groups[kGroupNoFXIgnoreVolume]), kFailedChannelGroups) &&
           CheckResult(m_Groups[kGroupNoFXIgnoreVolume]->AddGroup(m_Groups[kGroupNoFXUseVolume]), kFailedChannelGroups);
}

// Runs on the first load and again whenever the settings are loaded anew. Only a changed speaker
// mode reopens an existing system here; the buffer size and the disable flag are read in
// SetupOutput and so count from the next initialization.
void AudioManager::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if (m_System == nullptr)
    {
        InitializeSoundSystem();
        m_Paused = false;
    }
    // Without its groups the initialization did not complete.
    if (m_Master == nullptr)
        return;
    if (m_DefaultSpeakerMode != m_InitializedSpeakerMode)
    {
        ReinitializeSoundSystem();
        if (m_Master == nullptr)
            return;
    }
    // The stored volume replaces any value set through SetVolume since the last load.
    m_ListenerVolume = m_Volume;
    m_Groups[kGroupFXUseVolume]->SetVolume(m_ListenerVolume);
    m_Groups[kGroupNoFXUseVolume]->SetVolume(m_ListenerVolume);
    m_System->Set3DSettings(m_DopplerFactor, 1.0f, m_RolloffScale);
}

// Takes everything down from the users to the system: sources, listeners and zones let go first,
// then the groups, then the clips' sounds, and the system closes last. With no system there is
// only the script buffer pointer to reset.
void AudioManager::CloseSoundSystem()
{
    if (m_System != nullptr)
    {
        ForEachAudioObject<AudioSource>([](AudioSource& source) { source.Cleanup(); });
        ForEachAudioObject<AudioListener>([](AudioListener& listener) { listener.Cleanup(); });
        ForEachAudioObject<AudioReverbZone>([](AudioReverbZone& zone) { zone.ReleaseReverb(); });
        for (int i : {kGroupFXIgnoreVolume, kGroupNoFXIgnoreVolume, kGroupFXUseVolume, kGroupNoFXUseVolume})
        {
            // A group can be null when its creation failed or when the system was closed before.
            if (m_Groups[i] != nullptr)
                m_Groups[i]->Release();
            m_Groups[i] = nullptr;
        }
        // The master group was obtained from the system rather than created here, so it is dropped
        // without a release. Its null value makes SetVolume and AwakeFromLoad return early.
        m_Master = nullptr;
        ForEachAudioObject<AudioClip>([](AudioClip& clip) { clip.UnloadSound(); });
        m_System->Close();
    }
    // The buffers were sized for the format of the closed system; GetScriptBuffers makes new ones
    // on demand.
    m_ScriptBuffers.reset();
}

// Closing has unloaded the clips' sounds, so the clips reload before the sources that play them
// awake. Listener filters and reverbs follow, as they attach to the new groups and system.
void AudioManager::ReinitializeSoundSystem()
{
    CloseSoundSystem();
    InitializeSoundSystem();
    ForEachAudioObject<AudioClip>([](AudioClip& clip) { clip.Reload(); });
    // An enabled behaviour gets bypass false, a disabled one true.
    ForEachAudioObject<MonoBehaviour>([](MonoBehaviour& behaviour) { behaviour.SetAudioFilterBypass(!behaviour.GetEnabled()); });
    ForEachAudioObject<AudioSource>([](AudioSource& source) { source.AwakeFromLoad(kDefaultAwakeFromLoad); });
    for (AudioListNode<AudioListener>* node = m_Listeners.GetHead(); node != nullptr; node = node->GetNext())
        node->GetOwner()->ApplyFilters();
    for (AudioListNode<AudioReverbZone>* node = m_ReverbZones.GetHead(); node != nullptr; node = node->GetNext())
        node->GetOwner()->ActivateReverb();
}

// Changes the running volume only; the stored m_Volume stays as it is. Without a master group the
// call has no effect, and GetVolume keeps its earlier value.
void AudioManager::SetVolume(float volume)
{
    if (m_Master == nullptr)
        return;
    m_Groups[kGroupFXUseVolume]->SetVolume(volume);
    m_Groups[kGroupNoFXUseVolume]->SetVolume(volume);
    m_ListenerVolume = volume;
}

std::uint64_t AudioManager::GetDSPClock() const { return m_System != nullptr ? ReadDSPClock(*m_System) : 0; }

// Pauses or resumes all sources for the listener pause. A repeated call with the same state
// returns at once, which keeps the start clock of a running pause and avoids counting a span
// twice.
void AudioManager::SetPause(bool paused)
{
    if (paused == m_Paused)
        return;
    m_Paused = paused;
    const std::uint64_t clock = GetDSPClock();
    if (paused)
    {
        m_PauseStartDSPClock = clock;
        for (AudioListNode<AudioPlayback>* node = m_Playing.GetHead(); node != nullptr;)
        {
            // The successor is taken first, because PushBack below puts this node into the other
            // list.
            AudioListNode<AudioPlayback>* next = node->GetNext();
            AudioPlayback& source = *node->GetOwner();
            // A source that is not playing stays in m_Playing, so that resuming does not start it.
            // Its one-shots are paused all the same.
            if (source.IsPlaying())
            {
                source.Pause();
                m_PausedSources.PushBack(source.m_PlayingNode);
            }
            source.PauseOneShots(true);
            node = next;
        }
        return;
    }
    // The DSP clock runs on during a pause. Paused at 48000 and resumed at 96000, the span is
    // 48000; a start set for 60000 moves to 108000 and is still 12000 samples away, as it was when
    // the pause began.
    const std::uint64_t span = clock - m_PauseStartDSPClock;
    m_PausedDSPClocks += span;
    for (AudioListNode<AudioPlayback>* node = m_PausedSources.GetHead(); node != nullptr;)
    {
        AudioListNode<AudioPlayback>* next = node->GetNext();
        AudioPlayback& source = *node->GetOwner();
        source.Play(0.0);
        if (source.HasScheduledStart())
        {
            AudioKit::Channel channel = source.GetChannel();
            unsigned high = 0, low = 0;
            if (channel.GetDelay(AudioKit::kDelayDSPClockStart, &high, &low) == AudioKit::kOK)
            {
                const std::uint64_t start = ((std::uint64_t(high) << 32) | low) + span;
                // The kit takes the 64-bit clock as two 32-bit halves; the second cast keeps the
                // low one.
                channel.SetDelay(AudioKit::kDelayDSPClockStart, unsigned(start >> 32), unsigned(start));
            }
        }
        node = next;
    }
    for (AudioListNode<AudioPlayback>* node = m_Playing.GetHead(); node != nullptr; node = node->GetNext())
        node->GetOwner()->PauseOneShots(false);
}

void AudioManager::UpdateListener(const AudioKit::Vector& position, const AudioKit::Vector& velocity,
                                  const AudioKit::Vector& up, const AudioKit::Vector& forward)
{
    // The kit call takes forward before up, the reverse of this method's parameters.
    if (m_System != nullptr)
        m_System->Set3DListenerAttributes(0, &position, &velocity, &forward, &up);
}

void AudioManager::AddAudioListener(AudioListener& listener) { m_Listeners.PushBack(listener.m_Node); }

void AudioManager::AddAudioReverbZone(AudioReverbZone& zone) { m_ReverbZones.PushBack(zone.m_Node); }

void AudioManager::RemoveAudioReverbZone(AudioReverbZone& zone)
{
    // The check makes this harmless for a zone that was not added or has already been removed.
    if (zone.m_Node.GetList() == &m_ReverbZones)
        zone.m_Node.Unlink();
}

// Listeners are appended, so the tail is the latest one. The result is null when there is none,
// and callers must allow for that.
AudioListener* AudioManager::GetAudioListener() const
{
    AudioListNode<AudioListener>* tail = m_Listeners.GetTail();
    return tail != nullptr ? tail->GetOwner() : nullptr;
}

// Walks from the object's own transform up to the root and stops at the first rigid body. A wheel
// below a car body with one gets the fixed step; a null object gets the frame mode.
int AudioManager::GetAutomaticUpdateMode(Ruvov::GameObject* gameObject)
{
    constexpr int kRigidbodyClassID = 54;
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    for (; transform != nullptr; transform = transform->GetParent())
    {
        Ruvov::GameObject* object = transform->GetGameObjectPtr();
        if (object == nullptr)
            continue;
        for (int i = 0; i < object->GetComponentCount(); ++i)
            if (object->GetComponentClassIDAt(i) == kRigidbodyClassID)
                return kVelocityUpdateFixed;
    }
    return kVelocityUpdateFrame;
}

// One node serves both lists, so a source is either playing or paused here, not both.
void AudioManager::AddAudioSource(AudioPlayback& source, bool paused)
{
    (paused ? m_PausedSources : m_Playing).PushBack(source.m_PlayingNode);
}

void AudioManager::RemoveAudioSource(AudioPlayback& source)
{
    // Both nodes are unlinked, so a source removed while still waiting for its scheduled start is
    // not touched by the next ProcessScheduledSources.
    source.m_PlayingNode.Unlink();
    source.m_ScheduledNode.Unlink();
}

// Only queues the source; its channel is handled at the next Update. The time is in seconds:
// positive counts on the clock without the paused spans, negative is a delay from the moment of
// processing, and 0 means no delay.
void AudioManager::ScheduleSource(AudioPlayback& source, double time)
{
    source.m_ScheduledTime = time;
    m_Scheduled.PushBack(source.m_ScheduledNode);
}

void AudioManager::ProcessScheduledSources()
{
    // The clock is read under the mixer's lock: not for an empty schedule.
    if (m_Scheduled.GetHead() == nullptr)
        return;
    // Read once for the whole pass, so sources with equal relative delays start on the same
    // sample.
    const std::uint64_t clock = GetDSPClock();
    while (AudioListNode<AudioPlayback>* node = m_Scheduled.GetHead())
    {
        AudioPlayback& source = *node->GetOwner();
        // Unlinking the head is what moves the loop on to the next source.
        node->Unlink();
        AudioKit::Channel channel = source.GetChannel();
        const double t = source.m_ScheduledTime;
        if (t != 0.0)
        {
            int rate = 0;
            m_System->GetSoftwareFormat(&rate, nullptr, nullptr);
            // At rate 48000 with 48000 paused clocks, a time of 2 gives 96000 + 48000 = 144000. A
            // time of -0.5 gives 24000 plus the current clock.
            const std::uint64_t start = t > 0.0 ? std::uint64_t(t * rate) + m_PausedDSPClocks
                                                : std::uint64_t(-t * rate) + clock;
            channel.SetDelay(AudioKit::kDelayDSPClockStart, unsigned(start >> 32), unsigned(start));
            // Tells SetPause to shift this start when a listener pause ends.
            source.SetHasScheduledStart(true);
        }
        const bool pause = source.IsPaused() || m_Paused;
        // The delay is set before the channel may be unpaused, otherwise it could sound ahead of
        // its start. A running listener pause holds the source back even if it is not paused
        // itself.
        channel.SetPaused(pause);
        (pause ? m_PausedSources : m_Playing).PushBack(source.m_PlayingNode);
    }
}

// Scheduled sources come first, so those that join m_Playing are updated in the same frame. The
// kit's own update comes last and sees the changes of all sources and zones.
void AudioManager::Update()
{
    RUVOV_ASSERT(Thread::CurrentThreadIsMainThread());
    if (m_System == nullptr)
        return;
    ProcessScheduledSources();
    for (AudioListNode<AudioPlayback>* node = m_Playing.GetHead(); node != nullptr;)
    {
        // Fetched before the update, so the walk goes on even if the source leaves the list during
        // it.
        AudioListNode<AudioPlayback>* next = node->GetNext();
        node->GetOwner()->Update();
        node = next;
    }
    for (AudioListNode<AudioReverbZone>* node = m_ReverbZones.GetHead(); node != nullptr; node = node->GetNext())
        node->GetOwner()->Update();
    m_System->Update();
}

// Reaches the playing sources only; schedule, zones and the kit's update belong to the frame.
void AudioManager::FixedUpdate()
{
    RUVOV_ASSERT(Thread::CurrentThreadIsMainThread());
    if (m_System == nullptr)
        return;
    for (AudioListNode<AudioPlayback>* node = m_Playing.GetHead(); node != nullptr;)
    {
        AudioListNode<AudioPlayback>* next = node->GetNext();
        node->GetOwner()->FixedUpdate();
        node = next;
    }
}

// Creates a sound from a path or, when the mode says so, from memory or user data. Returns null on
// failure. The info is changed in place, so the caller may find another suggested type in it
// afterwards.
AudioKit::Sound* AudioManager::CreateSound(const char* nameOrData, AudioKit::CreateSoundInfo& info, unsigned mode,
                                           bool useHardware)
{
    if (m_System == nullptr)
        return nullptr;
    constexpr unsigned kNotAPath =
        AudioKit::kModeOpenUser | AudioKit::kModeOpenMemory | AudioKit::kModeOpenMemoryPoint | AudioKit::kModeUnicode;
    // Declared outside the block because nameOrData may point into it for both creation attempts
    // below.
    std::u16string wideName;
    if ((mode & kNotAPath) == 0)
    {
        ConvertUTF8toUTF16Array(std::string_view(nameOrData != nullptr ? nameOrData : ""), wideName);
        wideName.push_back(0);
        wideName.push_back(0);
        nameOrData = reinterpret_cast<const char*>(wideName.c_str());
        mode |= AudioKit::kModeUnicode;
    }
    if ((mode & AudioKit::kModeCreateStream) != 0)
    {
        // An MPEG stream is first tried as an audio queue. If the kit answers with a format error,
        // the retry below asks for plain MPEG.
        if (info.suggestedSoundType == AudioKit::kTypeMPEG)
            info.suggestedSoundType = AudioKit::kTypeAudioQueue;
        info.decoderPolicy = useHardware ? 0 : 1;
    }
    AudioKit::Sound* sound = nullptr;
    int result = m_System->CreateSound(nameOrData, mode, &info, &sound);
    if (result == AudioKit::kErrFormat)
    {
        info.suggestedSoundType = AudioKit::kTypeMPEG;
        result = m_System->CreateSound(nameOrData, mode, &info, &sound);
    }
    if (result != AudioKit::kOK)
    {
        StoreLastError(result);
        return nullptr;
    }
    // Looping is off on every sound handed out, whatever the creation mode said.
    sound->SetMode(AudioKit::kModeLoopOff);
    return sound;
}

// Creates a sound whose data comes from a download through the stream callbacks. They are given
// the address of the download, so it has to stay alive while the sound reads from it.
AudioKit::Sound* AudioManager::CreateSoundFromWWW(WWW& download, bool threeD, int type, int format, int frequency,
                                                  int channels, bool stream, bool compressed)
{
    if (m_System == nullptr)
        return nullptr;
    AudioKit::CreateSoundInfo info;
    info.decodeBufferSize = 16384;
    info.suggestedSoundType = type;
    info.format = format;
    info.defaultFrequency = frequency;
    info.channelCount = channels;
    info.userData = &download;
    info.userOpen = &WWWStreamOpen;
    info.userClose = &WWWStreamClose;
    info.userRead = &WWWStreamRead;
    info.userSeek = &WWWStreamSeek;
    unsigned mode = AudioKit::kModeLoopNormal | AudioKit::kMode3DCustomRolloff;
    if (type == AudioKit::kTypeRaw)
        mode |= AudioKit::kModeOpenRaw;
    mode |= type == AudioKit::kTypeMPEG ? unsigned(AudioKit::kModeMPEGSearch) : unsigned(AudioKit::kModeIgnoreTags);
    mode |= threeD ? (AudioKit::kMode3D | AudioKit::kModeSoftware) : (AudioKit::kMode2D | AudioKit::kModeSoftware);
    // Streaming takes precedence over compressed: with both set, only the stream flag is added.
    mode |= stream ? AudioKit::kModeCreateStream
                   : compressed ? AudioKit::kModeCreateCompressedSample : AudioKit::kModeCreateSample;
    if (type == AudioKit::kTypeMPEG && !stream)
        mode |= AudioKit::kModeAccurateTime;
    AudioKit::Sound* sound = nullptr;
    // Calls the system directly, because the name is really the download's address, and this
    // class's own CreateSound would convert it as a path.
    const int result = m_System->CreateSound(reinterpret_cast<const char*>(&download), mode, &info, &sound);
    if (result != AudioKit::kOK)
    {
        StoreLastError(result);
        return nullptr;
    }
    sound->SetMode(AudioKit::kModeLoopOff);
    return sound;
}

// During a listener pause the channel starts paused even if the caller asked otherwise. On a kit
// failure the error is stored and the channel is still returned; without a system it is a default
// one and the last error stays unchanged.
AudioKit::Channel AudioManager::PlaySound(AudioKit::Sound& sound, bool paused)
{
    AudioKit::Channel channel;
    if (m_System == nullptr)
        return channel;
    const int result = m_System->PlaySound(AudioKit::kChannelFree, &sound, paused || m_Paused, &channel);
    if (result != AudioKit::kOK)
        StoreLastError(result);
    return channel;
}

// Made on first use and kept until the system closes, so callers should not hold the pointer
// beyond that. Null without a system.
AudioScriptBufferManager* AudioManager::GetScriptBuffers()
{
    if (m_ScriptBuffers == nullptr && m_System != nullptr)
    {
        MonoManager* scripts = GetMonoManagerIfExists();
        unsigned length = 0;
        int outputs = 0, inputs = 0;
        m_System->GetDSPBufferSize(&length, nullptr);
        m_System->GetSoftwareFormat(nullptr, &outputs, &inputs);
        // The size covers the larger channel count: length 1024 with 2 outputs and 1 input gives
        // 2048 samples.
        m_ScriptBuffers = std::make_unique<AudioScriptBufferManager>(
            scripts != nullptr ? scripts->GetCommonClasses().floatSingle : nullptr, 4096u,
            length * unsigned(std::max(outputs, inputs)));
    }
    return m_ScriptBuffers.get();
}
