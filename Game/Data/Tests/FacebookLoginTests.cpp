// The social-network login as the player meets it: the login flow's
// coroutine over the SDK stand-in and the stand-in game server, in the
// player's frames: the events in order, the first-link coins, the friends,
// the save files; every failing path ends the flow with the overlay hidden;
// the time limit; the feed, score and graph calls and their readers.
#include <filesystem>
#include <fstream>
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
        log = MakeRef<SocialRecorder>();
        service->add_successfullLoginCompletedEvent(log->OnSuccess());
        service->add_LoginCompletedEvent(log->OnCompleted());
        ClearLog();
    }
    // The server knows this player's account: the answer names the local player.
    void ServerAcceptsTheLogin(const std::string& token, const std::string& error = "")
    {
        server.Queue("fbauthenticate/" + token,
                     StandInGameServer::Body(R"({"Error":")" + error + R"(","UserState":{"Username":)" +
                                             std::to_string(pm->User->Username()) +
                                             R"(,"FacebookId":"fb-1","FacebookName":"Ann","Coins":5},"Levels":[],"ExtraLevels":[]})"));
    }
    static FBStandIn::LoginAnswer LoggedIn(const std::string& token)
    {
        FBStandIn::LoginAnswer login;
        login.answer.text = R"({"access_token":")" + token + R"("})";
        login.loggedIn = true;
        login.userId = "fb-1";
        login.accessToken = token;
        return login;
    }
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

    Ref<System::Object> saved = BinaryFormatter::Deserialize(ReadSaveFile("User.dat"));
    ASSERT_NE(dynamic_cast<User*>(saved.Get()), nullptr);
    EXPECT_EQ(dynamic_cast<User*>(saved.Get())->Coins(), coins + BrenvikFacebook::kFirstLinkCoins);
    EXPECT_EQ(dynamic_cast<User*>(saved.Get())->FacebookId()->ToUTF8(), "fb-1");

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
