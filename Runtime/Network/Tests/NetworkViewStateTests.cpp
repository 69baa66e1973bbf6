// A view's state travelling between the engine and scripted peers: the
// engine's views pack the real transform, a mirror view unpacks what a
// scripted peer received, so both ends of the format are the engine's own.
#include "Runtime/Network/Tests/NetworkTestSupport.h"

#include "Platform/NetworkKit/MessageIdentifiers.h"
#include "Platform/NetworkKit/Testing/LossyRelay.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Testing/SceneTestObjects.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Network/NetworkMessages.h"

namespace
{
// Plain pointers without ownership. The fixture destroys the game objects it made, and transform()
// must not be called after that.
struct ViewObject
{
    Ruvov::GameObject* gameObject = nullptr;
    NetworkView* view = nullptr;
    Transform& transform() const { return *gameObject->GetTransform(); }
};

struct ViewStateTest : NetworkTest
{
    void TearDown() override
    {
        // The objects go before the base class destroys the manager, because a view leaves the
        // manager's lists when it is destroyed.
        for (Ruvov::GameObject* gameObject : made)
            DestroyObjectHighLevel(gameObject);
        NetworkTest::TearDown();
    }

    // A game object whose view observes its transform. A mirror only
    // decodes what a test hands it: disabled, it never sends.
    ViewObject MakeView(const char* name, int mode, const NetworkViewID& id, bool mirror = false)
    {
        ViewObject made_{MakeGameObject(name), nullptr};
        auto* view = static_cast<NetworkView*>(Object::Produce(NetworkView::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        view->SetStateSynchronization(mode);
        made_.gameObject->AttachComponent(*view);
        view->Reset();
        view->SetViewID(id);
        // Woken last, when the view already has its game object, synchronisation mode and ID.
        view->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        if (mirror)
            view->SetEnabled(false);
        made_.view = view;
        // Every object listed here is destroyed in TearDown. A test that destroys one itself has
        // to take it out of the list.
        made.push_back(made_.gameObject);
        return made_;
    }

    std::vector<Ruvov::GameObject*> made;
};

// A received state message handed to `view` as the manager would: after
// the time stamp, the message ID and the view ID.
void Deliver(NetworkView& view, const Packet& packet)
{
    BitStream stream(packet.data.data(), packet.length());
    // Skips the time stamp's ID byte and its 8-byte value, 72 bits in all, which leaves the stream
    // at the message ID in byte 9.
    stream.IgnoreBits(8 + 64);
    std::uint8_t id = 0;
    stream.Read(id);
    NetworkViewID viewID;
    // Read to move the stream past it and not compared with the view's own ID, so a mirror with ID
    // 8 can decode a message meant for view 7.
    NetworkViewID::Read(viewID, stream);
    // The message ID goes along because the view treats an initial state and an update
    // differently.
    view.Unpack(stream, NetworkMessageInfo{}, id);
}

const NetworkViewID kMoverID{0, 7, 0};
} // namespace

TEST_F(ViewStateTest, AReliableViewSendsItsInitialStateThenOnlyChanges)
{
    ASSERT_TRUE(NetworkManagerTesting::StartServer(*manager, 4));
    // A high rate makes sends fall due within the short waits below, so that silence means there
    // was nothing to send and not that no send was due.
    NetworkManagerTesting::SetSendRate(*manager, 1000.0f);
    ViewObject mover = MakeView("mover", kStateSyncReliableDeltaCompressed, kMoverID);
    mover.transform().SetLocalPosition(Vector3f(5, 0, 0));
    // The mirror lives in the same manager as the mover and so needs an ID of its own.
    ViewObject mirror = MakeView("mirror", kStateSyncReliableDeltaCompressed, NetworkViewID{0, 8, 0}, true);

    ScriptedPeer first;
    Join(first);
    ASSERT_TRUE(FramesUntil([&] { first.inbox.Drain(); return !first.WithID(kMsgStateInitial).empty(); }));
    // A copy, because WithID returns a temporary list. Its length is needed again further down for
    // the comparison with the update.
    const Packet initial = first.WithID(kMsgStateInitial)[0];
    Deliver(*mirror.view, initial);
    EXPECT_EQ(Vector3f(5, 0, 0), mirror.transform().GetLocalPosition());

    // Still: nothing more, however many sends pass.
    PumpUntil([&] { Frame(); first.inbox.Drain(); return false; }, 150);
    // The wait above has a condition that stays false, so it runs its full 150 ms; that something
    // does not arrive can be shown only by giving it time.
    EXPECT_EQ(1u, first.WithID(kMsgStateInitial).size());
    EXPECT_TRUE(first.WithID(kMsgStateUpdate).empty());

    // A player joining now gets an initial state; the first still nothing.
    ScriptedPeer second;
    Join(second);
    ASSERT_TRUE(FramesUntil([&] { second.inbox.Drain(); return !second.WithID(kMsgStateInitial).empty(); }));
    // The wait above drained just the second inbox. Without this, an update sent to the first
    // player could lie uncollected and the check would pass regardless.
    first.inbox.Drain();
    EXPECT_TRUE(first.WithID(kMsgStateUpdate).empty());

    // A move reaches both as an update the mirror decodes against its state.
    mover.transform().SetLocalPosition(Vector3f(5, 2, -1));
    // Both inboxes are drained before the condition is evaluated, so one player's update is not
    // left waiting on the other's.
    ASSERT_TRUE(FramesUntil([&] {
        first.inbox.Drain();
        second.inbox.Drain();
        return !first.WithID(kMsgStateUpdate).empty() && !second.WithID(kMsgStateUpdate).empty();
    }));
    const std::vector<Packet> updates = first.WithID(kMsgStateUpdate);
    // One move makes one update: once it is sent, the following sends find nothing changed.
    EXPECT_EQ(1u, updates.size());
    EXPECT_LT(updates[0].length(), initial.length()); // only the changed values travel
    // Works because this mirror took the initial state earlier. The update builds on (5, 0, 0), of
    // which x is unchanged.
    Deliver(*mirror.view, updates[0]);
    EXPECT_EQ(Vector3f(5, 2, -1), mirror.transform().GetLocalPosition());
    EXPECT_EQ(0u, log.CountContaining("Failed to send"));
}

TEST_F(ViewStateTest, APlayerTakingALeaversPlaceGetsAnInitialStateOfItsOwn)
{
    ASSERT_TRUE(NetworkManagerTesting::StartServer(*manager, 4));
    NetworkManagerTesting::SetSendRate(*manager, 1000.0f);
    ViewObject mover = MakeView("mover", kStateSyncReliableDeltaCompressed, kMoverID);
    mover.transform().SetLocalPosition(Vector3f(1, 0, 0));
    {
        ScriptedPeer leaver;
        Join(leaver);
        ASSERT_TRUE(FramesUntil([&] { leaver.inbox.Drain(); return !leaver.WithID(kMsgStateInitial).empty(); }));
        leaver.peer.CloseConnection(Server(), true);
        // The manager must have dropped the leaver before the newcomer joins. Otherwise index 0
        // would still be taken and the test would not reach the case it is about.
        ASSERT_TRUE(FramesUntil([&] { leaver.inbox.Drain(); return manager->GetConnectionCount() == 0; }));
    }
    // Moved while nobody is connected, so the position tells the states apart: x is 1 in what the
    // leaver got and must be 2 for the newcomer.
    mover.transform().SetLocalPosition(Vector3f(2, 0, 0));
    ScriptedPeer newcomer;
    Join(newcomer);
    ASSERT_NE(nullptr, manager->FindPlayer(newcomer.Address()));
    // Marks for sent initial states are kept by scope index. Had the leaver's mark at index 0
    // survived, the newcomer would be taken for a player who already has a state to build on.
    EXPECT_EQ(0, manager->FindPlayer(newcomer.Address())->scopeIndex) << "the leaver's scope index, free again";
    ASSERT_TRUE(FramesUntil([&] { newcomer.inbox.Drain(); return !newcomer.WithID(kMsgStateInitial).empty(); }));
    EXPECT_TRUE(newcomer.WithID(kMsgStateUpdate).empty()) << "no update it could not decode";
    // A fresh mirror without any earlier state, so the newcomer's first message has to be enough
    // to decode by itself.
    ViewObject mirror = MakeView("mirror", kStateSyncReliableDeltaCompressed, NetworkViewID{0, 8, 0}, true);
    Deliver(*mirror.view, newcomer.WithID(kMsgStateInitial)[0]);
    EXPECT_EQ(Vector3f(2, 0, 0), mirror.transform().GetLocalPosition());
}

TEST_F(ViewStateTest, AReliableUpdateBeforeAnyInitialStateIsRefused)
{
    ASSERT_TRUE(NetworkManagerTesting::StartServer(*manager, 4));
    NetworkManagerTesting::SetSendRate(*manager, 1000.0f);
    ViewObject mover = MakeView("mover", kStateSyncReliableDeltaCompressed, kMoverID);
    ViewObject mirror = MakeView("mirror", kStateSyncReliableDeltaCompressed, NetworkViewID{0, 8, 0}, true);
    ScriptedPeer client;
    Join(client);
    mover.transform().SetLocalPosition(Vector3f(1, 1, 1));
    // The client has to receive its initial state before the second move, or that move would
    // travel inside the initial state and no update would follow.
    ASSERT_TRUE(FramesUntil([&] { client.inbox.Drain(); return !client.WithID(kMsgStateInitial).empty(); }));
    mover.transform().SetLocalPosition(Vector3f(3, 1, 1));
    ASSERT_TRUE(FramesUntil([&] { client.inbox.Drain(); return !client.WithID(kMsgStateUpdate).empty(); }));

    // The mirror is given the update alone; the initial state stays in the client's inbox.
    Deliver(*mirror.view, client.WithID(kMsgStateUpdate)[0]);
    EXPECT_EQ(1u, log.CountContaining("but no initial state has ever been sent. Ignoring message."));
    // Still at the origin where it was created, so no part of the refused update was applied.
    EXPECT_EQ(Vector3f(0, 0, 0), mirror.transform().GetLocalPosition());
}

TEST_F(ViewStateTest, AnUnreliableViewSendsItsWholeStateEverySend)
{
    ASSERT_TRUE(NetworkManagerTesting::StartServer(*manager, 4));
    NetworkManagerTesting::SetSendRate(*manager, 1000.0f);
    ViewObject mover = MakeView("mover", kStateSyncUnreliable, kMoverID);
    mover.transform().SetLocalPosition(Vector3f(4, 4, 4));
    ViewObject mirror = MakeView("mirror", kStateSyncUnreliable, NetworkViewID{0, 8, 0}, true);
    ScriptedPeer client;
    Join(client);
    // Nothing moves while this waits, so reaching three updates already shows that sends do not
    // depend on a change.
    ASSERT_TRUE(FramesUntil([&] { client.inbox.Drain(); return client.WithID(kMsgStateUpdate).size() >= 3; }));
    const std::vector<Packet> updates = client.WithID(kMsgStateUpdate);
    // Unchanged, yet each carries the full state, which decodes on its own.
    EXPECT_EQ(updates[1].length(), updates[2].length());
    // The mirror was given neither of the earlier updates, so the third has to decode without
    // them.
    Deliver(*mirror.view, updates[2]);
    EXPECT_EQ(Vector3f(4, 4, 4), mirror.transform().GetLocalPosition());
    EXPECT_EQ(0u, log.CountContaining("no initial state"));
}

TEST_F(ViewStateTest, UnderLossAnUnreliableViewNeverGoesBackToAnOlderState)
{
    ScriptedPeer server(4, false);
    LossyRelay relay(server.Address(), 31, {0.2, 0.1, 0.3});
    ASSERT_EQ(0, manager->Connect("127.0.0.1", relay.Port(), ""));
    // The handshake itself crosses the lossy link and may need repeats, hence the longer limit.
    ASSERT_TRUE(FramesUntil([&] { server.inbox.Drain(); return !server.WithID(kMsgClientInit).empty(); }, 10000));
    const SystemAddress client = server.WithID(kMsgClientInit)[0].systemAddress;
    // Player 3 gets batch 5, that is IDs 250 to 299. View 7 is outside it and so belongs to the
    // server, whose states for it the client accepts.
    ASSERT_TRUE(server.Send(WireWriter().Byte(kMsgInitialization).Int(1).Int(0).Int(3).Int(50).Int(1).Int(5).Bytes(), client));
    ASSERT_TRUE(FramesUntil([&] { server.inbox.Drain(); return manager->IsClient(); }, 10000));

    ViewObject receiver = MakeView("receiver", kStateSyncUnreliable, kMoverID);
    // The server's object: its view packs the states the scripted server sends.
    ViewObject source = MakeView("source", kStateSyncOff, NetworkViewID{0, 8, 0}, true);
    // Given the receiver's ID because Pack writes the view's own ID into the message; under 8 the
    // manager would not pass the states to the receiver.
    source.view->SetViewID(kMoverID);
    std::vector<float> applied;
    constexpr int kStates = 200;
    for (int i = 1; i <= kStates; ++i)
    {
        source.transform().SetLocalPosition(Vector3f(float(i), 0, 0));
        BitStream message;
        // Pack writes the complete message, time stamp and IDs included, so it can be sent as it
        // is. No stored state is passed in, so each message carries the whole position.
        source.view->Pack(message, nullptr, nullptr, 0, kMsgStateUpdate);
        // Sequenced delivery drops a packet that a newer one has overtaken. With plain unreliable
        // delivery a late state could move the receiver back.
        server.peer.Send(message, HIGH_PRIORITY, UNRELIABLE_SEQUENCED, 0, client, false);
        server.inbox.Drain();
        Frame();
        // x equals the number of the state last applied, so the samples record the order in which
        // states took effect, starting from 0 while none has arrived.
        applied.push_back(receiver.transform().GetLocalPosition().x);
    }
    // Runs on for 200 ms to sample packets that the relay still holds back.
    PumpUntil([&] { Frame(); server.inbox.Drain(); applied.push_back(receiver.transform().GetLocalPosition().x); return false; }, 200);

    EXPECT_GT(relay.Dropped(), 0u);
    // The last state may itself be lost, so 200 cannot be demanded. Passing 100 shows that states
    // kept arriving, since a receiver that never moved would also satisfy the order check.
    EXPECT_GT(applied.back(), float(kStates / 2));
    // Equal neighbours are fine: a frame in which nothing arrived repeats the previous value.
    for (std::size_t i = 1; i < applied.size(); ++i)
        ASSERT_GE(applied[i], applied[i - 1]) << "state " << applied[i] << " applied after " << applied[i - 1];
    EXPECT_EQ(0u, log.CountContaining("State update was received from someone else"));
}

TEST_F(ViewStateTest, AClientSendsTheStateOfTheViewsItOwnsToTheServerOnly)
{
    ScriptedPeer server(4, false);
    NetworkManagerTesting::SetSendRate(*manager, 1000.0f);
    ASSERT_EQ(0, manager->Connect("127.0.0.1", server.Address().port, ""));
    ASSERT_TRUE(FramesUntil([&] { server.inbox.Drain(); return !server.WithID(kMsgClientInit).empty(); }));
    const SystemAddress client = server.WithID(kMsgClientInit)[0].systemAddress;
    // Player 3 with batch 5 of 50 IDs: 250 to 299 are its own.
    ASSERT_TRUE(server.Send(WireWriter().Byte(kMsgInitialization).Int(1).Int(0).Int(3).Int(50).Int(1).Int(5).Bytes(), client));
    ASSERT_TRUE(FramesUntil([&] { server.inbox.Drain(); return manager->IsClient(); }));

    // ID 260 falls in the client's batch 5, while 20 falls in batch 0, which it was not given.
    ViewObject own = MakeView("own", kStateSyncReliableDeltaCompressed, NetworkViewID{0, 260, 0});
    ViewObject others = MakeView("others", kStateSyncReliableDeltaCompressed, NetworkViewID{0, 20, 0});
    EXPECT_TRUE(own.view->HasOwner());
    EXPECT_FALSE(others.view->HasOwner());
    own.transform().SetLocalPosition(Vector3f(0, 7, 0));
    ASSERT_TRUE(FramesUntil([&] { server.inbox.Drain(); return !server.WithID(kMsgStateInitial).empty(); }));
    // The wait above ends with the first state to arrive. These 100 ms give a state wrongly sent
    // for the other view time to turn up before they are counted.
    PumpUntil([&] { Frame(); server.inbox.Drain(); return false; }, 100);
    const std::vector<Packet> initials = server.WithID(kMsgStateInitial);
    ASSERT_EQ(1u, initials.size()) << "only the view this client owns";
    BitStream stream(initials[0].data.data(), initials[0].length());
    // Skips the time stamp's ID, the 8-byte stamp and the message ID, 80 bits, to reach the view
    // ID.
    stream.IgnoreBits(8 + 64 + 8);
    NetworkViewID sent;
    ASSERT_TRUE(NetworkViewID::Read(sent, stream));
    EXPECT_EQ((NetworkViewID{0, 260, 0}), sent);
    ViewObject mirror = MakeView("mirror", kStateSyncReliableDeltaCompressed, NetworkViewID{0, 8, 0}, true);
    Deliver(*mirror.view, initials[0]);
    EXPECT_EQ(Vector3f(0, 7, 0), mirror.transform().GetLocalPosition());
}

TEST_F(ViewStateTest, PackingAnObservedKindThatCannotTravelIsAnError)
{
    ASSERT_TRUE(NetworkManagerTesting::StartServer(*manager, 4));
    ViewObject mover = MakeView("mover", kStateSyncReliableDeltaCompressed, kMoverID);
    // The view is made to observe itself: a valid component, but not of a kind that Pack can
    // write.
    mover.view->SetObserved(PPtr<Ruvov::Component>(mover.view));
    BitStream message;
    std::vector<std::uint8_t> state;
    EXPECT_FALSE(mover.view->Pack(message, &state, nullptr, 0, kMsgStateInitial));
    EXPECT_EQ(1u, log.CountContaining("Network View synchronization of  mover (NetworkView) is not supported. Pack the state manually from a script."));

    mover.view->SetObserved(PPtr<Ruvov::Component>());
    EXPECT_FALSE(mover.view->Pack(message, &state, nullptr, 0, kMsgStateInitial));
    // The count is still 1, so packing with nothing observed also fails but adds no message of its
    // own.
    EXPECT_EQ(1u, log.CountContaining("is not supported"));
}

TEST_F(ViewStateTest, AScopeIndexTheViewNeverSawIsInScopeAndKept)
{
    ViewObject mover = MakeView("mover", kStateSyncReliableDeltaCompressed, kMoverID);
    // Nothing is stored for index 5 yet, and an index beyond the stored ones counts as in scope.
    EXPECT_TRUE(mover.view->GetScope(5));
    mover.view->SetScope(5, false);
    EXPECT_FALSE(mover.view->GetScope(5));
    EXPECT_FALSE(mover.view->GetScope(2)); // grown with the new bits clear
    // Storing index 5 grew the record far enough to include 2, but 9 still lies beyond it and
    // keeps the default.
    EXPECT_TRUE(mover.view->GetScope(9));
    EXPECT_FALSE(mover.view->GetScope(-1));

    // The default here is the opposite of the scope's: an unknown index has not been sent its
    // initial state, so a new player gets one.
    EXPECT_FALSE(mover.view->GetInitialStateSent(3));
    mover.view->SetInitialStateSent(3, false); // never grows for "not sent"
    mover.view->SetInitialStateSent(3, true);
    EXPECT_TRUE(mover.view->GetInitialStateSent(3));
    mover.view->ResetOwnerAndInitialState();
    // After the reset the view would send initial states afresh, and it has no owner until one is
    // set again.
    EXPECT_FALSE(mover.view->GetInitialStateSent(3));
    EXPECT_FALSE(mover.view->HasOwner());
}

TEST_F(ViewStateTest, AViewStartsObservingItsTransformAndLeavesTheListsWhenDestroyed)
{
    ViewObject mover = MakeView("mover", kStateSyncReliableDeltaCompressed, kMoverID);
    // Both sides are cast to the common base so that the same pointer type is compared.
    EXPECT_EQ(static_cast<Ruvov::Component*>(mover.gameObject->GetTransform()), static_cast<Ruvov::Component*>(mover.view->GetObserved()));
    EXPECT_EQ(mover.view, manager->ViewIDToNetworkView(kMoverID));
    ASSERT_EQ(1u, manager->GetSyncedViews().size());
    DestroyObjectHighLevel(mover.gameObject);
    // The object is already gone, so it must leave the list or TearDown would destroy it a second
    // time.
    made.clear();
    // Destroying the game object takes its view out of the ID lookup and both lists, so the
    // manager keeps no pointer to it.
    EXPECT_EQ(nullptr, manager->ViewIDToNetworkView(kMoverID));
    EXPECT_TRUE(manager->GetSyncedViews().empty());
    EXPECT_TRUE(manager->GetAllViews().empty());
}
