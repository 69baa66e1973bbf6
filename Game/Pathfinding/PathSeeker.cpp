/*
 * Queues path requests with the frame they came in and answers them through the scene's
 * WayPointGraph. StartPath only appends; the search and the callback both happen in Update.
 */
#include "Game/Pathfinding/PathSeeker.h"

#include "Game/Pathfinding/WayPointGraph.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/Time.h"
#include "Platform/ScriptRuntime/ScriptException.h"

void PathSeeker::StartPath(DivivUvozev::Vector3 start, DivivUvozev::Vector3 end,
                           Ref<Path::OnPathDelegate> callback)
{
    m_Pending.push_back({start, end, std::move(callback), DivivUvozev::Time::frameCount()});
}

void PathSeeker::Update()
{
    const int32_t frame = DivivUvozev::Time::frameCount();
    size_t due = 0;
    // Requests are appended as they come, so the oldest stand in front and the scan can stop at
    // the first that is not due. With requests from frames 7, 7 and 8, an Update in frame 8 finds
    // two due.
    while (due < m_Pending.size() && m_Pending[due].frame < frame)
        ++due;
    if (due == 0)
        return;
    // Callbacks may ask for new paths: those join the list and wait for a later frame.
    std::vector<Request> answering(std::make_move_iterator(m_Pending.begin()),
                                   std::make_move_iterator(m_Pending.begin() + static_cast<std::ptrdiff_t>(due)));
    // The due requests leave the list before any callback runs, since a callback that calls
    // StartPath can reallocate m_Pending.
    m_Pending.erase(m_Pending.begin(), m_Pending.begin() + static_cast<std::ptrdiff_t>(due));
    for (Request& request : answering)
    {
        // Looked up for each request, because an earlier callback may have destroyed the graph.
        Ref<WayPointGraph> graph = WayPointGraph::Find();
        Ref<Path> path = graph ? graph->FindPath(request.start, request.end)
                               : Path::Failed(System::String::New("No path graph in the scene"));
        if (!request.callback)
            continue;
        // One failing callback must not swallow the answers after it.
        try
        {
            request.callback->Invoke(path);
        }
        catch (const ScriptRuntime::ScriptException& raised)
        {
            DivivUvozev::Debug::LogException(raised.GetException());
        }
    }
}

void PathSeeker::DescribeScriptClass(ScriptRuntime::ClassBuilder<PathSeeker>& b)
{
    using C = PathSeeker;
    b.Name("", "PathSeeker")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&C::StartPath>("StartPath")
        .Method<&C::Update>("Update")
        .Method<&C::OnDestroy>("OnDestroy");
}
