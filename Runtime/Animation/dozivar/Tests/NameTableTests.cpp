/*
 * Checks a table of names keyed by 32-bit IDs against stored bytes that are built by hand, so an
 * error shared by reading and writing cannot hide itself. StoredTable makes the bytes and Read
 * runs them through the table's Transfer. The same Transfer also writes, and the written bytes are
 * compared with a second hand-made blob whose entries are in ascending ID order.
 */
#include "Runtime/Animation/dozivar/memory/NameTable.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/BlockMemoryCacheWriter.h"
#include "Runtime/Core/Serialize/Testing/ByteSource.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

using dozivar::NameTable;

namespace
{
using Bytes = std::vector<unsigned char>;

// Low byte first, whatever the host's byte order: 0x01020304 is stored as 04 03 02 01.
void PutWord(Bytes& bytes, std::uint32_t word)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<unsigned char>(word >> (8 * i)));
}

// The stored form written by hand: a count, then per entry the ID, the
// name's length and bytes, and padding to 4.
Bytes StoredTable(std::initializer_list<std::pair<std::uint32_t, std::string>> entries)
{
    Bytes bytes;
    PutWord(bytes, std::uint32_t(entries.size()));
    for (const auto& [id, name] : entries)
    {
        PutWord(bytes, id);
        PutWord(bytes, std::uint32_t(name.size()));
        bytes.insert(bytes.end(), name.begin(), name.end());
        // Padding by the total size works because each entry starts on a multiple of 4. "Seven"
        // takes three zero bytes, "Walk" none.
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
    }
    return bytes;
}

void Read(NameTable& table, const Bytes& bytes)
{
    ByteSource source(bytes, 0);
    BinaryReadTransfer transfer;
    transfer.GetCachedReader().InitRead(source, 0, bytes.size());
    table.Transfer(transfer);
    EXPECT_EQ(transfer.GetCachedReader().End(), bytes.size());
}
} // namespace

TEST(NameTable, ReadingKeepsTheFirstOfEqualIDsInAscendingOrder)
{
    NameTable table;
    table.Insert(1, "stale");
    // ID 30 comes twice and "Thirty" must win over "Again", leaving three entries. 0xFFFFFFFF has
    // to sort last; a signed comparison would see -1 and put it first.
    Read(table, StoredTable({{30, "Thirty"}, {7, "Seven"}, {30, "Again"}, {0xFFFFFFFFu, "Last"}}));
    ASSERT_EQ(table.GetEntries().size(), 3u);
    EXPECT_EQ(table.Find(30), "Thirty");
    EXPECT_EQ(table.Find(7), "Seven");
    EXPECT_EQ(table.Find(0xFFFFFFFFu), "Last");
    // Reading replaced what was there; unknown IDs answer the empty string.
    EXPECT_EQ(table.Find(1), "");
    std::uint32_t previous = 0;
    for (const auto& [id, name] : table.GetEntries())
    {
        EXPECT_LE(previous, id);
        previous = id;
    }
}

TEST(NameTable, WritesTheFormItReads)
{
    NameTable table;
    Read(table, StoredTable({{9, "Walk"}, {2, "Run"}}));
    BlockMemoryCacheWriter memory;
    BinaryWriteTransfer write;
    write.GetCachedWriter().InitWrite(memory);
    table.Transfer(write);
    // Completes the output before the length and the blocks are looked at.
    write.GetCachedWriter().CompleteWriting();
    Bytes written(memory.GetFileLength());
    for (std::size_t i = 0; i < written.size(); ++i)
        written[i] = memory.GetBlocks()[i / BlockMemoryCacheWriter::kBlockSize][i % BlockMemoryCacheWriter::kBlockSize];
    EXPECT_EQ(written, StoredTable({{2, "Run"}, {9, "Walk"}}));
}
