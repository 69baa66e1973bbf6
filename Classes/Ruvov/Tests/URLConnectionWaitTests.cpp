// A thread that sleeps on its own transfers instead of pumping in a loop.
#include "Classes/Ruvov/Testing/LoopbackHTTPServer.h"
#include "Classes/Ruvov/URLConnection.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace std::chrono_literals;

struct Recorder : URLConnectionDelegate
{
    std::vector<std::string> reports;
    std::string body;
    void DidReceiveResponse(URLConnection&, const URLResponse& response) override
    {
        reports.push_back("response " + std::to_string(response.statusCode));
    }
    void DidReceiveData(URLConnection&, const uint8_t* data, size_t size) override
    {
        reports.push_back("data");
        body.append(reinterpret_cast<const char*>(data), size);
    }
    void DidFailWithError(URLConnection&, const std::string&) override { reports.push_back("failed"); }
    void DidFinishLoading(URLConnection&) override { reports.push_back("finished"); }
};

// A 4000-byte body that pauses for the given time after its first 1000
// bytes; returns the body.
std::string RespondWithPausedBody(LoopbackHTTPServer& server, int pauseMilliseconds)
{
    LoopbackHTTPServer::Response response;
    response.body = std::string(4000, 'x');
    response.pauseAfter = 1000;
    response.pauseMilliseconds = pauseMilliseconds;
    server.Respond(response);
    return response.body;
}

// A loopback URL whose port was just bound and let go: nothing listens
// there, so the connection is refused on the transfer thread.
std::string RefusedLoopbackURL()
{
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    EXPECT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    EXPECT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), length), 0);
    EXPECT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    close(listener);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/refused";
}

TEST(URLConnectionWait, WithNothingInFlightTheWaitTimesOut)
{
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(WaitForURLConnectionReports(2ms));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 2ms);
}

// The paused body sends its data reports well before the last one: the wait
// ends only with the finish, and every report is delivered in order after it.
TEST(URLConnectionWait, TheWaitEndsWithTheLastReportAndKeepsTheOrder)
{
    LoopbackHTTPServer server;
    const std::string body = RespondWithPausedBody(server, 50);
    Recorder recorder;
    URLRequest request;
    request.url = server.URL("/paused");
    URLConnection connection(request, &recorder);
    ASSERT_TRUE(WaitForURLConnectionReports(10s));
    PumpURLConnections();
    ASSERT_GE(recorder.reports.size(), 3u);
    EXPECT_EQ(recorder.reports.front(), "response 200");
    EXPECT_EQ(recorder.reports.back(), "finished");
    for (size_t i = 1; i + 1 < recorder.reports.size(); ++i)
        EXPECT_EQ(recorder.reports[i], "data");
    EXPECT_EQ(recorder.body, body);
    // Delivered: nothing ended waits any more.
    EXPECT_FALSE(WaitForURLConnectionReports(1ms));
}

TEST(URLConnectionWait, AFailureEndsTheWait)
{
    Recorder recorder;
    URLRequest request;
    request.url = "http://wait.classroom.invalid/";
    URLConnection connection(request, &recorder);
    ASSERT_TRUE(WaitForURLConnectionReports(10s));
    PumpURLConnections();
    EXPECT_EQ(recorder.reports, std::vector<std::string>{"failed"});
}
// Waiting for every connection to be answered: a slow body, a quick one and
// a failure all end before the wait does, and their reports are there for
// the next pump; with none left, the wait ends at once.
TEST(URLConnectionWait, TheWaitForAnswersEndsOnceEveryConnectionHasEnded)
{
    LoopbackHTTPServer server;
    server.SetHandler([](const LoopbackHTTPServer::Request& request) {
        LoopbackHTTPServer::Response response;
        response.body = std::string(2000, 'x');
        if (request.target == "/slow")
        {
            response.pauseAfter = 500;
            response.pauseMilliseconds = 100;
        }
        return response;
    });
    const std::vector<std::string> urls{server.URL("/slow"), server.URL("/quick"), RefusedLoopbackURL()};
    std::vector<Recorder> recorders(urls.size());
    std::vector<std::unique_ptr<URLConnection>> connections;
    for (size_t i = 0; i < urls.size(); ++i)
    {
        URLRequest request;
        request.url = urls[i];
        connections.push_back(std::make_unique<URLConnection>(request, &recorders[i]));
    }
    ASSERT_TRUE(WaitForURLConnectionsToAnswer(10s));
    PumpURLConnections();
    for (size_t i = 0; i < urls.size(); ++i)
    {
        ASSERT_FALSE(recorders[i].reports.empty()) << urls[i];
        EXPECT_EQ(recorders[i].reports.back(), i + 1 < urls.size() ? "finished" : "failed") << urls[i];
    }
    EXPECT_EQ(recorders[0].body, std::string(2000, 'x'));
    // Every connection has ended, so nothing could end the wait later: it
    // answers true only when none is counted any more.
    EXPECT_TRUE(WaitForURLConnectionsToAnswer(10s));
}

// A connection whose body is still on its way holds the wait; once it is
// cancelled nothing is left to wait for, and it reports nothing more.
TEST(URLConnectionWait, ATransferUnderWayHoldsTheWaitForAnswersUntilItIsCancelled)
{
    LoopbackHTTPServer server;
    RespondWithPausedBody(server, 300);
    Recorder recorder;
    URLRequest request;
    request.url = server.URL("/paused");
    URLConnection connection(request, &recorder);
    EXPECT_FALSE(WaitForURLConnectionsToAnswer(20ms));
    connection.Cancel();
    EXPECT_TRUE(WaitForURLConnectionsToAnswer(1ms));
    PumpURLConnections();
    EXPECT_EQ(recorder.reports, std::vector<std::string>{});
}

// A 401 with a Basic challenge, answered by the delegate at the pump.
struct ChallengeCase
{
    const char* name;
    std::function<void(URLConnection&, URLAuthenticationChallenge&)> answer;
    std::vector<std::string> reports; // all of them, once the answer has ended
};

struct ChallengeAnswerer : Recorder
{
    const ChallengeCase* answering = nullptr;
    void WillSendRequestForAuthenticationChallenge(URLConnection& connection,
                                                   URLAuthenticationChallenge& challenge) override
    {
        reports.push_back("challenge");
        answering->answer(connection, challenge);
    }
};

// The wait ends while the challenge waits for the delegate; once the pump
// has answered it, it ends only when that answer's end is queued (or at
// once when nothing more will come).
TEST(URLConnectionWait, AChallengeEndsTheWaitAndItsAnswerHoldsItUntilTheEnd)
{
    const std::vector<ChallengeCase> cases{
        {"answered with a credential",
         [](URLConnection&, URLAuthenticationChallenge& challenge) { challenge.UseCredential("ann", "s3cret"); },
         {"challenge", "response 200", "data", "finished"}},
        {"default handling",
         [](URLConnection&, URLAuthenticationChallenge& challenge) { challenge.PerformDefaultHandling(); },
         {"challenge", "response 401", "data", "finished"}},
        {"challenge cancelled", [](URLConnection&, URLAuthenticationChallenge& challenge) { challenge.Cancel(); },
         {"challenge", "failed"}},
        {"connection cancelled, then answered",
         [](URLConnection& connection, URLAuthenticationChallenge& challenge) {
             connection.Cancel();
             challenge.UseCredential("ann", "s3cret");
         },
         {"challenge"}},
    };
    for (const ChallengeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        LoopbackHTTPServer server;
        server.DemandBasicAuthentication("ann", "s3cret");
        ChallengeAnswerer answerer;
        answerer.answering = &c;
        URLRequest request;
        request.url = server.URL("/private");
        URLConnection connection(request, &answerer);
        ASSERT_TRUE(WaitForURLConnectionsToAnswer(10s));
        PumpURLConnections();
        ASSERT_EQ(answerer.reports, std::vector<std::string>{"challenge"});
        EXPECT_TRUE(WaitForURLConnectionsToAnswer(10s));
        PumpURLConnections();
        EXPECT_EQ(answerer.reports, c.reports);
    }
}
} // namespace
