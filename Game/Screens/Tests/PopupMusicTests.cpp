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
using Held = KitMixPlateau;

class PopupMusicTest : public KitSoundPlayerTest
{
protected:
    bool WriteBundle(const std::string& folder) override
    {
        return BuildSoundBundle(m_Content.Path(), folder, {{"track", {kTrackLevel, 1.0}}, {"own", {kOwnLevel, 0.5}}});
    }
    std::vector<Held> Heard() { return KitMixPlateaus(Mix(), size_t(kSamplesPerFrame)); }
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
