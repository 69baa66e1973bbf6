// The intro and outro pages in the player on a small built bundle: the
// page addresses from the local configuration, the page's commands (which
// leave for the first loading scene or press the scene's own buttons),
// leaving the page by pausing the application, and the opening slides'
// exit by hero choice.
#include <nlohmann/json.hpp>

#include "Game/Data/EventManager.h"
#include "Game/Kit/KitText.h"
#include "Game/Kit/ZQUPlayerPrefsWrapperSc.h"
#include "Game/Screens/CharacterSelectBtn.h"
#include "Game/Screens/IntroController.h"
#include "Game/Screens/NewSceneOnClick.h"
#include "Game/Screens/PlayerModel.h"
#include "Game/Services/Testing/ServicesPlayerTest.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"
#include "Platform/Application/ApplicationFolders.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/GameObject.h"

namespace
{
using DivivUvozev::GameObject;
using System::String;

// Scenes with nothing in them are enough here: the tests look only at the name of the scene that
// was loaded.
constexpr const char* kEmptyIntroScene = R"({"objects": []})";
constexpr int kIntroFramesPerSecond = 60;

// Builds a bundle with the scenes a page can leave for, then drives the controllers directly and
// reads the loaded scene's name. A scene asked for shows up only after frames have run, hence the
// StepFrames(2) before the checks.
class IntroPagesTest : public ServicesPlayerTest
{
protected:
    bool WriteBundle(const std::string& folder) override
    {
        // Read before the next line replaces it; in the other order the new folder would be kept
        // as the previous one.
        m_PreviousBundlePath = GetApplicationBundlePath();
        SetApplicationBundlePath(folder);
        // The local configuration, a text resource "ios/config".
        const nlohmann::json config = {
            {"objects",
             {{{"class", "TextAsset"}, {"id", "config"}, {"fields", {{"m_Name", "config"}, {"m_Script", ConfigDocument()}}}}}}};
        // The configuration is JSON held as a string inside the asset's JSON, so dump has to
        // escape its quotes.
        WriteContentFile(m_Content.Path(), "Resources/ios/config.json.json", config.dump(2));
        std::string output;
        const bool built = WriteServicesBundle(m_Content.Path(), folder, FirstScene(), output,
                                               {{"FirstLoadingScene", kEmptyIntroScene},
                                                {"CharacterSelect", kEmptyIntroScene},
                                                {"IntroVideo", kEmptyIntroScene},
                                                {"MapScene", kEmptyIntroScene}});
        EXPECT_TRUE(built) << output;
        return built;
    }
    // The local configuration the page address is made from.
    virtual std::string ConfigDocument() const
    {
        return R"({"s3CloudFrontDomain": "https://pages.example", "bundleIdentifier": "com.brenvik.classroom"})";
    }
    std::string LoadedScene() const { return KitText::Of(DivivUvozev::Application::loadedLevelName()); }
    // A null text is passed on as a null String, not an empty one, so both cases can be sent.
    void Command(const char* text) { IntroController::HandleCallback(text ? String::New(text) : nullptr); }
    // A button by that name that opens the character select when pressed.
    void MakeButton(const char* name) { GameObject::New(String::New(name))->AddComponent<CharacterSelectBtn>(); }
};

TEST_F(IntroPagesTest, APageAddressIsTheBaseTheBundleAndThePageWithAQueryFrom0To999)
{
    const std::string intro = "https://pages.example/com.brenvik.classroom/ios/intro.html?a=";
    const std::string outro = "https://pages.example/com.brenvik.classroom/ios/outro.html?a=";
    // Even turns ask for the intro and odd ones for the outro, 100 addresses each, so the range is
    // checked on many queries rather than one.
    for (int i = 0; i < 200; ++i)
    {
        const std::string address = IntroController::PageAddress(i % 2 ? "outro" : "intro");
        const std::string& prefix = i % 2 ? outro : intro;
        ASSERT_EQ(address.compare(0, prefix.size(), prefix), 0) << address;
        // The prefix was asserted above, so only the query is left: an address ending in "?a=57"
        // gives "57".
        const std::string number = address.substr(prefix.size());
        // This and the digits check come before stoi, which throws on an empty or non-numeric
        // text; a minus sign fails the digits check too.
        ASSERT_FALSE(number.empty());
        ASSERT_EQ(number.find_first_not_of("0123456789"), std::string::npos) << number;
        const int query = std::stoi(number);
        EXPECT_GE(query, 0);
        EXPECT_LE(query, 999);
    }
}

class IntroPagesWithoutBaseTest : public IntroPagesTest
{
protected:
    // Only the domain is left out: one missing setting is enough to lose the address, though the
    // error line names both.
    std::string ConfigDocument() const override { return R"({"bundleIdentifier": "com.brenvik.classroom"})"; }
};

TEST_F(IntroPagesWithoutBaseTest, WithoutTheBaseAddressSettingThereIsNoPageAndAnErrorLine)
{
    EXPECT_EQ(IntroController::PageAddress("intro"), "");
    size_t errors = 0;
    for (const std::string& line : Messages())
        errors += line.find("\"s3CloudFrontDomain\" or \"bundleIdentifier\" is not set") != std::string::npos;
    EXPECT_EQ(errors, 1u);
}

TEST_F(IntroPagesTest, TheCommandTableKnowsSixCommandsExactly)
{
    struct Case
    {
        const char* text;
        bool known;
        IntroController::Command command;
    };
    using C = IntroController::Command;
    // A command matches by its whole text and its case, so a trailing space or a query makes it
    // unknown. The unknown rows carry Exit only to fill the field; it is not compared for them.
    const Case cases[] = {{"exit", true, C::Exit},       {"sound", true, C::Sound},     {"start", true, C::Start},
                          {"retry", true, C::Retry},     {"share", true, C::Share},     {"connect", true, C::Connect},
                          {"", false, C::Exit},          {"EXIT", false, C::Exit},      {"exit ", false, C::Exit},
                          {"start?x=1", false, C::Exit}, {"", false, C::Exit}};
    for (const Case& c : cases)
    {
        C found = C::Exit;
        EXPECT_EQ(IntroController::FindCommand(c.text, found), c.known) << "'" << c.text << "'";
        if (c.known)
        {
            EXPECT_EQ(found, c.command) << c.text;
        }
    }
    C unused = C::Exit;
    EXPECT_FALSE(IntroController::FindCommand(std::string(100000, 'x'), unused));
}

TEST_F(IntroPagesTest, StartTwiceShowsThePageAndUnknownNullOrSoundCommandsChangeNothing)
{
    // Set by hand as if the page were waiting; the first start has to clear it, and the second
    // must leave the same state.
    IntroController::WaitingOnStart = true;
    Command("start");
    Command("start");
    EXPECT_TRUE(IntroController::ShowingVideo);
    EXPECT_FALSE(IntroController::WaitingOnStart);
    // With this button present, a command wrongly taken for an exit would load the character
    // select and fail the scene check below.
    MakeButton("goButton");
    // The cast gives all four items one type; a bare nullptr would stop the list's type from being
    // deduced.
    for (const char* command : {"sound", "bogus", static_cast<const char*>(nullptr), ""})
        Command(command);
    std::string longCommand(5000, 'z');
    IntroController::HandleCallback(String::New(longCommand));
    StepFrames(2);
    EXPECT_TRUE(IntroController::ShowingVideo);
    EXPECT_EQ(LoadedScene(), "Kit") << "no scene change";
    size_t logged = 0;
    // rfind with position 0 matches only at the start of the line. The seven are two starts, the
    // four commands of the loop and the long one.
    for (const std::string& line : Messages())
        logged += line.rfind("[WEBVIEW] CALLBACK :", 0) == 0;
    EXPECT_EQ(logged, 7u) << "every command is logged, the null one too";
}

TEST_F(IntroPagesTest, ExitLeavesThePageForTheFirstLoadingSceneAndPressesTheGoButton)
{
    IntroController::ShowingVideo = true;
    MakeButton("goButton");  // its press asks for the character select, which comes last
    Command("exit");
    EXPECT_FALSE(IntroController::ShowingVideo);
    StepFrames(2);
    // Two scenes are asked for and the later request wins. Were the button pressed first,
    // FirstLoadingScene would be the one loaded.
    EXPECT_EQ(LoadedScene(), "CharacterSelect") << "the go button was pressed after the first loading scene was asked for";
}

TEST_F(IntroPagesTest, ThePagesButtonsPressTheScenesOwnButtonsAndAMissingOneIsIgnored)
{
    const char* const pairs[][2] = {{"retry", "replayButton"}, {"share", "Share"}, {"connect", "Connect"}};
    for (const auto& [command, button] : pairs)
    {
        Command(command);  // no such button yet
        StepFrames(2);
        EXPECT_EQ(LoadedScene(), "Kit") << command;
        Ref<GameObject> made = GameObject::New(String::New(button));
        made->AddComponent<CharacterSelectBtn>();
        Command(command);
        StepFrames(2);
        EXPECT_EQ(LoadedScene(), "CharacterSelect") << command;
        // Goes back to "Kit", the scene the next pair's check without a button expects to still be
        // in.
        DivivUvozev::Application::LoadLevel(0);
        StepFrames(2);
    }
}

TEST_F(IntroPagesTest, PausingTheApplicationLeavesAPageSceneOnly)
{
    Ref<IntroController> controller = GameObject::New(String::New("Intro"))->AddComponent<IntroController>();
    // The loaded scene is "Kit" here, so the pause must not ask for another one.
    controller->OnApplicationPause(true);
    StepFrames(2);
    EXPECT_EQ(LoadedScene(), "Kit") << "pausing outside a page scene";
    DivivUvozev::Application::LoadLevel(String::New("IntroVideo"));
    StepFrames(2);
    ASSERT_EQ(LoadedScene(), "IntroVideo");
    // Set so that the last check proves the pause cleared it; resuming must leave the scene alone.
    IntroController::ShowingVideo = true;
    // The first controller belonged to the scene that was just replaced, so the page scene needs
    // its own.
    controller = GameObject::New(String::New("Intro"))->AddComponent<IntroController>();
    controller->OnApplicationPause(false);
    StepFrames(2);
    EXPECT_EQ(LoadedScene(), "IntroVideo") << "resuming";
    controller->OnApplicationPause(true);
    StepFrames(2);
    EXPECT_EQ(LoadedScene(), "FirstLoadingScene");
    EXPECT_FALSE(IntroController::ShowingVideo);
}

TEST_F(IntroPagesTest, TheSlidesLeaveForTheCharacterSelectUntilAHeroIsChosen)
{
    struct Case
    {
        int32_t hero;
        const char* skip;  // "tap", "action" or "timeout"
        const char* scene;
    };
    // A hero of -1 means none is chosen and leads to the character select. 0 is a real choice,
    // like 1, and goes on to SceneName, so the value must not be tested as plain true or false.
    const Case cases[] = {{-1, "tap", "CharacterSelect"},   {1, "tap", "MapScene"},
                          {-1, "action", "CharacterSelect"}, {0, "action", "MapScene"},
                          {0, "timeout", "MapScene"}};
    for (const Case& c : cases)
    {
        ZQUPlayerPrefsWrapperSc::SetValue(String::New(PlayerModel::CHARACTER_TYPE_KEY), c.hero);
        Ref<GameObject> holder = GameObject::New(String::New("slides"));
        // Kept inactive while the fields are filled in, so that the component starts with its
        // timeout and scene name already set.
        holder->SetActive(false);
        Ref<NewSceneOnClick> slides = holder->AddComponent<NewSceneOnClick>();
        slides->timeout = 11;
        slides->SceneName = String::New("MapScene");
        holder->SetActive(true);
        StepFrames(2);
        if (std::string(c.skip) == "tap")
            slides->OnMouseUpAsButton();
        else if (std::string(c.skip) == "action")
            EventManager::RaiseAction(EventManager::skipSlidesIntro.Delegate());
        else
            StepFrames(10 * kIntroFramesPerSecond);
        StepFrames(2);
        // For the timeout case, 2 + 600 + 2 frames have run, about 10.07 s at 60 a second, which
        // is short of the 11 s, so the slides must still be showing.
        EXPECT_EQ(LoadedScene(), std::string(c.skip) == "timeout" ? "Kit" : c.scene) << c.skip << " " << c.hero;
        if (std::string(c.skip) == "timeout")
        {
            // Another 62 frames bring the total to 666, about 11.1 s, just past the timeout.
            StepFrames(kIntroFramesPerSecond + 2);
            EXPECT_EQ(LoadedScene(), c.scene) << "after 11 s";
        }
        // Leaving the scene also removes this case's slides; otherwise they would still answer the
        // skip action raised for a later case.
        DivivUvozev::Application::LoadLevel(0);
        StepFrames(2);
    }
    // The delegate is null only when no handler is left, so a single slides object that stayed
    // subscribed would fail this.
    EXPECT_FALSE(EventManager::skipSlidesIntro.Delegate().Get()) << "each slides object unsubscribed when it went";
}
} // namespace
