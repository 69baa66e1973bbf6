// Tables and database requests on the wire, and the client over 127.0.0.1.
#include "Platform/NetworkKit/BitStream.h"
#include "Platform/NetworkKit/DataTable.h"
#include "Platform/NetworkKit/DatabaseRequests.h"
#include "Platform/NetworkKit/LightweightDatabaseClient.h"
#include "Platform/NetworkKit/MessageIdentifiers.h"
#include "Platform/NetworkKit/NetworkPeer.h"
#include "Platform/NetworkKit/Testing/PeerInbox.h"
#include "Platform/NetworkKit/Testing/PumpUntil.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// One column of each cell type, with a filled row and a row holding only a number, so set and
// empty cells are both sent. The row IDs 7 and 9 differ from the row positions, so mixing up the
// two would show.
DataTable HostTable()
{
    DataTable table;
    table.columns = {{"NAT", DataCellType::kNumber}, {"Game name", DataCellType::kText}, {"IP address", DataCellType::kBytes}};
    // The text takes 8 of the 16 bytes and the rest are zero, so a byte cell that stopped at a
    // zero would come back short.
    const std::uint8_t address[16] = {'1', '0', '.', '0', '.', '0', '.', '2'};
    DataRow first;
    first.rowID = 7;
    first.cells.resize(3);
    first.cells[0].SetNumber(1.0);
    first.cells[1].SetText("Duel");
    first.cells[2].SetBytes(address, sizeof(address));
    DataRow second;
    second.rowID = 9;
    second.cells.resize(3); // all empty
    second.cells[0].SetNumber(-2.5);
    table.rows = {first, second};
    return table;
}

// Compares the values of all types whatever the column is, so an empty cell must also come back
// without stray content.
void ExpectSameCells(const DataCell& a, const DataCell& b)
{
    EXPECT_EQ(a.isEmpty, b.isEmpty);
    EXPECT_EQ(a.number, b.number);
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.bytes, b.bytes);
}

BitStream Serialized(const DataTable& table)
{
    BitStream stream;
    SerializeTable(table, stream);
    return stream;
}
} // namespace

TEST(DataTable, ATableComesBackAsItWasSent)
{
    const DataTable sent = HostTable();
    BitStream stream = Serialized(sent);
    DataTable got;
    ASSERT_TRUE(DeserializeTable(stream, got));
    // Leftover bits would mean that the reader and the writer disagree about the length of a
    // field.
    EXPECT_EQ(0u, stream.GetNumberOfUnreadBits());
    ASSERT_EQ(3u, got.columns.size());
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(sent.columns[i].name, got.columns[i].name);
        EXPECT_EQ(sent.columns[i].type, got.columns[i].type);
    }
    ASSERT_EQ(2u, got.rows.size());
    for (std::size_t r = 0; r < 2; ++r)
    {
        EXPECT_EQ(sent.rows[r].rowID, got.rows[r].rowID);
        for (std::size_t c = 0; c < 3; ++c)
            ExpectSameCells(sent.rows[r].cells[c], got.rows[r].cells[c]);
    }
}

TEST(DataTable, EveryCutOfATableIsRefusedAndLeavesItEmpty)
{
    const BitStream whole = Serialized(HostTable());
    // Runs from an empty stream to one lacking a single bit, so the data ends inside counts,
    // names, types and cells in turn.
    for (std::uint32_t bits = 0; bits < whole.GetNumberOfBitsUsed(); ++bits)
    {
        BitStream cut;
        cut.SetBits(whole.GetData(), bits);
        // Starts out filled, so finding it empty shows that a failed read clears the old content.
        DataTable got = HostTable();
        EXPECT_FALSE(DeserializeTable(cut, got)) << bits;
        EXPECT_TRUE(got.columns.empty() && got.rows.empty()) << bits;
    }
}

TEST(DataTable, CountsAndLengthsBeyondTheDataAreRefusedBeforeAllocating)
{
    struct Case
    {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // The bytes follow the wire order: column count, then name length, name and type for a column,
    // then row count, row ID and cells. In the last case the cell begins with a 0 bit for not
    // empty, and the next 32 bits, taken from 7F FF FF FF 80, are all ones: a length of
    // 0xFFFFFFFF.
    const Case cases[] = {
        {"a huge column count", {0xFF, 0xFF, 0xFF, 0xFF}},
        {"a huge row count", {0, 0, 0, 0, 0x7F, 0xFF, 0xFF, 0xFF}},
        {"a name longer than a column name may be", {0, 0, 0, 1, 0, 0, 0, 65}},
        {"a name past the end", {0, 0, 0, 1, 0, 0, 0, 4, 'a', 'b'}},
        {"an unknown column type", {0, 0, 0, 1, 0, 0, 0, 1, 'a', 3, 0, 0, 0, 0}},
        // One text column, one row, a non-empty cell whose length runs past the end.
        {"a text past the end", {0, 0, 0, 1, 0, 0, 0, 1, 'a', 1, 0, 0, 0, 1, 0, 0, 0, 5, 0x7F, 0xFF, 0xFF, 0xFF, 0x80}},
    };
    for (const Case& c : cases)
    {
        BitStream stream(c.bytes.data(), c.bytes.size());
        DataTable got;
        EXPECT_FALSE(DeserializeTable(stream, got)) << c.what;
        EXPECT_TRUE(got.columns.empty() && got.rows.empty()) << c.what;
    }
}

TEST(DatabaseRequests, RequestsComeBackAsTheyWereWritten)
{
    RowUpdate update;
    // The explicit length keeps the two zero bytes; built from the literal alone, the string would
    // end before them.
    update.prefix = std::string("\x02\x00\x00", 3);
    update.table = "Shooter";
    update.rowID = 12;
    update.cells.resize(2);
    update.cells[0].columnName = "Port";
    update.cells[0].cell.SetNumber(25000);
    update.cells[1].columnName = "Comment";
    update.cells[1].type = DataCellType::kText;
    update.cells[1].cell.SetText("hi");
    BitStream stream;
    update.Write(stream);
    // Write puts the message ID in front, while Read expects it to be consumed already, which is
    // why the later streams skip 8 bits first.
    std::uint8_t id = 0;
    ASSERT_TRUE(stream.Read(id));
    EXPECT_EQ(ID_DATABASE_UPDATE_ROW, id);
    RowUpdate read;
    ASSERT_TRUE(RowUpdate::Read(stream, read));
    EXPECT_EQ(update.prefix, read.prefix);
    EXPECT_EQ("Shooter", read.table);
    // The mode was not set above, so this is the value an update carries by default.
    EXPECT_EQ(1, read.mode);
    EXPECT_EQ(std::optional<std::uint32_t>(12), read.rowID);
    ASSERT_EQ(2u, read.cells.size());
    EXPECT_EQ("Comment", read.cells[1].columnName);
    EXPECT_EQ(DataCellType::kText, read.cells[1].type);
    EXPECT_EQ("hi", read.cells[1].cell.text);
    EXPECT_EQ(25000.0, read.cells[0].cell.number);

    // The variable read still holds row 12 from the first pass, so the second must actively clear
    // it when the message has no row ID.
    update.rowID.reset();
    BitStream again;
    update.Write(again);
    again.IgnoreBits(8);
    ASSERT_TRUE(RowUpdate::Read(again, read));
    EXPECT_FALSE(read.rowID.has_value());

    // Every cut of the update is refused.
    for (std::uint32_t bits = 8; bits < stream.GetNumberOfBitsUsed(); ++bits)
    {
        // The cuts start at 8 bits, so the ID is whole and only the body is short.
        BitStream cut;
        cut.SetBits(stream.GetData(), bits);
        cut.IgnoreBits(8);
        RowUpdate partial;
        EXPECT_FALSE(RowUpdate::Read(cut, partial)) << bits;
    }
}

TEST(LightweightDatabaseClient, SendsItsRequestsOnlyWhileAttached)
{
    NetworkPeer server, client;
    // Port 0 lets the system choose a free port, which GetInternalID then reports for the connect
    // below.
    ASSERT_TRUE(server.Startup(2, 0, "127.0.0.1"));
    server.SetMaximumIncomingConnections(2);
    ASSERT_TRUE(client.Startup(2, 0, "127.0.0.1"));
    PeerInbox serverInbox{server}, clientInbox{client};
    ASSERT_TRUE(client.Connect("127.0.0.1", server.GetInternalID().port, "", 0));
    // Both peers are drained in the same step, since the handshake needs answers from the two
    // sides.
    ASSERT_TRUE(PumpUntil([&] { serverInbox.Drain(); return clientInbox.Has(ID_CONNECTION_REQUEST_ACCEPTED); }));

    LightweightDatabaseClient database;
    TableQuery query;
    query.table = "Shooter";
    EXPECT_FALSE(database.QueryTable(query, server.GetInternalID(), false)) << "not attached";
    client.AttachPlugin(&database);
    ASSERT_TRUE(database.QueryTable(query, server.GetInternalID(), false));
    RowRemoval removal;
    removal.table = "Shooter";
    removal.rowID = 4;
    ASSERT_TRUE(database.RemoveRow(removal, server.GetInternalID(), false));
    // Has comes first because it drains the server's inbox; Find only looks at what has been
    // collected by then.
    ASSERT_TRUE(PumpUntil([&] {
        clientInbox.Drain();
        return serverInbox.Has(ID_DATABASE_QUERY_REQUEST) && serverInbox.Find(ID_DATABASE_REMOVE_ROW) != nullptr;
    }));
    // Points into the inbox's vector, so another drain could leave it dangling.
    const Packet* packet = serverInbox.Find(ID_DATABASE_REMOVE_ROW);
    BitStream stream(packet->data.data(), packet->length());
    stream.IgnoreBits(8);
    RowRemoval read;
    ASSERT_TRUE(RowRemoval::Read(stream, read));
    EXPECT_EQ("Shooter", read.table);
    EXPECT_EQ(4u, read.rowID);
    // The client was declared earlier and is destroyed after the plugin, so the plugin is detached
    // while both exist.
    client.DetachPlugin(&database);
    EXPECT_FALSE(database.RemoveRow(removal, server.GetInternalID(), false));
}
