// The small scene behaviours: the show/hide rules by level, platform and
// connection, the coin counter and level texts, the click report's JSON,
// the store, mail and social-network buttons (account settings, escaping,
// the app taking over), the sprite buttons' press feedback, the connection
// button and the log poster's file names and unset address.
#include <nlohmann/json.hpp>

#include "Game/Classroom/GameController.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Game/Screens/InternetVerifier.h"
#include "Game/Screens/LeaveGameButtons.h"
#include "Game/Screens/ReportUIClick.h"
#include "Game/Screens/SceneLooks.h"
#include "Game/Screens/ShowHideRules.h"
#include "Game/Screens/ZQUButtonPressedAnimSc.h"
#include "Game/Screens/ZQUNetworkConnectionButtonCheck.h"
#include "Game/Screens/ZQUWriteLineToWebSc.h"
#include "Game/Services/MyAnalyticsSc.h"
#include "Platform/Application/OpenURL.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/PlayerPrefs.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Physics2D/Physics2D.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Rendering/TextMesh.h"
#include "ScriptAPI/UI/Core/Text.h"

namespace
{
using DivivUvozev::GameObject;
using DivivUvozev::Vector3;
using System::String;

// The level controller's current level, as a loaded level list leaves it.
struct CurrentLevel : GameController
{
    // Deriving from GameController gives access to its static level index. The index counts from
    // zero, so 4 is the level shown as 5, and it stays set until the next call, so each test that
    // depends on it sets its own.
    static void Set(int32_t index) { s_CurrentLevel = index; }
};

class SceneBehavioursTest : public KitPlayerTest
{
protected:
    // A started object carrying T, configured before its first frame.
    template <class T, class Configure>
    Ref<GameObject> Started(Configure configure)
    {
        Ref<GameObject> object = GameObject::New(String::New("rule"));
        object->SetActive(false);
        configure(*object->AddComponent<T>());
        object->SetActive(true);
        StepFrames(1);
        return object;
    }
    // The list of opened addresses only grows during a test, so `before` must be its size taken
    // earlier in the same test; a larger number would give an invalid range. The result is a copy,
    // unaffected by later opens.
    std::vector<std::string> OpenedSince(size_t before) const
    {
        const std::vector<std::string>& all = GetOpenedURLs();
        return {all.begin() + std::ptrdiff_t(before), all.end()};
    }
    // Whole lines are compared, not parts of them, so a count of 1 also shows that the line was
    // not logged twice.
    int Count(const std::string& message) const
    {
        int n = 0;
        for (const std::string& line : Messages())
            n += line == message ? 1 : 0;
        return n;
    }
};

TEST_F(SceneBehavioursTest, LevelRulesHideByTheShownLevelNumber)
{
    struct Case { int32_t currentIndex; bool onLevel5Kept; bool extraKept; };
    // The indices sit on both sides of each border. Index 4 is level 5, which is in the list, so
    // the object is hidden; index 5 is level 6 and stays. Index 99 is level 100, the last that
    // keeps the extra object; index 100 is level 101 and hides it.
    const Case cases[] = {{4, false, true}, {5, true, true}, {99, true, true}, {100, true, false}, {119, true, false}};
    for (const Case& c : cases)
    {
        CurrentLevel::Set(c.currentIndex);
        Ref<GameObject> onLevels = Started<DisabledOnLevels>([](DisabledOnLevels& rule) {
            // Level 5 is listed twice on purpose of the table: a repeated entry must hide the
            // object just as a single one does.
            rule.Levels = System::ArrayOf<int32_t>::New(3);
            rule.Levels[0] = 2;
            rule.Levels[1] = 5;
            rule.Levels[2] = 5;
        });
        Ref<GameObject> extra = Started<DisableOnExtraLevels>([](DisableOnExtraLevels&) {});
        EXPECT_EQ(onLevels->activeSelf(), c.onLevel5Kept) << "level " << c.currentIndex + 1;
        EXPECT_EQ(extra->activeSelf(), c.extraKept) << "level " << c.currentIndex + 1;
    }
}

TEST_F(SceneBehavioursTest, PlatformRulesKeepWhatThePhoneShows)
{
    using DivivUvozev::RuntimePlatform;
    struct Case { bool iOS; std::vector<RuntimePlatform> platforms; bool byPlatform, specific; };
    // The player reports itself as an iPhone. The first rule therefore follows its iOS flag, and
    // the second keeps the object only if IPhonePlayer is somewhere in the list, in any position;
    // an empty list hides it.
    const Case cases[] = {{true, {RuntimePlatform::IPhonePlayer}, true, true},
                          {false, {RuntimePlatform::Android}, false, false},
                          {false, {}, false, false},
                          {true, {RuntimePlatform::Android, RuntimePlatform::IPhonePlayer}, true, true}};
    for (const Case& c : cases)
    {
        Ref<GameObject> byPlatform = Started<DisableByPlatform>([&](DisableByPlatform& rule) {
            rule.iOS = c.iOS;
            rule.Android = !c.iOS;
        });
        Ref<GameObject> specific = Started<PlatformSpecificEnable>([&](PlatformSpecificEnable& rule) {
            rule.EnabledPlatforms = System::ArrayOf<RuntimePlatform>::New(c.platforms.size());
            for (size_t i = 0; i < c.platforms.size(); ++i)
                rule.EnabledPlatforms[i] = c.platforms[i];
        });
        EXPECT_EQ(byPlatform->activeSelf(), c.byPlatform) << c.iOS;
        EXPECT_EQ(specific->activeSelf(), c.specific) << c.platforms.size();
    }
}

TEST_F(SceneBehavioursTest, TheConnectionRuleFollowsTheVerifierAndStopsWhenDestroyed)
{
    // The status is set before the component exists, because the rule takes its first state from
    // it when it starts.
    InternetVerifier::connectionStatus = InternetVerifier::ConnectionStatus::OFF;
    Ref<GameObject> object = GameObject::New(String::New("Online only"));
    Ref<DivivUvozev::SpriteRenderer> renderer = object->AddComponent<DivivUvozev::SpriteRenderer>();
    Ref<DivivUvozev::BoxCollider2D> collider = object->AddComponent<DivivUvozev::BoxCollider2D>();
    object->AddComponent<DisplayAccordingToInternetConnection>();
    StepFrames(1);
    EXPECT_FALSE(renderer->enabled());
    EXPECT_FALSE(collider->enabled());
    EXPECT_TRUE(object->activeSelf()) << "the object itself stays active";
    Ref<InternetVerifier> verifier = InternetVerifier::Instance();
    // The static status is still OFF here, so the renderer and collider can come on only through
    // the value the event carries.
    verifier->OnInternetStatusChanged.Invoke(true);
    EXPECT_TRUE(renderer->enabled());
    EXPECT_TRUE(collider->enabled());
    // DestroyImmediate ends the component before the next line. Destroy would wait until the end
    // of the frame, and the handler would still be subscribed when the event fires.
    DivivUvozev::Object::DestroyImmediate(object);
    verifier->OnInternetStatusChanged.Invoke(false);  // no handler left on a destroyed object
    StepFrames(1);
}

TEST_F(SceneBehavioursTest, TheCoinCounterFollowsThePlayerRecord)
{
    Ref<PersistenceManager> pm = PersistenceManager::Instance();
    // The record has to be in place before the counter starts, since the counter shows its coins
    // at once, with no event needed.
    pm->User = MakeRef<UserWrapper>();
    pm->User->set_Coins(125);
    // The text lives on an object of its own, so it can still be read after the counter has been
    // destroyed.
    Ref<DivivUvozev::UI::Text> text = GameObject::New(String::New("Coins"))->AddComponent<DivivUvozev::UI::Text>();
    Ref<GameObject> counter = Started<CoinCounter>([&](CoinCounter& c) { c.coinsText = text; });
    EXPECT_EQ(text->text()->ToUTF8(), "125");
    Ref<UserWrapper> richer = MakeRef<UserWrapper>();
    richer->set_Coins(9000);
    // The stored record still holds 125 coins, so 9000 can only come from the record passed with
    // the event.
    pm->UserUpdated.Invoke(richer);
    EXPECT_EQ(text->text()->ToUTF8(), "9000");
    DivivUvozev::Object::DestroyImmediate(counter);
    StepFrames(1);
    // The amount is changed before the event fires again, so a counter still subscribed would show
    // 1 instead of 9000.
    richer->set_Coins(1);
    pm->UserUpdated.Invoke(richer);
    EXPECT_EQ(text->text()->ToUTF8(), "9000") << "no longer subscribed";
}

TEST_F(SceneBehavioursTest, TheFailureTextShowsTheLevelOrSaysItHasNoText)
{
    CurrentLevel::Set(4);
    Ref<GameObject> object = GameObject::New(String::New("LevelText"));
    Ref<DivivUvozev::TextMesh> text = object->AddComponent<DivivUvozev::TextMesh>();
    object->AddComponent<FailurePopupLevelText>();
    // The single frame stepped in here starts both components: the one beside a text mesh and this
    // one, which has none. Each log line is therefore expected once in total.
    Started<FailurePopupLevelText>([](FailurePopupLevelText&) {});
    EXPECT_EQ(text->text()->ToUTF8(), "LEVEL 5");
    EXPECT_EQ(Count("*** text should be: LEVEL 5"), 1);
    EXPECT_EQ(Count("*** no text! "), 1);
}

TEST_F(SceneBehavioursTest, TheClickReportIsOneJsonObjectInFieldOrderWhateverTheButtonName)
{
    CurrentLevel::Set(6);
    struct Case { const char* name; bool hasPref; int32_t pref; };
    // The names hold what JSON must escape: quotes, a backslash, a tab, a line break and the
    // control character 1. The first case has no stored preference and expects 0 for it.
    const Case cases[] = {{"retry", false, 0}, {"say \"hi\"\\now", true, 2}, {"tab\there\nline\x01", true, -1}};
    for (const Case& c : cases)
    {
        // The preferences outlive a pass, so they are cleared first; otherwise a value from an
        // earlier case could hide how a missing one is treated.
        DivivUvozev::PlayerPrefs::DeleteAll();
        if (c.hasPref)
            DivivUvozev::PlayerPrefs::SetInt(String::New("LosePopupType"), c.pref);
        Ref<GameObject> object = GameObject::New(String::New("Report"));
        Ref<ReportUIClick> report = object->AddComponent<ReportUIClick>();
        report->buttonName = String::New(c.name);
        const std::string json = ReportUIClick::ToJson(report->CurrentClick())->ToUTF8();
        // The ordered variant keeps the keys as written. The library's default object type sorts
        // them, and the check of the field order would then say nothing.
        const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(json);  // throws on invalid JSON
        std::vector<std::string> keys;
        for (const auto& [key, value] : parsed.items())
            keys.push_back(key);
        EXPECT_EQ(keys, (std::vector<std::string>{"level", "platform", "losePopupType", "button", "rvAvailable"}));
        EXPECT_EQ(parsed["level"], 7);
        EXPECT_EQ(parsed["platform"], "iOS");
        EXPECT_EQ(parsed["losePopupType"], c.pref);
        EXPECT_EQ(parsed["button"], c.name);
        EXPECT_TRUE(parsed["rvAvailable"].is_boolean());
        ClearLog();
        // The click builds its report anew, so the logged text must equal the JSON made above
        // character for character.
        report->OnClick();
        EXPECT_EQ(Count("[REPORT] reporting ui click data: " + json), 1) << c.name;
    }
}

TEST_F(SceneBehavioursTest, MailSubjectsKeepTheirSpacesAndUnsetAccountsOpenNothing)
{
    // A space becomes %20 and not a plus sign, which a mail program may show as it stands in the
    // subject. A real plus sign is escaped in turn, with lower-case hex digits.
    EXPECT_EQ(OpenEmail::MyEscapeURL(String::New("Dusklark 2"))->ToUTF8(), "Dusklark%202");
    EXPECT_EQ(OpenEmail::MyEscapeURL(String::New("a+b c"))->ToUTF8(), "a%2bb%20c");
    const size_t before = GetOpenedURLs().size();
    Ref<OpenEmail> mail = GameObject::New(String::New("Mail"))->AddComponent<OpenEmail>();
    mail->SendEmail();
    EXPECT_TRUE(OpenedSince(before).empty()) << "no support address is built in";
    EXPECT_EQ(Count("OpenEmail: \"supportEmail\" is not set; nothing is opened"), 1);
    mail->Email = String::New("help@example.test");
    mail->SendEmail();
    // The list is compared as a whole, so it also proves that the first attempt, without an
    // address, left nothing behind.
    EXPECT_EQ(OpenedSince(before), (std::vector<std::string>{"mailto:help@example.test?subject=Dusklark%202"}));

    Ref<OpenAppStore> store = GameObject::New(String::New("Store"))->AddComponent<OpenAppStore>();
    store->iosAppID = String::New("id123");
    store->OpenApp();
    // The one entry is the mail from above; an app ID without a store host adds none.
    EXPECT_EQ(OpenedSince(before).size(), 1u) << "no store host is built in";
}

TEST_F(SceneBehavioursTest, TheSocialPageOpensOnceAndTheWebPageOnlyWhenTheAppDidNotTakeOver)
{
    for (bool appTakesOver : {true, false})
    {
        const size_t before = GetOpenedURLs().size();
        Ref<GameObject> object = GameObject::New(String::New("Facebook"));
        Ref<OpenFacebook> button = object->AddComponent<OpenFacebook>();
        button->FBPageNumber = String::New("4242");
        button->FBPageURL = String::New("https://social.example.test/dusklark");
        StepFrames(1);
        button->Open();
        StepFrames(1);
        // The button vanishes by its scale and not by being destroyed, because the object must
        // live on through the wait and receive the pause message.
        EXPECT_EQ(object->transform()->localScale().x, 0) << "the button disappears";
        // The app going to the background is the sign that the social app took the link. The
        // message is delivered by hand, before the wait has run out.
        if (appTakesOver)
            button->OnApplicationPause(true);
        // At 60 frames a second 100 frames are about 1.67 s, enough for the wait of 1.5 s to end
        // and the web page to follow the app link.
        StepFrames(100);  // past 1.5 s
        std::vector<std::string> expected{"fb://page/4242"};
        if (!appTakesOver)
            expected.push_back("https://social.example.test/dusklark");
        EXPECT_EQ(OpenedSince(before), expected) << appTakesOver;
        EXPECT_FALSE(object) << "used once";
    }
}

TEST_F(SceneBehavioursTest, ASpriteButtonShrinksWhilePressedAndComesBackExactly)
{
    Ref<GameObject> object = GameObject::New(String::New("Sprite button"));
    // The two axes differ so that the press has to scale each one by 0.9: 0.7 becomes 0.63 and 1.1
    // becomes 0.99. A fixed pressed size would fail.
    object->transform()->set_localScale({0.7f, 1.1f, 1});
    Ref<ZQUButtonPressedAnimSc> button = object->AddComponent<ZQUButtonPressedAnimSc>();
    StepFrames(1);
    EXPECT_TRUE(object->GetComponent<DivivUvozev::AudioSource>()) << "an audio source is added";
    button->OnMouseDown();
    EXPECT_NEAR(object->transform()->localScale().x, 0.63f, 1e-6);
    EXPECT_NEAR(object->transform()->localScale().y, 0.99f, 1e-6);
    button->OnMouseDown();  // a second press does not shrink further
    EXPECT_NEAR(object->transform()->localScale().x, 0.63f, 1e-6);
    button->OnMouseUp();
    // The comparison is exact because the original scale is to be put back as it was; dividing the
    // pressed scale by 0.9 could leave a rounding error that grows with every press.
    EXPECT_EQ(object->transform()->localScale().x, 0.7f);
    EXPECT_EQ(object->transform()->localScale().y, 1.1f);
}

TEST_F(SceneBehavioursTest, TheConnectionButtonIsTouchableExactlyWhileOnline)
{
    using Status = InternetVerifier::ConnectionStatus;
    // A test still in progress counts as not online, so the button starts out hidden and
    // untouchable.
    InternetVerifier::connectionStatus = Status::TESTING;
    Ref<GameObject> object = GameObject::New(String::New("Online button"));
    Ref<DivivUvozev::SpriteRenderer> renderer = object->AddComponent<DivivUvozev::SpriteRenderer>();
    Ref<DivivUvozev::BoxCollider2D> collider = object->AddComponent<DivivUvozev::BoxCollider2D>();
    Ref<ZQUNetworkConnectionButtonCheck> check = object->AddComponent<ZQUNetworkConnectionButtonCheck>();
    StepFrames(1);
    EXPECT_FALSE(renderer->enabled()) << "hidden while the verifier is testing";
    EXPECT_FALSE(collider->enabled());
    InternetVerifier::connectionStatus = Status::ON;
    // No frame is stepped after this call, so the resume has to check the status at once and not
    // wait for the next periodic check.
    check->OnApplicationPause(false);
    EXPECT_TRUE(renderer->enabled()) << "a resume checks again";
    InternetVerifier::connectionStatus = Status::OFF;
    // Stopping two frames short of the period and then stepping two more brackets the check,
    // without tying the test to the exact frame it falls on.
    StepFrames(ZQUNetworkConnectionButtonCheck::kCheckFrames - 2);
    EXPECT_TRUE(renderer->enabled()) << "not yet checked";
    StepFrames(2);
    EXPECT_FALSE(renderer->enabled()) << "checked every 3000 frames";
}

TEST_F(SceneBehavioursTest, TheLogPosterEscapesTheFileNameOnlyAndWarnsOnceWhileUnset)
{
    const std::string device = MyAnalyticsSc::DeviceFileName();
    struct Case { const char* file; std::string expected; };
    std::string escapedDevice = MyAnalyticsSc::PostedFileName()->ToUTF8();
    // An empty name falls back to the device's own file name. In the second case the quotes, the
    // backslash, the backspace, the tab and both line ends each become one dash, so the eight
    // letters stay apart.
    const Case cases[] = {{"", escapedDevice}, {"a'b\"c\\d\be\tf\ng\rh", "a-b-c-d-e-f-g-h"}, {"plain.txt", "plain.txt"}};
    for (const Case& c : cases)
    {
        Ref<ZQUWLTWFileAndLine> record =
            ZQUWriteLineToWebSc::Record(String::New("Log:say \"x\"\nnext"), String::New("logs"), String::New(c.file));
        EXPECT_EQ(record->filename->ToUTF8(), c.expected) << c.file;
        EXPECT_EQ(record->line->ToUTF8(), "Log:say \"x\"\nnext") << "the line is sent as it is";
        EXPECT_EQ(record->path->ToUTF8(), "logs");
    }
    // The empty-name case above compares that name with itself, so this separate search is what
    // shows that it holds none of the replaced characters.
    EXPECT_EQ(escapedDevice.find_first_of("'\"\\\b\t\n\r"), std::string::npos) << device;

    // Two lines are posted while the address is unset, so a warning given for each post would be
    // counted twice below.
    ZQUWriteLineToWebSc::WriteToWWW(String::New("one"), String::New("logs"), String::Empty());
    ZQUWriteLineToWebSc::WriteToWWW(String::New("two"), String::New("logs"), String::Empty());
    StepFrames(2);
    int warnings = 0;
    // Only a part of the warning is searched for, so the rest of its wording may change without
    // breaking the count.
    for (const std::string& line : Messages())
        warnings += line.find("\"logCollectionScriptUrl\" is not set") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}
} // namespace
