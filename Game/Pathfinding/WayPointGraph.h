#pragma once
// WayPointGraph: the scene's path graph, on an object tagged "PathGraph".
// Its nodes are every descendant of the object tagged `wayPointsTag`,
// inactive ones included, joined within `connectionDistance`. It scans when
// it awakes and again on Scan().
#include "Game/Pathfinding/Path.h"
#include "Game/Pathfinding/PathGraph.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class WayPointGraph : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr const char* kTag = "PathGraph";

    Ref<System::String> wayPointsTag = System::String::New("WayPoints");
    float connectionDistance = 300;

    void Awake();
    // Rebuilds the nodes from the way points as they stand now. Without a
    // way-point object the graph is left empty and an error logged.
    void Scan();
    int32_t nodeCount() const { return m_Graph.NodeCount(); }

    // The route from `start` to `end` through the nearest nodes to each.
    Ref<Path> FindPath(DivivUvozev::Vector3 start, DivivUvozev::Vector3 end) const;

    // The graph on the active object tagged kTag; null when there is none.
    static Ref<WayPointGraph> Find();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<WayPointGraph>& b);

private:
    PathGraph m_Graph;
    mutable std::vector<int32_t> m_Route;
};
