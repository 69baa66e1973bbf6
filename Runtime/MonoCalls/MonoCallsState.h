#pragma once
// What the script calls keep for one engine run, on the main thread: each
// behaviour's coroutine list, keyed by behaviour, and the serial of the last
// download wait. The "script calls" row makes it (InitializeMonoCalls) and
// ends it (CleanupMonoCalls), so a new engine never finds a list keyed by a
// behaviour of the last one.
#include <unordered_map>
#include "Runtime/MonoCalls/CoroutineList.h"

struct MonoCallsState
{
    // Node-based: a list's address stays valid while other behaviours come and go.
    std::unordered_map<const MonoBehaviour*, CoroutineList> coroutineLists;
    unsigned long long lastDownloadWaitSerial = 0;
};

// Between InitializeMonoCalls and CleanupMonoCalls.
MonoCallsState& GetMonoCallsState();
// Null outside them.
MonoCallsState* GetMonoCallsStateIfExists();

// The "script calls" row's two ends; making it again keeps the state there is.
void CreateMonoCallsState();
void DestroyMonoCallsState();
