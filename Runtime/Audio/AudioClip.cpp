/*
 * Loads, stores and plays a sound whose data comes from a download, a streamed resource or bytes
 * in memory. LoadSound opens the sound through CreateSound and reads its properties; CreateChannel
 * later starts playback on it. CalculateMode decides between sample and stream, and that choice
 * runs through everything else: a sample shares one sound between channels, while streams need a
 * sound for each channel. Software streams therefore live in the pool m_StreamInstances, which
 * owns its sounds, and m_Sound then merely points at one of them.
 */
#include "Runtime/Audio/AudioClip.h"

#include "Platform/AudioKit/SoundDecoder.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioPlayback.h"
#include "Runtime/Audio/AudioType.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/PathNameUtility.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/PersistentManager/PersistentManager.h"
#include "Runtime/WWW/WWW.h"

namespace
{
constexpr TransferMetaFlags kClipMetaFlags = 0x10;

// Tells which types can stay compressed in memory as a sample. For other types, such as
// kTypeOGGVORBIS, CalculateMode opens a stream over the memory instead.
bool IsCompressedSampleType(int type)
{
    switch (type)
    {
    case AudioKit::kTypeAIFF:
    case AudioKit::kTypeIT:
    case AudioKit::kTypeMOD:
    case AudioKit::kTypeMPEG:
    case AudioKit::kTypeS3M:
    case AudioKit::kTypeWAV:
    case AudioKit::kTypeXM:
    case AudioKit::kTypeXMA: return true;
    default: return false;
    }
}

bool NeedsAccurateTime(int type) { return AudioKit::IsTrackerType(type) || type == AudioKit::kTypeMPEG; }
} // namespace

AudioClip::AudioClip(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

AudioClip::~AudioClip()
{
    // The sounds go before the download they may have been created from. The download's pointer to
    // this clip is then cleared before the reference is given up, because others may keep the
    // download alive longer than the clip.
    UnloadSound();
    if (m_Download != nullptr)
    {
        m_Download->SetAudioClip(nullptr);
        m_Download->Release();
        m_Download = nullptr;
    }
}

void AudioClip::RegisterClass() { RegisterObjectClass<AudioClip>("AudioClip", false); }

// There are two layouts. Writing for target 18 or 20 produces a short one with length, 3D flag and
// data, and returns early; everything else uses the full one, in which a clip streamed from disc
// may store a size and an offset in place of its data.
template<class TransferFunction> void AudioClip::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(4);
    if constexpr (TransferFunction::IsWriting())
    {
        const int target = transfer.GetTargetPlatform();
        if (target == 18 || target == 20)
        {
            // The length is counted in PCM samples and is 0 when no sound is loaded.
            unsigned samples = 0;
            if (m_Sound != nullptr)
                m_Sound->GetLength(&samples, AudioKit::kTimeUnitPCM);
            std::int32_t length = std::int32_t(samples);
            transfer.Transfer(length, "m_Length");
            transfer.Transfer(m_3D, "m_3D");
            if (target == 20)
                transfer.Align();
            transfer.Transfer(m_AudioData, "m_AudioData");
            transfer.Align();
            return;
        }
    }
    transfer.Transfer(m_Format, "m_Format", kClipMetaFlags);
    transfer.Transfer(m_Type, "m_Type", kClipMetaFlags);
    transfer.Transfer(m_3D, "m_3D", kClipMetaFlags);
    transfer.Transfer(m_UseHardware, "m_UseHardware", kClipMetaFlags);
    // Pads after the two flags so that m_Stream starts on an aligned position.
    transfer.Align();
    transfer.Transfer(m_Stream, "m_Stream", kClipMetaFlags);
    if constexpr (TransferFunction::IsReading())
    {
        CachedReader& reader = transfer.GetCachedReader();
        // With a resource image at hand, the stream holds only where the data lies. The old bytes
        // are cleared so that the clip does not hold two sources at once. Without an image, a clip
        // marked as streamed from disc is read with its data inline, like the others.
        if (m_Stream == kStreamFromDisc && reader.GetStreamedResourceImage() != nullptr)
        {
            std::uint32_t size = 0, offset = 0;
            transfer.Transfer(size, "size");
            transfer.Transfer(offset, "offset");
            reader.ReadStreamedResourceInfo(size, offset, m_StreamingInfo);
            m_AudioData.clear();
            return;
        }
    }
    if constexpr (TransferFunction::IsWriting())
    {
        // Mirrors the branch for reading: size first, then offset, both as 32-bit values, and no
        // audio data.
        if (m_Stream == kStreamFromDisc && HasStreamedResource())
        {
            std::uint32_t size = std::uint32_t(m_StreamingInfo.size), offset = std::uint32_t(m_StreamingInfo.offset);
            transfer.Transfer(size, "size");
            transfer.Transfer(offset, "offset");
            return;
        }
    }
    transfer.Transfer(m_AudioData, "m_AudioData");
    transfer.Align();
}

void AudioClip::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void AudioClip::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void AudioClip::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void AudioClip::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void AudioClip::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // A threaded load has its sound created by AwakeFromLoadThreaded. Loading here as well would
    // release that sound and open it again.
    if ((mode & kDidLoadThreaded) == 0)
        LoadSound();
}

void AudioClip::AwakeFromLoadThreaded()
{
    Super::AwakeFromLoadThreaded();
    LoadSound();
}

// Derives the mode from the current fields on each call, and the callers test its
// kModeCreateStream bit to choose their path. Downloads and streamed resources are always streams.
// An MPEG clip kept compressed in memory gets the compressed sample, open-memory and accurate-time
// bits, whereas the same clip with a type outside IsCompressedSampleType becomes a stream over
// memory.
unsigned AudioClip::CalculateMode() const
{
    unsigned mode = m_3D ? 0x04008052u : 0x0400804Au;
    if (m_Download != nullptr || HasStreamedResource())
        mode |= AudioKit::kModeCreateStream;
    else if (m_Stream == kCompressedInMemory || m_Stream == kStreamFromDisc)
        mode |= IsCompressedSampleType(m_Type) ? AudioKit::kModeCreateCompressedSample | AudioKit::kModeOpenMemory
                                               : AudioKit::kModeCreateStream | AudioKit::kModeOpenMemory;
    else
        mode |= AudioKit::kModeOpenMemory;
    if (NeedsAccurateTime(m_Type))
        mode |= AudioKit::kModeAccurateTime;
    return mode;
}

AudioKit::CreateSoundInfo AudioClip::BuildCreateSoundInfo() const
{
    AudioKit::CreateSoundInfo info;
    info.suggestedSoundType = m_Type;
    info.format = m_Format;
    info.length = unsigned(m_AudioData.size());
    info.defaultFrequency = m_Frequency;
    info.channelCount = m_Channels;
    // For a streamed resource the length and offset describe a range inside the resource file, not
    // the memory buffer.
    if (HasStreamedResource())
    {
        info.length = unsigned(m_StreamingInfo.size);
        info.fileOffset = unsigned(m_StreamingInfo.offset);
    }
    // Lets code that holds only the sound find its clip again.
    info.userData = const_cast<AudioClip*>(this);
    return info;
}

// Tries the download first, then the streamed resource, then the bytes in memory. The new sound
// belongs to the caller, who must release it or store it. Null comes back without a report when
// there is no manager, no data, or a download that is still unfinished or not ready.
AudioKit::Sound* AudioClip::CreateSound()
{
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr)
        return nullptr;
    if (m_Download != nullptr)
    {
        // Without streaming, the whole download must have arrived; a streaming clip may try
        // earlier.
        if (!m_DownloadStream && !m_Download->IsDone())
            return nullptr;
        AudioKit::Sound* sound = manager->CreateSoundFromWWW(*m_Download, m_3D, m_Type, m_Format, m_Frequency,
                                                             m_Channels, m_DownloadStream, m_DownloadCompressed);
        // A stream whose first bytes have not arrived yet is no failure.
        if (sound == nullptr && manager->GetLastErrorCode() != AudioKit::kErrNotReady)
            ReportLoadFailure(*manager);
        return sound;
    }
    AudioKit::CreateSoundInfo info = BuildCreateSoundInfo();
    const unsigned mode = CalculateMode();
    AudioKit::Sound* sound = nullptr;
    if (HasStreamedResource())
        sound = manager->CreateSound(m_StreamingInfo.path.c_str(), info, mode, m_UseHardware);
    else if (m_AudioData.empty())
        return nullptr;
    else
        sound = manager->CreateSound(reinterpret_cast<const char*>(m_AudioData.data()), info, mode, m_UseHardware);
    // After a sample is made from memory the bytes are dropped, and the swap also frees the
    // capacity that clear() would keep. Streams over memory keep them, since they go on reading
    // from that buffer. Once they are gone, Reload has to turn to the disk.
    if (sound == nullptr)
        ReportLoadFailure(*manager);
    // A sample holds its own decoded copy.
    else if ((mode & AudioKit::kModeCreateStream) == 0 && !HasStreamedResource())
        std::vector<std::uint8_t>().swap(m_AudioData);
    return sound;
}

// Reports the first failure of a clip and stays silent afterwards, because loading may be retried
// at each attempt to play.
void AudioClip::ReportLoadFailure(const AudioManager& manager)
{
    if (m_LoadFailureReported)
        return;
    m_LoadFailureReported = true;
    ErrorString(Format("The audio clip '%s' could not be loaded: %s", GetName(), manager.GetLastError().c_str()),
                GetInstanceID());
}

// Drops whatever was loaded, then opens the sound anew. For a hardware stream the sound serves
// only to read its properties and is released again, so the result is true although m_Sound is
// null; CreateStreamChannel opens a fresh one for playback.
bool AudioClip::LoadSound()
{
    UnloadSound();
    AudioKit::Sound* sound = CreateSound();
    if (sound == nullptr)
        return false;
    m_Sound = sound;
    m_LoadState = kLoaded;
    const unsigned mode = CalculateMode();
    const bool stream = (mode & AudioKit::kModeCreateStream) != 0;
    // Puts the first sound into the pool with no channel or owner, ready for CreatePooledChannel.
    // A streaming download stays out, because CreateChannel replaces its sound at each start.
    if (stream && !m_UseHardware && !(m_Download != nullptr && m_DownloadStream))
        m_StreamInstances.push_back(StreamInstance{sound, {}, nullptr});
    // Has to come before the release below, as it reads through m_Sound.
    ReadSoundInfo();
    if (m_UseHardware && stream)
    {
        m_Sound->Release();
        m_Sound = nullptr;
    }
    return true;
}

// Type and format are filled in only where they are 0, so known values survive. Channels, bits,
// frequency and the 3D flag are overwritten with what the opened sound reports. m_Sound must not
// be null.
void AudioClip::ReadSoundInfo()
{
    int type = 0, format = 0;
    m_Sound->GetFormat(&type, &format, &m_Channels, &m_Bits);
    if (m_Type == 0)
        m_Type = type;
    if (m_Format == 0)
        m_Format = format;
    float frequency = 0.0f;
    m_Sound->GetDefaults(&frequency, nullptr, nullptr, nullptr);
    m_Frequency = int(frequency);
    unsigned mode = 0;
    m_Sound->GetMode(&mode);
    m_3D = (mode & AudioKit::kMode3D) != 0;
}

void AudioClip::UnloadSound()
{
    // An empty pool means that m_Sound owns its sound. Otherwise the pool owns them all and
    // m_Sound repeats one of its pointers, so releasing it too would release that sound twice.
    if (m_StreamInstances.empty())
    {
        if (m_Sound != nullptr)
            m_Sound->Release();
    }
    else
    {
        for (StreamInstance& instance : m_StreamInstances)
        {
            // The channel is stopped while its sound still exists.
            if (instance.channel)
                instance.channel.Stop();
            instance.sound->Release();
        }
        m_StreamInstances.clear();
    }
    m_Sound = nullptr;
}

bool AudioClip::ReloadIfNeeded()
{
    // Only clips set up from a download or from memory are tried again. Others pass without a look
    // at m_Sound, so callers still have to test it.
    if (!m_ReadsDownload || m_LoadState == kLoaded)
        return true;
    LoadSound();
    if (m_Sound == nullptr)
    {
        m_LoadState = kNotLoaded;
        return false;
    }
    return true;
}

void AudioClip::Reload()
{
    // Download and memory clips are not on disk: they load from what they hold.
    if (!m_AudioData.empty() || m_Download != nullptr || HasStreamedResource())
        LoadSound();
    else if (PersistentManager* persistent = GetPersistentManager())
        persistent->ReloadFromDisk(*this);
}

// Returns an empty channel when there is no manager or the sound cannot be had. A sample plays its
// one sound on as many channels as asked for; a streaming download gets a new sound at each start;
// other streams go to CreateStreamChannel.
AudioKit::Channel AudioClip::CreateChannel(AudioPlayback* source)
{
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr || !ReloadIfNeeded())
        return {};
    const unsigned mode = CalculateMode();
    AudioKit::Channel channel;
    if ((mode & AudioKit::kModeCreateStream) == 0)
    {
        if (m_Sound != nullptr)
            channel = manager->PlaySound(*m_Sound, true);
    }
    else if (m_Download != nullptr && m_DownloadStream)
    {
        // Only one sound is kept for a streaming download, so a new start takes the sound away
        // from a channel started earlier.
        if (m_Sound != nullptr)
            m_Sound->Release();
        m_Sound = CreateSound();
        if (m_Sound != nullptr)
            channel = manager->PlaySound(*m_Sound, true);
    }
    else
        channel = CreateStreamChannel(source);
    // Gives the channel the clip's current 3D setting.
    if (channel)
        channel.SetMode(m_3D ? AudioKit::kMode3D : AudioKit::kMode2D);
    return channel;
}

// CreateChannel has already made sure that the audio manager exists, so this and
// CreatePooledChannel use it without a test. Hardware streams replace their single sound; software
// streams use the pool.
AudioKit::Channel AudioClip::CreateStreamChannel(AudioPlayback* source)
{
    if (!m_UseHardware)
        return CreatePooledChannel(source);
    if (m_Sound != nullptr)
        m_Sound->Release();
    m_Sound = CreateSound();
    return m_Sound != nullptr ? GetAudioManager().PlaySound(*m_Sound, true) : AudioKit::Channel();
}

// Finds a pooled sound that is not in use, or adds one. The first play takes the sound from
// LoadSound; a second play during the first creates another; once the first has ended, a third
// reuses its sound. The pool thus grows to the largest number of simultaneous plays and is emptied
// only by UnloadSound.
AudioKit::Channel AudioClip::CreatePooledChannel(AudioPlayback* source)
{
    AudioManager& manager = GetAudioManager();
    for (StreamInstance& instance : m_StreamInstances)
    {
        bool playing = false;
        if (instance.channel && instance.channel.IsPlaying(&playing) == AudioKit::kOK && playing)
            continue; // a playing or paused channel keeps its sound
        m_Sound = instance.sound;
        // The former owner may still hold the finished channel and must let go of it before the
        // sound is played for someone else. The owner is a plain pointer, so IsLive is asked first
        // in case that source has been destroyed.
        if (instance.channel && AudioPlayback::IsLive(instance.owner))
            instance.owner->ReleaseChannel(instance.channel);
        instance.channel = manager.PlaySound(*instance.sound, true);
        instance.owner = source;
        // If playing failed, the loop goes on to the next free sound.
        if (instance.channel)
            return instance.channel;
    }
    AudioKit::Sound* sound = CreateSound();
    if (sound == nullptr)
        return {};
    AudioKit::Channel channel = manager.PlaySound(*sound, true);
    if (!channel)
    {
        // The sound is not in the pool yet, so nothing else would release it.
        sound->Release();
        return {};
    }
    m_StreamInstances.push_back(StreamInstance{sound, channel, source});
    return channel;
}

void AudioClip::Set3D(bool threeD)
{
    // Stored as well as applied, because sounds and channels created later take their mode from
    // this field.
    m_3D = threeD;
    const unsigned mode = threeD ? AudioKit::kMode3D : AudioKit::kMode2D;
    if (m_Sound != nullptr)
        m_Sound->SetMode(mode);
    for (StreamInstance& instance : m_StreamInstances)
        if (instance.channel)
            instance.channel.SetMode(mode);
}

// Converts milliseconds to seconds: 2500 gives 2.5. The answer is 0 while m_Sound is null, which
// includes a hardware stream that has not been played since loading.
float AudioClip::GetLength() const
{
    if (m_Sound == nullptr)
        return 0.0f;
    unsigned milliseconds = 0;
    m_Sound->GetLength(&milliseconds, AudioKit::kTimeUnitMS);
    return float(milliseconds) / 1000.0f;
}

// Refuses an unknown type, a tracker file that is to be streamed, and Ogg Vorbis in either case,
// all before the download is attached. True means only that the download was accepted: the sound
// may still be missing, and ReloadIfNeeded tries again when the clip is to be played.
bool AudioClip::InitStreamFromWWW(WWW& download, int, bool stream, bool compressed, int type)
{
    const std::string url = download.GetUrl() != nullptr ? download.GetUrl() : "";
    const std::string extension = GetPathNameExtension(GetLastPathNameComponent(url));
    // A type given by the caller wins over the file extension in the URL.
    if (type == AudioKit::kTypeUnknown)
        type = AudioTypeFromExtension(extension);
    m_Type = type;
    if (type == AudioKit::kTypeUnknown)
    {
        ErrorString(Format("Unable to determine the audio type from the URL (%s) . Please specify the type.", url.c_str()),
                    GetInstanceID());
        return false;
    }
    if (stream && AudioKit::IsTrackerType(type))
    {
        ErrorString("Tracker files (XM/IT/MOD/S3M) cannot be streamed in realtime but must be fully downloaded before "
                    "they can play.",
                    GetInstanceID());
        return false;
    }
    if (type == AudioKit::kTypeOGGVORBIS)
    {
        ErrorString(Format("Streaming of '%s' on this platform is not supported", extension.c_str()), GetInstanceID());
        return false;
    }
    m_Download = &download;
    download.SetAudioClip(this);
    // This reference keeps the download alive for the clip, and the destructor gives it back. The
    // fields below are set before LoadSound because CreateSound reads them.
    download.Retain();
    m_ReadsDownload = true;
    m_DownloadStream = stream;
    m_DownloadCompressed = compressed;
    LoadSound();
    return true;
}

bool AudioClip::InitFromMemory(const void* data, std::uint32_t size, bool threeD, bool useHardware, int loadType, bool,
                               int type, int format)
{
    // Set although there is no download, so that ReloadIfNeeded also retries clips made from
    // memory.
    m_ReadsDownload = true;
    m_Stream = loadType;
    m_3D = threeD;
    m_UseHardware = useHardware;
    m_Type = type;
    m_Format = format;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // The bytes are copied, so the caller may free its buffer afterwards.
    m_AudioData.assign(bytes, bytes + size);
    return LoadSound();
}
