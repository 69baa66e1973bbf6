#pragma once
// The client of a master server (slot 14): a lightweight-database server
// with one table per game type and one row per running host. A host
// registers and updates its row through the network manager's peer; host
// lists are asked for through a peer of its own. Outcomes reach scripts as
// engine messages. Main thread only; every reply is outside input.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Platform/NetworkKit/LightweightDatabaseClient.h"
#include "Platform/NetworkKit/NetworkPeer.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Network/InterfaceAddresses.h"
#include "Runtime/Network/HostData.h"

constexpr std::uint16_t kDefaultMasterServerPort = 23466;

class MasterServerInterface : public GlobalGameManager
{
public:
    using Super = GlobalGameManager;
    static constexpr int kClassID = 155;
    static constexpr int kHostColumns = 8;

    MasterServerInterface(MemoryLabel label, ObjectCreationMode mode);
    ~MasterServerInterface() override;
    int GetClassIDVirtual() const override { return kClassID; }
    static const char* GetTypeString() { return "MasterServerInterface"; }
    static void RegisterClass();

    void NetworkUpdate() override;
    void NetworkShutdown() override;

    // The network manager's peer must be running.
    void RegisterHost(const std::string& gameType, const std::string& gameName, const std::string& comment);
    void UnregisterHost();
    // The reply replaces the host list.
    void QueryHostList(const std::string& gameType);
    void DisconnectQueryPeer();
    // One message from the master server.
    void ProcessPacket(const Packet& packet);

    const std::vector<HostData>& GetHostList() const { return m_HostList; }
    int GetRowID() const { return m_RowID; }
    bool IsRegistered() const { return m_Registered; }
    const SystemAddress& GetMasterServerAddress() const { return m_MasterServerAddress; }

    // Settings.
    void SetMasterServerAddress(const SystemAddress& address) { m_MasterServerAddress = address; }
    void SetMasterServerHostName(const std::string& name) { m_MasterServerHostName = name; }
    void SetUpdateRate(int seconds) { m_UpdateRate = seconds; }
    void SetDedicatedServer(bool dedicated) { m_DedicatedServer = dedicated; }
    // Where registration reads the device's addresses (the system's by default).
    void SetInterfaceListSource(InterfaceListSource source) { m_InterfaceListSource = std::move(source); }

private:
    void SendHostUpdate();
    bool EnsureRegistrationConnection();
    void ConnectRegistrationPeer();
    void ConnectQueryPeer();
    bool ResolveMasterServerAddress();
    bool UpdateHostCells();
    void SendRowUpdate(bool withRowID);
    RowUpdate HostRowUpdate(bool withRowID) const;
    bool IsConnectedToMasterServer(const NetworkPeer& peer) const;

    // Replies (MasterServerPackets.cpp).
    void HandleHostList(BitStream& stream);
    void HandleRedirect(BitStream& stream, const SystemAddress& sender);
    void HandleServerMessage(BitStream& stream);

    std::unique_ptr<NetworkPeer> m_QueryPeer;
    LightweightDatabaseClient m_QueryClient;
    std::unique_ptr<LightweightDatabaseClient> m_RegistrationClient;
    bool m_RegistrationPending = false;
    bool m_QueryPending = false;
    std::string m_GameType;
    std::string m_GameName;
    std::string m_Comment;
    std::vector<HostData> m_HostList;
    int m_RowID = -1;
    bool m_Registered = false;
    int m_LastHostSendTime = 0; // whole seconds
    SystemAddress m_MasterServerAddress{0, kDefaultMasterServerPort};
    std::string m_MasterServerHostName; // resolved while the address is unset
    std::string m_ProtocolVersion{'\x02', '\x00', '\x00'};
    int m_UpdateRate = 10;
    std::array<DataCellUpdate, kHostColumns> m_HostCells;
    bool m_DedicatedServer = false;
    int m_LastQueryTime = 0;
    InterfaceListSource m_InterfaceListSource;
};

MasterServerInterface& GetMasterServerInterface();
MasterServerInterface* GetMasterServerInterfacePtr();
