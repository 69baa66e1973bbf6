// The mixer through the WAV output, read back sample by sample.
#include "Platform/AudioKit/AudioKitResult.h"
#include "Platform/AudioKit/AudioSystem.h"
#include "Platform/AudioKit/Testing/ToneFiles.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

using namespace AudioKit;
using namespace AudioKitTesting;

namespace
{
class KitMixTest : public testing::Test
{
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() /
                 ("kitmix-" + std::to_string(::getpid()) + "-" + testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        wavPath = (folder / "out.wav").string();
    }
    void TearDown() override
    {
        if (system != nullptr)
            system->Release();
        SetHostAudioDrivers({});
        std::filesystem::remove_all(folder);
    }
    // A system writing to out.wav through the host's one driver.
    void StartWavSystem(int speakerMode = kSpeakerStereo)
    {
        HostAudioDriver driver;
        driver.wavPath = wavPath;
        SetHostAudioDrivers({driver});
        ASSERT_EQ(CreateSystem(&system), kOK);
        ASSERT_EQ(system->SetSpeakerMode(speakerMode), kOK);
        ASSERT_EQ(system->Init(100, 0, nullptr), kOK);
    }
    Sound* MemorySound(const std::vector<std::uint8_t>& bytes, unsigned mode, int type = kTypeUnknown)
    {
        CreateSoundInfo info;
        info.length = unsigned(bytes.size());
        info.suggestedSoundType = type;
        Sound* sound = nullptr;
        EXPECT_EQ(system->CreateSound(reinterpret_cast<const char*>(bytes.data()), mode | kModeOpenMemory, &info, &sound),
                  kOK);
        return sound;
    }
    WavContents Finish()
    {
        system->Release();
        system = nullptr;
        return ReadWav(wavPath);
    }

    std::filesystem::path folder;
    std::string wavPath;
    System* system = nullptr;
};

constexpr unsigned kPlainMode = kModeLoopOff | kMode2D | kModeSoftware;

// Frame i of the left output against the tone started at `start`.
void ExpectToneAt(const WavContents& wav, const Tone& tone, double volume, int start, double tolerance)
{
    ASSERT_GE(int(wav.samples.size()) / wav.channels, start + tone.frames + 100);
    for (int i = 0; i < start; ++i)
        ASSERT_EQ(wav.samples[std::size_t(i * wav.channels)], 0) << "before the start, frame " << i;
    for (int i = 0; i < tone.frames; ++i)
    {
        const double expected = volume * ToneValue(tone, i) * 32767.0;
        for (int c = 0; c < wav.channels; ++c)
            ASSERT_NEAR(wav.samples[std::size_t((start + i) * wav.channels + c)], expected, tolerance)
                << "frame " << i << " channel " << c;
    }
    for (int i = start + tone.frames; i < int(wav.samples.size()) / wav.channels; ++i)
        ASSERT_EQ(wav.samples[std::size_t(i * wav.channels)], 0) << "after the end, frame " << i;
}
} // namespace

TEST_F(KitMixTest, SineThroughTheWavOutputStartsOnTheDspClockAndEndsInSilence)
{
    struct Case
    {
        const char* name;
        int format;
        double tolerance; // in 16-bit steps
        unsigned mode;
    };
    const Case cases[] = {
        {"WAV sample", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1.0, kModeCreateSample},
        {"WAV stream", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1.0, kModeCreateStream},
        // Vorbis is lossy: within 2.5% of full scale.
        {"Ogg sample", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 820.0, kModeCreateSample},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StartWavSystem();
        const Tone tone{1000.0, 0.8, 44100, 1, 22050};
        Sound* sound = MemorySound(MakeToneFile(tone, c.format), kPlainMode | c.mode);
        ASSERT_NE(sound, nullptr);
        Channel channel;
        ASSERT_EQ(system->PlaySound(kChannelFree, sound, true, &channel), kOK);
        ASSERT_EQ(channel.SetVolume(0.5f), kOK);
        ASSERT_EQ(channel.SetDelay(kDelayDSPClockStart, 0, 1500), kOK);
        ASSERT_EQ(channel.SetPaused(false), kOK);
        ASSERT_EQ(system->MixSamples(1000), kOK); // the start falls inside a later block
        ASSERT_EQ(system->MixSamples(1500 + 22050 + 3000), kOK);
        bool playing = true;
        EXPECT_EQ(channel.IsPlaying(&playing), kErrInvalidHandle);
        EXPECT_FALSE(playing);
        const WavContents wav = Finish();
        EXPECT_EQ(wav.channels, 2);
        EXPECT_EQ(wav.rate, 44100);
        ExpectToneAt(wav, tone, 0.5, 1500, c.tolerance);
    }
}

TEST_F(KitMixTest, GroupVolumeAndMuteApplyToTheirSubtree)
{
    StartWavSystem(kSpeakerMono);
    ChannelGroup *master = nullptr, *parent = nullptr, *child = nullptr;
    ASSERT_EQ(system->GetMasterChannelGroup(&master), kOK);
    ASSERT_EQ(system->CreateChannelGroup("parent", &parent), kOK);
    ASSERT_EQ(system->CreateChannelGroup("child", &child), kOK);
    ASSERT_EQ(parent->AddGroup(child), kOK);
    EXPECT_EQ(child->AddGroup(parent), kErrInvalidParam); // no cycles
    parent->SetVolume(0.5f);
    child->SetVolume(0.5f);
    const Tone tone{441.0, 0.5, 44100, 1, 4410};
    Sound* sound = MemorySound(MakeToneFile(tone, SF_FORMAT_WAV | SF_FORMAT_PCM_16), kPlainMode);
    Channel channel;
    ASSERT_EQ(system->PlaySound(kChannelFree, sound, false, &channel), kOK);
    ASSERT_EQ(channel.SetChannelGroup(child), kOK);
    ASSERT_EQ(system->MixSamples(4410 + 200), kOK);
    const WavContents wav = Finish();
    EXPECT_EQ(wav.channels, 1);
    ExpectToneAt(wav, tone, 0.25, 0, 1.0);
}

TEST_F(KitMixTest, SameClockReadingsWriteTheSameBytes)
{
    static double s_Now = 0.0;
    auto run = [&](const std::string& path) {
        HostAudioDriver driver;
        driver.wavPath = path;
        SetHostAudioDrivers({driver});
        System* local = nullptr;
        CreateSystem(&local);
        s_Now = 10.0;
        local->SetClock([] { return s_Now; });
        local->Init(100, 0, nullptr);
        const Tone tone{523.0, 0.7, 22050, 2, 8000};
        const std::vector<std::uint8_t> bytes = MakeToneFile(tone, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        CreateSoundInfo info;
        info.length = unsigned(bytes.size());
        Sound* sound = nullptr;
        local->CreateSound(reinterpret_cast<const char*>(bytes.data()), kPlainMode | kModeOpenMemory, &info, &sound);
        Channel channel;
        local->PlaySound(kChannelFree, sound, false, &channel);
        channel.SetPan(-0.3f);
        for (int frame = 0; frame < 30; ++frame)
        {
            s_Now += 0.0167;
            local->Update();
        }
        unsigned high = 0, low = 0;
        local->GetDSPClock(&high, &low);
        EXPECT_EQ(low, unsigned(std::floor(30 * 0.0167 * 44100)));
        local->Release();
        return ReadBytes(path);
    };
    const auto first = run((folder / "a.wav").string());
    const auto second = run((folder / "b.wav").string());
    ASSERT_GT(first.size(), 44u);
    EXPECT_EQ(first, second);
}

TEST_F(KitMixTest, LoopingSampleWrapsAndStopEndsTheHandle)
{
    StartWavSystem(kSpeakerMono);
    const Tone tone{1000.0, 0.5, 44100, 1, 441};
    Sound* sound = MemorySound(MakeToneFile(tone, SF_FORMAT_WAV | SF_FORMAT_PCM_16), kModeLoopNormal | kMode2D);
    unsigned length = 0;
    ASSERT_EQ(sound->GetLength(&length, kTimeUnitPCM), kOK);
    EXPECT_EQ(length, 441u);
    ASSERT_EQ(sound->GetLength(&length, kTimeUnitMS), kOK);
    EXPECT_EQ(length, 10u);
    Channel channel;
    ASSERT_EQ(system->PlaySound(kChannelFree, sound, false, &channel), kOK);
    ASSERT_EQ(system->MixSamples(441 * 3), kOK);
    bool playing = false;
    ASSERT_EQ(channel.IsPlaying(&playing), kOK);
    EXPECT_TRUE(playing);
    ASSERT_EQ(channel.Stop(), kOK);
    EXPECT_EQ(channel.SetVolume(1.0f), kErrInvalidHandle);
    ASSERT_EQ(system->MixSamples(100), kOK);
    const WavContents wav = Finish();
    ASSERT_EQ(wav.samples.size(), 441u * 3 + 100);
    for (int i = 0; i < 441; ++i)
        EXPECT_EQ(wav.samples[std::size_t(i)], wav.samples[std::size_t(i + 882)]) << i;
    EXPECT_EQ(wav.samples[441 * 3 + 50], 0);
}
