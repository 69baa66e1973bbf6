// Procedure packets handed to the peer as they arrive: [27][time u64]
// (optional) [11][u8 name length][name][u32 bit count][bits].
#include "Platform/NetworkKit/NetworkPeer.h"

#include "Platform/NetworkKit/MessageIdentifiers.h"
#include "Platform/NetworkKit/RPCNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Holds what one handler call saw. Text and bytes are copied so they can be checked after the call
// returns, while the raw pointer is kept to compare addresses with the interned name.
struct Arrival
{
    std::string name;
    const char* namePointer;
    std::vector<std::uint8_t> bytes;
};
std::vector<Arrival> gArrivals;

// The handler receives nothing but the parameters, so it reports through gArrivals, which a test
// clears before the calls it wants to count.
void Record(RPCParameters* parameters)
{
    const std::uint8_t* input = parameters->input;
    // The bit count is rounded up to whole bytes: 9 bits copy (9 + 7) / 8 = 2 bytes, and 0 bits
    // give an empty vector.
    gArrivals.push_back({parameters->functionName, parameters->functionName,
                         std::vector<std::uint8_t>(input, input + (parameters->numberOfBitsOfData + 7) / 8)});
}

// The bit count is written as given, not derived from the bytes, so the caller must keep the two
// in step. The name length goes into one byte, which limits names to 255 bytes.
std::vector<std::uint8_t> CallPacket(const std::string& name, const std::vector<std::uint8_t>& bytes, std::uint32_t bits, bool stamped)
{
    std::vector<std::uint8_t> packet;
    if (stamped)
    {
        packet.push_back(ID_TIMESTAMP);
        packet.insert(packet.end(), 8, 0x11);
    }
    packet.push_back(ID_RPC);
    packet.push_back(std::uint8_t(name.size()));
    packet.insert(packet.end(), name.begin(), name.end());
    // Most significant byte first: a count of 24 is sent as 00 00 00 18.
    for (int shift = 24; shift >= 0; shift -= 8)
        packet.push_back(std::uint8_t(bits >> shift));
    packet.insert(packet.end(), bytes.begin(), bytes.end());
    return packet;
}

const SystemAddress kSender{"127.0.0.9", 4000};
} // namespace

TEST(RPCPackets, EachCallRunsTheProcedureOfItsOwnName)
{
    // Names of one to twenty bytes, some one byte off another, arriving in
    // turn, with and without a time stamp (which moves what follows the name).
    const std::vector<std::string> names = {"M", "N", "Mov", "Move", "Movf", "MoveMov", "MoveMove", "MoveMovf", "MoveMoveX",
                                            "MoveMoveY", "TwentyBytesLongName!"};
    NetworkPeer peer;
    for (const std::string& name : names)
        peer.RegisterAsRemoteProcedureCall(name.c_str(), &Record);
    gArrivals.clear();
    std::vector<std::string> expected;
    // The second round looks every name up again after all the others have been used; 11 names, 2
    // rounds and 2 stamp choices make 44 arrivals.
    for (int round = 0; round < 2; ++round)
        for (const std::string& name : names)
            for (const bool stamped : {false, true})
            {
                // No parameters at all: the name ends the packet but for its bit count.
                const std::vector<std::uint8_t> packet = CallPacket(name, {}, 0, stamped);
                EXPECT_EQ("", peer.HandleRPCPacket(packet.data(), std::uint32_t(packet.size()), kSender)) << name;
                expected.push_back(name);
            }
    ASSERT_EQ(expected.size(), gArrivals.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(expected[i], gArrivals[i].name);
        EXPECT_EQ(InternRPCName(expected[i]), gArrivals[i].namePointer) << "the name's one copy";
    }
    // Each of these is one byte away from a registered name, by its last byte or by its length, so
    // a lookup that compares only a prefix or only the length would run the wrong procedure.
    for (const char* unknown : {"Mova", "MoveMoveZ", "Movee", "MoveMov\x01"})
    {
        const std::vector<std::uint8_t> packet = CallPacket(unknown, {1, 2, 3}, 24, false);
        EXPECT_EQ(std::string("Unknown RPC function ") + unknown, peer.HandleRPCPacket(packet.data(), std::uint32_t(packet.size()), kSender));
    }
}

TEST(RPCPackets, TheHandlerGetsExactlyTheParameterBitsWithTheRestCleared)
{
    NetworkPeer peer;
    peer.RegisterAsRemoteProcedureCall("Take", &Record);
    // Lengths from 0 to 160 bits cover each remainder modulo 8 and parameters of up to 20 bytes,
    // at both positions the stamp can give them.
    for (const bool stamped : {false, true})
        for (std::uint32_t bits = 0; bits <= 8 * 20; ++bits)
        {
            gArrivals.clear();
            std::vector<std::uint8_t> bytes((bits + 7) / 8);
            for (std::size_t i = 0; i < bytes.size(); ++i)
                bytes[i] = std::uint8_t(0xA5 ^ (i * 37));
            // Parameters fill a byte from its high bit, so the unused bits are the low ones. For
            // 13 bits, 13 % 8 = 5 and 0xFF >> 5 = 0x07 sets the three spare bits; for a multiple
            // of 8 the shift by 8 gives 0 and changes nothing.
            if (!bytes.empty())
                bytes.back() |= 0xFF >> (bits % 8 == 0 ? 8 : bits % 8); // bits past the end set
            std::vector<std::uint8_t> packet = CallPacket("Take", bytes, bits, stamped);
            packet.push_back(0xEE); // a byte after the parameters stays out of them
            ASSERT_EQ("", peer.HandleRPCPacket(packet.data(), std::uint32_t(packet.size()), kSender));
            ASSERT_EQ(1u, gArrivals.size());
            // The expected bytes have those spare bits cleared: for 13 bits the mask is 0xFF << 3,
            // cut to 0xF8, which keeps the top five.
            if (!bytes.empty() && bits % 8 != 0)
                bytes.back() &= std::uint8_t(0xFF << (8 - bits % 8));
            EXPECT_EQ(bytes, gArrivals[0].bytes) << bits << " bits, stamped " << stamped;
        }
}
