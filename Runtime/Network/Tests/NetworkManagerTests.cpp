// The manager on its own: settings, stored form, views, and the dispatch of
// packets handed in directly.
#include "Runtime/Network/Tests/NetworkTestSupport.h"

#include "Platform/NetworkKit/MessageIdentifiers.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/SerializedFile/Testing/ObjectBytes.h"

#include <bit>
#include <functional>

namespace
{
// No peer listens on these addresses. They serve as senders for packets handed straight to the
// manager, and as addresses in player records.
const SystemAddress kServer("127.0.0.1", 40001);
const SystemAddress kStranger("127.0.0.9", 40009);

// `scope` is the index that AllocatePlayerIndex hands out and that views use for their scope and
// initial-state flags. Tests that don't look at it leave it at 0.
NetworkPlayerRecord Player(int id, const SystemAddress& address, int scope = 0)
{
    NetworkPlayerRecord player;
    player.playerID = id;
    player.address = address;
    player.scopeIndex = scope;
    return player;
}

// Flattens the tree into one path per node, a parent before its children. The root itself is left
// out, so a path begins with a field, such as "/m_DebugLevel:int". A std::function holds the walk
// because the lambda calls itself.
std::vector<std::string> Names(const TypeTree& node)
{
    std::vector<std::string> names;
    std::function<void(const TypeTree&, const std::string&)> walk = [&](const TypeTree& n, const std::string& path) {
        for (const TypeTree& child : n.m_Children)
        {
            const std::string here = path + "/" + child.m_Name.c_str() + ":" + child.m_Type.c_str();
            names.push_back(here);
            walk(child, here);
        }
    };
    walk(node, "");
    return names;
}
} // namespace

TEST_F(NetworkTest, ANewManagerIsDisconnectedWithTheDefaults)
{
    EXPECT_EQ(NetworkManager::kDisconnected, manager->GetPeerType());
    EXPECT_EQ(-1, manager->GetPlayerID());
    EXPECT_EQ(15.0f, manager->GetSendRate());
    EXPECT_EQ(100, manager->GetMinimumAllocatableViewIDs());
    // The connection tester tests wait for the status to leave this value, so a fresh manager must
    // start with it.
    EXPECT_EQ(-1, manager->GetLastTesterStatus());
    EXPECT_EQ(0, manager->GetConnectionCount());
    EXPECT_EQ(0, manager->GetOwnPort());
    EXPECT_FALSE(manager->IsNatEnabled());
    EXPECT_TRUE(manager->IgnoreInGarbageDependencyTracking());
    EXPECT_STREQ("NetworkManager", manager->GetName());
}

TEST_F(NetworkTest, TheStoredFormIsDebugLevelSendRateAndThePrefabMap)
{
    // The whole stored form is 12 bytes: the debug level, the bits of the float 30.0 and the entry
    // count of the empty map.
    Bytes stored;
    Le32(stored, 1);
    Le32(stored, std::bit_cast<std::uint32_t>(30.0f));
    Le32(stored, 0); // no prefabs
    const ReadResult read = ReadObject(*manager, stored);
    // The read must end exactly behind these bytes. Too early or too late would shift whatever is
    // stored after the manager.
    EXPECT_EQ(stored.size(), read.end);
    EXPECT_FALSE(read.outOfBounds);
    EXPECT_EQ(1, manager->GetDebugLevel());
    EXPECT_EQ(30.0f, manager->GetSendRate());
    // Writing back must give the same bytes, so reading and writing agree on order and width.
    EXPECT_EQ(stored, WriteObject(*manager));

    TypeTree tree;
    // Describes the fields by name and type. The stored map is empty, so the paths for its key and
    // value can't come from stored entries.
    TypeTreeTransfer types(tree, 0, manager, int(sizeof(NetworkManager)));
    manager->VirtualTransfer(types);
    EXPECT_EQ(tree.m_Type, "NetworkManager");
    const std::vector<std::string> names = Names(tree);
    // Looks for these nodes and ignores others. Of the GUID's numbers the list names data[0] and
    // data[3].
    for (const char* expected : {"/m_DebugLevel:int", "/m_Sendrate:float", "/m_AssetToPrefab:map",
                                 "/m_AssetToPrefab:map/Array:Array/data:pair/first:GUID/data[0]:unsigned int",
                                 "/m_AssetToPrefab:map/Array:Array/data:pair/first:GUID/data[3]:unsigned int",
                                 "/m_AssetToPrefab:map/Array:Array/data:pair/second:PPtr<GameObject>/m_FileID:int",
                                 "/m_AssetToPrefab:map/Array:Array/data:pair/second:PPtr<GameObject>/m_PathID:int"})
        EXPECT_NE(names.end(), std::find(names.begin(), names.end(), expected)) << expected;
}

TEST_F(NetworkTest, ShutdownActsOnlyWhileTheApplicationQuits)
{
    ASSERT_TRUE(NetworkManagerTesting::StartServer(*manager, 4));
    // The three calls add one condition at a time: no input manager, an input manager without a
    // quit request, and a quit request. The server may stop at the last one and not before.
    manager->NetworkShutdown();
    EXPECT_TRUE(manager->IsServer()) << "no input manager: not quitting";
    auto* input = static_cast<InputManager*>(Object::Produce(InputManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerPtrInContext(ManagerContext::kInputManager, input);
    manager->NetworkShutdown();
    EXPECT_TRUE(manager->IsServer());
    input->SetQuitRequested(true);
    manager->NetworkShutdown();
    EXPECT_FALSE(manager->IsServer());
    EXPECT_EQ(0, manager->GetOwnPort());
    EXPECT_EQ((std::vector<std::string>{"OnDisconnectedFromServer 19"}), Events());
    // Takes the pointer out of the context again, since the first check of this test needs a
    // context without an input manager.
    SetManagerPtrInContext(ManagerContext::kInputManager, nullptr);
}

TEST_F(NetworkTest, GroupsAbove31AreDisabledEverywhere)
{
    NetworkManagerTesting::AddPlayer(*manager, Player(1, kServer));
    // Group 259 is above 31 and still allowed, which fits a group number cut to its low byte: 259
    // & 255 is 3. The groups 32, 40 and 255 keep their value under that cut and are refused.
    for (int group : {0, 31, 256 + 3})
    {
        EXPECT_TRUE(manager->MayReceiveGroupFrom(kServer, group)) << group;
        EXPECT_TRUE(manager->MaySendGroupTo(kServer, group)) << group;
    }
    for (int group : {32, 40, 255})
    {
        EXPECT_FALSE(manager->MayReceiveGroupFrom(kServer, group)) << group;
        EXPECT_FALSE(manager->MaySendGroupTo(kServer, group)) << group;
    }
    // Group 0 is enabled, so the refusal comes from the missing player record for this address.
    EXPECT_FALSE(manager->MaySendGroupTo(kStranger, 0));
    EXPECT_EQ(1u, log.CountContaining("NetworkPlayer instance not found for address 127.0.0.9:40009, probably not connected"));
}

TEST_F(NetworkTest, ViewsAreFoundByIDAndInvalidSceneIDsAreRepaired)
{
    RecordingView a, b, c;
    // The first number is the level prefix, the second the ID, and the last is 1 for a scene ID
    // and 0 for an allocated one, as the log texts below show. a and b share an ID on purpose, and
    // c has the invalid ID 0.
    a.SetViewID(NetworkViewID{0, 4, 1});
    b.SetViewID(NetworkViewID{0, 4, 1});
    c.SetViewID(NetworkViewID{0, 0, 1});
    for (RecordingView* view : {&a, &b, &c})
    {
        manager->AddToAllViews(*view);
        manager->AddSyncedView(*view);
    }
    manager->AddUnsyncedView(c); // moves out of the synchronised list
    // With two views of the same ID, the one added first is found.
    EXPECT_EQ(&a, manager->ViewIDToNetworkView(NetworkViewID{0, 4, 1}));
    // c is in the unsynchronised list, so the lookup has to search both.
    EXPECT_EQ(&c, manager->ViewIDToNetworkView(NetworkViewID{0, 0, 1}));
    EXPECT_EQ(nullptr, manager->ViewIDToNetworkView(NetworkViewID{0, 9, 0}));
    EXPECT_EQ(1u, log.CountContaining("View ID AllocatedID: 9 not found during lookup. Strange behaviour may occur"));

    // ID 4 also belongs to a, so b is offered 5, one above the highest scene ID in use. The call
    // does not change b, which is why c is offered 5 as well.
    EXPECT_EQ((NetworkViewID{0, 5, 1}), manager->ValidateSceneViewID(b, b.GetViewID()));
    EXPECT_EQ(1u, log.CountContaining("Fixing invalid scene view ID SceneID: 4 Level Prefix: 0"));
    EXPECT_EQ((NetworkViewID{0, 5, 1}), manager->ValidateSceneViewID(c, c.GetViewID())) << "id 0 is always replaced";
    // An ID that no other view has comes back unchanged.
    a.SetViewID(NetworkViewID{0, 7, 1});
    EXPECT_EQ(a.GetViewID(), manager->ValidateSceneViewID(a, a.GetViewID()));
    for (RecordingView* view : {&a, &b, &c})
        manager->RemoveView(*view);
    // With no views left the numbering starts at 1, because 0 counts as invalid.
    EXPECT_EQ((NetworkViewID{0, 1, 1}), manager->GetNextSceneViewID());
}

TEST_F(NetworkTest, ALookupAfterAFoundViewAnswersAsAFreshSearch)
{
    const NetworkViewID first{0, 4, 1};
    const NetworkViewID second{0, 6, 1};
    RecordingView a, b;
    a.SetViewID(first);
    b.SetViewID(second);
    // a is in the synchronised list and b in the other one, and the lookup takes a first when both
    // have the same ID.
    manager->AddSyncedView(a);
    manager->AddUnsyncedView(b);
    // Each step follows a lookup that found `a` or `b`.
    EXPECT_EQ(&a, manager->ViewIDToNetworkView(first));
    EXPECT_EQ(&b, manager->ViewIDToNetworkView(second));
    EXPECT_EQ(&a, manager->ViewIDToNetworkView(first));
    a.SetViewID(second); // now the first of `second` in list order
    // An answer remembered from an earlier lookup would be wrong here: b was found under this ID a
    // moment ago, but a now has it too and comes first. The old ID of a must find nothing, as a
    // has left it and b has not taken it yet.
    EXPECT_EQ(&a, manager->ViewIDToNetworkView(second));
    EXPECT_EQ(nullptr, manager->ViewIDToNetworkView(first));
    b.SetViewID(first);
    EXPECT_EQ(&b, manager->ViewIDToNetworkView(first));
    // b keeps its ID and still exists, so just its absence from the lists can make the lookup
    // fail.
    manager->RemoveFromViewLists(b);
    EXPECT_EQ(nullptr, manager->ViewIDToNetworkView(first)) << "a view out of the lists is not found";
    manager->AddSyncedView(b);
    EXPECT_EQ(&a, manager->ViewIDToNetworkView(second));
    // b now has the first ID, so after a is gone nothing is left under the second one.
    manager->RemoveView(a);
    EXPECT_EQ(nullptr, manager->ViewIDToNetworkView(second));
    EXPECT_EQ(&b, manager->ViewIDToNetworkView(first));
    manager->RemoveView(b);
    EXPECT_EQ(nullptr, manager->ViewIDToNetworkView(first));
}

TEST_F(NetworkTest, ScopeIndicesReuseTheLowestFreeBit)
{
    RecordingView view;
    manager->AddToAllViews(view);
    EXPECT_EQ(0, manager->AllocatePlayerIndex());
    EXPECT_EQ(1, manager->AllocatePlayerIndex());
    EXPECT_EQ(2, manager->AllocatePlayerIndex());
    // Allocating an index also switches the scope bit on in the views that the manager knows, so a
    // new player is in scope from the start.
    EXPECT_TRUE(view.GetScope(2));
    view.SetInitialStateSent(1, true);
    // The player record uses index 1, the middle one of the three, so that freeing it leaves a gap
    // between 0 and 2.
    NetworkManagerTesting::AddPlayer(*manager, Player(5, kStranger, 1));
    // The manager must be a server for this notice to count as a player leaving.
    ASSERT_TRUE(NetworkManagerTesting::StartServer(*manager, 2));
    Dispatch(kStranger, {ID_DISCONNECTION_NOTIFICATION});
    EXPECT_EQ((std::vector<std::string>{"OnPlayerDisconnected 5"}), Events());
    EXPECT_EQ(1, manager->AllocatePlayerIndex()) << "the freed index comes back first";
    // The flag of the departed player must be cleared. Otherwise the next player with index 1
    // would be taken for one that already has the initial state.
    EXPECT_FALSE(view.GetInitialStateSent(1));
    // The view is a local, so the manager must drop its pointer before the test ends.
    manager->RemoveView(view);
}

TEST_F(NetworkTest, KitMessagesReportTheirTextsAndEvents)
{
    struct Case
    {
        std::uint8_t id;
        const char* text; // empty: no line at all
        const char* event;
    };
    const Case cases[] = {
        {ID_INTERNAL_PING, "", ""},
        {ID_CONNECTION_ATTEMPT_FAILED, "The connection request to 127.0.0.9:40009 failed. Are you sure the server can be connected to?",
         "OnFailedToConnect 15"},
        {ID_ALREADY_CONNECTED, "Failed to connect to 127.0.0.9:40009 because this system is already connected.", "OnFailedToConnect 16"},
        {ID_NO_FREE_INCOMING_CONNECTIONS, "The system we attempted to connect to is not accepting new connections.", "OnFailedToConnect 18"},
        {ID_RSA_PUBLIC_KEY_MISMATCH, "We preset an RSA public key which does not match", "OnFailedToConnect 21"},
        {ID_CONNECTION_BANNED, "We are banned from the system we attempted to connect to.", "OnFailedToConnect 22"},
        {ID_INVALID_PASSWORD, "The remote system is using a password and has refused our connection", "OnFailedToConnect 23"},
        {ID_MODIFIED_PACKET, "A packet has been tampered with in transit.", ""},
        {ID_NEW_INCOMING_CONNECTION, "New incoming connection but not a server.", ""},
        {99, "Unhandled message 99 from 127.0.0.9:40009", ""},
        {ID_TIMESTAMP, "Unhandled message 27 from 127.0.0.9:40009", ""},
    };
    for (const Case& c : cases)
    {
        // Cleared for each case, because the counts below expect exactly one line and one event
        // from this packet alone.
        log.Clear();
        Events().clear();
        Dispatch(kStranger, {c.id, 1, 2, 3}); // a stamped packet shorter than 10 bytes stays 27
        // Looks at the first character, so an empty text selects the check that nothing at all was
        // logged.
        if (*c.text == 0)
        {
            EXPECT_TRUE(log.Empty()) << int(c.id) << ": " << log.Text();
        }
        else
        {
            EXPECT_EQ(1u, log.CountContaining(c.text)) << int(c.id) << ": " << log.Text();
        }
        EXPECT_EQ(*c.event == 0 ? std::vector<std::string>{} : std::vector<std::string>{c.event}, Events()) << int(c.id);
    }
}

TEST_F(NetworkTest, AClientHandlesItsInitialisationOnlyFromItsServer)
{
    manager->Connect("127.0.0.1", kServer.port, "");
    Dispatch(kServer, {ID_CONNECTION_REQUEST_ACCEPTED}); // the server address becomes the sender
    // The third int is the player ID, 3. Then come the batch size, 50, the count, 2, and the batch
    // numbers 4 and 9.
    const auto initialisation = WireWriter().Byte(kMsgInitialization).Int(1).Int(0).Int(3).Int(50).Int(2).Int(4).Int(9).Bytes();
    Dispatch(kStranger, initialisation);
    EXPECT_FALSE(manager->IsClient());
    EXPECT_TRUE(Events().empty());
    Dispatch(kServer, initialisation);
    ASSERT_TRUE(manager->IsClient());
    EXPECT_EQ(3, manager->GetPlayerID());
    EXPECT_EQ((std::vector<int>{4, 9}), manager->GetViewIDAllocator().GetOwnBatches());
    // 460 / 50 is 9, one of the client's own batches, so player 3 owns the ID. 10 / 50 is 0, which
    // is not, so the ID belongs to player 0, the server.
    EXPECT_EQ(3, manager->GetViewIDOwner(NetworkViewID{0, 460, 0}));
    EXPECT_EQ(0, manager->GetViewIDOwner(NetworkViewID{0, 10, 0}));
    ASSERT_EQ(1, manager->GetConnectionCount());
    EXPECT_EQ(kServer, manager->GetPlayers()[0].address);
    EXPECT_EQ((std::vector<std::string>{"OnConnectedToServer"}), Events());
    EXPECT_EQ(1u, log.CountContaining("Set player ID to 3"));

    // A stranger's disconnect notice does not end the session; the server's does.
    Dispatch(kStranger, {ID_DISCONNECTION_NOTIFICATION});
    EXPECT_TRUE(manager->IsClient());
    Dispatch(kServer, {ID_CONNECTION_LOST});
    // Losing the server ends the session and empties the player list. The code is 20 for a lost
    // connection, while the shutdown test above gets 19.
    EXPECT_FALSE(manager->IsClient());
    EXPECT_EQ(0, manager->GetConnectionCount());
    EXPECT_EQ("OnDisconnectedFromServer 20", Events().back());
}

TEST_F(NetworkTest, BatchCountsAreCheckedBeforeAnythingIsKept)
{
    manager->Connect("127.0.0.1", kServer.port, "");
    Dispatch(kServer, {ID_CONNECTION_REQUEST_ACCEPTED});
    // In order: a count far above the batches that follow, a batch size of 0, a negative count, a
    // negative batch number, and a packet that ends before the player ID.
    const std::vector<std::vector<std::uint8_t>> bad = {
        WireWriter().Byte(kMsgInitialization).Int(1).Int(0).Int(3).Int(50).Int(1000000).Int(1).Bytes(),
        WireWriter().Byte(kMsgInitialization).Int(1).Int(0).Int(3).Int(0).Int(1).Int(1).Bytes(),
        WireWriter().Byte(kMsgInitialization).Int(1).Int(0).Int(3).Int(50).Int(-1).Bytes(),
        WireWriter().Byte(kMsgInitialization).Int(1).Int(0).Int(3).Int(50).Int(2).Int(-4).Int(1).Bytes(),
        WireWriter().Byte(kMsgInitialization).Int(1).Int(0).Bytes(),
    };
    for (const auto& bytes : bad)
    {
        log.Clear();
        Dispatch(kServer, bytes);
        EXPECT_FALSE(manager->IsClient());
        // In the first four packets the player ID 3 stands before the bad field. It must still be
        // -1, so the manager has to check the whole message before it keeps a part of it.
        EXPECT_EQ(-1, manager->GetPlayerID());
        EXPECT_EQ(1u, log.Count()) << log.Text();
    }
    EXPECT_TRUE(Events().empty());
}

TEST_F(NetworkTest, StateUpdatesReachTheirViewOnlyWhenAllowed)
{
    RecordingView view;
    view.SetViewID(NetworkViewID{0, 3, 1});
    view.SetGroup(2);
    manager->AddToAllViews(view);
    manager->AddSyncedView(view);
    manager->Connect("127.0.0.1", kServer.port, "");
    Dispatch(kServer, {ID_CONNECTION_REQUEST_ACCEPTED});
    // Makes the manager player 1 with no batches of its own, which is enough to be a client.
    Dispatch(kServer, WireWriter().Byte(kMsgInitialization).Int(1).Int(0).Int(1).Int(50).Int(0).Bytes());
    ASSERT_TRUE(manager->IsClient());

    // Builds a stamped state: the timestamp ID, the stamp as 64-bit milliseconds, then the real
    // message ID, the view ID and the payload. The stamp 2500 must reach the view as 2.5 seconds.
    auto state = [](std::uint8_t id, std::int32_t payload, const NetworkViewID& viewID) {
        WireWriter writer;
        writer.Byte(ID_TIMESTAMP);
        writer.stream.Write(std::uint64_t(2500));
        writer.Byte(id).ViewID(viewID).Int(payload);
        return writer.Bytes();
    };
    // Each payload has its own number, so the list at the end shows which packets got through: 11
    // and 12 are delivered, 13 to 16 must each be stopped by a different check.
    Dispatch(kServer, state(kMsgStateUpdate, 11, view.GetViewID()));
    Dispatch(kServer, state(kMsgStateInitial, 12, view.GetViewID()));
    Dispatch(kStranger, state(kMsgStateUpdate, 13, view.GetViewID()));
    Dispatch(kServer, state(kMsgStateUpdate, 14, NetworkViewID{0, 8, 1}));
    // Eight zero bytes make a complete stamp, so the message ID behind it is recognised. One byte
    // remains, too little for a view ID.
    Dispatch(kServer, {ID_TIMESTAMP, 0, 0, 0, 0, 0, 0, 0, 0, kMsgStateUpdate, 0});
    view.SetOwnerAddress(manager->GetOwnAddress());
    Dispatch(kServer, state(kMsgStateUpdate, 15, view.GetViewID()));
    // Takes the ownership back, so that the group alone is the reason for refusing the last
    // packet.
    view.SetOwnerAddress(UNASSIGNED_SYSTEM_ADDRESS);
    view.SetGroup(40);
    Dispatch(kServer, state(kMsgStateUpdate, 16, view.GetViewID()));

    EXPECT_EQ((std::vector<std::int32_t>{11, 12}), view.payloads);
    EXPECT_EQ((std::vector<int>{kMsgStateUpdate, kMsgStateInitial}), view.unpackedIDs);
    ASSERT_EQ(2u, view.unpacked.size());
    EXPECT_EQ(2.5, view.unpacked[0].timestamp);
    EXPECT_EQ(0, view.unpacked[0].sender);
    EXPECT_EQ(1u, log.CountContaining("Received state update for view 'SceneID: 3 Level Prefix: 0' and ignored it because the channel 2 is disabled."))
        << "a stranger has no record";
    EXPECT_EQ(1u, log.CountContaining("Received state update for view id' SceneID: 8 Level Prefix: 0' but the NetworkView doesn't exist"));
    EXPECT_EQ(1u, log.CountContaining("Dropped a short state packet"));
    EXPECT_EQ(1u, log.CountContaining("State update for an object this players owns has been received. Packet was ignored."));
    EXPECT_EQ(1u, log.CountContaining("because the channel 40 is disabled"));
    manager->RemoveView(view);
}

TEST_F(NetworkTest, StatesGoOutAtTheSendRateAndOnlyWithPlayers)
{
    RecordingView mine, grouped;
    // Group 33 is one of the disabled groups. This view shares all else with the other, so it
    // shows that the group check also applies when states are sent.
    grouped.SetGroup(33);
    for (RecordingView* view : {&mine, &grouped})
    {
        manager->AddToAllViews(*view);
        manager->AddSyncedView(*view);
    }
    ASSERT_TRUE(NetworkManagerTesting::StartServer(*manager, 4));
    Frame();
    EXPECT_EQ(0, mine.sentToAll) << "no players, no states";
    NetworkManagerTesting::AddPlayer(*manager, Player(1, kStranger));
    // A rate of 1000 makes a state due about every millisecond, so three sends come quickly.
    NetworkManagerTesting::SetSendRate(*manager, 1000.0f);
    EXPECT_TRUE(PumpUntil([&] { Frame(); return mine.sentToAll >= 3; }));
    EXPECT_EQ(0, grouped.sentToAll) << "group 33 is never sent";
    // At 0.5 per second the interval is two seconds, far longer than the 20 frames are meant to
    // take. One more send is allowed, because a state may just have been due when the rate
    // changed.
    NetworkManagerTesting::SetSendRate(*manager, 0.5f);
    const int sent = mine.sentToAll;
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_LE(mine.sentToAll, sent + 1) << "at most once per two seconds";
    for (RecordingView* view : {&mine, &grouped})
        manager->RemoveView(*view);
}

TEST_F(NetworkTest, TheBufferIsEmptiedByFilter)
{
    ASSERT_TRUE(NetworkManagerTesting::StartServer(*manager, 4));
    NetworkManagerTesting::AddPlayer(*manager, Player(1, kStranger));
    // No RPC has been buffered, so an accepted command reports 0 removed. The log line is the
    // proof that the command was carried out.
    Dispatch(kStranger, WireWriter().Byte(kMsgRemoveRPCs).Int(-1).ViewID(NetworkViewID()).Int(-1).Bytes());
    EXPECT_EQ(1u, log.CountContaining("0 RPC function were removed with RemoveRPC"));
    // The same bytes from an address without a player record must be refused.
    Dispatch(kServer, WireWriter().Byte(kMsgRemoveRPCs).Int(-1).ViewID(NetworkViewID()).Int(-1).Bytes());
    EXPECT_EQ(1u, log.CountContaining("Ignored a remove RPCs command from 127.0.0.1:40001")) << "only from players";
    // This packet ends after the first int, so the view ID and the last int are missing. It comes
    // from a known player, which leaves the length as the reason to drop it.
    Dispatch(kStranger, WireWriter().Byte(kMsgRemoveRPCs).Int(-1).Bytes());
    EXPECT_EQ(1u, log.CountContaining("Dropped a short remove RPCs packet"));
}
