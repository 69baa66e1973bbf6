/*
 * Keeps the state of the sound system: settings, drivers, the sets of sounds, groups, units and
 * reverbs it owns, and the fixed array of slots that channels play in. Settings are made first,
 * then Init opens the output and starts the mixer thread, and Close undoes both. Update turns
 * clock time into a number of samples and MixSamples hands that to the mixer thread and waits for
 * it. Two locks are involved: m_Lock guards the state and is held by the mixer while it mixes,
 * m_PumpLock guards only the request. Channels are handles of slot index and generation, so a
 * handle to an ended play no longer resolves.
 */
#include "Platform/AudioKit/AudioSystem.h"

#include "Platform/AudioKit/KitProcess.h"
#include "Platform/ScriptRuntime/Unicode.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace AudioKit
{
namespace
{
// Reads the bytes behind a char pointer as UTF-16 units up to a zero unit. The view points into
// the caller's memory, which must outlive it.
std::u16string_view WideName(const char* name)
{
    const auto* units = reinterpret_cast<const char16_t*>(name);
    std::size_t length = 0;
    while (units[length] != 0)
        ++length;
    return {units, length};
}
} // namespace

int CreateSystem(System** system)
{
    if (system == nullptr)
        return kErrInvalidParam;
    *system = new System;
    return kOK;
}

// The level belongs to the process, not to one System, so each instance shares it.
int SetDebugLevel(int level)
{
    gKitProcess.debugLevel = level;
    return kOK;
}

int GetDebugLevel() { return gKitProcess.debugLevel; }

// Looks the mode up in a table, so mode 5 gives 6 channels. A mode outside the table counts as
// stereo, so callers get a usable channel count in any case.
int SpeakerModeChannelCount(int speakerMode)
{
    static constexpr int kChannels[kSpeakerModeCount] = {2, 1, 2, 4, 5, 6, 8, 2};
    return speakerMode >= 0 && speakerMode < kSpeakerModeCount ? kChannels[speakerMode] : 2;
}

// The tags are allocated once for the largest channel count Init accepts, so each slot index has a
// tag. The driver list is stored with its generation, by which Update notices a change. The master
// group is held apart from m_Groups, so ForgetGroup does not find it there.
System::System()
    : m_Tags(std::make_unique<SlotTag[]>(kMaxChannelCount)), m_Drivers(GetHostAudioDrivers()),
      m_DriversGeneration(GetHostAudioDriversGeneration())
{
    m_Master = std::make_unique<ChannelGroup>(*this, "master");
}

System::~System()
{
    // Close comes first: it joins the mixer thread and ends the channels, which hold plain
    // pointers to the objects deleted below.
    Close();
    for (DSP* dsp : m_DSPs)
        delete dsp;
    for (Reverb3D* reverb : m_Reverbs)
        delete reverb;
    for (Sound* sound : m_Sounds)
        delete sound;
    for (ChannelGroup* group : m_Groups)
        delete group;
}

int System::GetNumDrivers(int* count)
{
    if (count == nullptr)
        return kErrInvalidParam;
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    *count = int(m_Drivers.size());
    return kOK;
}

int System::SetOutput(int output)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (m_Initialized)
        return kErrInitialized;
    if (output != kOutputAutodetect && output != kOutputNoSound && output != kOutputWavWriter)
        return kErrInvalidParam;
    m_OutputType = output;
    return kOK;
}

int System::GetOutput(int* output) const
{
    if (output == nullptr)
        return kErrInvalidParam;
    *output = m_OutputType;
    return kOK;
}

int System::GetDriver(int* driver) const
{
    if (driver == nullptr)
        return kErrInvalidParam;
    *driver = m_Driver;
    return kOK;
}

int System::SetDriver(int driver)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (driver < 0 || driver >= int(m_Drivers.size()))
        return kErrInvalidParam;
    m_Driver = driver;
    // On a running system the new driver's output replaces the old one at once. The mixer writes
    // under the same lock, so it cannot be in the middle of a block here.
    return m_Initialized ? OpenOutput() : int(kOK);
}

int System::GetDriverCaps(int driver, int* capabilities, int* minimumFrequency, int* maximumFrequency,
                          int* speakerMode)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (driver < 0 || driver >= int(m_Drivers.size()))
        return kErrInvalidParam;
    if (capabilities != nullptr)
        *capabilities = m_Drivers[std::size_t(driver)].capabilities;
    if (minimumFrequency != nullptr)
        *minimumFrequency = kMixRate;
    if (maximumFrequency != nullptr)
        *maximumFrequency = kMixRate;
    if (speakerMode != nullptr)
        *speakerMode = m_Drivers[std::size_t(driver)].speakerMode;
    return kOK;
}

// Bit n of the driver's mask stands for mode n: a mask of 6 (binary 110) accepts modes 1 and 2.
// Without a real driver behind the output, any mode passes. The caller must have checked the
// range, since the mode is used as a shift count.
bool System::SpeakerModeAccepted(int speakerMode) const
{
    if (m_OutputType == kOutputNoSound || m_Driver >= int(m_Drivers.size()))
        return true;
    return (m_Drivers[std::size_t(m_Driver)].speakerModeMask >> speakerMode) & 1u;
}

int System::SetSpeakerMode(int speakerMode)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    // The output is opened with this mode's channel count and the mixer sizes its blocks by it, so
    // the mode must stay fixed while the output is open.
    if (m_Initialized)
        return kErrInitialized;
    if (speakerMode < 0 || speakerMode >= kSpeakerModeCount)
        return kErrInvalidParam;
    if (!SpeakerModeAccepted(speakerMode))
        return kErrInvalidSpeaker;
    m_SpeakerMode = speakerMode;
    return kOK;
}

int System::GetSpeakerMode(int* speakerMode) const
{
    if (speakerMode == nullptr)
        return kErrInvalidParam;
    *speakerMode = m_SpeakerMode;
    return kOK;
}

int System::SetDSPBufferSize(unsigned length, int count)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (m_Initialized)
        return kErrInitialized;
    // The length is the largest block the mixer makes at a time: with 1024, a request for 2500
    // samples is mixed as 1024, 1024 and 452.
    if (length < 64 || length > 16384 || count < 2 || count > 16)
        return kErrInvalidParam;
    m_BufferLength = length;
    m_BufferCount = count;
    return kOK;
}

int System::GetDSPBufferSize(unsigned* length, int* count) const
{
    if (length != nullptr)
        *length = m_BufferLength;
    if (count != nullptr)
        *count = m_BufferCount;
    return kOK;
}

// Writes to a file only if the output is not the no-sound one, the driver index exists and that
// driver has a path; otherwise blocks are dropped. m_Output is replaced only on success, so after
// a failure the previous output, if there was one, stays in place.
int System::OpenOutput()
{
    const bool toFile = m_OutputType != kOutputNoSound && m_Driver < int(m_Drivers.size()) &&
                        !m_Drivers[std::size_t(m_Driver)].wavPath.empty();
    if (!toFile)
    {
        m_Output = std::make_unique<NullOutput>();
        return kOK;
    }
    std::unique_ptr<WavOutput> file =
        WavOutput::Open(m_Drivers[std::size_t(m_Driver)].wavPath, kMixRate, SpeakerModeChannelCount(m_SpeakerMode));
    if (file == nullptr)
        return kErrOutputInit;
    m_Output = std::move(file);
    return kOK;
}

int System::Init(int maxChannels, unsigned, void*)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (m_Initialized)
        return kErrInitialized;
    if (maxChannels < 1 || maxChannels > kMaxChannelCount)
        return kErrInvalidParam;
    // The output is the step that can be refused, so it comes before the slots and the thread: on
    // an error nothing has been started and the system stays uninitialized.
    if (const int result = OpenOutput(); result != kOK)
        return result;
    m_Slots.assign(std::size_t(maxChannels), Slot{});
    m_DSPClock = 0;
    m_ClockSamples = 0;
    m_ClockStart = m_Clock != nullptr ? m_Clock() : 0.0;
    // Close leaves this flag set. Without the reset, the thread of a second Init would quit at
    // once.
    m_PumpQuit = false;
    m_PumpRequest = 0;
    // The thread starts after the slots, clock and output are ready, because it uses them as soon
    // as samples are requested.
    m_Mixer = std::thread(&System::MixerThread, this);
    m_Initialized = true;
    return kOK;
}

int System::SetStreamBufferSize(unsigned size, unsigned unit)
{
    if (size == 0 || (unit != kTimeUnitRawBytes && unit != kTimeUnitMS && unit != kTimeUnitPCM))
        return kErrInvalidParam;
    return kOK; // streams decode as the mixer asks; nothing is buffered ahead
}

int System::SetCallback(SystemCallback callback)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    m_Callback = callback;
    return kOK;
}

int System::Set3DRolloffCallback(RolloffCallback callback)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    m_Rolloff = callback;
    return kOK;
}

int System::GetMasterChannelGroup(ChannelGroup** group)
{
    if (group == nullptr)
        return kErrInvalidParam;
    *group = m_Master.get();
    return kOK;
}

int System::CreateChannelGroup(const char* name, ChannelGroup** group)
{
    if (group == nullptr)
        return kErrInvalidParam;
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    auto* created = new ChannelGroup(*this, name != nullptr ? name : "");
    // The mixer processes groups of equal depth by this number, so their order follows creation
    // and not their addresses.
    created->m_Sequence = ++m_GroupSequence;
    m_Groups.insert(created);
    m_Master->AddGroup(created);
    *group = created;
    return kOK;
}

int System::Set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale)
{
    // The tests are negated so that NaN is refused too. The distance factor must be above zero
    // because the mixer divides by it.
    if (!(dopplerScale >= 0.0f) || !(distanceFactor > 0.0f) || !(rolloffScale >= 0.0f))
        return kErrInvalidParam;
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    m_DopplerScale = dopplerScale;
    m_DistanceFactor = distanceFactor;
    m_RolloffScale = rolloffScale;
    return kOK;
}

int System::Get3DSettings(float* dopplerScale, float* distanceFactor, float* rolloffScale) const
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (dopplerScale != nullptr)
        *dopplerScale = m_DopplerScale;
    if (distanceFactor != nullptr)
        *distanceFactor = m_DistanceFactor;
    if (rolloffScale != nullptr)
        *rolloffScale = m_RolloffScale;
    return kOK;
}

int System::GetDSPClock(unsigned* high, unsigned* low) const
{
    if (high == nullptr || low == nullptr)
        return kErrInvalidParam;
    // Both halves are taken under one lock, so a block finishing between them cannot tear the
    // value. A clock of 4294967297 gives high 1 and low 1.
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    *high = unsigned(m_DSPClock >> 32);
    *low = unsigned(m_DSPClock);
    return kOK;
}

int System::GetSoftwareFormat(int* sampleRate, int* outputChannels, int* maxInputChannels) const
{
    if (sampleRate != nullptr)
        *sampleRate = kMixRate;
    if (outputChannels != nullptr)
        *outputChannels = SpeakerModeChannelCount(m_SpeakerMode);
    if (maxInputChannels != nullptr)
        *maxInputChannels = kMaxInputChannels;
    return kOK;
}

// Wraps CreateSoundUnchecked so that running out of memory comes back as an error code. The result
// is nulled first and filled in only at the very end, so a failed call leaves null.
int System::CreateSound(const char* nameOrData, unsigned mode, const CreateSoundInfo* info, Sound** sound)
{
    if (sound == nullptr)
        return kErrInvalidParam;
    *sound = nullptr;
    try
    {
        return CreateSoundUnchecked(nameOrData, mode, info, sound);
    }
    catch (const std::bad_alloc&)
    {
        return kErrMemory;
    }
}

// Builds the sound in stages: a byte source, a decoder that takes the source over, then the Sound
// that takes the decoder over. Each stage is held by a unique_ptr, so an early return frees what
// exists so far. The source is chosen in order: the caller's open callback, then memory, then a
// file by name.
int System::CreateSoundUnchecked(const char* nameOrData, unsigned mode, const CreateSoundInfo* info, Sound** sound)
{
    // The caller states the size of its structure; another size means another layout, whose fields
    // could not be read correctly.
    if (info != nullptr && info->size != int(sizeof(CreateSoundInfo)))
        return kErrInvalidParam;
    const CreateSoundInfo none;
    const CreateSoundInfo& with = info != nullptr ? *info : none;
    std::unique_ptr<SoundSource> source;
    int result = kOK;
    if (with.userOpen != nullptr)
        result = UserFileSource::Open(nameOrData, (mode & kModeUnicode) != 0, with, source);
    else if ((mode & (kModeOpenMemory | kModeOpenMemoryPoint)) != 0)
    {
        if (nameOrData == nullptr || with.length == 0)
            return kErrInvalidParam;
        source = std::make_unique<MemorySource>(nameOrData, with.length, (mode & kModeOpenMemoryPoint) != 0);
    }
    else if ((mode & kModeOpenUser) != 0 || nameOrData == nullptr)
        return kErrInvalidParam;
    else
    {
        const std::string path = (mode & kModeUnicode) != 0 ? ScriptRuntime::UTF16ToUTF8(WideName(nameOrData))
                                                            : std::string(nameOrData);
        result = FileSource::Open(path, with.fileOffset, with.length, source);
    }
    if (result != kOK)
        return result;

    // Ask for the size now, as the source is moved into the decoder below.
    const std::uint64_t bytes = source->Size();
    const int type = (mode & kModeOpenRaw) != 0 ? int(kTypeRaw) : with.suggestedSoundType;
    std::unique_ptr<SoundDecoder> decoder;
    result = OpenSoundDecoder(std::move(source), type, with, decoder);
    if (result != kOK)
        return result;
    auto created = std::make_unique<Sound>(*this, mode, std::move(decoder), bytes);
    // Sounds that are not streams are decoded completely here, before the lock is taken, so a long
    // decode does not hold up the mixer.
    if ((mode & kModeCreateStream) == 0)
    {
        result = created->DecodeWhole();
        if (result != kOK)
            return result;
    }
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    // Inserted before the unique_ptr lets go, so the sound is still freed if the insertion throws.
    m_Sounds.insert(created.get());
    *sound = created.release();
    return kOK;
}

int System::PlaySound(int channelIndex, Sound* sound, bool paused, Channel* channel)
{
    // The handle is reset before any check, so a refused play leaves the caller with an empty
    // channel and not an older one.
    if (channel != nullptr)
        *channel = Channel();
    if (sound == nullptr || channel == nullptr || channelIndex != kChannelFree)
        return kErrInvalidParam;
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (!m_Initialized)
        return kErrUninitialized;
    // The pointer is looked up before it is dereferenced, so one that is not in the set is refused
    // without touching its memory.
    if (m_Sounds.count(sound) == 0)
        return kErrInvalidHandle;
    Slot* free = FindFreeSlot();
    if (free == nullptr)
        return kErrChannelAlloc;
    // A stream has a single read position, so its earlier channel must end before the rewind. That
    // channel still holds its slot during the search above, so replaying a stream needs a second
    // free slot.
    if (sound->IsStream())
    {
        if (sound->m_StreamChannelSlot >= 0)
            EndSlot(sound->m_StreamChannelSlot); // a stream feeds one channel
        sound->RewindStream();
        sound->m_StreamChannelSlot = int(free - m_Slots.data());
    }
    *channel = StartSlot(*free, paused, float(sound->GetFrequency()), sound->m_Mode);
    // Set after StartSlot, which clears the whole slot. The lock is still held, so the mixer
    // cannot meet an active slot that has neither sound nor unit.
    free->sound = sound;
    return kOK;
}

System::Slot* System::FindFreeSlot()
{
    auto free = std::find_if(m_Slots.begin(), m_Slots.end(), [](const Slot& slot) { return !slot.active; });
    return free == m_Slots.end() ? nullptr : &*free;
}

// Resets a free slot for a new play on the master group. The generation is carried over the reset,
// because it is what tells this play's handle from those of earlier ones.
Channel System::StartSlot(Slot& slot, bool paused, float frequency, unsigned mode)
{
    const std::uint32_t generation = slot.generation;
    slot = Slot{};
    slot.active = true;
    slot.generation = generation;
    slot.group = m_Master.get();
    slot.paused = paused;
    slot.frequency = frequency;
    slot.mode = mode;
    const int index = int(&slot - m_Slots.data());
    SlotTag& tag = m_Tags[std::size_t(index)];
    tag.userData.store(nullptr, std::memory_order_relaxed);
    // Published last and with release order: a reader that loads this value with acquire order
    // also sees the cleared user data, not the pointer of the slot's previous play.
    tag.play.store(LivePlay(generation), std::memory_order_release);
    return Channel(this, index, generation);
}

int System::CreateDSPByType(int type, DSP** dsp)
{
    if (dsp == nullptr)
        return kErrInvalidParam;
    *dsp = nullptr;
    // Made before the lock is taken; a type without an effect is refused before a unit exists.
    std::unique_ptr<DSPEffect> effect = CreateDSPEffect(type);
    if (effect == nullptr)
        return kErrInvalidParam;
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (!m_Initialized)
        return kErrUninitialized;
    *dsp = new DSP(*this, type, std::move(effect));
    m_DSPs.insert(*dsp);
    return kOK;
}

int System::CreateDSP(const DSPDescription* description, DSP** dsp)
{
    if (dsp == nullptr)
        return kErrInvalidParam;
    *dsp = nullptr;
    if (description == nullptr)
        return kErrInvalidParam;
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (!m_Initialized)
        return kErrUninitialized;
    *dsp = new DSP(*this, *description);
    m_DSPs.insert(*dsp);
    return kOK;
}

int System::PlayDSP(int channelIndex, DSP* dsp, bool paused, Channel* channel)
{
    if (channel != nullptr)
        *channel = Channel();
    if (dsp == nullptr || channel == nullptr || channelIndex != kChannelFree)
        return kErrInvalidParam;
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (!m_Initialized)
        return kErrUninitialized;
    if (!OwnsDSP(dsp))
        return kErrInvalidHandle;
    Slot* free = FindFreeSlot();
    if (free == nullptr)
        return kErrChannelAlloc;
    // A unit runs in one place at a time, so playing it takes it out of its group and ends its
    // earlier channel. This waits until a free slot is found, so a play that fails for lack of one
    // leaves the unit where it was.
    DisconnectDSP(dsp);
    *channel = StartSlot(*free, paused, float(kMixRate), kMode2D);
    free->dsp = dsp;
    dsp->m_PlayingChannel = *channel;
    return kOK;
}

int System::CreateReverb(Reverb3D** reverb)
{
    if (reverb == nullptr)
        return kErrInvalidParam;
    *reverb = nullptr;
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (!m_Initialized)
        return kErrUninitialized;
    *reverb = new Reverb3D(*this);
    m_Reverbs.push_back(*reverb);
    return kOK;
}

int System::Set3DListenerAttributes(int listener, const Vector* position, const Vector* velocity,
                                    const Vector* forward, const Vector* up)
{
    // There is a single listener, index 0. A null vector leaves that attribute as it was, so a
    // caller can move the listener without restating its orientation.
    if (listener != 0)
        return kErrInvalidParam;
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (position != nullptr)
        m_ListenerPosition = *position;
    if (velocity != nullptr)
        m_ListenerVelocity = *velocity;
    if (forward != nullptr)
        m_ListenerForward = *forward;
    if (up != nullptr)
        m_ListenerUp = *up;
    return kOK;
}

int System::GetChannelsPlaying(int* count) const
{
    if (count == nullptr)
        return kErrInvalidParam;
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    *count = int(std::count_if(m_Slots.begin(), m_Slots.end(), [](const Slot& slot) { return slot.active; }));
    return kOK;
}

// Follows two outside sources, the host's driver list and the clock. A changed list is copied and
// reported; elapsed time is mixed before the call returns.
int System::Update()
{
    if (const unsigned generation = GetHostAudioDriversGeneration(); generation != m_DriversGeneration)
    {
        {
            std::lock_guard<std::recursive_mutex> lock(m_Lock);
            m_DriversGeneration = generation;
            m_Drivers = GetHostAudioDrivers();
            // The list may have become shorter than the chosen index, so fall back to the first
            // driver. The open output is left alone here.
            if (m_Driver >= int(m_Drivers.size()))
                m_Driver = 0;
        }
        // Called after the lock is released. A callback that mixes would otherwise hang: it would
        // wait for the mixer thread, which needs m_Lock.
        if (m_Callback != nullptr)
            m_Callback(this, kSystemCallbackDeviceListChanged, nullptr, nullptr);
    }
    if (!m_Initialized || m_Clock == nullptr)
        return kOK;
    const double elapsed = m_Clock() - m_ClockStart;
    // Counted from the start and not from the last call, so fractions are not lost. At a rate of
    // 1000, say, 2.5 ms gives 2 samples and 5 ms gives 5, so the second call mixes 3. A clock that
    // stands still or runs backwards mixes nothing.
    const std::uint64_t target = elapsed > 0.0 ? std::uint64_t(std::floor(elapsed * kMixRate)) : 0;
    if (target <= m_ClockSamples)
        return kOK;
    const std::uint64_t samples = target - m_ClockSamples;
    m_ClockSamples = target;
    return MixSamples(samples);
}

// On a running system, time counts anew from the new clock's present reading, since the two clocks
// need not share a zero point.
int System::SetClock(ClockFunction clock)
{
    m_Clock = clock;
    if (m_Initialized && clock != nullptr)
    {
        m_ClockStart = clock();
        m_ClockSamples = 0;
    }
    return kOK;
}

// Adds to the request and blocks until it is down to zero, which includes samples other threads
// asked for. Do not call it with m_Lock held: the mixer thread takes that lock to mix, so neither
// side could go on. When the mixer quits it zeroes the request, which frees a waiting caller.
int System::MixSamples(std::uint64_t samples)
{
    if (!m_Initialized)
        return kErrUninitialized;
    std::unique_lock<std::mutex> lock(m_PumpLock);
    m_PumpRequest += samples;
    m_PumpWake.notify_one();
    m_PumpDone.wait(lock, [&] { return m_PumpRequest == 0; });
    return kOK;
}

// The mixer is joined before m_Lock is taken, because it may need that lock to finish its request.
// A second call finds no thread and no slots.
int System::Close()
{
    if (m_Mixer.joinable())
    {
        {
            std::lock_guard<std::mutex> lock(m_PumpLock);
            // Set under the pump lock, so the mixer cannot miss it between testing its condition
            // and going to sleep.
            m_PumpQuit = true;
        }
        m_PumpWake.notify_one();
        m_Mixer.join();
    }
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    // Ending each slot also clears the links that streams and units keep to it, which would
    // otherwise outlive the array.
    for (std::size_t i = 0; i < m_Slots.size(); ++i)
        EndSlot(int(i));
    m_Slots.clear();
    m_Output.reset();
    m_Initialized = false;
    return kOK;
}

// The object is gone when this returns, so the caller must not use its pointer again.
int System::Release()
{
    delete this;
    return kOK;
}

// Resolves a handle, or gives null if it belongs to another system, is out of range or is stale. A
// handle of generation 4 stops matching when EndSlot raises the slot's generation to 5. The
// pointer is good only while the caller holds m_Lock.
System::Slot* System::FindSlot(const Channel& channel)
{
    if (channel.GetSystem() != this || channel.GetSlot() < 0 || channel.GetSlot() >= int(m_Slots.size()))
        return nullptr;
    Slot& slot = m_Slots[std::size_t(channel.GetSlot())];
    return slot.active && slot.generation == channel.GetGeneration() ? &slot : nullptr;
}

void System::EndSlot(int index)
{
    Slot& slot = m_Slots[std::size_t(index)];
    // Ending an inactive slot does nothing, so callers need not check, and the generation rises
    // once per play.
    if (!slot.active)
        return;
    if (slot.sound != nullptr && slot.sound->m_StreamChannelSlot == index)
        slot.sound->m_StreamChannelSlot = -1;
    if (slot.dsp != nullptr)
        slot.dsp->m_PlayingChannel = Channel();
    slot.active = false;
    slot.sound = nullptr;
    slot.dsp = nullptr;
    ++slot.generation;
    // Whatever the slot's next play writes comes after this, for a reader
    // that checks the play again after taking the data.
    m_Tags[std::size_t(index)].play.store(0, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
}

void System::WriteUserData(int index, void* userData)
{
    // Release order lets a reader that acquires the pointer also see what was written to the
    // object before this call.
    m_Tags[std::size_t(index)].userData.store(userData, std::memory_order_release);
}

// Ends each channel playing the sound before deleting it, since slots hold plain pointers. A sound
// that is no longer in the set is not deleted again.
void System::ForgetSound(Sound* sound)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    for (std::size_t i = 0; i < m_Slots.size(); ++i)
        if (m_Slots[i].active && m_Slots[i].sound == sound)
            EndSlot(int(i));
    if (m_Sounds.erase(sound) != 0)
        delete sound;
}

void System::ForgetGroup(ChannelGroup* group)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    // Stops a second release, and the master group, which is not in this set.
    if (m_Groups.erase(group) == 0)
        return;
    // Channels of the group play on under the master; its units are only detached, as m_DSPs still
    // owns them.
    for (Slot& slot : m_Slots)
        if (slot.active && slot.group == group)
            slot.group = m_Master.get();
    for (DSP* dsp : group->m_DSPs)
        dsp->m_Group = nullptr;
    // Walks a copy, so the loop holds even if AddGroup takes the child out of this group's list.
    for (ChannelGroup* child : std::vector<ChannelGroup*>(group->m_Children))
        m_Master->AddGroup(child);
    if (group->m_Parent != nullptr)
    {
        auto& siblings = group->m_Parent->m_Children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), group), siblings.end());
    }
    delete group;
}

// Takes a unit out of its group and ends the channel that plays it. Callers may already hold
// m_Lock, which is recursive.
void System::DisconnectDSP(DSP* dsp)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (ChannelGroup* group = dsp->m_Group)
    {
        group->m_DSPs.erase(std::remove(group->m_DSPs.begin(), group->m_DSPs.end(), dsp), group->m_DSPs.end());
        dsp->m_Group = nullptr;
    }
    // Checked through the handle, because the slot may since have gone to another play, which must
    // not be ended.
    if (FindSlot(dsp->m_PlayingChannel) != nullptr)
        EndSlot(dsp->m_PlayingChannel.GetSlot());
    dsp->m_PlayingChannel = Channel();
}

void System::ForgetDSP(DSP* dsp)
{
    // Under the lock the mixer holds for a block: a released unit is never run again.
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (m_DSPs.erase(dsp) == 0)
        return;
    // Group and slot hold plain pointers to the unit, so both links go before the delete.
    DisconnectDSP(dsp);
    delete dsp;
}

void System::ForgetReverb(Reverb3D* reverb)
{
    // The mixer walks m_Reverbs under this lock, so the entry cannot vanish during a block.
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    auto it = std::find(m_Reverbs.begin(), m_Reverbs.end(), reverb);
    if (it == m_Reverbs.end())
        return;
    m_Reverbs.erase(it);
    delete reverb;
}
} // namespace AudioKit
