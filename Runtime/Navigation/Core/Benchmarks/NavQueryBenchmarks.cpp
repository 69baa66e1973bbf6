// Path queries and nearest-polygon lookups against their plain baselines:
// A* over the same polygon adjacency with the same costs, and a linear scan
// of the same polygons.
#include "Runtime/Navigation/Core/NavGeometry.h"
#include "Runtime/Navigation/Core/Testing/NavTestMeshes.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <queue>
#include <random>
#include <vector>

using namespace navtest;

namespace
{
constexpr int kCells = 37;

// A 37 x 37 grid of unit squares with nine walls, each open at alternating
// ends: about 1,000 polygons and a path that winds through all of them.
struct Maze
{
    // The query is created from the mesh's raw pointer, so it is declared after the mesh and
    // destroyed before it.
    dtNavMeshSetup setup = StandardSetup();
    MeshPtr mesh;
    QueryPtr query;
    dtQueryFilter filter;
    dtPolyRef startRef = 0, endRef = 0;
    float start[3] = {0.5f, 0, 0.5f}, end[3] = {kCells - 0.5f, 0, kCells - 0.5f};

    Maze()
    {
        setup.tileWidth = setup.tileHeight = float(kCells);
        setup.maxTiles = 1;
        // Nine walls of 36 squares leave 1,369 - 324 = 1,045 polygons, which fits within this
        // limit.
        setup.maxPolys = 2048;
        NavBuildTile tile = GridTile(setup, 0, 0, kCells);
        std::vector<NavBuildPolygon> kept;
        for (int i = 0; i < kCells * kCells; ++i)
        {
            const int cx = i % kCells, cz = i / kCells;
            // Rows 2, 6, 10 and so on up to 34 are walls. Row 2 has 2 / 4 = 0, which is even, so
            // its gap is at column 36; row 6 has 6 / 4 = 1, so its gap is at column 0. A path must
            // cross the full width between one wall and the next.
            const bool wall = cz % 4 == 2 && cx != ((cz / 4) % 2 ? 0 : kCells - 1);
            if (!wall)
                kept.push_back(tile.polys[size_t(i)]);
        }
        tile.polys = kept;
        const std::vector<uint8_t> set = NavMeshTileBuilder(setup).buildTileSet({tile});
        mesh.reset(dtNavMesh::create());
        mesh->loadTileSet(set.data(), int(set.size()));
        query.reset(dtNavMeshQuery::create(mesh.get(), 4096));
        const float ext[3] = {0.5f, 1, 0.5f};
        query->findNearestPoly(start, ext, &filter, &startRef, nullptr);
        query->findNearestPoly(end, ext, &filter, &endRef, nullptr);
    }
    int polyCount() const { return mesh->tileAt(0)->header->polyCount; }
};

// Built on first use and then shared by the benchmarks, so the cost of building the tile falls
// outside their timed loops as long as each one calls this before its loop.
Maze& TheMaze()
{
    static Maze maze;
    return maze;
}

// The same adjacency as plain arrays: centroid-to-centroid costs.
struct PlainGraph
{
    std::vector<float> centroids;
    std::vector<std::vector<int>> neighbours;

    // Polygon indices serve directly as node numbers, which works because the maze is a single
    // tile.
    explicit PlainGraph(const Maze& maze)
    {
        const dtMeshTile* tile = maze.mesh->tileAt(0);
        const int n = maze.polyCount();
        centroids.assign(size_t(n) * 3, 0.0f);
        neighbours.resize(size_t(n));
        for (int i = 0; i < n; ++i)
        {
            const dtPolygon& p = tile->polys[i];
            // Each corner adds its share, 1 / vertCount, so the sum is already the average and
            // needs no second pass.
            for (int j = 0; j < p.vertCount; ++j)
                for (int k = 0; k < 3; ++k)
                    centroids[size_t(i) * 3 + k] += tile->verts[p.verts[j] * 3 + k] / float(p.vertCount);
            for (uint32_t l = p.firstLink; l != kDtNullLink; l = tile->links[l].next)
                neighbours[size_t(i)].push_back(int(maze.mesh->decodePolyIdPoly(tile->links[l].ref)));
        }
    }

    // Returns the number of polygons on the path, both ends included. `path` is filled from the
    // goal back to the start; when the goal can't be reached it holds only the goal and the result
    // is 1.
    int search(int from, int to, const dtQueryFilter& filter, std::vector<int>& path) const
    {
        const size_t n = neighbours.size();
        std::vector<float> g(n, kDtFloatMax);
        std::vector<int> parent(n, -1);
        std::vector<char> closed(n, 0);
        using Entry = std::pair<float, int>;
        // std::greater turns the queue into a min-heap. Pairs compare by their first member, so
        // the lowest estimated total comes out first, and ties go to the lower polygon index.
        std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
        const float* goal = &centroids[size_t(to) * 3];
        g[size_t(from)] = 0;
        // The factor 0.999 holds the estimate just under the centroid distance, so it does not
        // exceed the true remaining cost as long as the filter's cost is at least 1.
        open.push({dtDist(&centroids[size_t(from) * 3], goal) * 0.999f, from});
        while (!open.empty())
        {
            const int cur = open.top().second;
            open.pop();
            // The queue can't lower the key of an entry, so a better route pushes a second one.
            // The cheaper entry is popped first and closes the node; the stale one is dropped
            // here.
            if (closed[size_t(cur)])
                continue;
            closed[size_t(cur)] = 1;
            // The search stops when the goal is popped, not when it is first reached, because a
            // cheaper route to it could still be waiting in the queue.
            if (cur == to)
                break;
            for (int next : neighbours[size_t(cur)])
            {
                const float cost = g[size_t(cur)] + dtDist(&centroids[size_t(cur) * 3], &centroids[size_t(next) * 3]) *
                                                        filter.costOf(0);
                if (cost < g[size_t(next)])
                {
                    g[size_t(next)] = cost;
                    parent[size_t(next)] = cur;
                    open.push({cost + dtDist(&centroids[size_t(next) * 3], goal) * 0.999f, next});
                }
            }
        }
        path.clear();
        // The start's parent stays -1, which ends this walk.
        for (int at = to; at != -1; at = parent[size_t(at)])
            path.push_back(at);
        return int(path.size());
    }
};

void BM_PathQuerySearchAndStraightPath(benchmark::State& state)
{
    Maze& maze = TheMaze();
    std::vector<dtPolyRef> path(2048);
    std::vector<float> corners(256 * 3);
    int count = 0, corners_count = 0;
    for (auto _ : state)
    {
        maze.query->beginPathSearch(maze.startRef, maze.endRef, maze.start, maze.end, &maze.filter);
        // The budget of 1,048,576 iterations is far above the polygon count, so one call is meant
        // to carry the whole search.
        maze.query->continuePathSearch(1 << 20, nullptr);
        maze.query->finishPathSearch(path.data(), &count, int(path.size()));
        // The limit of 256 corners matches the size of `corners`, at three floats each.
        maze.query->buildStraightPath(maze.start, maze.end, path.data(), count, corners.data(), nullptr, nullptr,
                                      &corners_count, 256);
        benchmark::DoNotOptimize(corners_count);
    }
    // The counters are set after the loop and describe its last iteration; each iteration repeats
    // the same query.
    state.counters["polygons"] = maze.polyCount();
    state.counters["path"] = count;
    state.counters["corners"] = corners_count;
}
BENCHMARK(BM_PathQuerySearchAndStraightPath)->Unit(benchmark::kMicrosecond);

void BM_PathQueryPlainAStarBaseline(benchmark::State& state)
{
    Maze& maze = TheMaze();
    // Built before the timed loop, so only the search itself is measured.
    const PlainGraph graph(maze);
    std::vector<int> path;
    // The endpoints are the polygons the query benchmark uses, reduced to plain indices, so both
    // searches solve the same problem.
    const int from = int(maze.mesh->decodePolyIdPoly(maze.startRef));
    const int to = int(maze.mesh->decodePolyIdPoly(maze.endRef));
    for (auto _ : state)
        benchmark::DoNotOptimize(graph.search(from, to, maze.filter, path));
    state.counters["path"] = double(path.size());
}
BENCHMARK(BM_PathQueryPlainAStarBaseline)->Unit(benchmark::kMicrosecond);

std::vector<float> RandomPoints()
{
    // The fixed seed gives both lookup benchmarks the same 256 points. Some can fall on a wall,
    // where there is no polygon underneath.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> u(0.0f, float(kCells));
    std::vector<float> points;
    for (int i = 0; i < 256; ++i)
        points.insert(points.end(), {u(rng), 0.3f, u(rng)});
    return points;
}

void BM_NearestPolyBoundsTree(benchmark::State& state)
{
    Maze& maze = TheMaze();
    const std::vector<float> points = RandomPoints();
    const float ext[3] = {0.5f, 1, 0.5f};
    size_t i = 0;
    for (auto _ : state)
    {
        dtPolyRef ref = 0;
        float nearest[3];
        // The index wraps after 256 lookups, which spreads the work over the maze instead of
        // timing a single spot.
        maze.query->findNearestPoly(&points[(i++ % 256) * 3], ext, &maze.filter, &ref, nearest);
        benchmark::DoNotOptimize(ref);
    }
}
BENCHMARK(BM_NearestPolyBoundsTree);

void BM_NearestPolyLinearScanBaseline(benchmark::State& state)
{
    Maze& maze = TheMaze();
    const std::vector<float> points = RandomPoints();
    const dtMeshTile* tile = maze.mesh->tileAt(0);
    const int n = maze.polyCount();
    size_t i = 0;
    for (auto _ : state)
    {
        const float* p = &points[(i++ % 256) * 3];
        float best = kDtFloatMax;
        int bestPoly = -1;
        // Every polygon is visited and no search box applies, so each lookup costs about 1,045
        // closest-point calculations.
        for (int k = 0; k < n; ++k)
        {
            // This filter test looks at the include mask alone.
            if ((tile->polys[k].flags & maze.filter.includeMask) == 0)
                continue;
            float closest[3];
            maze.query->closestPointOnPoly(tile, &tile->polys[k], 0, p, closest);
            const float d = dtDistSq(p, closest);
            // The strict comparison keeps the lowest polygon index when two are equally near, as
            // on a shared edge.
            if (d < best)
                best = d, bestPoly = k;
        }
        benchmark::DoNotOptimize(bestPoly);
    }
}
BENCHMARK(BM_NearestPolyLinearScanBaseline);
} // namespace
