// The ad networks' recording client: loads report after their scripted
// turns, in order, or fail with their code; a content URL is fetched over
// loopback and a failed fetch fails the load; display reports come one per
// turn; a receiver that went away, or a reset, drops what was pending.
#include "Classes/Ruvov/Testing/LoopbackHTTPServer.h"
#include "Classes/Ruvov/URLConnection.h"
#include "Platform/Application/RunLoop.h"
#include "Sdk/Vendors/AdNetworkClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
// Writes each report as one line of text, so a single comparison checks its kind, target, code and
// order.
struct Receiver : AdNetworkReceiver
{
    std::vector<std::string> lines;
    void AdLoaded(const std::string& t) override { lines.push_back("loaded " + t); }
    void AdLoadFailed(const std::string& t, int code) override { lines.push_back("failed " + t + " " + std::to_string(code)); }
    void AdReport(const std::string& r, const std::string& t) override { lines.push_back(r + " " + t); }
};

class AdNetworkClientTest : public testing::Test
{
protected:
    // The main run loop is shared by the tests of the process, so it is reset before and after
    // each one to keep pending blocks from reaching the next.
    void SetUp() override { GetMainRunLoop().Reset(); }
    void TearDown() override { GetMainRunLoop().Reset(); }
    static void Turns(int count)
    {
        for (int i = 0; i < count; ++i)
            GetMainRunLoop().RunOneTurn();
    }
    // Turns, pumping the URL connections, until the receiver has `count` lines (bounded).
    void TurnsUntil(size_t count)
    {
        // At most 500 rounds of 5 ms sleep, about 2.5 seconds or a little more. Running out is no
        // failure here; the caller's comparison of the lines shows it. The sleep gives the
        // loopback traffic time to arrive.
        for (int i = 0; i < 500 && m_Receiver->lines.size() < count; ++i)
        {
            PumpURLConnections();
            GetMainRunLoop().RunOneTurn();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // Held by a shared_ptr because the client's posted reports find it through weak_from_this.
    std::shared_ptr<AdNetworkClient> m_Client = std::make_shared<AdNetworkClient>("inmobi");
    std::shared_ptr<Receiver> m_Receiver = std::make_shared<Receiver>();
};

TEST_F(AdNetworkClientTest, LoadsReportAfterTheirTurnsInOrder)
{
    // Outcomes are taken in queue order: "slow" gets three turns, "fast" fails with 42 after one,
    // and "default" finds the queue empty and loads after one turn.
    m_Client->QueueLoadOutcome({3, false, 0, {}});
    m_Client->QueueLoadOutcome({1, true, 42, {}});
    m_Client->Load("slow", m_Receiver);
    m_Client->Load("fast", m_Receiver);
    m_Client->Load("default", m_Receiver);
    EXPECT_EQ(m_Client->LoadsInFlight(), 3);
    Turns(1);
    // "slow" was asked for first but is still counting down, so the two later loads report before
    // it.
    EXPECT_EQ(m_Receiver->lines, (std::vector<std::string>{"failed fast 42", "loaded default"}));
    EXPECT_FALSE(m_Client->HasAd("slow"));
    // Turns two and three: the third is the one on which "slow" reports.
    Turns(2);
    EXPECT_EQ(m_Receiver->lines.back(), "loaded slow");
    EXPECT_TRUE(m_Client->HasAd("slow"));
    EXPECT_FALSE(m_Client->HasAd("fast"));
    EXPECT_EQ(m_Client->CallsOf("load"), (std::vector<std::string>{"slow", "fast", "default"}));
    EXPECT_EQ(m_Client->LoadsInFlight(), 0);
}

TEST_F(AdNetworkClientTest, DisplayReportsComeOnePerTurn)
{
    m_Client->SetDisplayReports({"shown", "clicked", "closed"});
    m_Client->PlaceAd("p");
    m_Client->Show("p", m_Receiver);
    // No turn has run yet, so it is the Show call itself that took the ad, not one of its reports.
    EXPECT_FALSE(m_Client->HasAd("p")) << "a display takes the ad";
    Turns(1);
    EXPECT_EQ(m_Receiver->lines, std::vector<std::string>{"shown p"});
    Turns(2);
    EXPECT_EQ(m_Receiver->lines, (std::vector<std::string>{"shown p", "clicked p", "closed p"}));
}

TEST_F(AdNetworkClientTest, AGoneReceiverOrAResetDropsPendingReports)
{
    m_Client->Load("a", m_Receiver);
    std::weak_ptr<Receiver> weak = m_Receiver;
    m_Receiver.reset();
    Turns(2);
    // The pending load held the receiver only weakly and did not keep it alive.
    EXPECT_TRUE(weak.expired());

    auto receiver = std::make_shared<Receiver>();
    m_Client->Load("b", receiver);
    // The result of "b" is already posted here. Its block still runs, but finds a newer generation
    // and does nothing.
    m_Client->Reset();
    Turns(2);
    EXPECT_TRUE(receiver->lines.empty());
    EXPECT_TRUE(m_Client->Calls().empty());
}

TEST_F(AdNetworkClientTest, FetchesContentAndFailsWithTheFetch)
{
    LoopbackHTTPServer server;
    server.SetHandler([](const LoopbackHTTPServer::Request& request) {
        LoopbackHTTPServer::Response response;
        // The body is sent with the 404 as well, so it is the status alone that fails the load.
        if (request.target == "/missing")
        {
            response.status = 404;
            response.reason = "Not Found";
        }
        response.body = "<ad/>";
        return response;
    });
    m_Client->QueueLoadOutcome({1, false, 0, server.URL("/ad")});
    m_Client->Load("a", m_Receiver);
    // Each load is waited for before the next starts, because fetches running side by side could
    // end in any order and the lines are compared in order.
    TurnsUntil(1);
    m_Client->QueueLoadOutcome({1, false, 0, server.URL("/missing")});
    m_Client->Load("b", m_Receiver);
    TurnsUntil(2);
    // Nothing is expected to listen on this port, so the connection ends without a response and
    // the code stays 0.
    m_Client->QueueLoadOutcome({1, false, 0, "http://127.0.0.1:1/refused"});
    m_Client->Load("c", m_Receiver);
    TurnsUntil(3);
    EXPECT_EQ(m_Receiver->lines, (std::vector<std::string>{"loaded a", "failed b 404", "failed c 0"}));
    // The refused load never reached this server, so it counts only the first two.
    EXPECT_EQ(server.Requests().size(), 2u);
    Turns(1);
}
} // namespace
