// Effect units, custom units and 3D reverbs through the WAV output.
#include "Platform/AudioKit/AudioSystem.h"
#include "Platform/AudioKit/Testing/ToneFiles.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>

using namespace AudioKit;
using namespace AudioKitTesting;

namespace
{
// Each test gets a system that writes to a WAV file in a folder of its own, and a group to hang
// units on. Nothing is heard: MixSamples produces an exact number of frames, Finish closes the
// file, and the checks run on its samples.
class KitDSPTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The process id and test name keep runs side by side from writing to the same file.
        folder = std::filesystem::temp_directory_path() /
                 ("kitdsp-" + std::to_string(::getpid()) + "-" + testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        wavPath = (folder / "out.wav").string();
        HostAudioDriver driver;
        driver.wavPath = wavPath;
        SetHostAudioDrivers({driver});
        ASSERT_EQ(CreateSystem(&system), kOK);
        ASSERT_EQ(system->Init(32, 0, nullptr), kOK);
        ASSERT_EQ(system->CreateChannelGroup("effects", &group), kOK);
    }
    void TearDown() override
    {
        // Finish leaves the pointer null, so a system is released once whether or not the test got
        // that far.
        if (system != nullptr)
            system->Release();
        // The driver list is set apart from any system and would outlast the test, still naming a
        // path in the folder removed next.
        SetHostAudioDrivers({});
        std::filesystem::remove_all(folder);
    }
    // A fresh system and group, as for a new test.
    void Restart()
    {
        // Replaces system and group, so pointers taken before the call must not be used after it.
        // The path stays the same, and the next run's file takes the place of the last.
        TearDown();
        SetUp();
    }
    // Plays a tone into the group.
    Channel PlayTone(const Tone& tone, ChannelGroup* into)
    {
        const std::vector<std::uint8_t> bytes = MakeToneFile(tone, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        CreateSoundInfo info;
        info.length = unsigned(bytes.size());
        Sound* sound = nullptr;
        EXPECT_EQ(system->CreateSound(reinterpret_cast<const char*>(bytes.data()),
                                      kModeLoopOff | kMode2D | kModeOpenMemory, &info, &sound),
                  kOK);
        Channel channel;
        EXPECT_EQ(system->PlaySound(kChannelFree, sound, false, &channel), kOK);
        if (into != nullptr)
        {
            // The channel is already playing here, but no frame is mixed until MixSamples, so the
            // whole tone goes through the group from frame 0.
            EXPECT_EQ(channel.SetChannelGroup(into), kOK);
        }
        return channel;
    }
    DSP* Unit(int type)
    {
        DSP* dsp = nullptr;
        EXPECT_EQ(system->CreateDSPByType(type, &dsp), kOK);
        return dsp;
    }
    WavContents Finish()
    {
        // The system goes first so that the WAV is complete when it is read. The test can't use
        // the system, its group or its units after this.
        system->Release();
        system = nullptr;
        return ReadWav(wavPath);
    }
    // Root mean square of the left channel over frames [from, to), full scale 1.
    static double Rms(const WavContents& wav, int from, int to)
    {
        // Stepping by the channel count picks the first sample of each frame. The range must not
        // be empty and must lie inside the file. A steady sine of amplitude 0.5 gives 0.5 /
        // sqrt(2), about 0.354.
        double sum = 0.0;
        for (int i = from; i < to; ++i)
        {
            const double v = wav.samples[std::size_t(i * wav.channels)] / 32767.0;
            sum += v * v;
        }
        return std::sqrt(sum / (to - from));
    }

    std::filesystem::path folder;
    std::string wavPath;
    System* system = nullptr;
    ChannelGroup* group = nullptr;
};
} // namespace

// Gain is the output level over the level of the undamaged sine, 0.354. The high tone is ten times
// the cutoff and may keep at most 5% of it, an RMS of about 0.018; the low tone must keep at least
// 90%.
TEST_F(KitDSPTest, LowPassAt500HzCutsFiveKilohertzAndPassesOneHundredHertz)
{
    struct Case
    {
        double frequency;
        double minimumGain, maximumGain;
    };
    for (const Case c : {Case{5000.0, 0.0, 0.05}, Case{100.0, 0.9, 1.05}})
    {
        SCOPED_TRACE(c.frequency);
        // Finish used up the system of the round before, so each case needs a new one.
        Restart();
        DSP* lowPass = Unit(kDSPLowPass);
        ASSERT_EQ(lowPass->SetParameter(0, 500.0f), kOK);
        ASSERT_EQ(group->AddDSP(lowPass, nullptr), kOK);
        const Tone tone{c.frequency, 0.5, 44100, 1, 44100};
        PlayTone(tone, group);
        ASSERT_EQ(system->MixSamples(44100), kOK);
        const WavContents wav = Finish();
        // Leaves out the first 4410 frames, a tenth of a second, so the filter's start-up doesn't
        // count in the level.
        const double gain = Rms(wav, 4410, 44100) / (0.5 / std::sqrt(2.0));
        EXPECT_GE(gain, c.minimumGain);
        EXPECT_LE(gain, c.maximumGain);
    }
}

// The burst lasts 441 frames and the delay is 4410, so the repeats never overlap and each can be
// checked alone: dry at 0 to 440, first repeat at 4410 to 4850, second at 8820 to 9260.
TEST_F(KitDSPTest, EchoRepeatsTheBurstAfterItsDelayAtTheDecayRatio)
{
    DSP* echo = Unit(kDSPEcho);
    ASSERT_EQ(echo->SetParameter(0, 100.0f), kOK); // 4410 frames
    ASSERT_EQ(echo->SetParameter(1, 0.5f), kOK);
    ASSERT_EQ(group->AddDSP(echo, nullptr), kOK);
    const Tone burst{1000.0, 0.5, 44100, 1, 441};
    PlayTone(burst, group);
    // 14230 frames, well past the end of the second repeat at 9261.
    ASSERT_EQ(system->MixSamples(3 * 4410 + 1000), kOK);
    const WavContents wav = Finish();
    for (int i = 0; i < burst.frames; ++i)
    {
        const double dry = ToneValue(burst, i) * 32767.0;
        // The output is stereo and interleaved, so 2 * i is the left sample of frame i. The
        // tolerance is in 16-bit steps.
        ASSERT_NEAR(wav.samples[std::size_t(2 * i)], dry, 2.0) << i;
        ASSERT_NEAR(wav.samples[std::size_t(2 * (4410 + i))], dry, 2.0) << i;        // wet mix 1
        ASSERT_NEAR(wav.samples[std::size_t(2 * (2 * 4410 + i))], dry * 0.5, 2.0) << i; // fed back at 0.5
    }
    // Exactly zero, not merely quiet: between the burst and its first repeat the unit may leak
    // nothing.
    EXPECT_EQ(Rms(wav, burst.frames + 10, 4410), 0.0); // nothing between
}

// The first run has no units and sets the reference. The two others send the same tone through a
// group with all six units, first bypassed and then inactive, and must match it sample for sample,
// so even a rounding difference of one step fails.
TEST_F(KitDSPTest, BypassedAndInactiveUnitsLeaveTheMixUnchanged)
{
    const Tone tone{700.0, 0.6, 44100, 1, 3000};
    PlayTone(tone, nullptr);
    ASSERT_EQ(system->MixSamples(3000), kOK);
    const WavContents plain = Finish();
    for (const bool bypass : {true, false})
    {
        SCOPED_TRACE(bypass ? "bypassed" : "inactive");
        Restart();
        for (int type : {kDSPDistortion, kDSPEcho, kDSPChorus, kDSPReverb, kDSPLowPass, kDSPHighPass})
        {
            DSP* dsp = Unit(type);
            ASSERT_EQ(bypass ? dsp->SetBypass(true) : dsp->SetActive(false), kOK);
            ASSERT_EQ(group->AddDSP(dsp, nullptr), kOK);
        }
        PlayTone(tone, group);
        ASSERT_EQ(system->MixSamples(3000), kOK);
        EXPECT_EQ(Finish().samples, plain.samples);
    }
}

// Parameter 0 is set to 250 once, and each refused call is followed by a read of it. That also
// covers the bad indexes: a call for parameter 5 or -1 must not land on parameter 0.
TEST_F(KitDSPTest, RefusedParametersKeepTheLastGoodValue)
{
    DSP* echo = Unit(kDSPEcho);
    ASSERT_EQ(echo->SetParameter(0, 250.0f), kOK);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        int index;
        float value;
    };
    // Three values that are not finite, one below and one above the accepted range, then an index
    // past the last parameter and a negative one.
    for (const Case c : {Case{0, nan}, Case{0, inf}, Case{0, -inf}, Case{0, 5.0f}, Case{0, 6000.0f}, Case{5, 1.0f},
                         Case{-1, 1.0f}})
    {
        SCOPED_TRACE(testing::Message() << c.index << " " << c.value);
        EXPECT_EQ(echo->SetParameter(c.index, c.value), kErrInvalidParam);
        float value = 0.0f;
        ASSERT_EQ(echo->GetParameter(0, &value), kOK);
        EXPECT_EQ(value, 250.0f);
    }
    int count = 0;
    DSP* reverb = Unit(kDSPReverb);
    ASSERT_EQ(reverb->GetNumParameters(&count), kOK);
    EXPECT_EQ(count, 14);
    DSP* unknown = nullptr;
    EXPECT_EQ(system->CreateDSPByType(99, &unknown), kErrInvalidParam);
    // A refused creation leaves the caller's pointer null.
    EXPECT_EQ(unknown, nullptr);
}

// Follows one unit through two groups: adding it to the second takes it out of the first,
// releasing the second leaves it usable, and releasing the unit itself empties the chain it is in.
TEST_F(KitDSPTest, ReleasingAUnitOrItsGroupTakesItOutOfTheChain)
{
    DSP* distortion = Unit(kDSPDistortion);
    ASSERT_EQ(group->AddDSP(distortion, nullptr), kOK);
    ChannelGroup* other = nullptr;
    ASSERT_EQ(system->CreateChannelGroup("other", &other), kOK);
    ASSERT_EQ(other->AddDSP(distortion, nullptr), kOK); // moves: one chain at a time
    // Starts at -1 so that a call that writes nothing can't pass for an empty chain.
    int count = -1;
    group->GetNumDSPs(&count);
    EXPECT_EQ(count, 0);
    ASSERT_EQ(other->Release(), kOK);
    // The unit outlives its group and can join another chain.
    ASSERT_EQ(group->AddDSP(distortion, nullptr), kOK);
    ASSERT_EQ(distortion->Release(), kOK);
    group->GetNumDSPs(&count);
    EXPECT_EQ(count, 0);
    // The pointer is now a dead handle, and the kit has to answer it with an error, not add it.
    EXPECT_EQ(group->AddDSP(distortion, nullptr), kErrInvalidHandle);
}

namespace
{
// Shared by a test and its unit's callback through the user data pointer: the test sets fill and
// write, the callback reports the rest. It must outlive the mixing, which holds because Finish
// releases the system while the record is still in scope.
struct CustomRecord
{
    int blocks = 0;
    unsigned length = 0;
    int channels = 0;
    float fill = 0.0f;
    bool write = true;
};

// Counts each call but keeps only the last block's length and channel count, then fills the output
// with one constant.
int FillingRead(DSPState* state, float*, float* out, unsigned length, int inChannels, int)
{
    void* userData = nullptr;
    state->instance->GetUserData(&userData);
    auto* record = static_cast<CustomRecord*>(userData);
    ++record->blocks;
    record->length = length;
    record->channels = inChannels;
    // With write off the output buffer is left as it was handed in, which the test expects to let
    // the sound through.
    if (record->write)
        for (unsigned i = 0; i < length * unsigned(inChannels); ++i)
            out[i] = record->fill;
    return kOK;
}

DSP* CustomUnit(System& system, CustomRecord& record)
{
    DSPDescription description;
    description.read = &FillingRead;
    description.userData = &record;
    DSP* dsp = nullptr;
    EXPECT_EQ(system.CreateDSP(&description, &dsp), kOK);
    return dsp;
}
} // namespace

// A unit's NaN or infinity must not reach the output: those cases are held to the same exact
// silence as a unit that writes zeros. Only the unit that writes nothing lets the tone through, at
// an RMS above 0.3 where the full sine has 0.354.
TEST_F(KitDSPTest, CustomUnitsSeeEachBlockAndNonFiniteOutputBecomesSilence)
{
    struct Case
    {
        const char* name;
        float fill;
        bool write;
        bool silent;
    };
    const Case cases[] = {
        {"writes nothing: the sound passes", 0.0f, false, false},
        {"writes zeros", 0.0f, true, true},
        {"writes NaN", std::numeric_limits<float>::quiet_NaN(), true, true},
        {"writes infinity", std::numeric_limits<float>::infinity(), true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Restart();
        CustomRecord record;
        record.fill = c.fill;
        record.write = c.write;
        ASSERT_EQ(group->AddDSP(CustomUnit(*system, record), nullptr), kOK);
        // 4096 frames outlast the 2048 mixed, so silence can't come from the tone having ended.
        PlayTone(Tone{500.0, 0.5, 44100, 1, 4096}, group);
        ASSERT_EQ(system->MixSamples(2048), kOK);
        // 2048 frames arrive as two blocks of 1024, in stereo although the tone is mono.
        EXPECT_EQ(record.blocks, 2);
        EXPECT_EQ(record.length, 1024u);
        EXPECT_EQ(record.channels, 2);
        const WavContents wav = Finish();
        if (c.silent)
            EXPECT_EQ(Rms(wav, 0, 2048), 0.0);
        else
            EXPECT_GT(Rms(wav, 0, 2048), 0.3);
    }
}

// The unit's constant 0.25 at channel volume 0.5 gives 0.125, which is 4096 in 16-bit steps
// (4095.875 rounded). A constant makes each frame of the block predictable, so single samples are
// enough to check.
TEST_F(KitDSPTest, AChannelCanPlayAUnitAsItsSound)
{
    CustomRecord record;
    record.fill = 0.25f;
    DSP* dsp = CustomUnit(*system, record);
    ASSERT_EQ(group->AddDSP(dsp, nullptr), kOK);
    Channel channel;
    ASSERT_EQ(system->PlayDSP(kChannelFree, dsp, false, &channel), kOK);
    int count = -1;
    group->GetNumDSPs(&count);
    EXPECT_EQ(count, 0); // it left the chain
    ASSERT_EQ(channel.SetVolume(0.5f), kOK);
    ASSERT_EQ(system->MixSamples(1024), kOK);
    // Removed between two mixes of 1024 frames, so the sound ends exactly at frame 1024.
    ASSERT_EQ(dsp->Remove(), kOK); // ends the channel
    bool playing = true;
    EXPECT_EQ(channel.IsPlaying(&playing), kErrInvalidHandle);
    ASSERT_EQ(system->MixSamples(1024), kOK);
    const WavContents wav = Finish();
    EXPECT_EQ(wav.samples[0], std::lround(0.125 * 32767));
    // The right sample of frame 1023, the last before the removal; the check after it reads the
    // left sample of frame 1024, the first one after.
    EXPECT_EQ(wav.samples[2 * 1023 + 1], std::lround(0.125 * 32767));
    EXPECT_EQ(wav.samples[2 * 1024], 0);
}

// The weight is 1 up to the minimum distance and falls in a straight line to 0 at the maximum.
// With the centre at x = 10 and distances 2 and 6, x = 13 is 3 away: (6 - 3) / (6 - 2) = 0.75.
TEST_F(KitDSPTest, ReverbWeightIsFullInsideTheMinimumAndNoneBeyondTheMaximum)
{
    Reverb3D* reverb = nullptr;
    ASSERT_EQ(system->CreateReverb(&reverb), kOK);
    const Vector at{10, 0, 0};
    ASSERT_EQ(reverb->Set3DAttributes(&at, 2.0f, 6.0f), kOK);
    struct Case
    {
        float x;
        float weight;
    };
    // 12 lies exactly on the minimum and counts as inside. 4 and 16 lie exactly on the maximum,
    // one on either side, and already weigh nothing.
    for (const Case c : {Case{10, 1}, Case{12, 1}, Case{13, 0.75f}, Case{4, 0}, Case{17, 0}, Case{16, 0}})
        EXPECT_FLOAT_EQ(reverb->Weight(Vector{c.x, 0, 0}), c.weight) << c.x;
    ASSERT_EQ(reverb->SetActive(false), kOK);
    // Inactive beats distance: even the centre weighs nothing.
    EXPECT_EQ(reverb->Weight(at), 0.0f);
    EXPECT_EQ(reverb->Set3DAttributes(&at, 5.0f, 1.0f), kErrInvalidParam);
}

// The tone stops after 4410 frames, so anything later is reverb. It must be there with the
// listener at the centre of the zone, and be exactly zero with the listener at 50, far past the
// maximum of 10, or with the channel's send at -10000.
TEST_F(KitDSPTest, AReverbNearTheListenerLeavesATailThatTheChannelsSendLevelControls)
{
    struct Case
    {
        const char* name;
        float listenerX;
        int room; // the channel's send
        bool tail;
    };
    const Case cases[] = {
        {"inside the zone", 0.0f, 0, true},
        {"beyond its maximum", 50.0f, 0, false},
        {"the channel sends nothing", 0.0f, -10000, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Restart();
        Reverb3D* reverb = nullptr;
        ASSERT_EQ(system->CreateReverb(&reverb), kOK);
        ReverbProperties hall;
        hall.room = 0;
        hall.reverb = 0;
        // Long against the 0.3 seconds mixed, so the tail is still sounding in the measured
        // window.
        hall.decayTime = 2.0f;
        ASSERT_EQ(reverb->SetProperties(&hall), kOK);
        const Vector origin{0, 0, 0};
        ASSERT_EQ(reverb->Set3DAttributes(&origin, 5.0f, 10.0f), kOK);
        const Vector listener{c.listenerX, 0, 0};
        ASSERT_EQ(system->Set3DListenerAttributes(0, &listener, nullptr, nullptr, nullptr), kOK);
        Channel channel = PlayTone(Tone{800.0, 0.5, 44100, 1, 4410}, nullptr);
        ReverbChannelProperties send;
        send.room = c.room;
        ASSERT_EQ(channel.SetReverbProperties(&send), kOK);
        ASSERT_EQ(system->MixSamples(4410 + 8820), kOK);
        const WavContents wav = Finish();
        // Frames 8820 to 13229: the window opens a tenth of a second after the tone has ended.
        const double tail = Rms(wav, 4410 + 4410, 4410 + 8820);
        if (c.tail)
            EXPECT_GT(tail, 0.005);
        else
            EXPECT_EQ(tail, 0.0);
    }
}

// The units' output bits over uneven blocks, long enough for every delay line
// to wrap several times: any change in how a unit steps through its lines
// shows as a different digest. The digests were taken from the per-sample
// loops the units started with.
TEST_F(KitDSPTest, UnitsGiveTheSameBitsWhateverTheBlockSizes)
{
    struct Setting
    {
        int index;
        float value;
    };
    struct Case
    {
        const char* name;
        int type;
        std::vector<Setting> settings;
        // Picked by channels - 1.
        std::uint64_t digests[3]; // one, two and three channels
    };
    const Case cases[] = {
        {"chorus, full depth and feedback", kDSPChorus, {{6, 1.0f}, {7, 0.5f}, {4, 100.0f}, {5, 3.0f}},
         {0xbc99237ead25c756ull, 0x8a93a4c9129798a4ull, 0x6c2e98162e98c302ull}},
        {"chorus, defaults", kDSPChorus, {},
         {0xb987effbeb676c72ull, 0x5bc1261f6b41bd38ull, 0x135707470460da95ull}},
        {"reverb, hall", kDSPReverb, {{1, 0.0f}, {5, 0.0f}, {3, 5.0f}, {4, 0.3f}},
         {0xba62415f5e4f906dull, 0xa25f33591bc00b6aull, 0x07b9baf2306e9335ull}},
        {"reverb, longest delays, thin", kDSPReverb,
         {{1, 0.0f}, {5, 1000.0f}, {6, 0.3f}, {8, 0.1f}, {10, 0.0f}, {9, 30.0f}, {4, 1.5f}},
         {0xc858465a7b0c607dull, 0xb0dad48fd0286fc4ull, 0x22d88c303f0f09edull}},
        {"reverb, shortest delays", kDSPReverb, {{1, -500.0f}, {5, 0.0f}, {6, 0.0f}, {8, 0.0f}, {12, -2000.0f}},
         {0xa5705d55cc982b76ull, 0xa26667ad95151a61ull, 0xb301c6ddc034389eull}},
        {"echo", kDSPEcho, {{0, 30.0f}, {1, 0.7f}},
         {0xaad673a1f31e92b1ull, 0x454130ae77a0f28cull, 0xf4f657c8bea51394ull}},
        {"low pass, resonant", kDSPLowPass, {{0, 800.0f}, {1, 6.0f}},
         {0xbeb611b4285c6a5eull, 0xd4b23be1e2331db1ull, 0x28898a9d7912efdfull}},
        {"high pass", kDSPHighPass, {{0, 2000.0f}},
         {0xb116a89d56e86970ull, 0xfddc6c2a86672d43ull, 0xc892c1399459323eull}},
        {"distortion", kDSPDistortion, {{0, 0.8f}},
         {0x55962b4c6c7f4f75ull, 0x40faebfa01da1a80ull, 0xb6206f3fd8241c6bull}},
    };
    // One round is 9720 frames, and four rounds make 38880. The sizes run from a single frame to
    // 4096, so block borders fall at many different places in the delay lines.
    const std::size_t blocks[] = {1, 700, 1024, 333, 2, 1500, 1024, 4096, 17, 1023};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (const int channels : {1, 2, 3})
        {
            // A new unit for each channel count, so no delay line carries sound over from the
            // count before.
            DSP* dsp = Unit(c.type);
            for (const Setting& s : c.settings)
                ASSERT_EQ(dsp->SetParameter(s.index, s.value), kOK);
            std::uint64_t digest = 14695981039346656037ull;
            std::size_t sample = 0;
            for (int round = 0; round < 4; ++round)
                for (const std::size_t frames : blocks)
                {
                    std::vector<float> block(frames * std::size_t(channels));
                    // The index counts samples, not frames, and runs on across blocks and rounds,
                    // so the input doesn't depend on where blocks are cut. Each 9000 samples hold
                    // 3000 of sine and 6000 of silence, which lets the units' tails into the
                    // digest.
                    for (std::size_t i = 0; i < block.size(); ++i, ++sample)
                        block[i] = sample % 9000 < 3000 ? 0.5f * std::sin(float(sample) * 0.031f) : 0.0f;
                    dsp->Process(block.data(), frames, channels);
                    for (const float v : block)
                    {
                        // Takes the float's bits, not its value, so even 0.0 and -0.0 differ. The
                        // xor and multiply chain makes the order of the samples count too.
                        std::uint32_t bits = 0;
                        std::memcpy(&bits, &v, sizeof bits);
                        digest = (digest ^ bits) * 1099511628211ull;
                    }
                }
            EXPECT_EQ(digest, c.digests[channels - 1]) << channels << " channels: 0x" << std::hex << digest;
            dsp->Release();
        }
    }
}
