#pragma once
// The component that makes a game object take part in networking (class
// 148). It carries the object's network identity, the component whose
// state it synchronises and how, per player whether that player is in
// scope and has had the initial state, and it is the one receiver of every
// script call (NetworkViewRPC.cpp). The network manager drives it: at its
// send rate it asks each synchronised view to send, and it hands each
// arriving state message to the view it names (NetworkViewState.cpp).
#include <cstdint>
#include <vector>

#include "Platform/NetworkKit/PacketPriority.h"
#include "Platform/NetworkKit/SystemAddress.h"
#include "Runtime/Core/Lifecycle/Behaviour.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Network/NetworkMessageInfo.h"
#include "Runtime/Network/NetworkPlayerRecord.h"
#include "Runtime/Network/NetworkViewID.h"

class BitStream;
class NetworkPacker;
struct RPCParameters;

enum StateSynchronization
{
    kStateSyncOff = 0,                   // never sends; the view only serves calls
    kStateSyncReliableDeltaCompressed = 1, // initial state once, then changes only, reliable
    kStateSyncUnreliable = 2,            // the full state at every send, unreliable
};

class NetworkView : public Behaviour
{
public:
    using Super = Behaviour;
    static constexpr int kClassID = 148;

    NetworkView(MemoryLabel label, ObjectCreationMode mode);
    ~NetworkView() override;
    int GetClassIDVirtual() const override { return kClassID; }
    static const char* GetTypeString() { return "NetworkView"; }
    static void RegisterClass();
    // Class start-up: script classes report their [RPC] methods to RegisterRPCName.
    static void InstallRPCHook();
    static void RemoveRPCHook();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    const NetworkViewID& GetViewID() const { return m_ViewID; }
    // Also takes the owner from who allocated the ID and widens the scope
    // set to every known player.
    void SetViewID(const NetworkViewID& id);
    int GetGroup() const { return m_Group; }
    void SetGroup(int group) { m_Group = group; }
    // The player that allocated the view ID; unassigned when not known here
    // (a client knows only the owner of its own views). A peer bound to any
    // interface has the binary address 0, so "no owner" is the unassigned
    // address rather than 0.
    const SystemAddress& GetOwnerAddress() const { return m_OwnerAddress; }
    bool HasOwner() const { return m_OwnerAddress != UNASSIGNED_SYSTEM_ADDRESS; }
    PPtr<Ruvov::Component> GetObserved() const { return m_Observed; }
    void SetObserved(PPtr<Ruvov::Component> observed) { m_Observed = observed; }
    int GetStateSynchronization() const { return m_StateSynchronization; }
    // Takes effect when the view next joins the manager's lists.
    void SetStateSynchronization(int mode) { m_StateSynchronization = mode; }

    // Scope and initial-state bits by the players' scope indices. An index
    // the view has never seen counts as in scope (and is added so).
    bool GetScope(int scopeIndex);
    void SetScope(int scopeIndex, bool inScope);
    bool GetInitialStateSent(int scopeIndex) const;
    void SetInitialStateSent(int scopeIndex, bool sent);
    void ResetOwnerAndInitialState();

    // State (NetworkViewState.cpp). A server sends to every player but the
    // owner; a client to the server. Virtual so that the manager's tests
    // can stand in for the view.
    virtual void SendState(const SystemAddress& target, bool broadcast);
    void SendStateToAll() { SendState(m_OwnerAddress, true); }
    // One state message (127 update, 128 initial) into `stream`; true when
    // the packer saw a change. Delta-coded against `previous` when a new
    // state buffer is given.
    bool Pack(BitStream& stream, std::vector<std::uint8_t>* newState, const std::uint8_t* previous, int previousSize,
              int messageID);
    // The payload of a state message; `stream` stands after the view ID.
    virtual void Unpack(BitStream& stream, const NetworkMessageInfo& info, int messageID);

    // Script calls (NetworkViewRPC.cpp). Every script method name that may
    // be called remotely is registered with the one handler, ReceiveRPC: it
    // passes a call meant for one other player on, and hands any other call
    // to the manager's relay and to the view it names.
    static void RegisterRPCName(const char* name);
    static void ReceiveRPC(RPCParameters* parameters);
    // Runs the called method on the scripts of the view's game object;
    // `parameters` stands after the header.
    virtual void InvokeRPC(const char* name, BitStream& parameters, const NetworkMessageInfo& info);

protected:
    void SetOwnerAddress(const SystemAddress& address) { m_OwnerAddress = address; }
    void AddToManager() override;
    void RemoveFromManager() override;

private:
    void SetupSceneViewID();
    // The observed object's payload; false when its kind cannot travel.
    bool SerializeObserved(NetworkPacker& packer, Object& observed, const NetworkMessageInfo& info);
    void SendToPlayers(const std::vector<const NetworkPlayerRecord*>& players, BitStream& message, PacketReliability reliability,
                       bool initial);

    NetworkViewID m_ViewID;
    PPtr<Ruvov::Component> m_Observed;
    SystemAddress m_OwnerAddress;
    int m_Group = 0;
    int m_StateSynchronization = kStateSyncReliableDeltaCompressed;
    std::vector<std::uint8_t> m_LastSentState;
    std::vector<std::uint8_t> m_LastReceivedState;
    std::vector<bool> m_InitialStateSent;
    std::vector<bool> m_Scope;
    bool m_HasReceivedInitialState = false;
};
