// Audio sources heard through the WAV output: play, pause, one-shots, stop,
// the setters' refusals, listener volume and pause, scheduled starts.
#include "Runtime/Audio/Tests/AudioSourceTestSupport.h"

#include <limits>

namespace
{
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// NaN makes every ordered comparison false, so a plain range check can let it through; that is why
// it gets a case of its own.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
} // namespace

TEST_F(AudioSourceTest, PlayTwiceRestartsAndPlayAfterPauseResumesAtTheNextSample)
{
    // The mix is one timeline: frames 0 to 1000 are the first play, 1000 to 2000 the restart, 2000
    // to 2500 the pause, and 2500 to 3500 the resumed sound.
    StartManager();
    AudioSource* source = MakeSource(ToneClip());
    source->Play(0.0);
    Mix(1000);
    source->Play(0.0); // playing: stopped and started again from sample 0
    Mix(1000);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    Mix(500);
    source->Play(0.0); // paused: resumes the same channel
    // Right after the resuming Play both answers are true, so IsPaused alone does not tell that a
    // source is silent.
    EXPECT_TRUE(source->IsPaused());
    EXPECT_TRUE(source->IsPlaying());
    Mix(1000);
    const AudioKitTesting::WavContents wav = ReadMix();
    EXPECT_TRUE(FollowsTone(wav, 0, 0, 1000, 1.0f));
    EXPECT_TRUE(FollowsTone(wav, 1000, 0, 1000, 1.0f));
    EXPECT_EQ(Peak(wav, 2000, 2500), 0.0f);
    // The tone goes on from frame 1000, not 1500: the 500 paused frames do not advance the clip.
    EXPECT_TRUE(FollowsTone(wav, 2500, 1000, 1000, 1.0f));
}

TEST_F(AudioSourceTest, OneShotsPlayAtTheSourceVolumeTimesTheirScaleAndNeverLoop)
{
    StartManager();
    AudioClip* clip = ToneClip(2000);
    // No clip is set, because a one-shot brings its own.
    AudioSource* source = MakeSource(nullptr);
    source->SetVolume(0.8f);
    ASSERT_TRUE(source->PlayOneShot(*clip, 0.5f));
    // Set while the one-shot is sounding. If it reached that channel, the 2000-frame clip would
    // start over and frames 2000 to 3000 would not be silent.
    source->SetLoop(true);
    Mix(1000);
    // The source volume acts on a running one-shot and the scale is kept: 0.8 * 0.5 = 0.4 before
    // this line, 1.0 * 0.5 = 0.5 after it.
    source->SetVolume(1.0f);
    Mix(1000);
    source->Update();
    Mix(1000);
    // Finished one-shots leave the list in Update. With a call at frame 2000 and one at 3000, the
    // test does not depend on which of them notices the end.
    source->Update();
    const AudioKitTesting::WavContents wav = ReadMix();
    EXPECT_TRUE(FollowsTone(wav, 0, 0, 1000, 0.4f));
    EXPECT_TRUE(FollowsTone(wav, 1000, 1000, 1000, 0.5f));
    EXPECT_EQ(Peak(wav, 2000, 3000), 0.0f);
    EXPECT_TRUE(source->GetOneShots().empty());
    EXPECT_FALSE(source->m_PlayingNode.IsInList());
}

TEST_F(AudioSourceTest, StopEndsTheMainChannelAndTheOneShotsOnlyWhenAsked)
{
    const struct
    {
        bool stopOneShots;
        float peakAfter; // the one-shot alone at scale 0.5, or nothing
    } cases[] = {{false, 0.4f}, {true, 0.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stopOneShots);
        // Each pass needs its own system and mix: the first leaves a one-shot sounding, and the
        // frame numbers below count from the start of this pass.
        StartManager();
        AudioClip* clip = ToneClip();
        AudioSource* source = MakeSource(clip);
        source->Play(0.0);
        source->PlayOneShot(*clip, 0.5f);
        Mix(1000);
        source->Stop(c.stopOneShots);
        EXPECT_FALSE(source->IsPlaying());
        EXPECT_EQ(source->GetOneShots().size(), c.stopOneShots ? 0u : 1u);
        Mix(2000);
        const AudioKitTesting::WavContents wav = ReadMix();
        EXPECT_NEAR(Peak(wav, 0, 1000), 1.0f, 0.001f); // 0.8 + 0.4 clips at full scale
        EXPECT_NEAR(Peak(wav, 1000, 3000), c.peakAfter, 0.001f);
        // The source stays linked while it still holds a one-shot, even with its main channel
        // stopped.
        EXPECT_EQ(source->m_PlayingNode.IsInList(), !c.stopOneShots);
    }
}

TEST_F(AudioSourceTest, NonFiniteSettingsAreRefusedAndTheOldValueKept)
{
    StartManager();
    AudioSource* source = MakeSource(ToneClip());
    // None of these is a default or a limit, so a setter that clamped infinity or reset the value
    // would be caught. The Doppler level is not set and must keep its default of 1.
    source->SetPitch(0.5f);
    source->SetVolume(0.7f);
    source->SetPan(0.25f);
    source->SetMinDistance(2.0f);
    source->SetMaxDistance(20.0f);
    const struct
    {
        float value;
        const char* pitchError; // null: no error expected
    } cases[] = {
        {kInfinity, "Attempt to set pitch to infinite value in AudioSource::SetPitch ignored!"},
        {-kInfinity, "Attempt to set pitch to infinite value in AudioSource::SetPitch ignored!"},
        {kNaN, "Attempt to set pitch to NaN value in AudioSource::SetPitch ignored!"},
    };
    for (const auto& c : cases)
    {
        // Created anew per case, so that each one counts only its own messages.
        LogCapture log;
        source->SetPitch(c.value);
        source->SetVolume(c.value);
        source->SetPan(c.value);
        source->SetMinDistance(c.value);
        source->SetMaxDistance(c.value);
        source->SetDopplerLevel(c.value);
        EXPECT_EQ(source->GetPitch(), 0.5f);
        EXPECT_EQ(source->GetVolume(), 0.7f);
        EXPECT_EQ(source->GetPan(), 0.25f);
        EXPECT_EQ(source->GetMinDistance(), 2.0f);
        EXPECT_EQ(source->GetMaxDistance(), 20.0f);
        EXPECT_EQ(source->GetDopplerLevel(), 1.0f);
        // One line in total: only SetPitch reports, while the five other setters refuse silently.
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(Mentions(log, c.pitchError), 1);
    }
    // Only the stored form clamps pitch; the setter stores what it is given.
    source->SetPitch(5.0f);
    EXPECT_EQ(source->GetPitch(), 5.0f);
    // The minimum is still 2, so a maximum of 1 is raised to 2.
    source->SetMaxDistance(1.0f);
    EXPECT_EQ(source->GetMaxDistance(), 2.0f);
}

TEST_F(AudioSourceTest, IgnoringTheListenerVolumeKeepsASourceAudibleAtListenerVolumeZero)
{
    const struct
    {
        bool ignore;
        const char* group;
        // 0.8 is the tone's own amplitude, heard in full because the source volume is 1.
        float peak;
    } cases[] = {{false, "FX_UseVol", 0.0f}, {true, "FX_IgnoreVol", 0.8f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.group);
        AudioManager& m = StartManager();
        m.SetVolume(0.0f);
        AudioSource* source = MakeSource(ToneClip());
        source->SetIgnoreListenerVolume(c.ignore);
        source->Play(0.0);
        Mix(1000);
        // The routing is read from the kit: the parent of the source's wet group decides whether
        // the listener volume applies.
        AudioKit::ChannelGroup* parent = nullptr;
        ASSERT_EQ(source->GetWetGroup()->GetParent(&parent), AudioKit::kOK);
        std::string name;
        parent->GetName(&name);
        EXPECT_EQ(name, c.group);
        EXPECT_NEAR(Peak(ReadMix(), 0, 1000), c.peak, 0.001f);
    }
}

TEST_F(AudioSourceTest, ListenerPauseResumesOnlyTheSourcesThatWerePlaying)
{
    AudioManager& m = StartManager();
    AudioSource* playing = MakeSource(ToneClip());
    AudioSource* pausedByScript = MakeSource(ToneClip());
    // The two volumes differ so that the mix tells the sources apart. If this one were resumed
    // too, the last 1000 frames would no longer follow the tone at 0.5.
    pausedByScript->SetVolume(0.25f);
    playing->SetVolume(0.5f);
    playing->Play(0.0);
    pausedByScript->Play(0.0);
    // Paused before any frame is mixed, so this source must not be heard at all.
    pausedByScript->Pause();
    Mix(1000);
    m.SetPause(true);
    EXPECT_FALSE(playing->IsPlaying());
    Mix(1000);
    m.SetPause(false);
    Mix(1000);
    EXPECT_TRUE(playing->IsPlaying());
    EXPECT_FALSE(pausedByScript->IsPlaying());
    const AudioKitTesting::WavContents wav = ReadMix();
    EXPECT_TRUE(FollowsTone(wav, 0, 0, 1000, 0.5f));
    EXPECT_EQ(Peak(wav, 1000, 2000), 0.0f);
    // The listener pause holds the position as well: the clip goes on from its frame 1000.
    EXPECT_TRUE(FollowsTone(wav, 2000, 1000, 1000, 0.5f));
}

TEST_F(AudioSourceTest, APlayWithNegativeTimeStartsThatManySecondsLater)
{
    AudioManager& m = StartManager();
    AudioSource* source = MakeSource(ToneClip(2000));
    // These frames show what the delay counts from. A start one second after the Play call falls
    // on frame 44200; one second on the clock since the start would be 44100.
    Mix(100);
    source->Play(-1.0);
    m.Update();
    // The extra 1000 frames are the first half of the clip, which is enough to check that it
    // starts at its first sample.
    Mix(44100 + 1000);
    const AudioKitTesting::WavContents wav = ReadMix();
    EXPECT_EQ(Peak(wav, 0, 100 + 44100), 0.0f);
    EXPECT_TRUE(FollowsTone(wav, 100 + 44100, 0, 1000, 1.0f));
}

TEST_F(AudioSourceTest, DisabledSourcesWarnAndPlayNothing)
{
    StartManager();
    AudioClip* clip = ToneClip();
    AudioSource* source = MakeSource(clip);
    source->SetEnabled(false);
    LogCapture log;
    source->Play(0.0);
    EXPECT_FALSE(source->PlayOneShot(*clip, 1.0f));
    // One warning for Play and one for PlayOneShot.
    EXPECT_EQ(Mentions(log, "Can not play a disabled audio source"), 2);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, DestroyingTheClipOrTheSourceWhilePlayingLeavesNothingBehind)
{
    StartManager();
    AudioClip* clip = ToneClip();
    AudioSource* source = MakeSource(clip);
    source->Play(0.0);
    source->PlayOneShot(*clip, 1.0f);
    Mix(100);
    // The main channel must read as stopped at once, before any update. The one-shot list is
    // checked only after Update.
    DestroySingleObject(clip);
    EXPECT_FALSE(source->IsPlaying());
    source->Update();
    EXPECT_TRUE(source->GetOneShots().empty());
    EXPECT_FALSE(source->m_PlayingNode.IsInList());

    AudioClip* other = ToneClip();
    AudioSource* second = MakeSource(other);
    second->Play(0.0);
    second->PlayOneShot(*other, 1.0f);
    // The source goes with its object, so `second` must not be touched afterwards and the check
    // asks the sound system instead. TearDown looks objects up by ID and passes over this one.
    DestroyObjectHighLevel(second->GetGameObjectPtr());
    int playing = -1;
    manager->GetSoundSystem()->GetChannelsPlaying(&playing);
    EXPECT_EQ(playing, 0);
    // Nothing is asserted here: the update and the mix must simply run without reaching the
    // destroyed source.
    manager->Update();
    Mix(100);
}

TEST_F(AudioSourceTest, MorePlaysThanChannelsKeepWhatTheKitCouldStart)
{
    StartManager();
    AudioClip* clip = ToneClip();
    AudioSource* source = MakeSource(clip);
    int started = 0;
    // Asks for more sounds than there are channels. A refused start returns a channel that tests
    // false and must leave no entry in the list.
    for (int i = 0; i < 150; ++i)
        started += source->PlayOneShot(*clip, 0.01f) ? 1 : 0;
    EXPECT_EQ(int(source->GetOneShots().size()), started);
    // Only the upper bound is fixed; how many really start is up to the kit.
    EXPECT_LE(started, 100);
    Mix(100);
    source->Stop(true);
    EXPECT_TRUE(source->GetOneShots().empty());
}

TEST_F(AudioSourceTest, AFinishedMainChannelIsForgottenInTheFrameUpdateAndNotInTheFixedStep)
{
    StartManager();
    AudioSource* source = MakeSource(ToneClip(1000));
    source->Play(0.0);
    // Twice the clip's length, so the main channel has certainly ended.
    Mix(2000);
    source->FixedUpdate(); // no rigid body: this source updates per frame only
    EXPECT_EQ(source->GetVelocityUpdateMode(), kVelocityUpdateFrame);
    // The sound is over, yet the source still holds its channel until its own update step runs.
    EXPECT_TRUE(source->GetChannel());
    EXPECT_TRUE(source->m_PlayingNode.IsInList());
    source->Update();
    EXPECT_FALSE(source->GetChannel());
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(source->m_PlayingNode.IsInList());
    // A later play starts a fresh channel.
    source->Play(0.0);
    EXPECT_TRUE(source->IsPlaying());
}
