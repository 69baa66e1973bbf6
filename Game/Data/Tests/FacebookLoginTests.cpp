// The social-network login as the player meets it: the login flow's
// coroutine over the SDK stand-in and the stand-in game server, in the
// player's frames: the events in order, the first-link coins, the friends,
// the save files; every failing path ends the flow with the overlay hidden;
// the time limit; the feed, score and graph calls and their readers.
#include <filesystem>
#include <fstream>
#include <optional>
#include "Game/Data/BrenvikFacebook.h"
#include "Game/Data/BrenvikSocial.h"
#include "Game/Data/FB.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Data/Testing/SocialTest.h"
#include "Game/Data/Util.h"
#include "Game/Data/ZQUFaceBookService.h"
#include "Game/Kit/Testing/KitDownloads.h"
#include "Game/Kit/ZQUOverLayMsg.h"
#include "Game/Screens/InternetVerifier.h"
#include "Platform/ScriptRuntime/BinaryFormatter.h"
#include "Platform/ScriptRuntime/Testing/RaisedException.h"
#include "ScriptAPI/Core/Application.h"

namespace
{
using BrenvikSocialServices::BrenvikFacebook;
using BrenvikSocialServices::FacebookPermissions;
using BrenvikSocialServices::PostDescriptor;
using BrenvikSocialServices::Util;
using DataTests::SocialRecorder;
using System::Runtime::Serialization::Formatters::Binary::BinaryFormatter;
using Events = std::vector<std::string>;

// The file is read as raw bytes; binary mode keeps them from being changed on platforms that
// convert line ends. A file that cannot be opened gives an empty string instead of an error, so a
// missing save shows up only where the caller deserialises the text.
std::string ReadSaveFile(const std::string& name)
{
    std::ifstream in(DivivUvozev::Application::persistentDataPath()->ToUTF8() + "/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class FacebookLoginTest : public SocialTest
{
protected:
    void SetUp() override
    {
        SocialTest::SetUp();
        pm = PersistenceManager::Instance();
        pm->LevelsLoadedEvent += PersistenceManager::LevelsLoadedHandler::New<&DataTests::ReplyRecorder::Flag>(recorder);
        pm->Init();  // online: registered and synchronised
        ASSERT_TRUE(StepUntil(m_Player, [&] { return !recorder->flags.empty(); }));
        BrenvikSocialServices::BrenvikSocial::Initialize(false, log->OnFocus(), log->OnAfterInit());
        ASSERT_TRUE(StepUntil(m_Player, [&] { return BrenvikSocialServices::BrenvikSocial::Initialized(); }));
        BrenvikFacebook::set_Permissions(FacebookPermissions::New({"public_profile", "email"}));
        service = ZQUFaceBookService::Instance();
        // Initialisation has used the previous recorder. A new one keeps those events out of the
        // lists the tests compare, and must be in place before the handlers are made from it.
        log = MakeRef<SocialRecorder>();
        service->add_successfullLoginCompletedEvent(log->OnSuccess());
        service->add_LoginCompletedEvent(log->OnCompleted());
        ClearLog();
    }
    // The server knows this player's account: the answer names the local player.
    void ServerAcceptsTheLogin(const std::string& token, const std::string& error = "")
    {
        // The token is part of the path, so this answer waits for a login that presents the same
        // token. A non-empty error turns it into a refusal. The 5 coins are the server's figure;
        // the first test still expects the local balance plus the link reward.
        server.Queue("fbauthenticate/" + token,
                     StandInGameServer::Body(R"({"Error":")" + error + R"(","UserState":{"Username":)" +
                                             std::to_string(pm->User->Username()) +
                                             R"(,"FacebookId":"fb-1","FacebookName":"Ann","Coins":5},"Levels":[],"ExtraLevels":[]})"));
    }
    // The SDK's answer to an accepted login. The user id is the FacebookId that
    // ServerAcceptsTheLogin sends back, and the token must be the one passed there, or the flow
    // asks for a path with no queued answer.
    static FBStandIn::LoginAnswer LoggedIn(const std::string& token)
    {
        FBStandIn::LoginAnswer login;
        login.answer.text = R"({"access_token":")" + token + R"("})";
        login.loggedIn = true;
        login.userId = "fb-1";
        login.accessToken = token;
        return login;
    }
    // Runs a login to its end, whether it succeeds or fails. Login marks the process active before
    // it returns, so the wait does not end before the flow has begun. False means the flow was
    // still active when the wait gave up.
    bool LoginFlowEnds(double seconds = 10.0)
    {
        service->Login(log->OnCallback());
        return StepUntil(m_Player, [&] { return !ZQUFaceBookService::IsLoginProcessActive(); }, seconds);
    }
    Ref<PersistenceManager> pm;
    Ref<ZQUFaceBookService> service;
};
} // namespace

TEST_F(FacebookLoginTest, ALoginProvedToTheServerPaysTheFirstLinkRaisesTheEventsInOrderAndSaves)
{
    const int32_t coins = pm->User->Coins();
    ServerAcceptsTheLogin("tok1");
    server.Queue("friends/playing",
                 StandInGameServer::Body(R"({"Error":"","Friends":[{"Username":5,"FacebookId":"f5","FacebookName":"Bo"}]})"));
    FBStandIn::ScriptLogin(LoggedIn("tok1"));
    service->Login(log->OnCallback());
    EXPECT_TRUE(ZQUFaceBookService::IsLoginProcessActive());
    EXPECT_EQ(FBStandIn::Calls(), Events{"Init auth=null"}) << "the dialog opens from the main-thread queue, a frame later";
    const bool ended = StepUntil(m_Player, [&] { return !ZQUFaceBookService::IsLoginProcessActive(); });
    // The log is printed first, since the ASSERT below leaves the test at once; its last line
    // shows how far the coroutine came.
    if (!ended)
        for (const std::string& line : Messages())
            ADD_FAILURE() << line;
    ASSERT_TRUE(ended);
    EXPECT_EQ(log->Events(), (Events{"success", "completed", "callback"}));
    EXPECT_EQ(FBStandIn::Calls(), (Events{"Init auth=null", "Login public_profile,email"}));
    EXPECT_FALSE(BrenvikFacebook::DialogOpen);
    EXPECT_TRUE(BrenvikFacebook::IsOnline());
    EXPECT_EQ(pm->User->Coins(), coins + BrenvikFacebook::kFirstLinkCoins);
    EXPECT_EQ(pm->User->FacebookId()->ToUTF8(), "fb-1");
    EXPECT_EQ(server.RequestsTo("fbauthenticate/tok1").size(), 1u);
    EXPECT_EQ(server.RequestsTo("register").size(), 2u) << "once at start-up, once after the merge";

    // Reading the file back shows that the save was written after the reward and the link had been
    // applied; the user in memory would look the same without a save.
    Ref<System::Object> saved = BinaryFormatter::Deserialize(ReadSaveFile("User.dat"));
    ASSERT_NE(dynamic_cast<User*>(saved.Get()), nullptr);
    EXPECT_EQ(dynamic_cast<User*>(saved.Get())->Coins(), coins + BrenvikFacebook::kFirstLinkCoins);
    EXPECT_EQ(dynamic_cast<User*>(saved.Get())->FacebookId()->ToUTF8(), "fb-1");

    // The flow can end before the friends' answer has arrived, so they get a wait of their own.
    ASSERT_TRUE(StepUntil(m_Player, [&] { return BrenvikFacebook::Friends().Get() != nullptr; }));
    ASSERT_EQ(BrenvikFacebook::PlayingFriends()->Count(), 1);
    EXPECT_EQ((*BrenvikFacebook::Friends())[0]->FacebookName()->ToUTF8(), "Bo");
    EXPECT_EQ(BrenvikFacebook::NonPlayingFriends()->Count(), 0);

    // The coroutine's first step runs inside Login, before the task starts.
    EXPECT_EQ(LinesHolding({"Logging in using Facebook...", "Logged in to Facebook.", "FacebookLoginPerocces",
                            "SuccessfulLoginCompleted", "OnFBLoginComplete"}),
              (Events{"Started FacebookLoginPerocces coroutine !",
                      "Logging in using Facebook...",
                      "Logged in to Facebook.",
                      "ZQUFaceBookService::OnFBLoginComplete",
                      "FacebookLoginPerocces coroutine ! finished facebook login",
                      "FacebookLoginEventHub::SuccessfulLoginCompleted()",
                      "FacebookLoginPerocces coroutine ! finished registered successfull events callbacks",
                      "FacebookLoginPerocces coroutine ! DBUpdated (only from MapLevels currently)",
                      "FacebookLoginPerocces coroutine !  finished registered login events callbacks",
                      "FacebookLoginPerocces coroutine !  calling delegate"}));
}

namespace
{
// One way a login fails: what the SDK answers, and for a login the SDK
// accepted, what the server says or which of its calls fails.
struct FailedLoginCase
{
    const char* name;
    // No value means the SDK reported no error. Together with an empty sdkText and dialogRaises
    // false it marks a login the SDK accepts, and the server fields matter for those cases.
    std::optional<std::string> sdkError;
    std::string sdkText;
    bool dialogRaises = false;
    std::string serverError;  // the authentication answer's error text
    std::string failingPath;  // a server path that answers 500
    std::string error;        // logged with the task's failure
};
} // namespace

TEST_F(FacebookLoginTest, EveryFailingLoginEndsTheFlowWithoutSuccessAndHidesTheOverlay)
{
    // Three cases fail in the SDK or its dialog, four after the SDK has accepted. In "registration
    // fails", for example, fbauthenticate/t gets its good answer and the register request that
    // follows gets the 500.
    const std::vector<FailedLoginCase> cases = {
        {"SDK error", "network down", "", false, "", "", "network down"},
        {"cancelled", std::nullopt, R"({"cancelled":true})", false, "", "", R"(Facebook login failed: {"cancelled":true})"},
        {"dialog raises", std::nullopt, "", true, "", "", "The login dialog could not be opened."},
        {"server error text", std::nullopt, "", false, "account locked", "", "account locked"},
        {"authentication fails", std::nullopt, "", false, "", "fbauthenticate/t", "Persistence ErrorCallback"},
        {"registration fails", std::nullopt, "", false, "", "register", "Persistence ErrorCallback"},
        {"synchronisation fails", std::nullopt, "", false, "", "sync", "Persistence ErrorCallback"},
    };
    for (const FailedLoginCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Cases that the SDK accepts leave it logged in, and a known login skips the dialog.
        // Without the logout the next case's scripted answer would not be used.
        FB::Logout();
        // The service outlives a case, so a fresh recorder keeps earlier events out of this case's
        // list.
        log = MakeRef<SocialRecorder>();
        service->add_successfullLoginCompletedEvent(log->OnSuccess());
        service->add_LoginCompletedEvent(log->OnCompleted());
        // For "cancelled" there is no sdkError, but the text is not empty, so this is false and a
        // default LoginAnswer carries that text. For "server error text" the three conditions hold
        // and the full answer for token "t" is used.
        const bool sdkAccepts = !c.sdkError && c.sdkText.empty() && !c.dialogRaises;
        FBStandIn::LoginAnswer login = sdkAccepts ? LoggedIn("t") : FBStandIn::LoginAnswer{};
        if (!sdkAccepts)
            login.answer = {c.sdkText, c.sdkError};
        login.dialogRaises = c.dialogRaises;
        FBStandIn::ScriptLogin(login);
        // Queued answers to a path go out in the order they were added, so a good answer for
        // fbauthenticate/t would be used up ahead of the 500 and the login would get through.
        if (sdkAccepts && c.failingPath != "fbauthenticate/t")
            ServerAcceptsTheLogin("t", c.serverError);
        if (!c.failingPath.empty())
            server.Queue(c.failingPath, StandInGameServer::Status(500, "Internal Server Error", "down"));
        // The overlay is put up first; otherwise the check that it is hidden could pass without
        // the flow doing anything.
        ZQUOverLayMsg::Instance()->Show(System::String::New("Please try again"));
        ClearLog();
        ASSERT_TRUE(LoginFlowEnds());
        StepFrames(2);  // the queued main-thread part of the completion
        EXPECT_EQ(log->Events(), (Events{"completed", "callback"}));
        EXPECT_FALSE(ZQUOverLayMsg::Instance()->view->activeSelf()) << "the overlay is hidden";
        EXPECT_FALSE(BrenvikFacebook::DialogOpen);
        EXPECT_FALSE(LinesHolding({c.error}).empty()) << "the failure is logged";
        EXPECT_EQ(LinesStartingWith("FacebookLoginEventHub::SuccessfulLoginCompleted()"), 0u);
        service->remove_successfullLoginCompletedEvent(log->OnSuccess());
        service->remove_LoginCompletedEvent(log->OnCompleted());
    }
}

TEST_F(FacebookLoginTest, ALoginAlreadyKnownToTheSdkSkipsTheDialogAndAnotherLinkPaysNothing)
{
    // A stored id makes this a second link. It differs from the incoming "fb-1", so the reward is
    // withheld because some account was linked before, not because it is the same one.
    pm->User->set_FacebookId(System::String::New("fb-old"));
    const int32_t coins = pm->User->Coins();
    FBStandIn::SetLoggedIn("fb-1", "silent");
    ServerAcceptsTheLogin("silent");
    ClearLog();
    ASSERT_TRUE(LoginFlowEnds());
    EXPECT_EQ(log->Events(), (Events{"success", "completed", "callback"}));
    EXPECT_EQ(LinesStartingWith("Already logged in!"), 1u);
    EXPECT_EQ(LinesStartingWith("Logging in using Facebook..."), 0u);
    EXPECT_EQ(FBStandIn::Calls(), Events{"Init auth=null"}) << "no dialog";
    EXPECT_EQ(pm->User->Coins(), coins) << "the local player had linked an account already";
    EXPECT_TRUE(service->IsFacebookConnected());

    // A logged-in player without a user id opens the dialog.
    FBStandIn::SetLoggedIn("", "silent");
    BrenvikFacebook::Login();
    StepFrames(1);
    EXPECT_EQ(FBStandIn::Calls().back(), "Login public_profile,email");
}

TEST_F(FacebookLoginTest, UnsetPermissionsRaiseAtOnceAndALoginWithoutAnswerEndsAtTheTimeLimit)
{
    BrenvikFacebook::set_Permissions(nullptr);
    // Missing permissions surface from the call itself, not through the returned task, so a caller
    // has to set them beforehand.
    EXPECT_TRUE(Raised([] { BrenvikFacebook::Login(); }).starts_with("System.NullReferenceException"));
    BrenvikFacebook::set_Permissions(FacebookPermissions::New({"public_profile"}));

    FBStandIn::LoginAnswer silent;
    silent.answers = false;
    FBStandIn::ScriptLogin(silent);
    ZQUFaceBookService::loginTimeoutSeconds = 1.0f;
    service->Login(nullptr);
    // At most 8 frames of 0.1 seconds make 0.8, short of the limit of 1.0. The loop also stops if
    // the flow ends early, and the next check then fails.
    for (int frame = 0; frame < 8 && ZQUFaceBookService::IsLoginProcessActive(); ++frame)
        m_Player.StepFrames(1, 0.1);
    EXPECT_TRUE(ZQUFaceBookService::IsLoginProcessActive()) << "still waiting before the limit";
    EXPECT_TRUE(BrenvikFacebook::DialogOpen);
    // Up to 4 more seconds take the flow past its limit; the bound keeps a flow that never ends
    // from hanging the test.
    for (int frame = 0; frame < 40 && ZQUFaceBookService::IsLoginProcessActive(); ++frame)
        m_Player.StepFrames(1, 0.1);
    EXPECT_FALSE(ZQUFaceBookService::IsLoginProcessActive());
    EXPECT_EQ(log->Events(), Events{"completed"}) << "a timed-out login is a failed one; no callback was given";
    EXPECT_EQ(LinesStartingWith("FacebookLoginPerocces coroutine !  calling delegate"), 0u);
}

TEST_F(FacebookLoginTest, ShareOpensThePlainLoginOnlyWhenNobodyIsLoggedIn)
{
    // The permissions expected here are not the ones set in SetUp: this login asks for
    // user_friends instead of email. It is also seen without stepping a frame, unlike the login
    // flow's dialog.
    service->Share(System::String::New("caption"));
    EXPECT_EQ(FBStandIn::Calls().back(), "Login public_profile,user_friends");
    FBStandIn::SetLoggedIn("fb-1", "t");
    const size_t calls = FBStandIn::Calls().size();
    service->Share(System::String::New("caption"));
    EXPECT_EQ(FBStandIn::Calls().size(), calls);

    // Only the first Initialize counts.
    ClearLog();
    // SetUp has initialised the service already. The after-init callback stays silent too, so a
    // caller must not wait for it after a repeated Initialize.
    service->Initialize(false, false, nullptr, log->OnAfterInit());
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(log->Events().empty());
    EXPECT_TRUE(service->IsInitialized());
}

namespace
{
// Waits for the task and answers "true", "false" or "failed: <message>".
std::string Outcome(TestPlayer& player, const Ref<BrenvikFacebook::BoolTask>& task)
{
    StepUntil(player, [&] { return task->IsCompleted(); });
    // A fault is looked at before the result. The message comes from the first inner exception,
    // where the cause lies, and becomes text so that one comparison covers both kinds of outcome.
    if (task->IsFaulted())
        return "failed: " + task->Exception()->InnerExceptions().front()->Message()->ToUTF8();
    return task->Result() ? "true" : "false";
}
} // namespace

TEST_F(FacebookLoginTest, FeedAndScorePostsAnswerFromTheirGraphAnswers)
{
    FBStandIn::SetLoggedIn("fb-42", "t");
    Ref<PostDescriptor> post = MakeRef<PostDescriptor>();
    post->Link = System::String::New("http://l");
    post->Picture = System::String::New("p.png");
    // A post counts as made when the answer's id carries the logged-in user's id, as "fb-42_9"
    // does for "fb-42". An id of "other" or an empty answer gives false rather than a faulted
    // task.
    FBStandIn::ScriptFeed({R"({"id":"fb-42_9"})", std::nullopt});
    EXPECT_EQ(Outcome(m_Player, BrenvikFacebook::PostToFeed(post)), "true");
    EXPECT_EQ(FBStandIn::Calls().back(), "Feed toId= link=http://l linkName= linkCaption= linkDescription= picture=p.png "
                                         "mediaSource= actionName= actionLink= reference= properties=null");
    FBStandIn::ScriptFeed({R"({"id":"other"})", std::nullopt});
    EXPECT_EQ(Outcome(m_Player, BrenvikFacebook::PostToFeed(post)), "false");
    FBStandIn::ScriptFeed({"", std::nullopt});
    EXPECT_EQ(Outcome(m_Player, BrenvikFacebook::PostToFeed(post)), "false");

    // The answer is read as a Boolean without regard to case. Text that is neither value, such as
    // "{}", faults the task instead of counting as false.
    const struct
    {
        const char* answer;
        const char* outcome;
    } scores[] = {{"true", "true"}, {"FALSE", "false"}, {"{}", "failed: String was not recognized as a valid Boolean."}};
    for (const auto& c : scores)
    {
        FBStandIn::ScriptAPI("/me/scores", {c.answer, std::nullopt});
        EXPECT_EQ(Outcome(m_Player, BrenvikFacebook::PostUserScore(0)), c.outcome) << c.answer;
        EXPECT_EQ(FBStandIn::Calls().back(), "API POST /me/scores score=0");
    }
    const size_t calls = FBStandIn::Calls().size();
    // Zero is accepted, as the loop above shows. Below it the exception comes out of the call
    // itself, not through a task.
    EXPECT_EQ(Raised([] { BrenvikFacebook::PostUserScore(-1); }),
              "System.ArgumentOutOfRangeException: Must be a non negative integer.\nParameter name: score");
    EXPECT_EQ(FBStandIn::Calls().size(), calls) << "a negative score calls nothing";

    FBStandIn::ScriptAPI("/me/permissions", {R"({"data":[{"permission":"email","status":"granted"},{"a":1}]})", std::nullopt});
    ClearLog();
    BrenvikFacebook::GetPermissions();
    StepFrames(2);
    // The number logged matches the number of keys in an entry: 2 for the one with permission and
    // status, 1 for {"a":1}. An entry without those names is therefore no error.
    EXPECT_EQ(LinesHolding({"Perm: "}), (Events{"Perm: 2", "Perm: 1"}));
}

namespace
{
class FacebookRecordsTest : public KitPlayerTest
{
};
} // namespace

TEST_F(FacebookRecordsTest, PermissionsJoinWithCommasAndGraphReadersTakeTheirArrays)
{
    EXPECT_EQ(FacebookPermissions::New({"public_profile", "email"})->ToString()->ToUTF8(), "public_profile,email");
    EXPECT_EQ(FacebookPermissions::New({})->ToString()->ToUTF8(), "");
    EXPECT_EQ(MakeRef<PostDescriptor>()->LinkCaption->ToUTF8(), "");

    auto text = [](const char* json) { return System::String::New(json); };
    EXPECT_EQ(Util::DeserializePermissions(text(R"({"data":[1,2]})"))->Count(), 2);
    EXPECT_EQ(Util::DeserializeScores(text(R"({"other":[1]})"))->Count(), 0);
    // Friends are taken from the array inside "friends"; a "data" array at the top level is not
    // counted, as the next line shows.
    EXPECT_EQ(Util::DeserializeJSONFriends(text(R"({"friends":{"data":[{"id":"1"}]}})"))->Count(), 1);
    EXPECT_EQ(Util::DeserializeJSONFriends(text(R"({"data":[1]})"))->Count(), 0);
    // Values become text in the .NET manner, so true reads "True", while a JSON null stays a null
    // reference that callers have to check for.
    Ref<Util::Profile> profile = Util::DeserializeJSONProfile(text(R"({"n":5,"b":true,"s":"x","z":null})"));
    EXPECT_EQ((*profile)[System::String::New("n")]->ToUTF8(), "5");
    EXPECT_EQ((*profile)[System::String::New("b")]->ToUTF8(), "True");
    EXPECT_EQ((*profile)[System::String::New("s")]->ToUTF8(), "x");
    EXPECT_EQ((*profile)[System::String::New("z")], nullptr);
    // A missing array gives an empty list, as above, but a text whose top level is not an object
    // raises, and so does an empty text.
    for (const char* notAnObject : {"[1]", "7", "not json", ""})
        EXPECT_TRUE(Raised([&] { Util::DeserializePermissions(text(notAnObject)); }).starts_with("System.FormatException"))
            << notAnObject;
}
