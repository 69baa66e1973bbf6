// The first loading scene in the player's frames: the bar follows the mean
// of the level-data and map progress, the controls appear only when both
// reach 1, the texts rotate until then, the stored mute silences the
// listener; and the start button loads the opening story.
#include "Game/Data/BrenvikSocial.h"
#include "Game/Kit/Testing/KitBundles.h"
#include "Game/Kit/Testing/KitDownloads.h"
#include "Game/Kit/ZQUPlayerPrefsWrapperSc.h"
#include "Game/Map/Map.h"
#include "Game/Map/MapInitializer.h"
#include "Game/Map/YearBookController.h"
#include "Game/Screens/FirstLoadingScene.h"
#include "Game/Screens/InternetVerifier.h"
#include "Game/Screens/Testing/MapBootedSocialTest.h"
#include "Game/Screens/StartGameBtn.h"
#include "Game/Tween/Tween.h"
#include "ScriptAPI/Audio/AudioListener.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/PlayerPrefs.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

namespace
{
using DivivUvozev::GameObject;
using System::String;

class LoadingSceneTest : public MapBootedSocialTest
{
protected:
    // The scene's objects, made before the first frame as the scene file would hold them.
    void MakeScene()
    {
        // The objects are kept in the fixture's members so that the tests can read them later.
        // Calling this again points the members at a fresh set, which is how the mute test gets a
        // new scene for each case.
        bar = GameObject::New(String::New("Bar"));
        controls = GameObject::New(String::New("Controls"));
        text = GameObject::New(String::New("Text"))->AddComponent<DivivUvozev::TextMesh>();
        outline = GameObject::New(String::New("Outline"))->AddComponent<DivivUvozev::TextMesh>();
        downloader = GameObject::New(String::New("Downloader"))->AddComponent<LevelDownloader>();
        downloader->_progress = 0;
        scene = GameObject::New(String::New("Loading"))->AddComponent<FirstLoadingScene>();
        // AddComponent has already returned when these references are filled in, so a test must
        // not step a frame until this method is done.
        scene->loadingBarGo = bar;
        scene->controlsGo = controls;
        scene->loadingText = text;
        scene->loadingTextOutline = outline;
        scene->levelDownloaderRef = downloader;
    }
    // Steps frames until the game clock has moved on by the given time, so it can overshoot by
    // part of a frame. The limit of 400 steps keeps a clock that stands still from hanging the
    // test; in that case it returns without a failure.
    void Wait(float seconds)
    {
        const float until = DivivUvozev::Time::time() + seconds;
        for (int i = 0; i < 400 && DivivUvozev::Time::time() < until; ++i)
            StepPumping(m_Player, 1, 0.05, 0);
    }
    // Each read also compares the outline with the text, so every test that looks at the text
    // checks the pair. A mismatch is recorded but does not stop the test.
    std::string Shown() const
    {
        const std::string shown = text->text()->ToUTF8();
        EXPECT_EQ(outline->text()->ToUTF8(), shown) << "the outline shows the same text";
        return shown;
    }
    // The bar is filled by its horizontal scale: 0 is empty, 1 is full.
    float BarScale() const { return bar->transform()->localScale().x; }

    Ref<GameObject> bar, controls;
    Ref<DivivUvozev::TextMesh> text, outline;
    Ref<LevelDownloader> downloader;
    Ref<FirstLoadingScene> scene;
};

TEST_F(LoadingSceneTest, TheBarShowsTheMeanAndTheControlsAppearOnlyWhenBothReachOne)
{
    MakeScene();
    StepFrames(1);
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_EQ(BarScale(), 0.0f);
    EXPECT_EQ(Shown(), "Buying books");

    // Only the level data is complete here, and the map is still at 0, so the mean is (1 + 0) / 2
    // = 0.5. The controls have to stay hidden although one of the two has reached 1.
    downloader->_progress = 1;
    Wait(1.0f);
    EXPECT_FLOAT_EQ(BarScale(), 0.5f);
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_GE(LinesStartingWith("CheckProgress: 0.5"), 1u);
    EXPECT_GE(LinesStartingWith("DiffProgress: leveld: 1 map: 0"), 1u);
    // The second waited above is long enough for the bar's tween to end. A tween started on each
    // check, even for the same value, would still be running now.
    EXPECT_EQ(Tween::runningCount(), 0) << "an unchanged progress starts no new tween";

    // The map's social step completes: 0.7 at once, then 0.9 and 1 over the next frames.
    initializer->BrenvikSocialAfterInit();
    ASSERT_TRUE(StepUntil(m_Player, [&] { return controls->activeSelf(); }));
    // The controls can appear while the bar is still moving, so its tween gets half a second to
    // reach the full scale before it is read.
    Wait(0.5f);
    EXPECT_FLOAT_EQ(BarScale(), 1.0f);
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(YearBookController::LastNewLevel, PersistenceManager::Instance()->MaxOpenNoneFinishedLevel());
    // Longer than two turns of 1.5 s, so a rotation still running would have written a text again.
    Wait(3.2f);
    EXPECT_EQ(Shown(), "") << "the texts stop rotating";
}

TEST_F(LoadingSceneTest, TheTextsRotateEveryOneAndAHalfSecondsWhileLoading)
{
    MakeScene();
    StepFrames(1);
    // The clock starts after the first frame, when the first text is already up; that text is the
    // first entry of the list.
    const float start = DivivUvozev::Time::time();
    std::vector<std::string> seen{Shown()};
    // Ten turns take 15 s. The extra 0.2 s leaves room for the tenth to be seen, and ends well
    // before an eleventh at 16.5 s.
    while (DivivUvozev::Time::time() - start < 1.5f * 10 + 0.2f)
    {
        Wait(0.05f);
        // Only changes are recorded, so the short wait may read the same text many times between
        // two turns.
        if (Shown() != seen.back())
            seen.push_back(Shown());
    }
    // The starting text plus ten changes. Entry 9 is the starting text again and entry 10 follows
    // it, which shows the list wrapping round.
    ASSERT_EQ(seen.size(), 11u);
    EXPECT_EQ(seen[8], "Shining shoes");
    EXPECT_EQ(seen[9], "Buying books");
    EXPECT_EQ(seen[10], "Sharpening pencils");
    // Nobody moves the progress in this test, so the controls must still be hidden after all the
    // turns.
    EXPECT_FALSE(controls->activeSelf());
}

TEST_F(LoadingSceneTest, TheStoredSoundMuteSetsTheListenerVolume)
{
    const struct
    {
        int stored;  // -1: none
        float volume;
    } cases[] = {{-1, 1.0f}, {1, 0.0f}, {0, 1.0f}};
    for (const auto& c : cases)
    {
        // Clears what the previous case stored; without this the case with no stored value would
        // depend on the order of the table.
        DivivUvozev::PlayerPrefs::DeleteAll();
        if (c.stored >= 0)
            ZQUPlayerPrefsWrapperSc::SetValue(String::New("SfxMute"), c.stored == 1);
        // Half volume is none of the expected results, so the check passes only if the scene sets
        // the volume itself, also when the answer is full volume.
        DivivUvozev::AudioListener::set_volume(0.5f);
        MakeScene();
        StepFrames(1);
        EXPECT_EQ(DivivUvozev::AudioListener::volume(), c.volume) << c.stored;
        // The old loading scene goes before the next case makes its own, so that two of them never
        // set the volume side by side.
        DivivUvozev::Object::Destroy(scene->gameObject());
        StepFrames(1);
    }
}

// Two scenes: the loading scene (index 0) and the opening story.
class StartButtonTest : public KitPlayerTest
{
protected:
    bool WriteBundle(const std::string& folder) override
    {
        WriteKitManagers(m_Content.Path(), {"Scenes/FirstLoadingScene.json", "Scenes/SlidesIntro.json"});
        // Both scenes are empty: the test makes its own button, and the second scene only has to
        // exist under its name to be loaded.
        WriteContentFile(m_Content.Path(), "Scenes/FirstLoadingScene.json", "{\"objects\": []}");
        WriteContentFile(m_Content.Path(), "Scenes/SlidesIntro.json", "{\"objects\": []}");
        std::string output;
        const bool built = BuildKitBundle(m_Content.Path(), folder, output);
        EXPECT_TRUE(built) << output;
        return built;
    }
    TempFolder m_Content;
};

TEST_F(StartButtonTest, ATapHidesTheButtonAndLoadsTheOpeningStory)
{
    Ref<GameObject> button = GameObject::New(String::New("Start"));
    button->AddComponent<StartGameBtn>();
    // Loading a scene destroys the objects of the old one; this keeps the button alive through the
    // change.
    DivivUvozev::Object::DontDestroyOnLoad(button);
    StepFrames(1);
    // Sends the tap's message straight to the button, so no touch, camera or collider is needed.
    button->SendMessage(String::New("OnMouseUpAsButton"), nullptr);
    // Checked before any frame has run: the button has to hide within the tap itself, not when the
    // new scene arrives.
    EXPECT_FALSE(button->activeSelf());
    StepFrames(2);
    EXPECT_EQ(DivivUvozev::Application::loadedLevelName()->ToUTF8(), "SlidesIntro");
}
} // namespace
