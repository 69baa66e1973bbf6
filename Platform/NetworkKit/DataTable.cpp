/*
 * Writes tables to a BitStream and reads them back: the column count, each column's name and type,
 * the row count, then each row's ID and cells. Cells carry no type of their own, so the reader
 * needs the columns first and both sides must walk them in the same order. Nothing is padded, so
 * after the first one-bit empty flag the values may start anywhere within a byte. Counts and
 * lengths are compared with the bits left before memory is sized by them, and a table that fails
 * midway is emptied.
 */
#include "Platform/NetworkKit/DataTable.h"

#include "Platform/NetworkKit/BitStream.h"

namespace
{
// The fewest bits a row can take: its ID and one empty bit per column.
std::uint64_t SmallestRowBits(std::size_t columns) { return 32 + columns; }
// The fewest bits a column can take: an empty name and its type.
constexpr std::uint64_t kSmallestColumnBits = 32 + 8;

// Returns false so that a caller can empty the table and report failure in one statement.
bool RefuseTable(DataTable& table)
{
    table = DataTable();
    return false;
}

bool ReadDataBytes(std::vector<std::uint8_t>& bytes, BitStream& stream)
{
    std::uint32_t length = 0;
    // The product is taken in 64 bits: in 32, a length of 0x20000000 would wrap to zero and pass.
    if (!stream.Read(length) || std::uint64_t(length) * 8 > stream.GetNumberOfUnreadBits())
        return false;
    bytes.resize(length);
    return stream.ReadBytes(bytes.data(), length);
}
} // namespace

void DataCell::SetNumber(double value)
{
    Clear();
    isEmpty = false;
    number = value;
}

// Taking the text by value means that it survives Clear even when it was copied from this same
// cell.
void DataCell::SetText(std::string value)
{
    Clear();
    isEmpty = false;
    text = std::move(value);
}

// `data` must not point into this cell's own bytes, which are cleared and reassigned here.
void DataCell::SetBytes(const std::uint8_t* data, std::size_t length)
{
    Clear();
    isEmpty = false;
    bytes.assign(data, data + length);
}

// A 32-bit byte count and then the bytes, without a terminator: "ab" takes 32 + 16 = 48 bits.
void WriteDataText(const std::string& text, BitStream& stream)
{
    stream.Write(std::uint32_t(text.size()));
    stream.WriteBytes(text.data(), text.size());
}

bool ReadDataText(std::string& text, BitStream& stream, std::size_t maxLength)
{
    std::uint32_t length = 0;
    // On failure `text` is unchanged, but the stream may already stand behind the length.
    if (!stream.Read(length) || length > maxLength || std::uint64_t(length) * 8 > stream.GetNumberOfUnreadBits())
        return false;
    text.assign(length, '\0');
    return stream.ReadBytes(text.data(), length);
}

void WriteDataCell(const DataCell& cell, DataCellType type, BitStream& stream)
{
    // An empty cell costs this one bit and nothing more.
    stream.Write(cell.isEmpty);
    if (cell.isEmpty)
        return;
    switch (type)
    {
    case DataCellType::kNumber:
        stream.Write(cell.number);
        break;
    case DataCellType::kText:
        WriteDataText(cell.text, stream);
        break;
    case DataCellType::kBytes:
        stream.Write(std::uint32_t(cell.bytes.size()));
        stream.WriteBytes(cell.bytes.data(), cell.bytes.size());
        break;
    }
}

bool ReadDataCell(DataCell& cell, DataCellType type, BitStream& stream)
{
    cell.Clear();
    if (!stream.Read(cell.isEmpty))
        return false;
    if (cell.isEmpty)
        return true;
    switch (type)
    {
    case DataCellType::kNumber:
        return stream.Read(cell.number);
    case DataCellType::kText:
        // The largest 32-bit length sets no limit of its own, so only the unread bits bound the
        // text.
        return ReadDataText(cell.text, stream, 0xFFFFFFFFu);
    case DataCellType::kBytes:
        return ReadDataBytes(cell.bytes, stream);
    }
    // Reached only with a type that is none of the three above.
    return false;
}

void SerializeTable(const DataTable& table, BitStream& stream)
{
    stream.Write(std::uint32_t(table.columns.size()));
    for (const DataColumn& column : table.columns)
    {
        WriteDataText(column.name, stream);
        stream.Write(std::uint8_t(column.type));
    }
    stream.Write(std::uint32_t(table.rows.size()));
    for (const DataRow& row : table.rows)
    {
        stream.Write(row.rowID);
        // The reader expects exactly one cell per column, so a short row is filled up with default
        // cells, and cells beyond the last column are not written.
        for (std::size_t i = 0; i < table.columns.size(); ++i)
            WriteDataCell(i < row.cells.size() ? row.cells[i] : DataCell(), table.columns[i].type, stream);
    }
}

bool DeserializeTable(BitStream& stream, DataTable& table)
{
    table = DataTable();
    std::uint32_t columnCount = 0;
    // Each column needs at least 40 bits, so a count of 3 is refused with fewer than 120 left. The
    // table is still empty here and can be returned as it is.
    if (!stream.Read(columnCount) || columnCount * kSmallestColumnBits > stream.GetNumberOfUnreadBits())
        return false;
    table.columns.resize(columnCount);
    for (DataColumn& column : table.columns)
    {
        std::uint8_t type = 0;
        // The type is range-checked before the cast below, with kBytes as the highest value
        // accepted.
        if (!ReadDataText(column.name, stream, DataColumn::kMaxNameLength) || !stream.Read(type) || type > std::uint8_t(DataCellType::kBytes))
            return RefuseTable(table);
        column.type = DataCellType(type);
    }
    std::uint32_t rowCount = 0;
    // With 3 columns a row takes at least 35 bits, so 10 rows need 350. The row ID keeps this
    // bound above zero even for a table without columns.
    if (!stream.Read(rowCount) || rowCount * SmallestRowBits(columnCount) > stream.GetNumberOfUnreadBits())
        return RefuseTable(table);
    table.rows.resize(rowCount);
    for (DataRow& row : table.rows)
    {
        row.cells.resize(columnCount);
        if (!stream.Read(row.rowID))
            return RefuseTable(table);
        for (std::uint32_t i = 0; i < columnCount; ++i)
            if (!ReadDataCell(row.cells[i], table.columns[i].type, stream))
                return RefuseTable(table);
    }
    return true;
}
