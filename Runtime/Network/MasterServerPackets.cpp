// The master server's messages: connection events, the host-list reply,
// the host identifier, redirects and plain text. All outside input.
#include "Runtime/Network/MasterServerInterface.h"

#include <climits>
#include <cmath>

#include "Platform/NetworkKit/MessageIdentifiers.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Lifecycle/GameObjectLookups.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Network/NetworkLogging.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/RelayHeader.h"

namespace
{
// These values share one switch with the library's ID_ constants in ProcessPacket, so none may
// equal an ID handled there.
constexpr std::uint8_t kMsgMasterServerRowID = 200;
constexpr std::uint8_t kMsgMasterServerRedirect = 201;
constexpr std::uint8_t kMsgMasterServerText = 202;
// Host-list columns: 4 to 11 the host's eight cells, 12 one more text.
constexpr std::size_t kFirstHostColumn = 4;
// The smallest row width accepted: the highest cell read is index 12.
constexpr std::size_t kHostListColumns = 13;

// Truncated toward zero; values beyond an int are held at its ends, NaN is 0.
int CellInteger(const DataCell& cell)
{
    // NaN and out-of-range values must be caught before the cast, because converting them to int
    // is undefined in C++. So 3.9 gives 3, -3.9 gives -3, and 1e12 gives INT_MAX.
    if (cell.isEmpty || std::isnan(cell.number))
        return 0;
    if (cell.number >= double(INT_MAX))
        return INT_MAX;
    if (cell.number <= double(INT_MIN))
        return INT_MIN;
    return int(cell.number);
}

// Tests the cell's flag and not its string, so a cell that is present with zero-length text
// passes.
bool HasText(const DataCell& cell) { return !cell.isEmpty; }

// One address per 16-byte entry, up to the first entry that starts with 0.
void ReadHostAddresses(const DataCell& cell, std::vector<std::string>& addresses)
{
    constexpr std::size_t kEntry = 16;
    // A block of 40 bytes is refused whole rather than read as two entries and a rest. The host
    // then stays in the list, but without addresses.
    if (cell.bytes.size() % kEntry != 0)
    {
        ErrorString(Format("Malformed data inside IP information packet. Size was %f", double(cell.bytes.size())));
        return;
    }
    for (std::size_t at = 0; at < cell.bytes.size() && cell.bytes[at] != 0; at += kEntry)
    {
        const char* entry = reinterpret_cast<const char*>(cell.bytes.data() + at);
        std::size_t length = 0;
        // An entry may fill all 16 bytes with no terminator, so the length is bounded by the entry
        // and not left to a string function.
        while (length < kEntry && entry[length] != '\0')
            ++length;
        addresses.emplace_back(entry, length);
    }
}

void DropShortMasterServerMessage(int id, const SystemAddress& sender)
{
    NetworkError(nullptr, Format("Dropped a short message %d from the master server at %s", id, sender.ToString().c_str()));
}
} // namespace

// Handles connection events and server messages for both uses of the master server, registration
// and queries. The two pending flags tell which request was waiting for the connection.
void MasterServerInterface::ProcessPacket(const Packet& packet)
{
    const SystemAddress& sender = packet.systemAddress;
    BitStream stream(packet.data.data(), packet.length());
    std::uint8_t id = 0;
    if (!stream.Read(id))
        return;
    switch (id)
    {
    case ID_CONNECTION_REQUEST_ACCEPTED:
        NetworkInfo(nullptr, Format("Connected to master server at %s", sender.ToString().c_str()));
        if (m_RegistrationPending)
        {
            // The flag must be cleared before the call, or RegisterHost would return at its own
            // pending check. The query below follows the same order. The arguments are copies
            // because both functions assign to these fields.
            m_RegistrationPending = false;
            RegisterHost(std::string(m_GameType), std::string(m_GameName), std::string(m_Comment));
        }
        if (m_QueryPending)
        {
            m_QueryPending = false;
            QueryHostList(std::string(m_GameType));
        }
        break;
    case ID_CONNECTION_ATTEMPT_FAILED:
        ErrorString(Format("Failed to connect to master server at %s", sender.ToString().c_str()));
        SendMessageToEveryone(kOnFailedToConnectToMasterServer, MessageData::Int(ID_CONNECTION_ATTEMPT_FAILED));
        m_RegistrationPending = false;
        m_Registered = false;
        break;
    case ID_ALREADY_CONNECTED:
        NetworkError(nullptr, "Already connected to the master server, the server probably hasn't cleaned up because of an abrupt disconnection.");
        SendMessageToEveryone(kOnFailedToConnectToMasterServer, MessageData::Int(ID_ALREADY_CONNECTED));
        m_QueryPending = false;
        break;
    case ID_DISCONNECTION_NOTIFICATION:
        NetworkInfo(nullptr, "Disconnected from master server");
        SendMessageToEveryone(kOnDisconnectedFromMasterServer, MessageData::Int(ID_DISCONNECTION_NOTIFICATION));
        m_QueryPending = false;
        break;
    case ID_CONNECTION_LOST:
        // A running server does not report the loss to scripts but recovers. With the connection
        // gone, SendHostUpdate starts a new attempt, and its acceptance leads back to
        // RegisterHost, which sends the full row again.
        if (NetworkManager* manager = GetNetworkManagerPtr(); manager != nullptr && manager->IsServer())
        {
            NetworkInfo(nullptr, "Lost connection to master server, reconnecting and resending host info");
            m_RegistrationPending = false;
            m_Registered = false;
            SendHostUpdate();
            break;
        }
        ErrorString("Connection with master server lost");
        SendMessageToEveryone(kOnDisconnectedFromMasterServer, MessageData::Int(ID_CONNECTION_LOST));
        m_QueryPending = false;
        break;
    case ID_CONNECTION_BANNED:
        ErrorString("Temporarily banned from the master server");
        SendMessageToEveryone(kOnFailedToConnectToMasterServer, MessageData::Int(ID_CONNECTION_BANNED));
        break;
    case ID_DATABASE_QUERY_REPLY:
        HandleHostList(stream);
        break;
    case ID_DATABASE_UNKNOWN_TABLE:
        ErrorString("Unkown game type");
        break;
    case ID_DATABASE_INCORRECT_PASSWORD:
        ErrorString("Incorrect master server password");
        break;
    case kMsgMasterServerRowID:
    {
        std::uint32_t rowID = 0;
        // Read before anything changes, so a truncated message leaves the previous identifier in
        // place.
        if (!stream.Read(rowID))
            return DropShortMasterServerMessage(id, sender);
        NetworkInfo(nullptr, Format("Received identifier %u from master server", rowID));
        SendMessageToEveryone(kOnMasterServerEvent, MessageData::Int(3));
        // Identifiers above INT_MAX turn negative here, and the cast back to 32 unsigned bits when
        // sending restores them: 3000000000 is held as -1294967296. Only -1 means that there is no
        // row.
        m_RowID = int(rowID);
        break;
    }
    case kMsgMasterServerRedirect:
        HandleRedirect(stream, sender);
        break;
    case kMsgMasterServerText:
        HandleServerMessage(stream);
        break;
    default:
        NetworkError(nullptr, Format("Unknown message from master server (%s) %d", sender.ToString().c_str(), int(id)));
        break;
    }
}

void MasterServerInterface::HandleHostList(BitStream& stream)
{
    NetworkInfo(nullptr, "Incoming host list query response from master server.");
    DataTable table;
    // Cleared before parsing, so a table that cannot be read leaves an empty list and not the
    // previous one.
    m_HostList.clear();
    if (DeserializeTable(stream, table))
    {
        for (const DataRow& row : table.rows)
        {
            // Rows shorter than the host-list columns count as malformed too.
            const std::vector<DataCell>& cells = row.cells;
            // The size test comes first because the others index up to cell 12. Name, addresses, a
            // nonzero port and the extra text are required, while the comment in cell 11 may be
            // empty. A bad row is skipped alone and the rest of the table is still read.
            if (cells.size() < kHostListColumns || !HasText(cells[5]) || cells[9].isEmpty || cells[9].bytes.empty() ||
                CellInteger(cells[10]) == 0 || !HasText(cells[12]))
            {
                ErrorString("Received malformed data in the host list from the master server\n");
                continue;
            }
            HostData host;
            host.usesNat = CellInteger(cells[kFirstHostColumn]);
            host.gameType = m_GameType;
            host.gameName = cells[5].text;
            host.connectedPlayers = CellInteger(cells[6]);
            host.playerLimit = CellInteger(cells[7]);
            host.passwordProtected = CellInteger(cells[8]) != 0;
            ReadHostAddresses(cells[9], host.ipAddresses);
            host.port = CellInteger(cells[10]);
            host.comment = HasText(cells[11]) ? cells[11].text : std::string();
            host.extraColumnText = cells[12].text;
            m_HostList.push_back(std::move(host));
        }
    }
    // Sent even when the table was unreadable or had no valid rows, so scripts waiting for the
    // reply hear of its end and find an empty list.
    SendMessageToEveryone(kOnMasterServerEvent, MessageData::Int(4));
}

void MasterServerInterface::HandleRedirect(BitStream& stream, const SystemAddress& sender)
{
    SystemAddress masterServer, facilitator;
    // Both addresses are read before any state changes, so a truncated redirect has no effect
    // beyond the log line.
    if (!ReadRawAddress(stream, masterServer) || !ReadRawAddress(stream, facilitator))
        return DropShortMasterServerMessage(kMsgMasterServerRedirect, sender);
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr)
        return;
    // Kept because the member is overwritten below, while the manager and CloseConnection still
    // need the old address.
    const SystemAddress replaced = m_MasterServerAddress;
    manager->ChangeFacilitatorAddress(facilitator);
    manager->SetPreviousMasterServerAddress(replaced);
    m_MasterServerAddress = masterServer;
    // The registration belonged to the old server. Clearing both flags lets a new one run against
    // the new address.
    m_RegistrationPending = false;
    m_Registered = false;
    if (manager->IsServer())
    {
        manager->GetPeer()->CloseConnection(replaced, true, 0, LOW_PRIORITY);
        NetworkInfo(nullptr, Format("Redirecting master server host updates to %s", masterServer.ToString().c_str()));
        NetworkInfo(nullptr, Format("Changing facilitator location to %s", facilitator.ToString().c_str()));
        // The address has already changed, so this looks for a connection to the new server,
        // starts one if there is none, and the row follows on acceptance.
        SendHostUpdate();
        return;
    }
    NetworkInfo(nullptr, Format("Redirecting master server host list queries to %s", masterServer.ToString().c_str()));
    NetworkInfo(nullptr, Format("Changing facilitator location to %s", facilitator.ToString().c_str()));
    // The query peer still talks to the old server, so it is shut down first; QueryHostList then
    // connects to the new address and repeats the query for the same game type.
    DisconnectQueryPeer();
    QueryHostList(std::string(m_GameType));
}

void MasterServerInterface::HandleServerMessage(BitStream& stream)
{
    std::uint32_t length = 0;
    if (!stream.Read(length))
        return;
    // A length beyond the packet is dropped, never read past it.
    if (std::uint64_t(length) * 8 > stream.GetNumberOfUnreadBits())
    {
        NetworkError(nullptr, Format("Dropped a master server message of %u bytes in a shorter packet", length));
        return;
    }
    if (length == 0)
        return;
    // Allocated only after the check above, so the size is bounded by what the packet really
    // holds.
    std::string text(length, '\0');
    stream.ReadBytes(text.data(), length);
    // Formatted as a C string, so the logged text ends at the first zero byte.
    LogString(Format("Message from master server: %s", text.c_str()));
}
