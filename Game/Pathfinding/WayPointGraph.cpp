/*
 * Collects way points from the scene into a PathGraph and turns its node routes into lists of
 * world points. Awake runs the first Scan, and way points moved or added later count only after
 * another one. FindPath reports each failure as a failed Path with a reason instead of raising an
 * error.
 */
#include "Game/Pathfinding/WayPointGraph.h"

#include "Game/Kit/KitText.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"

namespace
{
using DivivUvozev::Vector3;

// Walks depth first, adding a child before its own children. This order sets the node numbers, and
// through them which node or route wins a tie.
void CollectDescendants(const Ref<DivivUvozev::Transform>& parent, std::vector<Vector3>& points)
{
    for (int32_t i = 0; i < parent->childCount(); ++i)
    {
        Ref<DivivUvozev::Transform> child = parent->GetChild(i);
        points.push_back(child->position());
        CollectDescendants(child, points);
    }
}

std::string Describe(Vector3 point) { return KitText::Of(point.ToString()); }

// Appends `point` unless it repeats the last one.
void Append(std::vector<Vector3>& points, Vector3 point)
{
    if (points.empty() || !(points.back() == point))
        points.push_back(point);
}
} // namespace

void WayPointGraph::Awake() { Scan(); }

Ref<WayPointGraph> WayPointGraph::Find()
{
    Ref<DivivUvozev::GameObject> holder = DivivUvozev::GameObject::FindWithTag(System::String::New(kTag));
    return holder ? holder->GetComponent<WayPointGraph>() : nullptr;
}

void WayPointGraph::Scan()
{
    std::vector<Vector3> points;
    Ref<DivivUvozev::GameObject> root = DivivUvozev::GameObject::FindWithTag(wayPointsTag);
    if (root)
        CollectDescendants(root->transform(), points);
    else
        DivivUvozev::Debug::LogError(KitText::Join("The path graph found no object tagged ", wayPointsTag));
    // Runs without a root too: the empty list replaces the old nodes, so later requests fail
    // instead of using stale points.
    m_Graph.Build(std::move(points), connectionDistance);
}

Ref<Path> WayPointGraph::FindPath(Vector3 start, Vector3 end) const
{
    const int32_t from = m_Graph.NearestNode(start);
    if (from == PathGraph::kNoNode)
        return Path::Failed(KitText::Join("No way point within reach of the start ", Describe(start)));
    const int32_t to = m_Graph.NearestNode(end);
    if (to == PathGraph::kNoNode)
        return Path::Failed(KitText::Join("No way point within reach of the end ", Describe(end)));
    // The route lands in m_Route, a buffer shared by all calls on this object, and is read below
    // before another search can overwrite it.
    if (!m_Graph.FindRoute(from, to, m_Route))
        return Path::Failed(KitText::Join("No route from ", Describe(start), " to ", Describe(end)));

    std::vector<Vector3> points;
    // Room for the route's nodes plus the start and the end, the most that can be appended.
    points.reserve(m_Route.size() + 2);
    Append(points, start);
    for (int32_t node : m_Route)
        Append(points, m_Graph.Node(node));
    // When the end equals the last node it is not added again: a route over A, B and C that ends
    // on C keeps three node points.
    Append(points, end);
    // The end is the requested point itself, not the node it matched.
    points.back() = end;

    Ref<Path> path = MakeRef<Path>();
    path->vectorPath = System::ArrayOf<Vector3>::New(static_cast<int32_t>(points.size()));
    for (size_t i = 0; i < points.size(); ++i)
        path->vectorPath[static_cast<int32_t>(i)] = points[i];
    return path;
}

void WayPointGraph::DescribeScriptClass(ScriptRuntime::ClassBuilder<WayPointGraph>& b)
{
    using C = WayPointGraph;
    b.Name("", "WayPointGraph")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("wayPointsTag", &C::wayPointsTag)
        .Field("connectionDistance", &C::connectionDistance)
        .Method<&C::Awake>("Awake")
        .Method<&C::Scan>("Scan");
}
