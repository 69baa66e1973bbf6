// The network check through the player's frames against the shell's
// loopback server: the polling loop's 5 s rest after each finished probe,
// one-shot checks with their callbacks, the blocking probe, and the
// verifier's answer for HasInternetConnection.
#include <atomic>

#include "Platform/ScriptRuntime/Runtime.h"
#include "Classes/Ruvov/Testing/LoopbackHTTPServer.h"
#include "Game/Kit/Testing/KitDownloads.h"
#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Game/Kit/ZQUNetworkCheck.h"
#include "Game/Screens/InternetVerifier.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/Reflection.h"
#include "ScriptAPI/Core/Time.h"

namespace
{
using DivivUvozev::Time;
using System::String;

// A callback target for the one-shot checks. It is registered with the script runtime under a name
// so that its method can be bound into a System::Action.
class ProbeListener : public System::Object
{
public:
    // Shared by all listeners and kept between tests in one process, hence the clear in SetUp. The
    // answers stand in the order they arrived.
    static inline std::vector<bool> heard;
    void Heard(bool online) { heard.push_back(online); }
};

class NetworkCheckTest : public KitPlayerTest
{
protected:
    void SetUp() override
    {
        KitPlayerTest::SetUp();
        // The first class's shell, kept by the runtime's state, says whether this ran.
        if (!ScriptRuntime::ClassOf<ProbeListener>()->registered)
        {
            ScriptRuntime::ClassBuilder<ProbeListener>(ScriptRuntime::CreateImage("GameKitTests.dll"))
                .Name("KitTests", "ProbeListener")
                .Method<&ProbeListener::Heard>("Heard");
        }
        ProbeListener::heard.clear();
        InstallKitDownloads();
        Answer(200);
        // Set before any test calls Instance(), because Awake starts the polling loop and its
        // first probe must already go to the loopback server.
        ZQUNetworkCheck::SetUrlToCheck(String::New(server.URL("/")));
    }
    // Sets the answer for the probes that follow; tests call it again midway to change the
    // outcome. Any status but 200 gets the same reason text, so the status alone tells a 404 from
    // a 500.
    void Answer(int status)
    {
        LoopbackHTTPServer::Response response;
        response.status = status;
        response.reason = status == 200 ? "OK" : "Server Error";
        response.body = "page";
        server.Respond(response);
    }
    // Game seconds at which each probe reached the server, over this many
    // quarter-second frames.
    std::vector<float> ProbeTimes(int frames)
    {
        // The list starts empty while the server keeps its earlier requests. A second call in one
        // test would stamp all the old ones with its first frame's time, so only the first call's
        // times are usable.
        std::vector<float> times;
        for (int i = 0; i < frames; ++i)
        {
            StepPumping(m_Player, 1, 0.25, 15);
            // Each request is stamped with the time of the frame after which it was first seen, so
            // a time can be late by up to a quarter of a second.
            while (times.size() < server.Requests().size())
                times.push_back(Time::time());
        }
        return times;
    }
    // The probe is a non-public static method, so it is looked up by name with an empty parameter
    // list and called through the runtime. The helper returns void because the ASSERT macro needs
    // that, and a failed ASSERT leaves only the helper, not the calling test.
    static void BlockingProbe()
    {
        const ScriptRuntime::Method* probe =
            ScriptRuntime::FindMethod(ScriptRuntime::ClassOf<ZQUNetworkCheck>(), "UpdateNetworkStatusSync",
                                      ScriptRuntime::kBindingStatic | ScriptRuntime::kBindingNonPublic,
                                      std::span<System::Object* const>());
        ASSERT_NE(probe, nullptr);
        Ref<System::Exception> exception;
        ScriptRuntime::Invoke(probe, nullptr, nullptr, &exception);
        EXPECT_EQ(exception.Get(), nullptr);
    }
    // Each test has a fresh server, so request counts start at zero.
    LoopbackHTTPServer server;
};
} // namespace

TEST_F(NetworkCheckTest, PollingProbesAgainFiveSecondsAfterEachFinishedProbe)
{
    Answer(500);
    Ref<ZQUNetworkCheck> check = ZQUNetworkCheck::Instance();  // Awake starts the loop
    check->Init();                                             // a second start: no second loop
    // 68 frames of 0.25 s are 17 game seconds. Probes a little over 5 s apart fall near 0, 5, 10
    // and 15 s, which makes four; a second loop would add more.
    const std::vector<float> times = ProbeTimes(4 * 17);
    ASSERT_EQ(times.size(), 4u);
    for (size_t i = 1; i < times.size(); ++i)
    {
        EXPECT_GE(times[i] - times[i - 1], 5.0f) << i;
        EXPECT_LE(times[i] - times[i - 1], 7.0f) << i;  // the answer arrives within a few frames
    }
    EXPECT_FALSE(ZQUNetworkCheck::_isConnected);
    EXPECT_TRUE(ZQUNetworkCheck::_isTesting);

    Answer(200);
    // Six game seconds outlast the 5 s rest, so at least one probe meets the new answer.
    ProbeTimes(4 * 6);
    EXPECT_TRUE(ZQUNetworkCheck::_isConnected);
}

TEST_F(NetworkCheckTest, ASlowProbeDelaysTheNextOneByItsOwnLength)
{
    LoopbackHTTPServer::Response slow;
    slow.body = "slow page";
    slow.pauseAfter = 2;
    // At 15 ms a frame, 400 ms are about 27 frames, and 27 times 0.25 s is about 6.7 s.
    slow.pauseMilliseconds = 400;  // about 7 game seconds at these frames
    server.Respond(slow);
    ZQUNetworkCheck::Instance();
    // -1 means not finished yet. The finish is taken as the first frame in which the flag is true,
    // so the flag has to be false at the start.
    float finished = -1;
    std::vector<float> requests;
    // Thirty game seconds is only an upper limit: the slow download and the rest need about 12,
    // and the loop ends at the second request.
    for (int i = 0; i < 4 * 30 && requests.size() < 2; ++i)
    {
        StepPumping(m_Player, 1, 0.25, 15);
        while (requests.size() < server.Requests().size())
            requests.push_back(Time::time());
        if (finished < 0 && ZQUNetworkCheck::_isConnected)
            finished = Time::time();
    }
    ASSERT_EQ(requests.size(), 2u);
    ASSERT_GT(finished, requests[0] + 0.25f);  // the download itself took game time
    // A rest counted from the start of the probe would already be over after a download of about 7
    // s, and the second request would follow the finish almost at once.
    EXPECT_GE(requests[1] - finished, 5.0f);  // the rest counts from the finish
    EXPECT_LE(requests[1] - finished, 7.0f);
}

TEST_F(NetworkCheckTest, OneShotChecksEachCallTheirCallbackOnceAndLeaveTheFlag)
{
    Ref<ZQUNetworkCheck> check = ZQUNetworkCheck::Instance();
    // Lets the loop's first probe finish with a 200, so the flag is true and the count is one
    // before the one-shot checks begin.
    ASSERT_TRUE(StepUntil(m_Player, [&] { return server.Requests().size() == 1; }));
    StepUntilQuiet(m_Player);
    ASSERT_TRUE(ZQUNetworkCheck::_isConnected);
    Answer(404);
    Ref<ProbeListener> listener = MakeRef<ProbeListener>();
    // Both checks start before another frame runs, so their downloads overlap and each must still
    // reach its own callback.
    check->CheckInternetConnection(System::Action<bool>::New<&ProbeListener::Heard>(listener));
    check->CheckInternetConnection(System::Action<bool>::New<&ProbeListener::Heard>(listener));
    ASSERT_TRUE(StepUntil(m_Player, [&] { return ProbeListener::heard.size() == 2; }));
    StepUntilQuiet(m_Player);
    EXPECT_EQ(ProbeListener::heard, (std::vector<bool>{false, false}));
    // One polling probe and two one-shot checks; the loop is still resting and has added none.
    EXPECT_EQ(server.Requests().size(), 3u);
    EXPECT_TRUE(ZQUNetworkCheck::_isConnected);  // one-shot checks leave the polling flag

    // A null callback raises when its download finishes; the loop goes on.
    ClearLog();
    check->CheckInternetConnection(nullptr);
    ASSERT_TRUE(StepUntil(m_Player, [&] { return server.Requests().size() == 4; }));
    StepUntilQuiet(m_Player);
    bool reported = false;
    for (const std::string& message : Messages())
        reported |= message.find("NullReferenceException") != std::string::npos;
    EXPECT_TRUE(reported);
}

TEST_F(NetworkCheckTest, TheBlockingProbeSetsTheFlagFromTheAnswer)
{
    // No frame is stepped between the call and the check, so the flag must be set by the time the
    // probe returns.
    BlockingProbe();
    EXPECT_TRUE(ZQUNetworkCheck::_isConnected);
    Answer(404);
    BlockingProbe();
    EXPECT_FALSE(ZQUNetworkCheck::_isConnected);
    Answer(200);
    BlockingProbe();
    // The flag has to be true here, or the false expected after the refused connection would prove
    // nothing.
    ASSERT_TRUE(ZQUNetworkCheck::_isConnected);
    ZQUNetworkCheck::SetUrlToCheck(String::New("http://127.0.0.1:1/"));  // nothing listens
    BlockingProbe();
    EXPECT_FALSE(ZQUNetworkCheck::_isConnected);
}

TEST_F(NetworkCheckTest, HasInternetConnectionFollowsTheVerifierWhateverTheFlag)
{
    using Status = InternetVerifier::ConnectionStatus;
    EXPECT_EQ(InternetVerifier::connectionStatus, Status::OFF);
    // Two flags and three statuses give six combinations, each asked with both arguments. Only ON
    // answers true; TESTING counts as offline.
    for (const bool flag : {false, true})
        for (const auto& [status, online] : {std::pair{Status::ON, true}, {Status::OFF, false}, {Status::TESTING, false}})
        {
            ZQUNetworkCheck::_isConnected = flag;
            InternetVerifier::connectionStatus = status;
            EXPECT_EQ(ZQUNetworkCheck::HasInternetConnection(true), online);
            EXPECT_EQ(ZQUNetworkCheck::HasInternetConnection(false), online);
        }
    // This test never calls Instance(), so no polling loop runs and any request would have come
    // from the query itself.
    EXPECT_TRUE(server.Requests().empty());  // the query never probes
}
