/*
 * Builds what an audio test needs: a started manager, clips awakened from encoded bytes, something
 * that plays them and a download fed by hand. A test calls StartManager first, since Mix goes
 * through the manager pointer it sets, then makes and plays clips and reads the mixed samples back
 * from the WAV file. Objects made through the fixture are remembered by instance ID and destroyed
 * in TearDown. The drivers, the manual clock and the connection functions are shared state, so the
 * class that sets them also puts them back.
 */
#pragma once
// A fresh audio manager per test over a settable host driver (a WAV writer
// in the test's folder), clips made from tone files, a playback standing in
// for an audio source, and downloads over a stand-in connection.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "Platform/Application/ManualTimeSinceStartup.h"
#include "Platform/AudioKit/Testing/ToneFiles.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/SerializedFile/Testing/ObjectBytes.h"
#include "Runtime/WWW/WWW.h"
#include "Runtime/WWW/WWWConnectionCallbacks.h"
#include "Runtime/WWW/WWWConnectionFunctions.h"

// The object's stored form as written for a build target.
inline Bytes WriteForTarget(Object& object, int target)
{
    BlockMemoryCacheWriter memory;
    BinaryWriteTransfer transfer(kNoTransferInstructionFlags, target);
    transfer.GetCachedWriter().InitWrite(memory);
    object.VirtualTransfer(transfer);
    transfer.GetCachedWriter().CompleteWriting();
    return CopyWrittenBytes(memory);
}

// Makes an object of T's class ID but does not awaken it, so that a caller can set fields first;
// StartManager and MakeClip call AwakeFromLoad themselves.
template<class T> T* NewAudioObject()
{
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

inline std::vector<std::uint8_t> ToneBytes(const AudioKitTesting::Tone& tone, int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16)
{
    return AudioKitTesting::MakeToneFile(tone, format);
}

class AudioTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Process ID and test name keep test processes running side by side out of one another's
        // files: process 4711 running Plays gets audio-4711-Plays.
        folder = std::filesystem::temp_directory_path() /
                 ("audio-" + std::to_string(::getpid()) + "-" + testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        wavPath = (folder / "mix.wav").string();
        // The kit mixes on updates only what this clock covers.
        SetManualTimeSinceStartup(100.0);
    }
    void TearDown() override
    {
        // Newest first, so clips made after the manager go before it. Going through IDs rather
        // than pointers skips an object the test has already destroyed.
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            if (Object* live = Object::IDToPointer(*it))
                DestroySingleObject(live);
        AudioKit::SetHostAudioDrivers({});
        ClearManualTimeSinceStartup();
        std::filesystem::remove_all(folder);
    }
    // The host gets one driver writing to mix.wav unless drivers are given.
    AudioManager& StartManager(const std::vector<AudioKit::HostAudioDriver>* drivers = nullptr,
                               void (*configure)(AudioManager&) = nullptr)
    {
        if (drivers != nullptr)
            AudioKit::SetHostAudioDrivers(*drivers);
        else
        {
            AudioKit::HostAudioDriver driver;
            driver.wavPath = wavPath;
            AudioKit::SetHostAudioDrivers({driver});
        }
        manager = Track(NewAudioObject<AudioManager>());
        // Set before configure and AwakeFromLoad, so that code run by either can already find the
        // manager in the context.
        SetManagerPtrInContext(ManagerContext::kAudioManager, manager);
        if (configure != nullptr)
            configure(*manager);
        manager->AwakeFromLoad(kDefaultAwakeFromLoad);
        return *manager;
    }
    AudioClip* MakeClip(const std::vector<std::uint8_t>& bytes, int type, int stream = AudioClip::kDecompressOnLoad,
                        bool threeD = false)
    {
        AudioClip* clip = Track(NewAudioObject<AudioClip>());
        clip->m_AudioData = bytes;
        clip->m_Type = type;
        clip->m_Stream = stream;
        clip->m_3D = threeD;
        clip->AwakeFromLoad(kDefaultAwakeFromLoad);
        return clip;
    }
    template<class T> T* Track(T* object)
    {
        objects.push_back(object->GetInstanceID());
        return object;
    }
    // Needs StartManager first. A failed ASSERT_EQ leaves this function, not the test body that
    // called it.
    void Mix(std::uint64_t samples) { ASSERT_EQ(manager->GetSoundSystem()->MixSamples(samples), AudioKit::kOK); }
    AudioKitTesting::WavContents ReadMix() const { return AudioKitTesting::ReadWav(wavPath); }

    std::filesystem::path folder;
    std::string wavPath;
    AudioManager* manager = nullptr;
    std::vector<int> objects;
};

// Plays a clip the way an audio source does: one main channel, its own pause
// flag, and the manager's lists.
class TestPlayback : public AudioPlayback
{
public:
    explicit TestPlayback(AudioClip& clip) : m_Clip(clip) {}
    // Calls the manager, so a playback must go before it; a local of the test body does, as
    // TearDown runs later.
    ~TestPlayback() override { GetAudioManager().RemoveAudioSource(*this); }

    AudioKit::Channel GetChannel() const override { return m_Channel; }
    bool IsPaused() const override { return m_Paused; }
    bool IsPlaying() const override
    {
        bool paused = true;
        return m_Channel && m_Channel.GetPaused(&paused) == AudioKit::kOK && !paused;
    }
    void Pause() override
    {
        m_Channel.SetPaused(true);
        GetAudioManager().AddAudioSource(*this, true);
    }
    void Play(double startTime) override
    {
        bool paused = false;
        // A channel that still answers is reused, which is how a paused sound resumes; otherwise a
        // new one is made and given the volume.
        if (!m_Channel || m_Channel.GetPaused(&paused) != AudioKit::kOK)
        {
            m_Channel = m_Clip.CreateChannel(this);
            m_Channel.SetVolume(volume);
        }
        if (startTime == 0.0 && m_Channel.GetPaused(&paused) == AudioKit::kOK)
        {
            // A start during a global pause is itself paused: the channel and the list entry both
            // take the manager's state.
            m_Channel.SetPaused(GetAudioManager().GetPause());
            GetAudioManager().AddAudioSource(*this, GetAudioManager().GetPause());
            return;
        }
        GetAudioManager().ScheduleSource(*this, startTime);
    }
    void ReleaseChannel(const AudioKit::Channel& channel) override
    {
        // Forgets the channel if it is the current one; the call is counted either way, so a test
        // also sees repeated releases.
        if (channel == m_Channel)
            m_Channel = AudioKit::Channel();
        ++releases;
    }

    // Applied when Play makes a channel; a later change does not reach the live one.
    float volume = 1.0f;
    int releases = 0;

private:
    AudioClip& m_Clip;
    AudioKit::Channel m_Channel;
    bool m_Paused = false;
};

// A download over a connection the test feeds by hand.
class FedDownload
{
public:
    explicit FedDownload(const char* url)
    {
        WWWConnectionFunctions functions;
        // The lambdas capture nothing: the download is found through s_Current, and the pointer
        // returned here is what the calls below cast back.
        functions.beginGet = [](void*, const WWW::Headers&, const char*) -> void* { return s_Current; };
        functions.beginPost = [](void*, const WWW::Headers&, const char*, const void*, int) -> void* { return s_Current; };
        functions.release = [](void*) {};
        functions.dataBytes = [](void* c) -> const uint8_t* {
            auto* self = static_cast<FedDownload*>(c);
            return self->m_Data.empty() ? nullptr : self->m_Data.data();
        };
        functions.dataLength = [](void* c) { return int(static_cast<FedDownload*>(c)->m_Data.size()); };
        functions.urlString = [](void* c) { return static_cast<FedDownload*>(c)->m_Url.c_str(); };
        functions.requestAbort = [](void*) {};
        SetWWWConnectionFunctions(functions);
        m_Url = url;
        // Set before Create, so that a connection begun inside it already finds this download.
        s_Current = this;
        m_WWW = WWW::Create(url, nullptr, 0, {}, false, false, 0, 0);
    }
    ~FedDownload()
    {
        // Released while the connection functions it was made with are still installed.
        m_WWW->Release();
        SetWWWConnectionFunctions(WWWConnectionFunctions());
    }
    // The response announces `expected` bytes (0: no length).
    void Respond(unsigned expected)
    {
        m_Expected = expected;
        RuvovWWWOnResponse(m_WWW, 200, expected, nullptr);
    }
    void Receive(const std::vector<std::uint8_t>& bytes)
    {
        m_Data.insert(m_Data.end(), bytes.begin(), bytes.end());
        // The length reported is the running total, not this chunk: after 1000 and then 1500 bytes
        // it is 2500.
        RuvovWWWOnData(m_WWW, int(m_Data.size()), m_Expected);
    }
    void Finish() { RuvovWWWOnFinished(m_WWW); }
    WWW& Get() { return *m_WWW; }

private:
    static inline FedDownload* s_Current = nullptr;
    std::string m_Url;
    std::vector<std::uint8_t> m_Data;
    unsigned m_Expected = 0;
    WWW* m_WWW = nullptr;
};
