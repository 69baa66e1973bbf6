// The manager in the player's network step against scripted kit peers that
// speak the wire format, over 127.0.0.1: as a server, as a client, and as a
// client behind a lossy link.
#include "Runtime/Network/Tests/NetworkTestSupport.h"

#include "Platform/NetworkKit/MessageIdentifiers.h"
#include "Platform/NetworkKit/Testing/LossyRelay.h"
#include "Runtime/Network/NetworkMessages.h"

namespace
{
// Shared by RecordBatch and the test that registers it, because the kit calls a plain function
// that knows no test object. It outlives a test, so it has to be cleared before its size means
// anything.
std::vector<std::int32_t> gReceivedBatches;
void RecordBatch(RPCParameters* parameters)
{
    // The length arrives in bits and is rounded up to whole bytes: 32 bits give 4 bytes, and 33
    // would give 5.
    BitStream input(parameters->input, (parameters->numberOfBitsOfData + 7) / 8);
    std::int32_t batch = -1;
    input.Read(batch);
    gReceivedBatches.push_back(batch);
}

// The message ID followed by the protocol version. One test sends it as a repeated init, another
// compares it with what the manager itself sends as a client.
const std::vector<std::uint8_t> kClientInit = WireWriter().Byte(kMsgClientInit).Int(kNetworkProtocolVersion).Bytes();

using SessionTest = NetworkTest;
} // namespace

TEST_F(SessionTest, AServerNumbersPlayersFromOneAndGivesThemBatches)
{
    ASSERT_TRUE(NetworkManagerTesting::StartServer(*manager, 4));
    ScriptedPeer first, second;
    // [1][server 0][player][batch size][count][batches...]
    EXPECT_EQ((std::vector<std::int32_t>{1, 0, 1, 50, 2, 0, 1}), Join(first));
    // 101 IDs no longer fit in two batches of 50, so the next player needs three. They follow on
    // from the first player's 0 and 1, which gives 2, 3 and 4.
    NetworkManagerTesting::SetMinimumAllocatableViewIDs(*manager, 101);
    EXPECT_EQ((std::vector<std::int32_t>{1, 0, 2, 50, 3, 2, 3, 4}), Join(second));
    EXPECT_EQ((std::vector<std::string>{"OnPlayerConnected 1", "OnPlayerConnected 2"}), Events());
    ASSERT_EQ(2, manager->GetConnectionCount());
    const NetworkPlayerRecord* record = manager->FindPlayer(first.Address());
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(first.peer.GetMyGUID().ToString(), record->guid);
    // Scope indices count from 0 while player numbers count from 1, so player 1 has index 0 and
    // player 2 has index 1.
    EXPECT_EQ(0, record->scopeIndex);
    EXPECT_EQ(1, manager->FindPlayer(second.Address())->scopeIndex);
    // The owner follows from the batch an ID falls in: 99 / 50 is batch 1, the first player's, and
    // 100 / 50 is batch 2, the second player's.
    EXPECT_EQ(1, manager->GetViewIDOwner(NetworkViewID{0, 99, 0}));
    EXPECT_EQ(2, manager->GetViewIDOwner(NetworkViewID{0, 100, 0}));

    // A second init from a connected player changes nothing.
    ASSERT_TRUE(first.Send(kClientInit, Server()));
    EXPECT_TRUE(FramesUntil([&] { return log.CountContaining("Ignored a second client init") == 1; }));
    EXPECT_EQ(2, manager->GetConnectionCount());

    first.peer.CloseConnection(Server(), true);
    // Both ends run on this one thread, so the wait has to step the leaving peer as well as the
    // manager.
    EXPECT_TRUE(FramesUntil([&] { first.inbox.Drain(); return manager->GetConnectionCount() == 1; }));
    EXPECT_EQ("OnPlayerDisconnected 1", Events().back());

    // After a disconnect the numbering starts again.
    manager->Disconnect(0);
    EXPECT_EQ("OnDisconnectedFromServer 19", Events().back());
    NetworkManagerTesting::SetMinimumAllocatableViewIDs(*manager, 100);
    ASSERT_TRUE(NetworkManagerTesting::StartServer(*manager, 4));
    ScriptedPeer third;
    const std::vector<std::int32_t> init = Join(third);
    // Join returns an empty list when no initialisation came, so the size is checked before the
    // player number at index 2 is read.
    ASSERT_GE(init.size(), 3u);
    EXPECT_EQ(1, init[2]);
}

TEST_F(SessionTest, AServerHandsOutBatchesOnRequestOnlyToPlayers)
{
    ASSERT_TRUE(NetworkManagerTesting::StartServer(*manager, 4));
    ScriptedPeer client;
    // Registered before joining, so the handler is in place before the client asks for anything.
    client.peer.RegisterAsRemoteProcedureCall(kRPCReceiveViewIDBatch, &RecordBatch);
    Join(client);
    gReceivedBatches.clear();
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(client.peer.RPC(kRPCRequestViewIDBatch, nullptr, HIGH_PRIORITY, RELIABLE_ORDERED, 0, Server(), false, false));
    EXPECT_TRUE(FramesUntil([&] { client.inbox.Drain(); return gReceivedBatches.size() == 2; }));
    // The initialisation already used up batches 0 and 1, so the two requests are answered with 2
    // and 3, one batch for each call and in order.
    EXPECT_EQ((std::vector<std::int32_t>{2, 3}), gReceivedBatches);
    // A batch given on request is owned like one from the initialisation: 199 is the last ID of
    // batch 3, which covers 150 to 199.
    EXPECT_EQ(1, manager->GetViewIDOwner(NetworkViewID{0, 199, 0}));

    ScriptedPeer stranger; // connected, but never sent its init
    // An accepted kit connection does not make a player; that takes the client init, which this
    // peer leaves out. Its request therefore ends in a log entry, and that is what the test waits
    // for.
    ASSERT_TRUE(stranger.peer.Connect("127.0.0.1", Server().port, "", 0));
    ASSERT_TRUE(FramesUntil([&] { return stranger.inbox.Has(ID_CONNECTION_REQUEST_ACCEPTED); }));
    ASSERT_TRUE(stranger.peer.RPC(kRPCRequestViewIDBatch, nullptr, HIGH_PRIORITY, RELIABLE_ORDERED, 0, Server(), false, false));
    EXPECT_TRUE(FramesUntil([&] { return log.CountContaining("Failed to send RPC batch to because he is not in the player list!") == 1; }));
}

TEST_F(SessionTest, AServerRefusesConnectionsBeyondItsLimitAndWithoutThePassword)
{
    ASSERT_TRUE(NetworkManagerTesting::StartServer(*manager, 1, 0, "door"));
    EXPECT_TRUE(manager->HasIncomingPassword());
    ScriptedPeer wrong, first, second;
    // The wrong password is tried first. The server has a single place, so `first` getting in
    // afterwards shows that the refused attempt did not use it up, and `second` then fails for
    // lack of room despite the right password.
    ASSERT_TRUE(wrong.peer.Connect("127.0.0.1", Server().port, "window", 6));
    EXPECT_TRUE(FramesUntil([&] { return wrong.inbox.Has(ID_INVALID_PASSWORD); }));
    ASSERT_TRUE(first.peer.Connect("127.0.0.1", Server().port, "door", 4));
    EXPECT_TRUE(FramesUntil([&] { return first.inbox.Has(ID_CONNECTION_REQUEST_ACCEPTED); }));
    ASSERT_TRUE(second.peer.Connect("127.0.0.1", Server().port, "door", 4));
    EXPECT_TRUE(FramesUntil([&] { return second.inbox.Has(ID_NO_FREE_INCOMING_CONNECTIONS); }));
}

TEST_F(SessionTest, AClientConnectsSendsItsInitAndTakesItsIDFromTheServer)
{
    ScriptedPeer server;
    ASSERT_EQ(0, manager->Connect("127.0.0.1", server.Address().port, ""));
    ASSERT_TRUE(FramesUntil([&] { server.inbox.Drain(); return !server.WithID(kMsgClientInit).empty(); }));
    // Compares the whole message, so an extra, missing or reordered byte fails as well as a wrong
    // version.
    EXPECT_EQ(kClientInit, server.WithID(kMsgClientInit)[0].data);
    const SystemAddress client = server.WithID(kMsgClientInit)[0].systemAddress;
    // Written by hand as the server's answer: server 0, player 7, batch size 50, then two batches,
    // 10 and 11. The manager counts as a client once it has handled this, not when the connection
    // is accepted.
    ASSERT_TRUE(server.Send(WireWriter().Byte(kMsgInitialization).Int(1).Int(0).Int(7).Int(50).Int(2).Int(10).Int(11).Bytes(), client));
    ASSERT_TRUE(FramesUntil([&] { return manager->IsClient(); }));
    EXPECT_EQ(7, manager->GetPlayerID());
    EXPECT_EQ(server.Address(), manager->GetServerAddress());
    EXPECT_EQ((std::vector<std::string>{"OnConnectedToServer"}), Events());

    server.peer.CloseConnection(client, true);
    EXPECT_TRUE(FramesUntil([&] { server.inbox.Drain(); return !manager->IsClient(); }));
    // The full list is compared, so a second disconnect event or a stray failure event would show
    // up too.
    EXPECT_EQ((std::vector<std::string>{"OnConnectedToServer", "OnDisconnectedFromServer 19"}), Events());
    EXPECT_EQ(1u, log.CountContaining("The server has disconnected from the client. Most likely the server has shut down."));
}

TEST_F(SessionTest, AClientThatCannotReachItsServerReportsTheFailure)
{
    // Started just to obtain a port and then shut down, so that nothing answers there when the
    // manager connects.
    ScriptedPeer gone;
    const std::uint16_t port = gone.Address().port;
    gone.peer.Shutdown(0);
    ASSERT_EQ(0, manager->Connect("127.0.0.1", port, ""));
    // The failure is reported after the connection attempts have run out, hence a longer limit
    // than the default 4 seconds.
    EXPECT_TRUE(FramesUntil([&] { return !Events().empty(); }, 10000));
    EXPECT_EQ((std::vector<std::string>{"OnFailedToConnect 15"}), Events());
    // 70000 is above 65535, the highest port number, so the call itself fails and no frames are
    // needed to find out.
    EXPECT_EQ(-3, manager->Connect("127.0.0.1", 70000, ""));
}

TEST_F(SessionTest, ReliableBatchesArriveOnceAndInOrderThroughALossyLink)
{
    ScriptedPeer server(4, false);
    // The manager is given the relay's port instead of the server's, which puts the relay between
    // the two ends.
    LossyRelay relay(server.Address(), 77, {0.15, 0.1, 0.2});
    ASSERT_EQ(0, manager->Connect("127.0.0.1", relay.Port(), ""));
    ASSERT_TRUE(FramesUntil([&] { server.inbox.Drain(); return !server.WithID(kMsgClientInit).empty(); }, 10000));
    // Replies have to go to the address the init came from. With the relay in between, that is the
    // route back through the lossy link.
    const SystemAddress client = server.WithID(kMsgClientInit)[0].systemAddress;
    ASSERT_TRUE(server.Send(WireWriter().Byte(kMsgInitialization).Int(1).Int(0).Int(3).Int(50).Int(1).Int(5).Bytes(), client));
    constexpr int kBatches = 120;
    for (int batch = 6; batch < 6 + kBatches; ++batch)
    {
        BitStream parameters;
        parameters.Write(std::int32_t(batch));
        ASSERT_TRUE(server.peer.RPC(kRPCReceiveViewIDBatch, &parameters, HIGH_PRIORITY, RELIABLE_ORDERED, 0, client, false, false));
    }
    // The initialisation brought batch 5 and the calls bring 6 to 125, so the client is complete
    // at 121 batches.
    ASSERT_TRUE(FramesUntil([&] { server.inbox.Drain(); return manager->GetViewIDAllocator().GetOwnBatches().size() >= kBatches + 1; }, 20000));
    std::vector<int> expected;
    for (int batch = 5; batch < 6 + kBatches; ++batch)
        expected.push_back(batch);
    // Comparing the whole list catches a lost batch, one applied twice and two that changed
    // places.
    EXPECT_EQ(expected, manager->GetViewIDAllocator().GetOwnBatches());
    // Without a dropped packet the link would have behaved like a direct one, and the order check
    // above would prove nothing about loss.
    EXPECT_GT(relay.Dropped(), 0u);
    EXPECT_EQ(0u, log.CountContaining("Failed receiving RPC batch index"));
}

TEST_F(SessionTest, ABatchFromAnyoneButTheServerIsRefused)
{
    ScriptedPeer server(4, false), other;
    ASSERT_EQ(0, manager->Connect("127.0.0.1", server.Address().port, ""));
    ASSERT_TRUE(FramesUntil([&] { server.inbox.Drain(); return !server.WithID(kMsgClientInit).empty(); }));
    const SystemAddress client = server.WithID(kMsgClientInit)[0].systemAddress;
    // The batch count is 0, so the client starts with none and a wrongly accepted batch would be
    // the sole entry in its list.
    ASSERT_TRUE(server.Send(WireWriter().Byte(kMsgInitialization).Int(1).Int(0).Int(3).Int(50).Int(0).Bytes(), client));
    ASSERT_TRUE(FramesUntil([&] { return manager->IsClient(); }));
    // A client takes no connections of its own.
    ASSERT_TRUE(other.peer.Connect("127.0.0.1", client.port, "", 0));
    EXPECT_TRUE(FramesUntil([&] { return other.inbox.Has(ID_NO_FREE_INCOMING_CONNECTIONS); }));
    // A batch that names another sender is refused.
    BitStream parameters;
    parameters.Write(std::int32_t(8));
    BitStream call;
    // Builds the bytes of the call without sending them. `other` has just been turned away, so it
    // has no connection to send them over.
    ASSERT_TRUE(NetworkPeer::WriteRPCMessage(call, kRPCReceiveViewIDBatch, &parameters, false));
    // Goes straight to the manager's message handling with the other peer's address as sender,
    // which makes the sender check the thing under test.
    Dispatch(other.Address(), std::vector<std::uint8_t>(call.GetData(), call.GetData() + call.GetNumberOfBytesUsed()));
    EXPECT_EQ(1u, log.CountContaining("Failed receiving RPC batch index"));
    EXPECT_TRUE(manager->GetViewIDAllocator().GetOwnBatches().empty());
}
