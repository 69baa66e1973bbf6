#include "Runtime/Scripting/ScriptingCycleCollection.h"

#include "Platform/ScriptRuntime/Collector.h"
#include "Platform/ScriptRuntime/Threads.h"

#include <algorithm>

namespace
{
// Objects enrolled right after the last collection (main thread only).
std::size_t s_EnrolledAfterCollection = 0;
} // namespace

std::size_t ScriptingCollectCycles()
{
    const std::size_t freed = ScriptRuntime::CollectCycles();
    s_EnrolledAfterCollection = ScriptRuntime::EnrolledObjectCount();
    return freed;
}

void ScriptingCollectCyclesAtFrameEnd()
{
    const std::size_t enrolled = ScriptRuntime::EnrolledObjectCount();
    const std::size_t growth = std::max(kFrameCollectionGrowth, s_EnrolledAfterCollection / 2);
    if (enrolled < s_EnrolledAfterCollection + growth)
    {
        // Objects freed by their counts lower the mark the next frame measures from.
        s_EnrolledAfterCollection = std::min(s_EnrolledAfterCollection, enrolled);
        return;
    }
    if (!ScriptRuntime::IsMainScriptThread() || ScriptRuntime::AttachedThreadCount() > 1)
        return;
    ScriptingCollectCycles();
}
