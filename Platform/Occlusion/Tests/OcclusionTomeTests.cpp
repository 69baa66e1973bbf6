/*
 * Checks loading a tome from bytes: a sound one returns its counts, user indices and original
 * bytes, an empty one loads, and damaged ones are refused with the matching status. The bytes come
 * from TomeWriter, and the damage is done either to the finished bytes or to the writer before
 * writing again.
 */
#include "Platform/Occlusion/OcclusionTome.h"
#include "Platform/Occlusion/Testing/TomeWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace Occlusion;

namespace
{
// The user indices 7, 3 and 12 differ from the array positions, so a mix-up of the two would show.
TomeWriter TwoRoomTome()
{
    TomeWriter writer;
    writer.AddCluster(writer.Box(-10, -10, -10, 0, 10, 10));
    writer.AddCluster(writer.Box(0, -10, -10, 10, 10, 10));
    writer.AddObject(7, 0, writer.Box(-5, -1, -1, -4, 1, 1));
    writer.AddObject(3, 1, writer.Box(4, -1, -1, 5, 1, 1));
    writer.AddGate(12, 0, 1, writer.Box(-0.5f, -2, -2, 0.5f, 2, 2));
    return writer;
}
} // namespace

TEST(OcclusionTome, LoadsCountsAndUserIndices)
{
    const std::vector<std::uint8_t> bytes = TwoRoomTome().Write();
    // Starts as a failure, so the check for kOK passes only if the loader writes the status.
    TomeStatus status = TomeStatus::kBadIndex;
    Tome* tome = LoadTome(bytes.data(), bytes.size(), &status);
    ASSERT_NE(tome, nullptr);
    EXPECT_EQ(status, TomeStatus::kOK);
    EXPECT_EQ(GetTomeStatus(*tome), TomeStatus::kOK);
    EXPECT_EQ(tome->GetStaticObjectCount(), 2);
    EXPECT_EQ(tome->GetClusterCount(), 2);
    EXPECT_EQ(tome->GetGateCount(), 1);
    EXPECT_EQ(tome->GetObjectUserIndex(0), 7u);
    EXPECT_EQ(tome->GetObjectUserIndex(1), 3u);
    EXPECT_EQ(tome->GetGateUserIndex(0), 12u);
    EXPECT_EQ(tome->GetByteSize(), bytes.size());
    EXPECT_EQ(std::vector<std::uint8_t>(tome->GetBytes(), tome->GetBytes() + tome->GetByteSize()), bytes);
    // One gate needs one bit, rounded up to a whole 32-bit word.
    EXPECT_EQ(GetGateStateBufferSize(*tome), 4u);
    FreeTome(tome);
}

TEST(OcclusionTome, RefusesDamagedBytes)
{
    // The damage function receives both writer and bytes: header cases patch the bytes in place,
    // while index cases change the writer and replace the bytes.
    struct Case
    {
        const char* name;
        std::function<void(TomeWriter&, std::vector<std::uint8_t>&)> damage;
        TomeStatus expected;
    };
    const Case cases[] = {
        {"short of a header", [](TomeWriter&, std::vector<std::uint8_t>& b) { b.resize(20); }, TomeStatus::kTruncated},
        {"arrays cut off", [](TomeWriter&, std::vector<std::uint8_t>& b) { b.resize(b.size() - 4); },
         TomeStatus::kTruncated},
        {"magic", [](TomeWriter&, std::vector<std::uint8_t>& b) { b[0] ^= 1; }, TomeStatus::kBadMagic},
        {"byte order",
         [](TomeWriter&, std::vector<std::uint8_t>& b) {
             const std::uint32_t swapped = 0x04030201;
             // Offset 4 is the second header word, byteOrder; version follows at 8, byteSize at 12
             // and objectCount at 16.
             std::memcpy(b.data() + 4, &swapped, 4);
         },
         TomeStatus::kBadByteOrder},
        {"version",
         [](TomeWriter&, std::vector<std::uint8_t>& b) {
             const std::uint32_t version = 2;
             std::memcpy(b.data() + 8, &version, 4);
         },
         TomeStatus::kBadVersion},
        {"size not whole words",
         [](TomeWriter&, std::vector<std::uint8_t>& b) {
             // The tome is 180 bytes long, so this writes 178, which is not a multiple of 4.
             const std::uint32_t size = std::uint32_t(b.size()) - 2;
             std::memcpy(b.data() + 12, &size, 4);
         },
         TomeStatus::kBadAlignment},
        {"object cluster past the array",
         [](TomeWriter& w, std::vector<std::uint8_t>& b) {
             // With two clusters the valid indices are 0 and 1, so 2 is the first one past the
             // end.
             w.objects[1].cluster = 2;
             b = w.Write();
         },
         TomeStatus::kBadIndex},
        {"gate cluster past the array",
         [](TomeWriter& w, std::vector<std::uint8_t>& b) {
             w.gates[0].clusterB = 9;
             b = w.Write();
         },
         TomeStatus::kBadIndex},
        {"counts beyond the bytes",
         [](TomeWriter&, std::vector<std::uint8_t>& b) {
             // This count times 32 bytes per object does not fit in 32 bits, so the case also
             // covers the size arithmetic.
             const std::uint32_t huge = 0x7FFFFFFF;
             std::memcpy(b.data() + 16, &huge, 4);
         },
         TomeStatus::kTruncated},
    };
    for (const Case& c : cases)
    {
        // Each case starts from a fresh writer, so damage to one does not carry into the next.
        TomeWriter writer = TwoRoomTome();
        std::vector<std::uint8_t> bytes = writer.Write();
        c.damage(writer, bytes);
        // Starts as kOK so that a refusal which leaves the status unwritten fails the test.
        TomeStatus status = TomeStatus::kOK;
        EXPECT_EQ(LoadTome(bytes.data(), bytes.size(), &status), nullptr) << c.name;
        EXPECT_EQ(status, c.expected) << c.name;
    }
    // Null data is refused even with a size given, and the status pointer may be left out.
    EXPECT_EQ(LoadTome(nullptr, 100), nullptr);
}

TEST(OcclusionTome, EmptyTomeLoads)
{
    // The bytes are a header alone, 32 of them, with all counts zero.
    const std::vector<std::uint8_t> bytes = TomeWriter().Write();
    Tome* tome = LoadTome(bytes.data(), bytes.size());
    ASSERT_NE(tome, nullptr);
    EXPECT_EQ(tome->GetStaticObjectCount(), 0);
    EXPECT_EQ(GetGateStateBufferSize(*tome), 0u);
    FreeTome(tome);
}
