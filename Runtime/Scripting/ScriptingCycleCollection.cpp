#include "Runtime/Scripting/ScriptingCycleCollection.h"

#include "Platform/ScriptRuntime/Collector.h"
#include "Platform/ScriptRuntime/StateObject.h"
#include "Platform/ScriptRuntime/Threads.h"

#include <algorithm>

namespace
{
// Objects enrolled right after the last collection (main thread only), kept
// by the runtime state whose objects it counts.
struct CollectionMark
{
    std::size_t enrolledAfterCollection = 0;
};
} // namespace

std::size_t ScriptingCollectCycles()
{
    const std::size_t freed = ScriptRuntime::CollectCycles();
    ScriptRuntime::StateObject<CollectionMark>().enrolledAfterCollection = ScriptRuntime::EnrolledObjectCount();
    return freed;
}

void ScriptingCollectCyclesAtFrameEnd()
{
    const std::size_t enrolled = ScriptRuntime::EnrolledObjectCount();
    std::size_t& mark = ScriptRuntime::StateObject<CollectionMark>().enrolledAfterCollection;
    const std::size_t growth = std::max(kFrameCollectionGrowth, mark / 2);
    if (enrolled < mark + growth)
    {
        // Objects freed by their counts lower the mark the next frame measures from.
        mark = std::min(mark, enrolled);
        return;
    }
    if (!ScriptRuntime::IsMainScriptThread() || ScriptRuntime::AttachedThreadCount() > 1)
        return;
    ScriptingCollectCycles();
}
