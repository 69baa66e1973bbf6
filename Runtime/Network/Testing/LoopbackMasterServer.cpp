/*
 * Decodes each request on the serving thread, logs it in m_Requests and then reads or changes the
 * tables; a request that fails to decode leaves no trace in either. Tests look at the same state
 * from their own thread through Requests and Rows, which return copies made under m_Mutex. Row IDs
 * come from one counter shared by all tables.
 */
#include "Runtime/Network/Testing/LoopbackMasterServer.h"

#include <algorithm>

#include "Platform/NetworkKit/DatabaseRequests.h"
#include "Platform/NetworkKit/MessageIdentifiers.h"

// The thread starts in the body, when the mutex and tables that OnPacket uses already exist.
LoopbackMasterServer::LoopbackMasterServer() { Start(); }

// Stop joins the thread while those members are still alive.
LoopbackMasterServer::~LoopbackMasterServer() { Stop(); }

std::vector<LoopbackMasterServer::Request> LoopbackMasterServer::Requests()
{
    std::lock_guard lock(m_Mutex);
    return m_Requests;
}

std::vector<std::vector<DataCell>> LoopbackMasterServer::Rows(const std::string& table)
{
    std::lock_guard lock(m_Mutex);
    std::vector<std::vector<DataCell>> rows;
    for (const StoredRow& row : m_Tables[table])
        rows.push_back(row.cells);
    return rows;
}

bool LoopbackMasterServer::SendTo(const std::vector<std::uint8_t>& bytes, const SystemAddress& to)
{
    return Peer().Send(bytes.data(), bytes.size(), HIGH_PRIORITY, RELIABLE_ORDERED, 0, to, false);
}

void LoopbackMasterServer::OnPacket(const Packet& packet)
{
    BitStream in(packet.data.data(), packet.length());
    std::uint8_t id = 0;
    in.Read(id);
    // Held until the function returns, so no reader sees a logged request whose table change is
    // still pending. AnswerQuery relies on this lock and must not take it again, as std::mutex is
    // not recursive.
    std::lock_guard lock(m_Mutex);
    switch (id)
    {
    case ID_DATABASE_QUERY_REQUEST:
    {
        TableQuery query;
        if (!TableQuery::Read(in, query))
            return;
        m_Requests.push_back({id, query.prefix, query.table, std::nullopt});
        AnswerQuery(query.table, packet.systemAddress);
        return;
    }
    case ID_DATABASE_UPDATE_ROW:
    {
        RowUpdate update;
        if (!RowUpdate::Read(in, update))
            return;
        m_Requests.push_back({id, update.prefix, update.table, update.rowID});
        std::vector<StoredRow>& rows = m_Tables[update.table];
        // Without a row ID the counter supplies one: on a fresh server the first row gets 1 and
        // leaves the counter at 2.
        StoredRow row{update.rowID.value_or(m_NextRowID), packet.systemAddress, {}, {}};
        for (const DataCellUpdate& cell : update.cells)
        {
            row.cells.push_back(cell.cell);
            row.types.push_back(cell.type);
        }
        auto existing = std::find_if(rows.begin(), rows.end(), [&](const StoredRow& r) { return r.rowID == row.rowID; });
        // Only a known ID replaces in place, and that sends no reply. An ID that no row carries
        // falls through and is stored as a new row under that ID, with the reply.
        if (update.rowID && existing != rows.end())
        {
            *existing = row;
            return;
        }
        rows.push_back(row);
        ++m_NextRowID;
        BitStream reply;
        reply.Write(std::uint8_t(200));
        reply.Write(row.rowID);
        Peer().Send(reply, HIGH_PRIORITY, RELIABLE_ORDERED, 0, packet.systemAddress, false);
        return;
    }
    case ID_DATABASE_REMOVE_ROW:
    {
        RowRemoval removal;
        if (!RowRemoval::Read(in, removal))
            return;
        m_Requests.push_back({id, "", removal.table, removal.rowID});
        std::vector<StoredRow>& rows = m_Tables[removal.table];
        // An ID that no row carries leaves the rows as they were.
        rows.erase(std::remove_if(rows.begin(), rows.end(), [&](const StoredRow& r) { return r.rowID == removal.rowID; }), rows.end());
        return;
    }
    default:
        return;
    }
}

void LoopbackMasterServer::AnswerQuery(const std::string& name, const SystemAddress& to)
{
    BitStream reply;
    auto found = m_Tables.find(name);
    if (found == m_Tables.end())
    {
        reply.Write(std::uint8_t(ID_DATABASE_UNKNOWN_TABLE));
        Peer().Send(reply, HIGH_PRIORITY, RELIABLE_ORDERED, 0, to, false);
        return;
    }
    DataTable table;
    table.columns = {{"__rowID", DataCellType::kNumber}, {"__lastPing", DataCellType::kNumber},
                     {"__systemAddress", DataCellType::kText}, {"__guid", DataCellType::kText}};
    const std::vector<StoredRow>& rows = found->second;
    // Column types come from the first row alone; a column it lacks, or each of the eight in an
    // empty table, counts as a number.
    for (std::size_t i = 0; i < 8; ++i)
        table.columns.push_back({"host " + std::to_string(i), rows.empty() || rows[0].types.size() <= i ? DataCellType::kNumber : rows[0].types[i]});
    table.columns.push_back({"__address", DataCellType::kText});
    for (const StoredRow& stored : rows)
    {
        DataRow row;
        row.rowID = stored.rowID;
        row.cells.resize(4);
        row.cells[0].SetNumber(stored.rowID);
        row.cells.insert(row.cells.end(), stored.cells.begin(), stored.cells.end());
        // Pads or cuts to 12 cells so that the address lands in column 12: with 3 host cells, 4 +
        // 3 = 7 cells grow to 12 and the address takes index 12.
        row.cells.resize(12);
        row.cells.emplace_back().SetText(stored.host.ToString());
        table.rows.push_back(row);
    }
    reply.Write(std::uint8_t(ID_DATABASE_QUERY_REPLY));
    SerializeTable(table, reply);
    Peer().Send(reply, HIGH_PRIORITY, RELIABLE_ORDERED, 0, to, false);
}
