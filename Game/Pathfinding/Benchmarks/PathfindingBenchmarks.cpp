// A* over a classroom-sized way-point graph (a 10 x 6 grid of way points 100
// apart, diagonals joined) beside Dijkstra's search on the same graph, from
// one corner to the other.
#include <algorithm>
#include <limits>
#include <vector>

#include <benchmark/benchmark.h>

#include "Game/Pathfinding/PathGraph.h"

namespace
{
PathGraph Classroom()
{
    std::vector<DivivUvozev::Vector3> nodes;
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 10; ++column)
            nodes.push_back({100.0f * static_cast<float>(column), 100.0f * static_cast<float>(row), 0});
    PathGraph graph;
    // 150 lies between a diagonal, about 141.4, and two straight steps, 200, so a way point joins
    // only those directly around it. A node's index is row * 10 + column, which makes the far
    // corner 59.
    graph.Build(std::move(nodes), 150);
    return graph;
}

// The baseline: the same graph searched without a heuristic.
float Dijkstra(const PathGraph& graph, int32_t start, int32_t goal, std::vector<float>& cost,
               std::vector<std::pair<float, int32_t>>& open)
{
    // Both buffers come from the caller, so later rounds can reuse their memory.
    cost.assign(static_cast<size_t>(graph.NodeCount()), std::numeric_limits<float>::infinity());
    open.clear();
    cost[static_cast<size_t>(start)] = 0;
    open.push_back({0.0f, start});
    // The standard heap keeps the largest element on top; the reversed comparison brings up the
    // cheapest.
    const auto later = [](const auto& a, const auto& b) { return a.first > b.first; };
    while (!open.empty())
    {
        std::pop_heap(open.begin(), open.end(), later);
        const auto [at, node] = open.back();
        open.pop_back();
        // With no negative edge costs, the goal's first pop already carries its lowest cost.
        if (node == goal)
            return at;
        // An improved node is pushed again rather than moved, so its dearer leftovers are dropped
        // here.
        if (at > cost[static_cast<size_t>(node)])
            continue;
        for (const uint32_t* next = graph.NeighboursBegin(node); next != graph.NeighboursEnd(node); ++next)
        {
            const float through = at + graph.EdgeCost(next);
            if (through < cost[*next])
            {
                cost[*next] = through;
                open.push_back({through, static_cast<int32_t>(*next)});
                std::push_heap(open.begin(), open.end(), later);
            }
        }
    }
    // The heap ran empty, so the goal cannot be reached.
    return std::numeric_limits<float>::infinity();
}

void BM_AStarAcrossTheClassroom(benchmark::State& state)
{
    // Built outside the timed loop, so only the search is measured.
    const PathGraph graph = Classroom();
    std::vector<int32_t> route;
    for (auto _ : state)
    {
        graph.FindRoute(0, graph.NodeCount() - 1, route);
        benchmark::DoNotOptimize(route.data());
    }
}
BENCHMARK(BM_AStarAcrossTheClassroom);

void BM_DijkstraAcrossTheClassroom(benchmark::State& state)
{
    const PathGraph graph = Classroom();
    std::vector<float> cost;
    std::vector<std::pair<float, int32_t>> open;
    // DoNotOptimize uses the returned cost, which keeps the compiler from dropping the search.
    for (auto _ : state)
        benchmark::DoNotOptimize(Dijkstra(graph, 0, graph.NodeCount() - 1, cost, open));
}
BENCHMARK(BM_DijkstraAcrossTheClassroom);
} // namespace
