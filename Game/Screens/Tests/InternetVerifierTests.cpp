// The internet verifier's loop through the player's frames against the
// loopback server: the status while and after each probe, the one-shot
// callback at the first result or after 5 s, and the event at every result.
#include "Classes/Ruvov/Testing/LoopbackHTTPServer.h"
#include "Game/Data/Testing/ReplyRecorder.h"
#include "Game/Kit/Testing/KitDownloads.h"
#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Game/Kit/ZQUNetworkCheck.h"
#include "Game/Screens/InternetVerifier.h"
#include "ScriptAPI/Core/Time.h"

namespace
{
using Status = InternetVerifier::ConnectionStatus;

// The loopback server plays the checked address and the recorder notes both kinds of reply:
// `flags` from the status event and `done` from the callback given to Init. Tests choose the
// server's reply with Answer before they call Init, so that the first probe meets it.
class InternetVerifierTest : public KitPlayerTest
{
protected:
    void SetUp() override
    {
        KitPlayerTest::SetUp();
        DataTests::RegisterDataTestImage();
        InstallKitDownloads();
        ZQUNetworkCheck::SetUrlToCheck(System::String::New(server.URL("/ping")));
        verifier = InternetVerifier::Instance();
        recorder = MakeRef<DataTests::ReplyRecorder>();
        verifier->OnInternetStatusChanged += InternetVerifier::StatusHandler::New<&DataTests::ReplyRecorder::Flag>(recorder);
    }
    void Answer(int status, int pauseMilliseconds = 0)
    {
        LoopbackHTTPServer::Response response;
        response.status = status;
        response.reason = status == 200 ? "OK" : "Server Error";
        response.body = "pong";
        // Without a pause the position is npos, which the four-byte body never reaches; with one
        // it is 0.
        response.pauseAfter = pauseMilliseconds ? 0 : std::string::npos;
        response.pauseMilliseconds = pauseMilliseconds;
        server.Respond(response);
    }
    LoopbackHTTPServer server;
    Ref<InternetVerifier> verifier;
    Ref<DataTests::ReplyRecorder> recorder;
};
} // namespace

TEST_F(InternetVerifierTest, EachProbeSetsTheStatusAndRaisesTheEventWhileTheCallbackRunsOnce)
{
    Answer(200);
    verifier->Init(recorder->OnDone());
    EXPECT_EQ(InternetVerifier::connectionStatus, Status::TESTING);
    EXPECT_FALSE(InternetVerifier::HasInternetConnection());
    ASSERT_TRUE(StepUntil(m_Player, [&] { return recorder->flags.size() == 1; }));
    EXPECT_EQ(InternetVerifier::connectionStatus, Status::ON);
    EXPECT_TRUE(InternetVerifier::HasInternetConnection());
    EXPECT_EQ(recorder->done, 1);

    Answer(500);
    // Taken once the first result is in, so the 10 s below is the gap between two results.
    const float first = DivivUvozev::Time::time();
    // The step limit makes a second result that never comes fail at the assert instead of hanging
    // the test.
    for (int i = 0; i < 80 && recorder->flags.size() < 2; ++i)
        StepPumping(m_Player, 1, 0.25, 15);
    ASSERT_EQ(recorder->flags, (std::vector<bool>{true, false}));
    EXPECT_GE(DivivUvozev::Time::time() - first, 10.0f);
    EXPECT_EQ(InternetVerifier::connectionStatus, Status::OFF);
    EXPECT_EQ(recorder->done, 1);  // never again
}

TEST_F(InternetVerifierTest, AProbeThatDoesNotAnswerStillRunsTheCallbackAfterFiveSeconds)
{
    // The server holds its reply for 1.5 s of real time while the player's clock moves by the
    // steps below. The 5 s must pass on that clock first, which is why the status is still TESTING
    // and no flag has arrived when the callback runs.
    Answer(200, 1500);
    verifier->Init(recorder->OnDone());
    const float start = DivivUvozev::Time::time();
    for (int i = 0; i < 40 && recorder->done == 0; ++i)
        StepPumping(m_Player, 1, 0.25, 5);
    ASSERT_EQ(recorder->done, 1);
    EXPECT_GE(DivivUvozev::Time::time() - start, 5.0f);
    EXPECT_EQ(InternetVerifier::connectionStatus, Status::TESTING);
    EXPECT_TRUE(recorder->flags.empty());
}
