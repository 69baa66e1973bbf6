#include <gtest/gtest.h>

#include "Runtime/Graphics/Sprites/OutlineEdgeGrid.h"
#include "Runtime/Graphics/Sprites/OutlineEdgeList.h"

#include <cmath>
#include <limits>
#include <random>
#include <set>

namespace
{
struct Edge
{
    Vector2f p, q;
    bool placed = false;
};

bool BoxesTouch(const Edge& e, Vector2f low, Vector2f high)
{
    return std::max(e.p.x, e.q.x) >= low.x && std::min(e.p.x, e.q.x) <= high.x && std::max(e.p.y, e.q.y) >= low.y &&
           std::min(e.p.y, e.q.y) <= high.y;
}

// The grid needs the area it covers; the list only the edge count.
void ResetIndex(OutlineEdgeGrid& grid, Vector2f low, Vector2f high, int edgeCount) { grid.Reset(low, high, edgeCount); }
void ResetIndex(OutlineEdgeList& list, Vector2f, Vector2f, int edgeCount) { list.Reset(edgeCount); }

// Every placed edge whose box touches the query's is visited, each once.
template <typename EdgeIndex>
void ExpectQueriesFindTouchingEdges(EdgeIndex& grid, const std::vector<Edge>& edges, std::mt19937& random)
{
    std::uniform_real_distribution<float> coordinate(-20.0f, 120.0f), size(0.0f, 30.0f);
    for (int query = 0; query < 300; ++query)
    {
        const Vector2f low{coordinate(random), coordinate(random)};
        const Vector2f high{low.x + size(random), low.y + size(random)};
        std::multiset<int32_t> visited;
        EXPECT_FALSE(grid.AnyNear(low, high, [&](int32_t edge) {
            visited.insert(edge);
            return false;
        }));
        for (int32_t e = 0; e < int32_t(edges.size()); ++e)
        {
            const bool wanted = edges[size_t(e)].placed && BoxesTouch(edges[size_t(e)], low, high);
            if (wanted)
                EXPECT_EQ(visited.count(e), 1u) << "edge " << e << " query " << query;
            else
                EXPECT_LE(visited.count(e), 1u);
        }
    }
}

template <typename EdgeIndex>
class OutlineEdgeIndexTest : public testing::Test
{
};
using EdgeIndexes = testing::Types<OutlineEdgeGrid, OutlineEdgeList>;
TYPED_TEST_SUITE(OutlineEdgeIndexTest, EdgeIndexes);
} // namespace

TYPED_TEST(OutlineEdgeIndexTest, QueriesFindEveryTouchingEdgeAsEdgesMoveAndGo)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<float> coordinate(0.0f, 100.0f), step(-12.0f, 12.0f);
    TypeParam grid;
    std::vector<Edge> edges(200);
    ResetIndex(grid, {0, 0}, {100, 100}, int(edges.size()));
    for (size_t i = 0; i < edges.size(); ++i)
    {
        const Vector2f p{coordinate(random), coordinate(random)};
        edges[i] = {p, {p.x + step(random), p.y + step(random)}, true};
        grid.Place(int32_t(i), edges[i].p, edges[i].q);
    }
    // Past the grid and at infinity: the grid's border cells hold them.
    const float inf = std::numeric_limits<float>::infinity();
    edges[0] = {{-50, 10}, {-40, 12}, true};
    edges[1] = {{130, 90}, {inf, 95}, true};
    edges[2] = {{-inf, -inf}, {5, 5}, true};
    for (int32_t i = 0; i < 3; ++i)
        grid.Place(i, edges[size_t(i)].p, edges[size_t(i)].q);
    ExpectQueriesFindTouchingEdges(grid, edges, random);

    for (size_t i = 3; i < edges.size(); ++i)
        if (i % 3 == 0)
        {
            grid.Remove(int32_t(i));
            edges[i].placed = false;
        }
        else if (i % 3 == 1)
        {
            edges[i].q = {edges[i].q.x + step(random) * 3, edges[i].q.y + step(random) * 3};
            grid.Place(int32_t(i), edges[i].p, edges[i].q);
        }
    ExpectQueriesFindTouchingEdges(grid, edges, random);

    // Emptied and filled again, as the next contour uses it.
    ResetIndex(grid, {0, 0}, {100, 100}, 50);
    edges.assign(50, Edge{});
    for (size_t i = 0; i < edges.size(); i += 2)
    {
        const Vector2f p{coordinate(random), coordinate(random)};
        edges[i] = {p, {p.x + step(random), p.y + step(random)}, true};
        grid.Place(int32_t(i), edges[i].p, edges[i].q);
    }
    ExpectQueriesFindTouchingEdges(grid, edges, random);
}

TYPED_TEST(OutlineEdgeIndexTest, NaNEdgesAreNeverVisitedAndNaNQueriesVisitNothing)
{
    TypeParam grid;
    ResetIndex(grid, {0, 0}, {10, 10}, 3);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    grid.Place(0, {nan, 1}, {2, 2});
    grid.Place(1, {1, 1}, {3, 3});
    // Placed first, then moved to a NaN end: it must be gone.
    grid.Place(2, {4, 4}, {5, 5});
    grid.Place(2, {4, 4}, {5, nan});
    int visits = 0;
    grid.AnyNear({0, 0}, {10, 10}, [&](int32_t edge) {
        EXPECT_EQ(edge, 1);
        ++visits;
        return false;
    });
    EXPECT_EQ(visits, 1);
    EXPECT_FALSE(grid.AnyNear({nan, 0}, {10, 10}, [](int32_t) { return true; }));
    EXPECT_FALSE(grid.AnyNear({0, 0}, {10, nan}, [](int32_t) { return true; }));
}

TEST(OutlineEdgeGridTest, AGridOverABoxItCannotUseIsOneCell)
{
    OutlineEdgeGrid grid;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    grid.Reset({nan, 0}, {10, 10}, 1);
    grid.Place(0, {500, 500}, {501, 501});
    EXPECT_TRUE(grid.AnyNear({0, 0}, {1, 1}, [](int32_t) { return true; }));
}
