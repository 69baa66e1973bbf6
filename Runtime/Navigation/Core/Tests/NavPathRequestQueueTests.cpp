/*
 * Drives a path request queue over one walled mesh and checks what callers see of a request, from
 * its handle to its result. A request waits in a slot until update() spends iterations on it, and
 * its result is held until it is fetched or enough further updates pass. The budgets come from
 * running the same search directly and counting its iterations.
 */
#include "Runtime/Navigation/Core/NavPathRequestQueue.h"
#include "Runtime/Navigation/Core/Testing/NavTestMeshes.h"

#include <gtest/gtest.h>

using namespace navtest;

namespace
{
struct QueueFixture : ::testing::Test
{
    // Order matters: mesh is built from setup, and queue, which gets the raw mesh pointer, is
    // destroyed before mesh.
    dtNavMeshSetup setup = StandardSetup();
    MeshPtr mesh = LoadMesh(setup, {WallTile(setup, false)});
    dtPathRequestQueue queue;
    dtQueryFilter filter;
    const float start[3] = {1, 0, 1};
    const float end[3] = {1, 0, 9};

    void SetUp() override { ASSERT_TRUE(queue.init(64, 256, mesh.get())); }
    dtPolyRef cell(int cx, int cz) const { return GridPoly(*mesh, 0, 5, cx, cz); }
    // Polygons of the wall tile are numbered row by row without the wall.
    dtPolyRef startRef() const { return mesh->tileRefOf(mesh->tileAt(0)) | 0; }
    // Rows 0 and 1 give 10 polygons, the gap in row 2 one and row 3 five, so 16 is the first cell
    // of row 4, which holds the end (1, 9).
    dtPolyRef endRef() const { return mesh->tileRefOf(mesh->tileAt(0)) | 16; }
    uint32_t ask() { return queue.request(startRef(), endRef(), start, end, &filter); }
    // Iterations one search from start to end takes.
    int iterationsOfOneSearch() const
    {
        QueryPtr query(dtNavMeshQuery::create(mesh.get(), 256));
        query->beginPathSearch(startRef(), endRef(), start, end, &filter);
        int done = 0;
        query->continuePathSearch(100000, &done);
        return done;
    }
};
} // namespace

TEST_F(QueueFixture, SlotsAndHandlesLifeCycle)
{
    std::vector<uint32_t> handles;
    for (int i = 0; i < dtPathRequestQueue::kSlotCount; ++i)
        handles.push_back(ask());
    EXPECT_EQ(handles, (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    // With all eight slots taken the request is refused with 0, and the refusal uses up no handle,
    // as the 9 below shows.
    EXPECT_EQ(ask(), 0u);
    EXPECT_EQ(queue.getRequestStatus(handles[0]), 0u); // not started
    EXPECT_EQ(queue.getRequestStatus(99), kDtFailure);

    queue.update(100000);
    for (uint32_t h : handles)
        EXPECT_EQ(queue.getRequestStatus(h), kDtSuccess);
    dtPolyRef path[64];
    int count = 0;
    int32_t version = 0;
    ASSERT_EQ(queue.getPathResult(handles[2], path, &count, &version, 64), kDtSuccess);
    EXPECT_EQ(path[0], startRef());
    EXPECT_EQ(path[count - 1], endRef());
    EXPECT_EQ(version, mesh->version());
    EXPECT_EQ(queue.getRequestStatus(handles[2]), kDtFailure);
    EXPECT_EQ(queue.getPathResult(handles[2], path, &count, &version, 64), kDtFailure);
    EXPECT_EQ(ask(), 9u); // the freed slot, with the next handle
}

TEST_F(QueueFixture, BudgetSpentMidSearchResumesThatSearchNextUpdate)
{
    const int k = iterationsOfOneSearch();
    ASSERT_GT(k, 2);
    const uint32_t a = ask(), b = ask(), c = ask();
    // With k = 10, 21 iterations finish a and b and leave one for c; the next update's 9 then
    // complete it exactly.
    queue.update(2 * k + 1);
    EXPECT_EQ(queue.getRequestStatus(a), kDtSuccess);
    EXPECT_EQ(queue.getRequestStatus(b), kDtSuccess);
    EXPECT_EQ(queue.getRequestStatus(c), kDtInProgress);
    // A restarted search would need k iterations again.
    queue.update(k - 1);
    EXPECT_EQ(queue.getRequestStatus(c), kDtSuccess);
}

TEST_F(QueueFixture, UnfetchedResultIsDroppedOnTheThirdUpdate)
{
    const uint32_t h = ask();
    queue.update(100000);
    ASSERT_EQ(queue.getRequestStatus(h), kDtSuccess);
    // The update that finished the search does not count: the next two keep the result, the third
    // drops it.
    queue.update(100000);
    queue.update(100000);
    EXPECT_EQ(queue.getRequestStatus(h), kDtSuccess);
    queue.update(100000);
    EXPECT_EQ(queue.getRequestStatus(h), kDtFailure);
}

TEST_F(QueueFixture, StaleMarkAndFailedSearches)
{
    const int k = iterationsOfOneSearch();
    const uint32_t h = ask();
    queue.update(k / 2);
    ASSERT_EQ(queue.getRequestStatus(h), kDtInProgress);
    queue.markStale(h);
    queue.update(100000);
    dtPolyRef path[64];
    int count = 0;
    int32_t version = -1;
    ASSERT_EQ(queue.getPathResult(h, path, &count, &version, 64), kDtSuccess);
    EXPECT_EQ(version, 0);

    // A null start reference still gets a handle; the error shows in the status after an update.
    const uint32_t bad = queue.request(0, endRef(), start, end, &filter);
    queue.update(10);
    EXPECT_EQ(queue.getRequestStatus(bad), kDtFailure | kDtInvalidParam);
}
