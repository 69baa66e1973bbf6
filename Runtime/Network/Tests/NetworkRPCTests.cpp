// Script calls against scripted kit peers over 127.0.0.1: the views'
// handler, a server's relaying by mode and group, the buffer replayed to
// players who join later (also through the proxy), calls to one player, and
// removal.
#include "Runtime/Network/Tests/NetworkTestSupport.h"

#include <map>

#include "Platform/NetworkKit/MessageIdentifiers.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Network/Testing/LoopbackProxy.h"

namespace
{
// Server and scripted clients must register the same name for a call to find its procedure.
constexpr const char* kChat = "Chat";

// What a peer's "Chat" procedure received.
struct ChatCall
{
    // Tells the clients apart, as they share one procedure and one list. It is compared by address
    // and not followed.
    NetworkPeer* recipient;
    std::int32_t payload;
    std::uint64_t timestamp;
};
// Global because the registered procedure is a plain function with no fixture to reach; SetUp
// empties it for each test.
std::vector<ChatCall> gChatCalls;

// The call's header [view ID][mode 3 bits][mode 3: the target bit], then an
// int payload.
bool ReadChatHeader(BitStream& stream, NetworkViewID& viewID, int& mode)
{
    // The mode comes with its highest bit first: 1, 1, 0 is 6.
    bool bits[3] = {};
    if (!NetworkViewID::Read(viewID, stream) || !stream.Read(bits[0]) || !stream.Read(bits[1]) || !stream.Read(bits[2]))
        return false;
    mode = (bits[0] ? 4 : 0) | (bits[1] ? 2 : 0) | (bits[2] ? 1 : 0);
    bool toOther = false;
    // A target bit follows just for modes 3 and 7. It has to be clear in a call that reaches its
    // receiver, so a set bit counts as a bad header.
    return (mode & 3) != 3 || (stream.Read(toOther) && !toOther);
}

void RecordChat(RPCParameters* parameters)
{
    BitStream stream;
    stream.SetBits(parameters->input, parameters->numberOfBitsOfData);
    NetworkViewID viewID;
    int mode = 0;
    // Stays -1 if the header or payload can't be read. The call is recorded all the same, so a
    // malformed one shows up in the payload lists.
    std::int32_t payload = -1;
    if (ReadChatHeader(stream, viewID, mode))
        stream.Read(payload);
    gChatCalls.push_back({parameters->recipient, payload, parameters->remoteTimestamp});
}

// [view ID][mode][mode 3: target bit, with `target` >= 0 its ID][payload].
BitStream ChatParameters(const NetworkViewID& viewID, int mode, std::int32_t payload, int target = -1)
{
    // Mode 3 with target 2 gives the bits 0, 1, 1, 1, then the int 2, then the payload. Without a
    // target the fourth bit is 0 and the payload follows at once. For the other modes `target` is
    // ignored.
    WireWriter writer;
    writer.ViewID(viewID).Bit((mode & 4) != 0).Bit((mode & 2) != 0).Bit((mode & 1) != 0);
    if ((mode & 3) == 3)
        writer.Bit(target >= 0);
    if ((mode & 3) == 3 && target >= 0)
        writer.Int(target);
    writer.Int(payload);
    // A member of a local is not moved implicitly on return; without the move the stream would be
    // copied.
    return std::move(writer.stream);
}

const std::vector<std::uint8_t> kRPCTestClientInit = WireWriter().Byte(kMsgClientInit).Int(kNetworkProtocolVersion).Bytes();

// A running server with two views, A in group 0 and B in group 3. Scripted clients come in through
// Join, and the order of joining gives them their player IDs: the first is 1, the second 2.
struct RPCTest : NetworkTest
{
    void SetUp() override
    {
        NetworkTest::SetUp();
        gChatCalls.clear();
        ASSERT_TRUE(NetworkManagerTesting::StartServer(*manager, 8));
        NetworkView::RegisterRPCName(kChat);
        viewA.SetViewID(kViewA);
        viewB.SetViewID(kViewB);
        viewB.SetGroup(3);
        // One view goes in each of the manager's two lists, so calls that name A or B also show
        // that both lists are searched.
        manager->AddUnsyncedView(viewA);
        manager->AddSyncedView(viewB);
    }

    SystemAddress Server() const { return SystemAddress("127.0.0.1", std::uint16_t(manager->GetOwnPort())); }

    // Registers the procedure before connecting, so that a call arriving right behind the
    // initialisation already finds it. The client init goes out once the connection is accepted,
    // and the server's initialisation message ends the handshake. A failed assertion leaves just
    // this helper, not the test that called it.
    void Join(ScriptedPeer& client)
    {
        client.peer.RegisterAsRemoteProcedureCall(kChat, &RecordChat);
        ASSERT_TRUE(client.peer.Connect("127.0.0.1", Server().port, "", 0));
        ASSERT_TRUE(FramesUntil([&] { return client.inbox.Has(ID_CONNECTION_REQUEST_ACCEPTED); }));
        ASSERT_TRUE(client.Send(kRPCTestClientInit, Server()));
        ASSERT_TRUE(FramesUntil([&] { client.inbox.Drain(); return !client.WithID(kMsgInitialization).empty(); }));
    }

    // A call from `client` with the sender's time stamp `stamp`.
    void Call(ScriptedPeer& client, const NetworkViewID& viewID, int mode, std::int32_t payload, std::uint64_t stamp, int target = -1)
    {
        // Builds the message by hand to choose the stamp. Reliable ordered delivery on one channel
        // matters to the tests: once a later call has had its effect, the earlier ones from the
        // same client have been handled too.
        BitStream message;
        const BitStream parameters = ChatParameters(viewID, mode, payload, target);
        ASSERT_TRUE(NetworkPeer::WriteStampedRPCMessage(message, kChat, &parameters, stamp));
        ASSERT_TRUE(client.peer.Send(message, HIGH_PRIORITY, RELIABLE_ORDERED, 0, Server(), false));
    }

    // In order of arrival, so comparing the whole list checks order, duplicates and strays at
    // once.
    std::vector<std::int32_t> PayloadsAt(const ScriptedPeer& client) const
    {
        std::vector<std::int32_t> payloads;
        for (const ChatCall& call : gChatCalls)
            if (call.recipient == &client.peer)
                payloads.push_back(call.payload);
        return payloads;
    }

    // Runs frames until the payload has been recorded for this client. To show that something did
    // not arrive, send a marker call after it, wait for the marker and then look at the whole
    // list.
    bool Received(ScriptedPeer& client, std::int32_t payload)
    {
        return FramesUntil([&] {
            client.inbox.Drain();
            const std::vector<std::int32_t> got = PayloadsAt(client);
            return std::find(got.begin(), got.end(), payload) != got.end();
        });
    }

    static constexpr NetworkViewID kViewA{0, 7, 0};
    static constexpr NetworkViewID kViewB{0, 8, 0}; // group 3
    RecordingView viewA, viewB;
};
} // namespace

TEST_F(RPCTest, ACallGoesToTheOtherPlayersByItsModeAndBufferedModesAreKept)
{
    ScriptedPeer sender, other;
    Join(sender);
    Join(other);
    struct Case
    {
        int mode;
        bool relayed;
        bool buffered;
    };
    // The low two bits pick the receivers: 0 the server alone, 1 and 2 the other players, 3 a
    // single player or the server. Bit 4 asks for buffering on top, so 5 is relayed like 1 and
    // also kept.
    const Case cases[] = {{0, false, false}, {1, true, false}, {2, true, false}, {3, false, false},
                          {4, false, true},  {5, true, true},  {6, true, true}};
    std::vector<std::int32_t> expected;
    for (const Case& c : cases)
    {
        // The mode doubles as payload and as offset of the stamp: mode 5 sends payload 5 stamped
        // 1005, which lets the loop below work out the expected stamp from the payload.
        Call(sender, kViewA, c.mode, c.mode, 1000 + c.mode);
        if (c.relayed)
            expected.push_back(c.mode);
    }
    Call(sender, kViewA, 1, 99, 2000); // the last one: everything before it has arrived
    expected.push_back(99);
    ASSERT_TRUE(Received(other, 99));
    EXPECT_EQ(expected, PayloadsAt(other));
    // Each hop turns the stamp into its receiver's clock; on one machine the
    // clocks agree up to the handshakes' estimates.
    for (const ChatCall& call : gChatCalls)
        EXPECT_NEAR(double(call.payload == 99 ? 2000 : 1000 + call.payload), double(call.timestamp), 50.0) << "the sender's stamp travels on";
    sender.inbox.Drain();
    EXPECT_TRUE(PayloadsAt(sender).empty()) << "the sender is never sent its own call";

    const std::vector<RPCBufferEntry>& buffer = manager->GetRPCBuffer();
    // The calls with modes 4, 5 and 6. Being kept does not depend on being relayed, as 4 shows.
    ASSERT_EQ(3u, buffer.size());
    for (const RPCBufferEntry& entry : buffer)
    {
        EXPECT_EQ(kChat, entry.name);
        EXPECT_EQ(kViewA, entry.viewID);
        // `sender` joined first.
        EXPECT_EQ(1, entry.senderPlayerID);
    }
    EXPECT_EQ(3u, log.CountContaining("Added RPC 'Chat' to buffer."));
    // The log shows the mode without its buffer bit, so modes 2 and 6 both appear as mode 2.
    EXPECT_EQ(2u, log.CountContaining("Relay RPC - name: Chat - mode 2 - sender " + sender.Address().ToString()));
}

TEST_F(RPCTest, PlayersWhoseSendMaskLacksTheGroupGetNothing)
{
    ScriptedPeer sender, muted, listening;
    Join(sender);
    Join(muted);
    Join(listening);
    // Clears bit 3 alone, so group 0 still gets through to this player.
    manager->FindPlayer(muted.Address())->sendGroupMask = ~(1u << 3);
    // The group 3 call goes first: once payload 2 has reached `muted`, payload 1 would have been
    // there already.
    Call(sender, kViewB, 2, 1, 10);  // group 3
    Call(sender, kViewA, 2, 2, 11);  // group 0
    ASSERT_TRUE(Received(listening, 2));
    ASSERT_TRUE(Received(muted, 2));
    EXPECT_EQ((std::vector<std::int32_t>{1, 2}), PayloadsAt(listening));
    EXPECT_EQ((std::vector<std::int32_t>{2}), PayloadsAt(muted));
}

TEST_F(RPCTest, ALateJoinerGetsTheBufferInOrderAfterItsInitialisation)
{
    ScriptedPeer sender;
    Join(sender);
    Call(sender, kViewA, 6, 1, 5);
    Call(sender, kViewB, 6, 2, 5);
    Call(sender, kViewA, 4, 3, 5);
    // The calls cross a socket, so the removal has to wait until the buffer holds all three; a
    // call arriving after it would escape the filter.
    ASSERT_TRUE(FramesUntil([&] { return manager->GetRPCBuffer().size() == 3; }));
    // -1 and the full mask leave the view as the one real filter. Payload 2 goes, 1 and 3 stay.
    manager->RemoveRPCs(-1, kViewB, 0xFFFFFFFFu);

    ScriptedPeer late(4, false); // keeps calls as packets, to see their order
    Join(late);
    ASSERT_TRUE(FramesUntil([&] { late.inbox.Drain(); return late.WithID(ID_RPC).size() == 2; }));
    std::vector<std::uint8_t> order;
    for (const Packet& packet : late.inbox.packets)
        order.push_back(NetworkManager::PacketMessageID(packet));
    const auto init = std::find(order.begin(), order.end(), std::uint8_t(kMsgInitialization));
    ASSERT_NE(order.end(), init);
    // Searches just the part before the initialisation, so getting `init` back means no call was
    // found there.
    EXPECT_EQ(init, std::find(order.begin(), init, std::uint8_t(ID_RPC))) << "no call before the initialisation";
    // Runs the kept packets by hand in their order of arrival, which is what fills gChatCalls for
    // this client.
    for (const Packet& packet : late.WithID(ID_RPC))
        EXPECT_EQ("", late.peer.HandleRPCPacket(packet.data.data(), packet.length(), packet.systemAddress));
    EXPECT_EQ((std::vector<std::int32_t>{1, 3}), PayloadsAt(late));
    // Guards the two indexed reads below. `sender` adds nothing, since its own calls don't come
    // back to it.
    ASSERT_EQ(2u, gChatCalls.size());
    EXPECT_NE(0u, gChatCalls[0].timestamp);
    EXPECT_EQ(gChatCalls[0].timestamp, gChatCalls[1].timestamp) << "one replay time for the whole buffer";
}

TEST_F(RPCTest, AProxiedLateJoinerGetsTheBufferThroughTheProxy)
{
    LoopbackProxy proxy;
    NetworkManagerTesting::UseProxy(*manager, proxy.Address());
    ASSERT_TRUE(NetworkManagerTesting::ConnectServerToProxy(*manager));
    ASSERT_TRUE(FramesUntil([&] { return !Events().empty(); }));
    // Put into the buffer before any client connects, so the client can get 41 and 42 by replay
    // alone.
    manager->AddRPCToBuffer(kChat, 0, kViewA, 0, ChatParameters(kViewA, 6, 41));
    manager->AddRPCToBuffer(kChat, 0, kViewA, 0, ChatParameters(kViewA, 6, 42));

    // Join talks to the server directly, so the handshake is spelled out here against the proxy's
    // address, with the proxy's own init message.
    ScriptedPeer client;
    client.peer.RegisterAsRemoteProcedureCall(kChat, &RecordChat);
    ASSERT_TRUE(client.peer.Connect("127.0.0.1", proxy.Address().port, "", 0));
    ASSERT_TRUE(FramesUntil([&] { return client.inbox.Has(ID_CONNECTION_REQUEST_ACCEPTED); }));
    ASSERT_TRUE(client.Send(
        WireWriter().Byte(kMsgProxyClientInit).Int(1).Address(Server()).Port(Server().port).Bit(false).Bit(false).Int(1).Bytes(),
        proxy.Address()));
    ASSERT_TRUE(Received(client, 42));
    EXPECT_EQ((std::vector<std::int32_t>{41, 42}), PayloadsAt(client));
    // Must hold before the player list is indexed.
    ASSERT_EQ(1, manager->GetConnectionCount());
    EXPECT_TRUE(manager->GetPlayers()[0].relayed);

    // A call to one proxied player goes the same way.
    manager->SendRPCToPlayer(kChat, ChatParameters(kViewA, 3, 43), manager->GetPlayers()[0].playerID);
    ASSERT_TRUE(Received(client, 43));
    EXPECT_EQ(1u, log.CountContaining("Server sending proxied relay specific target RPC 'Chat' to " + client.Address().ToString()));
}

TEST_F(RPCTest, ACallToOnePlayerReachesOnlyAConnectedOne)
{
    ScriptedPeer first, second;
    Join(first);
    Join(second);
    // 2 is the player ID of `second`, which joined after `first`.
    manager->SendRPCToPlayer(kChat, ChatParameters(kViewA, 3, 7), 2);
    ASSERT_TRUE(Received(second, 7));
    first.inbox.Drain();
    EXPECT_TRUE(PayloadsAt(first).empty());
    EXPECT_NE(0u, gChatCalls[0].timestamp) << "stamped with the server's time";

    // There is no player 9; the call ends in a log line.
    manager->SendRPCToPlayer(kChat, ChatParameters(kViewA, 3, 8), 9);
    EXPECT_EQ(1u, log.CountContaining("Couldn't relay RPC call 'Chat' because the player 9 is not connected"));
}

TEST_F(RPCTest, RemovalMatchesEveryFilterAndNeverAGroupAbove31)
{
    struct Case
    {
        const char* what;
        int player;
        NetworkViewID view;
        std::uint32_t mask;
        std::vector<std::int32_t> kept; // senders' IDs of the entries left
    };
    // The loop refills the buffer with three entries: player 1 on view A in group 0, player 2 on B
    // in group 1, player 1 on B in group 40. -1 and the default ID match everything. A group above
    // 31 has no bit in the 32-bit mask, so the third entry survives even the full mask. "one view"
    // therefore removes just player 2's entry and leaves {1, 1}, while "player and view" matches
    // none, as player 2 has nothing on A.
    const Case cases[] = {
        {"no group", -1, NetworkViewID(), 0, {1, 2, 1}},
        {"everything", -1, NetworkViewID(), 0xFFFFFFFFu, {1}},
        {"one player", 1, NetworkViewID(), 0xFFFFFFFFu, {2, 1}},
        {"one view", -1, kViewB, 0xFFFFFFFFu, {1, 1}},
        {"one group", -1, NetworkViewID(), 1u << 1, {1, 1}},
        {"player and view", 2, kViewA, 0xFFFFFFFFu, {1, 2, 1}},
    };
    for (const Case& c : cases)
    {
        manager->Disconnect(0); // empties the buffer, and removal then runs here
        ASSERT_TRUE(manager->GetRPCBuffer().empty());
        manager->AddRPCToBuffer(kChat, 1, kViewA, 0, ChatParameters(kViewA, 4, 0));
        manager->AddRPCToBuffer(kChat, 2, kViewB, 1, ChatParameters(kViewB, 4, 0));
        manager->AddRPCToBuffer(kChat, 1, kViewB, 40, ChatParameters(kViewB, 4, 0));
        log.Clear();
        manager->RemoveRPCs(c.player, c.view, c.mask);
        std::vector<std::int32_t> kept;
        for (const RPCBufferEntry& entry : manager->GetRPCBuffer())
            kept.push_back(entry.senderPlayerID);
        EXPECT_EQ(c.kept, kept) << c.what;
        // The count comes from what is left: two entries kept means "1 RPC function". Clearing the
        // log before the removal keeps earlier cases out of it.
        EXPECT_EQ(1u, log.CountContaining(std::to_string(3 - c.kept.size()) + " RPC function were removed with RemoveRPC")) << c.what;
    }
}

TEST_F(RPCTest, AClientNeitherRelaysNorBuffers)
{
    // SetUp started a server, so that session has to end before the client role is set.
    manager->Disconnect(0);
    NetworkManagerTesting::SetSession(*manager, NetworkManager::kClient, SystemAddress("127.0.0.1", 40001));
    // Mode 6 is one that a server keeps, so the empty buffer is due to the role.
    manager->RelayRPC(kChat, 6, kViewA, 0, std::nullopt, SystemAddress("127.0.0.1", 40001), ChatParameters(kViewA, 6, 1));
    EXPECT_TRUE(manager->GetRPCBuffer().empty());
}

TEST_F(RPCTest, TheNamedViewRunsACallWithWhoSentItAndWhen)
{
    ScriptedPeer sender, other;
    Join(sender);
    Join(other);
    Call(sender, kViewB, 2, 77, 4500);
    ASSERT_TRUE(Received(other, 77));
    // The call is both relayed and run on the server's own view; neither replaces the other.
    ASSERT_EQ(1u, viewB.invoked.size());
    const RecordingView::Call& call = viewB.invoked[0];
    EXPECT_EQ(kChat, call.name);
    EXPECT_EQ(77, call.payload) << "the method's parameters follow the header";
    EXPECT_EQ(1, call.info.sender);
    EXPECT_EQ(kViewB, call.info.viewID);
    // In this peer's clock: the sender's stamp moved by the handshake's
    // estimate of the clocks' offset, which is about 0 on one machine.
    EXPECT_NEAR(4.5, call.info.timestamp, 0.05);
    EXPECT_TRUE(viewA.invoked.empty());
    EXPECT_EQ(1u, log.CountContaining("Received RPC 'Chat'- mode 2 - sender " + sender.Address().ToString()));
}

TEST_F(RPCTest, ACallForOneOtherPlayerIsPassedOnWithoutItsTargetAndNotRunHere)
{
    ScriptedPeer sender, target, bystander;
    Join(sender);
    Join(target);
    Join(bystander);
    // Player 2 is `target`. The message leaves `sender` with its target bit set and the ID 2
    // behind it.
    Call(sender, kViewA, 3, 5, 10, 2);
    // ReadChatHeader refuses a set target bit and would leave the payload at -1, so receiving 5
    // shows that the server cleared the bit and took out the ID.
    ASSERT_TRUE(Received(target, 5)) << "the target reads [view][3][0][payload]";
    EXPECT_TRUE(viewA.invoked.empty());
    EXPECT_EQ(1u, log.CountContaining("Relay RPC to specifc target - player ID 2"));

    // The target bit clear: the call is for the server itself.
    Call(sender, kViewA, 3, 6, 10);
    ASSERT_TRUE(FramesUntil([&] { return viewA.invoked.size() == 1; }));
    EXPECT_EQ(6, viewA.invoked[0].payload);
    bystander.inbox.Drain();
    EXPECT_TRUE(PayloadsAt(bystander).empty());
    // Mode 3 lacks bit 4, so neither call is kept.
    EXPECT_TRUE(manager->GetRPCBuffer().empty());
}

TEST_F(RPCTest, CallsForUnknownViewsDisabledGroupsOrWithACutHeaderAreDropped)
{
    ScriptedPeer sender, other;
    Join(sender);
    Join(other);
    // Filters what the server accepts from this player, unlike sendGroupMask, which filters what
    // goes out to one.
    manager->FindPlayer(sender.Address())->receiveGroupMask = ~(1u << 3);
    // With mode 6 a call that got through would be both relayed and buffered, so the checks below
    // would catch it either way.
    Call(sender, NetworkViewID{0, 99, 0}, 6, 1, 10);
    Call(sender, kViewB, 6, 2, 10); // group 3, not received from this sender
    // Ends after the view ID, before the mode bits. Call can't build such a message, so this one
    // and the next go through the peer's RPC directly.
    BitStream cut;
    NetworkViewID::Write(kViewA, cut);
    ASSERT_TRUE(sender.peer.RPC(kChat, &cut, HIGH_PRIORITY, RELIABLE_ORDERED, 0, Server(), false, false));
    // Bits 0, 1, 1 are mode 3 and the fourth announces a target, but no ID follows.
    BitStream noTarget = WireWriter().ViewID(kViewA).Bit(false).Bit(true).Bit(true).Bit(true).stream;
    ASSERT_TRUE(sender.peer.RPC(kChat, &noTarget, HIGH_PRIORITY, RELIABLE_ORDERED, 0, Server(), false, false));
    // The valid marker: when it reaches `other`, the four calls sent before it have been handled,
    // and its payload must be the sole one there.
    Call(sender, kViewA, 2, 3, 10);
    ASSERT_TRUE(Received(other, 3));
    EXPECT_EQ((std::vector<std::int32_t>{3}), PayloadsAt(other));
    EXPECT_TRUE(viewB.invoked.empty());
    EXPECT_TRUE(manager->GetRPCBuffer().empty());
    EXPECT_EQ(1u, log.CountContaining("Could't invoke RPC function 'Chat' because the networkView"));
    EXPECT_EQ(1u, log.CountContaining("RPC Chat is ignored since the group of the network view is disabled."));
    EXPECT_EQ(1u, log.CountContaining("Dropped RPC 'Chat' from " + sender.Address().ToString() + ": its header is cut short"));
    EXPECT_EQ(1u, log.CountContaining("Dropped RPC 'Chat' from " + sender.Address().ToString() + ": its target player is cut short"));
}
