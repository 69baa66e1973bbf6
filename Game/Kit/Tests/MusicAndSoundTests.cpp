// The music manager, the effects switch and the one-shot player in the
// player's frames. The host's audio driver writes the mix to a WAV file,
// which the tests read back sample by sample. The clips are constant
// levels, so every volume the kit sets shows as a run of equal samples.
#include <cstdlib>
#include <filesystem>

#include "Game/GameImage.h"
#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Game/Kit/Testing/KitSounds.h"
#include "Game/Kit/ZQUBgMusicMng.h"
#include "Game/Kit/ZQUSfxMng.h"
#include "Game/Kit/ZQUSoundSourceSc.h"
#include "Platform/AudioKit/HostAudioDrivers.h"
#include "Platform/AudioKit/Testing/ToneFiles.h"
#include "ScriptAPI/Audio/AudioListener.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Assets.h"
#include "ScriptAPI/Core/PlayerPrefs.h"
#include "ScriptAPI/Core/Resources.h"

namespace
{
using DivivUvozev::AudioClip;
using System::String;

constexpr int kMixRate = 44100;  // the mixer's output rate
constexpr int kSamplesPerFrame = kMixRate / 60;
constexpr float kTrackLevel = 0.25f;   // the clip "track"
constexpr float kJingleLevel = 0.5f;   // the clip "jingle", half a second long

using Plateau = KitMixPlateau;

class MusicTest : public KitSoundPlayerTest
{
protected:
    bool WriteBundle(const std::string& folder) override
    {
        return BuildSoundBundle(m_Content.Path(), folder,
                                {{"track", {kTrackLevel, 1.0}}, {"jingle", {kJingleLevel, 0.5}}});
    }
    static int Level(const std::vector<Plateau>& runs, size_t index) { return runs.at(index).level; }
};
} // namespace

TEST_F(MusicTest, ACrossFadeMovesTheVolumeInTenEqualStepsOverItsLength)
{
    Ref<ZQUBgMusicMng> music = ZQUBgMusicMng::Instance();
    ASSERT_NE(music, nullptr);
    music->Play(Clip("track"), true);
    StepFrames(30);
    EXPECT_TRUE(music->IsPlayingClip(Clip("track")));
    ClearLog();
    music->PlayCrossFade(Clip("jingle"), 1.0f, true);
    const std::string name = music->gameObject()->name()->ToUTF8();
    EXPECT_EQ(Messages().front(), "+++ ZQUBgMusicMng PlayOver StopAllRoutines" + name);
    StepFrames(90);
    EXPECT_TRUE(music->IsPlayingClip(Clip("jingle")));
    ClearLog();
    music->PlayCrossFade(Clip("jingle"), 1.0f, true);  // already the playing clip: nothing, not even the log line
    EXPECT_TRUE(Messages().empty());

    music = nullptr;
    const std::vector<Plateau> runs = KitMixPlateaus(Mix(), kSamplesPerFrame);
    // The track alone, nine steps, then the tenth step that stays.
    ASSERT_EQ(runs.size(), 11u);
    const int track = Level(runs, 0), jingle = Level(runs, 10);
    EXPECT_NEAR(double(jingle) / track, kJingleLevel / kTrackLevel, 0.01);
    for (int step = 1; step <= 9; ++step)
    {
        SCOPED_TRACE(step);
        const float volume = 0.1f * float(step);
        EXPECT_NEAR(Level(runs, size_t(step)), track * (1 - volume) + jingle * volume, 2);
        // Each step lasts a tenth of the fade, to within one frame.
        EXPECT_NEAR(double(runs[size_t(step)].length), 0.1 * kMixRate, kSamplesPerFrame + 1);
    }
    EXPECT_GE(runs[10].length, size_t(0.5 * kMixRate));
}

TEST_F(MusicTest, AJingleSilencesTheTrackForItsLengthAndASecondOneMovesTheReturn)
{
    Ref<ZQUBgMusicMng> music = ZQUBgMusicMng::Instance();
    music->Play(Clip("track"), true);
    StepFrames(30);
    music->PlayOver(Clip("jingle"), false);
    StepFrames(15);                          // a quarter of a second in, the jingle starts again
    music->PlayOver(Clip("jingle"), false);  // and the first return is cancelled
    StepFrames(60);
    EXPECT_TRUE(music->IsPlayingClip(Clip("track")));

    music = nullptr;
    const std::vector<Plateau> runs = KitMixPlateaus(Mix(), kSamplesPerFrame);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_GT(runs[1].level, runs[0].level);
    EXPECT_EQ(runs[2].level, runs[0].level);  // the track again, at full volume
    // 0.25 s of the first jingle and the whole second one, to within a frame.
    EXPECT_NEAR(double(runs[1].length), 0.75 * kMixRate, kSamplesPerFrame + 1);
}

TEST_F(MusicTest, MutedEffectsSilenceOneShotsWhileTheMusicPlaysOn)
{
    Ref<ZQUBgMusicMng> music = ZQUBgMusicMng::Instance();
    Ref<ZQUSfxMng> effects = ZQUSfxMng::Instance();
    EXPECT_FALSE(effects->Mute());
    music->Play(Clip("track"), true);
    StepFrames(30);
    effects->set_Mute(true);
    EXPECT_EQ(DivivUvozev::AudioListener::volume(), 0.0f);
    EXPECT_EQ(DivivUvozev::PlayerPrefs::GetInt(String::New("SfxMute"), -1), 1);
    ZQUSoundSourceSc::PlayOneShot(String::New("jingle"));
    StepFrames(45);
    effects->ToggleMute();
    EXPECT_EQ(DivivUvozev::AudioListener::volume(), 1.0f);
    ZQUSoundSourceSc::PlayOneShot(String::New("jingle"));
    StepFrames(45);

    music = nullptr;
    effects = nullptr;
    const std::vector<Plateau> runs = KitMixPlateaus(Mix(), kSamplesPerFrame);
    // The track at full volume throughout; the heard one-shot over it once.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_NEAR(double(runs[0].length), 1.25 * kMixRate, kSamplesPerFrame + 1);
    EXPECT_GT(runs[1].level, runs[0].level);
    EXPECT_NEAR(double(runs[1].length), 0.5 * kMixRate, kSamplesPerFrame + 1);
    EXPECT_EQ(runs[2].level, runs[0].level);
}

TEST_F(MusicTest, TheStoredMusicSwitchDecidesTheStartAndIsWrittenBack)
{
    struct Case
    {
        int stored;  // -1: no key
        bool muted;
    };
    for (const Case c : {Case{-1, false}, Case{0, false}, Case{1, true}, Case{2, false}})
    {
        SCOPED_TRACE(c.stored);
        ResetGameStatics();
        DivivUvozev::PlayerPrefs::DeleteAll();
        if (c.stored >= 0)
            DivivUvozev::PlayerPrefs::SetInt(String::New("BgMusicMute"), c.stored);
        Ref<ZQUBgMusicMng> music = ZQUBgMusicMng::Instance();
        EXPECT_EQ(music->Mute(), c.muted);
        EXPECT_EQ(DivivUvozev::PlayerPrefs::GetInt(String::New("BgMusicMute"), -1), c.muted ? 1 : 0);
        DivivUvozev::Object::DestroyImmediate(music->gameObject());
    }
}

TEST_F(MusicTest, TheMusicWhileMutedAndPausedStaysSilent)
{
    Ref<ZQUBgMusicMng> music = ZQUBgMusicMng::Instance();
    music->ToggleMute();
    EXPECT_TRUE(music->Mute());
    music->Play(Clip("track"), true);
    music->PlayCrossFade(Clip("jingle"), 0.5f, true);  // the fade leaves the volumes alone while muted
    StepFrames(60);
    music->ToggleMute();
    StepFrames(30);  // unmuted: the new main source is still at volume 0, the old one stopped
    music->Pause(true);
    StepFrames(10);
    music = nullptr;
    EXPECT_TRUE(KitMixPlateaus(Mix(), kSamplesPerFrame).empty());
}

TEST_F(MusicTest, StopEndsTheMusicAndPausingStoppedMusicOnlyLogs)
{
    Ref<ZQUBgMusicMng> music = ZQUBgMusicMng::Instance();
    music->Play(Clip("track"), true);
    StepFrames(10);
    ClearLog();
    music->Stop();
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_FALSE(music->IsPlayingClip(Clip("track")));
    music->Pause(true);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"ZQUBgMusicMng.Stop", "ZQUBgMusicMng.Pause True"}));
    music->Pause(false);
    StepFrames(30);
    music = nullptr;
    const std::vector<Plateau> runs = KitMixPlateaus(Mix(), kSamplesPerFrame);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_LE(runs[0].length, size_t(10 * kSamplesPerFrame + 1));
    EXPECT_EQ(runs[1].level, 0);  // nothing after the stop
}

TEST_F(MusicTest, AMissingOneShotIsLoggedEveryTimeAndTheHolderComesBackAfterASceneLoad)
{
    ClearLog();
    ZQUSoundSourceSc::PlayOneShot(String::New("none"));
    ZQUSoundSourceSc::PlayOneShot(String::New("none"));
    const std::vector<std::string> missing(2, "Audio clip Sounds/none not found !");
    EXPECT_EQ(Messages(), missing);

    ZQUSoundSourceSc::PlayOneShot(String::New("jingle"));
    Ref<ZQUSoundSourceSc> player = ZQUSoundSourceSc::Instance();
    ASSERT_NE(player->_ac, nullptr);
    EXPECT_TRUE(player->_audioClip->ContainsKey(String::New("jingle")));
    EXPECT_NE(DivivUvozev::GameObject::Find(String::New("SoundSource")), nullptr);
    StepFrames(40);

    DivivUvozev::Application::LoadLevel(0);
    StepFrames(2);
    EXPECT_EQ(DivivUvozev::GameObject::Find(String::New("SoundSource")), nullptr);
    ZQUSoundSourceSc::PlayOneShot(String::New("jingle"));
    EXPECT_NE(DivivUvozev::GameObject::Find(String::New("SoundSource")), nullptr);
    StepFrames(40);
    player = nullptr;
    const std::vector<Plateau> runs = KitMixPlateaus(Mix(), kSamplesPerFrame);
    ASSERT_EQ(runs.size(), 4u);  // both one-shots heard, with silence between and after
    EXPECT_GT(runs[0].level, 0);
    EXPECT_EQ(runs[1].level, 0);
    EXPECT_EQ(runs[2].level, runs[0].level);
    EXPECT_NEAR(double(runs[2].length), 0.5 * kMixRate, kSamplesPerFrame + 1);
}
