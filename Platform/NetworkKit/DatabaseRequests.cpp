/*
 * Turns three database requests into bit streams and back. Each Write puts the message ID first,
 * while the matching Read starts after it, so the caller must consume that byte and use it to pick
 * the Read. Fields have no tags: their order and width in Write and Read must change together. A
 * Read that returns false may already have filled some fields, so its result must then be dropped.
 */
#include "Platform/NetworkKit/DatabaseRequests.h"

#include "Platform/NetworkKit/BitStream.h"
#include "Platform/NetworkKit/MessageIdentifiers.h"

namespace
{
// Read refuses any prefix, table name or password longer than this many bytes, and Write does not
// shorten them.
constexpr std::size_t kMaxRequestText = 255;
} // namespace

void TableQuery::Write(BitStream& stream) const
{
    stream.Write(std::uint8_t(ID_DATABASE_QUERY_REQUEST));
    WriteDataText(prefix, stream);
    WriteDataText(table, stream);
    WriteDataText(password, stream);
}

bool TableQuery::Read(BitStream& stream, TableQuery& query)
{
    return ReadDataText(query.prefix, stream, kMaxRequestText) && ReadDataText(query.table, stream, kMaxRequestText) &&
           ReadDataText(query.password, stream, kMaxRequestText);
}

void RowUpdate::Write(BitStream& stream) const
{
    stream.Write(std::uint8_t(ID_DATABASE_UPDATE_ROW));
    WriteDataText(prefix, stream);
    WriteDataText(table, stream);
    WriteDataText(password, stream);
    stream.Write(mode);
    stream.Write(rowID.has_value());
    // The number is written even without a row ID, as 0 behind a clear flag, so the layout stays
    // fixed and row 0 remains distinct from no row.
    stream.Write(rowID.value_or(0));
    // The count travels as one byte, so cells past 255 are left out: with 300 cells, the first 255
    // are sent.
    const std::size_t count = cells.size() < kMaxCells ? cells.size() : kMaxCells;
    stream.Write(std::uint8_t(count));
    for (std::size_t i = 0; i < count; ++i)
    {
        WriteDataText(cells[i].columnName, stream);
        stream.Write(std::uint8_t(cells[i].type));
        WriteDataCell(cells[i].cell, cells[i].type, stream);
    }
}

bool RowUpdate::Read(BitStream& stream, RowUpdate& update)
{
    bool hasRowID = false;
    std::uint32_t rowID = 0;
    std::uint8_t count = 0;
    if (!ReadDataText(update.prefix, stream, kMaxRequestText) || !ReadDataText(update.table, stream, kMaxRequestText) ||
        !ReadDataText(update.password, stream, kMaxRequestText) || !stream.Read(update.mode) || !stream.Read(hasRowID) ||
        !stream.Read(rowID) || !stream.Read(count))
        return false;
    update.rowID = hasRowID ? std::optional<std::uint32_t>(rowID) : std::nullopt;
    // One byte bounds this allocation to 255 cells, whatever the request claims.
    update.cells.assign(count, DataCellUpdate());
    for (DataCellUpdate& cell : update.cells)
    {
        std::uint8_t type = 0;
        // The type is checked before the cast because it decides how the cell's value is read; 3
        // or more fails the request.
        if (!ReadDataText(cell.columnName, stream, DataColumn::kMaxNameLength) || !stream.Read(type) ||
            type > std::uint8_t(DataCellType::kBytes))
            return false;
        cell.type = DataCellType(type);
        if (!ReadDataCell(cell.cell, cell.type, stream))
            return false;
    }
    return true;
}

void RowRemoval::Write(BitStream& stream) const
{
    stream.Write(std::uint8_t(ID_DATABASE_REMOVE_ROW));
    WriteDataText(table, stream);
    WriteDataText(password, stream);
    stream.Write(rowID);
}

bool RowRemoval::Read(BitStream& stream, RowRemoval& removal)
{
    return ReadDataText(removal.table, stream, kMaxRequestText) && ReadDataText(removal.password, stream, kMaxRequestText) &&
           stream.Read(removal.rowID);
}
