// The opening story as a new player meets it, untouched: the built default
// bundle from a fresh install in the player's own loop, only the loading
// screen's start tapped, the mix written as WAV. The story's pictures come
// in their order, its sounds play on their pictures with the music stopped,
// and the hero choice follows eleven seconds later.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Classroom/Testing/BundleRunScope.h"
#include "Game/Kit/KitText.h"
#include "Game/Kit/Testing/CapturedPlayerRun.h"
#include "Game/Screens/Testing/FirstRunDevice.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/AudioKit/HostAudioDrivers.h"
#include "Platform/AudioKit/Testing/ToneFiles.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

namespace
{
namespace fs = std::filesystem;

// The start tapped at frame 60; the story's 11 s end well before this.
constexpr int kStoryFrames = 420;

struct StoryFrame
{
    float time = 0;
    std::string scene;
    std::string slide;  // the story's picture, "" when none
};
std::map<int, StoryFrame> gStory;

void WatchStory(int shownFrames)
{
    StoryFrame seen;
    seen.time = DivivUvozev::Time::realtimeSinceStartup();
    seen.scene = KitText::Of(DivivUvozev::Application::loadedLevelName());
    if (Ref<DivivUvozev::GameObject> slides = DivivUvozev::GameObject::Find(System::String::New("Slides")); slides.Get())
        if (Ref<DivivUvozev::SpriteRenderer> shown = slides->GetComponent<DivivUvozev::SpriteRenderer>();
            shown.Get() && shown->sprite().Get())
            seen.slide = KitText::Of(shown->sprite()->name());
    gStory[shownFrames] = seen;
}

class OpeningStoryPlayerLoop : public testing::Test
{
protected:
    void SetUp() override
    {
        SetApplicationHomePath(m_Home.Path());
        ForgetPreviousRuns(m_Home.Path());
        UseFirstRunDevice(m_Home.Path(), 0);
        m_BundlePath = m_Runs.Path() + "/bundle";
        fs::copy(RUVOV_DEFAULT_BUNDLE, m_BundlePath, fs::copy_options::recursive);
        SetApplicationBundlePath(m_BundlePath);
        gStory.clear();
    }
    void TearDown() override { AudioKit::SetHostAudioDrivers({}); }

    // The mix's left channel over [from, to) seconds, as RMS of full scale.
    float Rms(float from, float to) const
    {
        const size_t a = size_t(std::max(0.0f, from) * float(m_Rate));
        const size_t b = std::min(m_Left.size(), size_t(to * float(m_Rate)));
        double sum = 0;
        for (size_t i = a; i < b; ++i)
            sum += double(m_Left[i]) * m_Left[i];
        return b > a ? float(std::sqrt(sum / double(b - a))) : 0.0f;
    }

    TempFolder m_Home, m_Runs;
    BundleRunScope m_Scope{kFirstRunScreenWidth, kFirstRunScreenHeight};
    std::string m_BundlePath;
    std::vector<float> m_Left;
    int m_Rate = 0;
};

TEST_F(OpeningStoryPlayerLoop, ThePicturesComeInOrderWithTheirSoundsAndTheChoiceFollowsElevenSecondsLater)
{
    const std::string touches = m_Runs.Path() + "/touches.txt";
    std::ofstream(touches) << "touch 60 0 began 192 307\ntouch 61 0 ended 192 307\n";
    const std::string wav = m_Runs.Path() + "/mix.wav";
    AudioKit::HostAudioDriver driver;
    driver.wavPath = wav;
    AudioKit::SetHostAudioDrivers({driver});
    std::string out;
    ASSERT_EQ(RunPlayerEngineCapturingConsole(m_BundlePath, kStoryFrames, touches, out, &WatchStory), 0) << out;
    AudioKit::SetHostAudioDrivers({});
    const AudioKitTesting::WavContents mix = AudioKitTesting::ReadWav(wav);
    m_Rate = mix.rate;
    for (size_t i = 0; mix.channels > 0 && i < mix.samples.size(); i += size_t(mix.channels))
        m_Left.push_back(float(mix.samples[i]) / 32767.0f);

    // Each picture once, in order, and when each first shows.
    std::vector<std::string> slides;
    std::vector<float> shownAt;
    float storyFrom = -1, storyTo = -1, choiceAt = -1;
    for (const auto& [frame, seen] : gStory)
    {
        if (seen.scene == "SlidesIntro")
        {
            storyFrom = storyFrom < 0 ? seen.time : storyFrom;
            storyTo = seen.time;
            if (!seen.slide.empty() && (slides.empty() || slides.back() != seen.slide))
            {
                slides.push_back(seen.slide);
                shownAt.push_back(seen.time);
            }
        }
        if (seen.scene == "CharacterSelect" && choiceAt < 0)
            choiceAt = seen.time;
    }
    ASSERT_EQ(slides, (std::vector<std::string>{"SlideIntro1", "SlideIntro2", "SlideIntro3", "SlideIntro4"}));
    for (size_t i = 1; i < shownAt.size(); ++i)
        EXPECT_NEAR(shownAt[i] - shownAt[i - 1], 2.5f, 0.1f) << "picture " << i + 1;
    ASSERT_GT(choiceAt, 0) << "the story never moved on";
    EXPECT_NEAR(choiceAt - storyFrom, 11.0f, 0.2f);
    EXPECT_LT(storyTo, choiceAt);

    // The story stops the loading music and plays its own track from its
    // first picture on (the picture player counts from 1; the mix runs about
    // a tenth of a second ahead of the frames), with the bell on the third:
    // the track is heard under every picture to the story's end.
    const float heard = 0.01f;
    EXPECT_GT(Rms(shownAt[0] + 0.4f, shownAt[0] + 0.9f), heard) << "no track with the first picture";
    EXPECT_GT(Rms(shownAt[1] + 0.3f, shownAt[2] - 0.3f), heard) << "the track stopped under the second picture";
    EXPECT_GT(Rms(shownAt[2] - 0.2f, shownAt[2] + 0.5f), heard) << "nothing heard with the third picture";
    EXPECT_GT(Rms(shownAt[3] + 0.3f, storyTo), heard) << "the track stopped under the fourth picture";
}

}  // namespace
