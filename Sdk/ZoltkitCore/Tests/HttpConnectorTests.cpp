// The SDK's HTTP client over loopback: URL resolution, the status values,
// the double report on a failed status, synchronous downloads off the main
// thread and the percentage.
#include "Classes/Ruvov/Testing/PumpUntil.h"
#include "Platform/Application/Reachability.h"
#include "Sdk/ZoltkitCore/Testing/ZoltTestServer.h"
#include "Sdk/ZoltkitCore/Testing/ZoltkitCoreFixture.h"
#include "Sdk/ZoltkitCore/ZOLTHttpConnector.h"
#include "Sdk/ZoltkitCore/ZoltTaskRunner.h"

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
struct RecordingDelegate : IZOLTConnectorDelegate
{
    std::vector<std::string> calls;
    void downloadFailed() override { calls.push_back("failed"); }
    void downloadComplete(const std::optional<std::string>& data) override
    {
        calls.push_back(data ? "complete " + *data : "complete null");
    }
};

using HttpConnectorTest = ZoltkitCoreTest;

TEST(ZoltHttpConnectorResolve, RelativePathsJoinTheDomainWithOneSlash)
{
    struct Case
    {
        std::optional<std::string> domain;
        std::string path, expected;
    };
    const Case cases[] = {
        {"http://cdn.test", "rtc/gld.json", "http://cdn.test/rtc/gld.json"},
        {"http://cdn.test/", "rtc/gld.json", "http://cdn.test/rtc/gld.json"},
        {"http://cdn.test", "HTTP://other.test/a.zip", "HTTP://other.test/a.zip"},
        {"http://cdn.test", "https://other.test/a.zip", "https://other.test/a.zip"},
        {"", "plain", "plain"},
        {std::nullopt, "plain", "plain"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZOLTHttpConnector(c.domain).resolve(c.path), c.expected) << c.domain.value_or("(none)") << " " << c.path;
}

TEST_F(HttpConnectorTest, AFailedStatusReportsTwiceAndEndsFinished)
{
    ZoltTestServer server;
    server.Answer("/missing", 404, "not here");
    ZOLTHttpConnector connector(server.URL(""));
    auto delegate = std::make_shared<RecordingDelegate>();
    ASSERT_TRUE(connector.startDownload("missing", delegate));
    ASSERT_TRUE(PumpUntil([&] { return delegate->calls.size() == 2; }));
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"failed", "complete null"}));
    EXPECT_EQ(connector.status(), kZoltConnectorFinished);
    EXPECT_EQ(m_Log->CountContaining("Error: got 404 status response"), 1u);
}

TEST_F(HttpConnectorTest, ABodyArrivesWithItsPercentage)
{
    ZoltTestServer server;
    server.Answer("/data", 200, std::string(1000, 'x'));
    ZOLTHttpConnector connector(server.URL("/"));
    EXPECT_EQ(connector.getDownloadPercentage(), 0) << "no response yet";
    auto delegate = std::make_shared<RecordingDelegate>();
    ASSERT_TRUE(connector.startDownload("data", delegate));
    ASSERT_TRUE(PumpUntil([&] { return !delegate->calls.empty(); }));
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"complete " + std::string(1000, 'x')}));
    EXPECT_EQ(connector.status(), kZoltConnectorFinished);
    EXPECT_EQ(connector.getDownloadPercentage(), 100);

    LoopbackHTTPServer::Response unannounced;
    unannounced.body = "abc";
    unannounced.omitLength = true;
    server.Answer("/open", unannounced);
    ASSERT_TRUE(connector.startDownload("open", delegate));
    ASSERT_TRUE(PumpUntil([&] { return delegate->calls.size() == 2; }));
    EXPECT_EQ(delegate->calls[1], "complete abc");
    EXPECT_EQ(connector.getDownloadPercentage(), 0) << "no announced length";
}

TEST_F(HttpConnectorTest, ARelativePathWithoutADomainStartsNoRequest)
{
    for (const std::optional<std::string>& domain : {std::optional<std::string>(), std::optional<std::string>("")})
    {
        ZOLTHttpConnector connector(domain);
        auto delegate = std::make_shared<RecordingDelegate>();
        EXPECT_FALSE(connector.startDownload("rtc/config/apple/game/1.0/gld.json", delegate));
        EXPECT_EQ(connector.status(), kZoltConnectorNotCreated);
        EXPECT_FALSE(connector.startDownload("", delegate));
        PumpURLConnections();
        EXPECT_TRUE(delegate->calls.empty());
    }
    EXPECT_EQ(m_Log->CountContaining("ZOLTHttpConnector no domain to download rtc/config/apple/game/1.0/gld.json from"),
              2u);

    // A whole URL needs no domain.
    ZoltTestServer server;
    server.Answer("/whole", 200, "body");
    ZOLTHttpConnector connector;
    auto delegate = std::make_shared<RecordingDelegate>();
    ASSERT_TRUE(connector.startDownload(server.URL("/whole"), delegate));
    ASSERT_TRUE(PumpUntil([&] { return !delegate->calls.empty(); }));
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"complete body"}));
}

TEST_F(HttpConnectorTest, WithoutInternetNothingStarts)
{
    SetReachabilityFlags(ReachabilityFlagsFor(NotReachable));
    EXPECT_FALSE(ZOLTHttpConnector::connected());
    ZOLTHttpConnector connector(std::string("http://127.0.0.1:9/"));
    auto delegate = std::make_shared<RecordingDelegate>();
    EXPECT_FALSE(connector.startDownload("x", delegate));
    EXPECT_EQ(connector.status(), kZoltConnectorNoInternet);
    EXPECT_EQ(connector.startSyncDownload("http://127.0.0.1:9/x"), std::nullopt);
    PumpURLConnections();
    EXPECT_TRUE(delegate->calls.empty());
    SetReachabilityFlags(ReachabilityFlagsFor(ReachableViaWWAN));
    EXPECT_TRUE(ZOLTHttpConnector::connected()) << "cellular counts";
}

TEST_F(HttpConnectorTest, SynchronousDownloadsOnAWorkerThread)
{
    ZoltTestServer server;
    server.Answer("/ok", 200, "body");
    server.Answer("/bad", 500, "oops");
    ZOLTHttpConnector connector;
    std::optional<std::string> ok, bad;
    int badStatus = 0;
    std::thread worker([&] {
        ok = connector.startSyncDownload(server.URL("/ok"));
        bad = connector.startSyncDownload(server.URL("/bad"));
        badStatus = connector.status();
    });
    worker.join();
    EXPECT_EQ(ok, "body");
    EXPECT_EQ(bad, std::nullopt);
    EXPECT_EQ(badStatus, kZoltConnectorFailed);
    EXPECT_EQ(m_Log->CountContaining("Error: got 500 status response"), 1u);

    std::optional<std::string> refused = std::string("unset");
    std::thread closed([&] { refused = connector.startSyncDownload("http://127.0.0.1:1/none"); });
    closed.join();
    EXPECT_EQ(refused, std::nullopt);
    EXPECT_EQ(m_Log->CountContaining("Error: got 0 status response"), 1u) << "a transport failure has no status";
}
// The server goes while a request may still be arriving: its thread stops
// before the answers its handler reads are gone (a sanitizer build shows
// the fault; a plain one crashed now and then under load).
TEST_F(HttpConnectorTest, AServerGoneWithARequestInFlightStopsBeforeItsAnswers)
{
    for (int round = 0; round < 20; ++round)
    {
        auto server = std::make_unique<ZoltTestServer>();
        server->Answer("/slow", 200, "body");
        auto delegate = std::make_shared<RecordingDelegate>();
        ZOLTHttpConnector connector(server->URL("/"));
        ASSERT_TRUE(connector.startDownload("slow", delegate));
        if (round % 2)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        server.reset();
    }
}
} // namespace

namespace
{
// A loopback port that takes connections (the system's backlog does) and
// never answers.
class SilentPort
{
public:
    SilentPort()
    {
        m_Socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (m_Socket >= 0 && ::bind(m_Socket, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
            ::listen(m_Socket, 8) == 0 && ::getsockname(m_Socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            m_Port = ntohs(address.sin_port);
    }
    ~SilentPort()
    {
        if (m_Socket >= 0)
            ::close(m_Socket);
    }
    std::string URL(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_Port) + path; }

private:
    int m_Socket = -1;
    int m_Port = 0;
};

double MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
} // namespace

// A runner's task in a synchronous transfer counts as waiting: a quick answer
// keeps the order of the work; a server that never answers holds up neither
// Settle nor the work after it, and a shutdown ends the transfer as failed.
TEST_F(HttpConnectorTest, ATaskInATransferWaitsLikeAtAGateAndKeepsTheOrderOfQuickAnswers)
{
    ZoltTestServer live;
    live.Answer("/quick", 200, "quick-body");
    SilentPort silent;
    struct Case
    {
        const char* name;
        std::string url;
        std::vector<std::string> settled;  // what the tasks did once Settle returned
    };
    const Case cases[] = {
        {"a quick answer", live.URL("/quick"), {"first asks", "first got quick-body", "second runs"}},
        {"no answer", silent.URL("/never"), {"first asks", "second runs"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto runner = std::make_unique<ZoltTaskRunner>();
        std::mutex mutex;
        std::vector<std::string> done;
        const auto note = [&](const std::string& what) {
            std::lock_guard<std::mutex> lock(mutex);
            done.push_back(what);
        };
        runner->StartThread([&, url = c.url] {
            note("first asks");
            ZOLTHttpConnector connector;
            const std::optional<std::string> body = connector.startSyncDownload(url);
            note(body ? "first got " + *body : "first failed");
        });
        runner->StartThread([&] { note("second runs"); });
        const auto settling = std::chrono::steady_clock::now();
        runner->Settle();
        EXPECT_LT(MillisecondsSince(settling), 1000.0) << "no wait for the network's time-out";
        {
            std::lock_guard<std::mutex> lock(mutex);
            EXPECT_EQ(done, c.settled);
        }
        const auto stopping = std::chrono::steady_clock::now();
        runner.reset();
        EXPECT_LT(MillisecondsSince(stopping), 1000.0) << "a transfer still running is abandoned";
        if (c.settled.size() == 2)
        {
            EXPECT_EQ(done.back(), "first failed");
        }
    }
}

// Transfers that end while Settle waits for them go on at once, one after
// another, and the work handed over after their task still waits for it.
TEST(ZoltTaskRunnerTransfers, ManyQuickTransfersOfOneTaskKeepTheOrderOfTheWork)
{
    for (int round = 0; round < 20; ++round)
    {
        SCOPED_TRACE(round);
        ZoltTaskRunner runner;
        std::mutex mutex;
        std::vector<std::string> done;
        const auto note = [&](const std::string& what) {
            std::lock_guard<std::mutex> lock(mutex);
            done.push_back(what);
        };
        runner.StartThread([&] {
            for (int i = 0; i < 20; ++i)  // well within one Settle's budget for transfers
            {
                ZoltTransferWait transfer;
                EXPECT_FALSE(transfer.abandoned());
            }
            note("twenty transfers");
        });
        runner.StartThread([&] { note("second runs"); });
        runner.Settle();
        std::lock_guard<std::mutex> lock(mutex);
        EXPECT_EQ(done, (std::vector<std::string>{"twenty transfers", "second runs"}));
    }
}

// The wait for transfers holds while a task's transfer runs past Settle's
// grace and ends with it; the next Settle then lets the task go on at once.
TEST(ZoltTaskRunnerTransfers, TheWaitForTransfersEndsWhenTheLastOneEnds)
{
    ZoltTaskRunner runner;
    EXPECT_TRUE(runner.WaitForTransfersToEnd(std::chrono::milliseconds(0))) << "none began";
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> wentOn{false};
    runner.StartThread([&] {
        {
            ZoltTransferWait transfer;
            released.wait();
        }
        wentOn = true;
    });
    runner.Settle();
    EXPECT_FALSE(runner.WaitForTransfersToEnd(std::chrono::milliseconds(20))) << "the transfer still runs";
    release.set_value();
    EXPECT_TRUE(runner.WaitForTransfersToEnd(std::chrono::seconds(10)));
    EXPECT_FALSE(wentOn) << "an ended transfer waits for Settle";
    runner.Settle();
    runner.Drain();
    EXPECT_TRUE(wentOn);
}
