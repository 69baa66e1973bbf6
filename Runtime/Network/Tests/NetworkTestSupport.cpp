/*
 * Supplies both ends of a session for the network tests: a manager in its context slot, and kit
 * peers that send and collect raw messages. SetUp creates the manager and a listening game object
 * whose recorder component turns the manager's script messages into strings. Those strings go into
 * one static list shared by the whole program, in the order the messages arrive. Join takes a
 * scripted client through connecting, sending its init and reading the initialisation back, and
 * steps the manager while it waits. TearDown empties the slot and destroys the manager.
 */
#include "Runtime/Network/Tests/NetworkTestSupport.h"

#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Testing/SceneTestObjects.h"
#include "Platform/NetworkKit/MessageIdentifiers.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Network/RelayHeader.h"

// The name belongs with class ID 33: the recorder borrows an existing component row instead of
// having one of its own.
void NetworkEventRecorder::RegisterClass() { RegisterObjectClass<NetworkEventRecorder>("MeshFilter", false); }

std::vector<std::string>& NetworkEventRecorder::Events()
{
    // Built on first use, so handlers and fixtures can reach it whatever the start-up order. It
    // lasts until the program ends, which is why SetUp has to clear it.
    static std::vector<std::string> events;
    return events;
}

void NetworkEventRecorder::InitializeClass()
{
    struct Entry
    {
        const MessageIdentifier* message;
        MessageForwarder::Handler handler;
    };
    // The handlers capture nothing and ignore the object they are called on; they write to the
    // static list. Each entry is the message's name, followed by its int where the message carries
    // one.
    const Entry entries[] = {
        {&kOnServerInitialized, [](Object*, int, MessageData& d) { Events().push_back("OnServerInitialized " + std::to_string(d.GetInt())); }},
        {&kOnPlayerConnected, [](Object*, int, MessageData& d) { Events().push_back("OnPlayerConnected " + std::to_string(d.GetInt())); }},
        {&kOnConnectedToServer, [](Object*, int, MessageData&) { Events().push_back("OnConnectedToServer"); }},
        {&kOnPlayerDisconnected, [](Object*, int, MessageData& d) { Events().push_back("OnPlayerDisconnected " + std::to_string(d.GetInt())); }},
        {&kOnDisconnectedFromServer, [](Object*, int, MessageData& d) { Events().push_back("OnDisconnectedFromServer " + std::to_string(d.GetInt())); }},
        {&kOnFailedToConnect, [](Object*, int, MessageData& d) { Events().push_back("OnFailedToConnect " + std::to_string(d.GetInt())); }},
        {&kOnMasterServerEvent, [](Object*, int, MessageData& d) { Events().push_back("OnMasterServerEvent " + std::to_string(d.GetInt())); }},
        {&kOnFailedToConnectToMasterServer,
         [](Object*, int, MessageData& d) { Events().push_back("OnFailedToConnectToMasterServer " + std::to_string(d.GetInt())); }},
        {&kOnDisconnectedFromMasterServer,
         [](Object*, int, MessageData& d) { Events().push_back("OnDisconnectedFromMasterServer " + std::to_string(d.GetInt())); }},
    };
    // Registration is by class ID, not by instance, and takes the parameter type from the message
    // itself so that the two cannot disagree.
    for (const Entry& entry : entries)
        Ruvov::GameObject::RegisterMessageHandler(kClassID, *entry.message, entry.handler, entry.message->parameterClassId);
}

std::vector<ClassImplementation> GetNetworkTestClassImplementations()
{
    return {MakeClassImplementation<NetworkEventRecorder>(&NetworkEventRecorder::InitializeClass)};
}

void RecordingView::Unpack(BitStream& stream, const NetworkMessageInfo& info, int messageID)
{
    // The three lists grow together, so index i describes the same state in each of them.
    unpacked.push_back(info);
    unpackedIDs.push_back(messageID);
    std::int32_t value = 0;
    // -1 marks a state too short to hold an int; a real payload of -1 would look the same.
    payloads.push_back(stream.Read(value) ? value : -1);
}

void RecordingView::InvokeRPC(const char* name, BitStream& parameters, const NetworkMessageInfo& info)
{
    std::int32_t value = 0;
    invoked.push_back({name, info, parameters.Read(value) ? value : -1});
}

// The inbox is built from the peer, so `peer` must stay declared before it: members are
// constructed in declaration order.
ScriptedPeer::ScriptedPeer(unsigned connections, bool runRPCs) : inbox(peer, runRPCs)
{
    peer.Startup(connections, 0, "127.0.0.1");
    peer.SetMaximumIncomingConnections(connections);
}

bool ScriptedPeer::Send(const std::vector<std::uint8_t>& bytes, const SystemAddress& to, PacketReliability reliability)
{
    return peer.Send(bytes.data(), bytes.size(), HIGH_PRIORITY, reliability, 0, to, false);
}

std::vector<Packet> ScriptedPeer::WithID(std::uint8_t id) const
{
    std::vector<Packet> found;
    // Finds copies in the order the inbox holds them and removes nothing, so a later call returns
    // the same packets again along with newer ones. Empty packets are skipped first because they
    // have no ID to read.
    for (const Packet& packet : inbox.packets)
        if (!packet.data.empty() && NetworkManager::PacketMessageID(packet) == id)
            found.push_back(packet);
    return found;
}

WireWriter& WireWriter::Address(const SystemAddress& address)
{
    WriteRawAddress(stream, address);
    return *this;
}

WireWriter& WireWriter::ViewID(const NetworkViewID& id)
{
    NetworkViewID::Write(id, stream);
    return *this;
}

std::vector<std::int32_t> ReadInts(const Packet& packet, std::size_t skipBytes)
{
    BitStream stream(packet.data.data(), packet.length());
    stream.IgnoreBits(std::uint32_t(skipBytes * 8));
    std::vector<std::int32_t> values;
    // Reads until fewer than 32 bits are left and drops such a remainder. A 29-byte initialisation
    // less its ID byte gives 7 ints.
    for (std::int32_t value = 0; stream.Read(value);)
        values.push_back(value);
    return values;
}

void NetworkTest::SetUp()
{
    manager = static_cast<NetworkManager*>(Object::Produce(NetworkManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerPtrInContext(ManagerContext::kNetworkManager, manager);
    NetworkManagerTesting::SetDebugLevel(*manager, 2);
    Ruvov::GameObject* listener = MakeGameObject("listener");
    auto* recorder = static_cast<NetworkEventRecorder*>(Object::Produce(NetworkEventRecorder::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    recorder->Reset();
    listener->AttachComponent(*recorder);
    recorder->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    // Cleared last, so that neither an earlier test nor the set-up itself leaves an event behind.
    Events().clear();
}

void NetworkTest::TearDown()
{
    // The slot is emptied before the manager is destroyed, so the context never holds a pointer to
    // a dead object.
    SetManagerPtrInContext(ManagerContext::kNetworkManager, nullptr);
    DestroySingleObject(manager);
    manager = nullptr;
}

Packet NetworkTest::PacketFrom(const SystemAddress& sender, std::vector<std::uint8_t> bytes)
{
    Packet packet;
    packet.systemAddress = sender;
    packet.data = std::move(bytes);
    return packet;
}

void NetworkTest::Dispatch(const SystemAddress& sender, std::vector<std::uint8_t> bytes)
{
    // Bypasses the sockets: the message is handled before this returns, and the sender may be an
    // address that is not connected.
    Packet packet = PacketFrom(sender, std::move(bytes));
    NetworkManagerTesting::Dispatch(*manager, packet);
}

std::vector<std::int32_t> NetworkTest::Join(ScriptedPeer& client)
{
    // Uses EXPECT throughout because ASSERT cannot be used in a function that returns a value.
    // After a failure it carries on and ends with an empty list.
    EXPECT_TRUE(client.peer.Connect("127.0.0.1", Server().port, "", 0));
    EXPECT_TRUE(FramesUntil([&] { return client.inbox.Has(ID_CONNECTION_REQUEST_ACCEPTED); }));
    EXPECT_TRUE(client.Send(WireWriter().Byte(kMsgClientInit).Int(kNetworkProtocolVersion).Bytes(), Server()));
    EXPECT_TRUE(FramesUntil([&] { client.inbox.Drain(); return !client.WithID(kMsgInitialization).empty(); }));
    const std::vector<Packet> found = client.WithID(kMsgInitialization);
    return found.empty() ? std::vector<std::int32_t>{} : ReadInts(found[0], 1);
}
