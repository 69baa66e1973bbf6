#pragma once
// The lightweight database's tables as they travel: named, typed columns and
// rows of cells, each row with the identifier the server gave it. Wire form:
// [u32 column count] per column [text name][u8 type]; [u32 row count] per
// row [u32 row ID] per column [bit empty] and, when not empty, the value:
// a double, or [u32 length][bytes] for text and byte blocks.
#include <cstdint>
#include <string>
#include <vector>

class BitStream;

enum class DataCellType : std::uint8_t
{
    kNumber = 0,
    kText = 1,
    kBytes = 2,
};

struct DataCell
{
    bool isEmpty = true;
    double number = 0.0;
    std::string text;
    std::vector<std::uint8_t> bytes;

    void SetNumber(double value);
    void SetText(std::string value);
    void SetBytes(const std::uint8_t* data, std::size_t length);
    void Clear() { *this = DataCell(); }
};

struct DataColumn
{
    static constexpr std::size_t kMaxNameLength = 64;
    std::string name;
    DataCellType type = DataCellType::kNumber;
};

struct DataRow
{
    std::uint32_t rowID = 0;
    std::vector<DataCell> cells; // one per column
};

struct DataTable
{
    std::vector<DataColumn> columns;
    std::vector<DataRow> rows;
};

void WriteDataCell(const DataCell& cell, DataCellType type, BitStream& stream);
// False for a short stream or a length beyond the bits left.
bool ReadDataCell(DataCell& cell, DataCellType type, BitStream& stream);
// [u32 length][bytes]; a length beyond the bits left or `maxLength` is refused.
void WriteDataText(const std::string& text, BitStream& stream);
bool ReadDataText(std::string& text, BitStream& stream, std::size_t maxLength);

void SerializeTable(const DataTable& table, BitStream& stream);
// False, with `table` emptied, for a short or inconsistent table: every count
// and length is checked against the bits left before anything is allocated.
bool DeserializeTable(BitStream& stream, DataTable& table);
