#pragma once
// Fuzz bodies shared by the fuzzers and the replay test: arbitrary packets
// through the manager's dispatch from a connected peer, view-ID reads, the
// packer, and state messages unpacked into a view over a transform. The
// scene and network classes must be registered for the first and the last.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Platform/NetworkKit/BitStream.h"
#include "Platform/NetworkKit/NetworkPeer.h"
#include <cmath>

#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Testing/SceneTestObjects.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkPacker.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Network/Testing/NetworkManagerTesting.h"

// A view that reads a small state from whatever arrives.
class FuzzNetworkView : public NetworkView
{
public:
    FuzzNetworkView() : NetworkView(kMemBaseObject, kCreateObjectDefault) {}
    void SendState(const SystemAddress&, bool) override {}
    void InvokeRPC(const char*, BitStream&, const NetworkMessageInfo&) override {}
    void Unpack(BitStream& stream, const NetworkMessageInfo&, int) override
    {
        NetworkPacker packer(stream, &m_State, m_State.data(), int(m_State.size()), true);
        Vector3f position;
        Quaternionf rotation;
        NetworkViewID owner;
        bool flag = false;
        packer.Serialize(position);
        packer.Serialize(rotation);
        packer.Serialize(owner);
        packer.Serialize(flag);
    }

private:
    std::vector<std::uint8_t> m_State;
};

// Byte 0: bits 0-1 peer type, bit 2 the sender is the proxy, bit 3 a view
// with scene ID 1 exists. Then packets as [length byte][bytes], all from
// one connected sender.
inline void FuzzProcessPacketInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return;
    auto* manager = static_cast<NetworkManager*>(Object::Produce(NetworkManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerPtrInContext(ManagerContext::kNetworkManager, manager);
    const SystemAddress sender("127.0.0.2", 5000);
    NetworkManagerTesting::SetSession(*manager, data[0] & 3, sender);
    if (data[0] & 4)
        NetworkManagerTesting::UseProxy(*manager, sender);
    NetworkPlayerRecord player;
    player.playerID = 1;
    player.address = sender;
    NetworkManagerTesting::AddPlayer(*manager, player);
    FuzzNetworkView view;
    view.SetViewID(NetworkViewID{0, 1, 1});
    if (data[0] & 8)
    {
        manager->AddToAllViews(view);
        manager->AddSyncedView(view);
    }
    for (std::size_t at = 1; at < size;)
    {
        const std::size_t length = std::min<std::size_t>(data[at], size - at - 1);
        Packet packet;
        packet.systemAddress = sender;
        packet.data.assign(data + at + 1, data + at + 1 + length);
        at += 1 + length;
        NetworkManagerTesting::Dispatch(*manager, packet);
    }
    manager->RemoveView(view);
    SetManagerPtrInContext(ManagerContext::kNetworkManager, nullptr);
    DestroySingleObject(manager);
}

// Byte 0: bits 0-1 peer type, bit 2 the view with allocated ID 1 exists,
// bit 3 the sender has a player record. The rest: a script call's
// parameter bits from that sender, through the views' call handler.
inline void FuzzReceiveRPCInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return;
    auto* manager = static_cast<NetworkManager*>(Object::Produce(NetworkManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerPtrInContext(ManagerContext::kNetworkManager, manager);
    const SystemAddress sender("127.0.0.2", 5000);
    NetworkManagerTesting::SetSession(*manager, data[0] & 3, sender);
    FuzzNetworkView view;
    view.SetViewID(NetworkViewID{0, 1, 0});
    if (data[0] & 4)
        manager->AddUnsyncedView(view);
    if (data[0] & 8)
    {
        NetworkPlayerRecord player;
        player.playerID = 1;
        player.address = sender;
        NetworkManagerTesting::AddPlayer(*manager, player);
    }
    RPCParameters parameters;
    parameters.input = data + 1;
    parameters.numberOfBitsOfData = std::uint32_t((size - 1) * 8);
    parameters.sender = sender;
    parameters.remoteTimestamp = size;
    parameters.functionName = "Fuzz";
    NetworkView::ReceiveRPC(&parameters);
    manager->RemoveView(view);
    SetManagerPtrInContext(ManagerContext::kNetworkManager, nullptr);
    DestroySingleObject(manager);
}

// Every ID read from the input must write and read back as itself.
inline void FuzzViewIDInput(const std::uint8_t* data, std::size_t size)
{
    BitStream stream(data, size);
    for (NetworkViewID id; NetworkViewID::Read(id, stream);)
    {
        BitStream again;
        if (!NetworkViewID::Write(id, again))
            __builtin_trap();
        NetworkViewID back;
        if (!NetworkViewID::Read(back, again) || back != id)
            __builtin_trap();
    }
}

// Byte 0: the previous state's length (at most the rest); then that state,
// then the stream. Decoded values, encoded again against the same previous
// state with tolerance 0, must decode to the same bits.
inline void FuzzPackerInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return;
    const std::size_t previousSize = std::min<std::size_t>(data[0], size - 1);
    const std::uint8_t* previous = data + 1;
    struct Values
    {
        float x = 0;
        Vector3f position;
        Quaternionf rotation;
        int count = 0;
        char tag = 0;
        bool flag = false;
        NetworkViewID id;
        void Run(NetworkPacker& packer)
        {
            packer.Serialize(x, 0.0f);
            packer.Serialize(position, 0.0f);
            packer.Serialize(rotation, 0.0f);
            packer.Serialize(count);
            packer.Serialize(tag);
            packer.Serialize(flag);
            packer.Serialize(id);
        }
        bool SameBits(const Values& other) const
        {
            return std::memcmp(&x, &other.x, 4) == 0 && std::memcmp(&position, &other.position, sizeof(position)) == 0 &&
                   std::memcmp(&rotation, &other.rotation, sizeof(rotation)) == 0 && count == other.count && tag == other.tag &&
                   flag == other.flag && id == other.id;
        }
    };
    BitStream stream(data + 1 + previousSize, size - 1 - previousSize);
    std::vector<std::uint8_t> decodedState;
    NetworkPacker reader(stream, &decodedState, previous, int(previousSize), true);
    Values decoded;
    decoded.Run(reader);
    {
        BitStream plain(data + 1, size - 1);
        NetworkPacker plainReader(plain, true);
        Values unused;
        unused.Run(plainReader);
    }
    BitStream again;
    std::vector<std::uint8_t> encodedState;
    NetworkPacker writer(again, &encodedState, previous, int(previousSize), false);
    Values copy = decoded;
    copy.Run(writer);
    if (!writer.HasNoErrors())
        return; // an ID too large for the wire went out as no view
    std::vector<std::uint8_t> rereadState;
    NetworkPacker rereader(again, &rereadState, previous, int(previousSize), true);
    Values reread;
    reread.Run(rereader);
    if (!rereader.HasNoErrors() || !reread.SameBits(decoded) || rereadState != encodedState)
        __builtin_trap();
}

// Byte 0: bit 0 the view's mode (0 reliable with deltas, 1 unreliable), bit
// 1 it observes nothing. Then state payloads as [length][kind][bytes...]:
// the kind's low bit picks an initial state (1) or an update (0). Whatever
// arrives, the transform keeps finite values.
inline void FuzzStateUnpackInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return;
    auto* manager = static_cast<NetworkManager*>(Object::Produce(NetworkManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerPtrInContext(ManagerContext::kNetworkManager, manager);
    Ruvov::GameObject* gameObject = MakeGameObject("fuzzed");
    auto* view = static_cast<NetworkView*>(Object::Produce(NetworkView::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    view->SetStateSynchronization((data[0] & 1) ? kStateSyncUnreliable : kStateSyncReliableDeltaCompressed);
    gameObject->AttachComponent(*view);
    view->Reset();
    if (data[0] & 2)
        view->SetObserved(PPtr<Ruvov::Component>());
    view->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    for (std::size_t at = 1; at < size;)
    {
        const std::size_t length = std::min<std::size_t>(data[at], size - at - 1);
        const std::uint8_t* chunk = data + at + 1;
        at += 1 + length;
        if (length == 0)
            continue;
        BitStream stream(chunk + 1, length - 1);
        view->Unpack(stream, NetworkMessageInfo{}, (chunk[0] & 1) ? kMsgStateInitial : kMsgStateUpdate);
        const Transform& transform = *gameObject->GetTransform();
        const Vector3f position = transform.GetLocalPosition();
        const Vector3f scale = transform.GetLocalScale();
        const Quaternionf rotation = transform.GetLocalRotation();
        for (float value : {position.x, position.y, position.z, scale.x, scale.y, scale.z, rotation.x, rotation.y, rotation.z, rotation.w})
            if (!std::isfinite(value))
                __builtin_trap();
    }
    DestroyObjectHighLevel(gameObject);
    SetManagerPtrInContext(ManagerContext::kNetworkManager, nullptr);
    DestroySingleObject(manager);
}
