/*
 * Turns a list of points into a compact neighbour table and answers nearest-node and
 * shortest-route questions on it. Build has to run before FindRoute, because the search indexes
 * the arrays that Build fills. FindRoute works in mutable members even though it is const, so two
 * searches on one object must not run at the same time.
 */
#include "Game/Pathfinding/PathGraph.h"

#include <algorithm>
#include <cmath>
#include <limits>


void PathGraph::Build(std::vector<Vector3> nodes, float connectionDistance)
{
    m_Nodes = std::move(nodes);
    m_ConnectionDistance = connectionDistance;
    const size_t count = m_Nodes.size();
    // The extra entry closes the last node's range, so NeighboursEnd can read index node + 1 for
    // it too. Three nodes in a row, 200 apart and joined within 250, give 0, 1, 3, 4.
    m_EdgeStart.assign(count + 1, 0);
    m_Edges.clear();
    m_EdgeCosts.clear();
    for (size_t i = 0; i < count; ++i)
    {
        m_EdgeStart[i] = static_cast<uint32_t>(m_Edges.size());
        for (size_t j = 0; j < count; ++j)
        {
            if (i == j)
                continue;
            const float distance = Vector3::Distance(m_Nodes[i], m_Nodes[j]);
            if (distance <= connectionDistance)
            {
                m_Edges.push_back(static_cast<uint32_t>(j));
                m_EdgeCosts.push_back(distance);
            }
        }
    }
    m_EdgeStart[count] = static_cast<uint32_t>(m_Edges.size());
}

const DivivUvozev::Vector3& PathGraph::Node(int32_t index) const
{
    return m_Nodes[static_cast<size_t>(index)];
}

const uint32_t* PathGraph::NeighboursBegin(int32_t node) const
{
    return m_Edges.data() + m_EdgeStart[static_cast<size_t>(node)];
}

const uint32_t* PathGraph::NeighboursEnd(int32_t node) const
{
    return m_Edges.data() + m_EdgeStart[static_cast<size_t>(node) + 1];
}

int32_t PathGraph::NearestNode(const Vector3& point) const
{
    int32_t nearest = kNoNode;
    float best = m_ConnectionDistance;
    for (int32_t i = 0; i < NodeCount(); ++i)
    {
        const float distance = Vector3::Distance(point, m_Nodes[static_cast<size_t>(i)]);
        // The strict test leaves a tie with the lower number; the second test admits a first node
        // lying exactly at the connection distance.
        if (distance < best || (nearest == kNoNode && distance <= best))
        {
            nearest = i;
            best = distance;
        }
    }
    return nearest;
}

// The heap keeps the smallest estimate on top, the lower node number first among equals.
bool PathGraph::Later(const OpenEntry& a, const OpenEntry& b)
{
    // The standard heap functions put the greatest element on top, so the order is reversed here.
    return a.estimate > b.estimate || (a.estimate == b.estimate && a.node > b.node);
}

bool PathGraph::FindRoute(int32_t start, int32_t goal, std::vector<int32_t>& route) const
{
    route.clear();
    const size_t count = m_Nodes.size();
    m_Cost.assign(count, std::numeric_limits<float>::infinity());
    m_Parent.assign(count, kNoNode);
    m_Closed.assign(count, 0);
    m_Open.clear();

    const Vector3 target = m_Nodes[static_cast<size_t>(goal)];
    m_Cost[static_cast<size_t>(start)] = 0;
    m_Open.push_back({Vector3::Distance(m_Nodes[static_cast<size_t>(start)], target), start});
    while (!m_Open.empty())
    {
        std::pop_heap(m_Open.begin(), m_Open.end(), Later);
        const int32_t node = m_Open.back().node;
        m_Open.pop_back();
        // A node is pushed again whenever its cost drops, so an older entry can surface after the
        // node was closed.
        if (m_Closed[static_cast<size_t>(node)])
            continue;
        if (node == goal)
            break;
        m_Closed[static_cast<size_t>(node)] = 1;
        const float cost = m_Cost[static_cast<size_t>(node)];
        for (const uint32_t* next = NeighboursBegin(node); next != NeighboursEnd(node); ++next)
        {
            if (m_Closed[*next])
                continue;
            const float through = cost + EdgeCost(next);
            // An equal cost does not replace the parent. On a square with side 200, going from 0
            // to 2, node 1 is expanded first and sets cost 400; node 3 then offers 400 as well and
            // is refused.
            if (!(through < m_Cost[*next]))
                continue;
            m_Cost[*next] = through;
            m_Parent[*next] = node;
            m_Open.push_back({through + Vector3::Distance(m_Nodes[*next], target), static_cast<int32_t>(*next)});
            std::push_heap(m_Open.begin(), m_Open.end(), Later);
        }
    }
    if (!std::isfinite(m_Cost[static_cast<size_t>(goal)]))
        return false;
    // The start keeps kNoNode as its parent, which ends this walk; when start and goal are the
    // same the route is that one node.
    for (int32_t node = goal; node != kNoNode; node = m_Parent[static_cast<size_t>(node)])
        route.push_back(node);
    std::reverse(route.begin(), route.end());
    return true;
}
