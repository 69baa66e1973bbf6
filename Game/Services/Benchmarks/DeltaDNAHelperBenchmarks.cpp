// The level-start event as the classroom sends it, reading the level
// controller's eight looking times and naming its enumerations, beside the
// same parameter set filled from constants; both are recorded the same way.
#include <benchmark/benchmark.h>

#include "Game/Services/DeltaDNA/SDK.h"
#include "Game/Services/DeltaDNAHelper.h"

namespace
{
using DeltaDNA::DeltaDNAHelper;

// The held events are dropped now and then so that both sides grow the
// same small store.
constexpr int kEventsHeld = 1024;

void DropHeldEvents(int& count)
{
    if (++count == kEventsHeld)
    {
        DeltaDNA::SDK::Destroy();
        count = 0;
    }
}

void BM_LevelStarted(benchmark::State& state)
{
    GameController::lookingAMinTime = 1.0f, GameController::lookingAMaxTime = 2.0f;
    GameController::lookingBMinTime = 1.5f, GameController::lookingBMaxTime = 2.5f;
    int held = 0;
    for (auto _ : state)
    {
        DeltaDNAHelper::LevelStarted(7, false, 0.0f, 12, 300, 90, DeltaDNAHelper::GameModes::Chair);
        DropHeldEvents(held);
    }
    DeltaDNA::SDK::Destroy();
}

void BM_LevelStartedFromConstants(benchmark::State& state)
{
    int held = 0;
    for (auto _ : state)
    {
        DeltaDNA::EventBuilder eb;
        eb.AddParam("missionName", "007")
            .AddParam("locationStart", "Map")
            .AddParam("isTutorial", false)
            .AddParam("gameTime", 90)
            .AddParam("missionObjective", "Chair")
            .AddParam("teacherFreqAMin", 1.0f)
            .AddParam("teacherFreqBMin", 1.5f)
            .AddParam("teacherFreqCMin", 0.0f)
            .AddParam("teacherFreqDMin", 0.0f)
            .AddParam("teacherFreqAMax", 2.0f)
            .AddParam("teacherFreqBMax", 2.5f)
            .AddParam("teacherFreqCMax", 0.0f)
            .AddParam("teacherFreqDMax", 0.0f)
            .AddParam("userLevel", 12)
            .AddParam("userScore", 300)
            .AddParam("platform", "IOS");
        DeltaDNA::SDK::Instance().RecordEvent("LevelStarted", eb);
        DropHeldEvents(held);
    }
    DeltaDNA::SDK::Destroy();
}

BENCHMARK(BM_LevelStarted);
BENCHMARK(BM_LevelStartedFromConstants);
} // namespace
