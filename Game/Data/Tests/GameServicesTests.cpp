// The platform's game service as the player meets it: the leaderboard,
// sign-in and quests buttons tapped in a test scene with the kit's overlay,
// over the platform's game-service stand-in and the quests stand-in; the
// front's start-up, achievements and scores; the three implementations.
#include <fstream>
#include "Game/Data/GameCenterImplementations.h"
#include "Game/Data/GameCenterManager.h"
#include "Game/Data/GameServiceButtons.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Data/PlayGamesPlatform.h"
#include "Game/Data/Testing/SocialTest.h"
#include "Game/Kit/Testing/KitDownloads.h"
#include "Game/Kit/ZQULocalConfig.h"
#include "Game/Kit/ZQUNetworkCheck.h"
#include "Game/Kit/ZQUOverLayMsg.h"
#include "Game/Screens/InternetVerifier.h"
#include "Game/Screens/UGUIController.h"
#include "Platform/Application/GameCenterService.h"
#include "Platform/ScriptRuntime/BinaryFormatter.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Graphics/Screen/ScreenManager.h"
#include "Runtime/Input/InputManager.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/PlayerPrefs.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Physics2D/Physics2D.h"
#include "ScriptAPI/Services/GameCenterPlatform.h"
#include "ScriptAPI/Services/Social.h"

namespace
{
using namespace BrenvikSocialServices::GameCenter;
using Status = InternetVerifier::ConnectionStatus;
using Events = std::vector<std::string>;

// 300 x 400 pixels, 40 pixels a unit under the camera's orthographic size 5.
constexpr float kServicesScreenWidth = 300, kServicesScreenHeight = 400;
constexpr int kServicesMouseButton0 = 323;
// At 40 pixels a unit around the screen's middle (150, 200), world x of -2, 0 and 2 lands on 70,
// 150 and 230, and world y of 3 on 320. Moving a button in the scene text or in SetUp means
// changing these as well.
constexpr float kLeaderboardX = 70, kSignInX = 150, kQuestsX = 230, kButtonsY = 320;
constexpr float kOverlayOkX = 150, kOverlayOkY = 120;

// Builds one scene object as JSON. x is in world units and the height is fixed at 3, so the
// buttons stand in one row. The collider is what a tap hits, and the script's class name decides
// what the tap does. The strings go in unescaped, so they must hold no quotes or backslashes.
std::string ButtonJson(const char* name, float x, const char* script)
{
    return std::string(R"({"class": "GameObject", "name": ")") + name + R"(", "components": [
        {"class": "Transform", "fields": {"m_LocalPosition": {"x": )" + std::to_string(x) + R"(, "y": 3, "z": 0}}},
        {"class": "SpriteRenderer"}, {"class": "BoxCollider2D"},
        {"class": "MonoBehaviour", "script": ")" + script + R"("}]})";
}

// Two of the buttons come from the loaded scene; the quests button is built in SetUp, after the
// screen size and aspect it depends on are set. The platform service is shared by the whole
// process, so it is put back to its defaults on both sides of a test.
class GameServicesTest : public SocialTest
{
protected:
    std::string SceneObjects() const override
    {
        return ButtonJson("Leaderboard", -2, "BrenvikSocialServices.GameCenter.ZQUGameCenterShareBtn") + "," +
               ButtonJson("SignIn", 0, "BrenvikSocialServices.GameCenter.GPlusConnect");
    }
    void SetUp() override
    {
        SocialTest::SetUp();
        GameCenterService& service = GetGameCenterService();
        // This overwrites the shared object itself through the reference. The availability has to
        // be set afterwards, or the reset would undo it.
        service = GameCenterService{};
        service.available = true;
        GetScreenManager().SetScreenSize(kServicesScreenWidth, kServicesScreenHeight);
        GetRenderManager().SetWindowRect(Rectf{0, 0, kServicesScreenWidth, kServicesScreenHeight});
        // The quests button scales itself on waking by the interface's aspect.
        UGUIController::originalAspect = 0.75f;
        Ref<DivivUvozev::GameObject> quests = DivivUvozev::GameObject::New(System::String::New("Quests"));
        quests->transform()->set_position({2, 3, 0});
        quests->AddComponent<DivivUvozev::SpriteRenderer>();
        // A renderer without a sprite has empty bounds: the button's size, as
        // a scene stores it.
        quests->AddComponent<DivivUvozev::BoxCollider2D>()->set_size({1, 1});
        // Added after the aspect is set, since waking scales the button by it. The screen's 300 /
        // 400 is 0.75, which over the original 0.75 gives a scale of 1, so the button keeps its
        // size.
        questsButton = quests->AddComponent<GoogleQuestsButton>();
        StepFrames(1);
        ClearLog();
    }
    void TearDown() override
    {
        GetGameCenterService() = GameCenterService{};
        // Let go before the base fixture's own teardown, so that the test does not hold the
        // component past it.
        questsButton = nullptr;
        SocialTest::TearDown();
    }
    // A tap: pressed for one frame, released the next.
    void Tap(float x, float y)
    {
        // A tap takes three frames: held, released, and one with the pointer away. Press and
        // release share one position, because the buttons answer to a release over themselves.
        // Tests step further frames when they wait for an answer.
        for (const bool held : {true, false})
        {
            GetInputManager().SetMousePosition({x, y});
            GetInputManager().SetKeyState(kServicesMouseButton0, held ? 1 : 0);
            StepFrames(1);
        }
        GetInputManager().SetMousePosition({-1, -1});
        StepFrames(1);
    }
    bool OverlayShows(const std::string& text)
    {
        Ref<ZQUOverLayMsg> box = ZQUOverLayMsg::Instance();
        return box->view->activeSelf() && box->_msgTxt->text()->ToUTF8() == text && box->_okBtn->activeSelf();
    }
    Ref<DivivUvozev::GameObject> Button(const char* name) { return DivivUvozev::GameObject::Find(System::String::New(name)); }
    Ref<GoogleQuestsButton> questsButton;
};
} // namespace

TEST_F(GameServicesTest, TheLeaderboardButtonSignsInFirstThenShowsTheBoardAndOfflineShowsTheOverlay)
{
    GameCenterService& service = GetGameCenterService();
    InternetVerifier::connectionStatus = Status::OFF;
    Tap(kLeaderboardX, kButtonsY);
    EXPECT_TRUE(OverlayShows("No Internet Connection!"));
    EXPECT_EQ(LinesHolding({"ZQUGameCenterShareBtn"}),
              (Events{"ZQUGameCenterShareBtn OnMouseUpAsButton", "ZQUGameCenterShareBtn No Internet Connection!"}));
    Tap(kOverlayOkX, kOverlayOkY);
    EXPECT_FALSE(ZQUOverLayMsg::Instance()->view->activeSelf());

    InternetVerifier::connectionStatus = Status::ON;
    ClearLog();
    Tap(kLeaderboardX, kButtonsY);
    StepFrames(3);
    EXPECT_EQ(service.authenticationRequests, 1);
    EXPECT_EQ(LinesHolding({"ZQUGameCenterShareBtn"}),
              (Events{"ZQUGameCenterShareBtn OnMouseUpAsButton", "ZQUGameCenterShareBtn OnMouseUpAsButton Authenticate check",
                      "ZQUGameCenterShareBtn OnMouseUpAsButton Authenticate True"}));
    EXPECT_TRUE(service.leaderboardScreens.empty()) << "the sign-in does not show the board";
    // The same button acts by the sign-in state: the first online tap was spent on signing in, and
    // this one opens the board.
    Tap(kLeaderboardX, kButtonsY);
    EXPECT_EQ(service.leaderboardScreens.size(), 1u);
}

// The signed-in player belongs to the run: a second player run in this
// process starts signed out, and its leaderboard button signs in again.
TEST_F(GameServicesTest, ASecondRunInTheProcessStartsSignedOut)
{
    InternetVerifier::connectionStatus = Status::ON;
    Tap(kLeaderboardX, kButtonsY);
    StepFrames(3);
    // The sign-in is confirmed before the restart; a player who had never signed in would make the
    // signed-out check below pass without proving anything.
    ASSERT_EQ(GetGameCenterService().authenticationRequests, 1);
    ASSERT_TRUE(DivivUvozev::Social::localUser()->authenticated());

    RestartPlayer();
    EXPECT_FALSE(DivivUvozev::Social::localUser()->authenticated());
    InternetVerifier::connectionStatus = Status::ON;
    Tap(kLeaderboardX, kButtonsY);
    StepFrames(3);
    EXPECT_EQ(GetGameCenterService().authenticationRequests, 1) << "the new run asks the platform again";
    EXPECT_TRUE(GetGameCenterService().leaderboardScreens.empty()) << "the sign-in does not show the board";
}

TEST_F(GameServicesTest, TheSignInButtonHidesItselfOnceThePlayerIsSignedIn)
{
    Ref<DivivUvozev::GameObject> signIn = Button("SignIn");
    ASSERT_NE(signIn, nullptr);
    ASSERT_TRUE(signIn->activeSelf());
    GetGameCenterService().authenticationSucceeds = false;
    Tap(kSignInX, kButtonsY);
    StepFrames(3);
    EXPECT_TRUE(signIn->activeSelf()) << "a refused sign-in leaves it";
    // The flag is down after a refusal as well as after a success, so a failed sign-in does not
    // leave the service marked as visible.
    EXPECT_FALSE(GameCenterManager::isGameCenterVisible);

    GetGameCenterService().authenticationSucceeds = true;
    Tap(kSignInX, kButtonsY);
    StepFrames(3);
    EXPECT_FALSE(GameCenterManager::isGameCenterVisible);
    EXPECT_FALSE(signIn->activeSelf());
}

TEST_F(GameServicesTest, TheQuestsButtonPaysAClaimedRewardOnceAndSaves)
{
    EXPECT_EQ(questsButton->transform()->localScale().y, 1.0f) << "x times the aspect over 0.75";
    InternetVerifier::connectionStatus = Status::OFF;
    Ref<PersistenceManager> pm = PersistenceManager::Instance();
    pm->Init();
    const int32_t coins = pm->User->Coins(), excuses = pm->User->Excuses();

    Tap(kQuestsX, kButtonsY);
    EXPECT_TRUE(OverlayShows("No Internet Connection!"));
    Tap(kOverlayOkX, kOverlayOkY);

    InternetVerifier::connectionStatus = Status::ON;
    GetGameCenterService().authenticationSucceeds = false;
    Tap(kQuestsX, kButtonsY);
    StepFrames(3);
    // With the network up but the sign-in refused, the button stops at a message; the empty call
    // list shows that the quests screen was not requested.
    EXPECT_TRUE(OverlayShows("Login to Game Center\nthrough Settings/App!"));
    EXPECT_TRUE(QuestsStandIn::Calls().empty());
    Tap(kOverlayOkX, kOverlayOkY);

    GetGameCenterService().authenticationSucceeds = true;
    // A first argument of 1 leads to ClaimMilestone, while the 0 further down leads to Accept. The
    // claim has a status of its own: 0 pays, 1 does not. The reward is JSON text, and its 100
    // coins and 2 excuses are added to the balances.
    QuestsStandIn::ScriptScreen(1, "q1", R"({"Coins":100,"Excuses":2})");
    QuestsStandIn::ScriptClaim(0);
    ClearLog();
    Tap(kQuestsX, kButtonsY);
    // One tap sets off a chain of sign-in, quests screen, claim and reward; six frames leave room
    // for the steps answered in later frames.
    StepFrames(6);
    EXPECT_EQ(QuestsStandIn::Calls(), (Events{"ShowAllQuestsUI", "ClaimMilestone"}));
    EXPECT_FALSE(GameCenterManager::isAchievmentsVisible);
    EXPECT_EQ(pm->User->Coins(), coins + 100);
    EXPECT_EQ(pm->User->Excuses(), excuses + 2);
    EXPECT_EQ(LinesStartingWith(R"(GOOGLEQUESTS: REWARDED {"Coins":100,"Excuses":2})"), 1u);
    // The save on disk is read instead of the user in memory, which shows that the reward was
    // written and not just added.
    std::ifstream in(DivivUvozev::Application::persistentDataPath()->ToUTF8() + "/User.dat", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Ref<System::Object> saved = System::Runtime::Serialization::Formatters::Binary::BinaryFormatter::Deserialize(bytes);
    ASSERT_NE(dynamic_cast<User*>(saved.Get()), nullptr);
    EXPECT_EQ(dynamic_cast<User*>(saved.Get())->Coins(), coins + 100);

    // Rewards that do not read, a failed claim and an accepted quest pay nothing.
    for (const char* reward : {"not json", R"({"Coins":"many"})"})
    {
        // The claim itself succeeds here, so it is the reward text that stops the payment. The
        // second text is good JSON with a word where a number belongs.
        QuestsStandIn::ScriptScreen(1, "q2", reward);
        QuestsStandIn::ScriptClaim(0);
        Tap(kQuestsX, kButtonsY);
        StepFrames(6);
    }
    // The reverse case: the reward reads well, but the claim's status of 1 holds it back.
    QuestsStandIn::ScriptScreen(1, "q3", R"({"Coins":5})");
    QuestsStandIn::ScriptClaim(1);
    Tap(kQuestsX, kButtonsY);
    StepFrames(6);
    QuestsStandIn::ScriptScreen(0, "q4", "");
    QuestsStandIn::ScriptAccept(0);
    Tap(kQuestsX, kButtonsY);
    StepFrames(6);
    EXPECT_EQ(QuestsStandIn::Calls().back(), "Accept q4");
    EXPECT_EQ(LinesStartingWith("GOOGLEQUESTS: ACCEPTED q4"), 1u);
    // Still the first reward alone after four more taps. The balances are compared once at the
    // end, so a payment from one of those taps would show here.
    EXPECT_EQ(pm->User->Coins(), coins + 100);
    EXPECT_EQ(pm->User->Excuses(), excuses + 2);
}

TEST_F(GameServicesTest, InitNamesTheBoardSignsInAndAchievementsGoOutOnlyOnlineAndSignedIn)
{
    GameCenterService& service = GetGameCenterService();
    // A static switch that decides Init's path: with it set, Init logs the line and leaves no
    // board, no availability and no sign-in request. It has to be cleared before the second Init.
    ZQULocalConfig::isAmazon = true;
    GameCenterManager::Init();
    EXPECT_EQ(LinesStartingWith("is amazon!"), 1u);
    EXPECT_FALSE(GameCenterManager::isAvailable);
    EXPECT_EQ(GameCenterManager::leaderBoardId(), nullptr);
    EXPECT_EQ(service.authenticationRequests, 0);

    ZQULocalConfig::isAmazon = false;
    Ref<DataTests::SocialRecorder> answers = MakeRef<DataTests::SocialRecorder>();
    GameCenterManager::SendGameScore(12, answers->OnFocus());  // sent even while unavailable
    EXPECT_EQ(answers->Events(), Events{"focus False"}) << "the platform refuses it before the sign-in";
    ClearLog();
    GameCenterManager::Init();
    StepFrames(3);
    EXPECT_TRUE(GameCenterManager::isAvailable);
    EXPECT_TRUE(service.completionBanner);
    EXPECT_EQ(GameCenterManager::leaderBoardId()->ToUTF8(), "leaderboard1");
    EXPECT_EQ(LinesStartingWith("leaderBoardIdleaderboard1"), 1u);
    EXPECT_EQ(LinesStartingWith("INIT GAMECENTER AUTHENTICATING WENT: True"), 1u);

    GameCenterManager::ReportAchievement(5);
    GameCenterManager::ReportAchievement(2);
    EXPECT_EQ(LinesStartingWith("ReportAchievement: achievementId is null for this level: 2"), 1u);
    // From here the network counts as down, and both forms of ReportAchievement drop the report.
    // The named one does not call its callback either, so a caller must not wait for it.
    InternetVerifier::connectionStatus = Status::OFF;
    GameCenterManager::ReportAchievement(10);
    GameCenterManager::ReportAchievement(System::String::New("named"), 50.0, answers->OnFocus());
    StepFrames(3);
    // Four reports were asked for and one arrived: level 2 has no achievement, and the last two
    // were made offline. A report by level goes out as complete, at 100 percent.
    ASSERT_EQ(service.reportedProgress.size(), 1u);
    EXPECT_EQ(service.reportedProgress[0].identifier, "level_achieve_0005");
    EXPECT_EQ(service.reportedProgress[0].percentCompleted, 100.0);
    EXPECT_EQ(answers->Events().size(), 1u) << "offline: no report, no callback";
    // The network status is still OFF, yet the score goes out: sending a score does not depend on
    // this status as achievements do.
    GameCenterManager::SendGameScore(34, answers->OnFocus());
    StepFrames(3);
    ASSERT_EQ(service.reportedScores.size(), 1u);
    EXPECT_EQ(service.reportedScores[0].value, 34);
    EXPECT_EQ(service.reportedScores[0].category, "leaderboard1");
    EXPECT_EQ(answers->Events(), (Events{"focus False", "focus True"}));

    // The signed-in state is held in two places, the platform service and the script side's local
    // user; both are cleared so that neither still vouches for the player.
    service.authenticated = false;
    DivivUvozev::Social::localUser()->SetAuthenticated(false);
    InternetVerifier::connectionStatus = Status::ON;
    ClearLog();
    GameCenterManager::ReportAchievement(1);
    EXPECT_EQ(LinesStartingWith("ReportAchievement: not available or not authenticated"), 1u);
}

TEST_F(GameServicesTest, TheGenericServiceAnswersSuccessAndAGoogleCancellationIsRemembered)
{
    Ref<GenericGameCenter> generic = MakeRef<GenericGameCenter>();
    Ref<DataTests::SocialRecorder> answers = MakeRef<DataTests::SocialRecorder>();
    // The generic implementation reports itself unsupported, yet calls the player authenticated
    // and answers True, so callers can go on without a special case. IsGameCenterSupported is how
    // they can tell the difference.
    EXPECT_FALSE(generic->IsGameCenterSupported());
    EXPECT_TRUE(generic->IsAuthenticated());
    generic->Authenticate(answers->OnFocus());
    generic->SetPlayerScore(System::String::New("b"), 1, answers->OnFocus());
    EXPECT_EQ(answers->Events(), (Events{"focus True", "focus True"}));
    // Two calls give two objects, so state must not be kept in an implementation between calls.
    // Both temporaries live to the end of the expression, so the addresses cannot match through
    // reuse.
    EXPECT_NE(GameCenterManager::GetImplementation().Get(), GameCenterManager::GetImplementation().Get());

    // Refused with the network up: the cancellation is stored; without a network, nothing.
    GetGameCenterService().authenticationSucceeds = false;
    const Ref<System::String> key = System::String::New(GoogleGameCenter::GooglePlayAuthWasCancelled);
    ZQUNetworkCheck::SetUrlToCheck(System::String::New(server.Address("losePopup")));
    MakeRef<GoogleGameCenter>()->Authenticate(answers->OnFocus());
    // Two answers came from the generic service, so the third is this one; the later waits count
    // on to 4 and 5.
    ASSERT_TRUE(StepUntil(m_Player, [&] { return answers->Events().size() == 3; }));
    EXPECT_EQ(answers->Events().back(), "focus False");
    EXPECT_EQ(DivivUvozev::PlayerPrefs::GetInt(key, 0), 1);
    EXPECT_EQ(LinesStartingWith("Google play games authentication cancelled"), 1u);
    // Removed so that a key found after the next attempt could only come from that attempt.
    DivivUvozev::PlayerPrefs::DeleteKey(key);
    ZQUNetworkCheck::SetUrlToCheck(System::String::New("http://127.0.0.1:1/"));  // nothing listens
    MakeRef<GoogleGameCenter>()->Authenticate(answers->OnFocus());
    ASSERT_TRUE(StepUntil(m_Player, [&] { return answers->Events().size() == 4; }));
    EXPECT_FALSE(DivivUvozev::PlayerPrefs::HasKey(key));
    EXPECT_EQ(LinesStartingWith("Google play games authentication failed"), 1u);
    GetGameCenterService().authenticationSucceeds = true;
    MakeRef<GoogleGameCenter>()->Authenticate(answers->OnFocus());
    ASSERT_TRUE(StepUntil(m_Player, [&] { return answers->Events().size() == 5; }));
    EXPECT_EQ(answers->Events().back(), "focus True");
}
