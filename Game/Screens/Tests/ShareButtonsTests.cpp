// The share and score buttons and the game-service buttons over the
// social-network and game-service stand-ins, with the kit's overlay: the
// post and its fields, the share's conditions, the score post and the board
// that opens whatever its outcome, the sign-in button's stored wish, the
// achievements button's visibility and messages; and the achievement
// catalogue's identifiers.
#include <set>
#include <string>
#include <vector>

#include "Game/Classroom/GameController.h"
#include "Game/Data/BrenvikFacebook.h"
#include "Game/Data/BrenvikSocial.h"
#include "Game/Data/FB.h"
#include "Game/Data/GameCenterManager.h"
#include "Game/Data/Testing/SocialTest.h"
#include "Game/Kit/ZQUOverLayMsg.h"
#include "Game/Kit/ZQUPlayerPrefsWrapperSc.h"
#include "Game/Map/Map.h"
#include "Game/Map/MapExtensions.h"
#include "Game/Map/PersistenceMapServices.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Screens/AchievementsManager.h"
#include "Game/Screens/ConnectToGameCenterBtn.h"
#include "Game/Screens/FBShareBtn.h"
#include "Game/Screens/GCShareBtnSc.h"
#include "Game/Screens/GoogleAchievementsButton.h"
#include "Game/Screens/InternetVerifier.h"
#include "Game/Screens/Testing/StoreScreensTest.h"
#include "Game/Kit/Testing/KitDownloads.h"
#include "Platform/Application/GameCenterService.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Rendering/TextMesh.h"
#include "ScriptAPI/Services/GameCenterPlatform.h"
#include "ScriptAPI/Services/Social.h"

namespace
{
using BrenvikSocialServices::GameCenter::GameCenterManager;
using DivivUvozev::GameObject;
using System::String;
using Status = InternetVerifier::ConnectionStatus;
using Strings = std::vector<std::string>;

class ShareButtonsTest : public SocialTest
{
protected:
    // Sharing depends on an object of this name being in the scene; one test destroys it and
    // expects no post.
    std::string SceneObjects() const override { return R"({"class": "GameObject", "name": "Zarezuruz"})"; }
    void SetUp() override
    {
        SocialTest::SetUp();
        FBStandIn::Reset();
        GameCenterService& service = GetGameCenterService();
        // The service is one shared object, so a fresh value also drops the scores, screens and
        // request counts an earlier test left in it.
        service = GameCenterService{};
        service.available = true;
        StepFrames(1);
    }
    void TearDown() override
    {
        GetGameCenterService() = GameCenterService{};
        FBStandIn::Reset();
        // The score test gives the map a pointer to its own level service; clearing it keeps that
        // service out of later tests.
        BrenvikRuvov::Map::Map::Instance()->set_LevelService(nullptr);
        SocialTest::TearDown();
    }
    template <class T>
    Ref<T> MakeButton(const char* name)
    {
        return GameObject::New(String::New(name))->AddComponent<T>();
    }
    // Reads the text whether or not the box is visible; OverlayShown answers that separately.
    static std::string OverlayText() { return ZQUOverLayMsg::Instance()->_msgTxt->text()->ToUTF8(); }
    static bool OverlayShown() { return ZQUOverLayMsg::Instance()->view->activeSelf(); }
    static Strings Feeds()
    {
        Strings feeds;
        // rfind with position 0 can match only at the start, so "Feed toId=..." is kept and calls
        // of other kinds are dropped.
        for (const std::string& call : FBStandIn::Calls())
            if (call.rfind("Feed ", 0) == 0)
                feeds.push_back(call);
        return feeds;
    }
    void SignIn()
    {
        GameCenterManager::Init();
        StepFrames(3);
        ASSERT_TRUE(GameCenterManager::GetImplementation()->IsAuthenticated());
    }
};

TEST_F(ShareButtonsTest, AShareSendsThePostsFiveFieldsAndReportsOnlyASuccess)
{
    FBStandIn::SetLoggedIn("42", "token");
    InternetVerifier::connectionStatus = Status::ON;
    Ref<FBShareBtn> button = MakeButton<FBShareBtn>("Share");
    StepFrames(1);
    // An answer carrying an id counts as shared and logs the success event; an empty object does
    // not.
    const std::pair<std::string, bool> answers[] = {{R"({"id": "42_777"})", true}, {"{}", false}};
    for (const auto& [answer, shared] : answers)
    {
        FBStandIn::ScriptFeed({answer, std::nullopt});
        // Clears the previous round's lines, so the event count below belongs to this answer
        // alone.
        ClearLog();
        // The flag is static and would still be set from the round before; clearing it makes the
        // check after the press meaningful.
        FBShareBtn::IsSharing = false;
        button->OnMouseUpAsButton();
        EXPECT_TRUE(FBShareBtn::IsSharing);
        ASSERT_TRUE(StepUntil(m_Player, [] { return !OverlayShown(); })) << "the box closes with the dialog";
        EXPECT_EQ(LinesStartingWith("Flurry event:Facebook(Successfully_Share_Level"), shared ? 1u : 0u) << answer;
    }
    const Strings feeds = Feeds();
    // Both presses reached the network, including the one whose answer was no success.
    ASSERT_EQ(feeds.size(), 2u);
    const std::string caption = "I'm the best cheater! @dusklark2 by @brenvik";
    // The whole call is compared. Link, name, caption, description and picture carry values,
    // caption and description the same one, and the remaining fields must go out empty or null.
    EXPECT_EQ(feeds[0], "Feed toId= link=https://store.classroom.invalid/dusklark-2 linkName=Dusklark 2 linkCaption=" +
                            caption + " linkDescription=" + caption +
                            " picture=http://config.classroom.invalid/sharepic.png mediaSource= actionName= "
                            "actionLink= reference= properties=null");
}

TEST_F(ShareButtonsTest, WithoutZarezuruzOrOnlineNothingIsPosted)
{
    FBStandIn::SetLoggedIn("42", "token");
    Ref<FBShareBtn> button = MakeButton<FBShareBtn>("Share");
    StepFrames(1);
    InternetVerifier::connectionStatus = Status::OFF;
    button->OnMouseUpAsButton();
    EXPECT_EQ(OverlayText(), "No Interent \n Please Try Again");
    EXPECT_TRUE(ZQUOverLayMsg::Instance()->_okBtn->activeSelf());
    // Closed by hand so that the later check for a hidden box speaks only of the second press.
    ZQUOverLayMsg::Instance()->Hide();

    InternetVerifier::connectionStatus = Status::ON;
    // Destroyed at once rather than at the end of the frame, so the press right after it already
    // finds no such object.
    DivivUvozev::Object::DestroyImmediate(GameObject::Find(String::New("Zarezuruz")));
    button->OnMouseUpAsButton();
    // Gives a delayed post time to show up before the checks that nothing was sent.
    StepFrames(2);
    EXPECT_FALSE(FBShareBtn::IsSharing);
    EXPECT_FALSE(OverlayShown());
    EXPECT_TRUE(Feeds().empty());
}

TEST_F(ShareButtonsTest, ALoginThatLeavesNoPlayerHidesTheBoxAndSharesNothing)
{
    Ref<FBShareBtn> button = MakeButton<FBShareBtn>("Share");
    StepFrames(1);
    // Any value other than 0 would do: it makes the reset by ConnectAndShare visible.
    BrenvikSocialServices::BrenvikSocial::MinUserUpdateIndex = 9;
    button->ConnectAndShare();
    EXPECT_EQ(BrenvikSocialServices::BrenvikSocial::MinUserUpdateIndex, 0);
    EXPECT_GE(LinesStartingWith("FBShareBtn.ConnectAndShare"), 1u);
    button->OnFBLoginComplete();  // the login ended with no player logged in
    EXPECT_FALSE(OverlayShown());
    StepFrames(2);
    EXPECT_TRUE(Feeds().empty());
    EXPECT_FALSE(FBShareBtn::IsSharing);
}

TEST_F(ShareButtonsTest, TheScorePostsTheTotalCreditsAndTheBoardOpensEvenWhenThePostIsRefused)
{
    GameCenterService& service = GetGameCenterService();
    service.authenticationSucceeds = false;  // the start-up's sign-in fails: the tap signs in
    GameCenterManager::Init();
    StepFrames(3);
    service.authenticationSucceeds = true;
    // Static because the map holds its address until TearDown clears it, which is after this
    // body's locals are gone.
    static BrenvikRuvov::Map::PersistenceMapServices levels;
    Ref<PersistenceManager> persistence = PersistenceManager::Instance();
    persistence->Levels = MakeRef<PersistenceManager::LevelList>();
    persistence->Levels->Add(MakeRef<Level>(1, 1, 4, 0));
    persistence->Levels->Add(MakeRef<Level>(2, 1, 2, 0));
    BrenvikRuvov::Map::Map::Instance()->set_LevelService(&levels);
    // The expected score comes from the same total the map computes, and the check for more than 0
    // keeps an unset score from passing as a match.
    const int32_t credits = BrenvikRuvov::Map::MapExtensions::GetTotalCredits(&levels);
    ASSERT_GT(credits, 0);
    InternetVerifier::connectionStatus = Status::ON;
    Ref<GCShareBtnSc> button = MakeButton<GCShareBtnSc>("Score");
    StepFrames(1);
    button->OnMouseUpAsButton();  // not signed in: signs in first, then posts
    // The board opens last, so once it is recorded the sign-in and the post before it can be
    // checked too.
    ASSERT_TRUE(StepUntil(m_Player, [&] { return service.leaderboardScreens.size() == 1; }));
    ASSERT_EQ(service.reportedScores.size(), 1u);
    EXPECT_EQ(service.reportedScores[0].category, "leaderboard1");
    EXPECT_EQ(service.reportedScores[0].value, credits);
    // One request from Init, which failed, and one from the press.
    EXPECT_EQ(service.authenticationRequests, 2);
    EXPECT_TRUE(GameCenterManager::isGameCenterVisible) << "set while the board is shown";

    service.loadsFail = true;  // the service refuses the next post
    ClearLog();
    button->OnMouseUpAsButton();
    // A second board screen appears although the post was refused; the log line below confirms the
    // refusal.
    ASSERT_TRUE(StepUntil(m_Player, [&] { return service.leaderboardScreens.size() == 2; }));
    EXPECT_EQ(LinesStartingWith("GameCenter SetPlayerScore success:False"), 1u);
    // Going into the background keeps the flag, and only the return with false clears it.
    button->OnApplicationPause(true);
    EXPECT_TRUE(GameCenterManager::isGameCenterVisible);
    button->OnApplicationPause(false);
    EXPECT_FALSE(GameCenterManager::isGameCenterVisible) << "the game is back in front";

    InternetVerifier::connectionStatus = Status::OFF;
    button->OnMouseUpAsButton();
    EXPECT_EQ(OverlayText(), "No Internet Connection!");
}

TEST_F(ShareButtonsTest, TheSignInButtonStoresTheWishAndGoesOnceSignedIn)
{
    GameCenterService& service = GetGameCenterService();
    service.authenticationSucceeds = false;
    Ref<ConnectToGameCenterBtn> button = MakeButton<ConnectToGameCenterBtn>("SignIn");
    StepFrames(1);
    button->OnMouseUpAsButton();
    StepFrames(3);
    // The fallback is the opposite of the expected value, here and after the second press, so a
    // missing entry could not pass for a stored one.
    EXPECT_FALSE(ZQUPlayerPrefsWrapperSc::GetValue(String::New("wants_gamecenter"), true));
    EXPECT_TRUE(button->gameObject()->activeSelf()) << "a failed sign-in leaves the button";
    service.authenticationSucceeds = true;
    button->OnMouseUpAsButton();
    StepFrames(3);
    EXPECT_TRUE(ZQUPlayerPrefsWrapperSc::GetValue(String::New("wants_gamecenter"), false));
    EXPECT_FALSE(button->gameObject()->activeSelf());
    EXPECT_FALSE(GameCenterManager::isGameCenterVisible);
    // The prefix includes the outcome, so only the second, successful attempt is counted.
    EXPECT_EQ(LinesStartingWith("PreLoadingScreen GC Authenticate success True"), 1u);
}

TEST_F(ShareButtonsTest, TheAchievementsButtonFollowsTheConnectionAndSignsInBeforeTheScreen)
{
    GameCenterService& service = GetGameCenterService();
    // Set before the button exists, to show that this flag alone does not keep the button hidden
    // when the connection is on.
    GameCenterManager::isAvailable = false;  // the connection test comes after and decides
    InternetVerifier::connectionStatus = Status::ON;
    Ref<GoogleAchievementsButton> button = MakeButton<GoogleAchievementsButton>("Achievements");
    StepFrames(1);
    EXPECT_TRUE(button->gameObject()->activeSelf());
    Ref<InternetVerifier> verifier = InternetVerifier::Instance();
    // Offline comes first, so the second round also shows that a hidden button still hears the
    // event and comes back.
    for (const bool online : {false, true})
    {
        verifier->OnInternetStatusChanged.Invoke(online);
        EXPECT_EQ(button->gameObject()->activeSelf(), online);
    }

    service.authenticationSucceeds = false;
    button->OnClick();
    StepFrames(3);
    EXPECT_EQ(OverlayText(), "Login to Game Center\nthrough Settings/App!");
    // A failed sign-in ends in the message and opens no screen; the next press signs in and opens
    // exactly one.
    EXPECT_EQ(service.achievementScreens, 0);
    service.authenticationSucceeds = true;
    button->OnClick();
    StepFrames(3);
    EXPECT_EQ(service.achievementScreens, 1);
    // The achievements screen has a flag of its own and leaves the leaderboard's untouched.
    EXPECT_TRUE(GameCenterManager::isAchievmentsVisible);
    EXPECT_FALSE(GameCenterManager::isGameCenterVisible);

    // Presses look at this status, while the button's visibility followed the event invoked above.
    InternetVerifier::connectionStatus = Status::OFF;
    button->OnClick();
    EXPECT_EQ(OverlayText(), "No Internet Connection!");
    DivivUvozev::Object::DestroyImmediate(button->gameObject());
    // There is nothing to compare here: the call must simply pass without reaching the destroyed
    // button.
    verifier->OnInternetStatusChanged.Invoke(true);  // no longer heard
}

// A level's controller that never started: its OnDestroy at the stop makes
// the overlay box to hide it, which the stop must still let go of.
class ShareInLevelTest : public StoreScreensTest
{
};

TEST_F(ShareInLevelTest, AFinishedShareLetsAWaitingDanceGoOnWhateverItsOutcome)
{
    FBStandIn::Reset();
    FBStandIn::SetLoggedIn("42", "token");
    InternetVerifier::connectionStatus = Status::ON;
    GameObject::New(String::New("Zarezuruz"));
    Ref<GameObject> holder = GameObject::New(String::New("GameController"));
    holder->set_tag(String::New("GameController"));
    Ref<GameController> level = holder->AddComponent<GameController>();
    // Disabled before the first frame is stepped, so the controller can be found and its flag used
    // without the level starting.
    level->set_enabled(false);
    Ref<FBShareBtn> button = GameObject::New(String::New("Share"))->AddComponent<FBShareBtn>();
    StepFrames(1);
    for (const char* answer : {R"({"id": "42_1"})", "{}"})
    {
        FBStandIn::ScriptFeed({answer, std::nullopt});
        // Raised again for each answer, since the share before it has already lowered it.
        level->waitingForNewDance = true;
        button->Share();
        ASSERT_TRUE(StepUntil(m_Player, [&] { return !level->waitingForNewDance; })) << answer;
    }
    InternetVerifier::connectionStatus = Status::OFF;
    FBStandIn::Reset();
}

TEST_F(ShareButtonsTest, TheCatalogueMapsTheTableLevelsAndNamesToTheirOwnIdentifiers)
{
    // Listed in the order of the identifier table: entry i here must give _achievementIds[i], so
    // level 10 gives the entry at index 2.
    const int32_t levels[] = {1, 5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    std::set<std::string> seen;
    for (int32_t i = 0; i < 12; ++i)
    {
        const Ref<String> id = AchievementsManager::GetAchievementByLevel(levels[i]);
        ASSERT_TRUE(id.Get()) << levels[i];
        EXPECT_EQ(id->ToUTF8(), AchievementsManager::_achievementIds[i]);
        // The prefix "level_achieve_" takes 14 characters, which leaves 4 for the part that
        // differs; the named identifiers below have the same lengths.
        EXPECT_EQ(id->ToUTF8().size(), 18u);
        EXPECT_EQ(id->ToUTF8().rfind("level_achieve_", 0), 0u);
        seen.insert(id->ToUTF8());
    }
    // The lookup is exact, with no rounding to a neighbour: 15 lies between 10 and 20 and gives
    // null, as do zero, a negative level and one past the last.
    for (const int32_t none : {0, 2, 4, 15, 99, 101, -1})
        EXPECT_EQ(AchievementsManager::GetAchievementByLevel(none), nullptr) << none;
    for (int32_t i = 0; i < AchievementsManager::kNamedAchievementCount; ++i)
    {
        const std::string id =
            AchievementsManager::GetAchievement(static_cast<AchievementsManager::AchievementNames>(i))->ToUTF8();
        EXPECT_EQ(id.size(), 18u);
        EXPECT_EQ(id.rfind("named_achieve_", 0), 0u);
        seen.insert(id);
    }
    // A set drops duplicates, so 34 means the 12 level identifiers and 22 named ones are all
    // different, across both groups as well.
    EXPECT_EQ(seen.size(), 34u) << "every identifier its own";
}
} // namespace
