#include "Runtime/Camera/ForwardLightsBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
// Appends `size` bytes of `value` the way a block builder does: more room
// than it keeps, only the kept part written.
std::size_t Append(ForwardLightsBytes& bytes, std::size_t size, std::uint8_t value)
{
    std::uint8_t* room = bytes.Room(size + 40);
    for (std::size_t i = 0; i < size; ++i)
        room[i] = value;
    return bytes.Commit(size);
}
} // namespace

// Growing moves the blocks already written with it, and every block keeps
// the offset it was given.
TEST(ForwardLightsBytes, BlocksKeepTheirBytesAndOffsetsAcrossGrowth)
{
    ForwardLightsBytes bytes;
    std::vector<std::size_t> offsets;
    std::size_t expected = 0;
    for (int block = 0; block < 200; ++block)
    {
        const std::size_t size = 136 + 8 * std::size_t(block % 7);
        offsets.push_back(Append(bytes, size, std::uint8_t(block)));
        EXPECT_EQ(offsets.back(), expected);
        expected += size;
    }
    ASSERT_EQ(bytes.size(), expected);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(bytes.data()) % 16, 0u) << "block fields need aligned storage";
    for (int block = 0; block < 200; ++block)
    {
        const std::size_t end = block + 1 < 200 ? offsets[std::size_t(block) + 1] : bytes.size();
        for (std::size_t at = offsets[std::size_t(block)]; at < end; ++at)
            ASSERT_EQ(bytes.data()[at], std::uint8_t(block)) << "block " << block << " byte " << at;
    }
}

// Clearing keeps the storage: the next run writes from the start again.
TEST(ForwardLightsBytes, ClearStartsOverInTheSameStorage)
{
    ForwardLightsBytes bytes;
    bytes.reserve(1000);
    Append(bytes, 500, 1);
    const std::uint8_t* storage = bytes.data();
    bytes.clear();
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(Append(bytes, 300, 2), 0u);
    EXPECT_EQ(bytes.data(), storage);
    EXPECT_EQ(bytes.size(), 300u);
}
