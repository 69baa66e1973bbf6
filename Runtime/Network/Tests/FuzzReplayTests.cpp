// Replays the fuzz bodies over every input the fuzzers kept under
// Fuzz/crashes and over hand-made inputs of the kinds that matter.
#include "Runtime/Network/Fuzz/NetworkFuzzBodies.h"

#include <limits>
#include <random>

#include "Platform/NetworkKit/MessageIdentifiers.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Base/Testing/SavedFuzzInputs.h"
#include "Runtime/Network/NetworkMessages.h"

#include <gtest/gtest.h>

namespace
{
// [mode][length][packet]... from the listed packets.
std::vector<std::uint8_t> PacketInput(std::uint8_t mode, const std::vector<std::vector<std::uint8_t>>& packets)
{
    std::vector<std::uint8_t> input{mode};
    for (const auto& packet : packets)
    {
        // The length is a single byte, so each listed packet must stay under 256 bytes.
        input.push_back(std::uint8_t(packet.size()));
        input.insert(input.end(), packet.begin(), packet.end());
    }
    return input;
}
} // namespace

TEST(NetworkFuzzReplay, SavedInputsRunCleanly)
{
    LogCapture quiet;
    // Each saved input runs through all five bodies, whichever of them it was kept for, so bytes
    // found with one are tried on the others too.
    ReplaySavedFuzzInputs(FUZZ_CRASHES_DIR, [](const std::uint8_t* data, std::size_t size) {
        FuzzProcessPacketInput(data, size);
        FuzzReceiveRPCInput(data, size);
        FuzzViewIDInput(data, size);
        FuzzPackerInput(data, size);
        FuzzStateUnpackInput(data, size);
    });
}

TEST(NetworkFuzzReplay, StatesOfEveryKindOfDamageLeaveTheTransformFinite)
{
    LogCapture quiet;
    // An initial state of all ones: NaN floats, which are refused.
    std::vector<std::uint8_t> allOnes{0, 41, 1};
    // The length 41 is the byte 1 plus these 40, the size of ten 4-byte floats.
    allOnes.resize(allOnes.size() + 40, 0xFF);
    // A plain state whose scale is infinite.
    BitStream infinite;
    // Ten values in all. These seven and the last two of the scale are finite, so the infinity
    // alone must cause the refusal.
    for (int i = 0; i < 7; ++i)
        infinite.Write(0.5f);
    infinite.Write(std::numeric_limits<float>::infinity());
    infinite.Write(1.0f);
    infinite.Write(1.0f);
    // The added 1 counts the 0 byte in front of the state: 1 + 40 = 41.
    std::vector<std::uint8_t> infiniteInput{1, std::uint8_t(1 + infinite.GetNumberOfBytesUsed()), 0};
    infiniteInput.insert(infiniteInput.end(), infinite.GetData(), infinite.GetData() + infinite.GetNumberOfBytesUsed());
    const std::vector<std::vector<std::uint8_t>> inputs = {
        {0, 1, 0},                      // an update before any initial state
        {0, 3, 1, 0x00, 0x00, 3, 0, 0xFF, 0xFF}, // an initial state cut short, then an update
        {2, 5, 1, 1, 2, 3, 4},          // nothing observed
        {1, 200, 1},                    // a length past the input
        allOnes,
        infiniteInput,
    };
    for (const auto& input : inputs)
        FuzzStateUnpackInput(input.data(), input.size());
    // Only allOnes and infiniteInput carry such values, hence two messages. A higher count would
    // mean that another input was refused, a lower one that a bad state went unreported.
    EXPECT_EQ(2u, quiet.CountContaining("Received a state whose values are not all finite numbers. It was not applied."));
}

TEST(NetworkFuzzReplay, HandMadePacketsRunCleanly)
{
    LogCapture quiet;
    // The mix holds whole messages, ones cut short and an empty packet. {kMsgRelayed, 1, 2} has 16
    // bits where an address needs 48; the longer relayed entries have a full address and then an
    // inner message. The full kMsgClientInit is listed twice in a row to try a repeated request.
    const std::vector<std::vector<std::uint8_t>> packets = {
        {kMsgInitialization, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 50, 0x7F, 0xFF, 0xFF, 0xFF},
        {kMsgInitialization, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0x80, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0},
        {kMsgClientInit, 0, 0, 0, 1},
        {kMsgClientInit, 0, 0, 0, 1},
        {kMsgClientInit},
        {kMsgRelayed, 1, 2},
        {kMsgRelayed, 0x80, 0xFF, 0xFF, 0xFE, 0x13, 0x88, ID_TIMESTAMP, 1},
        {kMsgRelayed, 0x80, 0xFF, 0xFF, 0xFE, 0x13, 0x88, kMsgClientInit},
        {kMsgRelayed, 0x80, 0xFF, 0xFF, 0xFE, 0x13, 0x88, ID_RPC, 200},
        {kMsgRelayed, 0x80, 0xFF, 0xFF, 0xFE, 0x13, 0x88, ID_DISCONNECTION_NOTIFICATION},
        {kMsgProxyServerInit, 0, 0},
        {kMsgStateUpdate, 0x00, 0x40, 1, 2, 3},
        {ID_TIMESTAMP, 0, 0, 0, 0, 0, 0, 0, 0, kMsgStateInitial, 0x00, 0x40, 0x80},
        {ID_TIMESTAMP, 1, 2},
        {ID_RPC, 3, '_', '_', 'R', 0xFF, 0xFF, 0xFF, 0xFF},
        {ID_RPC, 23, '_', '_', 'R', 'P', 'C', 'R', 'e', 'c', 'e', 'i', 'v', 'e', 'V', 'i', 'e', 'w', 'I', 'D', 'B', 'a', 't', 'c', 'h', 0, 0, 0, 8, 0x80},
        {kMsgRemoveRPCs, 0xFF, 0xFF, 0xFF, 0xFF, 0xC0},
        {ID_NAT_TARGET_NOT_CONNECTED, 1},
        {ID_NAT_PUNCHTHROUGH_SUCCEEDED},
        {ID_PONG},
        {},
    };
    // Sixteen modes cover every combination of the mode byte's low four bits, each with the whole
    // packet list.
    for (std::uint8_t mode = 0; mode < 16; ++mode)
    {
        const std::vector<std::uint8_t> input = PacketInput(mode, packets);
        FuzzProcessPacketInput(input.data(), input.size());
    }
    // Claims 200 bytes but holds 2, so the length has to be checked against the input's end.
    const std::uint8_t truncated[] = {0x0B, 200, kMsgInitialization, 0};
    FuzzProcessPacketInput(truncated, sizeof(truncated));
}

TEST(NetworkFuzzReplay, HandMadeBitsRunCleanly)
{
    // Sizes run from no bytes at all to 64, with all bits set and all bits clear as the extremes.
    const std::vector<std::vector<std::uint8_t>> inputs = {
        {}, {0xFF}, {0xC0, 0, 0, 0, 0, 0, 0, 0}, {0xA0, 0, 0, 1}, {0x80, 0, 0}, {12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0xFF, 0xFF},
        std::vector<std::uint8_t>(64, 0xFF), std::vector<std::uint8_t>(64, 0x00),
    };
    for (const auto& input : inputs)
    {
        FuzzViewIDInput(input.data(), input.size());
        FuzzPackerInput(input.data(), input.size());
        FuzzReceiveRPCInput(input.data(), input.size());
    }
}

TEST(NetworkFuzzReplay, SeededRandomCallParametersRunCleanly)
{
    // The fixed seed gives the same 500 inputs on every run, so a failure can be repeated.
    std::mt19937 random(162);
    for (int round = 0; round < 500; ++round)
    {
        // Gives 1 to 24 bytes; never none, as the first byte is changed below.
        std::vector<std::uint8_t> input(1 + random() % 24);
        for (std::uint8_t& byte : input)
            byte = std::uint8_t(random());
        // Sets bits 0, 2 and 3 and leaves the others random: 0x52 becomes 0x5F.
        input[0] |= 0x0D; // a server, the view exists, the sender is a player
        FuzzReceiveRPCInput(input.data(), input.size());
    }
}
