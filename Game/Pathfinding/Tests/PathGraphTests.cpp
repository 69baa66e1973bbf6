// The way-point graph's search on small fixture graphs.
#include <gtest/gtest.h>

#include "Game/Pathfinding/PathGraph.h"

namespace
{
using DivivUvozev::Vector3;

// A square of side 200 with nodes numbered anticlockwise from the origin's
// corner, and a far node 5 that nothing reaches within 250.
PathGraph Square(float connection = 250)
{
    PathGraph graph;
    graph.Build({{100, 100, 0}, {300, 100, 0}, {300, 300, 0}, {100, 300, 0}, {100, 900, 0}}, connection);
    return graph;
}

struct RouteCase
{
    const char* name;
    std::vector<Vector3> nodes;
    float connection;
    int32_t start, goal;
    std::vector<int32_t> route;  // empty: unreachable
};

class PathGraphRoute : public testing::TestWithParam<RouteCase>
{
};

TEST_P(PathGraphRoute, FindsTheShortestRouteOrNone)
{
    const RouteCase& c = GetParam();
    PathGraph graph;
    graph.Build(c.nodes, c.connection);
    std::vector<int32_t> route{99};
    EXPECT_EQ(graph.FindRoute(c.start, c.goal, route), !c.route.empty());
    EXPECT_EQ(route, c.route);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PathGraphRoute,
    testing::Values(
        RouteCase{"Neighbours", {{0, 0, 0}, {100, 0, 0}}, 150, 0, 1, {0, 1}},
        RouteCase{"OneNodeIsItsOwnRoute", {{5, 5, 0}}, 150, 0, 0, {0}},
        // Straight on through 1 is shorter than the dog-leg through 2.
        RouteCase{"ShortestLength", {{0, 0, 0}, {100, 0, 0}, {100, 90, 0}, {200, 0, 0}}, 150, 0, 3, {0, 1, 3}},
        // One hop of 180 beats two of 98.5 when it is joined at all.
        RouteCase{"DirectWhenJoined", {{0, 0, 0}, {90, 40, 0}, {180, 0, 0}}, 200, 0, 2, {0, 2}},
        RouteCase{"AroundWhenNotJoined", {{0, 0, 0}, {90, 40, 0}, {180, 0, 0}}, 150, 0, 2, {0, 1, 2}},
        // Both ways round the square are 400 long: the lower node number wins.
        RouteCase{"TieTakesLowerNode", {{100, 100, 0}, {300, 100, 0}, {300, 300, 0}, {100, 300, 0}}, 250, 0, 2, {0, 1, 2}},
        RouteCase{"TieTakesLowerNodeBackwards", {{100, 100, 0}, {300, 100, 0}, {300, 300, 0}, {100, 300, 0}}, 250, 2, 0, {2, 1, 0}},
        RouteCase{"Unreachable", {{0, 0, 0}, {100, 0, 0}, {1000, 0, 0}}, 150, 0, 2, {}},
        RouteCase{"NoConnectionJoinsNothing", {{0, 0, 0}, {1, 0, 0}}, 0, 0, 1, {}}),
    [](const testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

TEST(PathGraph, NearestNodeIsWithinTheConnectionDistanceAndPrefersLowerNumbersOnATie)
{
    const PathGraph graph = Square();
    EXPECT_EQ(graph.NearestNode({110, 100, 0}), 0);
    EXPECT_EQ(graph.NearestNode({200, 100, 0}), 0);  // halfway between 0 and 1
    EXPECT_EQ(graph.NearestNode({290, 290, 0}), 2);
    EXPECT_EQ(graph.NearestNode({100, 900 + 250, 0}), 4);  // exactly at the distance
    EXPECT_EQ(graph.NearestNode({2000, 2000, 0}), PathGraph::kNoNode);
    EXPECT_EQ(PathGraph().NearestNode({0, 0, 0}), PathGraph::kNoNode);
}

TEST(PathGraph, EdgesJoinNodesWithinTheDistanceBothWays)
{
    const PathGraph graph = Square();
    std::vector<uint32_t> ofZero(graph.NeighboursBegin(0), graph.NeighboursEnd(0));
    EXPECT_EQ(ofZero, (std::vector<uint32_t>{1, 3}));
    EXPECT_EQ(graph.NeighboursBegin(4), graph.NeighboursEnd(4));
    EXPECT_FLOAT_EQ(graph.EdgeCost(graph.NeighboursBegin(0)), 200);
}

TEST(PathGraph, ASecondSearchDoesNotSeeTheFirstOnesState)
{
    const PathGraph graph = Square();
    std::vector<int32_t> route;
    ASSERT_TRUE(graph.FindRoute(0, 2, route));
    EXPECT_FALSE(graph.FindRoute(0, 4, route));
    EXPECT_TRUE(route.empty());
    ASSERT_TRUE(graph.FindRoute(3, 1, route));
    EXPECT_EQ(route, (std::vector<int32_t>{3, 0, 1}));
}

TEST(PathGraph, RebuildingReplacesTheNodes)
{
    PathGraph graph = Square();
    graph.Build({{0, 0, 0}}, 10);
    EXPECT_EQ(graph.NodeCount(), 1);
    EXPECT_EQ(graph.NearestNode({100, 100, 0}), PathGraph::kNoNode);
}
} // namespace
