// A request run on the calling thread answers what a connection delivers for
// it (its last response's status and its body), and can be abandoned.
#include "Classes/Ruvov/Testing/LoopbackHTTPServer.h"
#include "Classes/Ruvov/Testing/PumpUntil.h"
#include "Classes/Ruvov/URLConnection.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Runs the same request two ways, directly through PerformURLRequest and through a URLConnection
// whose reports a recording delegate gathers while PumpUntil runs. Both helpers boil the outcome
// down to a pair of status and body, so a test can compare the two routes with each other and with
// literal values. A loopback server answers the HTTP requests that succeed, and its paused
// response gives the stop, time limit and nesting tests a transfer that lasts long enough to be
// interrupted or overlapped.
struct Delivered : URLConnectionDelegate
{
    int status = 0;
    std::string body;
    bool done = false;
    void DidReceiveResponse(URLConnection&, const URLResponse& response) override
    {
        status = response.statusCode;
        // A further response starts the body afresh, so that only the last one's status and body
        // remain.
        body.clear();
    }
    void DidReceiveData(URLConnection&, const uint8_t* data, size_t size) override
    {
        body.append(reinterpret_cast<const char*>(data), size);
    }
    void DidFailWithError(URLConnection&, const std::string&) override
    {
        // A failure drops what had already arrived, which makes the pair {0, ""}, the same answer
        // the tests expect from PerformURLRequest.
        status = 0;
        body.clear();
        done = true;
    }
    void DidFinishLoading(URLConnection&) override { done = true; }
};

std::pair<int, std::string> ThroughAConnection(const URLRequest& request)
{
    Delivered delivered;
    // Declared after the delegate it points to, so it is destroyed first.
    URLConnection connection(request, &delivered);
    // EXPECT and not ASSERT: a gtest ASSERT returns without a value, which this function cannot
    // do.
    EXPECT_TRUE(PumpUntil([&] { return delivered.done; }));
    return {delivered.status, delivered.body};
}

std::pair<int, std::string> OnThisThread(const URLRequest& request)
{
    // Not empty at the start, so a failed request that left the body untouched would show as
    // "stale" where the cases expect "".
    std::string body = "stale";
    const int status = PerformURLRequest(request, body, [] { return false; });
    return {status, body};
}

// 100 bytes, with a pause of 0.6 s after the first 10.
LoopbackHTTPServer::Response PausingResponse()
{
    LoopbackHTTPServer::Response response;
    response.body = std::string(100, 's');
    response.pauseAfter = 10;
    response.pauseMilliseconds = 600;
    return response;
}

URLRequest Get(const std::string& url)
{
    URLRequest request;
    request.url = url;
    request.timeoutInterval = 10;
    return request;
}

TEST(PerformURLRequest, AnswersWhatAConnectionDelivers)
{
    LoopbackHTTPServer server;
    // The target picks the outcome. /moved sends the client back to this server, where /final
    // falls to the last branch and gives "body of /final"; /broken closes after 100 of its 5000
    // bytes.
    server.SetHandler([&](const LoopbackHTTPServer::Request& request) {
        LoopbackHTTPServer::Response response;
        if (request.target == "/missing")
            response = {404, "Not Found", {}, "no such page"};
        else if (request.target == "/moved")
            response = {302, "Found", {{"Location", server.URL("/final")}}, "moved"};
        else if (request.target == "/broken")
            response.body = std::string(5000, 'b'), response.closeAfter = 100;
        else
            response.body = "body of " + request.target;
        return response;
    });
    const std::string file = testing::TempDir() + "/perform-url-request.txt";
    std::ofstream(file) << "file bytes";
    const struct
    {
        const char* name;
        std::string url;
        int status;
        std::string body;
    } cases[] = {
        {"a page", server.URL("/page"), 200, "body of /page"},
        {"an error page", server.URL("/missing"), 404, "no such page"},
        {"a redirect, followed", server.URL("/moved"), 200, "body of /final"},
        {"a body cut short", server.URL("/broken"), 0, ""},
        {"a reserved host", "http://shelf.invalid/x", 0, ""},
        {"no URL", "", 0, ""},
        {"a file", "file://" + file, 200, "file bytes"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OnThisThread(Get(c.url)), (std::pair<int, std::string>{c.status, c.body}));
        // The line above pins the literal answer; this one checks that both routes agree on it.
        EXPECT_EQ(OnThisThread(Get(c.url)), ThroughAConnection(Get(c.url)));
    }
    std::remove(file.c_str());
}

TEST(PerformURLRequest, ABasicChallengeAnswersTheRefusalAndAStopIsAFailure)
{
    LoopbackHTTPServer server;
    server.DemandBasicAuthentication("user", "secret");
    EXPECT_EQ(OnThisThread(Get(server.URL("/guarded"))).first, 401);
    EXPECT_EQ(OnThisThread(Get(server.URL("/guarded"))), ThroughAConnection(Get(server.URL("/guarded"))));

    LoopbackHTTPServer slow;
    slow.Respond(PausingResponse());
    const auto start = std::chrono::steady_clock::now();
    std::string body;
    // The question turns true 30 ms after the start, while the server holds back the last 90 bytes
    // for 600 ms.
    const int status = PerformURLRequest(Get(slow.URL("/slow")), body, [&] {
        return std::chrono::steady_clock::now() - start > std::chrono::milliseconds(30);
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(body, "");
    // The bound lies between the 30 ms stop and the 600 ms pause, so a request that sat out the
    // pause would fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(400)) << "stopped, not waited out";
}
TEST(PerformURLRequest, NoOptionOfOneRequestCarriesIntoTheNextOnTheSameThread)
{
    LoopbackHTTPServer server;
    // Sets a method, a body, a header and a short limit, each of which the following GET would
    // show if it stayed behind on the thread.
    URLRequest put = Get(server.URL("/put"));
    put.method = "PUT";
    put.body = {'a', 'b'};
    put.headers["X-First"] = "1";
    put.timeoutInterval = 0.3;
    EXPECT_EQ(OnThisThread(put).first, 200);
    URLRequest get = Get(server.URL("/get"));
    get.timeoutInterval = 0;
    EXPECT_EQ(OnThisThread(get).first, 200);
    const std::vector<LoopbackHTTPServer::Request> seen = server.Requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].method, "PUT");
    EXPECT_EQ(seen[1].method, "GET");
    EXPECT_EQ(seen[1].body, "");
    EXPECT_EQ(seen[1].Header("x-first"), "");

    // The first request's 0.3 s limit is not the next one's: it has none.
    LoopbackHTTPServer slow;
    slow.Respond(PausingResponse());
    URLRequest patient = Get(slow.URL("/slow"));
    patient.timeoutInterval = 0;
    // Repeats the PUT so that its 0.3 s limit is the latest one used on this thread. Were it
    // carried over, the next request would end inside the 0.6 s pause and answer no 200.
    EXPECT_EQ(OnThisThread(put).first, 200);
    EXPECT_EQ(OnThisThread(patient), std::make_pair(200, std::string(100, 's')));
}

// A request made while the thread's own handle runs a transfer (from the
// running one's stop question) gets a handle of its own; both end whole and
// the thread's handle serves the next request.
TEST(PerformURLRequest, ARequestMadeWhileTheThreadsHandleIsBusyGetsOneOfItsOwn)
{
    LoopbackHTTPServer slow;
    slow.Respond(PausingResponse());
    LoopbackHTTPServer server;
    std::pair<int, std::string> inner;
    bool asked = false;
    std::string outer;
    const int status = PerformURLRequest(Get(slow.URL("/outer")), outer, [&] {
        // The stop question can be asked many times during one transfer; the flag, set before the
        // nested call, keeps it to a single inner request.
        if (!asked)
        {
            asked = true;
            inner = OnThisThread(Get(server.URL("/inner")));
        }
        return false;
    });
    ASSERT_TRUE(asked);
    EXPECT_EQ(inner.first, 200);
    EXPECT_EQ(std::make_pair(status, outer), std::make_pair(200, std::string(100, 's')));
    EXPECT_EQ(OnThisThread(Get(server.URL("/after"))).first, 200);
    const std::vector<LoopbackHTTPServer::Request> seen = server.Requests();
    // The outer request went to the other server, so this one has seen just the nested request and
    // the one made afterwards.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].target, "/inner");
    EXPECT_EQ(seen[1].target, "/after");
}
} // namespace
