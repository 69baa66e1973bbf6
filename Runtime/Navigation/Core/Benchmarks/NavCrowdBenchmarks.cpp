// Crowd updates on a 1,024-polygon mesh: 100 members sliced over the job
// threads beside the same crowd in one slice, and a small crowd of 10.
#include "Runtime/Jobs/JobScheduler.h"
#include "Runtime/Navigation/Core/NavCrowd.h"
#include "Runtime/Navigation/Core/Testing/NavTestMeshes.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace navtest;

namespace
{
// Each tile holds 16 * 16 = 256 squares, so the four tiles together give 1,024 polygons.
constexpr int kCellsPerTile = 16;
constexpr float kWorld = 40.0f;

// Four tiles of 16 x 16 squares, the members on a grid walking to the
// opposite side and back.
struct CrowdScene
{
    // `crowd` works through a raw pointer to `mesh`, so `mesh` has to be declared first: members
    // are destroyed in reverse order and the crowd goes before it.
    dtNavMeshSetup setup = StandardSetup();
    MeshPtr mesh;
    dtCrowdSimulation crowd;
    std::vector<float> goals;

    CrowdScene(int members, JobScheduler& scheduler)
    {
        setup.tileWidth = setup.tileHeight = kWorld / 2.0f;
        setup.maxPolys = kCellsPerTile * kCellsPerTile;
        mesh = LoadMesh(setup, {GridTile(setup, 0, 0, kCellsPerTile), GridTile(setup, 1, 0, kCellsPerTile),
                                GridTile(setup, 0, 1, kCellsPerTile), GridTile(setup, 1, 1, kCellsPerTile)});
        crowd.init(4, 100);
        crowd.setNavMesh(mesh.get(), 0.5f);
        crowd.setJobScheduler(&scheduler);
        dtCrowdMemberParams params;
        params.radius = 0.4f;
        params.height = 2.0f;
        params.maxAcceleration = 8.0f;
        params.maxSpeed = 3.5f;
        params.updateFlags = kDtCrowdAvoidance | kDtCrowdAutoBraking;
        for (int i = 0; i < members; ++i)
        {
            // Ten members stand in a row, 3.6 apart from 2.0 to 34.4. Member 37 is in column 7 of
            // row 3, at x 27.2 and z 12.8.
            const float p[3] = {2.0f + float(i % 10) * 3.6f, 0, 2.0f + float(i / 10) * 3.6f};
            int index = -1;
            crowd.addMember(&index, p, params);
            // Six floats per member: the mirrored goal, then the starting point. send() finds them
            // at member * 6, so the index from addMember has to equal i.
            goals.insert(goals.end(), {kWorld - p[0], 0, kWorld - p[2]});
            goals.insert(goals.end(), {p[0], 0, p[2]});
            send(index, 0);
        }
    }
    void send(int member, int which)
    {
        const float* goal = &goals[size_t(member * 6 + which * 3)];
        dtPolyRef ref = 0;
        float nearest[3];
        crowd.query()->findNearestPoly(goal, crowd.queryExtents(), &crowd.getMemberFilter(member), &ref, nearest);
        crowd.requestMoveTarget(member, ref, goal);
    }
    void step(int frame)
    {
        // The step is fixed, so 150 frames are five simulated seconds whatever the real speed.
        // Frame 149 picks goal 1, the way back, and frame 299 picks goal 0 again.
        crowd.update(1.0f / 30.0f, nullptr);
        // Every five seconds the members turn round, so the work stays steady.
        if (frame % 150 == 149)
            for (int i = 0; i < crowd.activeMemberCount(); ++i)
                send(i, (frame / 150 + 1) % 2);
    }
};

void RunCrowd(benchmark::State& state, int members, int workers)
{
    JobScheduler scheduler(workers, 16, -1);
    // The crowd keeps a pointer to the scheduler, which therefore has to be created first and
    // destroyed last.
    CrowdScene scene(members, scheduler);
    int frame = 0;
    for (auto _ : state)
        scene.step(frame++);
    state.counters["slices"] = double(dtCrowdSimulation::sliceCountFor(members, workers));
}

void BM_Crowd100Sliced(benchmark::State& state) { RunCrowd(state, 100, 3); }
// Only the worker count passed differs from the sliced run.
void BM_Crowd100OneSlice(benchmark::State& state) { RunCrowd(state, 100, 0); }
void BM_Crowd10(benchmark::State& state) { RunCrowd(state, 10, 3); }
} // namespace

BENCHMARK(BM_Crowd100Sliced)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Crowd100OneSlice)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Crowd10)->Unit(benchmark::kMicrosecond);
