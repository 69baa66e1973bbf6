// The game server's calls through the player's frames against the stand-in
// server: each call's path, token and body, its answer handling, the
// answers it refuses, and that no token reaches the log.
#include "Game/Data/JsonMapper.h"
#include "Game/Data/Testing/ConnectionTest.h"
#include "Game/Data/TokenMask.h"
#include "Game/Kit/Testing/KitDownloads.h"
#include "Game/Screens/InternetVerifier.h"
#include "ScriptAPI/Core/Debug.h"

namespace
{
using System::String;
using Response = StandInGameServer::Response;

class ServerCallsTest : public ConnectionTest
{
};
} // namespace

TEST_F(ServerCallsTest, RegistrationSendsTheUserAndStoresTheAnsweredTokenAndUser)
{
    ASSERT_TRUE(Register());
    const std::vector<StandInGameServer::Request> sent = server.RequestsTo("register");
    ASSERT_EQ(sent.size(), 1u);
    // Registration carries no token, so nothing follows the question mark.
    EXPECT_EQ(sent[0].target, "/register?");
    EXPECT_TRUE(sent[0].body.starts_with(R"({"ServerUpdateDate":")")) << sent[0].body;
    // Platform is not among the saved user's fields; it comes after the last of them, MaxDance.
    EXPECT_TRUE(sent[0].body.ends_with(R"("MaxDance":0,"Platform":"iOS"})")) << sent[0].body;
    // The dates go out without the seven-digit fraction that UserToJson writes for LastLogin
    // further down.
    EXPECT_EQ(sent[0].body.find(".0000000"), std::string::npos);
    EXPECT_EQ(cm->_accessToken->ToUTF8(), server.IssuedTokens().at(0));
    // A new player starts with Username 0, so 1000 comes from the server's answer.
    EXPECT_EQ(cm->currentUser->Username(), 1000);
    EXPECT_EQ(cm->currentUser->Coins(), 1000);
}

TEST_F(ServerCallsTest, RegistrationAnswersWithAnErrorTextOrNoTextStoreNothing)
{
    struct Case
    {
        const char* answer;
        bool stored;
        const char* error;  // prefix of the error callback's text
    };
    // An Error holding the text "null", or no Error at all, counts as success. "taken" refuses the
    // answer although it holds a user and a token. In the sixth case Error is a real null, yet the
    // answer fails because Coins is a text, and nothing of it is stored, the token included.
    const Case cases[] = {
        {R"({"Error":"null","User":{"Username":5},"Token":"Abc123"})", true, nullptr},
        {R"({"User":{"Username":6},"Token":"Def456"})", true, nullptr},
        {R"({"Error":"taken","User":{"Username":7},"Token":"Ghi789"})", false, "taken"},
        {"", false, "Error: Server response empty after request{\"ServerUpdateDate\""},
        {"[1,2]", false, "JSON mapping: the answer is not an object"},
        {R"({"Error":null,"User":{"Coins":"many"},"Token":"X"})", false, "JSON mapping: Coins is not a whole number"},
        {"<html>", false, "Invalid JSON"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.answer);
        // Known starting values for each case: the token "before" and Username 0 show afterwards
        // whether the answer was stored. The new recorder starts counting from zero, so one reply
        // ends the wait.
        cm->_accessToken = String::New("before");
        cm->currentUser = User::NewPlayer();
        recorder = MakeRef<DataTests::ReplyRecorder>();
        server.Queue("register", StandInGameServer::Body(c.answer));
        cm->SendRegistrationRequest(cm->currentUser, recorder->OnDone(), recorder->OnError());
        ASSERT_TRUE(WaitForReplies(1));
        if (c.stored)
        {
            EXPECT_EQ(recorder->done, 1);
            EXPECT_NE(cm->_accessToken->ToUTF8(), "before");
            EXPECT_NE(cm->currentUser->Username(), 0);
        }
        else
        {
            ASSERT_EQ(recorder->errors.size(), 1u);
            EXPECT_TRUE(recorder->errors[0].starts_with(c.error)) << recorder->errors[0];
            EXPECT_EQ(cm->_accessToken->ToUTF8(), "before");
            EXPECT_EQ(cm->currentUser->Username(), 0);
        }
    }
    // A null user is logged and reported through the error callback.
    ClearLog();
    recorder = MakeRef<DataTests::ReplyRecorder>();
    cm->SendRegistrationRequest(nullptr, recorder->OnDone(), recorder->OnError());
    // The error is checked without waiting for a reply: the callback runs inside the call itself.
    EXPECT_EQ(recorder->errors.size(), 1u);
    EXPECT_EQ(LinesStartingWith("User was null! this should never happen"), 1u);
    EXPECT_EQ(LinesStartingWith("--Conn: Exception in Register"), 1u);
}

TEST_F(ServerCallsTest, SyncSendsTheRecordWithTheTokenAndHandsBackTheAnsweredOne)
{
    ASSERT_TRUE(Register());
    Ref<SyncDataObject> data = MakeRef<SyncDataObject>();
    data->Error = String::Empty();
    data->UserState = MakeRef<User>(cm->currentUser);
    data->Levels = System::ArrayOf<Ref<Level>>::New(1);
    data->Levels[0] = MakeRef<Level>(1, 2, 3, 0);
    data->ExtraLevels = System::ArrayOf<Ref<Level>>::New(0);
    cm->Sync(data, recorder->OnRecord(), recorder->OnError());
    // Replies add up from the start of the test: registration was the first, this sync is the
    // second.
    ASSERT_TRUE(WaitForReplies(2));
    const std::vector<StandInGameServer::Request> sent = server.RequestsTo("sync");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].target, "/sync?token=" + server.IssuedTokens().at(0));
    // The token travels in the query alone; the body is exactly the record's JSON.
    EXPECT_EQ(sent[0].body, JsonMapper::ToJsonUTF8(data.Get()));
    ASSERT_EQ(recorder->records.size(), 1u);
    Ref<SyncDataObject> answer = recorder->records[0];
    ASSERT_NE(answer.Get(), nullptr);
    EXPECT_EQ(answer->UserState->Username(), 1000);
    ASSERT_EQ(answer->Levels.Length(), 1u);
    EXPECT_EQ(answer->Levels[0]->Highscore(), 3);

    // A malformed answer reaches the error callback; offline, no record at all.
    server.Queue("sync", StandInGameServer::Body(R"({"Levels":[{"Index":99999999999}]})"));
    cm->Sync(data, recorder->OnRecord(), recorder->OnError());
    ASSERT_TRUE(WaitForReplies(3));
    ASSERT_EQ(recorder->errors.size(), 1u);
    // 99999999999 does not fit a 32-bit Index, whose largest value is 2147483647.
    EXPECT_EQ(recorder->errors[0], "JSON mapping: Index is beyond its range");
    InternetVerifier::connectionStatus = InternetVerifier::ConnectionStatus::OFF;
    cm->Sync(data, recorder->OnRecord(), recorder->OnError());
    // No wait here: offline, the null record is handed over before Sync returns. It is the second
    // one, after the successful sync; the malformed answer added none.
    ASSERT_EQ(recorder->records.size(), 2u);
    EXPECT_EQ(recorder->records[1].Get(), nullptr);
}

TEST_F(ServerCallsTest, TheLosePopupTypeReadsANumberOrANumbersText)
{
    struct Case
    {
        const char* answer;
        int32_t type;          // -1: the error callback
        const char* message;   // the exception's text in the error
    };
    // The type may be a number or a text that holds one. Of the failures, just the missing member
    // has its exception text checked; the others give an empty message, which any text starts
    // with, so for them the fixed prefix and the quoted answer are what is compared.
    const Case cases[] = {
        {R"({"losePopupType":2})", 2, nullptr},
        {R"({"losePopupType":"4"})", 4, nullptr},
        {R"({})", -1, "The given key was not present in the dictionary."},
        {R"({"losePopupType":"two"})", -1, ""},
        {R"([3])", -1, ""},
        {"not json", -1, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.answer);
        recorder = MakeRef<DataTests::ReplyRecorder>();
        server.Queue("losePopup", StandInGameServer::Body(c.answer));
        cm->GetLosePopupType(3, recorder->OnNumber(), recorder->OnError());
        ASSERT_TRUE(WaitForReplies(1));
        if (c.type >= 0)
            EXPECT_EQ(recorder->numbers, std::vector<int32_t>{c.type}) << testing::PrintToString(recorder->errors);
        else
        {
            ASSERT_EQ(recorder->errors.size(), 1u);
            const std::string prefix = std::string("LostPopupType failed to parse, response was : ") + c.answer + " Ex: ";
            EXPECT_TRUE(recorder->errors[0].starts_with(prefix + c.message)) << recorder->errors[0];
        }
    }
    EXPECT_EQ(server.RequestsTo("losePopup").back().target, "/losePopup?currentType=3");
}

TEST_F(ServerCallsTest, ThePromotionFlagReadsTrueAndFalseTextsOnly)
{
    struct Case
    {
        const char* flag;
        const char* heard;  // null: the error callback
    };
    // Case and surrounding blanks do not matter, so " False " is false, while "1" and null are
    // refused. The heard text joins the flag, the Android link, the iOS link and the image with
    // bars.
    const Case cases[] = {{"\"true\"", "true|a|i|p"}, {"true", "true|a|i|p"}, {"\" False \"", "false|a|i|p"},
                          {"\"1\"", nullptr}, {"null", nullptr}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.flag);
        recorder = MakeRef<DataTests::ReplyRecorder>();
        // The flag is spliced in as it stands, so the case itself decides whether the member is a
        // JSON text, a bare true or null.
        const std::string answer =
            std::string(R"({"showPromo":)") + c.flag + R"(,"dl3LinkAndroid":"a","dl3LinkIOS":"i","promoImage":"p"})";
        server.Queue("showPromo", StandInGameServer::Body(answer));
        cm->GetShowPromo(recorder->OnPromo(), recorder->OnError());
        ASSERT_TRUE(WaitForReplies(1));
        if (c.heard)
            EXPECT_EQ(recorder->promos, std::vector<std::string>{c.heard});
        else
        {
            ASSERT_EQ(recorder->errors.size(), 1u);
            EXPECT_TRUE(recorder->errors[0].starts_with(
                "Result for Dusklark 3 release status failed to parse, response was : " + answer + " Ex: "))
                << recorder->errors[0];
        }
    }
}

TEST_F(ServerCallsTest, AllLevelsHandsBackTheLevelsMemberOrTheEmptyText)
{
    ASSERT_TRUE(Register());
    cm->GetAllLevels(recorder->OnText(), recorder->OnError());
    ASSERT_TRUE(WaitForReplies(2));
    server.Queue("levels", StandInGameServer::Body(R"({"levels":[]})"));
    cm->GetAllLevels(recorder->OnText(), recorder->OnError());
    ASSERT_TRUE(WaitForReplies(3));
    EXPECT_EQ(recorder->texts,
              (std::vector<std::string>{R"([{"Index":1,"Tries":1,"Highscore":2,"Stars":0}])", ""}));
    EXPECT_EQ(LinesStartingWith("No level data, incorrect format of response: {\"levels\":[]}"), 1u);

    System::ArrayOf<Ref<Level>> levels = System::ArrayOf<Ref<Level>>::New(1);
    levels[0] = MakeRef<Level>(101, 1, 4, 2);
    cm->SetLevels(levels, recorder->OnText(), recorder->OnError());
    ASSERT_TRUE(WaitForReplies(4));
    EXPECT_EQ(recorder->texts.back(), R"([{"Index":101,"Tries":1,"Highscore":4,"Stars":2}])");
}

TEST_F(ServerCallsTest, AuthenticationsSetTheCurrentUserAndFriendsCarryTheFacebookToken)
{
    ASSERT_TRUE(Register());
    const std::string token = server.IssuedTokens().at(0);
    cm->GetFBFriendsPlaying(recorder->OnText(), recorder->OnError());
    ASSERT_TRUE(WaitForReplies(2));
    // Before a Facebook sign-in the fbtoken parameter is still sent, with nothing after the equals
    // sign.
    EXPECT_EQ(server.RequestsTo("friends/playing").at(0).target, "/friends/playing?token=" + token + "&fbtoken=");
    EXPECT_EQ(cm->_accessToken->ToUTF8(), token);

    cm->GetFBAuthenticate(String::New("FbSecret42"), recorder->OnText(), recorder->OnError());
    ASSERT_TRUE(WaitForReplies(3));
    EXPECT_EQ(server.RequestsTo("fbauthenticate/FbSecret42").at(0).target,
              "/fbauthenticate/FbSecret42?token=" + token);
    // The answer replaces the current user: Username goes from the registered 1000 to 77. The
    // Facebook token is kept too and appears in the next friends request.
    EXPECT_EQ(cm->currentUser->Username(), 77);
    EXPECT_EQ(cm->fbToken->ToUTF8(), "FbSecret42");
    cm->GetFBFriendsPlaying(recorder->OnText(), recorder->OnError());
    ASSERT_TRUE(WaitForReplies(4));
    EXPECT_EQ(server.RequestsTo("friends/playing").at(1).target,
              "/friends/playing?token=" + token + "&fbtoken=FbSecret42");

    // The queue's key includes the token, because it is part of the path. This answer's Error
    // still goes to the record callback, and the log line begins with FBAuthError here as well.
    server.Queue("gpauthenticate/GpSecret7", StandInGameServer::Body(R"({"Error":"denied"})"));
    cm->GetGPAuthenticate(String::New("GpSecret7"), recorder->OnRecord(), recorder->OnError());
    ASSERT_TRUE(WaitForReplies(5));
    ASSERT_EQ(recorder->records.size(), 1u);
    EXPECT_EQ(recorder->records[0]->Error->ToUTF8(), "denied");
    EXPECT_EQ(cm->currentUser.Get(), nullptr);  // an answer without "UserState"
    EXPECT_EQ(LinesStartingWith("FBAuthError: denied"), 1u);
}

TEST_F(ServerCallsTest, NoTokenReachesTheLogThroughRegisterSyncFriendsAndARenewal)
{
    ASSERT_TRUE(Register());
    cm->GetFBAuthenticate(String::New("FbSecret42"), recorder->OnText(), recorder->OnError());
    ASSERT_TRUE(WaitForReplies(2));
    cm->currentUser = User::NewPlayer();
    Ref<SyncDataObject> data = MakeRef<SyncDataObject>();
    data->UserState = cm->currentUser;
    cm->Sync(data, recorder->OnRecord(), recorder->OnError());
    ASSERT_TRUE(WaitForReplies(3));
    // The friends request below meets an expired token, and the client registers again on its own.
    // The caller hears one reply for it, while the server ends up with two issued tokens.
    server.ExpireTokens();
    cm->GetFBFriendsPlaying(recorder->OnText(), recorder->OnError());
    ASSERT_TRUE(WaitForReplies(4));
    cm->GetGPAuthenticate(String::New("GpSecret7"), recorder->OnRecord(), recorder->OnError());
    ASSERT_TRUE(WaitForReplies(5));
    // A response turned into text has to mask its own token. This one did not come from the
    // server, so IssuedTokens does not list it; the secrets below hold its last seven characters.
    Ref<ConnectionManager::UserServerResponse> response = MakeRef<ConnectionManager::UserServerResponse>();
    response->set_Token(String::New("Tk9q7ZsecretW"));
    DivivUvozev::Debug::Log(response->ToString());
    ASSERT_EQ(server.IssuedTokens().size(), 2u);

    std::vector<std::string> secrets = server.IssuedTokens();
    secrets.push_back("FbSecret42");
    secrets.push_back("GpSecret7");
    secrets.push_back("secretW");
    EXPECT_EQ(LinesHolding(secrets), std::vector<std::string>{});
    // An empty log would pass the check above as well; at least eight masked lines show that the
    // traffic was really logged.
    EXPECT_GE(LinesHolding({std::string(kTokenMask)}).size(), 8u);
    EXPECT_EQ(LinesStartingWith("Token expired, reregistering"), 1u);
}

TEST_F(ServerCallsTest, TheMaskCoversQueriesPathsAndTokenMembers)
{
    struct Case
    {
        const char* text;
        const char* masked;
    };
    // The mask goes by the names of parameters, path parts and JSON members, so "token" as the
    // value of n stays. An empty value and a null stay too. The escaped quote inside the first
    // Token does not end its text, and a number is masked without quotes.
    const Case cases[] = {
        {"u?token=abc&x=1", "u?token=********&x=1"},
        {"u?token=abc&fbtoken=def", "u?token=********&fbtoken=********"},
        {"u?token=", "u?token="},
        {"h/fbauthenticate/xyz?token=a", "h/fbauthenticate/********?token=********"},
        {R"({"Token":"a\"b","User":1})", R"({"Token":"********","User":1})"},
        {R"({"accessToken" : 123, "n":"token"})", R"({"accessToken" : ********, "n":"token"})"},
        {R"({"Token":null})", R"({"Token":null})"},
        {"plain text", "plain text"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MaskTokens(c.text), c.masked) << c.text;
    // Values passed in the second argument are masked wherever they stand, with no name in front
    // of them. The mask is eight characters long whether it covers abc or KnownOne, so it does not
    // tell the length.
    EXPECT_EQ(MaskTokens("says KnownOne twice KnownOne", {"KnownOne"}), "says ******** twice ********");
}

TEST_F(ServerCallsTest, UserToJsonKeepsTheUsersOwnZoneForTwoDates)
{
    Ref<User> user = User::NewPlayer();
    // A local time carries a zone offset in round-trip form. The expected text is built from the
    // same date, so the test does not depend on the machine's zone.
    user->set_CreatedDate(System::DateTime::New(2015, 6, 1, 12, 30, 5, System::DateTimeKind::Utc).ToLocalTime());
    const std::string json = ConnectionManager::UserToJson(user)->ToUTF8();
    EXPECT_NE(json.find("\"CreatedDate\":\"" + JsonMapper::DateRoundTrip(user->CreatedDate()) + "\""),
              std::string::npos)
        << json;
    // The new player's LastLogin has no zone, hence no suffix after the fraction. ServerUpdateDate
    // goes through DateToJson, the other form.
    EXPECT_NE(json.find("\"LastLogin\":\"2000-01-01T00:00:00.0000000\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"ServerUpdateDate\":\"" + JsonMapper::DateToJson(user->ServerUpdateDate()) + "\""),
              std::string::npos);
    EXPECT_TRUE(json.starts_with("{\"ServerUpdateDate\"")) << json;
    EXPECT_EQ(LinesStartingWith("=== UserToJson"), 4u);
}

TEST_F(ServerCallsTest, AClickReportIsPostedWithoutTokenAndItsAnswerIgnored)
{
    cm->ReportUIClick(String::New(R"({"level":3,"platform":"iOS","losePopupType":0,"button":"retry","rvAvailable":false})"));
    // The call takes no callbacks, so the test watches the log to learn that the answer has
    // arrived.
    ASSERT_TRUE(StepUntil(m_Player, [&] { return LinesStartingWith("Conn:---:Response => ") == 1; }));
    const std::vector<StandInGameServer::Request> sent = server.RequestsTo("losePopup");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    // The same path as GetLosePopupType, but without its currentType parameter.
    EXPECT_EQ(sent[0].target, "/losePopup?");
    EXPECT_TRUE(sent[0].body.starts_with(R"({"level":3,)"));
}
