#pragma once
// What a lightweight-database client asks of its server, in the wire forms
// both sides share. Each request starts with its message ID.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/NetworkKit/DataTable.h"

class BitStream;

// [75][text prefix][text table][text password]: every row of a table.
struct TableQuery
{
    std::string prefix; // the application's protocol version bytes
    std::string table;
    std::string password;

    void Write(BitStream& stream) const;
    // `stream` stands after the ID; false for a short request.
    static bool Read(BitStream& stream, TableQuery& query);
};

// One cell of a row update: the value, its column's type and name.
struct DataCellUpdate
{
    DataCell cell;
    DataCellType type = DataCellType::kNumber;
    std::string columnName;
};

// [76][text prefix][text table][text password][u8 mode][bit has row ID]
// [u32 row ID][u8 cell count] per cell [text name][u8 type][cell].
// Mode 1 updates the row with the ID or, without one, adds a row.
struct RowUpdate
{
    static constexpr std::size_t kMaxCells = 255;
    std::string prefix;
    std::string table;
    std::string password;
    std::uint8_t mode = 1;
    std::optional<std::uint32_t> rowID;
    std::vector<DataCellUpdate> cells;

    void Write(BitStream& stream) const;
    static bool Read(BitStream& stream, RowUpdate& update);
};

// [77][text table][text password][u32 row ID].
struct RowRemoval
{
    std::string table;
    std::string password;
    std::uint32_t rowID = 0;

    void Write(BitStream& stream) const;
    static bool Read(BitStream& stream, RowRemoval& removal);
};
