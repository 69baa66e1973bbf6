/*
 * Drives NetworkPacker over in-memory BitStreams and checks the bits written, the bytes of the
 * next state and the changed and error flags. The delta tests hand the packer the previous state's
 * bytes and a vector that receives the next state; the plain tests give it just a stream. Writer
 * and reader must make the same Serialize calls in the same order, because the stream carries no
 * field names. In the round trip each side feeds its own next state back in as the following
 * round's previous one.
 */
#include "Runtime/Network/NetworkPacker.h"

#include "Platform/NetworkKit/BitStream.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Raw host-order bytes of one float, the form in which the packer keeps it in a state vector.
std::vector<std::uint8_t> FloatState(float value)
{
    std::vector<std::uint8_t> state(4);
    std::memcpy(state.data(), &value, 4);
    return state;
}

// Copies the bytes out, since they need not be aligned for a float. `at` is a byte offset, and
// four bytes must follow it.
float StateFloat(const std::vector<std::uint8_t>& state, std::size_t at = 0)
{
    float value;
    std::memcpy(&value, state.data() + at, 4);
    return value;
}

// The stream fills each byte from its top bit, so the first bit written is 0x80 of byte 0. At
// least one bit must have been written.
bool FirstBit(const BitStream& stream) { return (stream.GetData()[0] & 0x80) != 0; }
} // namespace

TEST(NetworkPacker, FloatsChangeOnlyWhenTheToleranceIsReached)
{
    struct Case
    {
        float previous, value, tolerance;
        bool changed;
    };
    // A difference counts once it is at least the tolerance: 0 to 1 with tolerance 1 is a change,
    // 0 to 0.5 is not. With tolerance 0 or below even an equal value counts, because 0 >= 0.
    const Case cases[] = {
        {1.000009f, 1.0f, 0.00001f, false}, {1.000009f, 1.00002f, 0.00001f, true}, {2.0f, 2.0f, 0.0f, true},
        {2.0f, 2.0f, -1.0f, true},          {0.0f, 0.5f, 1.0f, false},            {0.0f, 1.0f, 1.0f, true},
    };
    for (const Case& c : cases)
    {
        const std::vector<std::uint8_t> previous = FloatState(c.previous);
        std::vector<std::uint8_t> next;
        BitStream stream;
        NetworkPacker packer(stream, &next, previous.data(), 4, false);
        float value = c.value;
        packer.Serialize(value, c.tolerance);
        EXPECT_EQ(c.changed, FirstBit(stream)) << c.previous << " -> " << c.value;
        EXPECT_EQ(c.changed, packer.HasChanged());
        // A changed float costs its change bit plus 32 bits; an unchanged one costs the bit alone.
        EXPECT_EQ(c.changed ? 33u : 1u, stream.GetNumberOfBitsUsed());
        // Small steps are measured against the last value that counted, so a slow drift still gets
        // sent once it adds up to the tolerance.
        EXPECT_EQ(c.changed ? c.value : c.previous, StateFloat(next)) << "the baseline stays until the change counts";
    }
}

// The single bit is the value itself, with no change bit before it. The previous state holds 1, so
// writing false is the change here.
TEST(NetworkPacker, ABoolAlwaysCostsOneBitAndChangesOnlyWhenItDiffers)
{
    const std::vector<std::uint8_t> previous = {1};
    for (bool value : {true, false})
    {
        std::vector<std::uint8_t> next;
        BitStream stream;
        NetworkPacker packer(stream, &next, previous.data(), 1, false);
        bool v = value;
        packer.Serialize(v);
        EXPECT_EQ(1u, stream.GetNumberOfBitsUsed());
        EXPECT_EQ(!value, packer.HasChanged());
        EXPECT_EQ((std::vector<std::uint8_t>{std::uint8_t(value)}), next);
    }
}

namespace
{
// The order of the calls in Serialize fixes both the stream and the state layout, and one method
// serves both directions.
struct TransformState
{
    bool visible = false;
    char tag = 0;
    int frame = 0;
    Vector3f position;
    // All zero rather than identity, so that it equals the zeros assumed when there is no previous
    // state; a w of 1 would add 32 bits to round 0.
    Quaternionf rotation{0, 0, 0, 0};
    NetworkViewID owner;

    void Serialize(NetworkPacker& packer)
    {
        packer.Serialize(visible);
        packer.Serialize(tag);
        packer.Serialize(frame);
        packer.Serialize(position, 0.001f);
        packer.Serialize(rotation, 0.001f);
        packer.Serialize(owner);
    }
};
// Bytes per field in Serialize's order: bool, char, int, three floats, four floats and the view
// ID, 46 in all.
constexpr int kStateSize = 1 + 1 + 4 + 12 + 16 + 12;
} // namespace

TEST(NetworkPacker, SenderAndReceiverStayInStepAcrossStates)
{
    std::vector<std::uint8_t> sentState, receivedState;
    TransformState sent;
    TransformState received;
    // The initial state against nothing: only the non-zero values cost more than their bit.
    sent.frame = 1;
    sent.position = Vector3f(0, 2, 0);
    for (int round = 0; round < 3; ++round)
    {
        BitStream stream;
        std::vector<std::uint8_t> nextSent;
        NetworkPacker writer(stream, &nextSent, sentState.empty() ? nullptr : sentState.data(), int(sentState.size()), false);
        sent.Serialize(writer);
        if (round == 0)
        {
            // The change bits are tag 1, frame 1, position 3, rotation 4 and owner 1. Frame and
            // position.y are the two values, which makes 75 bits.
            EXPECT_EQ(1u + 10 + 32 + 32, stream.GetNumberOfBitsUsed()) << "bool, 10 change bits, two values";
        }
        std::vector<std::uint8_t> nextReceived;
        NetworkPacker reader(stream, &nextReceived, receivedState.empty() ? nullptr : receivedState.data(),
                             int(receivedState.size()), true);
        received.Serialize(reader);
        EXPECT_TRUE(reader.HasNoErrors());
        // The states must match byte for byte: the receiver fills in an unchanged value from its
        // own copy, so a difference would last into later rounds.
        EXPECT_EQ(nextSent, nextReceived);
        EXPECT_EQ(std::size_t(kStateSize), nextSent.size());
        EXPECT_EQ(sent.frame, received.frame);
        EXPECT_EQ(sent.position.y, received.position.y);
        EXPECT_EQ(sent.owner, received.owner);
        EXPECT_EQ(sent.visible, received.visible);
        sentState = nextSent;
        receivedState = nextReceived;
        // The next state changes a few values.
        sent.visible = !sent.visible;
        sent.tag = char('a' + round);
        sent.owner = NetworkViewID{std::uint32_t(round), 12, 1}; // differs by its prefix from round 1 on
        sent.rotation.w = 1.0f;
    }
}

TEST(NetworkPacker, AnExhaustedStreamYieldsPreviousValuesAndAnError)
{
    TransformState previousValues;
    previousValues.frame = 9;
    previousValues.position = Vector3f(1, 2, 3);
    std::vector<std::uint8_t> previous;
    {
        BitStream stream;
        NetworkPacker writer(stream, &previous, nullptr, 0, false);
        previousValues.Serialize(writer);
    }
    BitStream empty;
    std::vector<std::uint8_t> next;
    NetworkPacker reader(empty, &next, previous.data(), int(previous.size()), true);
    TransformState read;
    // The previous state holds false, so true at the end can come just from the variable itself.
    read.visible = true;
    read.Serialize(reader);
    EXPECT_FALSE(reader.HasNoErrors());
    EXPECT_EQ(9, read.frame);
    EXPECT_EQ(3.0f, read.position.z);
    EXPECT_TRUE(read.visible) << "a bool that cannot be read stays";
}

TEST(NetworkPacker, PlainModeWritesFullValuesAndKeepsVariablesOnFailure)
{
    BitStream stream;
    NetworkPacker writer(stream, false);
    int number = 0x01020304;
    float real = 1.0f;
    NetworkViewID id{0, 20000, 0};
    char block[3] = {'a', 'b', 'c'};
    int blockLength = 3;
    writer.Serialize(number);
    writer.Serialize(real);
    writer.Serialize(id);
    writer.Serialize(block, blockLength);
    EXPECT_TRUE(writer.HasChanged());
    EXPECT_EQ(32u + 32 + 32 + 24, stream.GetNumberOfBitsUsed());
    // The top byte of 0x01020304 goes out first.
    EXPECT_EQ(0x01, stream.GetData()[0]) << "network byte order";

    NetworkPacker reader(stream, true);
    int readNumber = 0;
    float readReal = 0;
    NetworkViewID readID;
    char readBlock[3] = {};
    reader.Serialize(readNumber);
    reader.Serialize(readReal);
    reader.Serialize(readID);
    reader.Serialize(readBlock, blockLength);
    EXPECT_TRUE(reader.HasNoErrors());
    EXPECT_EQ(number, readNumber);
    EXPECT_EQ(id, readID);
    EXPECT_EQ(0, std::memcmp(block, readBlock, 3));
    // The stream is used up by now. A failed read leaves an int as it was but resets a view ID to
    // the default.
    int untouched = 5;
    reader.Serialize(untouched);
    EXPECT_EQ(5, untouched);
    NetworkViewID lost{1, 2, 1};
    reader.Serialize(lost);
    EXPECT_EQ(NetworkViewID(), lost);
    EXPECT_FALSE(reader.HasNoErrors());
}

TEST(NetworkPacker, AnIDBeyondTheCompactFormsGoesOutAsNoView)
{
    BitStream stream;
    NetworkPacker writer(stream, false);
    // Too large for the ID encoding, so the writer flags an error and sends the default ID in its
    // place. Because something is still written, the reader stays aligned and finds 77 after it.
    NetworkViewID huge{0, 0x30000000, 0};
    int after = 77;
    writer.Serialize(huge);
    writer.Serialize(after);
    EXPECT_FALSE(writer.HasNoErrors());
    NetworkPacker reader(stream, true);
    NetworkViewID read{1, 1, 1};
    int readAfter = 0;
    reader.Serialize(read);
    reader.Serialize(readAfter);
    EXPECT_EQ(NetworkViewID(), read);
    EXPECT_EQ(77, readAfter);
}
