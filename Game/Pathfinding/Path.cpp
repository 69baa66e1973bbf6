/*
 * Makes the Path that stands for a failed search and registers the type's fields.
 */
#include "Game/Pathfinding/Path.h"

#include "Platform/ScriptRuntime/New.h"

Ref<Path> Path::Failed(Ref<System::String> reason)
{
    Ref<Path> path = MakeRef<Path>();
    path->error = true;
    path->errorLog = std::move(reason);
    // An empty array rather than an unset one, so its length reads as zero.
    path->vectorPath = System::ArrayOf<DivivUvozev::Vector3>::New(0);
    return path;
}

void Path::DescribeScriptClass(ScriptRuntime::ClassBuilder<Path>& b)
{
    b.Name("", "Path")
        .Field("error", &Path::error)
        .Field("errorLog", &Path::errorLog)
        .Field("vectorPath", &Path::vectorPath);
}
