#pragma once
// Fixtures of the network manager's tests: a component that records the
// network script events, a manager in its slot, a scripted kit peer that
// speaks the wire format by hand, and byte builders.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/NetworkKit/Testing/PeerInbox.h"
#include "Platform/NetworkKit/Testing/PumpUntil.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Scene/Component.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Network/Testing/NetworkManagerTesting.h"

// Records "OnPlayerConnected 1", "OnConnectedToServer", ... in order.
class NetworkEventRecorder : public Ruvov::Component
{
public:
    static constexpr int kClassID = 33; // a concrete component row
    using Super = Ruvov::Component;
    NetworkEventRecorder(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    static void RegisterClass();
    static void InitializeClass();
    static std::vector<std::string>& Events();
};

std::vector<ClassImplementation> GetNetworkTestClassImplementations();

// A network view of the tests: records what the manager asks of it.
class RecordingView : public NetworkView
{
public:
    RecordingView() : NetworkView(kMemBaseObject, kCreateObjectDefault) {}
    using NetworkView::SetOwnerAddress;
    void SendState(const SystemAddress& target, bool broadcast) override
    {
        if (broadcast)
            ++sentToAll;
        else
            sentTo.push_back(target);
    }
    void Unpack(BitStream& stream, const NetworkMessageInfo& info, int messageID) override;
    void InvokeRPC(const char* name, BitStream& parameters, const NetworkMessageInfo& info) override;

    std::vector<SystemAddress> sentTo;
    int sentToAll = 0;
    std::vector<NetworkMessageInfo> unpacked;
    std::vector<int> unpackedIDs;
    std::vector<std::int32_t> payloads; // the first int of each state
    struct Call
    {
        std::string name;
        NetworkMessageInfo info;
        std::int32_t payload; // the first int after the header
    };
    std::vector<Call> invoked;
};

// A kit peer on 127.0.0.1 that a test drives by hand.
struct ScriptedPeer
{
    explicit ScriptedPeer(unsigned connections = 4, bool runRPCs = true);
    bool Send(const std::vector<std::uint8_t>& bytes, const SystemAddress& to, PacketReliability reliability = RELIABLE_ORDERED);
    SystemAddress Address() const { return peer.GetInternalID(); }
    // Packets whose first byte (or byte 9 behind a time stamp) is `id`.
    std::vector<Packet> WithID(std::uint8_t id) const;

    NetworkPeer peer;
    PeerInbox inbox;
};

// Little builders for engine messages.
struct WireWriter
{
    BitStream stream;
    WireWriter& Byte(std::uint8_t value) { stream.Write(value); return *this; }
    WireWriter& Int(std::int32_t value) { stream.Write(value); return *this; }
    WireWriter& Port(std::uint16_t value) { stream.Write(value); return *this; }
    WireWriter& Bit(bool value) { stream.Write(value); return *this; }
    WireWriter& Address(const SystemAddress& address);
    WireWriter& ViewID(const NetworkViewID& id);
    std::vector<std::uint8_t> Bytes() const
    {
        return std::vector<std::uint8_t>(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
    }
};

std::vector<std::int32_t> ReadInts(const Packet& packet, std::size_t skipBytes);

class NetworkTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // One player-loop network step.
    void Frame() { manager->NetworkUpdate(); }
    // Frames (and the scripted peers' services through `also`) until done.
    template<class Done> bool FramesUntil(Done&& done, int timeoutMS = 4000)
    {
        return PumpUntil([&] { Frame(); return done(); }, timeoutMS);
    }
    // This server's address on 127.0.0.1.
    SystemAddress Server() const { return SystemAddress("127.0.0.1", std::uint16_t(manager->GetOwnPort())); }
    // Connects a scripted client to this server and sends its init; the
    // ints of the initialisation it got.
    std::vector<std::int32_t> Join(ScriptedPeer& client);
    Packet PacketFrom(const SystemAddress& sender, std::vector<std::uint8_t> bytes);
    void Dispatch(const SystemAddress& sender, std::vector<std::uint8_t> bytes);
    std::vector<std::string>& Events() { return NetworkEventRecorder::Events(); }

    NetworkManager* manager = nullptr;
    LogCapture log;
};
