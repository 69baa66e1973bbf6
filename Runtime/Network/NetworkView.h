#pragma once
// What the network manager needs of a network view: its ID, group and
// owner, the per-player scope and initial-state bits, and the state
// transport the view itself implements.
#include <cstdint>
#include <vector>

#include "Platform/NetworkKit/SystemAddress.h"
#include "Runtime/Network/NetworkMessageInfo.h"
#include "Runtime/Network/NetworkViewID.h"

class BitStream;
struct RPCParameters;

class NetworkView
{
public:
    virtual ~NetworkView() = default;

    const NetworkViewID& GetViewID() const { return m_ViewID; }
    void SetViewID(const NetworkViewID& id) { m_ViewID = id; }
    int GetGroup() const { return m_Group; }
    void SetGroup(int group) { m_Group = group; }
    // Set only on views this peer owns.
    const SystemAddress& GetOwnerAddress() const { return m_OwnerAddress; }
    void SetOwnerAddress(const SystemAddress& address) { m_OwnerAddress = address; }

    // Forgets the owner and which players were sent the initial state.
    void ResetOwnerAndInitialState();
    void SetInitialStateSent(int scopeIndex, bool sent);
    bool GetInitialStateSent(int scopeIndex) const;
    void SetScope(int scopeIndex, bool inScope);
    bool GetScope(int scopeIndex) const;

    // A client's state to one system; a server's to every player but the owner.
    virtual void SendState(const SystemAddress& target) = 0;
    virtual void SendStateToAll() = 0;
    // The state payload of a state message (127 update, 128 initial).
    virtual void Unpack(BitStream& stream, const NetworkMessageInfo& info, int messageID) = 0;

    // Script calls (NetworkViewRPC.cpp). Every script method name that may
    // be called remotely is registered with the one handler, ReceiveRPC: it
    // passes a call meant for one other player on, and hands any other call
    // to the manager's relay and to the view it names.
    static void RegisterRPCName(const char* name);
    static void ReceiveRPC(RPCParameters* parameters);
    // Runs the called script method; `parameters` stands after the header.
    virtual void InvokeRPC(const char* name, BitStream& parameters, const NetworkMessageInfo& info) = 0;

private:
    static void SetBit(std::vector<bool>& bits, int index, bool value);

    NetworkViewID m_ViewID;
    int m_Group = 0;
    SystemAddress m_OwnerAddress;
    std::vector<bool> m_InitialStateSent;
    std::vector<bool> m_Scope;
};
