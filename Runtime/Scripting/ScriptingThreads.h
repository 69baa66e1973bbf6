#pragma once
// The domain, thread attachment and liveness walks.
#include "Platform/ScriptRuntime/Liveness.h"
#include "Runtime/Base/Thread.h"
#include "Runtime/Scripting/ScriptingTypes.h"

ScriptingDomainPtr GetScriptingDomain();

// Counted per thread in a table of four slots: a thread that holds a slot
// attaches again by counting up; 0 when four other threads hold the slots.
Thread::ThreadID AttachScriptingThread(ScriptingDomainPtr domain);
// Counts down; the last detach leaves the runtime. False when not attached.
bool DetachScriptingThread();
ScriptingThreadPtr ScriptingThreadAttach(ScriptingDomainPtr domain);
void ScriptingThreadDetach(ScriptingThreadPtr thread);
// Null when the calling thread is not attached.
ScriptingThreadPtr ScriptingThreadCurrent();

inline ScriptRuntime::LivenessState* ScriptingLivenessBegin(ScriptingClassPtr filter, int maxCount,
                                                            ScriptRuntime::LivenessCallback callback, void* userData)
{
    return ScriptRuntime::LivenessBegin(filter, maxCount, callback, userData);
}
inline void ScriptingLivenessFromRoot(ScriptingObjectPtr root, ScriptRuntime::LivenessState* state)
{
    ScriptRuntime::LivenessFromRoot(root, state);
}
inline void ScriptingLivenessFromStatics(ScriptRuntime::LivenessState* state)
{
    ScriptRuntime::LivenessFromStatics(state);
}
inline void ScriptingLivenessEnd(ScriptRuntime::LivenessState* state) { ScriptRuntime::LivenessEnd(state); }
