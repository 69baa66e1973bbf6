// The audio manager: its stored forms, initialization over the host's
// drivers, groups, listener volume and pause, scheduled starts, sounds.
#include "Runtime/Audio/Tests/AudioTestSupport.h"

#include "Platform/AudioKit/AudioKitResult.h"
#include "Runtime/Audio/AudioMemory.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Scripting/ScriptingArrays.h"
#include "Runtime/Base/CommandLine.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/SerializedFile/Testing/ObjectBytes.h"

#include <bit>
#include <cmath>

using AudioKitTesting::Tone;

namespace
{
void LeFloat(Bytes& b, float value) { Le32(b, std::bit_cast<std::uint32_t>(value)); }

// Builds the full stored form by hand: four floats, two 32-bit integers and a single byte for the
// flag, with no padding after it, 25 bytes in all.
Bytes ManagerBytes(float volume, float rolloff, float speed, float doppler, int speakerMode, int dspSize, bool disable)
{
    Bytes b;
    LeFloat(b, volume);
    LeFloat(b, rolloff);
    LeFloat(b, speed);
    LeFloat(b, doppler);
    Le32(b, std::uint32_t(speakerMode));
    Le32(b, std::uint32_t(dspSize));
    b.push_back(disable ? 1 : 0);
    return b;
}

void SetCommandLine(std::vector<const char*> arguments)
{
    // Static, so the pointer array handed to SetupCommandLine stays in place after this call
    // returns, until the next call replaces it. The strings themselves are not copied here and
    // must live as long; the callers pass literals.
    static std::vector<const char*> s_Arguments;
    s_Arguments = std::move(arguments);
    SetupCommandLine(int(s_Arguments.size()), s_Arguments.data());
}
} // namespace

using AudioManagerTest = AudioTest;

TEST_F(AudioManagerTest, StoredFormIsSevenFieldsWithoutPaddingAndThreeForTheSmallTargets)
{
    AudioManager& m = *Track(NewAudioObject<AudioManager>());
    // A new manager's defaults, written without any earlier read: speaker mode 2, and a buffer
    // size of 0, which leaves the size to the sound system.
    EXPECT_EQ(WriteObject(m), ManagerBytes(1.0f, 1.0f, 347.0f, 1.0f, 2, 0, false));
    // Every value differs from its default, so a field that was skipped when reading would be
    // noticed.
    const Bytes stored = ManagerBytes(0.25f, 2.0f, 340.0f, 0.5f, 5, 512, true);
    const ReadResult read = ReadObject(m, stored);
    ASSERT_FALSE(read.outOfBounds);
    // Six 4-byte values and one byte make 25; a padded flag would have moved the end to 28.
    EXPECT_EQ(read.end, 25u);
    EXPECT_EQ(m.m_Volume, 0.25f);
    EXPECT_EQ(m.m_RolloffScale, 2.0f);
    EXPECT_EQ(m.m_SpeedOfSound, 340.0f);
    EXPECT_EQ(m.m_DopplerFactor, 0.5f);
    EXPECT_EQ(m.m_DefaultSpeakerMode, 5);
    EXPECT_EQ(m.m_DSPBufferSize, 512);
    EXPECT_TRUE(m.m_DisableAudio);
    EXPECT_EQ(WriteObject(m), stored);
    // The short form keeps the volume, the rolloff scale and the disable flag, 9 bytes. The other
    // four fields are left out, not written as zeros.
    Bytes small;
    LeFloat(small, 0.25f);
    LeFloat(small, 2.0f);
    small.push_back(1);
    EXPECT_EQ(WriteForTarget(m, 18), small);
    EXPECT_EQ(WriteForTarget(m, 20), small);
    EXPECT_EQ(WriteForTarget(m, 9), stored);
}

TEST_F(AudioManagerTest, InitializationFollowsTheDriverProfile)
{
    struct Case
    {
        const char* name;
        bool hasDriver;
        int driverMode;
        std::uint32_t acceptedModes;
        int requested;
        bool disableAudio;
        int expectedMode;
        int expectedOutput;
        int fallbackErrors;
    };
    // A requested mode above the driver's own is lowered to it, so 5 on a mode 2 driver gives 2,
    // while 1 on 2 and 3 on 6 stay as asked. Mode 7 is exempt and stays 7 on a stereo driver. In
    // the last row 5 is within the driver's 6, but the mask accepts mode 2 alone, so the attempt
    // fails, is logged once and falls back to stereo.
    const Case cases[] = {
        {"no driver", false, 2, 0xFF, 2, false, 2, AudioKit::kOutputNoSound, 0},
        {"disabled audio", true, 2, 0xFF, 2, true, 2, AudioKit::kOutputNoSound, 0},
        {"5.1 on stereo", true, 2, 0xFF, 5, false, 2, AudioKit::kOutputAutodetect, 0},
        {"matrix on stereo", true, 2, 0xFF, 7, false, 7, AudioKit::kOutputAutodetect, 0},
        {"mono on stereo", true, 2, 0xFF, 1, false, 1, AudioKit::kOutputAutodetect, 0},
        {"quad on 7.1", true, 6, 0xFF, 3, false, 3, AudioKit::kOutputAutodetect, 0},
        {"rejected mode", true, 6, 1u << 2, 5, false, 2, AudioKit::kOutputAutodetect, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<AudioKit::HostAudioDriver> drivers;
        if (c.hasDriver)
        {
            AudioKit::HostAudioDriver driver;
            driver.speakerMode = c.driverMode;
            driver.speakerModeMask = c.acceptedModes;
            driver.capabilities = 0x5;
            drivers.push_back(driver);
        }
        // The setup function captures nothing, so the current case reaches it through a static.
        // The assignment is separate because a static's initializer runs once, not on every pass
        // of the loop.
        static const Case* s_Case = nullptr;
        s_Case = &c;
        LogCapture log;
        // The settings go in through the setup function because the sound system is initialized
        // inside StartManager; setting them afterwards would be too late for the mode and output
        // checked below.
        AudioManager& m = StartManager(&drivers, [](AudioManager& manager) {
            manager.m_DefaultSpeakerMode = s_Case->requested;
            manager.m_DisableAudio = s_Case->disableAudio;
        });
        ASSERT_NE(m.GetSoundSystem(), nullptr);
        EXPECT_EQ(m.GetSpeakerModeInUse(), c.expectedMode);
        // Neither value is a real mode or output, so a getter that wrote nothing would be noticed.
        int mode = -1, output = -1;
        m.GetSoundSystem()->GetSpeakerMode(&mode);
        m.GetSoundSystem()->GetOutput(&output);
        EXPECT_EQ(mode, c.expectedMode);
        EXPECT_EQ(output, c.expectedOutput);
        // The capabilities come from the driver even when audio is disabled; they are 0 when there
        // is no driver at all.
        EXPECT_EQ(m.GetDriverCapabilities(), c.hasDriver ? 0x5 : 0);
        EXPECT_EQ(log.CountContaining("Audio kit could not set speaker mode to the one specified in the project "
                                      "settings. Falling back to stereo."),
                  std::size_t(c.fallbackErrors));
        // Update still advances the kit's clock.
        const std::uint64_t before = m.GetDSPClock();
        Mix(1024);
        // This holds for the silent output too, so code that waits on the clock still makes
        // progress without a device.
        EXPECT_EQ(m.GetDSPClock(), before + 1024);
        // Ends this case's manager before the next pass starts another one.
        DestroySingleObject(&m);
    }
}

TEST_F(AudioManagerTest, GroupsHangUnderTheMasterInOrderAndTheListenerVolumeSetsTheUseVolumeGroups)
{
    AudioManager& m = StartManager(nullptr, [](AudioManager& manager) { manager.m_Volume = 0.5f; });
    const char* names[] = {"FX_IgnoreVol", "FX_UseVol", "NoFX_IgnoreVol", "NoFX_UseVol"};
    // Each use-volume group is a child of the ignore-volume group beside it. The listener volume
    // is set on the child, so it cannot reach sounds placed directly in the parent.
    const char* parents[] = {"master", "FX_IgnoreVol", "master", "NoFX_IgnoreVol"};
    for (int i = 0; i < AudioManager::kGroupCount; ++i)
    {
        AudioKit::ChannelGroup* group = m.GetChannelGroup(AudioManager::Group(i));
        ASSERT_NE(group, nullptr);
        std::string name, parentName;
        group->GetName(&name);
        AudioKit::ChannelGroup* parent = nullptr;
        group->GetParent(&parent);
        parent->GetName(&parentName);
        EXPECT_EQ(name, names[i]);
        EXPECT_EQ(parentName, parents[i]) << names[i];
    }
    float volume = 0.0f;
    m.GetChannelGroup(AudioManager::kGroupFXUseVolume)->GetVolume(&volume);
    // The volume configured before initialization is already on the group, without a call to
    // SetVolume.
    EXPECT_EQ(volume, 0.5f);
    m.SetVolume(0.0f);
    EXPECT_EQ(m.GetVolume(), 0.0f);
    m.GetChannelGroup(AudioManager::kGroupNoFXUseVolume)->GetVolume(&volume);
    EXPECT_EQ(volume, 0.0f);
    m.GetChannelGroup(AudioManager::kGroupFXIgnoreVolume)->GetVolume(&volume);
    // The parent stays at 1 while its child is at 0. If the volume had been set on the parent,
    // both kinds of sound would be silenced.
    EXPECT_EQ(volume, 1.0f);

    // A listener volume of 0 silences sounds under a use-volume group only.
    const Tone tone{1000.0, 0.5, 44100, 1, 2000};
    AudioClip* clip = MakeClip(ToneBytes(tone), AudioKit::kTypeWAV);
    // Both channels stay paused until they have their group and pan, so no frame is mixed with the
    // wrong routing.
    AudioKit::Channel ignoring = clip->CreateChannel(nullptr);
    AudioKit::Channel using_ = clip->CreateChannel(nullptr);
    ignoring.SetChannelGroup(m.GetChannelGroup(AudioManager::kGroupFXIgnoreVolume));
    using_.SetChannelGroup(m.GetChannelGroup(AudioManager::kGroupFXUseVolume));
    // Hard panning gives each channel a side of its own, so one mix can show both results.
    using_.SetPan(1.0f);    // right only
    ignoring.SetPan(-1.0f); // left only
    ignoring.SetPaused(false);
    using_.SetPaused(false);
    Mix(2000);
    const AudioKitTesting::WavContents wav = ReadMix();
    ASSERT_EQ(wav.samples.size(), 4000u);
    int left = 0, right = 0;
    for (std::size_t i = 0; i < 2000; ++i)
    {
        left = std::max(left, std::abs(int(wav.samples[i * 2])));
        right = std::max(right, std::abs(int(wav.samples[i * 2 + 1])));
    }
    // A peak of 0.5 is about 16383 in 16-bit samples, so 16000 means that the tone came through at
    // full level.
    EXPECT_GT(left, 16000);
    EXPECT_EQ(right, 0);
}

TEST_F(AudioManagerTest, BadSettingsAreReportedAndAudioStillStarts)
{
    struct Case
    {
        const char* name;
        int dspSize;
        std::vector<const char*> commandLine;
        unsigned expectedLength;
        int expectedDebugLevel;
        std::size_t bufferErrors;
    };
    // A size of 0 takes the default 1024 without a word. Sizes of -5 and 1 << 30 are refused with
    // one error each and end at 1024 as well. A debug level that is not a number, such as "loud",
    // counts as 0.
    const Case cases[] = {
        {"default", 0, {"player"}, 1024, 0, 0},
        {"given", 512, {"player", "-fmoddebuglevel", "3"}, 512, 3, 0},
        {"negative", -5, {"player", "-fmoddebuglevel", "loud"}, 1024, 0, 1},
        {"huge", 1 << 30, {"player"}, 1024, 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Must come before StartManager, since the debug level is taken from the command line as
        // the system starts.
        SetCommandLine(c.commandLine);
        // Carries the case's size into the setup function, which captures nothing; the assignment
        // below renews it on each pass.
        static int s_Size = 0;
        s_Size = c.dspSize;
        LogCapture log;
        AudioManager& m = StartManager(nullptr, [](AudioManager& manager) { manager.m_DSPBufferSize = s_Size; });
        // The groups are made late in the start, so having one shows that a refused buffer size
        // did not cut the initialization short.
        ASSERT_NE(m.GetChannelGroup(AudioManager::kGroupFXUseVolume), nullptr);
        unsigned length = 0;
        int count = 0;
        m.GetSoundSystem()->GetDSPBufferSize(&length, &count);
        EXPECT_EQ(length, c.expectedLength);
        EXPECT_EQ(count, 4);
        EXPECT_EQ(AudioKit::GetDebugLevel(), c.expectedDebugLevel);
        EXPECT_EQ(log.CountContaining("Audio kit failed to set DSP Buffer size ... An invalid parameter was passed"),
                  c.bufferErrors);
        DestroySingleObject(&m);
    }
    // The command line is shared by the whole process, so later tests must not inherit a debug
    // level from here.
    SetCommandLine({"player"});
}

TEST_F(AudioManagerTest, ClosingTwiceOrBeforeInitializingOnlyDropsTheScriptBuffers)
{
    AudioManager& idle = *Track(NewAudioObject<AudioManager>());
    // Closing a manager that never had a system must do nothing, however often it is called.
    idle.CloseSoundSystem();
    idle.CloseSoundSystem();
    EXPECT_EQ(idle.GetSoundSystem(), nullptr);
    EXPECT_EQ(idle.GetScriptBuffers(), nullptr); // no system, no buffers

    AudioManager& m = StartManager();
    AudioScriptBufferManager* buffers = m.GetScriptBuffers();
    ASSERT_NE(buffers, nullptr);
    // The buffers are made once and then shared, so callers get the same object while the system
    // lives.
    EXPECT_EQ(m.GetScriptBuffers(), buffers);
    m.CloseSoundSystem();
    m.CloseSoundSystem();
    EXPECT_EQ(m.GetChannelGroup(AudioManager::kGroupFXIgnoreVolume), nullptr);
    // A closed manager can be started again: the groups, gone after closing, are made anew, and
    // mixing works on the new system.
    m.ReinitializeSoundSystem();
    ASSERT_NE(m.GetChannelGroup(AudioManager::kGroupFXIgnoreVolume), nullptr);
    Mix(100);
}

TEST_F(AudioManagerTest, CreateSoundTakesUtf8PathsAndRetriesAnUnusableFormatOnceAsMpeg)
{
    AudioManager& m = StartManager();
    const std::vector<std::uint8_t> wav = ToneBytes(Tone{1000.0, 0.5, 22050, 1, 2205});
    // The two escaped bytes are the UTF-8 form of one accented letter. The following p is not a
    // hex digit, so the second escape ends where it should.
    const std::string path = (folder / "cl\xC3\xA4pp.wav").string();
    AudioKitTesting::WriteBytes(path, wav);
    AudioKit::CreateSoundInfo info;
    AudioKit::Sound* sound = m.CreateSound(path.c_str(), info, AudioKit::kModeDefault, false);
    ASSERT_NE(sound, nullptr);
    unsigned mode = 0;
    sound->GetMode(&mode);
    // Masks out everything but the loop bits: a sound opened with the default mode must have
    // looping off and must not have both bits set.
    EXPECT_EQ(mode & (AudioKit::kModeLoopOff | AudioKit::kModeLoopNormal), unsigned(AudioKit::kModeLoopOff));
    sound->Release();

    // XMA has no decoder: 25, then once more as MPEG.
    info = AudioKit::CreateSoundInfo();
    info.suggestedSoundType = AudioKit::kTypeXMA;
    info.length = unsigned(wav.size());
    // With kModeOpenMemory the name argument is the data itself, not a path, so info.length has to
    // give its size.
    sound = m.CreateSound(reinterpret_cast<const char*>(wav.data()), info, AudioKit::kModeOpenMemory, false);
    ASSERT_NE(sound, nullptr);
    // CreateSound changes the caller's info during the retry, so the type that was finally used
    // can be read here. The WAV data still opens, although the type suggested was MPEG.
    EXPECT_EQ(info.suggestedSoundType, AudioKit::kTypeMPEG);
    sound->Release();

    // A streamed MPEG clip asks for the platform decoder first.
    std::vector<std::uint8_t> noise(500, 0x55);
    // Starts from a fresh info, because the last call left its own suggestion in the old one.
    info = AudioKit::CreateSoundInfo();
    info.suggestedSoundType = AudioKit::kTypeMPEG;
    info.length = unsigned(noise.size());
    EXPECT_EQ(m.CreateSound(reinterpret_cast<const char*>(noise.data()), info,
                            AudioKit::kModeOpenMemory | AudioKit::kModeCreateStream, true),
              nullptr);
    EXPECT_EQ(info.suggestedSoundType, AudioKit::kTypeMPEG); // 24 answered 25, retried as 13
    // The decoder policy also ends at 0 after the retry, not at a value left over from the
    // platform decoder attempt.
    EXPECT_EQ(info.decoderPolicy, 0);
    EXPECT_NE(m.GetLastErrorCode(), 0);
    // The text is derived from the same stored code, so the two getters cannot disagree.
    EXPECT_EQ(m.GetLastError(), AudioKit::ErrorString(m.GetLastErrorCode()));

    EXPECT_EQ(m.CreateSound((folder / "missing.wav").string().c_str(), info, AudioKit::kModeDefault, false), nullptr);
    // The new failure replaces the code left by the previous one.
    EXPECT_EQ(m.GetLastErrorCode(), AudioKit::kErrFileNotFound);
}

TEST_F(AudioManagerTest, MoreThanOneHundredPlaysGiveNoChannelAndSetTheLastError)
{
    AudioManager& m = StartManager();
    AudioClip* clip = MakeClip(ToneBytes(Tone{1000.0, 0.5, 44100, 1, 100}), AudioKit::kTypeWAV);
    // Nothing is mixed between the plays, so none of the hundred can finish and give its channel
    // back. The next one finds none free and returns an empty channel instead of taking over an
    // old one.
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(m.PlaySound(*clip->GetSound(), true)) << i;
    EXPECT_FALSE(m.PlaySound(*clip->GetSound(), true));
    EXPECT_EQ(m.GetLastErrorCode(), AudioKit::kErrChannelAlloc);
}

// The first sample of a scheduled play lands on its DSP clock.
TEST_F(AudioManagerTest, ScheduledStartsLandOnTheirSampleAndMoveWithAListenerPause)
{
    struct Case
    {
        const char* name;
        double time;
        int mixedBefore;     // samples mixed before the play is scheduled
        bool pauseTwoSeconds; // listener pause of 2 s between scheduling and the start
        int expectedStart;
    };
    // At 44100 Hz, 0.5 s is clock 22050. A negative time counts from now: -0.1 with 1000 frames
    // already mixed gives 1000 + 4410 = 5410. A pause of 2 s moves the start back by 88200 frames,
    // to 110250.
    const Case cases[] = {
        {"positive time", 0.5, 0, false, 22050},
        {"negative time is a delay", -0.1, 1000, false, 1000 + 4410},
        {"after a 2 s listener pause", 0.5, 0, true, 22050 + 88200},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AudioManager& m = StartManager();
        const Tone tone{1000.0, 0.8, 44100, 1, 4410};
        AudioClip* clip = MakeClip(ToneBytes(tone), AudioKit::kTypeWAV);
        Mix(std::uint64_t(c.mixedBefore));
        {
            // The playback has its own scope, so it is gone before the clip it plays is destroyed
            // at the end of the pass.
            TestPlayback playback(*clip);
            playback.volume = 0.5f;
            playback.Play(c.time);
            m.Update();
            EXPECT_TRUE(playback.HasScheduledStart());
            if (c.pauseTwoSeconds)
            {
                Mix(1000);
                m.SetPause(true);
                Mix(88200);
                m.SetPause(false);
                EXPECT_EQ(m.GetPausedDSPClocks(), 88200u);
                // 1000 + 88200 = 89200 frames are already mixed. For a start at 110250 this leaves
                // 21050, then the 4410 frames of the tone and 2000 of silence, so all cases end at
                // the same distance past their start.
                Mix(std::uint64_t(c.expectedStart) - 89200 + 4410 + 2000);
            }
            else
                Mix(std::uint64_t(c.expectedStart - c.mixedBefore + 4410 + 2000));
        }
        const AudioKitTesting::WavContents wav = ReadMix();
        ASSERT_EQ(wav.channels, 2);
        ASSERT_EQ(int(wav.samples.size()) / 2, c.expectedStart + 4410 + 2000);
        // The samples before the start must be exactly 0: a start even one frame early would fail
        // here, and one frame late would fail in the tone comparison below.
        for (int i = 0; i < c.expectedStart; ++i)
            ASSERT_EQ(wav.samples[std::size_t(i * 2)], 0) << i;
        // The playback volume of 0.5 scales the tone; the tolerance of one sample step leaves room
        // for rounding.
        for (int i = 0; i < tone.frames; ++i)
            ASSERT_NEAR(wav.samples[std::size_t((c.expectedStart + i) * 2)], 0.5 * AudioKitTesting::ToneValue(tone, i) * 32767.0,
                        1.0)
                << i;
        for (int i = c.expectedStart + tone.frames; i < int(wav.samples.size()) / 2; ++i)
            ASSERT_EQ(wav.samples[std::size_t(i * 2)], 0) << i;
        // The clip goes first, while the manager's sound system still exists to release its sound.
        DestroySingleObject(clip);
        DestroySingleObject(&m);
    }
}

TEST_F(AudioManagerTest, PausingWithNothingPlayingOnlyCountsThePausedClocks)
{
    AudioManager& m = StartManager();
    m.SetPause(true);
    // A second pause changes nothing: it neither restarts the count nor adds to it, so the result
    // is 3000.
    m.SetPause(true);
    Mix(3000);
    m.SetPause(false);
    EXPECT_EQ(m.GetPausedDSPClocks(), 3000u);
    Mix(500);
    m.SetPause(true);
    Mix(1500);
    m.SetPause(false);
    // Pauses add up: 3000 + 1500. The 500 frames between them were not paused and do not count.
    EXPECT_EQ(m.GetPausedDSPClocks(), 4500u);
    // The DSP clock itself does not stop in a pause: 3000 + 500 + 1500 = 5000.
    EXPECT_EQ(m.GetDSPClock(), 5000u);
}

TEST_F(AudioManagerTest, ADeviceListChangeSelectsTheFirstDriverOrSaysWhyItCannot)
{
    AudioManager& m = StartManager();
    Mix(100);
    const std::string second = (folder / "second.wav").string();
    AudioKit::HostAudioDriver driver;
    driver.wavPath = second;
    AudioKit::SetHostAudioDrivers({driver});
    // The changed list takes effect in Update, which moves the output to the new first driver.
    m.Update();
    Mix(300);
    // 300 stereo frames are 600 samples. The 100 frames mixed before the change are not in this
    // file.
    EXPECT_EQ(AudioKitTesting::ReadWav(second).samples.size(), 600u); // stereo frames on the new device

    LogCapture log;
    // The folder does not exist, so the output file cannot be created and the new device fails to
    // initialize.
    driver.wavPath = "/nonexistent-folder/out.wav";
    AudioKit::SetHostAudioDrivers({driver});
    m.Update();
    EXPECT_EQ(log.CountContaining("Default audio device was changed, but the audio system failed to initialize it (The "
                                  "output device could not be initialized. ). This may be because"),
              1u);
}

TEST(AudioMemory, KitMemoryTypesMapToTheAudioLabels)
{
    // The type is matched as a whole, not bit by bit: 3 combines 1 and 2, yet it gets the general
    // label, as do 0 and the unlisted 16.
    const std::pair<unsigned, MemoryLabel> cases[] = {{1, kMemFMODStream}, {2, kMemFMODStream}, {4, kMemAudioProcessing},
                                                      {8, kMemFMODSample}, {3, kMemFMOD},       {16, kMemFMOD},
                                                      {0, kMemFMOD}};
    for (const auto& [type, label] : cases)
        EXPECT_EQ(AudioMemoryLabel(type), label) << type;
    void* block = AudioMemoryAlloc(100, 8, "test");
    ASSERT_NE(block, nullptr);
    // The kit's memory must start on a 16-byte boundary.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 16, 0u);
    // The block may move when it grows, so the old pointer is replaced. The same type, 8, goes to
    // all three calls, so the memory is counted under one label throughout.
    block = AudioMemoryRealloc(block, 5000, 8, "test");
    ASSERT_NE(block, nullptr);
    AudioMemoryFree(block, 8, "test");
}

TEST(AudioScriptBuffers, HeldArraysAnswerTheirLengthOthersAreFreshCopies)
{
    // The runtime must be running before the class lookup, which supplies the element type of the
    // arrays.
    ScriptRuntime::Initialize("audio-tests");
    ScriptingClassPtr single = ScriptRuntime::CoreImage().FindClass("System", "Single");
    ASSERT_NE(single, nullptr);
    // One array of 4096 is held for PCM reading and one of 2048 for DSP filters; a request for
    // exactly that length gets the held one.
    AudioScriptBufferManager buffers(single, 4096, 2048);
    ScriptingArrayRef pcm = buffers.GetPCMReadArray(4096);
    ASSERT_TRUE(pcm);
    EXPECT_EQ(GetScriptingArraySize(pcm.Get()), 4096u);
    EXPECT_EQ(buffers.GetPCMReadArray(4096).Get(), pcm.Get());
    auto* held = static_cast<float*>(GetScriptingArrayElementPtr(pcm.Get(), 0, sizeof(float)));
    held[0] = 1.5f;
    // Index 99 is the last element a copy of length 100 can hold, so indices 0 and 99 check both
    // ends of what is copied.
    held[99] = -2.0f;
    ScriptingArrayRef shorter = buffers.GetPCMReadArray(100);
    ASSERT_TRUE(shorter);
    EXPECT_NE(shorter.Get(), pcm.Get());
    auto* copy = static_cast<float*>(GetScriptingArrayElementPtr(shorter.Get(), 0, sizeof(float)));
    EXPECT_EQ(copy[0], 1.5f);
    EXPECT_EQ(copy[99], -2.0f);
    EXPECT_EQ(buffers.GetPCMReadArray(4096).Get(), pcm.Get()); // the held array stays
    // 3000 is longer than the held 2048, so a new array is needed here as well; the held one keeps
    // its length, as the next line shows.
    ScriptingArrayRef longer = buffers.GetDSPFilterArray(3000);
    EXPECT_EQ(GetScriptingArraySize(longer.Get()), 3000u);
    EXPECT_EQ(GetScriptingArraySize(buffers.GetDSPFilterArray(2048).Get()), 2048u);
}

TEST_F(AudioManagerTest, AFailedInitializationIsReportedOnceAndLeavesAManagerThatDoesNothing)
{
    AudioKit::HostAudioDriver driver;
    // The folder is missing, so the output cannot be opened and initialization fails after the
    // system object has been created.
    driver.wavPath = "/nonexistent-folder/out.wav";
    const std::vector<AudioKit::HostAudioDriver> drivers = {driver};
    LogCapture log;
    AudioManager& m = StartManager(&drivers);
    EXPECT_EQ(log.CountContaining("Audio kit failed to initialize ... The output device could not be initialized."), 1u);
    // The system object stays after the failure, but the groups were never made. Code that needs a
    // working system must therefore not rely on GetSoundSystem() alone.
    EXPECT_NE(m.GetSoundSystem(), nullptr);
    EXPECT_EQ(m.GetChannelGroup(AudioManager::kGroupFXUseVolume), nullptr);
    m.AwakeFromLoad(kDefaultAwakeFromLoad); // no second attempt while the system exists
    EXPECT_EQ(log.CountContaining("Audio kit failed to initialize"), 1u);
    // From here on each call meets a system without groups, and must return without touching them.
    m.SetVolume(0.5f);
    m.SetPause(true);
    m.SetPause(false);
    m.Update();
    m.FixedUpdate();
    AudioClip* clip = MakeClip(ToneBytes(Tone{1000.0, 0.5, 44100, 1, 100}), AudioKit::kTypeWAV);
    EXPECT_FALSE(clip->CreateChannel(nullptr));
    // The clip can still be made as an object, but it gets no channel, and the manager keeps the
    // reason as its last error.
    EXPECT_EQ(m.GetLastErrorCode(), AudioKit::kErrUninitialized);
}
