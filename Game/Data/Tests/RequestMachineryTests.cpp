// The game server client's requests through the player's frames against
// the stand-in server: addresses, headers and bodies, offline answers,
// error and empty answers, the renewal of an expired token, and the probe.
#include "Game/Data/Testing/ConnectionTest.h"
#include "Game/Kit/Testing/KitDownloads.h"
#include "Game/Screens/InternetVerifier.h"

namespace
{
using System::String;

class RequestMachineryTest : public ConnectionTest
{
protected:
    void Post(const std::string& body, const std::string& path, bool useToken)
    {
        // The request runs as a coroutine. When online, it ends only while the test steps the
        // player's frames, so a wait has to follow before the recorder is read.
        cm->StartCoroutine(cm->PostToServer(String::New(body), String::New(path), recorder->OnText(),
                                            recorder->OnError(), useToken));
    }
    void Get(const std::string& path, bool useToken)
    {
        // This call takes the full address, whereas PostToServer takes the path alone and adds the
        // server's address itself.
        cm->StartCoroutine(cm->MakeServerCallString(String::New(server.Address(path)), recorder->OnText(),
                                                    recorder->OnError(), useToken));
    }
};
} // namespace

TEST_F(RequestMachineryTest, APostCarriesItsBodyTypeAndUtf8LengthToThePathAndQuery)
{
    Post("{}", "losePopup", false);
    Post("{\"b\":\"\xC3\xA9\"}", "losePopup", false);
    ASSERT_TRUE(WaitForReplies(2));
    const std::vector<StandInGameServer::Request> sent = server.RequestsTo("losePopup");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].method, "POST");
    // The question mark is there even without a token, so the address in the log lines below ends
    // with it too.
    EXPECT_EQ(sent[0].target, "/losePopup?");
    EXPECT_EQ(sent[0].body, "{}");
    EXPECT_EQ(sent[0].Header("content-type"), "application/json");
    EXPECT_EQ(sent[0].Header("content-length"), "2");
    EXPECT_EQ(sent[1].Header("content-length"), "10");  // nine letters, the é two bytes
    EXPECT_EQ(recorder->texts, (std::vector<std::string>{"{}", "{}"}));
    // The two posts differ in their data, so this line matches only the first. The two lines after
    // it leave the data out and count both.
    EXPECT_EQ(LinesStartingWith("Conn:---:PostToServer => url= " + server.Address("losePopup?") + "  data={}"), 1u);
    EXPECT_EQ(LinesStartingWith("Conn:---:PostToServer RESPONSE=> url= " + server.Address("losePopup?") + "{}"), 2u);
    EXPECT_EQ(LinesStartingWith("Conn:---:Response => {}"), 2u);
}

TEST_F(RequestMachineryTest, ATokenGetWithoutATokenIsStillSentAfterItsErrorLine)
{
    Get("showPromo", true);
    ASSERT_TRUE(WaitForReplies(1));
    ASSERT_EQ(server.Requests().size(), 1u);
    // A missing token doesn't stop the request: it goes out with an empty token value, and only
    // the log tells of it.
    EXPECT_EQ(server.Requests()[0].target, "/showPromo?token=");
    EXPECT_EQ(LinesStartingWith("TOKEN IS EMPTY"), 1u);
    EXPECT_EQ(LinesStartingWith("--- Check unauth False refresh? False"), 1u);
    EXPECT_EQ(LinesStartingWith("Conn:---:CallToServer => " + server.Address("showPromo?token=")), 1u);
}

TEST_F(RequestMachineryTest, OfflineRequestsAnswerInsideTheCallAndSendNothing)
{
    // A connection still being tested already counts as offline.
    InternetVerifier::connectionStatus = InternetVerifier::ConnectionStatus::TESTING;
    EXPECT_TRUE(cm->Offline());
    Post("{}", "sync", true);
    Get("levels", false);
    // The two calls answer differently when offline: the post with empty text, the GET with an
    // empty JSON object. Both go to the text callback, not to the error one.
    EXPECT_EQ(recorder->texts, (std::vector<std::string>{"", "{}"}));  // before any frame
    EXPECT_TRUE(recorder->errors.empty());
    EXPECT_EQ(LinesStartingWith("Conn - Offline"), 2u);
    // Running the frames afterwards shows that nothing was held back to be sent later.
    StepUntilQuiet(m_Player);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(RequestMachineryTest, FailedAndEmptyAnswersReachTheirCallbacks)
{
    server.Queue("sync", StandInGameServer::Status(500, "Internal Server Error", "oops"));
    StandInGameServer::Response cut = StandInGameServer::Body(std::string(4000, 'x'));
    // The connection closes after 10 of the 4000 bytes, so the request fails in transit and not by
    // its status. Its error text isn't fixed, which is why it is only checked for not being empty.
    cut.closeAfter = 10;
    server.Queue("levels", cut);
    server.Queue("showPromo", StandInGameServer::Body(""));
    server.Queue("losePopup", StandInGameServer::Body(""));
    Post("{}", "sync", false);
    Get("levels", false);
    ASSERT_TRUE(WaitForReplies(2));
    // Started only after the two failures have been answered. The count given to WaitForReplies
    // runs over the whole test, so it now waits for 4 and not for 2.
    Get("showPromo", false);
    Post("{}", "losePopup", false);
    ASSERT_TRUE(WaitForReplies(4));
    ASSERT_EQ(recorder->errors.size(), 2u);
    EXPECT_EQ(recorder->errors[0], "500: internal server error");
    EXPECT_FALSE(recorder->errors[1].empty());
    // An empty body is not an error: it reaches the text callback as "" and leaves a log line.
    EXPECT_EQ(recorder->texts, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(LinesStartingWith("Empty reposnse from server for request " + server.Address("showPromo")), 1u);
    EXPECT_EQ(LinesStartingWith("Empty reposnse from server for request url= " + server.Address("losePopup?") +
                                "  data={}"),
              1u);
    EXPECT_EQ(LinesStartingWith("Conn:---:Error => 500: internal server error"), 1u);
}

TEST_F(RequestMachineryTest, AnExpiredTokenIsRenewedOnceAndTheRequestResentWithTheNewOne)
{
    ASSERT_TRUE(Register());
    const std::string first = server.IssuedTokens().at(0);
    server.ExpireTokens();
    Post("{}", "levels", true);
    // The registration's reply counts as well: one for Register() and one for the post. The
    // refused first answer is not passed on, so it adds none.
    ASSERT_TRUE(WaitForReplies(2));
    EXPECT_EQ(recorder->texts, std::vector<std::string>{"{}"});
    EXPECT_TRUE(recorder->errors.empty());
    ASSERT_EQ(server.IssuedTokens().size(), 2u);
    const std::string second = server.IssuedTokens()[1];
    const std::vector<StandInGameServer::Request> sent = server.RequestsTo("levels");
    ASSERT_EQ(sent.size(), 2u);
    // The same request is sent twice, first with the expired token and then with the renewed one.
    // The caller sees a single answer.
    EXPECT_EQ(sent[0].target, "/levels?token=" + first);
    EXPECT_EQ(sent[1].target, "/levels?token=" + second);
    EXPECT_EQ(cm->_accessToken->ToUTF8(), second);
    EXPECT_FALSE(cm->refreshingToken);
    EXPECT_EQ(LinesStartingWith("Token expired, reregistering with the server with user id 1000"), 1u);
    // Both registrations' answers and the first answer to the request; the resend logs none.
    EXPECT_EQ(LinesStartingWith("Conn:---:PostToServer RESPONSE=> url= "), 3u);
    EXPECT_EQ(LinesStartingWith("Conn:---:PostToServer => url= " + server.Address("levels?token=")), 2u);

    // The same for a GET: a token is added to the resend.
    server.ExpireTokens();
    // Sent without a token, so the first answer is again the expired one. Register() and the two
    // renewals have issued three tokens by the end, and the resend carries the one at index 2.
    Get("friends/playing", false);
    ASSERT_TRUE(WaitForReplies(3));
    const std::vector<StandInGameServer::Request> gets = server.RequestsTo("friends/playing");
    ASSERT_EQ(gets.size(), 2u);
    EXPECT_EQ(gets[0].target, "/friends/playing");
    EXPECT_EQ(gets[1].target, "/friends/playing?token=" + server.IssuedTokens().at(2));
    EXPECT_EQ(recorder->texts.back(), R"({"data":[{"id":"f1","name":"Friend"}]})");
}

TEST_F(RequestMachineryTest, ASecondExpiredAnswerIsDispatchedAsItCameWithoutAnotherRenewal)
{
    ASSERT_TRUE(Register());
    // The first 401 starts the renewal and the second one answers the resend. A client that
    // renewed on each 401 could go round forever, so the second is handed to the caller as an
    // error.
    server.Queue("sync", StandInGameServer::Status(401, "Unauthorized"));
    server.Queue("sync", StandInGameServer::Status(401, "Unauthorized"));
    Post("{}", "sync", true);
    ASSERT_TRUE(WaitForReplies(2));
    StepUntilQuiet(m_Player);
    EXPECT_EQ(recorder->errors, std::vector<std::string>{"401: unauthorized"});
    // One registration from Register() and one from the renewal; a third would mean that the
    // second 401 had renewed again.
    EXPECT_EQ(server.RequestsTo("register").size(), 2u);
    EXPECT_EQ(server.RequestsTo("sync").size(), 2u);
}

TEST_F(RequestMachineryTest, AFailedRenewalEndsTheWaitingRequestWithItsErrorAndFreesLaterOnes)
{
    ASSERT_TRUE(Register());
    server.ExpireTokens();
    // The renewal itself is answered normally, but its body reports an error. The waiting post
    // then ends with that text instead of its own 401, and it is not resent.
    server.Queue("register", StandInGameServer::Body(R"({"Error":"server busy","User":null,"Token":null})"));
    Post("{}", "sync", true);
    ASSERT_TRUE(WaitForReplies(2));
    EXPECT_EQ(recorder->errors, std::vector<std::string>{"server busy"});
    EXPECT_TRUE(recorder->texts.empty());
    // This flag has to be cleared after a failed renewal too. If it stayed set, later expired
    // answers would be passed on as errors and no token would be renewed again.
    EXPECT_FALSE(cm->refreshingToken);
    EXPECT_EQ(server.RequestsTo("sync").size(), 1u);

    // The next expired answer renews again.
    Post("{}", "sync", true);
    // The queued answer has been used up, so this renewal succeeds and the post is resent. The
    // replies are now the registration, the failed post and this one.
    ASSERT_TRUE(WaitForReplies(3));
    ASSERT_EQ(recorder->texts.size(), 1u);
    EXPECT_NE(recorder->texts[0].find("\"Error\":\"\""), std::string::npos);
}

TEST_F(RequestMachineryTest, TheProbeAnswersWhetherItsAddressAnsweredWithoutError)
{
    cm->_probeAddress = String::New(server.Address("showPromo"));
    cm->TestConnection(recorder->OnFlag());
    ASSERT_TRUE(WaitForReplies(1));
    cm->_probeAddress = String::New(server.Address("nothing-here"));
    cm->StartCoroutine(cm->MakeTestCall(recorder->OnFlag()));
    ASSERT_TRUE(WaitForReplies(2));
    EXPECT_EQ(recorder->flags, (std::vector<bool>{true, false}));
    EXPECT_EQ(LinesStartingWith("Conn:---:TestConnectivity => " + server.Address("nothing-here")), 1u);
}

TEST_F(RequestMachineryTest, TheClientIsInitializedOnceItHoldsAToken)
{
    EXPECT_FALSE(cm->Initialized());
    EXPECT_FALSE(cm->Connected());
    // Before registration the client already holds the new player's record with its 1000 coins.
    // The 1000 checked after it is the user id from the server, not the coins.
    EXPECT_EQ(cm->currentUser->Coins(), 1000);
    ASSERT_TRUE(Register());
    EXPECT_TRUE(cm->Initialized());
    EXPECT_TRUE(cm->Connected());
    EXPECT_EQ(cm->currentUser->Username(), 1000);
}

TEST_F(RequestMachineryTest, ARequestExpiredDuringAnotherOnesRenewalIsDispatchedAsItCame)
{
    ASSERT_TRUE(Register());
    server.ExpireTokens();
    // Both posts go out with the expired token. The first 401 starts the renewal; the second
    // arrives while that is running, so it neither waits nor renews but ends as an error.
    Post("{}", "levels", true);
    Post("{}", "levels", true);
    ASSERT_TRUE(WaitForReplies(3));
    StepUntilQuiet(m_Player);
    EXPECT_EQ(recorder->texts, std::vector<std::string>{"{}"});
    EXPECT_EQ(recorder->errors, std::vector<std::string>{"401: unauthorized"});
    EXPECT_EQ(server.RequestsTo("register").size(), 2u);
    // Two first attempts and one resend. The post that ended with the 401 is not sent again.
    EXPECT_EQ(server.RequestsTo("levels").size(), 3u);
    EXPECT_EQ(LinesStartingWith("Token expired"), 1u);
}

TEST_F(RequestMachineryTest, AnExpiredTokenShowsByItsStatusLineOrTheLoadersErrorText)
{
    struct Case
    {
        const char16_t* error;  // null: none
        const char16_t* status;  // the value under "STATUS"; null: no such header
        bool expired;
    };
    // An HTTP/1.1 401 status line is enough, with or without an error text. Without that line,
    // only the loader's sentence with code -1012 and the curved apostrophe counts; "401:
    // unauthorized" alone does not, nor does an HTTP/1.0 status line.
    const Case cases[] = {
        {nullptr, u"HTTP/1.1 401 Unauthorized", true},
        {u"401: unauthorized", u"HTTP/1.1 401 Unauthorized", true},
        {u"The operation couldn\u2019t be completed. (NSURLErrorDomain error -1012.)", nullptr, true},
        {u"The operation couldn't be completed. (NSURLErrorDomain error -1012.)", nullptr, false},  // plain apostrophe
        {u"401: unauthorized", nullptr, false},
        {nullptr, u"HTTP/1.0 401 Unauthorized", false},
        {nullptr, u"HTTP/1.1 200 OK", false},
    };
    for (const Case& c : cases)
    {
        Ref<DivivUvozev::HeaderDictionary> headers = MakeRef<DivivUvozev::HeaderDictionary>();
        // An unrelated header is present in each case, so a missing status is tested on a
        // dictionary that isn't empty.
        headers->Set(String::New(u"CONTENT-TYPE"), String::New(u"text/plain"));
        if (c.status)
            headers->Set(String::New(u"STATUS"), String::New(c.status));
        // The check takes a raw pointer, so the text is held here for as long as the call runs.
        // Null stands for a request without an error.
        Ref<String> error = c.error ? String::New(c.error) : nullptr;
        EXPECT_EQ(ConnectionManager::IsExpiredTokenAnswer(error.Get(), *headers), c.expired)
            << (c.error ? String::New(c.error)->ToUTF8() : "") << " / " << (c.status ? String::New(c.status)->ToUTF8() : "");
    }
}
