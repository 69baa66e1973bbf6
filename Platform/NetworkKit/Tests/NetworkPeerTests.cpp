/*
 * Runs real peers against each other over loopback sockets and checks the messages they deliver.
 * Nearly all tests use a fixture with one server, one client and an inbox for each. A peer makes
 * progress while it is drained, so a wait has to service both sides, and a test that wants silence
 * simply stops draining one. Remote calls report through globals that the tests compare
 * afterwards. The last test puts a lossy relay between the peers to exercise resending and
 * ordering.
 */
#include "Platform/NetworkKit/NetworkPeer.h"

#include "Platform/NetworkKit/MessageIdentifiers.h"
#include "Platform/NetworkKit/NatPunchthroughClient.h"
#include "Platform/NetworkKit/Testing/LossyRelay.h"
#include "Platform/NetworkKit/Testing/PeerInbox.h"
#include "Platform/NetworkKit/Testing/PumpUntil.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The test framework builds a new fixture for each test, so peers, ports and inboxes start fresh.
// The inboxes hold references to the peers and are therefore declared after them.
struct PeerPair : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(server.Startup(4, 0, "127.0.0.1"));
        server.SetMaximumIncomingConnections(4);
        ASSERT_TRUE(client.Startup(4, 0, "127.0.0.1"));
    }
    // Waits until both sides have reported the connection; stopping at the client's report could
    // leave the server's still on its way. The password length leaves out the closing zero.
    bool Connected(const char* password = "")
    {
        return client.Connect("127.0.0.1", server.GetInternalID().port, password, int(std::strlen(password))) &&
               PumpUntil([&] { serverInbox.Drain(); return clientInbox.Has(ID_CONNECTION_REQUEST_ACCEPTED) && serverInbox.Find(ID_NEW_INCOMING_CONNECTION); });
    }

    NetworkPeer server, client;
    PeerInbox serverInbox{server}, clientInbox{client};
};

// Five bytes, the ID and a big-endian value: Message(130, 1) is 130, 0, 0, 0, 1.
std::vector<std::uint8_t> Message(std::uint8_t id, std::int32_t value)
{
    BitStream stream;
    stream.Write(id);
    stream.Write(value);
    return std::vector<std::uint8_t>(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
}

// RecordCall is registered as a plain function and has no object to store into, hence the globals.
// They outlive a test, so gCalls is set to zero before it is counted.
int gCalls = 0;
std::int32_t gLastValue = 0;
std::uint64_t gLastTimestamp = 0;
SystemAddress gLastSender;
void RecordCall(RPCParameters* parameters)
{
    // The length arrives in bits and is rounded up to whole bytes: 32 bits give 4, 33 would give
    // 5.
    BitStream input(parameters->input, (parameters->numberOfBitsOfData + 7) / 8);
    ++gCalls;
    input.Read(gLastValue);
    gLastTimestamp = parameters->remoteTimestamp;
    gLastSender = parameters->sender;
}
} // namespace

TEST_F(PeerPair, AHandshakeExchangesGUIDsAndReportsBothSides)
{
    server.SetIncomingPassword("secret", 6);
    ASSERT_TRUE(Connected("secret"));
    const Packet* accepted = clientInbox.Find(ID_CONNECTION_REQUEST_ACCEPTED);
    const Packet* incoming = serverInbox.Find(ID_NEW_INCOMING_CONNECTION);
    EXPECT_EQ(server.GetMyGUID(), accepted->guid);
    EXPECT_EQ(client.GetMyGUID(), incoming->guid);
    // Equality compares address and port only, so the connection indexes of the two peers may
    // differ.
    EXPECT_EQ(server.GetInternalID(), accepted->systemAddress);
    EXPECT_EQ(client.GetInternalID(), incoming->systemAddress);
    EXPECT_TRUE(client.IsConnected(server.GetInternalID()));
    EXPECT_FALSE(client.Connect("127.0.0.1", server.GetInternalID().port, "", 0)) << "already connected";
}

TEST_F(PeerPair, RefusalsArriveWithTheirReason)
{
    server.SetIncomingPassword("secret", 6);
    ASSERT_TRUE(client.Connect("127.0.0.1", server.GetInternalID().port, "wrong", 5));
    EXPECT_TRUE(PumpUntil([&] { serverInbox.Drain(); return clientInbox.Has(ID_INVALID_PASSWORD); }));
    // A refused client must not show up on the server as a new connection.
    EXPECT_EQ(nullptr, serverInbox.Find(ID_NEW_INCOMING_CONNECTION));

    // The password is removed first, so that the second refusal can only come from the lack of
    // free places.
    server.SetIncomingPassword("", 0);
    server.SetMaximumIncomingConnections(0);
    clientInbox.packets.clear();
    ASSERT_TRUE(client.Connect("127.0.0.1", server.GetInternalID().port, "", 0));
    EXPECT_TRUE(PumpUntil([&] { serverInbox.Drain(); return clientInbox.Has(ID_NO_FREE_INCOMING_CONNECTIONS); }));
}

TEST_F(PeerPair, AnAttemptWithoutAnswerFailsAfterItsAttempts)
{
    // Started only to be given a free port and then shut down, so that nothing answers there.
    NetworkPeer silent;
    ASSERT_TRUE(silent.Startup(1, 0, "127.0.0.1"));
    const std::uint16_t port = silent.GetInternalID().port;
    silent.Shutdown(0);
    ASSERT_TRUE(client.Connect("127.0.0.1", port, "", 0, 0, 3, 100));
    EXPECT_TRUE(PumpUntil([&] { return clientInbox.Has(ID_CONNECTION_ATTEMPT_FAILED); }, 3000));
}

TEST_F(PeerPair, ClosingNotifiesTheOtherSideOnly)
{
    ASSERT_TRUE(Connected());
    client.CloseConnection(server.GetInternalID(), true);
    // The closing client is drained too, so that its notification gets sent.
    EXPECT_TRUE(PumpUntil([&] { clientInbox.Drain(); return serverInbox.Has(ID_DISCONNECTION_NOTIFICATION); }));
    EXPECT_EQ(nullptr, clientInbox.Find(ID_DISCONNECTION_NOTIFICATION));
    EXPECT_EQ(0u, server.GetConnectionCount());
}

TEST_F(PeerPair, SilenceReportsTheConnectionLost)
{
    ASSERT_TRUE(Connected());
    // A short timeout lets the loss fall well inside the 5000 ms wait below.
    client.SetTimeoutTime(300, server.GetInternalID());
    clientInbox.packets.clear();
    // The server is no longer serviced: nothing acknowledges the client.
    EXPECT_TRUE(PumpUntil([&] { return clientInbox.Has(ID_CONNECTION_LOST); }, 5000));
    EXPECT_EQ(nullptr, clientInbox.Find(ID_DISCONNECTION_NOTIFICATION));
    EXPECT_FALSE(client.IsConnected(server.GetInternalID()));
}

TEST_F(PeerPair, UnconnectedPingIsAnsweredWithAPong)
{
    // The peers have only been started here, so the pong must bring the server's address and GUID
    // without a connection.
    ASSERT_TRUE(client.Ping("127.0.0.1", server.GetInternalID().port, false));
    ASSERT_TRUE(PumpUntil([&] { serverInbox.Drain(); return clientInbox.Has(ID_PONG); }));
    const Packet* pong = clientInbox.Find(ID_PONG);
    EXPECT_EQ(server.GetInternalID(), pong->systemAddress);
    EXPECT_EQ(server.GetMyGUID(), pong->guid);
    EXPECT_EQ(9u, pong->length());
}

TEST_F(PeerPair, NamedProceduresRunOnTheReceiverOrArriveAsPackets)
{
    ASSERT_TRUE(Connected());
    server.RegisterAsRemoteProcedureCall("Record", &RecordCall);
    gCalls = 0;
    BitStream parameters;
    parameters.Write(std::int32_t(4242));
    ASSERT_TRUE(client.RPC("Record", &parameters, HIGH_PRIORITY, RELIABLE_ORDERED, 0, server.GetInternalID(), false, true));
    EXPECT_TRUE(PumpUntil([&] { serverInbox.Drain(); return gCalls == 1; }));
    EXPECT_EQ(4242, gLastValue);
    // The last argument of RPC was true, which asks for a time stamp; the calls below pass false.
    EXPECT_NE(0u, gLastTimestamp);
    EXPECT_EQ(client.GetInternalID(), gLastSender);

    // A second inbox on the same server that takes calls as packets. From here only this one is
    // drained, since serverInbox would run the calls itself.
    PeerInbox raw(server, false);
    ASSERT_TRUE(client.RPC("Record", &parameters, HIGH_PRIORITY, RELIABLE_ORDERED, 0, server.GetInternalID(), false, false));
    ASSERT_TRUE(client.RPC("Missing", &parameters, HIGH_PRIORITY, RELIABLE_ORDERED, 0, server.GetInternalID(), false, false));
    ASSERT_TRUE(PumpUntil([&] { raw.Drain(); return raw.packets.size() == 2; }));
    EXPECT_EQ(ID_RPC, raw.packets[0].data[0]);
    // An empty answer means that the procedure ran; otherwise it is the text of the error, and
    // gCalls stays as it was.
    EXPECT_EQ("", server.HandleRPCPacket(raw.packets[0].data.data(), raw.packets[0].length(), raw.packets[0].systemAddress));
    EXPECT_EQ(2, gCalls);
    EXPECT_EQ("Unknown RPC function Missing", server.HandleRPCPacket(raw.packets[1].data.data(), raw.packets[1].length(), raw.packets[1].systemAddress));
    // The message ends after the first two letters of the name Record.
    const std::uint8_t truncated[] = {ID_RPC, 6, 'R', 'e'};
    EXPECT_NE("", server.HandleRPCPacket(truncated, sizeof(truncated), client.GetInternalID()));
    EXPECT_EQ(2, gCalls);

    // A relayed call keeps the time stamp it was given.
    BitStream stamped;
    // The message goes straight into the handler without crossing the network, so the stamp can be
    // compared exactly.
    ASSERT_TRUE(NetworkPeer::WriteStampedRPCMessage(stamped, "Record", &parameters, 123456789));
    EXPECT_EQ("", server.HandleRPCPacket(stamped.GetData(), stamped.GetNumberOfBytesUsed(), client.GetInternalID()));
    EXPECT_EQ(3, gCalls);
    EXPECT_EQ(123456789u, gLastTimestamp);
    BitStream unnamed;
    EXPECT_FALSE(NetworkPeer::WriteStampedRPCMessage(unnamed, "", &parameters, 1));
    EXPECT_EQ(0u, unnamed.GetNumberOfBitsUsed()) << "nothing written for a refused name";
}

TEST_F(PeerPair, TimeStampsArriveInTheReceiversClock)
{
    // The client runs on a clock 1000 s ahead, as another host's would.
    constexpr std::int64_t kAhead = 1000000;
    // Set before connecting, so that the clock estimate made over the connection includes it.
    client.SetLocalClockOffset(kAhead);
    ASSERT_TRUE(Connected());
    server.RegisterAsRemoteProcedureCall("Record", &RecordCall);
    gCalls = 0;
    BitStream parameters;
    parameters.Write(std::int32_t(1));
    // Both directions once the connecting side's estimate has reached the other.
    PumpUntil([&] { serverInbox.Drain(); clientInbox.Drain(); return false; }, 100);
    ASSERT_TRUE(client.RPC("Record", &parameters, HIGH_PRIORITY, RELIABLE_ORDERED, 0, server.GetInternalID(), false, true));
    ASSERT_TRUE(PumpUntil([&] { serverInbox.Drain(); return gCalls == 1; }));
    const std::int64_t serverNow = std::int64_t(server.GetLocalTimeMS());
    // The margin of 250 ms is tiny beside the offset of 1000000 ms, so a stamp left in the
    // client's clock would fail clearly.
    EXPECT_NEAR(double(serverNow), double(gLastTimestamp), 250.0);

    BitStream stamped;
    // A stamped message is this ID, the 64-bit time and then the ID of the message proper. The
    // server writes its own time, and the client must find it moved to its own clock.
    stamped.Write(std::uint8_t(ID_TIMESTAMP));
    stamped.Write(server.GetLocalTimeMS());
    stamped.Write(std::uint8_t(kFirstUserMessage));
    ASSERT_TRUE(server.Send(stamped, HIGH_PRIORITY, RELIABLE_ORDERED, 0, client.GetInternalID(), false));
    ASSERT_TRUE(PumpUntil([&] { clientInbox.Drain(); return clientInbox.Find(ID_TIMESTAMP) != nullptr; }));
    BitStream received(clientInbox.Find(ID_TIMESTAMP)->data.data(), clientInbox.Find(ID_TIMESTAMP)->length());
    received.IgnoreBits(8);
    std::uint64_t stamp = 0;
    ASSERT_TRUE(received.Read(stamp));
    EXPECT_NEAR(double(client.GetLocalTimeMS()), double(stamp), 250.0);
}

TEST(NetworkPeerLoss, ReliableOrderedMessagesArriveOnceAndInOrderThroughALossyLink)
{
    NetworkPeer server, client;
    ASSERT_TRUE(server.Startup(2, 0, "127.0.0.1"));
    server.SetMaximumIncomingConnections(2);
    ASSERT_TRUE(client.Startup(2, 0, "127.0.0.1"));
    // About 20 % dropped, 10 % doubled and 20 % held back, in both directions. The seed fixes the
    // series of random numbers, but which datagram meets which number still depends on timing.
    LossyRelay relay(server.GetInternalID(), 1234, {0.2, 0.1, 0.2});
    PeerInbox serverInbox(server), clientInbox(client);
    ASSERT_TRUE(client.Connect("127.0.0.1", relay.Port(), "", 0));
    // Handshake datagrams can be lost as well, so this wait is longer than the usual 3000 ms.
    ASSERT_TRUE(PumpUntil([&] { serverInbox.Drain(); return clientInbox.Has(ID_CONNECTION_REQUEST_ACCEPTED); }, 8000));
    // The client knows the server by the relay's address, so messages must be sent to that one.
    const SystemAddress through(SystemAddress("127.0.0.1", relay.Port()));
    constexpr int kCount = 200;
    for (int i = 0; i < kCount; ++i)
        ASSERT_TRUE(client.Send(Message(130, i).data(), 5, HIGH_PRIORITY, RELIABLE_ORDERED, 3, through, false));
    std::vector<std::int32_t> received;
    ASSERT_TRUE(PumpUntil([&] {
        // The client has to be serviced too, as it is the side that must send lost messages again.
        client.Receive();
        serverInbox.Drain();
        // The list is rebuilt from all packets collected so far, so without clearing it a second
        // step would count them twice.
        received.clear();
        for (const Packet& packet : serverInbox.packets)
            if (packet.data[0] == 130)
            {
                BitStream stream(packet.data.data(), packet.length());
                std::uint8_t id = 0;
                std::int32_t value = 0;
                stream.Read(id);
                stream.Read(value);
                received.push_back(value);
            }
        // Stops at 200 or more, and the exact comparison below then catches a message delivered
        // twice.
        return received.size() >= kCount;
    }, 20000));
    ASSERT_EQ(std::size_t(kCount), received.size());
    for (int i = 0; i < kCount; ++i)
        EXPECT_EQ(i, received[i]);
    // Without a single drop the test would have shown nothing about recovery.
    EXPECT_GT(relay.Dropped(), 0u);
}
