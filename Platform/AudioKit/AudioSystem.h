#pragma once
// The kit's sound system: the host's drivers, the output (no sound or a WAV
// file), speaker mode, DSP buffer, the channels, the group tree, 3D
// settings and listener, and the mixer thread with its 64-bit DSP clock.
// The mixer runs at 44100 Hz in blocks of the DSP buffer length (1024 by
// default) and accepts sounds of one or two channels.
//
// Effect units: a group whose chain holds units mixes its channels and the
// groups below it into a block of its own, runs its units over the block in
// the order they were added, and passes the result up to the next group
// with units (or to the output). A channel can also play a unit: the unit
// then runs over a silent block of the output channel count and its output
// is the channel's sound. The 3D reverbs (Reverb3D.h) are added last.
//
// Determinism: the mixer mixes only what it is handed. Update hands it the
// samples that the settable clock (SetClock) covered since Init, rate x
// elapsed time, and waits until they are mixed; MixSamples hands a count
// directly. A run with the same clock readings therefore writes the same
// output bytes.
#include "Platform/AudioKit/AudioKitTypes.h"
#include "Platform/AudioKit/AudioOutput.h"
#include "Platform/AudioKit/Channel.h"
#include "Platform/AudioKit/ChannelGroup.h"
#include "Platform/AudioKit/DSP.h"
#include "Platform/AudioKit/HostAudioDrivers.h"
#include "Platform/AudioKit/Reverb3D.h"
#include "Platform/AudioKit/Sound.h"
#include "Platform/AudioKit/Spatial3D.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace AudioKit
{
constexpr int kMixRate = 44100;
constexpr int kMaxInputChannels = 2;
constexpr unsigned kDefaultDSPBufferLength = 1024;
constexpr int kDefaultDSPBufferCount = 4;

int CreateSystem(System** system);
// Stored only: the kit logs nothing.
int SetDebugLevel(int level);
int GetDebugLevel();
// Output channels of a speaker mode.
int SpeakerModeChannelCount(int speakerMode);

using ClockFunction = double (*)();

class System
{
public:
    int GetNumDrivers(int* count);
    int SetOutput(int output);
    int GetOutput(int* output) const;
    int GetDriver(int* driver) const;
    int SetDriver(int driver);
    int GetDriverCaps(int driver, int* capabilities, int* minimumFrequency, int* maximumFrequency, int* speakerMode);
    int SetSpeakerMode(int speakerMode);
    int GetSpeakerMode(int* speakerMode) const;
    int SetDSPBufferSize(unsigned length, int count);
    int GetDSPBufferSize(unsigned* length, int* count) const;
    int Init(int maxChannels, unsigned flags, void* extraDriverData);
    int SetStreamBufferSize(unsigned size, unsigned unit);
    int SetCallback(SystemCallback callback);
    int Set3DRolloffCallback(RolloffCallback callback);
    int GetMasterChannelGroup(ChannelGroup** group);
    int CreateChannelGroup(const char* name, ChannelGroup** group);
    int Set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale);
    int Get3DSettings(float* dopplerScale, float* distanceFactor, float* rolloffScale) const;
    int GetDSPClock(unsigned* high, unsigned* low) const;
    int GetSoftwareFormat(int* sampleRate, int* outputChannels, int* maxInputChannels) const;
    // From a path (UTF-8, or UTF-16 with kModeUnicode), from memory
    // (kModeOpenMemory copies, kModeOpenMemoryPoint reads in place) or
    // through the file callbacks of info.
    int CreateSound(const char* nameOrData, unsigned mode, const CreateSoundInfo* info, Sound** sound);
    int PlaySound(int channelIndex, Sound* sound, bool paused, Channel* channel);
    // A built-in unit of a kind (DSPType).
    int CreateDSPByType(int type, DSP** dsp);
    // A custom unit; the description's read callback runs on the mixer thread.
    int CreateDSP(const DSPDescription* description, DSP** dsp);
    // Plays a unit as a channel's sound; it leaves any group chain first.
    int PlayDSP(int channelIndex, DSP* dsp, bool paused, Channel* channel);
    int CreateReverb(Reverb3D** reverb);
    int Set3DListenerAttributes(int listener, const Vector* position, const Vector* velocity, const Vector* forward,
                                const Vector* up);
    int GetChannelsPlaying(int* count) const;
    // Reports a changed driver list to the system callback, then mixes what
    // the clock covered since the last update.
    int Update();
    // The clock Update reads (seconds); without one Update mixes nothing.
    int SetClock(ClockFunction clock);
    // Mixes `samples` frames now and waits for them.
    int MixSamples(std::uint64_t samples);
    // Stops every channel, ends the mixer and the output; sounds and groups stay.
    int Close();
    // Closes and frees the system with its sounds and groups.
    int Release();

    // The kit's own use (channels, groups and sounds call back into it).
    struct Slot;
    Slot* FindSlot(const Channel& channel);
    std::recursive_mutex& GetLock() const { return m_Lock; }
    void EndSlot(int index);
    // A channel's user data without the lock (the rolloff callback reads it
    // for every 3D channel); kErrInvalidHandle once its play has ended.
    // Inline, so that the callback's read costs a few loads.
    int ReadUserData(const Channel& channel, void** userData) const;
    // Under the lock, for the channel's live slot.
    void WriteUserData(int index, void* userData);
    // The first free channel slot, or null.
    Slot* FindFreeSlot();
    // Makes the free slot a fresh channel on the master group; its handle.
    Channel StartSlot(Slot& slot, bool paused, float frequency, unsigned mode);
    void ForgetSound(Sound* sound);
    void ForgetGroup(ChannelGroup* group);
    bool OwnsDSP(const DSP* dsp) const { return m_DSPs.count(const_cast<DSP*>(dsp)) != 0; }
    // Takes the unit out of its group's chain and ends a channel that plays it.
    void DisconnectDSP(DSP* dsp);
    void ForgetDSP(DSP* dsp);
    void ForgetReverb(Reverb3D* reverb);
    ChannelGroup* GetMaster() const { return m_Master.get(); }

    System();
    ~System();

private:
    void MixerThread();
    void MixBlock(std::size_t frames);
    void MixSlot(int index, std::size_t frames, float* mix);
    void MixDSPSlot(Slot& slot, std::size_t frames, float* mix);
    float* MixDestination(ChannelGroup* group);
    void ProcessGroups(std::size_t frames, std::size_t outputChannels);
    void AddReverbs(std::size_t frames, std::size_t outputChannels);
    float ThreeDGain(int index, const Slot& slot);
    ListenerFrame Listener() const;
    float SlotPan(const Slot& slot) const;
    double SlotStep(const Slot& slot) const;
    int OpenOutput();
    int CreateSoundUnchecked(const char* nameOrData, unsigned mode, const CreateSoundInfo* info, Sound** sound);
    bool SpeakerModeAccepted(int speakerMode) const;

    // Each slot's live play and user data, written under the lock and read
    // without it: a read takes the data between two reads of the play and
    // answers only when both match the handle. Made once, so never moved.
    struct SlotTag
    {
        std::atomic<std::uint64_t> play{0}; // generation << 1 | 1 while active
        std::atomic<void*> userData{nullptr};
    };
    static std::uint64_t LivePlay(std::uint32_t generation) { return (std::uint64_t(generation) << 1) | 1u; }
    static constexpr int kMaxChannelCount = 4093;
    std::unique_ptr<SlotTag[]> m_Tags;

    mutable std::recursive_mutex m_Lock;
    std::vector<HostAudioDriver> m_Drivers;
    unsigned m_DriversGeneration = 0;
    int m_Driver = 0;
    int m_OutputType = kOutputAutodetect;
    int m_SpeakerMode = kSpeakerStereo;
    unsigned m_BufferLength = kDefaultDSPBufferLength;
    int m_BufferCount = kDefaultDSPBufferCount;
    bool m_Initialized = false;
    std::unique_ptr<AudioOutput> m_Output;
    std::vector<Slot> m_Slots;
    std::unique_ptr<ChannelGroup> m_Master;
    std::set<ChannelGroup*> m_Groups;
    std::set<Sound*> m_Sounds;
    std::set<DSP*> m_DSPs;
    std::vector<Reverb3D*> m_Reverbs; // in creation order
    unsigned m_GroupSequence = 0;
    std::vector<ChannelGroup*> m_ProcessingGroups;
    std::vector<float> m_SlotMix, m_ReverbSend, m_ReverbWet, m_DSPInput;
    SystemCallback m_Callback = nullptr;
    RolloffCallback m_Rolloff = nullptr;
    float m_DopplerScale = 1.0f, m_DistanceFactor = 1.0f, m_RolloffScale = 1.0f;
    Vector m_ListenerPosition, m_ListenerVelocity, m_ListenerForward{0, 0, 1}, m_ListenerUp{0, 1, 0};
    std::uint64_t m_DSPClock = 0;
    std::vector<float> m_Mix;
    std::vector<float> m_Frame;

    ClockFunction m_Clock = nullptr;
    double m_ClockStart = 0.0;
    std::uint64_t m_ClockSamples = 0;

    std::mutex m_PumpLock;
    std::condition_variable m_PumpWake;
    std::condition_variable m_PumpDone;
    std::uint64_t m_PumpRequest = 0;
    bool m_PumpQuit = false;
    std::thread m_Mixer;
};

struct System::Slot
{
    bool active = false;
    std::uint32_t generation = 1;
    Sound* sound = nullptr;
    DSP* dsp = nullptr; // played instead of a sound
    ChannelGroup* group = nullptr;
    bool paused = false;
    bool mute = false;
    float volume = 1.0f;
    float frequency = 0.0f;
    float pan = 0.0f;
    int priority = 128;
    unsigned mode = 0;
    double position = 0.0; // in frames of the sound
    std::uint64_t startClock = 0;
    Vector position3D, velocity3D;
    float minDistance = 1.0f, maxDistance = 10000.0f;
    float dopplerLevel = 1.0f, panLevel3D = 1.0f, spread = 0.0f;
    float reverbSend = 1.0f;
    float coneInside = 360.0f, coneOutside = 360.0f, coneOutsideVolume = 1.0f;
};

inline int System::ReadUserData(const Channel& channel, void** userData) const
{
    const int index = channel.GetSlot();
    if (channel.GetSystem() != this || index < 0 || index >= kMaxChannelCount)
        return kErrInvalidHandle;
    const SlotTag& tag = m_Tags[std::size_t(index)];
    const std::uint64_t live = LivePlay(channel.GetGeneration());
    if (tag.play.load(std::memory_order_acquire) != live)
        return kErrInvalidHandle;
    void* data = tag.userData.load(std::memory_order_acquire);
    std::atomic_thread_fence(std::memory_order_acquire);
    if (tag.play.load(std::memory_order_relaxed) != live)
        return kErrInvalidHandle;
    *userData = data;
    return kOK;
}
} // namespace AudioKit
