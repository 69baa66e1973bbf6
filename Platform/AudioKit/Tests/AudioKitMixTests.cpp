// The mixer through the WAV output, read back sample by sample.
#include "Platform/AudioKit/AudioKitResult.h"
#include "Platform/AudioKit/AudioSystem.h"
#include "Platform/AudioKit/Spatial3D.h"
#include "Platform/AudioKit/Testing/ToneFiles.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>

using namespace AudioKit;
using namespace AudioKitTesting;

namespace
{
// Tests start the system themselves, since the speaker mode has to be chosen before Init and some
// need two systems or several in turn. Finish closes the WAV and hands back its samples.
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
        // Covers a test that stopped before Finish. The system goes before the folder, as its WAV
        // lies in there.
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
        // Sets how many channels the WAV has: one for mono, two for stereo.
        ASSERT_EQ(system->SetSpeakerMode(speakerMode), kOK);
        ASSERT_EQ(system->Init(100, 0, nullptr), kOK);
    }
    Sound* MemorySound(const std::vector<std::uint8_t>& bytes, unsigned mode, int type = kTypeUnknown)
    {
        CreateSoundInfo info;
        // A bare pointer carries no size, so the length has to travel in the info.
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
    // Asks for at least 100 frames past the tone, so that the check for silence at the end has
    // something to look at. A failure here ends only this helper, not the test that called it.
    ASSERT_GE(int(wav.samples.size()) / wav.channels, start + tone.frames + 100);
    for (int i = 0; i < start; ++i)
        ASSERT_EQ(wav.samples[std::size_t(i * wav.channels)], 0) << "before the start, frame " << i;
    for (int i = 0; i < tone.frames; ++i)
    {
        // All channels are held to the same value: a mono tone in the centre reaches each side at
        // its full volume, without a loss for panning.
        const double expected = volume * ToneValue(tone, i) * 32767.0;
        for (int c = 0; c < wav.channels; ++c)
            ASSERT_NEAR(wav.samples[std::size_t((start + i) * wav.channels + c)], expected, tolerance)
                << "frame " << i << " channel " << c;
    }
    for (int i = start + tone.frames; i < int(wav.samples.size()) / wav.channels; ++i)
        ASSERT_EQ(wav.samples[std::size_t(i * wav.channels)], 0) << "after the end, frame " << i;
}
} // namespace

// The start must be exact to the frame: one frame early or late fails either the silence before it
// or the first samples of the sine. Samples and streams are held to the same tolerance.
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
        // Started paused, so volume and start time are in place before the first frame can sound.
        ASSERT_EQ(system->PlaySound(kChannelFree, sound, true, &channel), kOK);
        ASSERT_EQ(channel.SetVolume(0.5f), kOK);
        // The time is in two parts, high and low, as GetDSPClock gives it: here frame 1500 of the
        // output.
        ASSERT_EQ(channel.SetDelay(kDelayDSPClockStart, 0, 1500), kOK);
        ASSERT_EQ(channel.SetPaused(false), kOK);
        ASSERT_EQ(system->MixSamples(1000), kOK); // the start falls inside a later block
        // The tone runs from 1500 to 23549 and the two mixes reach 27550, which leaves 4000 frames
        // of silence at the end.
        ASSERT_EQ(system->MixSamples(1500 + 22050 + 3000), kOK);
        bool playing = true;
        // A sound that has played out ends its handle, yet the call still writes false to the
        // flag.
        EXPECT_EQ(channel.IsPlaying(&playing), kErrInvalidHandle);
        EXPECT_FALSE(playing);
        const WavContents wav = Finish();
        EXPECT_EQ(wav.channels, 2);
        EXPECT_EQ(wav.rate, 44100);
        ExpectToneAt(wav, tone, 0.5, 1500, c.tolerance);
    }
}

// Volumes multiply down the tree: 0.5 on the parent and 0.5 on the child leave a quarter of the
// tone.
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
    // The 200 extra frames satisfy the 100 that ExpectToneAt asks for after the tone.
    ASSERT_EQ(system->MixSamples(4410 + 200), kOK);
    const WavContents wav = Finish();
    EXPECT_EQ(wav.channels, 1);
    ExpectToneAt(wav, tone, 0.25, 0, 1.0);
}

// Two runs with the same faked clock must give identical files. The tone is stereo, at half the
// output rate and panned, so resampling and panning are compared as well.
TEST_F(KitMixTest, SameClockReadingsWriteTheSameBytes)
{
    // Static because the clock is a lambda without captures, which can reach no local variable of
    // the test.
    static double s_Now = 0.0;
    auto run = [&](const std::string& path) {
        HostAudioDriver driver;
        driver.wavPath = path;
        SetHostAudioDrivers({driver});
        System* local = nullptr;
        CreateSystem(&local);
        // Set back before each run, so both see exactly the same readings.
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
            // Time moves only here, so the number of frames each Update mixes depends on nothing
            // but these steps.
            s_Now += 0.0167;
            local->Update();
        }
        unsigned high = 0, low = 0;
        local->GetDSPClock(&high, &low);
        // The clock counts from the first reading, not from zero: 30 steps make 0.501 seconds, and
        // 0.501 * 44100 = 22094.1 gives 22094 frames.
        EXPECT_EQ(low, unsigned(std::floor(30 * 0.0167 * 44100)));
        local->Release();
        return ReadBytes(path);
    };
    const auto first = run((folder / "a.wav").string());
    const auto second = run((folder / "b.wav").string());
    // A plain WAV header takes 44 bytes; two files with no sound in them would be equal and prove
    // nothing.
    ASSERT_GT(first.size(), 44u);
    EXPECT_EQ(first, second);
}

// The loop is 441 frames, 10 ms and ten whole periods of the tone. Three passes are mixed, and the
// third must repeat the first exactly, so a wrap that is a frame off shows up.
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
    // Stop ends the handle for good: later calls are refused, they don't restart the sound.
    EXPECT_EQ(channel.SetVolume(1.0f), kErrInvalidHandle);
    ASSERT_EQ(system->MixSamples(100), kOK);
    const WavContents wav = Finish();
    ASSERT_EQ(wav.samples.size(), 441u * 3 + 100);
    // 882 is two loops on, the start of the third pass.
    for (int i = 0; i < 441; ++i)
        EXPECT_EQ(wav.samples[std::size_t(i)], wav.samples[std::size_t(i + 882)]) << i;
    EXPECT_EQ(wav.samples[441 * 3 + 50], 0);
}

// Resampled runs of a few frames end one step past the last frame whenever a
// step is longer than the distance left; the frames after a run are read from
// the wrapped position, never from beyond the sound's samples.
TEST_F(KitMixTest, ShortLoopPlayedFasterThanItsRateReadsOnlyItsOwnFrames)
{
    StartWavSystem(kSpeakerMono);
    // Seven equal frames: blending neighbours can only give 16384 again, so any other value must
    // have come from outside the sound.
    const std::vector<std::int16_t> frames(7, 16384);
    CreateSoundInfo info;
    info.length = unsigned(frames.size() * sizeof(std::int16_t));
    // Raw data has no header, so channels, rate and sample format must all come from the info.
    info.suggestedSoundType = kTypeRaw;
    info.channelCount = 1;
    info.defaultFrequency = kMixRate;
    info.format = kFormatPCM16;
    Sound* sound = nullptr;
    ASSERT_EQ(system->CreateSound(reinterpret_cast<const char*>(frames.data()),
                                  kModeOpenMemory | kModeCreateSample | kModeLoopNormal | kMode2D, &info, &sound),
              kOK);
    // Steps of a little over one frame, of two and a half, of nearly the whole loop, and of 13,
    // which passes the end of the seven frames at every step and lands 6 further on after the
    // wrap.
    for (const float speed : {1.07f, 2.5f, 6.9f, 13.0f})
    {
        SCOPED_TRACE(speed);
        Channel channel;
        ASSERT_EQ(system->PlaySound(kChannelFree, sound, false, &channel), kOK);
        ASSERT_EQ(channel.SetFrequency(float(kMixRate) * speed), kOK);
        ASSERT_EQ(system->MixSamples(500), kOK);
        bool playing = false;
        ASSERT_EQ(channel.IsPlaying(&playing), kOK);
        EXPECT_TRUE(playing);
        ASSERT_EQ(channel.Stop(), kOK);
    }
    sound->Release();
    const WavContents wav = Finish();
    // Four speeds of 500 frames each.
    ASSERT_EQ(wav.samples.size(), 2000u);
    // Any mix of equal frames is that frame again.
    for (std::size_t i = 0; i < wav.samples.size(); ++i)
        ASSERT_NEAR(wav.samples[i], 16384, 2) << "frame " << i;
}

namespace
{
constexpr unsigned k3DLoopMode = kModeLoopNormal | kMode3D | kModeSoftware | kModeCreateSample;

struct Levels
{
    double left = 0, right = 0;
};

// Root mean square of each side over the whole file.
Levels SideLevels(const WavContents& wav)
{
    // For stereo files with at least one frame. The levels are in 16-bit steps, not in fractions
    // of full scale.
    Levels levels;
    const std::size_t frames = wav.samples.size() / 2;
    for (std::size_t i = 0; i < frames; ++i)
    {
        levels.left += double(wav.samples[2 * i]) * wav.samples[2 * i];
        levels.right += double(wav.samples[2 * i + 1]) * wav.samples[2 * i + 1];
    }
    levels.left = std::sqrt(levels.left / double(frames));
    levels.right = std::sqrt(levels.right / double(frames));
    return levels;
}

// Rising zero crossings of the left side per second.
double LeftFrequency(const WavContents& wav)
{
    const std::size_t frames = wav.samples.size() / 2;
    int crossings = 0;
    // A crossing needs a negative sample and then one at zero or above, so a tone that begins at
    // zero has no crossing at frame 0.
    for (std::size_t i = 1; i < frames; ++i)
        crossings += wav.samples[2 * (i - 1)] < 0 && wav.samples[2 * i] >= 0;
    return double(crossings) * 44100.0 / double(frames);
}

// Adds a 3D source to the mixer fixture. Each system serves one measurement, because MixSecond
// ends with Finish.
class KitSpatialTest : public KitMixTest
{
protected:
    // One looping 1 kHz 3D channel at `position`, moving at `velocity`; the
    // listener stays at the origin facing +z with +y up.
    Channel Play3D(Vector position, Vector velocity, float panLevel, float spread, float dopplerLevel = 0.0f)
    {
        // 44100 frames hold exactly 1000 periods, so the loop joins without a click that could
        // disturb level or frequency.
        Sound* sound = MemorySound(MakeToneFile(Tone{1000.0, 0.5, 44100, 1, 44100}, SF_FORMAT_WAV | SF_FORMAT_PCM_16),
                                   k3DLoopMode);
        Channel channel;
        EXPECT_EQ(system->PlaySound(kChannelFree, sound, false, &channel), kOK);
        // All the settings are made before anything is mixed, so they hold for the whole measured
        // second.
        EXPECT_EQ(channel.Set3DAttributes(&position, &velocity), kOK);
        EXPECT_EQ(channel.Set3DPanLevel(panLevel), kOK);
        EXPECT_EQ(channel.Set3DSpread(spread), kOK);
        EXPECT_EQ(channel.Set3DDopplerLevel(dopplerLevel), kOK);
        return channel;
    }
    WavContents MixSecond()
    {
        EXPECT_EQ(system->MixSamples(44100), kOK);
        return Finish();
    }
};
} // namespace

// The source is straight to the right, so its positional pan is 1. At pan level 0.5 the blend from
// a centred 2D pan is 0 + 0.5 * (1 - 0) = 0.5, which must come out about twice as loud on the
// right as on the left.
TEST_F(KitSpatialTest, ASourceOnTheRightIsLouderRightByItsPanLevel)
{
    struct Case
    {
        float panLevel;
        double minimumRatio, maximumRatio; // right over left
    };
    const Case cases[] = {{0.0f, 0.999, 1.001}, {0.5f, 1.9, 2.1}, {1.0f, 50.0, 1e9}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.panLevel);
        StartWavSystem();
        Play3D({5, 0, 0}, {}, c.panLevel, 0.0f);
        const Levels levels = SideLevels(MixSecond());
        // Guards the ratio: two nearly silent sides could give any value.
        ASSERT_GT(levels.right, 1000.0);
        // A silent left side would divide by zero; 1e9 stands in for it and is the upper bound of
        // the last case.
        const double ratio = levels.left > 0 ? levels.right / levels.left : 1e9;
        EXPECT_GE(ratio, c.minimumRatio);
        EXPECT_LE(ratio, c.maximumRatio);
    }
}

// Each wider spread must give a smaller ratio than the one before. PositionalPan scales the side
// by sin(a) / a for half the arc a: 1 at 0 degrees, about 0.90 at 90, 0.64 at 180 and 0 at 360.
TEST_F(KitSpatialTest, TheListenersTurnDecidesTheSideAndAWiderSpreadDrawsTheSidesTogether)
{
    double previous = 1e9;
    for (float spread : {0.0f, 90.0f, 180.0f, 360.0f})
    {
        SCOPED_TRACE(spread);
        StartWavSystem();
        // Facing -x, the source at +z is on the listener's right.
        const Vector forward{-1, 0, 0}, up{0, 1, 0};
        // Right is up x forward: (0, 1, 0) x (-1, 0, 0) = (0, 0, 1), so the source at z = 4 is
        // fully to the right.
        ASSERT_EQ(system->Set3DListenerAttributes(0, nullptr, nullptr, &forward, &up), kOK);
        Play3D({0, 0, 4}, {}, 1.0f, spread);
        const Levels levels = SideLevels(MixSecond());
        // At spread 0 the left side may be silent, so it counts as at least one step.
        const double ratio = levels.right / std::max(levels.left, 1.0);
        // At 360 degrees both sides are equal and the ratio may fall a hair below 1.
        EXPECT_GT(ratio, spread < 360.0f ? 1.0 : 0.999);
        EXPECT_LT(ratio, previous);
        previous = ratio;
    }
    EXPECT_NEAR(previous, 1.0, 0.01); // all around: in the middle
}

// The source is ahead at z = 10, so only its speed along z counts. Coming in at 20 gives 340 /
// (340 - 20) = 1.0625, or 1062.5 Hz; going away gives 340 / 360, or 944.4 Hz. A speed of 10 at
// level 2 equals 20 at level 1.
TEST_F(KitSpatialTest, DopplerShiftsThePitchByTheRelativeVelocityAlongTheLine)
{
    struct Case
    {
        const char* name;
        Vector velocity;
        float dopplerLevel;
        float dopplerScale;
        double frequency, tolerance;
    };
    const Case cases[] = {
        {"approaching", {0, 0, -20}, 1.0f, 1.0f, 1000.0 * 340.0 / 320.0, 2.0},
        {"receding", {0, 0, 20}, 1.0f, 1.0f, 1000.0 * 340.0 / 360.0, 2.0},
        // Unshifted: the first rising crossing is at frame 0, so a second shows 999.
        {"crossing", {20, 0, 0}, 1.0f, 1.0f, 999.0, 0.0},
        {"doppler level 0", {0, 0, -20}, 0.0f, 1.0f, 999.0, 0.0},
        {"doppler factor 0", {0, 0, -20}, 1.0f, 0.0f, 999.0, 0.0},
        {"level 2 doubles", {0, 0, -10}, 2.0f, 1.0f, 1000.0 * 340.0 / 320.0, 2.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StartWavSystem();
        ASSERT_EQ(system->Set3DSettings(c.dopplerScale, 1.0f, 1.0f), kOK);
        // Pan level 0 keeps the source in the middle, so the left side carries the full tone for
        // counting.
        Play3D({0, 0, 10}, c.velocity, 0.0f, 0.0f, c.dopplerLevel);
        EXPECT_NEAR(LeftFrequency(MixSecond()), c.frequency, c.tolerance);
    }
}

// With no distance there is no direction to pan or shift along, so pan falls back to 0 and pitch
// to 1, even with a velocity set and both levels at 1.
TEST_F(KitSpatialTest, ASourceAtTheListenerOrNotFiniteStaysCentredAndUnshifted)
{
    StartWavSystem();
    Channel channel = Play3D({0, 0, 0}, {0, 0, -20}, 1.0f, 0.0f, 1.0f);
    const Vector bad{std::nanf(""), 0, 0};
    // A velocity that is not finite is refused as a whole; the null position means that only the
    // velocity was offered.
    EXPECT_EQ(channel.Set3DAttributes(nullptr, &bad), kErrInvalidParam);
    const WavContents wav = MixSecond();
    const Levels levels = SideLevels(wav);
    EXPECT_NEAR(levels.right / levels.left, 1.0, 1e-9);
    EXPECT_EQ(LeftFrequency(wav), 999.0);
}

TEST(KitSpatial, PanAndPitchAtTheEdges)
{
    // The default frame faces +z with +y up, so its right is +x.
    const ListenerFrame listener;
    EXPECT_EQ(PositionalPan(listener, {3, 0, 0}, 0.0f), 1.0f);
    EXPECT_EQ(PositionalPan(listener, {-3, 0, 0}, 0.0f), -1.0f);
    EXPECT_EQ(PositionalPan(listener, {0, 0, 3}, 0.0f), 0.0f);
    // Half the arc is pi / 2, and sin(pi / 2) / (pi / 2) = 2 / pi, about 0.637.
    EXPECT_NEAR(PositionalPan(listener, {3, 0, 0}, 180.0f), 2.0f / 3.14159265f, 1e-6f);
    EXPECT_EQ(BlendedPan(-0.5f, 1.0f, 0.0f), -0.5f);
    EXPECT_EQ(BlendedPan(-0.5f, 1.0f, 1.0f), 1.0f);
    ListenerFrame flat = listener;
    // The cross product of two equal vectors is zero, so there is no side to measure against and
    // the pan falls back to the middle.
    flat.up = flat.forward; // no right-hand side
    EXPECT_EQ(PositionalPan(flat, {3, 0, 0}, 0.0f), 0.0f);

    struct Case
    {
        Vector source, velocity;
        float level;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Four rows leave DopplerPitch early: level 0, no distance, an infinite velocity and a NaN.
    // The last one goes through the whole formula with nothing moving, and 340 / 340 must still be
    // exactly 1.
    const Case unshifted[] = {
        {{0, 0, 10}, {0, 0, -20}, 0.0f},
        {{0, 0, 0}, {0, 0, -20}, 1.0f},
        {{0, 0, 10}, {0, 0, inf}, 1.0f},
        {{0, 0, 10}, {std::nanf(""), 0, 0}, 1.0f},
        {{0, 0, 10}, {0, 0, 0}, 1.0f},
    };
    for (const Case& c : unshifted)
        EXPECT_EQ(DopplerPitch(listener, c.source, c.velocity, c.level), 1.0f);
    // Faster than sound towards the listener: held at the top, never infinite.
    EXPECT_EQ(DopplerPitch(listener, {0, 0, 10}, {0, 0, -1000}, 1.0f), 10.0f);
}
