/*
 * Checks how view IDs are packed into a bit stream and how an allocator decides which player owns
 * an ID. The stream tests write an ID and read it back, then compare exact bytes and try streams
 * that end too early. The allocator test plays a server that hands out batches and a client that
 * is fed them. Everything happens in memory, with no manager or connection.
 */
#include "Runtime/Network/NetworkViewID.h"
#include "Runtime/Network/NetworkViewIDAllocator.h"

#include "Platform/NetworkKit/BitStream.h"

#include <gtest/gtest.h>

namespace
{
// The fields are stored prefix first, while the arguments take the ID first: Scene(5, 2) is {2, 5,
// 1}. The last field tells the kinds apart, 1 for a scene ID and 0 for an allocated one.
NetworkViewID Scene(std::uint32_t id, std::uint32_t prefix) { return NetworkViewID{prefix, id, 1}; }
NetworkViewID Allocated(std::uint32_t id) { return NetworkViewID{0, id, 0}; }

std::vector<std::uint8_t> StreamBytes(const BitStream& stream)
{
    return std::vector<std::uint8_t>(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
}
} // namespace

TEST(NetworkViewID, EachIDTakesItsCompactForm)
{
    struct Case
    {
        NetworkViewID id;
        std::uint32_t bits; // 0: refused
    };
    // The cases sit on both sides of each limit. A scene ID fits 16 bits as 2 head bits, 4 of
    // prefix and 10 of ID, so 1023 with prefix 15 is the largest. The 32-bit form has 3 head bits,
    // 15 of prefix and 14 of ID. Allocated IDs have no prefix and get 14 or 29 bits.
    const Case cases[] = {
        {Scene(1023, 15), 16}, {Scene(1024, 15), 32}, {Scene(5, 16), 32},        {Scene(16383, 32767), 32},
        {Scene(16384, 0), 0},  {Scene(1, 32768), 0},  {Allocated(16383), 16},    {Allocated(16384), 32},
        {Allocated(0x1FFFFFFF), 32}, {Allocated(0x20000000), 0}, {NetworkViewID(), 16},
    };
    for (const Case& c : cases)
    {
        BitStream stream;
        EXPECT_EQ(c.bits != 0, NetworkViewID::Write(c.id, stream)) << c.id.ToString();
        // For a refused ID this expects 0 bits, so a failed write must leave the stream untouched.
        EXPECT_EQ(c.bits, stream.GetNumberOfBitsUsed()) << c.id.ToString();
        if (c.bits == 0)
            continue;
        stream.Write(std::uint8_t(0x5A)); // what follows stays in step
        // Starts from a value that none of the cases has, so a read that reports success without
        // storing anything is caught.
        NetworkViewID read{9, 9, 9};
        ASSERT_TRUE(NetworkViewID::Read(read, stream)) << c.id.ToString();
        EXPECT_EQ(c.id, read);
        std::uint8_t after = 0;
        EXPECT_TRUE(stream.Read(after));
        EXPECT_EQ(0x5A, after);
    }
}

TEST(NetworkViewID, CompactFormsReadAtEveryBitOffsetToTheStreamsEnd)
{
    const NetworkViewID ids[] = {Scene(0, 0), Scene(1023, 15), Scene(0x2A5, 9), Allocated(0), Allocated(16383), Allocated(0x1234)};
    for (const NetworkViewID& id : ids)
        for (std::uint32_t lead = 0; lead < 8; ++lead)
            for (bool more : {false, true})
            {
                BitStream stream;
                // The lead bits alternate 1, 0, 1 and so on, so a read that starts at the wrong
                // offset is likely to pick up wrong bits.
                for (std::uint32_t i = 0; i < lead; ++i)
                    stream.WriteBit(i % 2 == 0);
                NetworkViewID::Write(id, stream);
                // Without the extra bit the ID ends exactly where the stream does, which shows
                // that reading asks for no more than its 16 bits. With it, one bit must be left
                // over.
                if (more)
                    stream.WriteBit(true);
                stream.IgnoreBits(lead);
                NetworkViewID read{9, 9, 9};
                ASSERT_TRUE(NetworkViewID::Read(read, stream)) << id.ToString() << " after " << lead;
                EXPECT_EQ(id, read) << id.ToString() << " after " << lead;
                EXPECT_EQ(lead + 16, stream.GetReadOffset()) << id.ToString() << " after " << lead;
                EXPECT_EQ(more ? 1u : 0u, stream.GetNumberOfUnreadBits());
            }
}

TEST(NetworkViewID, TheWireFormIsPinned)
{
    // 0 0, prefix 2 (4 bits), id 5 (8 + 2 bits): 00 0010 00000101 00
    BitStream scene;
    NetworkViewID::Write(Scene(5, 2), scene);
    // Fixed bytes catch a change made to writing and reading alike, which a round trip would miss.
    // Regrouped in eights, the bits are 00001000 00010100, or 08 14.
    EXPECT_EQ((std::vector<std::uint8_t>{0x08, 0x14}), StreamBytes(scene));
    // 0 1, id 0x1234 as low byte 0x34 then the 6 bits 010010
    BitStream allocated;
    NetworkViewID::Write(Allocated(0x1234), allocated);
    EXPECT_EQ((std::vector<std::uint8_t>{0x4D, 0x12}), StreamBytes(allocated));
    // 1 0 1, id 0x00ABCDEF: bytes EF CD AB, then 5 bits 00000
    BitStream wide;
    NetworkViewID::Write(Allocated(0xABCDEF), wide);
    // The 3 head bits shift every later byte: 101 followed by EF, CD, AB and five zeros regroups
    // as BD F9 B5 60.
    EXPECT_EQ((std::vector<std::uint8_t>{0xBD, 0xF9, 0xB5, 0x60}), StreamBytes(wide));
}

TEST(NetworkViewID, ShortStreamsReadAsAFailedEmptyID)
{
    struct Case
    {
        const char* name;
        std::vector<bool> bits;
        bool ok;
        NetworkViewID expected;
    };
    // Gives the head bits and pads with zeros up to the total. The first two bits choose the form:
    // 0 for 16 bits, 1 0 for 32 and 1 1 for 64. In the longer forms the third is 1 for an
    // allocated ID.
    auto bitsOf = [](std::initializer_list<bool> head, std::size_t total) {
        std::vector<bool> bits(head);
        bits.resize(total, false);
        return bits;
    };
    const Case cases[] = {
        {"15 bits", bitsOf({}, 15), false, {}},
        {"long form with 31 bits", bitsOf({1, 0}, 31), false, {}},
        {"long form with 32 bits", bitsOf({1, 0, 1}, 32), true, Allocated(0)},
        {"64-bit form with 63 bits", bitsOf({1, 1, 1}, 63), false, {}},
        {"64-bit form, allocated", bitsOf({1, 1, 1}, 64), true, Allocated(0)},
        {"64-bit form, scene", bitsOf({1, 1, 0}, 64), true, Scene(0, 0)},
    };
    for (const Case& c : cases)
    {
        BitStream stream;
        for (bool bit : c.bits)
            stream.WriteBit(bit);
        NetworkViewID read{7, 7, 7};
        EXPECT_EQ(c.ok, NetworkViewID::Read(read, stream)) << c.name;
        // A failed read must still overwrite the 7s with the empty ID, so a caller that ignores
        // the result does not keep an old one.
        EXPECT_EQ(c.expected, read) << c.name;
        if (!c.ok)
        {
            // Nothing is consumed on failure: the read position stays at the start.
            EXPECT_EQ(0u, stream.GetReadOffset()) << c.name;
        }
    }
}

TEST(NetworkViewID, TextNamesTheKind)
{
    EXPECT_EQ("SceneID: 5 Level Prefix: 2", Scene(5, 2).ToString());
    EXPECT_EQ("AllocatedID: 5", Allocated(5).ToString());
    // Equality takes in the prefix and the kind as well as the number.
    EXPECT_NE(Scene(5, 2), Scene(5, 3));
    EXPECT_NE(Scene(5, 0), Allocated(5));
}

TEST(NetworkViewIDAllocator, OwnersFollowTheBatches)
{
    NetworkViewIDAllocator server;
    server.Initialize(50, 100, 0, 0);
    EXPECT_EQ(0, server.AllocateBatch(7));
    EXPECT_EQ(1, server.AllocateBatch(8));
    // Batches hold 50 IDs: 49 / 50 is batch 0, given to player 7, and 50 / 50 is batch 1, given to
    // player 8. ID 100 would be in batch 2.
    EXPECT_EQ(7, server.FindOwner(49, 0));
    EXPECT_EQ(8, server.FindOwner(50, 0));
    EXPECT_EQ(-1, server.FindOwner(100, 0)) << "a batch never handed out";
    EXPECT_EQ(0, server.FindOwner(100, 1)) << "scene IDs are the server's";

    NetworkViewIDAllocator client;
    client.Initialize(50, 100, 0, 3);
    client.FeedAvailableBatch(2);
    client.FeedAvailableBatch(5);
    // Batches 2 and 5 cover 100 to 149 and 250 to 299, so 150 lies in the gap between them.
    EXPECT_EQ(3, client.FindOwner(100, 0));
    EXPECT_EQ(3, client.FindOwner(299, 0));
    EXPECT_EQ(0, client.FindOwner(150, 0)) << "outside its batches: the server";
    ASSERT_EQ(2u, client.GetAvailableIDs().size());
    // A batch becomes a range of first ID and count: batch 5 starts at 5 * 50 = 250.
    EXPECT_EQ((std::pair<unsigned, int>(250, 50)), client.GetAvailableIDs()[1]);

    // Initialising again drops the batches of the earlier session and takes over the new batch
    // size.
    client.Initialize(20, 100, 0, 4);
    EXPECT_TRUE(client.GetOwnBatches().empty());
    EXPECT_EQ(20, client.GetBatchSize());
}
