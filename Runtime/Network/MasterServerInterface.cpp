// Host registration, updates and host-list queries of the master-server client.
#include "Runtime/Network/MasterServerInterface.h"

#include "Platform/Application/TimeSinceStartup.h"
#include "Platform/NetworkKit/MessageIdentifiers.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Lifecycle/GameObjectLookups.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Network/InterfaceAddresses.h"
#include "Runtime/Network/NetworkLogging.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/ResolveAddress.h"

namespace
{
// Whole seconds, fraction dropped: 5.9 gives 5. Differences between two stamps can therefore be
// off by almost a second.
int MasterServerClockSeconds() { return int(GetTimeSinceStartup()); }

// The column names and types of a host's row, in column order.
struct HostColumn
{
    const char* name;
    DataCellType type;
};
// The position is the contract: UpdateHostCells, the log line in RegisterHost and the host-list
// reader all address these columns by number. In a reply, column i here arrives as cell 4 + i, so
// the port (6) is cell 10. Reordering means changing all of them together.
constexpr HostColumn kHostColumnsInOrder[MasterServerInterface::kHostColumns] = {
    {"NAT", DataCellType::kNumber},          {"Game name", DataCellType::kText},
    {"Connected players", DataCellType::kNumber}, {"Player limit", DataCellType::kNumber},
    {"Password protected", DataCellType::kNumber}, {"IP address", DataCellType::kBytes},
    {"Port", DataCellType::kNumber},         {"Comment", DataCellType::kText},
};

// The device's addresses as the registration sends them: 16 bytes each.
std::vector<std::uint8_t> InternalAddressBlock(const InterfaceListSource& source)
{
    char addresses[kMaxInterfaceAddresses][kInterfaceAddressLength] = {};
    const int count = GetIPs(source, addresses);
    std::vector<std::uint8_t> block;
    // Whole slots are appended, terminator and tail included, so the receiver can split the block
    // by size alone: two addresses make 32 bytes.
    for (int i = 0; i < count && i < kMaxInterfaceAddresses; ++i)
        block.insert(block.end(), addresses[i], addresses[i] + kInterfaceAddressLength);
    return block;
}
} // namespace

MasterServerInterface& GetMasterServerInterface()
{
    return static_cast<MasterServerInterface&>(GetManagerFromContext(ManagerContext::kMasterServerInterface));
}

MasterServerInterface* GetMasterServerInterfacePtr()
{
    return static_cast<MasterServerInterface*>(GetGameManagerIfExists(ManagerContext::kMasterServerInterface));
}

void MasterServerInterface::RegisterClass() { RegisterObjectClass<MasterServerInterface>("MasterServerInterface", false); }

MasterServerInterface::MasterServerInterface(MemoryLabel label, ObjectCreationMode mode)
    : Super(label, mode), m_QueryPeer(std::make_unique<NetworkPeer>()),
      m_RegistrationClient(std::make_unique<LightweightDatabaseClient>()), m_LastQueryTime(MasterServerClockSeconds())
{
    // Names and types are set once here; UpdateHostCells later changes only the values.
    for (int i = 0; i < kHostColumns; ++i)
    {
        m_HostCells[i].columnName = kHostColumnsInOrder[i].name;
        m_HostCells[i].type = kHostColumnsInOrder[i].type;
    }
}

MasterServerInterface::~MasterServerInterface()
{
    // The registration client sits on a peer that belongs to the network manager, not to this
    // object, so it has to be taken off before the client is destroyed. The query client gets the
    // same treatment while both it and its peer still exist.
    if (NetworkPeer* peer = m_RegistrationClient->GetPeer())
        peer->DetachPlugin(m_RegistrationClient.get());
    m_QueryPeer->DetachPlugin(&m_QueryClient);
}

bool MasterServerInterface::ResolveMasterServerAddress()
{
    return ResolveAddress(m_MasterServerAddress, m_MasterServerHostName,
                          "Cannot resolve master server address, you must be connected to the internet before using it or set the "
                          "address to something accessible to you.");
}

bool MasterServerInterface::IsConnectedToMasterServer(const NetworkPeer& peer) const
{
    return peer.IsActive() && peer.IsConnected(m_MasterServerAddress);
}

void MasterServerInterface::RegisterHost(const std::string& gameType, const std::string& gameName, const std::string& comment)
{
    // A call during a pending connection, or too soon after the last send, is dropped without an
    // event. After a send at second 10, a call at 11 returns (10 > 9) and one at 12 goes through
    // (10 > 10 is false).
    if (m_RegistrationPending || m_LastHostSendTime > MasterServerClockSeconds() - 2)
        return;
    NetworkManager* manager = GetNetworkManagerPtr();
    if (gameType.empty())
    {
        ErrorString("Empty game type given during host registration, aborting");
        return SendMessageToEveryone(kOnMasterServerEvent, MessageData::Int(0));
    }
    if (gameName.empty())
    {
        ErrorString("Empty game name given during host registration, aborting");
        return SendMessageToEveryone(kOnMasterServerEvent, MessageData::Int(1));
    }
    if (manager == nullptr || manager->GetOwnPort() == 0)
    {
        ErrorString("It's not possible to register a host until it is running.");
        return SendMessageToEveryone(kOnMasterServerEvent, MessageData::Int(2));
    }
    // Copies first: the arguments may be these very fields.
    const std::string type = gameType, name = gameName, text = comment;
    // Stored before the connection is checked, because ProcessPacket repeats this call from these
    // fields once the connection is accepted.
    m_GameType = type;
    m_GameName = name;
    m_Comment = text;
    manager->GetPeer()->AttachPlugin(m_RegistrationClient.get());
    // False usually means that a connection attempt has just been started. Nothing is sent now;
    // the repeated call after acceptance does the sending.
    if (!EnsureRegistrationConnection())
        return;
    // The result is ignored on purpose of the call: a registration sends its row even when no cell
    // changed, unlike SendHostUpdate.
    UpdateHostCells();
    m_LastHostSendTime = MasterServerClockSeconds();
    SendRowUpdate(false);
    NetworkLog(nullptr, Format("Sent host registration to master server, registering a %sNAT assisted game as\n \"%s\", %d, %d, %s, \"%s\"",
                               m_HostCells[0].cell.number != 0.0 ? "" : "non-", m_GameName.c_str(), int(m_HostCells[2].cell.number),
                               int(m_HostCells[3].cell.number),
                               m_HostCells[4].cell.number != 0.0 ? "password protected" : "not password protected", m_Comment.c_str()));
    m_Registered = true;
}

void MasterServerInterface::SendHostUpdate()
{
    // The connection must be tested first. UpdateHostCells records the new values as it compares
    // them, so running it while offline would make the next update look unchanged and the change
    // would not be sent. When nothing changed, the send time stays as it was, so NetworkUpdate
    // compares again on its next pass.
    if (!EnsureRegistrationConnection() || !UpdateHostCells())
        return;
    m_LastHostSendTime = MasterServerClockSeconds();
    // Without an identifier from the server (-1) the row goes out the way a first registration
    // does.
    SendRowUpdate(m_RowID != -1);
    if (m_RowID == -1)
        NetworkInfo(nullptr, "Sent new host update to master server");
    else
        NetworkInfo(nullptr, Format("Sent host update to master server with identifier %d", m_RowID));
    m_Registered = true;
}

RowUpdate MasterServerInterface::HostRowUpdate(bool withRowID) const
{
    RowUpdate update;
    update.prefix = m_ProtocolVersion;
    update.table = m_GameType;
    update.mode = 1;
    if (withRowID)
        update.rowID = std::uint32_t(m_RowID);
    // All eight cells go along, not only those that changed.
    update.cells.assign(m_HostCells.begin(), m_HostCells.end());
    return update;
}

void MasterServerInterface::SendRowUpdate(bool withRowID)
{
    if (!m_RegistrationClient->UpdateRow(HostRowUpdate(withRowID), m_MasterServerAddress, false))
        NetworkError(nullptr, "Failed to send the host's row to the master server");
}

// True only if the connection already stands. Otherwise it starts an attempt, if there is a
// network manager, and returns false, so callers must stop and leave the sending to a later call.
bool MasterServerInterface::EnsureRegistrationConnection()
{
    ResolveMasterServerAddress();
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr)
        return false;
    if (IsConnectedToMasterServer(*manager->GetPeer()))
        return true;
    ConnectRegistrationPeer();
    return false;
}

void MasterServerInterface::ConnectRegistrationPeer()
{
    NetworkPeer* peer = GetNetworkManager().GetPeer();
    const std::string host = m_MasterServerAddress.ToString(false);
    if (!peer->Connect(host.c_str(), m_MasterServerAddress.port, "", 0, 0, 12, 500, 0))
    {
        ErrorString("Internal error while attempting to connect to master server\n");
        SendMessageToEveryone(kOnFailedToConnectToMasterServer, MessageData::Int(-5));
    }
    NetworkInfo(nullptr, Format("Attempting to connect to master server at %s:%d", host.c_str(), int(m_MasterServerAddress.port)));
    // While this is set, RegisterHost returns at once and NetworkUpdate sends no periodic update.
    m_RegistrationPending = true;
}

// Builds the current values, compares them with the cells last stored, and rewrites the cells only
// on a difference. Returns whether there is something new to send.
bool MasterServerInterface::UpdateHostCells()
{
    NetworkManager& manager = GetNetworkManager();
    const std::vector<std::uint8_t> addresses = InternalAddressBlock(m_InterfaceListSource);
    if (addresses.empty())
        ErrorString("Could not retrieve internal IP address. Host registration failed.");
    // A host that is not dedicated counts itself as a player. With 3 connections and a limit of 8
    // it reports 4 of 9; a dedicated server reports 3 of 8.
    const int hostSlot = m_DedicatedServer ? 0 : 1;
    // Indexed by column. The zeros at 1, 5 and 7 only hold the places of the text and byte columns
    // and are not read.
    const double numbers[kHostColumns] = {manager.IsNatEnabled() ? 1.0 : 0.0,
                                          0.0,
                                          double(manager.GetConnectionCount() + hostSlot),
                                          double(manager.GetConnectionLimit() + hostSlot),
                                          manager.HasIncomingPassword() ? 1.0 : 0.0,
                                          0.0,
                                          double(manager.GetOwnPort()),
                                          0.0};
    // While the address cell holds no bytes this is false, so the cells are rewritten and count as
    // changed on every call.
    const bool filledBefore = !m_HostCells[5].cell.bytes.empty() && !m_HostCells[7].cell.isEmpty;
    const bool unchanged = filledBefore && m_HostCells[0].cell.number == numbers[0] && m_HostCells[1].cell.text == m_GameName &&
                           m_HostCells[2].cell.number == numbers[2] && m_HostCells[3].cell.number == numbers[3] &&
                           m_HostCells[4].cell.number == numbers[4] && m_HostCells[5].cell.bytes == addresses &&
                           m_HostCells[6].cell.number == numbers[6] && m_HostCells[7].cell.text == m_Comment;
    if (unchanged)
        return false;
    for (int i = 0; i < kHostColumns; ++i)
    {
        DataCell& cell = m_HostCells[i].cell;
        switch (kHostColumnsInOrder[i].type)
        {
        case DataCellType::kNumber:
            cell.SetNumber(numbers[i]);
            break;
        case DataCellType::kText:
            // Only columns 1 and 7 are text, so anything other than 1 is the comment.
            cell.SetText(i == 1 ? m_GameName : m_Comment);
            break;
        case DataCellType::kBytes:
            cell.SetBytes(addresses.data(), addresses.size());
            break;
        }
    }
    return true;
}

void MasterServerInterface::UnregisterHost()
{
    if (NetworkManager* manager = GetNetworkManagerPtr())
    {
        // The removal needs the game type and the row identifier, so it must go out before both
        // are cleared below, and before the client is detached from the peer. With no identifier
        // received yet, there is no row to name and nothing is sent.
        if (IsConnectedToMasterServer(*manager->GetPeer()) && m_RowID != -1)
        {
            RowRemoval removal;
            removal.table = m_GameType;
            removal.rowID = std::uint32_t(m_RowID);
            m_RegistrationClient->RemoveRow(removal, m_MasterServerAddress, false);
        }
        if (manager->IsServer())
            manager->GetPeer()->DetachPlugin(m_RegistrationClient.get());
    }
    m_RowID = -1;
    m_GameType.clear();
    m_GameName.clear();
    m_Comment.clear();
    m_Registered = false;
}

void MasterServerInterface::QueryHostList(const std::string& gameType)
{
    // Stamped before the early returns, so even a call that sends nothing postpones the idle
    // shutdown in NetworkUpdate.
    m_LastQueryTime = MasterServerClockSeconds();
    if (m_QueryPending)
        return;
    if (gameType.empty())
    {
        ErrorString("Empty game type given in QueryHostList(), aborting query.");
        return;
    }
    // HandleHostList labels the hosts of the reply with this field, since it takes no game type
    // from the rows.
    m_GameType = std::string(gameType);
    ResolveMasterServerAddress();
    if (IsConnectedToMasterServer(*m_QueryPeer))
    {
        TableQuery query;
        query.prefix = m_ProtocolVersion;
        query.table = m_GameType;
        if (!m_QueryClient.QueryTable(query, m_MasterServerAddress, false))
            NetworkError(nullptr, "Failed to send the host list query to the master server");
        return;
    }
    ConnectQueryPeer();
    // ProcessPacket clears this on acceptance and calls QueryHostList again with the stored game
    // type. Until then further queries return early.
    m_QueryPending = true;
}

void MasterServerInterface::ConnectQueryPeer()
{
    ResolveMasterServerAddress();
    if (!m_QueryPeer->IsActive() && !m_QueryPeer->Startup(1, 0))
        SendMessageToEveryone(kOnFailedToConnectToMasterServer, MessageData::Int(-2));
    m_QueryPeer->AttachPlugin(&m_QueryClient);
    const std::string host = m_MasterServerAddress.ToString(false);
    if (m_QueryPeer->Connect(host.c_str(), m_MasterServerAddress.port, "", 0, 0, 12, 500, 0))
        return;
    // An attempt refused because the peer already has a connection is only logged; scripts get the
    // failure event just in the other case.
    if (m_QueryPeer->GetConnectionCount() >= 1)
        ErrorString("Internal error while connecting to master server. Too many connected peers.");
    else
    {
        ErrorString("Internal error while attempting to connect to master server.");
        SendMessageToEveryone(kOnFailedToConnectToMasterServer, MessageData::Int(-3));
    }
}

void MasterServerInterface::DisconnectQueryPeer()
{
    m_QueryPeer->Shutdown(200, 0, LOW_PRIORITY);
    // ConnectQueryPeer attaches the client again, so a later query can start over from here.
    m_QueryPeer->DetachPlugin(&m_QueryClient);
}

void MasterServerInterface::NetworkUpdate()
{
    const int now = MasterServerClockSeconds();
    // With a rate of 10 and a send at second 100, second 110 is still too early and 111 sends. A
    // rate below 1 turns periodic updates off, and a name shorter than two bytes is not refreshed.
    if (m_UpdateRate >= 1 && m_Registered && now - m_LastHostSendTime > m_UpdateRate && m_GameName.size() >= 2 && !m_RegistrationPending)
        SendHostUpdate();
    if (!m_QueryPeer->IsActive())
        return;
    // Closes the query peer once it has been idle for more than 20 seconds, unless a registration
    // exists or is pending.
    if (!m_Registered && !m_RegistrationPending && now - m_LastQueryTime > 20)
    {
        m_QueryPeer->Shutdown(50, 0, LOW_PRIORITY);
        return;
    }
    while (Packet* packet = m_QueryPeer->Receive())
    {
        if (!packet->data.empty())
            ProcessPacket(*packet);
        // Each received packet goes back to the peer it came from, including empty ones that were
        // not processed.
        m_QueryPeer->DeallocatePacket(packet);
    }
}

// Returns the session state to its initial values, update rate and dedicated flag included. The
// host name and interface source are kept, so the cleared address can be resolved again on next
// use. No row removal is sent here; that is UnregisterHost's work.
void MasterServerInterface::NetworkShutdown()
{
    m_QueryPeer->Shutdown(100, 0, LOW_PRIORITY);
    m_HostList.clear();
    m_MasterServerAddress = SystemAddress(0, kDefaultMasterServerPort);
    m_GameType.clear();
    m_GameName.clear();
    m_Comment.clear();
    m_RegistrationPending = false;
    m_QueryPending = false;
    m_Registered = false;
    m_RowID = -1;
    m_UpdateRate = 10;
    m_DedicatedServer = false;
}
