/*
 * Checks frustum queries on a small tome of two rooms joined by a gate: which objects are listed
 * as the gate state, the camera's room and the frustum change. QueryFixture loads the tome and
 * holds the query, the occlusion buffer and the result arrays, and its Run makes one query and
 * returns the objects listed. The remaining tests cover short lists, unsuitable caller memory and
 * the bits of the gate vector.
 */
#include "Platform/Occlusion/OcclusionQuery.h"
#include "Platform/Occlusion/Testing/TomeWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Occlusion;

namespace
{
// An orthographic box from -20 to 20 on x and y, z from -20 to 20.
void OrthoFrustum(Frustum& frustum, float x, float y, float z)
{
    // Scaling by 1/20 takes -20 to 20 onto -1 to 1. The matrix holds no translation: the tests
    // move the camera position from room to room while the box stays put.
    const float s = 1.0f / 20.0f;
    const float matrix[16] = {s, 0, 0, 0, 0, s, 0, 0, 0, 0, s, 0, 0, 0, 0, 1};
    const float position[3] = {x, y, z};
    BuildFrustum(frustum, matrix, position);
}

// Owns all that a query needs. The lists hold as many entries as the tome has objects and
// clusters, and the gate bytes start at zero, which means closed.
struct QueryFixture
{
    explicit QueryFixture(const TomeWriter& writer)
    {
        const std::vector<std::uint8_t> bytes = writer.Write();
        tome = LoadTome(bytes.data(), bytes.size());
        query = CreateQuery(queryMemory.get(), kQueryMemorySize, *tome);
        buffer = CreateOcclusionBuffer(bufferMemory.get(), kBufferMemorySize);
        objects.resize(std::size_t(tome->GetStaticObjectCount()));
        clusters.resize(std::size_t(tome->GetClusterCount()));
        gateBytes.assign(GetGateStateBufferSize(*tome), 0);
    }
    ~QueryFixture()
    {
        // Released in reverse order of creation, the query before the tome it was made for. The
        // memory blocks are members and go after this body has run.
        DestroyOcclusionBuffer(buffer);
        DestroyQuery(query);
        FreeTome(tome);
    }
    std::vector<int> Run(const Frustum& frustum, int* result = nullptr)
    {
        // The lists are made anew for each run but write into the fixture's arrays, so a test can
        // read the clusters afterwards. Entries past the list's count may be left from an earlier
        // run, hence the cut on return.
        IndexList objectList(objects.data(), int(objects.size()));
        IndexList clusterList(clusters.data(), int(clusters.size()));
        Visibility visibility(&objectList, buffer);
        visibility.SetClusterList(&clusterList);
        const int code = QueryFrustumVisibility(*query, 2, visibility, frustum, -1.0f);
        if (result != nullptr)
            *result = code;
        return {objects.begin(), objects.begin() + objectList.GetCount()};
    }

    // An array of max_align_t gives the alignment that a plain byte array would not promise.
    std::unique_ptr<std::max_align_t[]> queryMemory{new std::max_align_t[kQueryMemorySize / sizeof(std::max_align_t)]};
    std::unique_ptr<std::max_align_t[]> bufferMemory{new std::max_align_t[kBufferMemorySize / sizeof(std::max_align_t)]};
    Tome* tome = nullptr;
    Query* query = nullptr;
    OcclusionBuffer* buffer = nullptr;
    std::vector<int> objects, clusters;
    std::vector<std::uint8_t> gateBytes;
};

// The rooms meet at x = 0 and the gate straddles that plane. Objects 0 and 1 stand in one room
// each. Object 2 lies in neither but inside the frustum, so it is expected whatever the gate does.
TomeWriter RoomsTome()
{
    TomeWriter writer;
    writer.AddCluster(writer.Box(-10, -10, -10, 0, 10, 10));
    writer.AddCluster(writer.Box(0, -10, -10, 10, 10, 10));
    writer.AddObject(0, 0, writer.Box(-5, -1, -1, -4, 1, 1));
    writer.AddObject(1, 1, writer.Box(4, -1, -1, 5, 1, 1));
    writer.AddObject(2, kNoCluster, writer.Box(15, 15, 0, 16, 16, 1));
    writer.AddObject(3, kNoCluster, writer.Box(30, 0, 0, 31, 1, 1)); // outside the frustum
    writer.AddGate(0, 0, 1, writer.Box(-0.5f, -2, -2, 0.5f, 2, 2));
    return writer;
}
} // namespace

TEST(OcclusionQuery, ClosedGateHidesTheOtherRoom)
{
    QueryFixture fixture(RoomsTome());
    GateStateVector gates(fixture.gateBytes.data(), fixture.tome->GetGateCount());
    AttachGateStates(*fixture.query, &gates);
    Frustum frustum;
    OrthoFrustum(frustum, -5, 0, 0); // the camera stands in room 0

    EXPECT_EQ(fixture.Run(frustum), (std::vector<int>{0, 2}));
    // Opened after attaching: the query is expected to see the change without another attach.
    gates.SetGate(0, true);
    EXPECT_EQ(fixture.Run(frustum), (std::vector<int>{0, 1, 2}));
    // The camera's own room comes first, then the one reached through the gate.
    EXPECT_EQ(fixture.clusters[0], 0);
    EXPECT_EQ(fixture.clusters[1], 1);
}

TEST(OcclusionQuery, PerCallStatesWinAndCameraOutsideSeesEveryRoom)
{
    QueryFixture fixture(RoomsTome());
    GateStateVector attached(fixture.gateBytes.data(), 1);
    attached.SetGate(0, true);
    AttachGateStates(*fixture.query, &attached);
    std::uint32_t closedWord = 0;
    GateStateVector closed(&closedWord, 1);
    // The attached states say open and these say closed. From room 1 object 0 must then stay
    // hidden, which shows that the call's states win.
    SetCallGateStates(*fixture.query, &closed);
    Frustum frustum;
    OrthoFrustum(frustum, 5, 0, 0);
    EXPECT_EQ(fixture.Run(frustum), (std::vector<int>{1, 2}));

    OrthoFrustum(frustum, 50, 50, 0); // outside every cluster
    EXPECT_EQ(fixture.Run(frustum), (std::vector<int>{0, 1, 2}));
}

TEST(OcclusionQuery, GateOutsideTheFrustumDoesNotLead)
{
    QueryFixture fixture(RoomsTome());
    Frustum frustum;
    OrthoFrustum(frustum, -5, 0, 0);
    // A plane keeping x <= -1 only: the gate at x = 0 is behind it.
    ASSERT_TRUE(AddFrustumPlane(frustum, {{-1, 0, 0}, -1}));
    // At the gate's lowest x, -0.5, the plane gives 0.5 - 1 = -0.5, so the whole gate is behind
    // it. Object 0 reaches x = -5, giving 5 - 1 = 4, and stays; object 2 at x = 15 is cut off by
    // the plane itself.
    EXPECT_EQ(fixture.Run(frustum), (std::vector<int>{0}));
}

TEST(OcclusionQuery, FailsOnShortListsAndAnswersBoxesByFrustum)
{
    QueryFixture fixture(RoomsTome());
    Frustum frustum;
    OrthoFrustum(frustum, -5, 0, 0);
    // With no gate states attached the gate does not block, so objects 0, 1 and 2 are in view and
    // two entries are one too few.
    std::vector<int> tooFew(2);
    IndexList shortList(tooFew.data(), 2);
    Visibility visibility(&shortList, fixture.buffer);
    EXPECT_EQ(QueryFrustumVisibility(*fixture.query, 2, visibility, frustum, -1.0f), kQueryFailed);

    int result = -1;
    // This run also fills the fixture's buffer, which answers the box tests below. The second box
    // starts at x = 25, past the frustum's edge at 20.
    fixture.Run(frustum, &result);
    EXPECT_EQ(result, kQueryOK);
    const float inMin[3] = {1, 1, 1}, inMax[3] = {2, 2, 2};
    const float outMin[3] = {25, 0, 0}, outMax[3] = {26, 1, 1};
    EXPECT_TRUE(fixture.buffer->IsBoxVisible(inMin, inMax));
    EXPECT_FALSE(fixture.buffer->IsBoxVisible(outMin, outMax));
}

TEST(OcclusionQuery, CallerMemoryIsChecked)
{
    const std::vector<std::uint8_t> bytes = RoomsTome().Write();
    Tome* tome = LoadTome(bytes.data(), bytes.size());
    // The 16 spare bytes keep memory + 1 with the full size inside the array, so only its
    // alignment is at fault there.
    alignas(16) static unsigned char memory[kQueryMemorySize + 16];
    EXPECT_EQ(CreateQuery(memory, 8, *tome), nullptr);
    EXPECT_EQ(CreateQuery(memory + 1, kQueryMemorySize, *tome), nullptr);
    EXPECT_EQ(CreateOcclusionBuffer(memory, 16), nullptr);
    Query* query = CreateQuery(memory, kQueryMemorySize, *tome);
    EXPECT_NE(query, nullptr);
    DestroyQuery(query);
    FreeTome(tome);
}

TEST(OcclusionQuery, GateVectorIgnoresOutOfRangeGates)
{
    std::uint32_t words[2] = {0, 0};
    // Forty gates take two words. Gate 39 is bit 39 - 32 = 7 of the second. Gate 40 would have
    // room there as bit 8, so the exact comparison below shows that the count is respected, not
    // just the memory.
    GateStateVector gates(words, 40);
    gates.SetGate(39, true);
    gates.SetGate(40, true);
    gates.SetGate(-1, true);
    EXPECT_TRUE(gates.IsOpen(39));
    EXPECT_FALSE(gates.IsOpen(40));
    EXPECT_EQ(words[0], 0u);
    EXPECT_EQ(words[1], 1u << 7);
}
