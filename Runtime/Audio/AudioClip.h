#pragma once
// The sound asset (class 83): encoded audio data in the clip, in the level
// file's streamed companion, in memory handed over by code, or in a
// download; turned into a kit sound when it wakes. Decides how the sound
// is loaded (decompressed, compressed, streamed) and keeps the pool of
// stream instances that lets one streaming clip play on several channels.
#include "Platform/AudioKit/Channel.h"
#include "Platform/AudioKit/Sound.h"
#include "Runtime/Core/Objects/NamedObject.h"
#include "Runtime/Core/Serialize/ResourceImage.h"

#include <cstdint>
#include <vector>

class AudioManager;
class AudioPlayback;
class WWW;

class AudioClip : public NamedObject
{
public:
    using Super = NamedObject;
    static constexpr int kClassID = 83;
    // m_Stream values.
    enum LoadType
    {
        kDecompressOnLoad = 0,
        kCompressedInMemory = 1,
        kStreamFromDisc = 2,
    };
    enum LoadState
    {
        kLoaded = 0,
        kNotLoaded = 3,
    };

    AudioClip(MemoryLabel label, ObjectCreationMode mode);
    ~AudioClip() override;
    int GetClassIDVirtual() const override { return kClassID; }
    static const char* GetTypeString() { return "AudioClip"; }
    static void RegisterClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AwakeFromLoadThreaded() override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    bool LoadSound();
    void UnloadSound();
    bool ReloadIfNeeded();
    // At sound-system reinitialization.
    void Reload();
    // A paused channel for the playback, or a null handle.
    AudioKit::Channel CreateChannel(AudioPlayback* source);
    void Set3D(bool threeD);
    float GetLength() const;

    // Download clips; the three refusals are logged with the clip's ID.
    bool InitStreamFromWWW(WWW& download, int, bool stream, bool compressed, int type);
    bool InitFromMemory(const void* data, std::uint32_t size, bool threeD, bool useHardware, int loadType, bool,
                        int type, int format);

    unsigned CalculateMode() const;
    AudioKit::CreateSoundInfo BuildCreateSoundInfo() const;

    AudioKit::Sound* GetSound() const { return m_Sound; }
    int GetLoadState() const { return m_LoadState; }
    int GetFrequency() const { return m_Frequency; }
    int GetChannelCount() const { return m_Channels; }
    int GetBitsPerSample() const { return m_Bits; }
    std::size_t GetStreamInstanceCount() const { return m_StreamInstances.size(); }
    const StreamingInfo& GetStreamingInfo() const { return m_StreamingInfo; }
    // The builder's: the data lies in the file's streamed companion.
    void SetStreamingInfo(const StreamingInfo& info) { m_StreamingInfo = info; }
    WWW* GetDownload() const { return m_Download; }

    // Stored fields, in stored order.
    int m_Format = 0;
    int m_Type = 0;
    bool m_3D = true;
    bool m_UseHardware = false;
    int m_Stream = kDecompressOnLoad;
    std::vector<std::uint8_t> m_AudioData;

private:
    struct StreamInstance
    {
        AudioKit::Sound* sound = nullptr;
        AudioKit::Channel channel;
        AudioPlayback* owner = nullptr;
    };

    AudioKit::Sound* CreateSound();
    // The first kit failure of this clip is logged; later ones only kept.
    void ReportLoadFailure(const AudioManager& manager);
    void ReadSoundInfo();
    AudioKit::Channel CreateStreamChannel(AudioPlayback* source);
    AudioKit::Channel CreatePooledChannel(AudioPlayback* source);
    bool HasStreamedResource() const { return !m_StreamingInfo.path.empty(); }

    int m_Frequency = 0;
    int m_Channels = 0;
    int m_Bits = 0;
    StreamingInfo m_StreamingInfo;
    WWW* m_Download = nullptr; // one reference held
    bool m_DownloadStream = false;
    bool m_DownloadCompressed = false;
    bool m_ReadsDownload = false;
    AudioKit::Sound* m_Sound = nullptr;
    int m_LoadState = kNotLoaded;
    bool m_LoadFailureReported = false;
    std::vector<StreamInstance> m_StreamInstances;
};
