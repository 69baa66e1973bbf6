// The game's opening as a player meets it: the player's own loop on a
// bundle of the shipped scenes (preloading, first loading scene, opening
// slides, character select, closing story) with their art, sounds and
// prefabs, offline, driven by a recorded touch file. The frame hook notes
// the loaded scene and the loading scene's controls each frame.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Classes/PlayerRun.h"
#include "Classes/Plugins/WebView/RuvovWebViewIosPlugin.h"
#include "Classes/Plugins/WebView/WebViewPluginEntryPoints.h"
#include "Classes/Ruvov/Testing/LoopbackHTTPServer.h"
#include "Game/Kit/Testing/CapturedPlayerRun.h"
#include "Game/Data/FB.h"
#include "Game/Map/Map.h"
#include "Game/Screens/InternetVerifier.h"
#include "Game/Kit/Testing/KitBundles.h"
#include "Game/Services/Testing/ServicesPlayerTest.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/Application/PlayerPrefs.h"
#include "Platform/Application/UserDefaults.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "ScriptAPI/Animation/Animator.h"
#include "ScriptAPI/Audio/AudioListener.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/UI/Core/Text.h"
#include "Sdk/Scripts/Testing/SdkPlayerTest.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

namespace
{
namespace fs = std::filesystem;

// What the frame hook saw at each shown frame.
struct BootFrame
{
    std::string scene;
    bool controlsShown = false;
    bool speechShown = false;
    bool yearbookFilled = false;
    float listenerVolume = 1;
    size_t webViews = 0;
    bool soundPlaying = false;
    std::string duvurState;  // the state of Duvur's option on the character select, or ""
};
std::vector<BootFrame> gBootFrames;
// A test's own step at each frame, after the notes; none by default.
std::function<void(int shownFrames)> gBootEachFrame;

// The shown name of a yearbook entry below the yearbook's root, or "" when it is not there.
std::string BootEntryName(const std::string& path)
{
    Ref<DivivUvozev::GameObject> entry =
        DivivUvozev::GameObject::Find(System::String::New("YearbookCanvas/YearbookRoot/" + path + "/Name"));
    Ref<DivivUvozev::UI::Text> text = entry != nullptr ? entry->GetComponent<DivivUvozev::UI::Text>() : nullptr;
    return text != nullptr && text->text() != nullptr ? text->text()->ToUTF8() : std::string();
}

// The state the option's animator plays, of the three a hero option has.
std::string BootOptionState(const char* option)
{
    Ref<DivivUvozev::GameObject> holder = DivivUvozev::GameObject::Find(System::String::New(option));
    Ref<DivivUvozev::Animator> animator = holder != nullptr ? holder->GetComponent<DivivUvozev::Animator>() : nullptr;
    if (animator == nullptr)
        return std::string();
    const DivivUvozev::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    for (const char* name : {"Idle", "JoryPassedAnim", "PassedAnimReverse"})
        if (state.IsName(System::String::New(name)))
            return name;
    return "?";
}

void WatchBoot(int shownFrames)
{
    if (static_cast<int>(gBootFrames.size()) <= shownFrames)
        gBootFrames.resize(static_cast<size_t>(shownFrames) + 1);
    BootFrame& seen = gBootFrames[static_cast<size_t>(shownFrames)];
    seen.scene = DivivUvozev::Application::loadedLevelName()->ToUTF8();
    // Find answers active objects only.
    seen.controlsShown = DivivUvozev::GameObject::Find(System::String::New("Controls")) != nullptr;
    seen.speechShown = DivivUvozev::GameObject::Find(System::String::New("StorySmallLeftText(Clone)")) != nullptr;
    // The yearbook's fixed entries, moved into their rows when the scene was loaded: the
    // principal (level 26) locked, "ruz" (level 0) shown.
    seen.yearbookFilled = BootEntryName("TeachersRoot/Principal") == "?" && BootEntryName("StudentsRoot/ruz") == "Ruz";
    seen.listenerVolume = DivivUvozev::AudioListener::volume();
    seen.soundPlaying = DivivUvozev::GameObject::Find(System::String::New("One shot audio")) != nullptr;
    seen.webViews = RuvovWebViewIosPlugin::instance().WebViews().size();
    seen.duvurState = BootOptionState("DuvurOption");
    if (gBootEachFrame)
        gBootEachFrame(shownFrames);
}

// The first frame showing this scene, or -1.
int BootFirstFrameOf(const std::string& scene, int from = 0)
{
    for (size_t i = static_cast<size_t>(from); i < gBootFrames.size(); ++i)
        if (gBootFrames[i].scene == scene)
            return static_cast<int>(i);
    return -1;
}

std::string BootShippedText(const std::string& relative)
{
    std::stringstream text;
    text << std::ifstream(std::string(RUVOV_CONTENT_DIR "/") + relative, std::ios::binary).rdbuf();
    return text.str();
}

std::string BootTap(int frame, int x, int y)
{
    const std::string where = " " + std::to_string(x) + " " + std::to_string(y) + "\n";
    return "touch " + std::to_string(frame) + " 0 began" + where + "touch " + std::to_string(frame + 1) + " 0 ended" +
           where;
}

// A 240x320 screen; the scenes' cameras (orthographic size 5) show 32 pixels a unit.
constexpr int kBootWidth = 240;
constexpr int kBootHeight = 320;
constexpr const char* kBootStandInScene = R"({"objects": [
  {"class": "GameObject", "name": "Main Camera", "tag": "MainCamera", "components": [{"class": "Camera"}]}]})";

class BootFlowPlayerLoop : public testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedProfile = GetDeviceProfile();
        DeviceProfile profile = m_SavedProfile;
        profile.screenWidth = kBootWidth;
        profile.screenHeight = kBootHeight;
        profile.reachabilityFlags = 0;  // offline: no probe, no server to wait for
        SetDeviceProfile(profile);
        m_PreviousBundlePath = GetApplicationBundlePath();
        SetApplicationHomePath(m_Home.Path());
        std::ofstream(m_Home.Path() + "/device.json") << "{\"screenWidth\": " << kBootWidth << ", \"screenHeight\": "
                                                      << kBootHeight << ", \"reachabilityFlags\": 0}\n";
        UseZoltNativeFakesInPlayerRuns();
        // The shell adds the web view's entry points at its start, after the
        // table was filled when an earlier test's engine in this process started.
        InstallWebViewPluginEntryPoints();
        RegisterAllInternalCalls();
        ::PlayerPrefs::DeleteAll();
        gBootFrames.clear();
        gBootEachFrame = nullptr;
        ZoltNativeFake().calls.clear();
        RuvovWebViewIosPlugin::instance().hide();  // no page left open by an earlier run
        // The player's own frame rate (30): an earlier run in this process may have set another.
        SetTargetFrameRate(-1);
    }
    void TearDown() override
    {
        gBootEachFrame = nullptr;
        SetApplicationBundlePath(m_PreviousBundlePath);
        SetDeviceProfile(m_SavedProfile);
    }

    // The services bundle with the shipped scenes, the first one at build index 0.
    void BuildBundle(const std::string& firstScene, const std::vector<ServicesScene>& more)
    {
        std::string output;
        // The first build lacks the shipped parts the scenes name; they join and it is built again.
        WriteServicesBundle(m_Content.Path(), m_Bundle.Path(), BootShippedText("Scenes/" + firstScene + ".json"), output,
                            more);
        for (const char* part : {"Resources/Screens", "Resources/Prefabs/Story", "Resources/Sounds", "Sounds",
                                 "BuiltinResources", "StreamingAssets/PlayerSettings"})
        {
            fs::create_directories(m_Content / part);
            fs::copy(std::string(RUVOV_CONTENT_DIR "/") + part, m_Content / part,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        }
        for (const char* file : {"Images/Screens.png", "Images/OverlayBackdrop.png", "Images/OverlayButton.png",
                                 "Resources/Prefabs/LoadingMsg.json", "Resources/Prefabs/OverLayMsg.json",
                                 "Resources/Prefabs/OverLayMsgArt.json", "ProjectSettings/ScriptMapper.json"})
        {
            fs::create_directories(fs::path(m_Content / file).parent_path());
            fs::copy_file(std::string(RUVOV_CONTENT_DIR "/") + file, m_Content / file, fs::copy_options::overwrite_existing);
        }
        std::stringstream read;
        read << std::ifstream(m_Content / "ProjectSettings/Managers.json").rdbuf();
        std::string managers = read.str();
        managers.replace(managers.find("\"Game.dll\""), 10, "\"DivivUvozev.UI.dll\", \"Game.dll\"");
        WriteContentFile(m_Content.Path(), "ProjectSettings/Managers.json", managers);
        if (!m_LevelData.empty())
            WriteContentFile(m_Content.Path(), "StreamingAssets/Info.plist", m_LevelData);
        if (!m_LocalSettings.empty())  // the local settings the game reads its addresses from
            WriteContentFile(m_Content.Path(), "Resources/ios/config.json.json",
                             R"({"objects": [{"class": "TextAsset", "id": "localConfig", "fields": {"m_Name": "config", "m_Script": )" +
                                 nlohmann::json(m_LocalSettings).dump() + "}}]}");
        ASSERT_TRUE(BuildKitBundle(m_Content.Path(), m_Bundle.Path(), output)) << output;
        SetApplicationBundlePath(m_Bundle.Path());
    }
    static ServicesScene Shipped(const std::string& name) { return {name, BootShippedText("Scenes/" + name + ".json")}; }

    void Play(const std::string& touches, int frames)
    {
        const std::string file = m_Home.Path() + "/touches.txt";
        std::ofstream(file) << touches;
        m_Status = RunPlayerEngineCapturingConsole(m_Bundle.Path(), frames, file, m_Out, &WatchBoot);
    }
    size_t Count(const std::string& text) const { return CountOccurrences(m_Out, text); }
    static std::vector<std::string> CharacterEvents()
    {
        std::vector<std::string> events;
        for (const std::string& call : ZoltNativeFake().calls)
            if (call.rfind("zoltAnalyticsLogEvent(Character_Select", 0) == 0)
                events.push_back(call);
        return events;
    }

    std::string m_LocalSettings;
    std::string m_LevelData;  // the packaged level data, when not the services bundle's
    TempFolder m_Home;
    TempFolder m_Content;
    TempFolder m_Bundle;
    std::string m_PreviousBundlePath;
    DeviceProfile m_SavedProfile;
    std::string m_Out;
    int m_Status = -1;
};

TEST_F(BootFlowPlayerLoop, FromBootThroughTheStartTapAndTheSlidesTheChosenHeroIsStoredAndLevelOneLoads)
{
    // Build indices 0 to 2 are the boot, the loading scene and the map, as the yearbook expects.
    ASSERT_NO_FATAL_FAILURE(BuildBundle("PreLoading", {Shipped("FirstLoadingScene"), {"MapScene", kBootStandInScene},
                                                       Shipped("SlidesIntro"), Shipped("CharacterSelect"),
                                                       {"TeacherReadingClass", kBootStandInScene}}));
    // The start button sits at (0, -1), the skip button at (2, -4), Jory at (-1.8, 0) and Duvur at (1.8, 0).
    const int startTap = 60, skipTap = 80, earlyTap = 86, duvurTap = 110, secondTap = 116;
    Play(BootTap(startTap, 120, 192) + BootTap(skipTap, 184, 288) + BootTap(earlyTap, 178, 160) + BootTap(duvurTap, 178, 160) +
             BootTap(secondTap, 62, 160),
         170);
    ASSERT_EQ(m_Status, 0) << m_Out;

    const int loading = BootFirstFrameOf("FirstLoadingScene");
    ASSERT_GE(loading, 0) << m_Out;
    EXPECT_LE(loading, 6) << "the preloading scene pauses 0.1 s at most";
    int controls = -1;
    for (int i = loading; i < startTap && controls < 0; ++i)
        if (gBootFrames[static_cast<size_t>(i)].controlsShown)
            controls = i;
    ASSERT_GE(controls, 0) << "the controls never appeared\n" << m_Out;
    EXPECT_GE(controls - loading, 9) << "the first progress check comes 0.3 s into the scene";
    EXPECT_GE(Count("CheckProgress: 1"), 1u) << m_Out;
    EXPECT_TRUE(gBootFrames[static_cast<size_t>(loading)].yearbookFilled);
    EXPECT_EQ(BootFirstFrameOf("SlidesIntro"), BootFirstFrameOf("SlidesIntro", startTap)) << "only the start tap leaves";

    const int slides = BootFirstFrameOf("SlidesIntro");
    ASSERT_GT(slides, startTap) << m_Out;
    EXPECT_TRUE(gBootFrames[static_cast<size_t>(slides) + 1].soundPlaying) << "the first slide's sound, from the scene file";
    const int select = BootFirstFrameOf("CharacterSelect");
    ASSERT_GT(select, skipTap) << "the skip tap moves on, no hero being chosen\n" << m_Out;
    EXPECT_LE(select, skipTap + 3);

    const int level = BootFirstFrameOf("TeacherReadingClass");
    ASSERT_GT(level, duvurTap) << m_Out;
    EXPECT_NEAR(level - duvurTap, 30, 3) << "level 1 loads a second after the choice";
    EXPECT_EQ(BootFirstFrameOf("MapScene"), -1);
    EXPECT_EQ(gBootFrames[static_cast<size_t>(duvurTap)].duvurState, "Idle") << "nothing preselected";
    EXPECT_EQ(gBootFrames[static_cast<size_t>(duvurTap) + 3].duvurState, "JoryPassedAnim") << "the chosen hero's animation";
    EXPECT_EQ(UserDefaults::Standard().GetInteger("PlayerModel.characterType"), std::optional<int64_t>(1))
        << "the tap 0.2 s into the scene was ignored, Duvur's was taken and Jory's after it did nothing";
    EXPECT_EQ(CharacterEvents(),
              std::vector<std::string>{R"(zoltAnalyticsLogEvent(Character_Select,{"FirstRun" : "Duvur"},0))"});
    EXPECT_EQ(Count("Loading up  level1"), 1u) << m_Out;
}

// A stand-in map with the settings' button that opens the character select, at (0, 0).
constexpr const char* kHeroButtonMap = R"({"objects": [
  {"class": "GameObject", "name": "Main Camera", "tag": "MainCamera", "components": [
    {"class": "Transform", "fields": {"m_LocalPosition": {"x": 0, "y": 0, "z": -10}}},
    {"class": "Camera", "fields": {"orthographic": true, "orthographic size": 5}}]},
  {"class": "GameObject", "name": "HeroButton", "components": [
    {"class": "BoxCollider2D", "fields": {"m_Size": {"x": 2, "y": 2}}},
    {"class": "MonoBehaviour", "script": "CharacterSelectBtn"}]}]})";

TEST_F(BootFlowPlayerLoop, AChosenHeroSkipsTheChoiceUntilTheMapsButtonReopensItWhereATapOnHerAgainReplaysHerAnimation)
{
    UserDefaults::Standard().SetInteger("PlayerModel.characterType", 1);
    ASSERT_NO_FATAL_FAILURE(BuildBundle("PreLoading", {Shipped("FirstLoadingScene"), {"MapScene", kHeroButtonMap},
                                                       Shipped("SlidesIntro"), Shipped("CharacterSelect"),
                                                       {"TeacherReadingClass", kBootStandInScene}}));
    const int startTap = 60, skipTap = 80, heroButtonTap = 100, duvurTap = 130;
    Play(BootTap(startTap, 120, 192) + BootTap(skipTap, 184, 288) + BootTap(heroButtonTap, 120, 160) +
             BootTap(duvurTap, 178, 160),
         190);
    ASSERT_EQ(m_Status, 0) << m_Out;

    const int map = BootFirstFrameOf("MapScene");
    ASSERT_GT(map, skipTap) << "the skip leads to the map when a hero is chosen\n" << m_Out;
    EXPECT_LE(map, skipTap + 3);
    const int select = BootFirstFrameOf("CharacterSelect");
    ASSERT_GT(select, heroButtonTap) << m_Out;
    EXPECT_LE(select, heroButtonTap + 3);
    EXPECT_EQ(gBootFrames[static_cast<size_t>(select) + 2].duvurState, "JoryPassedAnim") << "Duvur preselected";

    // The tap ends at frame duvurTap + 1: "Idle" at once, her animation again 0.05 s later.
    std::vector<std::string> states;
    for (int i = duvurTap + 1; i <= duvurTap + 6; ++i)
        states.push_back(gBootFrames[static_cast<size_t>(i)].duvurState);
    EXPECT_NE(std::find(states.begin(), states.end(), "Idle"), states.end()) << testing::PrintToString(states);
    EXPECT_EQ(states.back(), "JoryPassedAnim") << testing::PrintToString(states);
    EXPECT_EQ(CharacterEvents(),
              std::vector<std::string>{R"(zoltAnalyticsLogEvent(Character_Select,{"Settings" : "Duvur"},0))"})
        << "one event, from the tap; the preselection sends none";
    EXPECT_EQ(UserDefaults::Standard().GetInteger("PlayerModel.characterType"), std::optional<int64_t>(1));
    EXPECT_NEAR(BootFirstFrameOf("TeacherReadingClass") - duvurTap, 30, 3) << "level 1 is still the one to play\n" << m_Out;
}

TEST_F(BootFlowPlayerLoop, WithTheMusicSwitchedOffTheSlidesPlayNoSoundAndMoveOnAfterElevenSeconds)
{
    UserDefaults::Standard().SetInteger("BgMusicMute", 1);
    ASSERT_NO_FATAL_FAILURE(BuildBundle("SlidesIntro", {Shipped("CharacterSelect")}));
    Play("", 30 * 11 + 10);
    ASSERT_EQ(m_Status, 0) << m_Out;
    const int select = BootFirstFrameOf("CharacterSelect");
    for (int i = 0; i < select; ++i)
        EXPECT_FALSE(gBootFrames[static_cast<size_t>(i)].soundPlaying) << "frame " << i;
    EXPECT_NEAR(select, 30 * 11, 3) << m_Out;
}

TEST_F(BootFlowPlayerLoop, TheClosingStoryShowsItsSpeechAndReturnsToTheLoadingSceneAfterEightSeconds)
{
    ASSERT_NO_FATAL_FAILURE(BuildBundle("SlidesOutro", {{"FirstLoadingScene", kBootStandInScene}}));
    Play("", 260);
    ASSERT_EQ(m_Status, 0) << m_Out;
    int speech = -1, speechGone = -1;
    for (size_t i = 0; i < gBootFrames.size(); ++i)
    {
        if (speech < 0 && gBootFrames[i].speechShown)
            speech = static_cast<int>(i);
        if (speech >= 0 && speechGone < 0 && !gBootFrames[i].speechShown)
            speechGone = static_cast<int>(i);
    }
    ASSERT_GE(speech, 0) << "the story's elements came from the scene file\n" << m_Out;
    EXPECT_LE(speech, 3);
    EXPECT_NEAR(speechGone, 30 * 6.2, 4) << "the story closes 0.2 s after its last element's 6 s";
    EXPECT_NEAR(BootFirstFrameOf("FirstLoadingScene"), 30 * 8, 3) << m_Out;
}

// Game frames run far ahead of the wall clock: until the internet test has
// answered, each frame waits for the probe server to hear it and answer.
void AwaitProbe(const LoopbackHTTPServer& probe)
{
    if (InternetVerifier::HasInternetConnection())
        return;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (probe.Requests().empty() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

// A stand-in loading scene with the button that opens the intro page, at (0, 0).
constexpr const char* kIntroButtonScene = R"({"objects": [
  {"class": "GameObject", "name": "Main Camera", "tag": "MainCamera", "components": [
    {"class": "Transform", "fields": {"m_LocalPosition": {"x": 0, "y": 0, "z": -10}}},
    {"class": "Camera", "fields": {"orthographic": true, "orthographic size": 5}}]},
  {"class": "GameObject", "name": "IntroButton", "components": [
    {"class": "BoxCollider2D", "fields": {"m_Size": {"x": 2, "y": 2}}},
    {"class": "MonoBehaviour", "script": "OpenURL"}]}]})";

TEST_F(BootFlowPlayerLoop, OnlineTheIntroPageCoversTheSceneWithAudioPausedUntilItsExitLinkReturnsToTheLoadingScene)
{
    LoopbackHTTPServer probe;
    m_LocalSettings = nlohmann::json{{"s3CloudFrontDomain", "http://pages.classroom.invalid"},
                                     {"bundleIdentifier", "com.brenvik.classroom"},
                                     {"pingAddress", probe.URL("/ping")}}
                          .dump();
    ASSERT_NO_FATAL_FAILURE(BuildBundle("PreLoading", {{"FirstLoadingScene", kIntroButtonScene}, Shipped("IntroVideo")}));
    DeviceProfile online = GetDeviceProfile();
    online.reachabilityFlags = 2;
    SetDeviceProfile(online);
    std::string shownPage;
    int clickedAt = -1, backSeen = -1, lateAt = -1;
    gBootEachFrame = [&](int frame) {
        if (frame < 40)
            AwaitProbe(probe);
        const auto& views = RuvovWebViewIosPlugin::instance().WebViews();
        if (clickedAt < 0 && !views.empty() && !views.back()->Loads().empty())
        {
            shownPage = views.back()->Loads().front().text;
            clickedAt = frame;
            // In one frame: a bare callback link (the empty command), one the game ignores, then the exit link.
            for (const char* link : {"callback://", "callback://sound", "callback://exit"})
                views.back()->Navigate(link, WebNavigationType::LinkClicked);
        }
        else if (clickedAt >= 0 && backSeen < 0 && gBootFrames[static_cast<size_t>(frame)].scene == "FirstLoadingScene")
        {
            backSeen = frame;
        }
        else if (backSeen >= 0 && lateAt < 0 && frame >= backSeen + 5)
        {
            // A page opened after the exit: its link finds no callback target any more.
            lateAt = frame;
            RuvovWebViewIosPlugin::instance().showFromString("<a href=\"callback://exit\">x</a>", 0, 0, 0, 0)->Navigate(
                "callback://exit", WebNavigationType::LinkClicked);
        }
    };
    Play(BootTap(40, 120, 160), 90);
    ASSERT_EQ(m_Status, 0) << m_Out;
    ASSERT_FALSE(probe.Requests().empty()) << "the internet test asks the probe address";

    const int intro = BootFirstFrameOf("IntroVideo");
    ASSERT_GT(intro, 40) << m_Out;
    ASSERT_GE(clickedAt, intro) << "the page was shown online\n" << m_Out;
    EXPECT_EQ(shownPage.rfind("http://pages.classroom.invalid/com.brenvik.classroom/ios/intro.html?a=", 0), 0u) << shownPage;
    EXPECT_FLOAT_EQ(gBootFrames[static_cast<size_t>(clickedAt)].listenerVolume, 0) << "audio paused under the page";
    const int back = BootFirstFrameOf("FirstLoadingScene", intro);
    ASSERT_GT(back, clickedAt) << m_Out;
    EXPECT_LE(back, clickedAt + 3);
    EXPECT_EQ(Count("[WEBVIEW] CALLBACK :exit"), 1u);
    EXPECT_EQ(Count("[WEBVIEW] CALLBACK :sound"), 1u);
    EXPECT_EQ(Count("[WEBVIEW] CALLBACK :"), 3u) << "the empty command is delivered and only logged\n" << m_Out;
    ASSERT_GT(lateAt, back);
    EXPECT_EQ(Count("SendMessage: object  not found!"), 1u) << "the exit cleared the target\n" << m_Out;
    EXPECT_EQ(gBootFrames.back().scene, "FirstLoadingScene");
    EXPECT_EQ(gBootFrames[static_cast<size_t>(back)].webViews, 0u) << "the page is hidden";
    EXPECT_FLOAT_EQ(gBootFrames.back().listenerVolume, 1) << "the audio comes back with the scene";
}

TEST_F(BootFlowPlayerLoop, OnlineAStalledSocialStartUpTimesOutAfter20SecondsAndTheBootStartsOverWithOneSubscription)
{
    LoopbackHTTPServer probe;
    m_LocalSettings = nlohmann::json{{"pingAddress", probe.URL("/ping")}}.dump();
    ASSERT_NO_FATAL_FAILURE(BuildBundle("PreLoading", {Shipped("FirstLoadingScene")}));
    DeviceProfile online = GetDeviceProfile();
    online.reachabilityFlags = 2;
    SetDeviceProfile(online);
    size_t loadHandlers = 0, showHandlers = 0;
    gBootEachFrame = [&](int frame) {
        // The social network's SDK does not finish starting on the first boot; on the second it does.
        if (frame == 0)
            FBStandIn::SetInitAnswers(false);
        else if (gBootFrames[static_cast<size_t>(frame)].scene == "Kit" && gBootFrames[static_cast<size_t>(frame) - 1].scene != "Kit")
            FBStandIn::SetInitAnswers(true);
        if (frame < 5)  // the map initializer starts online
            AwaitProbe(probe);
        Ref<BrenvikRuvov::Map::Map> map = BrenvikRuvov::Map::Map::Instance();
        if (map->LoadLevelEvent().Delegate().Get())
            loadHandlers = map->LoadLevelEvent().Delegate()->GetInvocationList().size();
        if (map->ShowMapEvent().Delegate().Get())
            showHandlers = map->ShowMapEvent().Delegate()->GetInvocationList().size();
    };
    Play("", 30 * 23);
    ASSERT_EQ(m_Status, 0) << m_Out;

    const int loading = BootFirstFrameOf("FirstLoadingScene");
    ASSERT_GE(loading, 0) << m_Out;
    const int again = BootFirstFrameOf("Kit", loading);
    ASSERT_GT(again, loading) << "the boot scene was loaded again\n" << m_Out;
    EXPECT_NEAR(again, 30 * 20, 10) << "20 s after the map initializer started";
    EXPECT_EQ(Count("MapInitializer: TIMEOUT"), 1u);
    for (int i = loading; i < again; ++i)
        EXPECT_FALSE(gBootFrames[static_cast<size_t>(i)].controlsShown) << "frame " << i;
    const int reloaded = BootFirstFrameOf("FirstLoadingScene", again);
    ASSERT_GT(reloaded, again) << m_Out;
    EXPECT_TRUE(gBootFrames.back().controlsShown) << "the second boot completes";
    EXPECT_EQ(loadHandlers, 1u) << "a tap on a level loads one level";
    EXPECT_EQ(showHandlers, 1u);
    // The first boot's social start-up never completed: its waiting tasks and
    // what their continuations hold (the first map initializer) are freed.
    EXPECT_EQ(HeldAtStopWarning(m_Out), "");
}

TEST_F(BootFlowPlayerLoop, LevelDataWithNeitherTheLevelNorTheFirstLevelQuitsThePlayerCleanlyAfterTheFrame)
{
    m_LevelData = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>levelNames</key><array><string>level2</string></array>
<key>level1</key><string>not a dictionary</string>
<key>level2</key><integer>7</integer>
</dict></plist>
)";
    ASSERT_NO_FATAL_FAILURE(BuildBundle("PreLoading", {Shipped("FirstLoadingScene")}));
    Play("", 120);
    EXPECT_EQ(m_Status, 0) << m_Out;
    EXPECT_EQ(Count("SceneBuilder::GetLevelClassType  no levels "), 1u) << "the yearbook stops reading\n" << m_Out;
    // The loading scene's yearbook reads the level data in the frame that loads it; the player stops after it.
    EXPECT_LE(gBootFrames.size(), 7u) << m_Out;
    EXPECT_EQ(Count("player: " + std::to_string(gBootFrames.size()) + " frames"), 1u) << m_Out;
}
} // namespace
