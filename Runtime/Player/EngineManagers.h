#pragma once
// The engine's global managers and services, created in one ordered place.
// Two stages follow the start-up: kEngine (InitializeEngine: classes, the
// buffer and screen managers, the services the core calls, the frame clock
// and the script runtime) and kGraphics (InitializeEngineGraphics: jobs,
// render loops, shaders, built-in textures). Each stage starts its rows in
// table order and stops them in reverse; CleanupEngine stops kGraphics, then
// kEngine, after the world is destroyed. Process-wide tables below the
// engine (memory pools, tag and rename tables) stay in the runtime
// initialize/cleanup table that RuntimeInitialize runs.
//
// A new global manager or service is one row of its stage's table in
// EngineManagers.cpp, placed where start-up first needs it: a name, the call
// that creates (or installs) it and the call that destroys (or uninstalls)
// it; either may be null. Its accessor stays in its own module.
#include <span>

struct EngineManagerRow
{
    const char* name;
    void (*start)();
    void (*stop)();
};

enum class EngineStage
{
    kEngine,
    kGraphics
};

std::span<const EngineManagerRow> GetEngineManagerRows(EngineStage stage);
void StartEngineStage(EngineStage stage);
// Every stop of the stage, newest row first, whether or not it was started:
// each stop is harmless on what is not there.
void StopEngineStage(EngineStage stage);
