// Address translation around the manager, over 127.0.0.1 with the loopback
// doubles: punch-through through a facilitator, the relay proxy on both
// sides, the connection tester and the internal connect.
#include "Runtime/Network/Tests/NetworkTestSupport.h"

#include "Platform/Application/ManualTimeSinceStartup.h"
#include "Platform/NetworkKit/MessageIdentifiers.h"
#include "Platform/NetworkKit/NatPunchthroughClient.h"
#include "Runtime/Network/ConnectionTester.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Network/RelayHeader.h"
#include "Runtime/Network/Testing/LoopbackFacilitator.h"
#include "Runtime/Network/Testing/LoopbackProxy.h"
#include "Runtime/Network/Testing/LoopbackTester.h"

namespace
{
// The third int is the player ID, 4, which the proxy test below checks. Then come the batch size,
// 50, the number of view ID batches, 1, and the batch itself, 3.
const std::vector<std::uint8_t> kInitialisation =
    WireWriter().Byte(kMsgInitialization).Int(1).Int(0).Int(4).Int(50).Int(1).Int(3).Bytes();

struct TranslationTest : NetworkTest
{
    // Connects a scripted peer to a loopback service.
    void ConnectTo(ScriptedPeer& peer, const SystemAddress& service)
    {
        // Takes just the port from the address and connects to 127.0.0.1. The wait matters because
        // a service can forward to a peer once the connection stands.
        ASSERT_TRUE(peer.peer.Connect("127.0.0.1", service.port, "", 0));
        ASSERT_TRUE(PumpUntil([&] { return peer.inbox.Has(ID_CONNECTION_REQUEST_ACCEPTED); }));
    }
};
} // namespace

TEST_F(TranslationTest, PunchThroughOpensAPathAndTheClientConnectsThroughIt)
{
    LoopbackFacilitator facilitator;
    ScriptedPeer server;
    NatPunchthroughClient serverSide;
    // Attached before the connection is made, so that the plugin is there for all traffic with the
    // facilitator.
    server.peer.AttachPlugin(&serverSide);
    ConnectTo(server, facilitator.Address());

    NetworkManagerTesting::SetFacilitator(*manager, facilitator.Address());
    // The target is named by its GUID alone. The manager learns the address through the
    // facilitator, which knows the GUID because the server connected above.
    ASSERT_TRUE(NetworkManagerTesting::ConnectThroughFacilitator(*manager, server.peer.GetMyGUID().g));
    EXPECT_TRUE(manager->IsNatEnabled());
    // The client init arrives directly at the scripted server, which proves that the path is open.
    // The server's inbox is drained in the loop because this peer has to be serviced while the
    // punch-through runs.
    ASSERT_TRUE(FramesUntil([&] { server.inbox.Drain(); return !server.WithID(kMsgClientInit).empty(); }));
    // The server was given no address for the manager, so it answers to the sender of the packet.
    const SystemAddress client = server.WithID(kMsgClientInit)[0].systemAddress;
    ASSERT_TRUE(server.Send(kInitialisation, client));
    ASSERT_TRUE(FramesUntil([&] { server.inbox.Drain(); return manager->IsClient(); }));
    EXPECT_EQ(server.Address(), manager->GetServerAddress());
    EXPECT_EQ(1u, log.CountContaining("Successfully performed NAT punchthrough to " + server.Address().ToString()));
    EXPECT_EQ(1u, log.CountContaining("Doing NAT punch through to " + server.peer.GetMyGUID().ToString() + " using " +
                                      facilitator.Address().ToString()));
    // The plugin is declared after the peer and so is destroyed first. Without the detach the peer
    // would keep a pointer to a dead object.
    server.peer.DetachPlugin(&serverSide);
}

TEST_F(TranslationTest, PunchThroughToAnUnknownTargetFails)
{
    LoopbackFacilitator facilitator;
    NetworkManagerTesting::SetFacilitator(*manager, facilitator.Address());
    // No peer with this GUID is connected to the facilitator, so its answer ends the attempt with
    // code 69.
    ASSERT_TRUE(NetworkManagerTesting::ConnectThroughFacilitator(*manager, 123456789));
    ASSERT_TRUE(FramesUntil([&] { return !Events().empty(); }));
    EXPECT_EQ((std::vector<std::string>{"OnFailedToConnect 69"}), Events());
    EXPECT_EQ(1u, log.CountContaining("NAT target 123456789 not connected to NAT facilitator " + facilitator.Address().ToString()));
}

TEST_F(TranslationTest, PunchThroughToATargetThatNeverAnswersFails)
{
    LoopbackFacilitator facilitator;
    ScriptedPeer silent; // connected to the facilitator, then never serviced
    ConnectTo(silent, facilitator.Address());
    NetworkManagerTesting::SetFacilitator(*manager, facilitator.Address());
    ASSERT_TRUE(NetworkManagerTesting::ConnectThroughFacilitator(*manager, silent.peer.GetMyGUID().g));
    // Nobody refuses here: the failure comes when the attempt gives up on the silent target. The
    // wait therefore has its own limit of 5000, and the code is 73, not 69 as for an unknown
    // target.
    ASSERT_TRUE(FramesUntil([&] { return !Events().empty(); }, 5000));
    EXPECT_EQ((std::vector<std::string>{"OnFailedToConnect 73"}), Events());
    EXPECT_EQ(1u, log.CountContaining("Initiating NAT punchthrough attempt to target"));
}

TEST_F(TranslationTest, PunchThroughResultsTheTargetSideOnlyLogs)
{
    // A false bit after the ID marks this side as the target, which gets a log line and no event.
    // The next packet has no bit at all and is treated the same, hence the count of 2.
    Dispatch(SystemAddress("127.0.0.5", 9), WireWriter().Byte(ID_NAT_PUNCHTHROUGH_FAILED).Bit(false).Bytes());
    Dispatch(SystemAddress("127.0.0.5", 9), {ID_NAT_PUNCHTHROUGH_FAILED});
    Dispatch(SystemAddress("127.0.0.5", 9), {ID_NAT_PUNCHTHROUGH_SUCCEEDED, 0});
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(2u, log.CountContaining("Receiving NAT punchthrough attempt from target"));
    EXPECT_EQ(1u, log.CountContaining("Successfully accepted NAT punchthrough connection from 127.0.0.5:9"));
    WireWriter lost;
    lost.Byte(ID_NAT_CONNECTION_TO_TARGET_LOST);
    // The GUID follows the ID as a 64-bit number and shows up in the log as 42. The packet with
    // two bytes in its place adds no second event.
    lost.stream.Write(std::uint64_t(42));
    Dispatch(SystemAddress("127.0.0.5", 9), lost.Bytes());
    Dispatch(SystemAddress("127.0.0.5", 9), {ID_NAT_CONNECTION_TO_TARGET_LOST, 1, 2}); // too short for its GUID
    EXPECT_EQ((std::vector<std::string>{"OnFailedToConnect 71"}), Events());
    EXPECT_EQ(1u, log.CountContaining("Connection to target 42 lost"));
}

TEST_F(TranslationTest, AServerBehindTheProxyServesProxiedClients)
{
    LoopbackProxy proxy;
    ASSERT_TRUE(NetworkManagerTesting::StartServer(*manager, 4));
    NetworkManagerTesting::UseProxy(*manager, proxy.Address());
    ASSERT_TRUE(NetworkManagerTesting::ConnectServerToProxy(*manager));
    ASSERT_TRUE(FramesUntil([&] { return !Events().empty(); }));
    // The code tells how the relay came up: -2 here with a relay port, -1 in the next test, where
    // the proxy has no port to give.
    EXPECT_EQ((std::vector<std::string>{"OnServerInitialized -2"}), Events());
    EXPECT_EQ(30000, manager->GetRelayPort());

    ScriptedPeer client;
    ConnectTo(client, proxy.Address());
    const SystemAddress server("127.0.0.1", std::uint16_t(manager->GetOwnPort()));
    // The client names the server by address and port but sends this to the proxy, which has to
    // find the server among its connections.
    ASSERT_TRUE(client.Send(WireWriter().Byte(kMsgProxyClientInit).Int(1).Address(server).Port(server.port).Bit(false).Bit(false).Int(1).Bytes(),
                            proxy.Address()));
    ASSERT_TRUE(FramesUntil([&] { client.inbox.Drain(); return !client.WithID(kMsgInitialization).empty(); }));
    // Reading starts at byte 1, behind the message ID. The client becomes player 1 and gets two
    // batches of 50, numbers 0 and 1, which are the view IDs 0 to 99. The extra parentheses keep
    // the commas from splitting the macro's arguments.
    EXPECT_EQ((std::vector<std::int32_t>{1, 0, 1, 50, 2, 0, 1}), ReadInts(client.WithID(kMsgInitialization)[0], 1));
    ASSERT_EQ(1, manager->GetConnectionCount());
    const NetworkPlayerRecord player = manager->GetPlayers()[0];
    EXPECT_TRUE(player.relayed);
    // The record holds the client's own address, not the proxy's, so several clients behind one
    // proxy can be told apart.
    EXPECT_EQ(client.Address(), player.address);
    EXPECT_EQ(1u, log.CountContaining("Registering new proxied client " + client.Address().ToString()));

    // The client has no connection to the manager, so the manager learns of the departure through
    // the proxy.
    client.peer.CloseConnection(proxy.Address(), true);
    ASSERT_TRUE(FramesUntil([&] { client.inbox.Drain(); return manager->GetConnectionCount() == 0; }));
    EXPECT_EQ("OnPlayerDisconnected 1", Events().back());
}

TEST_F(TranslationTest, AProxyWithoutFreePortsReportsMinusOne)
{
    // The argument 0 leaves the proxy without ports. The relay port must then stay 0 and the event
    // must say -1.
    LoopbackProxy proxy(0);
    ASSERT_TRUE(NetworkManagerTesting::StartServer(*manager, 4));
    NetworkManagerTesting::UseProxy(*manager, proxy.Address());
    ASSERT_TRUE(NetworkManagerTesting::ConnectServerToProxy(*manager));
    ASSERT_TRUE(FramesUntil([&] { return !Events().empty(); }));
    EXPECT_EQ((std::vector<std::string>{"OnServerInitialized -1"}), Events());
    EXPECT_EQ(0, manager->GetRelayPort());
    EXPECT_EQ(1u, log.CountContaining("Failed to initialize relay service from proxy server. No available ports reported."));
}

TEST_F(TranslationTest, OnlyTheProxyMayRelay)
{
    ASSERT_TRUE(NetworkManagerTesting::StartServer(*manager, 4));
    const SystemAddress impostor("127.0.0.7", 7000);
    // Both packets would have an effect if they came from the proxy: the first wraps a client init
    // that would add a player, the second would set the relay port to 5.
    Dispatch(impostor, WireWriter().Byte(kMsgRelayed).Address(SystemAddress("127.0.0.8", 8)).Port(8).Byte(kMsgClientInit).Int(2).Int(1).Bytes());
    Dispatch(impostor, WireWriter().Byte(kMsgProxyServerInit).Int(2).Port(5).Bytes());
    EXPECT_EQ(0, manager->GetConnectionCount());
    EXPECT_EQ(0, manager->GetRelayPort());
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(1u, log.CountContaining("Ignored a relayed message from 127.0.0.7:7000, which is not the proxy"));
}

TEST_F(TranslationTest, AClientReachesItsServerThroughTheProxy)
{
    LoopbackProxy proxy;
    ScriptedPeer server;
    ConnectTo(server, proxy.Address());
    NetworkManagerTesting::UseProxy(*manager, proxy.Address());
    // The return value 0 says that the attempt has started. The port names the target server,
    // while the traffic itself goes to the proxy.
    ASSERT_EQ(0, manager->Connect("127.0.0.1", server.Address().port, "key"));
    ASSERT_TRUE(FramesUntil([&] { server.inbox.Drain(); return !server.WithID(kMsgRelayed).empty(); }));
    const Packet relayed = server.WithID(kMsgRelayed)[0];
    // Byte 0 is the relay message ID and bytes 1 to 6 are the client's address. The wrapped
    // message begins at byte 7 with its own ID, so its ints are read from byte 8.
    BitStream in(relayed.data.data(), relayed.length());
    in.IgnoreBits(8);
    SystemAddress client;
    ASSERT_TRUE(ReadRawAddress(in, client));
    EXPECT_EQ((std::vector<std::int32_t>{LoopbackProxy::kProxyVersion, kNetworkProtocolVersion}), ReadInts(relayed, 8));
    EXPECT_EQ(kMsgClientInit, relayed.data[7]);

    WireWriter reply;
    // The answer names the client by the address just read, and the wrapped message follows
    // directly behind it.
    reply.Byte(kMsgRelayToClient).Address(client);
    reply.stream.WriteBytes(kInitialisation.data(), kInitialisation.size());
    ASSERT_TRUE(server.Send(reply.Bytes(), proxy.Address()));
    ASSERT_TRUE(FramesUntil([&] { server.inbox.Drain(); return manager->IsClient(); }));
    // The proxy stays the server address, since the manager has no direct connection to the real
    // server.
    EXPECT_EQ(proxy.Address(), manager->GetServerAddress());
    EXPECT_EQ(4, manager->GetPlayerID());
}

TEST_F(TranslationTest, TheConnectionTesterMapsNATTypes)
{
    // The index is the NAT type that the tester reports. Type 1, for example, must give status 7.
    // Type 5 is not a valid one: it gives the error status -2 and the single log line checked
    // after the loop.
    const int expected[] = {2, 7, 8, 5, 6, -2};
    for (int type = 0; type < 6; ++type)
    {
        LoopbackTester tester(std::uint8_t(type), false);
        NetworkManagerTesting::StartConnectionTest(*manager, tester.Address(), 1);
        // The wait relies on a new test setting the status back to -1. Otherwise it would end at
        // once with the result of the round before.
        EXPECT_TRUE(FramesUntil([&] { return manager->GetLastTesterStatus() != -1; })) << type;
        EXPECT_EQ(expected[type], manager->GetLastTesterStatus()) << type;
    }
    EXPECT_EQ(1u, log.CountContaining("Connection Tester returned invalid NAT type."));
}

TEST_F(TranslationTest, ThePortTestSeesWhetherTheTesterReachesOurServer)
{
    ASSERT_TRUE(NetworkManagerTesting::StartServer(*manager, 4));
    {
        // The last argument of StartConnectionTest selects the port test with 2, where the tests
        // above used 1. Status 2 means that the tester reached the port, status 3 that it did not.
        LoopbackTester reaching(0, true);
        NetworkManagerTesting::StartConnectionTest(*manager, reaching.Address(), 2);
        EXPECT_TRUE(FramesUntil([&] { return manager->GetLastTesterStatus() == 2; }));
        EXPECT_EQ(1u, log.CountContaining("Connection Tester requesting test on external IP and port " + std::to_string(manager->GetOwnPort())));
    }
    LoopbackTester blocked(0, false);
    NetworkManagerTesting::StartConnectionTest(*manager, blocked.Address(), 2);
    EXPECT_TRUE(FramesUntil([&] { return manager->GetLastTesterStatus() == 3; }));
}

TEST_F(TranslationTest, AConnectionTestWithoutAnswerTimesOutAfter61Seconds)
{
    SetManualTimeSinceStartup(500.0);
    ScriptedPeer deaf; // never serviced: nothing answers
    NetworkManagerTesting::StartConnectionTest(*manager, deaf.Address(), 1);
    // The clock is at 560, and after 60 seconds the test must still be running. The next second
    // brings it to 561 and the timeout.
    AdvanceManualTimeSinceStartup(60.0);
    Frame();
    EXPECT_EQ(-1, manager->GetLastTesterStatus());
    AdvanceManualTimeSinceStartup(1.0);
    Frame();
    EXPECT_EQ(-2, manager->GetLastTesterStatus());
    EXPECT_EQ(1u, log.CountContaining("Timeout during connection test"));
    // The base fixture is not the one that set the clock, so the test resets it. It uses EXPECT
    // throughout, so no failed check can skip this line.
    ClearManualTimeSinceStartup();
}

TEST_F(TranslationTest, AnInternalConnectTakesTheFirstPongOrTimesOut)
{
    ScriptedPeer server;
    NetworkManagerTesting::ConnectInternally(*manager, server.Address());
    // Shows that the pong alone is enough to go on: the manager connects to the address that
    // answered and sends its client init.
    ASSERT_TRUE(FramesUntil([&] { server.inbox.Drain(); return !server.WithID(kMsgClientInit).empty(); }));
    EXPECT_EQ(1u, log.CountContaining("Received pong from " + server.Address().ToString()));

    // Ends the first attempt, so that the second one starts from a disconnected manager.
    manager->Disconnect(0);
    SetManualTimeSinceStartup(1000.0);
    ScriptedPeer gone;
    // The address is read while the peer still runs. After the shutdown nothing answers on that
    // port.
    const SystemAddress nowhere = gone.Address();
    gone.peer.Shutdown(0);
    NetworkManagerTesting::ConnectInternally(*manager, nowhere);
    // At 1005 the manager still waits and reports nothing. At 1006 it gives up with code -5.
    AdvanceManualTimeSinceStartup(5.0);
    Frame();
    EXPECT_TRUE(Events().empty());
    AdvanceManualTimeSinceStartup(1.0);
    Frame();
    EXPECT_EQ((std::vector<std::string>{"OnFailedToConnect -5"}), Events());
    EXPECT_EQ(1u, log.CountContaining("Unable to connect internally to NAT target(s), no response."));
    ClearManualTimeSinceStartup();
}
