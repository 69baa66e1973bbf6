// The first run as a player hears it: the default bundle's first run played
// in the player's loop with the mix written as WAV, measured per second and
// around the moments the frames show: music under the loading screen, the
// level and the map; the level's music starting on its frame; the music
// switch silencing the music but not the effects; the same bytes each run.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sndfile.h>

#include "Classes/PlayerRun.h"
#include "Game/Classroom/GameController.h"
#include "Game/Kit/KitText.h"
#include "Game/Kit/Testing/KitBundles.h"
#include "Game/Kit/Testing/CapturedPlayerRun.h"
#include "Game/Kit/Testing/HeardMix.h"
#include "Game/Kit/ZQUBgMusicMng.h"
#include "Game/Screens/Testing/FirstRunDevice.h"
#include "Game/Screens/Testing/FirstRunScope.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/Application/UserDefaults.h"
#include "Platform/AudioKit/HostAudioDrivers.h"
#include "Platform/AudioKit/Testing/ToneFiles.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/Time.h"

namespace
{
namespace fs = std::filesystem;
using LevelState = GameController::GameStateEnum;

constexpr int kSoundRunFrames = 2250;
// The frame of first-run.txt whose touch presses the completed popup's "goButton".
constexpr int kGoButtonPressFrame = 1100;
// Quieter than any second of a track, louder than the mixer's silence.
constexpr float kMusicFloor = 0.02f;

// What one frame showed and what the music manager was playing.
struct HeardFrame
{
    float time = 0;  // seconds since start-up, as the game's clock says
    std::string scene;
    bool levelPlaying = false;  // the level's "playing" state
    std::string music;          // the track the manager plays, "" when none
    std::string jingle;         // the jingle the manager plays over it, "" when none
};
std::map<int, HeardFrame> gFrames;

void WatchWhatIsHeard(int shownFrames)
{
    HeardFrame seen;
    seen.time = DivivUvozev::Time::realtimeSinceStartup();
    seen.scene = KitText::Of(DivivUvozev::Application::loadedLevelName());
    if (Ref<GameController> controller = GameController::GetInstance(); controller.Get())
        seen.levelPlaying = controller->GetGameState() == LevelState::playing;
    if (Ref<ZQUBgMusicMng> music = DivivUvozev::Object::FindObjectOfType<ZQUBgMusicMng>();
        music.Get() && music->IsPlaying() && music->_audioMain.Get() && music->_audioMain->clip().Get())
        seen.music = KitText::Of(music->_audioMain->clip()->name());
    if (Ref<ZQUBgMusicMng> music = DivivUvozev::Object::FindObjectOfType<ZQUBgMusicMng>();
        music.Get() && music->_audioSub.Get() && music->_audioSub->isPlaying() && music->_audioSub->clip().Get())
        seen.jingle = KitText::Of(music->_audioSub->clip()->name());
    gFrames[shownFrames] = seen;
}

// One played run: its frames and its mix.
struct HeardRun : HeardMix
{
    std::map<int, HeardFrame> frames;
    std::vector<std::uint8_t> bytes;
    int64_t musicMuteAfter = -1;  // "BgMusicMute" as the run left it
    int64_t effectsMuteAfter = -1;  // "SfxMute" as the run left it
    std::string console;

    // The times [first, last] of the first frames in a row for which `shows` holds; {-1, -1} when none does.
    template <typename Shows>
    std::pair<float, float> Span(Shows shows) const
    {
        std::pair<float, float> span{-1.0f, -1.0f};
        for (const auto& [frame, seen] : frames)
        {
            if (shows(seen))
                span = {span.first < 0 ? seen.time : span.first, seen.time};
            else if (span.first >= 0)
                break;
        }
        return span;
    }
    // The length of the frame before `frame`, and the time at which the mix
    // hears what that frame did: the frame runs from the time the frame before
    // showed, and the mix is written a frame ahead of the clock the frames show.
    float FrameSeconds(int frame) const
    {
        const auto at = frames.find(frame);
        return at->second.time - std::prev(at)->second.time;
    }
    float HeardAt(int frame) const { return std::prev(frames.find(frame))->second.time - FrameSeconds(frame); }
    // The RMS of each whole second in [from, to).
    std::vector<float> SecondsRms(std::pair<float, float> span) const
    {
        std::vector<float> seconds;
        for (float t = span.first; t + 1.0f <= span.second; t += 1.0f)
            seconds.push_back(Rms(t, t + 1.0f));
        return seconds;
    }
};

class FirstRunSound : public testing::Test
{
protected:
    void TearDown() override { AudioKit::SetHostAudioDrivers({}); }

    // The shipped content with some sound files replaced and some files taken
    // out, built as the bundle the runs play.
    void UseContentWithSounds(const std::map<std::string, std::vector<std::uint8_t>>& sounds,
                              const std::vector<std::string>& removed = {})
    {
        const std::string content = m_Bundles.Path() + "/content";
        fs::copy(RUVOV_CONTENT_DIR, content, fs::copy_options::recursive);
        for (const auto& [path, bytes] : sounds)
            AudioKitTesting::WriteBytes(content + "/" + path, bytes);
        for (const std::string& path : removed)
            ASSERT_TRUE(fs::remove(content + "/" + path)) << path;
        fs::remove_all(m_BundlePath);
        std::string output;
        ASSERT_TRUE(BuildKitBundle(content, m_BundlePath, output)) << output;
    }

    // A fresh install's first run with the preferences given set first, its mix written to a WAV.
    HeardRun Play(const std::map<std::string, int64_t>& preferences = {}) const
    {
        ForgetPreviousRuns(m_Home.Path());
        for (const auto& [key, value] : preferences)
            UserDefaults::Standard().SetInteger(key, value);
        UserDefaults::Standard().Synchronize();
        gFrames.clear();
        const std::string wav = m_Home.Path() + "/mix.wav";
        AudioKit::HostAudioDriver driver;
        driver.wavPath = wav;
        AudioKit::SetHostAudioDrivers({driver});
        std::string console;
        const int status = RunPlayerEngineCapturingConsole(m_BundlePath, kSoundRunFrames,
                                                           RUVOV_CONTENT_DIR "/Touches/first-run.txt", console,
                                                           &WatchWhatIsHeard);
        AudioKit::SetHostAudioDrivers({});
        EXPECT_EQ(status, 0) << console.substr(console.size() > 4000 ? console.size() - 4000 : 0);
        HeardRun run;
        static_cast<HeardMix&>(run) = HeardMix::Read(wav);
        run.console = console;
        run.frames = gFrames;
        run.bytes = AudioKitTesting::ReadBytes(wav);
        run.musicMuteAfter = UserDefaults::Standard().GetInteger("BgMusicMute").value_or(-1);
        run.effectsMuteAfter = UserDefaults::Standard().GetInteger("SfxMute").value_or(-1);
        fs::remove(wav);
        return run;
    }

    // The shipped bundle's run without preferences, played the first time a
    // test asks for it (and kept: it is the same every time).
    const HeardRun& PlainRun() const
    {
        static const HeardRun plain = Play();
        return plain;
    }
    // The same run with the music switch off: the effects alone.
    const HeardRun& MutedRun() const
    {
        static const HeardRun muted = Play({{"BgMusicMute", 1}});
        return muted;
    }

    TempFolder m_Home;
    TempFolder m_Bundles;
    FirstRunScope m_Install{m_Home.Path(), RUVOV_DEFAULT_BUNDLE, m_Bundles.Path() + "/bundle"};
    const std::string m_BundlePath = m_Install.BundlePath();
};

bool InScene(const HeardFrame& seen, const char* scene) { return seen.scene == scene; }
} // namespace

TEST_F(FirstRunSound, MusicPlaysUnderTheLoadingScreenTheLevelAndTheMapAndTheRunRepeatsItsBytes)
{
    const HeardRun& run = PlainRun();
    ASSERT_GT(run.rate, 0);
    ASSERT_FALSE(run.frames.empty());
    struct Expected
    {
        const char* what;
        const char* track;
        bool (*shows)(const HeardFrame&);
    };
    const Expected cases[] = {
        {"the loading screen", "loading", [](const HeardFrame& f) { return InScene(f, "FirstLoadingScene"); }},
        {"level 1 while it plays", "classroom1", [](const HeardFrame& f) { return f.levelPlaying; }},
        {"the map", "map", [](const HeardFrame& f) { return InScene(f, "MapScene") && f.music == "map"; }},
    };
    for (const Expected& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto span = run.Span(c.shows);
        ASSERT_GE(span.first, 0.0f) << "never shown";
        // The track the scene hands the manager is the one its frames show playing.
        bool heardTrack = false;
        for (const auto& [frame, seen] : run.frames)
            heardTrack |= c.shows(seen) && seen.music == c.track;
        EXPECT_TRUE(heardTrack);
        const std::vector<float> seconds = run.SecondsRms(span);
        ASSERT_FALSE(seconds.empty()) << "shown for less than a second";
        for (size_t s = 0; s < seconds.size(); ++s)
            EXPECT_GT(seconds[s], kMusicFloor) << "second " << s << " from " << span.first;
    }
    // The new power-up's popup on the first map visit plays its jingle over
    // the map's track as soon as that track runs, once: like the track, it
    // runs on until the next scene's music takes over.
    int mapFrom = -1, jingleFrom = -1, jingleStarts = 0;
    std::string before;
    for (const auto& [frame, seen] : run.frames)
    {
        if (mapFrom < 0 && seen.music == "map")
            mapFrom = frame;
        if (seen.jingle == "new_powerup" && before != "new_powerup")
        {
            ++jingleStarts;
            jingleFrom = frame;
            EXPECT_EQ(seen.scene, "MapScene");
        }
        before = seen.jingle;
    }
    ASSERT_GE(mapFrom, 0);
    EXPECT_EQ(jingleStarts, 1);
    EXPECT_GE(jingleFrom, mapFrom);
    EXPECT_LE(jingleFrom, mapFrom + 3);
    // The mix never clips: every sound sits below full scale, together too.
    EXPECT_LT(*std::max_element(run.left.begin(), run.left.end()), 0.999f);
    EXPECT_EQ(Play().bytes, run.bytes);
}

// The music switch takes the music out of the mix and nothing else: the
// same run with and without it differs by the music alone, which shows where
// the music starts and that the switch silenced it. The effects switch
// leaves the music playing.
TEST_F(FirstRunSound, TheMusicSwitchSilencesOnlyTheMusicTheEffectsSwitchLeavesItBothAreKeptAndTheMusicAndAClickStartOnTheirFrames)
{
    const HeardRun& plain = PlainRun();
    const HeardRun& muted = MutedRun();
    ASSERT_GT(muted.rate, 0);
    ASSERT_EQ(muted.rate, plain.rate);
    // The switch is read at start and written back: it holds for the next start too.
    EXPECT_EQ(muted.musicMuteAfter, 1);
    EXPECT_EQ(plain.musicMuteAfter, 0);
    // Both runs pass the same frames at the same times: only the sound differs.
    ASSERT_EQ(muted.frames.size(), plain.frames.size());
    for (const auto& [frame, seen] : plain.frames)
        ASSERT_TRUE(muted.frames.at(frame).scene == seen.scene && muted.frames.at(frame).time == seen.time) << frame;
    HeardRun music = plain;
    for (size_t i = 0; i < music.left.size(); ++i)
        music.left[i] -= i < muted.left.size() ? muted.left[i] : 0.0f;

    const auto level = plain.Span([](const HeardFrame& f) { return f.levelPlaying; });
    ASSERT_GE(level.first, 0.0f);
    // Every second of the level, what the switch took out is the music's level.
    for (float r : music.SecondsRms(level))
        EXPECT_GT(r, kMusicFloor);
    // The effects stay: copying, the chunks and the grades are heard in the muted level.
    float loudest = 0;
    for (float t = level.first; t < level.second; t += 0.01f)
        loudest = std::max(loudest, muted.Rms(t, t + 0.01f));
    EXPECT_GT(loudest, 0.05f);
    // The loading screen has no effects before its start button: the switch leaves it silent.
    const auto loading = plain.Span([](const HeardFrame& f) { return InScene(f, "FirstLoadingScene"); });
    ASSERT_GE(loading.first, 0.0f);
    EXPECT_LT(muted.Rms(loading.first, loading.first + 0.5f), 0.001f);
    EXPECT_GT(music.Rms(loading.first, loading.first + 0.5f), kMusicFloor);

    // The opening story's track, played on its first slide, is the music
    // switch's too: heard in the plain run, silent with the switch off.
    const auto story = plain.Span([](const HeardFrame& f) { return InScene(f, "SlidesIntro"); });
    ASSERT_GE(story.first, 0.0f);
    EXPECT_GT(plain.Rms(story.first, story.second), kMusicFloor);
    EXPECT_LT(muted.Rms(story.first, story.second), 0.001f);

    // The effects switch leaves the music: every second of the level still carries it.
    const HeardRun quiet = Play({{"SfxMute", 1}});
    EXPECT_EQ(quiet.effectsMuteAfter, 1);
    const auto quietLevel = quiet.Span([](const HeardFrame& f) { return f.levelPlaying; });
    ASSERT_GE(quietLevel.first, 0.0f);
    for (float r : quiet.SecondsRms(quietLevel))
        EXPECT_GT(r, kMusicFloor);

    // An effect starts on the frame of its action: the completed popup's
    // "goButton", pressed on frame 1100 of the touches, clicks as it is
    // pressed (heard in the music-muted run, where the results' track is
    // silent).
    {
        const auto press = muted.frames.find(kGoButtonPressFrame);
        ASSERT_NE(press, muted.frames.end());
        ASSERT_NE(press, muted.frames.begin());
        const float frameSeconds = muted.FrameSeconds(kGoButtonPressFrame);
        const float event = muted.HeardAt(kGoButtonPressFrame);
        EXPECT_LT(muted.Rms(event - 0.3f, event - frameSeconds), 0.001f) << "quiet before the press";
        EXPECT_NEAR(muted.Onset(event - 0.3f, event + 0.3f), event, frameSeconds);
    }

    // The level's track starts on the frame that first shows the manager playing it.
    auto start = std::find_if(plain.frames.begin(), plain.frames.end(),
                              [](const auto& f) { return f.second.music == "classroom1"; });
    ASSERT_NE(start, plain.frames.end());
    ASSERT_NE(start, plain.frames.begin());
    const float frameSeconds = plain.FrameSeconds(start->first);
    const float event = plain.HeardAt(start->first);
    EXPECT_NEAR(music.Onset(event - 0.5f, event + 0.5f), event, frameSeconds);
    // A scene's music changes by a cut, not a fade: the level's end stops
    // its track on the frame that ends it, and the results' track is not yet in.
    auto end = std::find_if(start, plain.frames.end(), [](const auto& f) { return !f.second.levelPlaying; });
    ASSERT_NE(end, plain.frames.end());
    const float stop = plain.HeardAt(end->first);
    EXPECT_GT(music.Rms(stop - 0.2f, stop - frameSeconds), kMusicFloor);
    EXPECT_LT(music.Rms(stop + frameSeconds, stop + 0.2f), 0.001f);
}

// Sound files the mixer cannot play: the loading track with more channels
// than it takes, the map's track cut short in its samples, the level's track
// with no sample rate, each named in the log; and the buttons' click missing
// from the resources. Each stays silent, and the run goes on through every frame.
TEST_F(FirstRunSound, ASoundFileCutShortWithTooManyChannelsOrNoRateOrMissingIsLoggedAndSilentAndTheRunGoesOn)
{
    // The shipped runs, heard before the bundle is broken.
    const HeardRun& plain = PlainRun();
    const HeardRun& muted = MutedRun();
    std::vector<std::uint8_t> cut = AudioKitTesting::ReadBytes(RUVOV_CONTENT_DIR "/Sounds/Music/map.wav");
    ASSERT_GT(cut.size(), 3000u);
    cut.resize(3000);
    const AudioKitTesting::Tone sixChannels{440.0, 0.5, 22050, 6, 22050};
    // The level's track with its header's sample rate and byte rate at 0.
    std::vector<std::uint8_t> noRate = AudioKitTesting::ReadBytes(RUVOV_CONTENT_DIR "/Sounds/Music/classroom1.wav");
    ASSERT_GT(noRate.size(), 44u);
    std::fill(noRate.begin() + 24, noRate.begin() + 32, std::uint8_t(0));
    // The click's clip kept for the scenes that name it, but out of the resources the buttons load it from.
    const std::string clickClip = R"({"objects": [{"class": "AudioClip", "id": "clickButtonClip",
        "audio": "../Sounds/click_button.wav", "fields": {"m_Name": "click_button"}}]})";
    UseContentWithSounds({{"Sounds/Music/map.wav", cut},
                          {"Sounds/Music/loading.wav",
                           AudioKitTesting::MakeToneFile(sixChannels, SF_FORMAT_WAV | SF_FORMAT_PCM_16)},
                          {"Sounds/Music/classroom1.wav", noRate},
                          {"Assets/ClickButton.json", std::vector<std::uint8_t>(clickClip.begin(), clickClip.end())}},
                         {"Resources/Sounds/click_button.json"});
    const HeardRun run = Play();
    ASSERT_GT(run.rate, 0);
    EXPECT_EQ(CountOccurrences(run.console, "The audio clip 'loading' could not be loaded: The sound has more "
                                            "channels than the mixer accepts."),
              1u);
    EXPECT_GE(CountOccurrences(run.console, "The audio clip 'map' could not be loaded: End of file unexpectedly "
                                            "reached while trying to read essential data (truncated data?)."),
              1u);
    EXPECT_GE(CountOccurrences(run.console, "The audio clip 'classroom1' could not be loaded: Unsupported file or "
                                            "audio format."),
              1u);
    // The buttons that load the click by path play nothing when it is missing, and nothing escapes them.
    EXPECT_EQ(CountOccurrences(run.console, "An exception escaped"), 0u);
    // Every frame ran, to the second map visit.
    ASSERT_EQ(run.frames.size(), size_t(kSoundRunFrames));
    EXPECT_EQ(std::prev(run.frames.end())->second.scene, "MapScene");
    const auto loading = run.Span([](const HeardFrame& f) { return InScene(f, "FirstLoadingScene"); });
    ASSERT_GE(loading.first, 0.0f);
    EXPECT_LT(run.Rms(loading.first, loading.first + 0.5f), 0.001f);
    // The level sounds as it does with the music switch off: its effects, and no track.
    const auto level = run.Span([](const HeardFrame& f) { return f.levelPlaying; });
    ASSERT_GE(level.first, 0.0f);
    HeardMix withoutTrack = run;
    for (size_t i = 0; i < withoutTrack.left.size(); ++i)
        withoutTrack.left[i] -= i < muted.left.size() ? muted.left[i] : 0.0f;
    EXPECT_LT(withoutTrack.Rms(level.first, level.second), 0.001f);
    EXPECT_GT(run.Rms(level.first, level.second), 0.01f) << "the level's effects are heard";
    // The completed popup's "goButton" makes no click: the run differs from the
    // shipped one by the click alone, from the press on.
    HeardMix click = plain;
    for (size_t i = 0; i < click.left.size(); ++i)
        click.left[i] -= i < run.left.size() ? run.left[i] : 0.0f;
    const float press = run.HeardAt(kGoButtonPressFrame), frame = run.FrameSeconds(kGoButtonPressFrame);
    EXPECT_LT(click.Rms(press - 0.3f, press - frame), 0.001f);
    EXPECT_NEAR(click.Onset(press - 0.3f, press + 0.3f), press, frame);
    // The second map visit, where no new power-up's jingle plays, is quiet to
    // its end: no part of the cut track plays in a loop.
    const float end = std::prev(run.frames.end())->second.time;
    EXPECT_LT(run.Rms(end - 0.8f, end - 0.3f), 0.001f);
}

// Both switches off: not a sample of the whole run sounds, neither the music
// nor any effect, button or jingle, and both switches are kept.
TEST_F(FirstRunSound, WithBothSwitchesOffTheWholeRunIsSilent)
{
    const HeardRun run = Play({{"BgMusicMute", 1}, {"SfxMute", 1}});
    ASSERT_GT(run.rate, 0);
    ASSERT_EQ(run.frames.size(), size_t(kSoundRunFrames));
    EXPECT_EQ(run.musicMuteAfter, 1);
    EXPECT_EQ(run.effectsMuteAfter, 1);
    const auto loud = std::find_if(run.left.begin(), run.left.end(), [](float s) { return s != 0.0f; });
    EXPECT_EQ(loud, run.left.end()) << "sound at " << float(loud - run.left.begin()) / float(run.rate) << " s";
}
