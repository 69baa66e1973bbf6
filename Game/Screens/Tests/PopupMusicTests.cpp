// The music popups bring with them, in the player's frames with the mix
// written as WAV and read back sample by sample: a popup's own track (a
// store's) heard over the running track while the popup is shown, the
// running track back at full volume when it goes, also with a store opened
// from a store; a popup's jingle (the new
// power-up's) waiting until the scene's track has started, playing once for
// its length over it, and handing back to it.
#include <filesystem>
#include <string>
#include <vector>

#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Game/Kit/Testing/KitSounds.h"
#include "Game/Kit/ZQUBgMusicMng.h"
#include "Game/Screens/JingleWhenShown.h"
#include "Game/Screens/MusicWhileShown.h"
#include "Platform/AudioKit/HostAudioDrivers.h"
#include "Platform/AudioKit/Testing/ToneFiles.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Resources.h"

namespace
{
using DivivUvozev::AudioClip;
using DivivUvozev::GameObject;
using System::String;

constexpr int kMixRate = 44100;
constexpr int kSamplesPerFrame = kMixRate / 60;
constexpr float kTrackLevel = 0.25f;  // "track", the scene's
constexpr float kOwnLevel = 0.5f;     // "own", the popup's track or jingle, half a second long

// The levels of channel 0 held for at least a frame, in order, from the first sound on.
struct Held
{
    int level;
    size_t length;
};
std::vector<Held> HeldLevels(const AudioKitTesting::WavContents& mix)
{
    std::vector<Held> runs;
    const size_t channels = size_t(mix.channels);
    const size_t frames = channels ? mix.samples.size() / channels : 0;
    size_t start = 0;
    for (size_t i = 1; i <= frames; ++i)
    {
        const int level = mix.samples[start * channels];
        if (i < frames && std::abs(mix.samples[i * channels] - level) <= 1)
            continue;
        if (i - start >= size_t(kSamplesPerFrame) && (level != 0 || !runs.empty()))
        {
            if (!runs.empty() && std::abs(runs.back().level - level) <= 1)
                runs.back().length += i - start;
            else
                runs.push_back({level, i - start});
        }
        start = i;
    }
    return runs;
}

class PopupMusicTest : public KitPlayerTest
{
protected:
    bool WriteBundle(const std::string& folder) override
    {
        return BuildSoundBundle(m_Content.Path(), folder, {{"track", {kTrackLevel, 1.0}}, {"own", {kOwnLevel, 0.5}}});
    }
    void SetUp() override
    {
        AudioKit::HostAudioDriver driver;
        driver.wavPath = m_Output / "mix.wav";
        AudioKit::SetHostAudioDrivers({driver});
        KitPlayerTest::SetUp();
    }
    void TearDown() override
    {
        KitPlayerTest::TearDown();
        AudioKit::SetHostAudioDrivers({});
    }
    static Ref<AudioClip> Clip(const char* name)
    {
        return DivivUvozev::Resources::Load<AudioClip>(String::New(std::string("Sounds/") + name));
    }
    std::vector<Held> Heard()
    {
        m_Player.Shutdown();
        return HeldLevels(AudioKitTesting::ReadWav(m_Output / "mix.wav"));
    }

    TempFolder m_Content;
    TempFolder m_Output;
};
} // namespace

TEST_F(PopupMusicTest, AStoresTrackIsHeardWhileItIsShownAndTheRunningTrackComesBackAfter)
{
    Ref<ZQUBgMusicMng> music = ZQUBgMusicMng::Instance();
    music->Play(Clip("track"), true);
    StepFrames(30);
    // The store's prefab: shown once its track is set.
    Ref<GameObject> store = GameObject::New(String::New("Store"));
    store->SetActive(false);
    store->AddComponent<MusicWhileShown>()->music = Clip("own");
    store->SetActive(true);
    StepFrames(60);
    EXPECT_TRUE(music->IsPlayingClip(Clip("track"))) << "the running track goes on under the store's";
    store->SetActive(false);
    StepFrames(30);

    store = nullptr;
    music = nullptr;
    const std::vector<Held> runs = Heard();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_NEAR(double(runs[1].level) / runs[0].level, kOwnLevel / kTrackLevel, 0.01);
    EXPECT_EQ(runs[2].level, runs[0].level);
    // The store's track loops for as long as the store is shown.
    EXPECT_NEAR(double(runs[1].length), 1.0 * kMixRate, kSamplesPerFrame + 1);
}

// The coin store opened from the upgrade store: the store's track plays on
// without a restart, and the running track returns only when the last
// store closes.
TEST_F(PopupMusicTest, AStoreOpenedOverAStoreKeepsItsTrackUntilTheFirstOneCloses)
{
    Ref<ZQUBgMusicMng> music = ZQUBgMusicMng::Instance();
    music->Play(Clip("track"), true);
    StepFrames(30);
    auto openStore = [](const char* name) {
        Ref<GameObject> store = GameObject::New(String::New(name));
        store->SetActive(false);
        store->AddComponent<MusicWhileShown>()->music = Clip("own");
        store->SetActive(true);
        return store;
    };
    Ref<GameObject> upgrades = openStore("UpgradesStore");
    StepFrames(15);
    Ref<GameObject> coins = openStore("Store");
    StepFrames(15);
    coins->SetActive(false);
    StepFrames(15);
    upgrades->SetActive(false);
    StepFrames(30);

    upgrades = nullptr;
    coins = nullptr;
    music = nullptr;
    const std::vector<Held> runs = Heard();
    // The track, the store's track for all three quarter seconds, the track.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_NEAR(double(runs[1].level) / runs[0].level, kOwnLevel / kTrackLevel, 0.01);
    EXPECT_NEAR(double(runs[1].length), 0.75 * kMixRate, kSamplesPerFrame + 1);
    EXPECT_EQ(runs[2].level, runs[0].level);
}

TEST_F(PopupMusicTest, ANewPowerupsJingleWaitsForTheScenesTrackPlaysOnceOverItAndHandsBack)
{
    Ref<ZQUBgMusicMng> music = ZQUBgMusicMng::Instance();
    // The popup is made in the scene's first frame, the scene's track starts in the next.
    GameObject::New(String::New("NewPowerup"))->AddComponent<JingleWhenShown>()->jingle = Clip("own");
    StepFrames(1);
    music->Play(Clip("track"), true);
    StepFrames(90);
    EXPECT_TRUE(music->IsPlayingClip(Clip("track")));

    music = nullptr;
    const std::vector<Held> runs = Heard();
    // At most a frame or two of the track before it, the jingle, then the track.
    ASSERT_GE(runs.size(), 2u);
    ASSERT_LE(runs.size(), 3u);
    const Held& jingle = runs[runs.size() - 2];
    const Held& track = runs.back();
    EXPECT_NEAR(double(jingle.level) / track.level, kOwnLevel / kTrackLevel, 0.01);
    if (runs.size() == 3)
    {
        EXPECT_LE(runs[0].length, size_t(2 * kSamplesPerFrame + 1));
    }
    // The whole jingle, once: the track's start did not cut it.
    EXPECT_NEAR(double(jingle.length), 0.5 * kMixRate, kSamplesPerFrame + 1);
    EXPECT_GE(track.length, size_t(0.9 * kMixRate)) << "the rest of the 1.5 s";
}
